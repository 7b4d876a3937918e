// BookPop: the shelf list of the bookshelf. One row per installed book with a reading record
// (cover, name, author, reading progress "在读 : <section title>" or "未读"), in the order of
// the sort setting (2: by name; otherwise last read first). In manage mode every cover carries
// a check mark ("book_021.png" marked, "book_020.png" not) and a touch toggles the book's
// delete mark in the database. An empty shelf shows one button ("book_023.png") to the store.
//
// Cells: "BookPop@LayerColor" (row layer) > "BookPop@Sprite" (row background),
// "BookPop@LayerType" (cover layer with a PicturePop) > "BookPop@SpriteType" (check mark).
#pragma once
#include <string>

#include "engine2d/Node.h"
#include "engine2d/TableView.h"
#include "engine2d/Types.h"
#include "engine2d/Variant.h"

namespace e2d {
class Ref;
class SpriteFrameCache;
}   // namespace e2d

class BookPop : public e2d::Node, public e2d::TableViewDataSource, public e2d::TableViewDelegate {
public:
    static BookPop* create_bookPop_node(float width, float height, bool manage);   // nullptr on failure
    bool init_bookPop(float width, float height, bool manage);

    void draw_bookPop_interval();   // fonts and metrics
    void draw_bookPop_table();      // the table of the rows
    void draw_bookPop_layer();      // the empty state

    void jumpToStore(e2d::Ref* sender = nullptr);        // BookSelf::jumpToStore()
    void jumpToBookChapter(const std::string& bookID);   // BookSelf::jumpToRead(bookID)

    float calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount, float visibleRows,
                                            int index, int base);

    // Data source and delegate.
    ssize_t numberOfCellsInTableView(e2d::TableView* table) override;
    e2d::Size tableCellSizeForIndex(e2d::TableView* table, ssize_t idx) override;
    e2d::Size cellSizeForTable(e2d::TableView* table) override;
    e2d::TableViewCell* tableCellAtIndex(e2d::TableView* table, ssize_t idx) override;
    void tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) override;

    // The progress text of a row: "在读 : " + the title of the saved section, or "未读" when
    // the book's directory has no such section yet.
    static std::string progressText(const std::string& bookID);
    // Extra kerning that stretches a nearly full line (gap below two characters), or any line to
    // be filled (the punctuation rule's lines but the last), to the width.
    static float justifyKerning(float textWidth, float lineWidth, float charWidth, int characters, bool fill = false);

    const e2d::VariantList& rows() const { return rows_; }
    e2d::TableView* table() const { return table_; }
    float cellHeight() const { return cellHeight_; }

protected:
    BookPop() = default;
    friend class ScreenFactory;

private:
    void drawRow(e2d::Node* row, const e2d::VariantMap& book);
    void drawProgress(e2d::Node* row, const std::string& bookID);

    e2d::SpriteFrameCache* cache_ = nullptr;
    e2d::TableView* table_ = nullptr;   // owned by the tree
    float width_ = 0, height_ = 0;
    bool manage_ = false;
    e2d::VariantList rows_;

    std::string nameFont_, authorFont_, profileFont_;
    float nameSize_ = 0, authorSize_ = 0, profileSize_ = 0;
    e2d::Color3B nameColor_, authorColor_, profileColor_;

    float g_ = 0, rowHeight_ = 0, lineHeight_ = 0, cellHeight_ = 0;
    float coverWidth_ = 0, coverHeight_ = 0, textX_ = 0, textWidth_ = 0;
    float nameLineHeight_ = 0, authorLineHeight_ = 0, profileHeight_ = 0;
    float profileY_ = 0, authorY_ = 0, nameY_ = 0;
    float charWidth_ = 0, profileLineHeight_ = 0;
};
