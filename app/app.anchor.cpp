// Folder library anchor.
