/*
 * Draws and measures text by rendering glyphs with SDL_ttf into one atlas texture and placing a
 * textured rectangle for each. Draw and Measure both find a font, decode the string into decoded_
 * and let Layout fill lines_; these buffers are shared, so a result lasts only until the next
 * call. Laid-out lines point at entries of glyphs_, which ResetAtlas empties when the atlas is
 * full. Init has to succeed before text is drawn or measured.
 */
#include "platform/render/gl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "platform/core/Log.h"

namespace platform::gl {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(const std::string& s, std::u32string& out) {
    // Clearing keeps the memory. Each code point uses up at least one byte, so the byte count is
    // enough room for the result.
    out.clear();
    // Doubling: text that grows a letter at a time must not reallocate each time.
    if (out.capacity() < s.size()) out.reserve(std::max(s.size(), out.capacity() * 2));
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = uint8_t(s[i]);
        // Number of continuation bytes the lead byte announces: 0xC3 gives 1, 0xE2 gives 2, 0xF0
        // gives 3. A stray continuation byte gives -1.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the string, before the loop below would
        // read past it. For plain ASCII the bound is one larger, so the last character passes.
        if (n < 0 || i + size_t(n) >= s.size() + (n == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes.
        // Bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            const uint8_t cc = uint8_t(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so decoding picks up again at the next one: C3 41 gives a
        // replacement character and then A.
        if (!ok || cp > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(n) + 1;
    }
}

// Room for the usual label up front, so text that grows a letter a frame does
// not grow these buffers as it goes.
constexpr size_t kReservedCodePoints = 512, kReservedLineGlyphs = 128;

TextRenderer::TextRenderer(std::string fontFolder) : folder_(std::move(fontFolder)) {
    decoded_.reserve(kReservedCodePoints);
}

TextRenderer::~TextRenderer() {
    // A fallback font is stored under several keys but opened once.
    for (auto& [font, id] : fontIds_) TTF_CloseFont(font);
    // Comes after the fonts are closed, and only if TTF_Init succeeded.
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Init(std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf did not start: ") + TTF_GetError();
        return false;
    }
    // Set before the steps that can still fail, so the destructor shuts SDL_ttf down even when
    // Init returns false.
    ttfStarted_ = true;
    ResetAtlas();
    TextStyle probe;
    // Opening a font here turns a missing file into a start-up error; later on, Draw silently
    // skips text that has no font.
    if (!FontFor(probe)) {
        error = "the default font " + std::string(kDefaultFont) + ".ttf is missing from " + folder_;
        return false;
    }
    return true;
}

void TextRenderer::ResetAtlas() {
    std::vector<uint8_t> clear(size_t(atlasSize_) * atlasSize_ * 4, 0);
    // A white 4 x 4 block at the atlas's top-left, for plain-colour UI.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            std::fill_n(clear.data() + (size_t(atlasSize_ - 1 - y) * atlasSize_ + x) * 4, 4, 255);
    atlas_.Create(atlasSize_, atlasSize_, clear.data(), true, false, false);
    // Invalidates the glyph pointers handed out so far, including those in lines_.
    glyphs_.clear();
    // One texel is left free to the right of the white block.
    shelfX_ = 5;
    shelfY_ = 0;
    shelfH_ = 4;  // the next shelf starts below the white block
}

Vector2 TextRenderer::whiteTexel() const {
    const float s = float(atlasSize_);
    // The middle of the white block, with v counted from the texture's bottom, so filtering around
    // this point reads only white.
    return {2.0f / s, 1.0f - 2.0f / s};
}

// Finds the font for a style among those already asked for. Null results are remembered as well,
// so a font that cannot be opened is tried and logged once per style instead of at every draw.
TTF_Font* TextRenderer::FontFor(const TextStyle& style) {
    for (const StyleFont& f : styleFonts_)
        if (f.size == style.pixelSize && f.bold == style.bold && f.italic == style.italic &&
            f.font == style.font)
            return f.ttf;
    // May come back into FontFor for a fallback and grow styleFonts_, so no reference into that
    // list is held across this call.
    TTF_Font* font = OpenFontFor(style);
    styleFonts_.push_back({style.font, style.pixelSize, style.bold, style.italic, font});
    return font;
}

TTF_Font* TextRenderer::OpenFontFor(const TextStyle& style) {
    // The clamped size goes into the key, so sizes 600 and 700 share the font opened at 512.
    const int32_t size = std::clamp(style.pixelSize, 1, 512);
    std::string file = style.font.empty() ? kDefaultFont : style.font;
    // Content names a font by its stem; anything path-like stays out of the folder.
    if (file.find_first_of("/\\") != std::string::npos || file[0] == '.') {
        Log::Warning("Text: font name '" + file + "' is not a file stem; using the default");
        file = kDefaultFont;
    }
    int32_t synth = 0;
    if (style.bold) {
        // A shipped bold face looks better than an emboldened regular one.
        const std::string boldFile = file + "-Bold";
        // With a -Bold file present, a bold italic style opens that file and only the slant is
        // synthesised.
        if (std::filesystem::exists(folder_ + "/" + boldFile + ".ttf"))
            file = boldFile;
        else
            synth |= TTF_STYLE_BOLD;
    }
    if (style.italic) synth |= TTF_STYLE_ITALIC;
    const FontKey key{file, size, synth};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string path = folder_ + "/" + file + ".ttf";
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        Log::Warning("Text: font '" + path + "' cannot be opened: " + TTF_GetError());
        // Stored before the fallback is tried, because it ends the recursion: if the default
        // font's own bold file fails to open, the fallback resolves to this same key, finds null
        // and returns.
        fonts_[key] = nullptr;
        if (file != kDefaultFont) {
            TextStyle fallback = style;
            fallback.font.clear();
            TTF_Font* f = FontFor(fallback);
            // The fallback is kept under the missing font's key, so later lookups get it directly.
            fonts_[key] = f;
            return f;
        }
        return nullptr;
    }
    // The style belongs to the open font itself, which is why synth is part of the key: each
    // combination needs its own TTF_Font.
    TTF_SetFontStyle(font, synth);
    TTF_SetFontKerning(font, 1);
    // Numbered in order of opening, from 0. The id stays fixed for the font's life, as glyph keys
    // are built from it.
    fontIds_.emplace(font, uint32_t(fontIds_.size()));
    return fonts_[key] = font;
}

const TextRenderer::Glyph* TextRenderer::GlyphFor(TTF_Font* font, char32_t cp) {
    // Characters the font lacks share the entry of the question mark.
    if (!TTF_GlyphIsProvided32(font, cp)) cp = U'?';
    // Font id in the upper 32 bits, code point in the lower: id 2 with A (0x41) gives 0x200000041.
    const uint64_t key = (uint64_t(fontIds_[font]) << 32) | uint64_t(cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;

    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
    Glyph g{};
    g.advance = float(advance);
    // Only a glyph reaching left of the pen is shifted: a minx of -2 gives -2, and 3 gives 0.
    g.offsetX = float(std::min(0, minx));
    // Spaces and tabs get no picture. Their size stays zero, which Layout and Draw use to
    // recognise them, while the advance still moves the pen.
    SDL_Surface* surface = nullptr;
    if (cp != U' ' && cp != U'\t')
        surface = TTF_RenderGlyph32_Blended(font, cp, {255, 255, 255, 255});
    if (surface) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(surface);
        if (rgba) {
            const int w = rgba->w, h = rgba->h;
            // Too big for the atlas: kept with its advance but no picture. This has to come before
            // the shelf steps, because starting the atlas over would not make room for it.
            if (w + 1 > atlasSize_ || h + 1 > atlasSize_) {
                SDL_FreeSurface(rgba);
                return &(glyphs_[key] = g);
            }
            // Glyphs fill shelves from left to right. When the width runs out, a new shelf opens
            // below the tallest glyph of the last one, with a texel between neighbours to stop
            // filtering from mixing them.
            if (shelfX_ + w + 1 > atlasSize_) {
                shelfX_ = 0;
                shelfY_ += shelfH_ + 1;
                shelfH_ = 0;
            }
            if (shelfY_ + h + 1 > atlasSize_) {
                // Full: start over; glyphs of this frame are drawn again next frame.
                SDL_FreeSurface(rgba);
                ResetAtlas();
                return GlyphFor(font, cp);
            }
            // White glyphs whose coverage is alpha, so tints multiply cleanly.
            // Atlas rows are stored top-down from its top edge (GL row = size - 1 - y),
            // so the surface's rows go in bottom first, into a buffer kept for the next glyph.
            glyphPixels_.resize(size_t(w) * h * 4);
            SDL_LockSurface(rgba);
            for (int y = 0; y < h; ++y)
                std::copy_n(static_cast<uint8_t*>(rgba->pixels) + (h - 1 - y) * rgba->pitch,
                            size_t(w) * 4, glyphPixels_.data() + size_t(y) * w * 4);
            SDL_UnlockSurface(rgba);
            // GL row of the glyph's lowest line. In an atlas of 1024, a glyph 20 high at shelfY_ 5
            // fills rows 999 to 1018. The uv below counts v from the top instead.
            atlas_.Update(shelfX_, atlasSize_ - shelfY_ - h, w, h, glyphPixels_.data());
            const float s = float(atlasSize_);
            g.uv = {float(shelfX_) / s, float(shelfY_) / s, float(shelfX_ + w) / s,
                    float(shelfY_ + h) / s};
            g.size = {float(w), float(h)};
            shelfX_ += w + 1;
            shelfH_ = std::max(shelfH_, h);
            SDL_FreeSurface(rgba);
        }
    }
    // Stored even without a picture, so the glyph is not rendered again at each use.
    return &(glyphs_[key] = g);
}

// Hands out the next line from a pool that is never shrunk here, so glyph buffers are reused
// between labels. Entries at or beyond count are left over from earlier text.
TextRenderer::Line& TextRenderer::StartLine(size_t& count) {
    if (count == lines_.size()) lines_.emplace_back().glyphs.reserve(kReservedLineGlyphs);
    Line& line = lines_[count++];
    line.glyphs.clear();
    line.width = 0;
    return line;
}

// Places glyphs from pen 0 on each line and returns how many entries of lines_ are in use, at
// least one even for empty text.
size_t TextRenderer::Layout(TTF_Font* font, const std::u32string& text, float width, bool wrap) {
    size_t count = 0;
    StartLine(count);
    float pen = 0;
    char32_t previous = 0;
    size_t lastSpace = SIZE_MAX;  // index into the current line's glyphs
    for (char32_t cp : text) {
        // Skipped so that a CR LF pair makes one line break.
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            StartLine(count);
            pen = 0;
            previous = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const Glyph* g = GlyphFor(font, cp);
        if (previous) pen += float(TTF_GetFontKerningSizeGlyphs32(font, previous, cp));
        // The half pixel absorbs rounding. A word with no space before it on its line is not
        // broken and runs past the width.
        if (wrap && width > 0 && cp != U' ' && pen + g->advance > width + 0.5f &&
            lastSpace != SIZE_MAX) {
            // Move the word after the last space onto a new line.
            const size_t from = count - 1;
            Line& next = StartLine(count);
            // Fetched after StartLine, which may grow lines_ and move its elements.
            Line& line = lines_[from];
            // Distance the moved word shifts left. With a space at 60 of advance 5 and letters at
            // 65, 75 and 85, the shift is 65: the letters land at 0, 10 and 20, and the pen goes
            // from 95 to 30.
            const float shift = line.glyphs[lastSpace].x + line.glyphs[lastSpace].glyph->advance;
            for (size_t i = lastSpace + 1; i < line.glyphs.size(); ++i)
                next.glyphs.push_back({line.glyphs[i].glyph, line.glyphs[i].x - shift});
            // Drops the space along with the letters that moved.
            line.glyphs.resize(lastSpace);
            pen -= shift;
            lastSpace = SIZE_MAX;
        }
        Line& line = lines_[count - 1];
        // Recorded before the push, so it is the space's own index; in a run of spaces the last
        // one counts.
        if (cp == U' ') lastSpace = line.glyphs.size();
        line.glyphs.push_back({g, pen});
        pen += g->advance;
        previous = cp;
    }
    for (size_t i = 0; i < count; ++i) {
        Line& line = lines_[i];
        // Trailing spaces do not count towards alignment.
        size_t n = line.glyphs.size();
        while (n > 0 && line.glyphs[n - 1].glyph->size.x == 0) --n;
        if (n > 0) line.width = line.glyphs[n - 1].x + line.glyphs[n - 1].glyph->advance;
    }
    return count;
}

void TextRenderer::Draw(UiPainter& painter, const std::string& utf8, float x, float y, float w,
                        float h, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0) return;
    TTF_Font* font = FontFor(style);
    if (!font) return;
    DecodeUtf8(utf8, decoded_);
    // Compared after Layout: a smaller map means the atlas started over and lines hold pointers to
    // dropped glyphs, so the text is laid out again.
    const size_t glyphsBefore = glyphs_.size();
    size_t count = Layout(font, decoded_, w, style.wrap);
    if (glyphs_.size() < glyphsBefore)
        count = Layout(font, decoded_, w, style.wrap);  // atlas reset
    const float lineHeight = float(TTF_FontLineSkip(font)) * style.lineSpacing;
    const float cellHeight = float(TTF_FontHeight(font));
    if (style.truncate) {
        // Counts the lines that fit whole. With a line height of 20, a cell of 18 and a box of 50,
        // the lines end at 18, 38 and 58, so two are kept.
        size_t fit = 0;
        while (fit < count && lineHeight * float(fit) + cellHeight <= h + 0.5f) ++fit;
        count = fit;
        if (count == 0) return;
    }
    // The last line takes its cell height instead of a full line step. The count is at least 1
    // here, so the subtraction cannot wrap.
    const float total = lineHeight * float(count - 1) + cellHeight;
    // Text taller than its box gives a negative difference: 58 in a box of 40, centred, starts 9
    // pixels above it and ends 9 below.
    float top = y + (h - total) * std::clamp(style.alignY, 0.0f, 1.0f);
    // One label is one piece of UI: its glyphs change together.
    painter.BeginItem();
    for (size_t i = 0; i < count; ++i) {
        const Line& line = lines_[i];
        const float left = x + (w - line.width) * std::clamp(style.alignX, 0.0f, 1.0f);
        for (auto& pg : line.glyphs) {
            const Glyph& g = *pg.glyph;
            if (g.size.x <= 0) continue;
            // Whole pixels keep glyphs sharp.
            const float gx = std::round(left + pg.x + g.offsetX);
            // The rounded value is used only for placing; top keeps its fraction, so rounding does
            // not add up from line to line.
            const float gy = std::round(top);
            painter.Rect(gx, gy, g.size.x, g.size.y, style.color, atlas_.id(), g.uv);
        }
        top += lineHeight;
    }
    painter.EndItem();
}

// Size the text takes under the same layout rules as Draw, without truncation. Empty text measures
// 0 by 0, not one line high. It overwrites the shared buffers and may add glyphs to the atlas.
Vector2 TextRenderer::Measure(const std::string& utf8, float width, const TextStyle& style) {
    TTF_Font* font = FontFor(style);
    if (!font || utf8.empty()) return {0, 0};
    DecodeUtf8(utf8, decoded_);
    const size_t count = Layout(font, decoded_, width, style.wrap);
    float widest = 0;
    for (size_t i = 0; i < count; ++i) widest = std::max(widest, lines_[i].width);
    const float lineHeight = float(TTF_FontLineSkip(font)) * style.lineSpacing;
    return {widest, lineHeight * float(count - 1) + float(TTF_FontHeight(font))};
}

}  // namespace platform::gl
