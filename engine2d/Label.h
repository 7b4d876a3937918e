// TrueType text. Measurement follows the contract of Font.h exactly:
//   one line: width = sum over characters of (advance + extra kerning; with words whole none
//   between two letters of a western word), height = the face's
//   line height; with a width dimension the text wraps at character boundaries ("\n" also
//   breaks), the content width is that dimension and the height is lines x line height;
//   a height dimension fixes the content height, the text starting at the top (or as the
//   vertical alignment says).
// Rendering rasterises glyphs with FreeType (hinted, through the glyph cache) at the pen
// positions of the measurement and draws them in the text colour x the node colour, at the
// node's opacity. It is done at the renderer's content scale (font size x scale, pens and
// lines scaled), so the picture has the pixels it is shown at; the content size and every
// measurement stay those of the font size. A missing font draws nothing (size 0) and warns
// once. The picture is made once (only the box the glyphs cover, colour included) and remade
// after any change of text, font, kerning, dimensions, alignment, colour or content scale;
// drawing it is one copy.
#pragma once
#include <string>
#include <vector>

#include "engine2d/Node.h"

namespace e2d {

class FontFace;
class Texture;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(0, 0), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringLength() const;   // characters, not bytes
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return kerning_; }
    // With words whole, the extra kerning is not added between two letters or digits of one
    // western word (ASCII letters, digits, "'" and "-", Latin letters up to U+024F), so a justified line spreads its
    // gaps and not the letters of "Potter". kernedCount is how many characters get it.
    void setWordsWhole(bool whole);
    int kernedCount() const;
    void setDimensions(float width, float height);   // 0 = free in that direction
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    float getLineHeight() const;   // 0 without a font
    int getLineCount() const { return int(lines_.size()); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ~Label() override;

protected:
    Label();

private:
    struct Line {
        std::u32string text;
        float width = 0;
    };
    void layout();                 // measures into lines_ and the content size
    void rasterise(float scale);   // builds texture_ from lines_ at `scale` pixels per unit
    Color3B drawColor() const;     // text colour x node colour

    std::string text_, fontFile_;
    float fontSize_ = 0, kerning_ = 0;
    bool wordsWhole_ = false;
    bool kernedAfter(char32_t cp, char32_t next) const;   // whether cp gets the extra kerning
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};
    FontFace* font_ = nullptr;
    std::vector<Line> lines_;
    Texture* texture_ = nullptr;   // retained; rebuilt after a change
    Rect inkBox_;                  // where texture_ sits in the content (its pixels, origin top left)
    float rasterScale_ = 1;        // texture_'s pixels per design unit
    Color3B bakedColor_;           // the colour texture_'s pixels carry
    bool dirty_ = true;
};

}   // namespace e2d
