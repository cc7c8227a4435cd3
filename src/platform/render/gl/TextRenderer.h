// Text through SDL2_ttf: fonts from the content's fonts/ folder opened per
// pixel size, glyphs rendered once into an atlas texture (the glyph cache),
// lines laid out with kerning, wrapping at spaces and alignment in a box.
// Depends on: SDL2_ttf, UiPainter.h.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/UiPainter.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::gl {

struct TextStyle {
    std::string font;  // file stem in the fonts folder; empty: the default
    int32_t pixelSize = 14;
    bool bold = false;
    bool italic = false;
    Color color = Color::Black();
    float alignX = 0.0f;  // 0 left, 0.5 centre, 1 right
    float alignY = 0.0f;  // 0 top, 0.5 middle, 1 bottom
    bool wrap = true;
    bool truncate = false;  // drop lines that do not fit the box's height
    float lineSpacing = 1.0f;
};

class TextRenderer {
  public:
    static constexpr const char* kDefaultFont = "DejaVuSans";

    explicit TextRenderer(std::string fontFolder);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Init(std::string& error);
    // Lays out utf8 in the box (pixels from the top left) and queues its glyphs.
    void Draw(UiPainter& painter, const std::string& utf8, float x, float y, float w, float h,
              const TextStyle& style);
    // Width and height the text takes when laid out in a box of this width.
    Vector2 Measure(const std::string& utf8, float width, const TextStyle& style);

    size_t cachedGlyphs() const { return glyphs_.size(); }
    GLuint atlasTexture() const { return atlas_.id(); }
    // A texel of the atlas that is always opaque white (GL texture coordinates).
    Vector2 whiteTexel() const;

  private:
    struct Glyph {
        Vector4 uv;     // in the atlas, v from the top
        Vector2 size;   // cell size in pixels
        float offsetX;  // cell's left edge relative to the pen
        float advance;
    };
    struct PlacedGlyph {
        const Glyph* glyph;
        float x;  // pen position within the line
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0;
    };
    struct FontKey {
        std::string file;
        int32_t size;
        int32_t style;
        bool operator<(const FontKey& o) const {
            return std::tie(file, size, style) < std::tie(o.file, o.size, o.style);
        }
    };

    // Fonts asked for by a style, so a frame's text looks them up without
    // building file names.
    struct StyleFont {
        std::string font;
        int32_t size;
        bool bold, italic;
        TTF_Font* ttf;
    };

    TTF_Font* FontFor(const TextStyle& style);
    TTF_Font* OpenFontFor(const TextStyle& style);
    const Glyph* GlyphFor(TTF_Font* font, char32_t codepoint);
    // Lays text out into lines_ (kept between calls so steady frames do not
    // allocate); returns the number of lines.
    size_t Layout(TTF_Font* font, const std::u32string& text, float width, bool wrap);
    Line& StartLine(size_t& count);
    void ResetAtlas();

    std::string folder_;
    bool ttfStarted_ = false;
    std::map<FontKey, TTF_Font*> fonts_;
    std::vector<StyleFont> styleFonts_;
    std::vector<Line> lines_;
    std::u32string decoded_;
    std::vector<uint8_t> glyphPixels_;  // a new glyph's pixels on their way to the atlas
    std::unordered_map<uint64_t, Glyph> glyphs_;  // (font id, codepoint)
    std::unordered_map<TTF_Font*, uint32_t> fontIds_;
    Texture2D atlas_;
    int32_t atlasSize_ = 1024;
    int32_t shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& utf8);
// The same into out, reusing its storage.
void DecodeUtf8(const std::string& utf8, std::u32string& out);

}  // namespace platform::gl
