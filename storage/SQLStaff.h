// SQLStaff: the settings row of the working database (table "susstaff", always id 1): banner
// flags, shelf order, day or night, font-size step, reading brightness, the punctuation rule
// of the line breaker, the characters the page is shown in and the folder the import's file
// browser showed last. Readers answer false
// and leave their outputs unchanged when the row is missing or the database fails; a stored
// change raises the settings version (SettingsVersion), except the import folder's, which is
// no reader setting.
// Glossary: get_staff_backModel reads nightmodel; fontmodel is the font-size step and
// screenmodel the reading brightness.
#pragma once
#include <string>

class SQLStaff {
public:
    static bool get_staff_banner();                                     // banner = 1
    static bool get_staff_payBanner();                                  // paybanner = 1
    static bool get_staff_sort(int& sort);                              // shelf order (2 = by title)
    static bool get_staff_backModel();                                  // nightmodel = 1 (night colours)
    static bool update_staff_nightModel(bool night);                    // nightmodel = 1 or 0
    static bool get_staff_fontmodel(float& step);                       // font-size step
    static bool update_staff_fontmodelPlus();                           // fontmodel + 1, no upper bound
    static bool update_staff_fontmodelSub();                            // fontmodel - 1, no lower bound
    static bool get_staff_screenmodel(float& brightness);               // 0 to 200
    static bool update_staff_screenmodel(float brightness);             // written with six decimals
    static bool get_staff_kinsoku(bool& on);                            // kinsoku = 1: the punctuation rule
    static bool update_staff_kinsoku(bool on);                          // kinsoku = 1 or 0
    static bool get_staff_importfolder(std::string& folder);            // "" when none was shown yet
    static bool update_staff_importfolder(const std::string& folder);   // bound: any bytes of a path
    static bool get_staff_scriptmodel(int& script);                     // 0 as written, 1 simplified, 2 traditional
    static bool update_staff_scriptmodel(int script);
};
