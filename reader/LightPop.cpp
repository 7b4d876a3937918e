// The brightness panel.
#include "reader/LightPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Slider.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Texture.h"
#include "reader/BookChapter.h"
#include "reader/ReaderElements.h"
#include "storage/SQLStaff.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

namespace {
// Key of the pending redraw; scheduleRedraw tests it so that one redraw at most is waiting.
const char* const kRedraw = "LightPop@brightness";
constexpr float kDelay = 0.08f;
}   // namespace

LightPop* LightPop::create_lightPop_node() {
    return ScreenFactory::create<LightPop>([](LightPop* pop) { return pop->init_lightPop(); });
}

// The order matters. The interval step fills m_, from which the other steps take their sizes, and
// the row step sets row_, to which both buttons and the slider attach. Without a row those three
// add nothing, yet the panel still counts as made.
bool LightPop::init_lightPop() {
    if (!Node::init()) return false;
    draw_lightPop_interval();
    draw_lightPop_separator();
    draw_lightPop_row();
    draw_lightPop_min();
    draw_lightPop_max();
    draw_lightPop_slider();
    return true;
}

// One step down, stopped at 0: 103 gives 98, while 3 would give -2 and so answers 0. Only the
// lower end is checked here.
float LightPop::dimmer(float brightness) {
    float value = brightness - 5;
    return value <= 0 ? 0 : value;
}

// One step up, stopped at 200: 198 would give 203 and so answers 200. Only the upper end is
// checked here.
float LightPop::brighter(float brightness) {
    float value = brightness + 5;
    return value >= 200 ? 200 : value;
}

void LightPop::draw_lightPop_interval() {
    m_ = PanelMetrics::compute(e2d::SpriteFrameCache::getInstance());
    setContentSize(e2d::Size(m_.visible.width, m_.a + m_.b));
}

void LightPop::draw_lightPop_separator() {
    if (e2d::LayerColor* line = UiElements::layer(m_.visible.width, m_.a, 0, 0)) {
        UiElements::addFillingSprite(line, DefaultFrames::kDarkLine);
        addChild(line);
    }
}

void LightPop::draw_lightPop_row() {
    e2d::LayerColor* row = UiElements::layer(m_.visible.width, m_.b, 0, m_.a);
    if (!row) return;
    UiElements::addFillingSprite(row, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    addChild(row);
    // Set only once the row is in the tree, so a non-null row_ is one the later steps can fill.
    row_ = row;
}

namespace {
// Puts a full-height button at x in the row. The icon goes on the layer, not into the button,
// because addFillingButton stretches its picture to the layer and the icon must keep its own
// proportions.
void addStepButton(e2d::Node* row, float width, float height, float x, const char* icon,
                   e2d::MenuItem::Callback action) {
    e2d::LayerColor* layer = UiElements::layer(width, height, x, 0);
    if (!layer || !row) return;
    // The resting picture is transparent, so the row's colour shows until a press brings up the
    // tinted one.
    ButtonLook look{DefaultFrames::kWhite, DefaultFrames::kWhite, std::nullopt,
                    BookProtocol::Book_Folivra_color_221d19(), true};
    ReaderElements::addFillingButton(layer, look, std::move(action));
    UiElements::addCentredSprite(layer, icon);
    row->addChild(layer);
}
}   // namespace

void LightPop::draw_lightPop_min() {
    addStepButton(row_, 0.2f * m_.visible.width, m_.b, 0, ReadingFrames::kDimmer,
                  [this](e2d::Ref* s) { jumpToMin(s); });
}

// The row is split 0.2, 0.6 and 0.2: on a width of 1000 the dimmer takes 0 to 200, the slider 200
// to 800 and this button 800 to 1000.
void LightPop::draw_lightPop_max() {
    addStepButton(row_, 0.2f * m_.visible.width, m_.b, 0.8f * m_.visible.width, ReadingFrames::kBrighter,
                  [this](e2d::Ref* s) { jumpToMax(s); });
}

void LightPop::draw_lightPop_slider() {
    if (!row_) return;
    float width = 0.6f * m_.visible.width;
    e2d::LayerColor* layer = UiElements::layer(width, m_.b, 0.2f * m_.visible.width, 0);
    e2d::Sprite* track = e2d::Sprite::create("default/default_slider.png");
    e2d::Sprite* progress = e2d::Sprite::create("default/default_slider.png");
    e2d::Sprite* knob = UiElements::sprite(ReadingFrames::kKnob);
    // All the pieces are checked before any is attached, so a missing picture leaves the row with
    // its two buttons and slider_ null.
    if (!layer || !track || !progress || !knob) return;
    // Track and progress are cut to the same strip, one separator high. With a layer 600 wide it
    // is 540 long, which leaves room at both ends.
    e2d::Rect cut(0, 0, 0.9f * width, m_.a);
    track->setTextureRect(cut);
    progress->setTextureRect(cut);
    track->getTexture()->setAntiAliasTexParameters();
    track->setColor(BookProtocol::Book_Folivra_color_858176());
    progress->setColor(BookProtocol::Book_Folivra_color_ffffff());
    e2d::Slider* slider = e2d::Slider::create(track, progress, knob);
    if (!slider) return;
    // Full brightness is the starting value, in case the query leaves the variable untouched.
    float brightness = 200;
    SQLStaff::get_staff_screenmodel(brightness);
    slider->setMaximumValue(200);
    slider->setValue(brightness);
    slider->setMinimumValue(0);
    // The callback is set after the starting value, so building the panel neither stores a
    // brightness nor schedules a redraw.
    slider->setValueChangedCallback([this](e2d::Slider* s) { valueChanged(s); });
    UiElements::centre(slider);
    layer->addChild(slider);
    row_->addChild(layer);
    slider_ = slider;
}

// A drag may call this for many changes. The first starts the 0.08 s wait and later ones do not
// restart it, so the page keeps following a long drag instead of waiting for it to stop.
void LightPop::scheduleRedraw() {
    if (isScheduled(kRedraw)) return;   // the pending redraw reads the newest stored value
    scheduleOnce([this](float) { draw_brightness_reader(); }, kDelay, kRedraw);
}

void LightPop::valueChanged(e2d::Ref*) {
    if (!slider_) return;
    // The value is stored before the redraw is scheduled, because the redraw is handed no
    // brightness of its own.
    SQLStaff::update_staff_screenmodel(slider_->getValue());
    scheduleRedraw();
}

// The step starts from the stored brightness and not from the slider, so the button works even
// when no slider could be made.
void LightPop::jumpToMin(e2d::Ref*) {
    float brightness = 200;
    SQLStaff::get_staff_screenmodel(brightness);
    brightness = dimmer(brightness);
    SQLStaff::update_staff_screenmodel(brightness);
    if (slider_) slider_->setValue(brightness);
    scheduleRedraw();
}

void LightPop::jumpToMax(e2d::Ref*) {
    float brightness = 200;
    SQLStaff::get_staff_screenmodel(brightness);
    brightness = brighter(brightness);
    SQLStaff::update_staff_screenmodel(brightness);
    // Moves the knob to the stepped value. If the slider reports this change through valueChanged,
    // that call shares the one pending redraw.
    if (slider_) slider_->setValue(brightness);
    scheduleRedraw();
}

void LightPop::draw_brightness_reader() {
    if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->adjustOfBrightness();
}
