// BookChapter: the reading scene. One scene object shows one page of one book: the page
// background, the top line (book name, chapter title), the page's lines in the text area and
// the brightness overlay. A page turn saves the target position in the reading record and
// replaces the scene with a new one built from the paragraphs it needs (no scene stack).
//
// Touch: the text area tracks swipes (more than 20 units horizontally turns the page in the
// swipe's direction); three zones take taps (left 40 % back, right 40 % forward, centre menu).
// Keys: Back closes the open pop-up or leaves for the shelf; Menu opens the reading menu.
// The chapter across an edge of the page's chapter (the next one on its last page, the
// previous one on its first) is read and laid out in the frames after the page is shown, one
// step a frame, so a turn never waits for a layout; a turn that comes before does the rest.
// Desktop keys (ReaderKeys) and the wheel turn pages exactly as a tap in the left or right
// zone does, one page a key press, repeat or wheel notch, and none while a pop-up is open;
// Enter or M opens and closes the menu, Ctrl+= / Ctrl+- change the font size as the font
// panel's buttons do, Ctrl+D switches day and night. The window's title names the book.
#pragma once
#include <string>
#include <vector>

#include "engine/ChapterPage.h"
#include "engine2d/EventKeyboard.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "engine2d/Variant.h"
#include "ui/ScreenToast.h"

namespace e2d {
class SpriteFrameCache;
class Touch;
class Event;
class Ref;
}   // namespace e2d

class BookChapter : public e2d::Layer {
public:
    BookChapter() = default;
    ~BookChapter() override;

    // First opening: position from the reading record, chapter laid out after the entry.
    static e2d::Scene* create_bookchapter_scene(const std::string& bookID);
    // Page turn: the record already holds the target page; `paragraphs` are its chapter's.
    static e2d::Scene* create_bookchapter_scene(const std::string& bookID, const std::vector<std::string>& paragraphs);
    static BookChapter* init_bookchapter_scene(const std::string& bookID);
    static BookChapter* init_bookchapter_scene(const std::string& bookID, const std::vector<std::string>& paragraphs);
    static BookChapter* create_bookchapter_static();

    bool init_bookchapter(const std::string& bookID);
    bool init_bookchapter(const std::string& bookID, const std::vector<std::string>& paragraphs);

    // Turns.
    void jumpToPlus();                 // forward; at the end of the book the prompt opens
    void jumpToReduction();            // backward; nothing at the first page of the book
    void adjustScrollView(float dx);   // dx < 0 forward, dx > 0 backward, 0 nothing

    // Reading menu and end-of-book prompt (pop-ups call these through the current instance).
    void jumpToTempPop();
    void cancelToTempPop();   // close the menu and show the banner
    void cancelOfTempPop();   // close the menu without the banner
    void jumpToPromptPop();
    void cancelToPromptPop();   // close the prompt and show the banner
    void cancelOfPromptPop();   // close the prompt without the banner

    // Leaving.
    void jumpToBookSelf();
    void jumpToCatalog();
    void jumpToBookType();
    void jumpToRecommend();

    // Refreshes after a settings change.
    void refreshOfBack();        // background or day/night: recolour, layout unchanged
    void refreshOfFont();        // font size: lay the chapter out again
    void refreshOfFromat();      // format: the same as refreshOfFont
    void adjustOfBrightness();   // redraw "BookChapter@AdjustPop"

    void onEnterTransitionDidFinish() override;

    // Read by tests and the benchmark.
    int section() const { return section_; }
    int page() const { return page_; }
    bool hasNext() const { return hasNext_; }
    bool hasPrevious() const { return hasPrevious_; }
    bool isMenuOpen() const { return menuOpen_; }
    bool isPromptOpen() const { return promptOpen_; }

private:
    void draw_bookchapter_adjust();
    void draw_bookchapter_scene();
    void draw_bookchapter_interval();
    void draw_bookchapter_tiled();
    void draw_bookchapter_loading();
    void draw_bookchapter_TopOfLeft();
    void draw_bookchapter_TopOfRight();
    void draw_bookchapter_Page();
    void draw_bookchapter_showchapter();
    void draw_bookchapter_showPage();
    void draw_bookchapter_status();   // the status line of the page shown (ReaderStatusLine)
    void draw_bookchapter_Tloading();
    void draw_bookchapter_Tchapter();
    void draw_bookchapter_Plus();        // what is left of the next chapter: text, layout, page 1's start
    void draw_bookchapter_Reduction();   // the same of the previous chapter, its last page
    void scheduleLayAhead();             // a step in the next frame while a neighbour is not ready
    void layAhead();
    void stepNext();
    void stepPrevious();
    void draw_bookchapter_left();
    void draw_bookchapter_middle();
    void draw_bookchapter_right();
    void draw_bookchapter_event();
    void bookChapter_onKey_event();
    void onKeyReleased(e2d::EventKeyboard::KeyCode code, e2d::Event* event);
    void onKeyPressed(e2d::EventKeyboard::KeyCode code, e2d::Event* event);
    void stepFontByKey(bool larger);
    void toggleNightByKey();
    // The page that holds the saved place, then saves the record with that page's start. After a
    // new layout the place is the saved first character (charOffset_), else the saved line.
    void locatePage(bool newLayout);
    // Saves the record with a page's start and its character; answers the character.
    int savePlace(int section, int page, int paragraph, int couple, const std::vector<std::string>& paragraphs);
    void relayout();   // refreshOfFont / refreshOfFromat
    void replaceWithTurn(const std::vector<std::string>& paragraphs, bool forward);
    e2d::LayerColor* addZone(float width, float height, float x, float y, int zone);

    e2d::SpriteFrameCache* cache_ = nullptr;
    std::string bookID_;
    int section_ = 1, page_ = 1, paragraph_ = 0, couple_ = 0;
    int charOffset_ = -1;   // characters of the paragraph before the page's first line; -1 unknown
    // The first character on screen when this scene's first relayout began: later ones find it
    // again, so several font steps in a row do not creep back through the text.
    bool anchored_ = false;
    int anchorParagraph_ = 0, anchorOffset_ = 0;
    int nextSection_ = 1, nextPage_ = 1, nextParagraph_ = 0, nextCouple_ = 0;
    int previousSection_ = 1, previousPage_ = 1, previousParagraph_ = 0, previousCouple_ = 0;
    bool hasNext_ = false, hasPrevious_ = false;
    // What is left to prepare of the chapter across each edge: its text (then its layout), its
    // layout, or nothing.
    enum class Ahead { Ready, Read, LayOut };
    Ahead nextAhead_ = Ahead::Ready, previousAhead_ = Ahead::Ready;
    std::vector<std::string> paragraphs_, nextParagraphs_, previousParagraphs_;
    e2d::VariantList records_;
    ChapterMetrics m_;
    e2d::LayerColor* textArea_ = nullptr;   // owned by the tree
    e2d::Vec2 touchStart_;
    bool tracking_ = false;
    bool moved_ = false;
    bool leftBegan_ = false, middleBegan_ = false, rightBegan_ = false;
    bool firstOpen_ = false;
    bool menuOpen_ = false, promptOpen_ = false;
    ScreenToast toast_{this, "BookChapter@toast"};
};
