// SearchPop: the list pop-up of the store's list screens. It shows the rows of one cache
// table (covers, names, shelf badges, authors, justified briefs), ends the table with a more
// cell while the list's last answer was a full page (15 records for a first search, 10
// otherwise), loads the records after the rows shown when that cell is touched (an answer that
// arrives after the list was left is dropped), and opens a book: the reading screen for a book
// already on the shelf, else its detail through the list screen that hosts it.
#pragma once
#include <sys/types.h>

#include <string>

#include "engine2d/HttpClient.h"
#include "engine2d/Node.h"
#include "engine2d/TableView.h"
#include "engine2d/Variant.h"
#include "store/StoreListKind.h"
#include "ui/ScreenToast.h"

namespace e2d {
class SpriteFrameCache;
}

class SearchPop : public e2d::Node, public e2d::TableViewDataSource, public e2d::TableViewDelegate {
public:
    SearchPop() = default;

    // listKey: the category key of the list, the stored keyword for the search.
    static SearchPop* create_searchPop_node(const std::string& listKey, float width, float height, StoreListKind kind,
                                            int position);
    bool init_searchPop(const std::string& listKey, float width, float height, StoreListKind kind, int position);

    void draw_searchPop_interval();
    void draw_searchPop_table();
    void draw_searchPop_layer();
    // Asks for the records after the rows shown, at most `most` of them.
    void draw_searchPop_http(const std::string& listKey, int most, StoreListKind kind);
    void onHttpRequestCompletedOfHttp(e2d::HttpClient* client, e2d::HttpResponse* response);
    void jumpToBookDetail(const e2d::VariantMap& row, int position);
    void draw_searchPop_toast(const std::string& message) { toast_.request(message); }
    float calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount, float visibleRows,
                                            int index, int base);

    ssize_t numberOfCellsInTableView(e2d::TableView* table) override;
    e2d::TableViewCell* tableCellAtIndex(e2d::TableView* table, ssize_t idx) override;
    e2d::Size cellSizeForTable(e2d::TableView* table) override;
    void tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) override;

    // For tests and the screens: the state of the list.
    const e2d::VariantList& rows() const { return rows_; }
    bool hasMore() const { return more_; }
    e2d::TableView* table() const { return table_; }
    float cellHeight() const { return H_ + s_; }

private:
    void readRows();   // rows and has-more flag from the cache table and its answer count
    std::string tableKey() const { return kind_ == StoreListKind::Search ? "search" : listKey_; }

    e2d::SpriteFrameCache* cache_ = nullptr;
    std::string listKey_, day_;
    StoreListKind kind_ = StoreListKind::Recommend;
    int firstRow_ = 1;
    float width_ = 0, height_ = 0;
    e2d::VariantList rows_;
    bool more_ = false;
    e2d::TableView* table_ = nullptr;   // owned by the tree

    // metrics
    float m_ = 0, H_ = 0, s_ = 0, cw_ = 0, ch_ = 0, tx_ = 0, tw_ = 0, bw_ = 0, nw_ = 0, nh_ = 0, ah_ = 0, ph_ = 0;
    float charWidth_ = 0, lineHeight_ = 0;
    std::string nameFont_, authorFont_, profileFont_;
    float nameSize_ = 0, authorSize_ = 0, profileSize_ = 0;
    e2d::Color3B nameColor_, authorColor_, profileColor_;

    ScreenToast toast_{this};
};
