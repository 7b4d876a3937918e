// The book engine: package import, chapter text and paragraphs, page layout with the
// pagination cache, and the text style model. Static operations without state; every
// operation reports failure by its result and never throws.
// Glossary of names that mislead: the FileUtils_BookOf* calls work on books, not on files
// alone. ZipToJson unpacks a stored package and enters the book (JsonToBackstory marks its
// shelf row installed from the descriptor), JsonToDirectory stores its table of contents,
// TypeOfZip unpacks a typeface package; BookOfTxt reads a chapter's paragraphs, ReadToChapter
// normalises chapter text, CutToChapter cuts a text to a width, BookOfTTF measures a text (or
// makes its label); ChapterToPage lays a chapter out into pages, ChapterToVector gives one
// page's lines and MsgToVector the lines of a message. As in storage, a "section" is a chapter,
// a "chapter" a page and a "couple" a line of a paragraph. The *_model calls give a text style
// (font path, size, colour); Book_Folivra_color_RRGGBB is the colour of that hex value.
#pragma once
#include <string>
#include <vector>

#include "engine/ChineseScript.h"
#include "engine2d/Types.h"
#include "engine2d/Variant.h"

namespace e2d {
class Label;
}

class BookProtocol {
public:
    // ---- Package import (BookImport.cpp) ------------------------------------------------
    static bool FileUtils_BookOfZipToJson(const std::string& bookID, const std::string& bookname);
    static bool FileUtils_BookOfJsonToBackstory(const std::string& bookID);
    static bool FileUtils_BookOfJsonToDirectory(const std::string& bookID);
    // The descriptor's "mingcheng" ("" when absent); false when the descriptor is missing or
    // cannot be parsed.
    static bool FileUtils_BookOfJsonToName(const std::string& bookID, std::string& name);
    static bool FileUtils_TypeOfZip(int typefaceID, const std::string& directory, const std::string& bookname);

    // ---- Chapter text and paragraphs (BookText.cpp) ------------------------------------
    static std::vector<std::string> FileUtils_BookOfTxt(const std::string& bookID, int sectionID);
    // Line ends become "@@"; CR, TAB and SPACE go, except one SPACE between two words of
    // western text ("Harry Potter" stays two words).
    static std::string FileUtils_BookOfReadToChapter(const std::string& text);
    static std::vector<std::string> FileUtils_BookOfSplit(const std::string& text, const std::string& delimiters,
                                                          bool skipEmpty);
    // kinsoku: the punctuation rule of the line breaker (LineBreaker.h); without it, the plain walk.
    static std::vector<std::string> FileUtils_BookOfParagraph(const std::string& paragraph, const std::string& font,
                                                              float fontSize, float charWidth, float lineWidth,
                                                              bool indent, bool kinsoku = false);
    static std::string FileUtils_BookOfCutToChapter(const std::string& text, const std::string& font, float fontSize,
                                                    float charWidth, float maxWidth, bool kinsoku = false);
    static float FileUtils_BookOfTTF(const std::string& text, const std::string& font, float fontSize);

    // ---- Page layout (BookLayout.cpp) --------------------------------------------------
    static void TypeFace_Chapter_Side(float K, float H, float& left, float& right, float& top, float& bottom,
                                      float& lineHeight, float& paragraphSpacing, bool& indent);
    static int FileUtils_BookOfChapterToPage(const std::string& bookID, int sectionID,
                                             const std::vector<std::string>& paragraphs, const std::string& font,
                                             float fontSize, float K, float LH, float PS, float TW, float TH,
                                             bool indent, bool kinsoku = false);
    static e2d::VariantList FileUtils_BookOfChapterToVector(const std::string& bookID, int sectionID, int page,
                                                            const std::vector<std::string>& paragraphs,
                                                            const std::string& font, float fontSize, float K, float LH,
                                                            float PS, float TW, float TH, bool indent,
                                                            int startParagraph, int startCouple, bool kinsoku = false);
    // Message lines follow the reader's punctuation setting (TypeFace_Kinsoku); with it on, a
    // record's "fill" says that the line is to be spaced out to the full line width.
    static e2d::VariantList FileUtils_BookOfMsgToVector(const std::string& text, const std::string& font,
                                                        float fontSize, float K, float lineWidth, bool indent);
    static e2d::VariantList FileUtils_BookOfMsgToVector(const std::string& text, const std::string& font,
                                                        float fontSize, float K, float lineHeight, float lineWidth,
                                                        float maxHeight, bool indent);
    static bool FileUtils_BookOfFill(const e2d::VariantMap& record);   // the record's "fill"
    static e2d::Label* FileUtils_BookOfTTF(const std::string& text, const std::string& font, float fontSize,
                                           const e2d::Color3B& color);
    static e2d::Label* FileUtils_BookOfTTF(const std::string& text, const std::string& font, float fontSize,
                                           const e2d::Color3B& color, float height, float& width);

    // ---- Text style model (BookStyle.cpp) ----------------------------------------------
    static std::string TypeFace_Chapter_model(float& size, e2d::Color3B& color);
    static std::string TypeFace_TopMessage_model(float& size, e2d::Color3B& color);
    static std::string TypeFace_ReadPop_model(float& labelSize, float& bodySize, e2d::Color3B& color);
    static std::string TypeFace_catalog_model(float& nameSize, float& rowSize, e2d::Color3B& color);
    static std::string BookStore_Name_model(float& size, e2d::Color3B& color);
    static std::string BookStore_Author_model(float& size, e2d::Color3B& color);
    static std::string BookStore_Profile_model(float& size, e2d::Color3B& color);
    static std::string BookSet_TypeFace_Name(float& size, e2d::Color3B& color);
    static std::string BookSet_TypeFace_Size(float& size, e2d::Color3B& color);
    static std::string BookClass_Name_model(float& size, e2d::Color3B& color);
    static std::string BookSearch_Name_model(float& size, e2d::Color3B& color);
    static e2d::Color3B TypeFace_Chapter_Color3B();
    static bool TypeFace_Chapter_MinFont();
    static bool TypeFace_Chapter_MaxFont();
    static bool TypeFace_Kinsoku();    // the punctuation rule is on (the default when unreadable)
    static Script TypeFace_Script();   // the characters the reading page is shown in (as written when unreadable)

    // Named colours of the interface.
    static e2d::Color3B Book_Folivra_color_ef6b63();
    static e2d::Color3B Book_Folivra_color_ffffff();
    static e2d::Color3B Book_Folivra_color_232323();
    static e2d::Color3B Book_Folivra_color_595959();
    static e2d::Color3B Book_Folivra_color_f4f4f4();
    static e2d::Color3B Book_Folivra_color_28231f();
    static e2d::Color3B Book_Folivra_color_221d19();
    static e2d::Color3B Book_Folivra_color_f4f2ee();
    static e2d::Color3B Book_Folivra_color_e1e1e0();
    static e2d::Color3B Book_Folivra_color_d8d8d8();
    static e2d::Color3B Book_Folivra_color_858176();
    static e2d::Color3B Book_Folivra_color_ededed();
    static e2d::Color3B Book_Folivra_color_cfcfcf();
    static e2d::Color3B Book_Folivra_color_cdcccc();
    static e2d::Color3B Book_Folivra_color_c1c1c1();
    static e2d::Color3B Book_Folivra_color_636363();
};
