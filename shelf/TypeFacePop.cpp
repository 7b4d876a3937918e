// The typeface table.
#include "shelf/TypeFacePop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/Label.h"
#include "platform/AppProtocol.h"
#include "shelf/TypeLinkPop.h"
#include "storage/SQLType.h"
#include "ui/DownloadProgress.h"
#include "ui/Frames.h"
#include "ui/ProgressMark.h"
#include "ui/ScreenFactory.h"
#include "ui/TableCells.h"
#include "ui/UiElements.h"

namespace {

// Shows the typefaces read from SQLType in a table and acts on a touched row. The init computes
// the metrics, loads rows_ and builds the table, whose data source methods draw each cell from
// rows_. A repeating timer, the end of a typeface download and a touch all lead to the same
// refresh, which replaces rows_ and reloads the table. A touch changes the database and not rows_,
// so a row shows its new state only after that re-read.
const char* const kRefreshKey = "TypeFacePop@refresh";
constexpr float kRefreshInterval = 3.0f;

// A missing column reads as 0, the same as a flag that is not set.
int number(const e2d::Variant& row, const char* key) {
    const e2d::VariantMap& map = row.asMap();
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second.asInt();
}

// The state picture and tint of a flag combination; false for a combination without one.
bool statePicture(int downfinish, int typefinish, int typemodel, std::string& frame, e2d::Color3B& tint) {
    // Packs the flags into three bits, with any non-zero value counting as set: downfinish 1,
    // typefinish 1, typemodel 0 gives 4 + 2 = 6, the picture for choosing the typeface.
    const int flags = (downfinish ? 4 : 0) | (typefinish ? 2 : 0) | (typemodel ? 1 : 0);
    switch (flags) {
    case 0:
        frame = TypefaceFrames::kDownload;
        tint = BookProtocol::Book_Folivra_color_636363();
        return true;
    case 4:
        frame = TypefaceFrames::kDownloading;
        tint = BookProtocol::Book_Folivra_color_ef6b63();
        return true;
    case 6:
        frame = TypefaceFrames::kUse;
        tint = BookProtocol::Book_Folivra_color_636363();
        return true;
    case 7:
        frame = TypefaceFrames::kInUse;
        tint = BookProtocol::Book_Folivra_color_ef6b63();
        return true;
    // frame and tint are left as they were, so a caller has to test the result before using them.
    default: return false;
    }
}

// A one-line label of the style, at most `width` wide, left-aligned and centred vertically.
void addStyledLabel(e2d::Node* layer, const std::string& value, const std::string& font, float size,
                    const e2d::Color3B& color, float width) {
    if (!layer) return;
    e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(value, font, size, color);
    if (!label) return;
    // Only a label wider than its column is given a fixed width; a shorter one keeps its natural
    // size.
    if (label->getContentSize().width > width) label->setWidth(width);
    label->setAnchorPoint(e2d::Vec2(0, 0.5f));
    label->setNormalizedPosition(e2d::Vec2(0, 0.5f));
    layer->addChild(label);
}

}   // namespace

TypeFacePop* TypeFacePop::create_typeFacePop_node(bool flag, float height) {
    return ScreenFactory::create<TypeFacePop>([&](TypeFacePop* pop) { return pop->init_typeFacePop(flag, height); });
}

// The listener registered in the init captures this, so it has to be gone before the object is.
TypeFacePop::~TypeFacePop() { DownloadProgress::stopListening(this); }

bool TypeFacePop::init_typeFacePop(bool, float height) {
    if (!Layer::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    height_ = height;
    // The table takes its size from the metrics and its row count from rows_, so both are filled
    // before it is made.
    draw_typeFacePop_interval();
    SQLType::get_type_writeModel(rows_);
    draw_typeFacePop_table();
    schedule([this](float dt) { draw_typeFacePop_refresh(dt); }, kRefreshInterval, kRefreshKey);
    DownloadProgress::listen(this, [this](const std::string& key, bool) {
        // rfind limited to position 0 is a starts-with test, so other kinds of download cause no
        // reload. Success or failure makes no difference, as either way the row's flags are read
        // again.
        if (key.rfind("typeface/", 0) == 0) draw_typeFacePop_refresh(0);
    });
    return true;
}

// All measures come from the widths of picture frames, the row, separator and status heights
// included.
void TypeFacePop::draw_typeFacePop_interval() {
    auto width = [this](const char* frame) { return AppProtocol::SpriteFrame_getContentSize_Width(cache_, frame); };
    visW_ = e2d::Director::getInstance()->getVisibleSize().width;
    g_ = width(DefaultFrames::kMargin);
    rowHeight_ = width(TypefaceFrames::kRowHeight);
    separatorHeight_ = width(DefaultFrames::kSeparator);
    iconSize_ = width(TypefaceFrames::kIconSize);
    nameWidth_ = width(TypefaceFrames::kNameWidth);
    sizeWidth_ = statusWidth_ = width(TypefaceFrames::kStatusWidth);
    statusHeight_ = width(TypefaceFrames::kStatusHeight);
    // Shares what the four columns and two margins of 1.25 g_ leave among the three gaps. With
    // visW_ 720, g_ 24, icon 60, name 210 and size and status 120 each, 150 is left and a gap is
    // 50. Then nameX_ is 140, sizeX_ 400 and statusX_ 570, which is also sizeX_ + 120 + 50.
    spacing_ = (visW_ - 2.5f * g_ - iconSize_ - statusWidth_ - sizeWidth_ - nameWidth_) / 3;
    iconX_ = 1.25f * g_;
    iconY_ = (rowHeight_ - iconSize_) * 0.5f;
    nameX_ = 1.25f * g_ + iconSize_ + spacing_;
    sizeX_ = nameX_ + nameWidth_ + spacing_;
    statusX_ = visW_ - statusWidth_ - 1.25f * g_;
    statusY_ = (rowHeight_ - statusHeight_) * 0.5f;
}

void TypeFacePop::draw_typeFacePop_table() {
    table_ = TableCells::addTable(this, this, this, e2d::Size(visW_, height_));
}

void TypeFacePop::draw_typeFacePop_icon(e2d::Node* layer, const std::string& sprite) {
    e2d::LayerColor* icon = UiElements::layer(iconSize_, iconSize_, iconX_, iconY_);
    if (!icon || !layer) return;
    layer->addChild(icon);
    UiElements::addCentredSprite(icon, sprite);
}

void TypeFacePop::draw_typeFacePop_name(e2d::Node* layer, const std::string& value) {
    e2d::LayerColor* name = UiElements::layer(nameWidth_, rowHeight_, nameX_, 0);
    if (!name || !layer) return;
    layer->addChild(name);
    float size = 0;
    e2d::Color3B color;
    // size and color are filled in by this call, so it has to come before the label is made.
    std::string font = BookProtocol::BookSet_TypeFace_Name(size, color);
    addStyledLabel(name, value, font, size, color, nameWidth_);
}

void TypeFacePop::draw_typeFacePop_size(e2d::Node* layer, const std::string& value) {
    e2d::LayerColor* box = UiElements::layer(sizeWidth_, rowHeight_, sizeX_, 0);
    if (!box || !layer) return;
    layer->addChild(box);
    float size = 0;
    e2d::Color3B color;
    std::string font = BookProtocol::BookSet_TypeFace_Size(size, color);
    addStyledLabel(box, value, font, size, color, sizeWidth_);
}

void TypeFacePop::draw_typeFacePop_layer(e2d::Node* layer, int ID, int downfinish, int typefinish, int typemodel) {
    std::string frame;
    e2d::Color3B tint;
    // A flag combination without a state leaves the status place empty.
    if (!layer || !statePicture(downfinish, typefinish, typemodel, frame, tint)) return;
    e2d::LayerColor* status = UiElements::layer(statusWidth_, statusHeight_, statusX_, statusY_);
    if (!status) return;
    layer->addChild(status);
    UiElements::addFillingSprite(status, TypefaceFrames::kStatusFrame, tint);
    e2d::Sprite* state = UiElements::addCentredSprite(status, frame);
    if (state) state->setColor(tint);
    // Lets only the downloading state through: a row not downloaded has downfinish 0, and an
    // installed or chosen one has typefinish set.
    if (!downfinish || typefinish) return;
    ProgressMark::Look look{"", "", 0, tint};
    e2d::Color3B sizeColour;
    // Only the font and its size are taken from this style; the mark keeps the tint of the state,
    // and sizeColour is dropped.
    look.font = BookProtocol::BookSet_TypeFace_Size(look.fontSize, sizeColour);
    // The key is the one TypeLinkPop registers its request under, which ties the mark to this
    // row's download.
    if (ProgressMark* mark =
            ProgressMark::create(DownloadProgress::typefaceKey(ID), status->getContentSize(), state, look))
        status->addChild(mark);
}

void TypeFacePop::draw_typeFacePop_refresh(float) {
    e2d::VariantList rows;
    SQLType::get_type_writeModel(rows);
    rows_ = std::move(rows);
    if (!table_) return;
    // Read before the reload and put back after it, so that the timed refresh does not move the
    // list under the reader.
    const e2d::Vec2 offset = table_->getContentOffset();
    table_->reloadData();
    table_->setContentOffset(offset, false);
}

ssize_t TypeFacePop::numberOfCellsInTableView(e2d::TableView*) { return ssize_t(rows_.size()); }

// A cell is the row plus its separator: with 100 and 2 it is 102 high, the separator filling 0 to
// 2 and the row layer 2 to 102.
e2d::Size TypeFacePop::cellSizeForTable(e2d::TableView*) { return e2d::Size(visW_, rowHeight_ + separatorHeight_); }

e2d::TableViewCell* TypeFacePop::tableCellAtIndex(e2d::TableView* table, ssize_t idx) {
    e2d::TableViewCell* cell = TableCells::dequeueOrCreate(table);
    if (!cell) return nullptr;
    // A reused cell still carries the parts of the row it showed before, and the new ones would
    // pile up on them.
    cell->removeAllChildren();
    // An index outside rows_ gives a blank cell, not null.
    if (idx < 0 || size_t(idx) >= rows_.size()) return cell;
    const e2d::Variant& row = rows_[size_t(idx)];

    e2d::LayerColor* layer = UiElements::layer(visW_, rowHeight_, 0, separatorHeight_);
    if (layer) {
        layer->setName("TypeFacePop@LayerColor");
        cell->addChild(layer);
        if (e2d::Sprite* back =
                UiElements::addFillingSprite(layer, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_d8d8d8())) {
            back->setName("TypeFacePop@Sprite");
            back->setOpacity(0);
        }
        draw_typeFacePop_icon(layer, e2d::textOf(row, "sprite"));
        draw_typeFacePop_name(layer, e2d::textOf(row, "name"));
        draw_typeFacePop_size(layer, e2d::textOf(row, "size"));
        draw_typeFacePop_layer(layer, number(row, "ID"), number(row, "downfinish"), number(row, "typefinish"),
                               number(row, "typemodel"));
    }
    if (e2d::LayerColor* separator = UiElements::layer(visW_, separatorHeight_, 0, 0)) {
        cell->addChild(separator);
        UiElements::addFillingSprite(separator, DefaultFrames::kLine, BookProtocol::Book_Folivra_color_cfcfcf());
    }
    return cell;
}

void TypeFacePop::tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) {
    // A drag that ends on a row is not taken as a touch of it.
    if (TableCells::wasScrolled(table) || !cell) return;
    const ssize_t idx = cell->getIdx();
    if (idx < 0 || size_t(idx) >= rows_.size()) return;
    const e2d::Variant row = rows_[size_t(idx)];   // a copy: the refresh below replaces rows_
    const int ID = number(row, "ID");
    const bool downfinish = number(row, "downfinish") != 0;
    const bool typefinish = number(row, "typefinish") != 0;
    const bool typemodel = number(row, "typemodel") != 0;

    if (downfinish) {
        // A row still downloading also comes in here but has typefinish 0, so touching it does not
        // start a second download.
        if (typefinish && !typemodel) SQLType::update_type_model(ID);
    } else if (!typefinish && !typemodel) {
        // The flag is set before the download is created because creation can fail at once: for a
        // typeface that is no plain file name, TypeLinkPop resets the flag during its init. In the
        // other order this write would undo the reset and leave the row shown as downloading.
        SQLType::update_type_downfinish(ID, true);
        TypeLinkPop::create_typeLinkPop_node(ID, e2d::textOf(row, "typelink"), e2d::textOf(row, "typeface"));
    }
    // Shows the flags just written without waiting for the timer.
    draw_typeFacePop_refresh(0);
}
