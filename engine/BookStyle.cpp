// The text style model: font file, size by screen class and colour of every kind of text, the
// font-size limits of the reading page, the punctuation rule, and the named colours of the
// interface.
#include <algorithm>

#include "engine/BookProtocol.h"
#include "engine/DefaultTypeface.h"
#include "engine/StyleScreen.h"
#include "engine2d/FileUtils.h"
#include "storage/PathRule.h"
#include "storage/SQLBack.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLStaff.h"
#include "storage/SQLType.h"

namespace {

// The result of the read is ignored: the 0 set beforehand is the step whenever the call leaves it
// untouched, which gives the plain base size.
float fontStep() {
    float step = 0;
    SQLStaff::get_staff_fontmodel(step);
    return step;
}

// The base size follows the screen class and the reader's step is added on top. A step of 4 makes
// 25 into 29 on a phone and 59 into 63 on a tablet. Nothing here limits the sum;
// TypeFace_Chapter_MinFont and TypeFace_Chapter_MaxFont only report that a limit is reached.
float bodySize() { return StyleScreen::pick(59.0f, 49.0f, 25.0f) + fontStep(); }

// The chosen typeface's file. With no typeface chosen, a file name the path rule refuses or a
// file that is not there, the default typeface is used instead.
std::string readingFont() {
    std::string path;
    if (SQLType::get_type_path(path)) {
        std::string file = SQLProtocol::FileUtils_CreateOfDirectory("typeface") + path;
        // The name is tested first, so a refused name is never looked up on disk. Both tests must
        // pass, or control falls through to the default typeface below.
        if (PathRule::isSafeName(path) && e2d::FileUtils::getInstance()->isFileExist(file)) return file;
    }
    return DefaultTypeface::path();
}

// A stored colour component (0 to 255 as a float) truncated to a byte.
uint8_t colourByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

}   // namespace

// The body text and the top line both take their colour from here, so they change together when
// the stored background model changes.
e2d::Color3B BookProtocol::TypeFace_Chapter_Color3B() {
    // With no background chosen for the current mode the page is light (ChapterPop), so the
    // text is dark, never black on the black of an empty scene.
    float red = 0, green = 0, blue = 0;
    if (!SQLBack::get_back_model(red, green, blue)) return Book_Folivra_color_232323();
    // Out-of-range components are clamped before the cast, as converting such a float to a byte is
    // undefined. A stored 300 becomes 255, -5 becomes 0 and 127.9 becomes 127.
    return {colourByte(red), colourByte(green), colourByte(blue)};
}

// ChapterPage::metrics measures its reference character in this font and size, so a change here
// moves the margins, the line height and the page breaks of the reading page.
std::string BookProtocol::TypeFace_Chapter_model(float& size, e2d::Color3B& color) {
    size = bodySize();
    color = TypeFace_Chapter_Color3B();
    return readingFont();
}

// The size leaves out the reader's font step, so enlarging the body text does not make the top
// band taller. The chosen typeface does apply, and with it the band's height can change.
std::string BookProtocol::TypeFace_TopMessage_model(float& size, e2d::Color3B& color) {
    size = StyleScreen::pick(45.0f, 37.0f, 18.0f);
    color = TypeFace_Chapter_Color3B();
    return readingFont();
}

// White text in the default typeface, whatever typeface and background the reader has chosen. Only
// the body size follows the font step; the label size is fixed for each screen class.
std::string BookProtocol::TypeFace_ReadPop_model(float& labelSize, float& bodySize_, e2d::Color3B& color) {
    labelSize = StyleScreen::pick(52.0f, 43.0f, 24.0f);
    // The parameter carries a trailing underscore because one named bodySize would hide the
    // function called here.
    bodySize_ = bodySize();
    color = Book_Folivra_color_ffffff();
    return DefaultTypeface::path();
}

// Both sizes are independent of the font step, so the rows keep their height when the reader
// enlarges the body text.
std::string BookProtocol::TypeFace_catalog_model(float& nameSize, float& rowSize, e2d::Color3B& color) {
    nameSize = StyleScreen::pick(77.0f, 64.0f, 36.0f);
    rowSize = StyleScreen::pick(53.0f, 44.0f, 26.0f);
    color = Book_Folivra_color_221d19();
    return DefaultTypeface::path();
}

namespace {
// Shared by the styles below that ignore the reader's typeface and font step. The sizes must be
// passed in the order tablet, large phone, phone: 52, 43, 24 gives 24 on a phone.
std::string defaultStyle(float& size, e2d::Color3B& color, float tablet, float largePhone, float phone,
                         const e2d::Color3B& colour) {
    size = StyleScreen::pick(tablet, largePhone, phone);
    color = colour;
    return DefaultTypeface::path();
}
}   // namespace

std::string BookProtocol::BookStore_Name_model(float& size, e2d::Color3B& color) {
    return defaultStyle(size, color, 52, 43, 24, Book_Folivra_color_221d19());
}

std::string BookProtocol::BookStore_Author_model(float& size, e2d::Color3B& color) {
    return defaultStyle(size, color, 45, 37, 21, Book_Folivra_color_595959());
}

std::string BookProtocol::BookStore_Profile_model(float& size, e2d::Color3B& color) {
    return defaultStyle(size, color, 45, 37, 21, Book_Folivra_color_595959());
}

std::string BookProtocol::BookSet_TypeFace_Name(float& size, e2d::Color3B& color) {
    return defaultStyle(size, color, 62, 51, 30, Book_Folivra_color_595959());
}

std::string BookProtocol::BookSet_TypeFace_Size(float& size, e2d::Color3B& color) {
    return defaultStyle(size, color, 45, 37, 21, Book_Folivra_color_595959());
}

std::string BookProtocol::BookClass_Name_model(float& size, e2d::Color3B& color) {
    return defaultStyle(size, color, 60, 50, 28, Book_Folivra_color_221d19());
}

std::string BookProtocol::BookSearch_Name_model(float& size, e2d::Color3B& color) {
    return defaultStyle(size, color, 60, 50, 28, Book_Folivra_color_221d19());
}

// The limit itself counts as reached. On a phone a step of -8 gives 25 - 8 = 17, which is true; a
// tablet needs a step of -20 to come down from 59 to 39.
bool BookProtocol::TypeFace_Chapter_MinFont() { return bodySize() <= StyleScreen::pick(39.0f, 33.0f, 17.0f); }

// The same step can reach the limit on one screen class and not on another: 47 gives 72 on a phone
// and 96 on a large phone, both true, but 106 on a tablet, below its 114.
bool BookProtocol::TypeFace_Chapter_MaxFont() { return bodySize() >= StyleScreen::pick(114.0f, 96.0f, 72.0f); }

bool BookProtocol::TypeFace_Kinsoku() {
    bool on = true;
    // The result is not looked at, so the value set above must stay the wanted default.
    SQLStaff::get_staff_kinsoku(on);
    return on;
}

// The stored number goes through ChineseScript::fromSetting instead of a cast, so the meaning of
// each number is decided in one place.
Script BookProtocol::TypeFace_Script() {
    int script = 0;
    SQLStaff::get_staff_scriptmodel(script);
    return ChineseScript::fromSetting(script);
}

// The components are the name's hex pairs in decimal, in the order red, green, blue: ef, 6b, 63 is
// 239, 107, 99. A changed value needs a changed name.
e2d::Color3B BookProtocol::Book_Folivra_color_ef6b63() { return {239, 107, 99}; }
e2d::Color3B BookProtocol::Book_Folivra_color_ffffff() { return {255, 255, 255}; }
e2d::Color3B BookProtocol::Book_Folivra_color_232323() { return {35, 35, 35}; }
e2d::Color3B BookProtocol::Book_Folivra_color_595959() { return {89, 89, 89}; }
e2d::Color3B BookProtocol::Book_Folivra_color_f4f4f4() { return {244, 244, 244}; }
e2d::Color3B BookProtocol::Book_Folivra_color_28231f() { return {40, 35, 31}; }
e2d::Color3B BookProtocol::Book_Folivra_color_221d19() { return {34, 29, 25}; }
e2d::Color3B BookProtocol::Book_Folivra_color_f4f2ee() { return {244, 242, 238}; }
e2d::Color3B BookProtocol::Book_Folivra_color_e1e1e0() { return {225, 225, 224}; }
e2d::Color3B BookProtocol::Book_Folivra_color_d8d8d8() { return {216, 216, 216}; }
e2d::Color3B BookProtocol::Book_Folivra_color_858176() { return {133, 129, 118}; }
e2d::Color3B BookProtocol::Book_Folivra_color_ededed() { return {237, 237, 237}; }
e2d::Color3B BookProtocol::Book_Folivra_color_cfcfcf() { return {207, 207, 207}; }
e2d::Color3B BookProtocol::Book_Folivra_color_cdcccc() { return {205, 204, 204}; }
e2d::Color3B BookProtocol::Book_Folivra_color_c1c1c1() { return {193, 193, 193}; }
e2d::Color3B BookProtocol::Book_Folivra_color_636363() { return {99, 99, 99}; }
