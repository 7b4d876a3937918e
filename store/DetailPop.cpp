// The brief of the detail screen: lines of the profile font in a scrolling table.
#include "store/DetailPop.h"

#include <cmath>

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "ui/ScreenFactory.h"
#include "ui/TableCells.h"
#include "ui/UiElements.h"

namespace {

// The paragraphs of a brief: its lines of text, without the empty ones.
std::vector<std::string> paragraphsOf(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

}   // namespace

DetailPop* DetailPop::create_detailPop_node(const std::string& text, float width, float height) {
    return ScreenFactory::create<DetailPop>([&](DetailPop* node) { return node->init_detailPop(text, width, height); });
}

bool DetailPop::init_detailPop(const std::string& text, float width, float height) {
    if (!Node::init()) return false;
    text_ = text;
    width_ = width;
    height_ = height;
    setContentSize(e2d::Size(width, height));
    draw_detailPop_interval();
    // Each paragraph of the brief is cut into lines; its first line is marked as a segment.
    rows_.clear();
    for (const std::string& paragraph : paragraphsOf(text_)) {
        e2d::VariantList lines =
            BookProtocol::FileUtils_BookOfMsgToVector(paragraph, font_, fontSize_, charWidth_, width_, true);
        for (auto& line : lines) rows_.push_back(std::move(line));
    }
    draw_detailPop_table();
    return true;
}

void DetailPop::draw_detailPop_interval() {
    font_ = BookProtocol::BookStore_Profile_model(fontSize_, color_);
    charWidth_ = 0;
    lineHeight_ = 0;
    if (e2d::Label* probe = BookProtocol::FileUtils_BookOfTTF("阅", font_, fontSize_, color_)) {
        charWidth_ = probe->getContentSize().width;
        lineHeight_ = probe->getContentSize().height * 1.2f;
    }
    // n characters spread over the full width; no spreading for fewer than two per line.
    kerning_ = 0;
    if (charWidth_ > 0) {
        int n = int(std::floor(std::floor(width_) / charWidth_));
        if (n > 1) kerning_ = (width_ - charWidth_ * float(n)) / float(n - 1);
    }
}

void DetailPop::draw_detailPop_table() {
    table_ = nullptr;
    if (lineHeight_ <= 0 || width_ <= 0 || height_ <= 0) {
        removeAllChildren();   // no usable font: nothing to show
        return;
    }
    table_ = TableCells::addTable(this, this, this, e2d::Size(width_, height_));
}

ssize_t DetailPop::numberOfCellsInTableView(e2d::TableView*) { return ssize_t(rows_.size()); }

e2d::Size DetailPop::cellSizeForTable(e2d::TableView*) { return e2d::Size(width_, lineHeight_); }

e2d::TableViewCell* DetailPop::tableCellAtIndex(e2d::TableView* table, ssize_t idx) {
    e2d::TableViewCell* cell = TableCells::dequeueOrCreate(table);
    if (!cell) return nullptr;
    cell->removeAllChildren();
    if (idx < 0 || size_t(idx) >= rows_.size()) return cell;

    e2d::LayerColor* layer = UiElements::layer(width_, lineHeight_, 0, 0);
    if (!layer) return cell;
    layer->setName("DetailPop@LayerColor");
    cell->addChild(layer);

    const e2d::VariantMap& row = rows_[size_t(idx)].asMap();
    auto detail = row.find("detail");
    auto segment = row.find("segment");
    std::string text = detail == row.end() ? std::string() : detail->second.asString();
    bool first = segment != row.end() && segment->second.asBool();

    float labelWidth = 0;
    e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(text, font_, fontSize_, color_, lineHeight_, labelWidth);
    if (!label) return cell;
    float indent = first ? 2 * charWidth_ : 0;
    label->setAnchorPoint(e2d::Vec2(0, 0));
    label->setPosition(indent, 0);
    // A line short of the width by less than two characters, or one the punctuation rule fills,
    // ends exactly at the right edge; other lines (a paragraph's last) keep the spacing of a
    // full line.
    float slack = width_ - labelWidth - indent;
    int characters = label->getStringLength();
    if (slack < 2 * charWidth_ || BookProtocol::FileUtils_BookOfFill(row))
        label->setAdditionalKerning(characters > 1 ? slack / float(characters - 1) : 0.0f);
    else label->setAdditionalKerning(kerning_);
    layer->addChild(label);
    return cell;
}
