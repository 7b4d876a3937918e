// ReadingStyle: the settings every page of a reading session shares (page metrics, the
// background of the current mode, the book's name and the current chapter's title, both in the metrics' script; the
// brightness is the overlay's, AdjustPop), read from the database once and reused by the page
// turns, which change none of them, so a turn reads none of them again.
//
// The metrics and the background are read again once a setting was stored (SettingsVersion),
// so a refresh that is dropped because the menu closed first still reaches the next page; a
// first opening forgets everything (forgetAll), the screen it is shown on included.
#pragma once
#include <string>

#include "engine/ChapterPage.h"

class ReadingStyle {
public:
    static const ChapterMetrics& metrics();
    static void background(int& ID, std::string& frame);   // ID 0 and "" when none is chosen
    static const std::string& bookName(const std::string& bookID);
    static const std::string& chapterTitle(const std::string& bookID, int section);

    static void forgetAll();
};
