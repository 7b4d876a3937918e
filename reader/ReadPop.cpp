// The reading-settings panel.
#include "reader/ReadPop.h"

#include <cstdio>

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/SpriteFrameCache.h"
#include "reader/BackPop.h"
#include "reader/BookChapter.h"
#include "reader/FormatPop.h"
#include "reader/ReaderElements.h"
#include "reader/ScriptPop.h"
#include "storage/SQLBack.h"
#include "storage/SQLFormat.h"
#include "storage/SQLStaff.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

namespace {
const char* const kFont = "ReadPop@Font";
// The switch and the row's name have separate names in the tree so that the switch can be replaced
// while the name stays.
const char* const kKinsoku = "ReadPop@Kinsoku";
const char* const kKinsokuName = "ReadPop@KinsokuName";
const char* const kKinsokuStep = "ReadPop@kinsoku";
const char* const kMenuStep = "ReadPop@menu";
constexpr float kDelay = 0.18f;
}   // namespace

ReadPop* ReadPop::create_readPop_node() {
    return ScreenFactory::create<ReadPop>([](ReadPop* pop) { return pop->init_readPop(); });
}

// The metrics come first, then the rows, since every later step sizes by m_ and fills a row. A row
// that could not be made stays null and its step is skipped, so one missing row does not fail the
// panel.
bool ReadPop::init_readPop() {
    if (!Node::init()) return false;
    draw_readPop_interval();
    draw_readPop_rows();
    draw_readPop_separators();
    draw_readPop_fontPlus();
    draw_readPop_fontSub();
    draw_readPop_typeface();
    draw_readPop_font();
    draw_readPop_format();
    draw_readPop_back();
    draw_readPop_kinsoku();
    if (scriptRow_)
        if (ScriptPop* script = ScriptPop::create_scriptPop_node(m_)) scriptRow_->addChild(script);
    return true;
}

void ReadPop::draw_readPop_interval() {
    m_ = PanelMetrics::compute(e2d::SpriteFrameCache::getInstance());
    setContentSize(e2d::Size(m_.visible.width, kRows * (m_.a + m_.b)));
}

// Adds one filled row with its lower edge at y. The answer is null when no layer could be made,
// and the callers keep that null as the sign to skip the row.
e2d::Node* ReadPop::addRow(float y) {
    e2d::LayerColor* row = UiElements::layer(m_.visible.width, m_.b, 0, y);
    if (!row) return nullptr;
    UiElements::addFillingSprite(row, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    addChild(row);
    return row;
}

// Rows are stacked from the bottom, each above its own separator. With a = 2 and b = 90 they start
// at 2, 94, 186, 278 and 370, and the top one ends at 460, the panel's height.
void ReadPop::draw_readPop_rows() {
    backRow_ = addRow(m_.a);
    formatRow_ = addRow(2 * m_.a + m_.b);
    fontRow_ = addRow(3 * m_.a + 2 * m_.b);
    kinsokuRow_ = addRow(4 * m_.a + 3 * m_.b);
    scriptRow_ = addRow(5 * m_.a + 4 * m_.b);
}

void ReadPop::draw_readPop_separators() {
    // Each separator fills the gap just below its row: with a = 2 and b = 90 they lie at 0, 92,
    // 184, 276 and 368.
    for (int row = 0; row < kRows; ++row)
        if (e2d::LayerColor* line = UiElements::layer(m_.visible.width, m_.a, 0, row * (m_.a + m_.b))) {
            UiElements::addFillingSprite(line, DefaultFrames::kDarkLine);
            addChild(line);
        }
}

// Builds one button of the font row, e wide. The handler is passed as a member pointer and called
// on this panel, so the button must not outlive the panel; as a child of its row it is removed
// along with it.
void ReadPop::addFontButton(float x, const char* icon, void (ReadPop::*action)(e2d::Ref*)) {
    if (!fontRow_) return;
    e2d::LayerColor* layer = UiElements::layer(m_.e, m_.hi, x, (m_.w4 - m_.hi) / 2);
    if (!layer) return;
    ButtonLook look{ReadingFrames::kPill, ReadingFrames::kPillFilled, BookProtocol::Book_Folivra_color_636363(),
                    BookProtocol::Book_Folivra_color_636363(), false};
    ReaderElements::addFillingButton(layer, look, [this, action](e2d::Ref* sender) { (this->*action)(sender); });
    UiElements::addCentredSprite(layer, icon);
    fontRow_->addChild(layer);
}

void ReadPop::draw_readPop_fontPlus() {
    // The font row counts in columns of e from w4 / 2: minus at 0, the size at 1, plus at 2 and
    // the typeface button at 4, with column 3 left empty.
    addFontButton(m_.w4 / 2 + 2 * m_.e, ReadingFrames::kFontLarger, &ReadPop::jumpToFontPlus);
}
void ReadPop::draw_readPop_fontSub() { addFontButton(m_.w4 / 2, ReadingFrames::kFontSmaller, &ReadPop::jumpToFontSub); }
void ReadPop::draw_readPop_typeface() {
    addFontButton(m_.w4 / 2 + 4 * m_.e, ReadingFrames::kTypefaces, &ReadPop::jumpToTypeface);
}

void ReadPop::draw_readPop_font() {
    if (!fontRow_) return;
    // This also runs after each size change, so the old number is removed first; otherwise the new
    // one would be drawn over it.
    fontRow_->removeChildByName(kFont);
    float labelSize = 0, bodySize = 0;
    e2d::Color3B colour;
    std::string font = BookProtocol::TypeFace_ReadPop_model(labelSize, bodySize, colour);
    e2d::LayerColor* layer = UiElements::layer(m_.e, m_.hi, m_.w4 / 2 + m_.e, (m_.w4 - m_.hi) / 2);
    if (!layer) return;
    char text[16];
    // The number is the page's text size without its fraction, so 18.5 reads "18". It is drawn at
    // labelSize, not at the size it names.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(bodySize));
    if (e2d::Label* label =
            BookProtocol::FileUtils_BookOfTTF(text, font, labelSize, BookProtocol::Book_Folivra_color_ffffff())) {
        label->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
        UiElements::centre(label);
        layer->addChild(label);
    }
    fontRow_->addChild(layer, 0, kFont);
}

void ReadPop::draw_readPop_format() {
    if (!formatRow_) return;
    e2d::VariantList rows;
    SQLFormat::get_format_vector(rows);
    // choiceX spreads exactly four places, so further rows are ignored.
    for (size_t i = 0; i < rows.size() && i < 4; ++i) {
        e2d::LayerColor* slot = UiElements::layer(m_.e, m_.hi, m_.choiceX(int(i)), (m_.w4 - m_.hi) / 2);
        FormatPop* choice = FormatPop::create_formatPop_node(m_.e, m_.hi, rows[i].asMap());
        // The place comes from i, so a choice that could not be made leaves a gap and the others
        // keep their positions.
        if (!slot || !choice) continue;
        slot->addChild(choice);
        formatRow_->addChild(slot);
    }
}

void ReadPop::draw_readPop_back() {
    if (!backRow_) return;
    e2d::VariantList rows;
    SQLBack::get_back_writeModel(rows);
    // The space inside the margins is split in seven. With a width of 740 and w4 of 40, each
    // swatch is 100 wide, the first starts at 20 and the seventh ends at 720.
    float width = (m_.visible.width - m_.w4) / 7;
    for (size_t i = 0; i < rows.size(); ++i) {
        e2d::LayerColor* slot = UiElements::layer(width, m_.hi, m_.w4 / 2 + i * width, (m_.w4 - m_.hi) / 2);
        BackPop* swatch = BackPop::create_backPop_node(width, m_.hi, rows[i].asMap());
        if (!slot || !swatch) continue;
        slot->addChild(swatch);
        backRow_->addChild(slot);
    }
}

// Used for the first drawing and after each tap. The switch is removed and made again from the
// current setting, while the name is added only if it is not there yet.
void ReadPop::draw_readPop_kinsoku() {
    if (!kinsokuRow_) return;
    kinsokuRow_->removeChildByName(kKinsoku);
    if (!kinsokuRow_->getChildByName(kKinsokuName)) {
        e2d::LayerColor* nameLayer = UiElements::layer(3 * m_.e, m_.hi, m_.w4 / 2, (m_.w4 - m_.hi) / 2);
        // addRowName accepts a null parent, so the layer is checked only when it is attached.
        ReaderElements::addRowName(nameLayer, "标点避头尾");
        if (nameLayer) kinsokuRow_->addChild(nameLayer, 0, kKinsokuName);
    }
    // The switch at the typeface button's place: "开" when on, "关" when off.
    bool on = BookProtocol::TypeFace_Kinsoku();
    e2d::LayerColor* layer = UiElements::layer(m_.e, m_.hi, m_.w4 / 2 + 4 * m_.e, (m_.w4 - m_.hi) / 2);
    if (!layer) return;
    ReaderElements::addTextPill(layer, on ? "开" : "关", on, [this](e2d::Ref* sender) { jumpToKinsoku(sender); });
    kinsokuRow_->addChild(layer, 0, kKinsoku);
}

void ReadPop::jumpToKinsoku(e2d::Ref*) {
    SQLStaff::update_staff_kinsoku(!BookProtocol::TypeFace_Kinsoku());
    // The redraw removes the very button whose tap is being handled, so it runs in a later step.
    // It reads the setting when it runs rather than keeping the value from the tap.
    scheduleOnce(
        [this](float) {
            draw_readPop_kinsoku();
            if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->refreshOfFromat();
        },
        kDelay, kKinsokuStep);
}

// Static, so the size can be stepped without a panel. The limit is tested before anything is
// stored, and callers tell the two outcomes apart by whether the text is empty.
std::string ReadPop::stepFontSize(bool larger) {
    if (larger ? BookProtocol::TypeFace_Chapter_MaxFont() : BookProtocol::TypeFace_Chapter_MinFont())
        return larger ? "已到达最大字号" : "已到达最小字号";
    if (larger) SQLStaff::update_staff_fontmodelPlus();
    else SQLStaff::update_staff_fontmodelSub();
    return "";
}

// At a limit only the toast appears, with no redraw or new layout scheduled. Otherwise the size is
// already stored here, and the later step reads it back for the display and the page.
void ReadPop::jumpToFont(bool larger) {
    std::string refusal = stepFontSize(larger);
    if (!refusal.empty()) {
        draw_readPop_toast(refusal);
        return;
    }
    scheduleOnce([this](float) { draw_readPop_menu(); }, kDelay, kMenuStep);
}

void ReadPop::jumpToFontPlus(e2d::Ref*) { jumpToFont(true); }

void ReadPop::jumpToFontSub(e2d::Ref*) { jumpToFont(false); }

void ReadPop::jumpToTypeface(e2d::Ref*) {
    if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->jumpToBookType();
}

void ReadPop::draw_readPop_menu() {
    draw_readPop_font();
    if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->refreshOfFont();
}

void ReadPop::refreshOfFormat() {
    if (!formatRow_) return;
    // This takes away the row's background along with the choices, so the fill that addRow gave it
    // is put back before the new choices are added.
    formatRow_->removeAllChildren();
    UiElements::addFillingSprite(formatRow_, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    draw_readPop_format();
}

void ReadPop::refreshOfBack() {
    if (!backRow_) return;
    // As in refreshOfFormat, the fill goes with the children and must be added again first,
    // beneath the swatches. backRow_ itself stays in the tree, so the pointer remains valid.
    backRow_->removeAllChildren();
    UiElements::addFillingSprite(backRow_, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    draw_readPop_back();
}
