// The frames the text import's screens draw and measure, by role: the choice of the shelf's
// import entry (ImportPop), the file browser (BookFiles, FolderPop) and the progress panel
// (LoadPop). Pictures of the bookshelf and dialog sheets; the dialog texts are white and
// tinted where they are drawn.
#pragma once

namespace ImportFrames {

// Shared blocks and lines.
inline constexpr const char* kBlock = "default_001.png";       // tinted block, row background
inline constexpr const char* kLine = "default_004.png";        // horizontal separator
inline constexpr const char* kLineThickness = "default_017.png";   // measure
inline constexpr const char* kGap = "default_015.png";         // measure: the gap g

// The choice (dialog sheet).
inline constexpr const char* kChoiceTitle = "quit_013.png";    // "导入书籍"
inline constexpr const char* kChoiceLocal = "quit_014.png";    // "本地导入"
inline constexpr const char* kChoiceStore = "quit_015.png";    // "书城"
inline constexpr const char* kCancel = "quit_002.png";         // "取消"

// The file browser (bookshelf sheet).
inline constexpr const char* kBrowserTitle = "book_024.png";   // "本地导入"
inline constexpr const char* kFolderIcon = "book_025.png";
inline constexpr const char* kFileIcon = "book_026.png";
inline constexpr const char* kUpIcon = "book_027.png";
inline constexpr const char* kChevron = "book_028.png";
inline constexpr const char* kEmptyFolder = "book_029.png";    // "这里没有 TXT 文件"
inline constexpr const char* kPathHeight = "book_interval_001.png";   // measure
inline constexpr const char* kRowHeight = "book_interval_002.png";    // measure
inline constexpr const char* kIconWidth = "book_interval_003.png";    // measure

// The progress panel.
inline constexpr const char* kProgressTitle = "quit_016.png";  // "正在导入"
inline constexpr const char* kBarThickness = "book_interval_004.png";  // measure

}  // namespace ImportFrames
