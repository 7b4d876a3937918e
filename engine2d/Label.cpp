/*
 * Measures text into lines and draws it from one cached texture. Changes that affect measurement
 * go through layout(), which refills lines_, sets the content size and marks the picture dirty; a
 * new alignment only marks it, and colour is compared at draw time. draw() calls rasterise() when
 * the picture is stale, so lines_ must be current by then. Both passes add up the same advances
 * and kerning, so glyphs land where they were measured.
 */
#include "Label.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Font.h"
#include "GlyphCache.h"
#include "Renderer.h"
#include "Texture.h"
#include "Utf8.h"

namespace e2d {

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label::~Label() {
    if (texture_) texture_->release();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlignment;
    label->vAlign_ = vAlignment;
    label->font_ = FontFace::get(fontFile, fontSize);   // warns once when missing
    // The fields are written directly rather than through the setters, so the text is measured
    // only once, when all of them are set.
    label->layout();
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

int Label::getStringLength() const { return int(utf8::length(text_)); }

namespace {
bool wordLetter(char32_t cp) {
    // Setting bit 0x20 folds ASCII capitals onto small letters: 'A' (0x41) becomes 'a' (0x61), so
    // one range test covers both cases.
    if (cp < 0x80)
        return (cp >= '0' && cp <= '9') || ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z') || cp == '\'' || cp == '-';
    return utf8::isLatinLetter(cp);
}
}   // namespace

// In "ab c" with words whole, the a gets no extra kerning, while the b and the space do, because a
// space is not a word letter. Callers pass a newline as next at the end of the text, so the last
// character is kerned too.
bool Label::kernedAfter(char32_t cp, char32_t next) const {
    return !(wordsWhole_ && wordLetter(cp) && wordLetter(next));
}

void Label::setWordsWhole(bool whole) {
    if (whole == wordsWhole_) return;
    wordsWhole_ = whole;
    if (kerning_ != 0) layout();   // without extra kerning the flag changes nothing measured
}

int Label::kernedCount() const {
    std::u32string text = utf8::decode(text_);
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != U'\n' && kernedAfter(text[i], i + 1 < text.size() ? text[i + 1] : U'\n')) ++count;
    return count;
}

void Label::setAdditionalKerning(float kerning) {
    if (kerning == kerning_) return;
    kerning_ = kerning;
    layout();
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0, which layout() takes as free in that direction.
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    layout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    // Alignment moves the pens but not the line breaks or the size, so a new picture is enough and
    // layout() is not needed.
    dirty_ = true;
}

// Nothing is marked dirty here: draw() compares the resulting colour with the baked one, and the
// alpha is applied at draw time without a rebuild.
void Label::setTextColor(const Color4B& color) { textColor_ = color; }

float Label::getLineHeight() const { return font_ ? font_->lineHeight() : 0; }

void Label::layout() {
    dirty_ = true;
    lines_.clear();
    if (!font_) {
        setContentSize(Size());
        return;
    }
    float wrap = dimensions_.width;
    Line line;
    const std::u32string text = utf8::decode(text_);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        if (cp == U'\n') {
            lines_.push_back(std::move(line));
            // A moved-from Line keeps its float width, so a fresh one must take its place before
            // the next character adds to it.
            line = Line();
            continue;
        }
        // The step includes the kerning, so wrapping counts it even after a line's last character:
        // with a wrap of 100 and a width of 95, a step of 10 makes 105 and starts a new line.
        float step = font_->advance(cp) + (kernedAfter(cp, i + 1 < text.size() ? text[i + 1] : U'\n') ? kerning_ : 0);
        // Wrap at character boundaries; a line holds at least one character.
        if (wrap > 0 && !line.text.empty() && line.width + step > wrap + 1e-3f) {
            lines_.push_back(std::move(line));
            line = Line();
        }
        line.text.push_back(cp);
        line.width += step;
    }
    // Pushed even when empty: empty text is one line high, and a trailing newline adds an empty
    // line.
    lines_.push_back(std::move(line));
    float width = wrap;
    if (wrap <= 0)
        for (const Line& l : lines_) width = std::max(width, l.width);
    float height = dimensions_.height > 0 ? dimensions_.height : font_->lineHeight() * float(lines_.size());
    setContentSize(Size(width, height));
}

Color3B Label::drawColor() const {
    const Color3B& tint = getColor();
    // Each channel is scaled with 255 as full strength: 128 x 128 / 255 gives 64.
    return Color3B(uint8_t(textColor_.r * tint.r / 255), uint8_t(textColor_.g * tint.g / 255),
                   uint8_t(textColor_.b * tint.b / 255));
}

void Label::rasterise(float scale) {
    // Cleared before the early returns, so text without ink is not rasterised again every frame.
    dirty_ = false;
    rasterScale_ = scale;
    if (texture_) texture_->release();
    texture_ = nullptr;
    const Size& size = getContentSize();
    int w = int(std::ceil(size.width * scale)), h = int(std::ceil(size.height * scale));
    if (!font_ || w <= 0 || h <= 0) return;

    // Where each glyph goes (content pixels at the scale, top row 0): the pens and lines of
    // the measurement scaled, the glyphs rendered at the scaled size. The box of all of them
    // inside the content: the picture holds only that box, so the transparent rest is never
    // drawn.
    struct Placed {
        // Points into the glyph cache until the pixels are written, so entries must stay in place
        // while later glyphs are fetched.
        const Glyph* glyph;
        int x, y;
    };
    std::vector<Placed> placed;
    // The box starts inverted, so the first visible glyph sets all four edges.
    int bx0 = w, by0 = h, bx1 = 0, by1 = 0;
    float lh = font_->lineHeight();
    float total = lh * float(lines_.size());
    float top = 0;
    // With a content height of 100 and 60 of text, centring starts at 20 and bottom alignment at
    // 40. Text taller than the content gives a negative top, and the glyph loop clips what falls
    // outside.
    if (vAlign_ == TextVAlignment::CENTER) top = (size.height - total) / 2;
    if (vAlign_ == TextVAlignment::BOTTOM) top = size.height - total;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        float pen = 0;
        if (hAlign_ == TextHAlignment::CENTER) pen = (size.width - line.width) / 2;
        if (hAlign_ == TextHAlignment::RIGHT) pen = size.width - line.width;
        // Only the final pixel position is rounded; pens and line offsets stay in unscaled units,
        // so rounding errors do not add up along the text.
        int baseline = int(std::lround((top + lh * float(i) + font_->ascender()) * scale));
        for (size_t k = 0; k < line.text.size(); ++k) {
            const char32_t cp = line.text[k];
            const Glyph& g = GlyphCache::get(font_, cp, scale);
            int x0 = int(std::lround(pen * scale)) + g.left, y0 = baseline - g.top;
            pen += font_->advance(cp) +
                   (kernedAfter(cp, k + 1 < line.text.size() ? line.text[k + 1] : U'\n') ? kerning_ : 0);
            int cx0 = std::max(0, x0), cy0 = std::max(0, y0);
            int cx1 = std::min(w, x0 + g.width), cy1 = std::min(h, y0 + g.rows);
            if (cx0 >= cx1 || cy0 >= cy1) continue;
            placed.push_back(Placed{&g, x0, y0});
            bx0 = std::min(bx0, cx0), by0 = std::min(by0, cy0);
            bx1 = std::max(bx1, cx1), by1 = std::max(by1, cy1);
        }
    }
    if (placed.empty()) return;
    int bw = bx1 - bx0, bh = by1 - by0;
    // Coverage first (overlapping glyphs keep the larger), then the pixels in one pass.
    std::vector<uint8_t> alpha(size_t(bw) * size_t(bh), 0);
    for (const Placed& p : placed) {
        const Glyph& g = *p.glyph;
        // Skips the glyph's rows and columns outside the box: a glyph at y = -2 with by0 = 0
        // starts at its own row 2.
        int ys = std::max(0, by0 - p.y), ye = std::min(g.rows, by1 - p.y);
        int xs = std::max(0, bx0 - p.x), xe = std::min(g.width, bx1 - p.x);
        for (int y = ys; y < ye; ++y) {
            const uint8_t* cov = g.coverage.data() + size_t(y) * size_t(g.width);
            uint8_t* row = alpha.data() + size_t(p.y + y - by0) * size_t(bw) + size_t(p.x - bx0);
            for (int x = xs; x < xe; ++x) row[x] = std::max(row[x], cov[x]);
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    // The colour is in the pixels, so drawing is a plain blend without colour modulation.
    bakedColor_ = drawColor();
    uint32_t rgb = uint32_t(bakedColor_.r) << 16 | uint32_t(bakedColor_.g) << 8 | bakedColor_.b;
    for (int y = 0; y < bh; ++y) {
        // Rows are found through the pitch, since a surface row may be longer than bw x 4 bytes.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        const uint8_t* a = alpha.data() + size_t(y) * size_t(bw);
        // Every pixel carries the colour, even at zero coverage; only the alpha varies.
        for (int x = 0; x < bw; ++x) row[x] = uint32_t(a[x]) << 24 | rgb;
    }
    texture_ = Texture::createWithSurface(surface);
    if (texture_) {
        texture_->retain();
        texture_->setAntiAliasTexParameters();
        inkBox_ = Rect(float(bx0), float(by0), float(bw), float(bh));
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!dirty_ && texture_) {
        Color3B c = drawColor();
        dirty_ = c.r != bakedColor_.r || c.g != bakedColor_.g || c.b != bakedColor_.b;
    }
    if (renderer.getContentScale() != rasterScale_) dirty_ = true;
    if (dirty_) rasterise(renderer.getContentScale());
    if (!texture_) return;
    auto opacity = uint8_t(getOpacity() * textColor_.a / 255);
    float tw = inkBox_.size.width, th = inkBox_.size.height, s = rasterScale_;
    // The picture's top row is inkBox_'s top, counted down from the content's top edge; its
    // pixels are 1/scale design units.
    Rect quad(inkBox_.origin.x / s, getContentSize().height - inkBox_.origin.y / s - th / s, tw / s, th / s);
    // With a content height of 40, scale 2, ink top 10 and th 30, the quad runs from y = 40 - 5 -
    // 15 = 20 up to 35. The white tint leaves the baked colour unchanged.
    renderer.drawTexture(texture_, Rect(0, 0, tw, th), false, quad, nodeToWorld, Color3B(255, 255, 255), opacity);
}

}   // namespace e2d
