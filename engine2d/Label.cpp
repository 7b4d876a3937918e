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

void Label::setAdditionalKerning(float kerning) {
    if (kerning == kerning_) return;
    kerning_ = kerning;
    layout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    layout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    dirty_ = true;
}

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
    for (char32_t cp : utf8::decode(text_)) {
        if (cp == U'\n') {
            lines_.push_back(std::move(line));
            line = Line();
            continue;
        }
        float step = font_->advance(cp) + kerning_;
        // Wrap at character boundaries; a line holds at least one character.
        if (wrap > 0 && !line.text.empty() && line.width + step > wrap + 1e-3f) {
            lines_.push_back(std::move(line));
            line = Line();
        }
        line.text.push_back(cp);
        line.width += step;
    }
    lines_.push_back(std::move(line));
    float width = wrap;
    if (wrap <= 0)
        for (const Line& l : lines_) width = std::max(width, l.width);
    float height = dimensions_.height > 0 ? dimensions_.height : font_->lineHeight() * float(lines_.size());
    setContentSize(Size(width, height));
}

void Label::rasterise() {
    dirty_ = false;
    if (texture_) texture_->release();
    texture_ = nullptr;
    const Size& size = getContentSize();
    int w = int(std::ceil(size.width)), h = int(std::ceil(size.height));
    if (!font_ || w <= 0 || h <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, 0x00FFFFFF);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    int stride = surface->pitch / 4;

    float lh = font_->lineHeight();
    float total = lh * float(lines_.size());
    float top = 0;   // surface rows grow downwards from the top of the content
    if (vAlign_ == TextVAlignment::CENTER) top = (size.height - total) / 2;
    if (vAlign_ == TextVAlignment::BOTTOM) top = size.height - total;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        float pen = 0;
        if (hAlign_ == TextHAlignment::CENTER) pen = (size.width - line.width) / 2;
        if (hAlign_ == TextHAlignment::RIGHT) pen = size.width - line.width;
        int baseline = int(std::lround(top + lh * float(i) + font_->ascender()));
        for (char32_t cp : line.text) {
            const Glyph& g = GlyphCache::get(font_, cp);
            int x0 = int(std::lround(pen)) + g.left, y0 = baseline - g.top;
            for (int y = 0; y < g.rows; ++y) {
                int py = y0 + y;
                if (py < 0 || py >= h) continue;
                for (int x = 0; x < g.width; ++x) {
                    int px = x0 + x;
                    if (px < 0 || px >= w) continue;
                    uint32_t cov = g.coverage[size_t(y) * size_t(g.width) + size_t(x)];
                    uint32_t& dst = pixels[py * stride + px];
                    uint32_t alpha = std::max(dst >> 24, cov);
                    dst = (alpha << 24) | 0x00FFFFFFu;
                }
            }
            pen += font_->advance(cp) + kerning_;
        }
    }
    texture_ = Texture::createWithSurface(surface);
    if (texture_) {
        texture_->retain();
        texture_->setAntiAliasTexParameters();
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (dirty_) rasterise();
    if (!texture_) return;
    const Color3B& tint = getColor();
    Color3B color(uint8_t(textColor_.r * tint.r / 255), uint8_t(textColor_.g * tint.g / 255),
                  uint8_t(textColor_.b * tint.b / 255));
    auto opacity = uint8_t(getOpacity() * textColor_.a / 255);
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    // The surface's top row is the content's top edge.
    renderer.drawTexture(texture_, Rect(0, 0, tw, th), false, Rect(0, getContentSize().height - th, tw, th),
                         nodeToWorld, color, opacity);
}

}  // namespace e2d
