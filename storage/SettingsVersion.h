// SettingsVersion: a count that every stored change of a reader setting raises: the settings
// row (SQLStaff), the backgrounds and the day/night choice (SQLBack), the page format
// (SQLFormat) and the typefaces (SQLType). What is worked out from the settings and kept (the
// reading page's metrics and background, the brightness overlay) is read again when the
// version moved on, so no screen has to say that it changed a setting.
#pragma once

class SettingsVersion {
public:
    static unsigned long current();
    // A setter's result: raises the version when the change was stored, and answers `stored`.
    static bool raise(bool stored);
};
