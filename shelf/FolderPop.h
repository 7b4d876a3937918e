// FolderPop: the file browser's list of one folder (BookFiles): "..", its subfolders and its
// text files, one row each: an icon, the name (cut with "…" when it is too long), and at the
// right a file's size, a folder's chevron or the parent's "上一级". A touch on a folder row
// (or "..") opens that folder, on a file row imports the file, both through the browser
// (BookFiles::create_bookFiles_static()). A folder without subfolders or text files shows
// "这里没有 TXT 文件" below its "..". The list scrolls by finger, wheel and keys.
//
// Cells: "FolderPop@LayerColor" (row layer) > "FolderPop@Sprite" (row background),
// "FolderPop@Name" (the name label).
#pragma once
#include <string>
#include <vector>

#include "engine2d/Node.h"
#include "engine2d/TableView.h"
#include "engine2d/Types.h"
#include "library/TxtFolder.h"

class ScreenFactory;

class FolderPop : public e2d::Node, public e2d::TableViewDataSource, public e2d::TableViewDelegate {
public:
    enum class Kind { Up, Folder, File };
    struct Row {
        Kind kind;
        std::string name, path;
        uint64_t size;
    };

    static FolderPop* create_folderPop_node(const TxtFolderListing& listing, float width, float height);
    bool init_folderPop(const TxtFolderListing& listing, float width, float height);

    void draw_folderPop_interval();   // fonts and metrics
    void draw_folderPop_table();
    void draw_folderPop_empty();   // below the rows of a folder without entries

    ssize_t numberOfCellsInTableView(e2d::TableView* table) override;
    e2d::Size cellSizeForTable(e2d::TableView* table) override;
    e2d::TableViewCell* tableCellAtIndex(e2d::TableView* table, ssize_t idx) override;
    void tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) override;

    const std::vector<Row>& rows() const { return rows_; }
    e2d::TableView* table() const { return table_; }

protected:
    FolderPop() = default;
    friend class ScreenFactory;

private:
    void drawRow(e2d::Node* row, const Row& r);

    e2d::TableView* table_ = nullptr;   // owned by the tree
    std::vector<Row> rows_;
    float width_ = 0, height_ = 0;
    std::string nameFont_, noteFont_;
    float nameSize_ = 0, noteSize_ = 0;
    e2d::Color3B nameColor_, noteColor_;
    float g_ = 0, rowHeight_ = 0, lineHeight_ = 0, cellHeight_ = 0, iconWidth_ = 0, noteWidth_ = 0;
};
