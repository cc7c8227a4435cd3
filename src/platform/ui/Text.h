// Text: a label. Font is a font name under content/fonts ("" = the default
// font); horizontalOverflow Wrap breaks lines at the rectangle's width,
// Overflow lets them run on; verticalOverflow Truncate drops lines that do
// not fit, Overflow keeps them.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
  public:
    Text();

    const std::string& text() const { return text_; }
    void text(std::string value);
    // Adds to the end in place: a label typed letter by letter keeps one buffer.
    void AppendText(std::string_view more);
    // Room for a text of this many bytes, so that appending up to it does not allocate.
    void ReserveText(size_t bytes) { text_.reserve(bytes); }
    const std::string& font() const { return font_; }
    void font(std::string name);
    int32_t fontSize() const { return fontSize_; }
    void fontSize(int32_t size);  // at least 1
    FontStyle fontStyle() const { return fontStyle_; }
    void fontStyle(FontStyle style);
    bool bold() const {
        return fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    }
    bool italic() const {
        return fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    }
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float v);
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void horizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void verticalOverflow(VerticalWrapMode m);
    bool wrapping() const { return horizontalOverflow_ == HorizontalWrapMode::Wrap; }

  private:
    std::string text_;
    std::string font_;
    int32_t fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;

    friend void RegisterText(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
