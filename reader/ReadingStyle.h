// ReadingStyle: the settings every page of a reading session shares (page metrics, the
// background of the current mode, the brightness, the book's name and the current chapter's
// title, both in the metrics' script), read from the database once and reused by the page
// turns, which change none of them, so a turn reads none of them again.
//
// A first opening forgets everything; the settings panels forget what they store the moment
// they store it (the metrics on a font or format change, background and colours on a
// background or day/night change, the brightness on a brightness change), so a refresh that
// is dropped because the menu closed first still reaches the next page. Values are then read
// again on first use.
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
    static void forgetMetrics();
    static void forgetBackground();   // and the colours of the metrics
};
