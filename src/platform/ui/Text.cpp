/*
 * Holds a label's string and style and reports real changes to its Graphic base through
 * MarkChanged. Each setter compares first and returns early on an equal value, so assigning the
 * same text or style every frame marks nothing. No layout or drawing happens here; the stored
 * settings are read through the getters.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Registration.h"

namespace platform::ui {

using detail::Getter;
using detail::Setter;

void RegisterText(platform::TypeRegistry& registry) {
    RegisterEnum<TextAnchor>(registry, "UI::TextAnchor",
                             {{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    RegisterEnum<FontStyle>(registry, "UI::FontStyle",
                            {{"Normal", FontStyle::Normal},
                             {"Bold", FontStyle::Bold},
                             {"Italic", FontStyle::Italic},
                             {"BoldAndItalic", FontStyle::BoldAndItalic}});
    RegisterEnum<HorizontalWrapMode>(
        registry, "UI::HorizontalWrapMode",
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterEnum<VerticalWrapMode>(
        registry, "UI::VerticalWrapMode",
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    // The string is registered three ways: as a field on the storage itself, as a property read
    // through the getter, and as an operation that runs the setter and so marks the change.
    RegisterType<Text>(registry, "UI::Text")
        .Base<Graphic>()
        .Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("fontStyle", &Text::fontStyle_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("alignment", &Text::alignment_)
        .Field("horizontalOverflow", &Text::horizontalOverflow_)
        .Field("verticalOverflow", &Text::verticalOverflow_)
        .Property("text", Getter(&Text::text))
        .Operation("text", Setter<std::string>(&Text::text))
        .Done();
}

// color_ belongs to the base class, so it is assigned in the body and not in an initializer list.
// 50 / 255 is about 0.196 per channel: an opaque dark grey.
Text::Text() {
    color_ = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1);
}

void Text::text(std::string value) {
    if (value == text_) return;
    // The move may swap in the argument's buffer, so room set aside by ReserveText is not sure to
    // survive this call; AppendText keeps using the existing buffer while it fits.
    text_ = std::move(value);
    MarkChanged();
}

void Text::AppendText(std::string_view more) {
    // Adding a non-empty piece is a change by itself, so no comparison of the strings is needed.
    if (more.empty()) return;
    text_.append(more);
    MarkChanged();
}

void Text::font(std::string name) {
    if (name == font_) return;
    font_ = std::move(name);
    MarkChanged();
}

void Text::fontSize(int32_t size) {
    // Clamped before the comparison: with size 1 stored, a request for 0 or -5 becomes 1 and
    // returns without marking a change.
    size = std::max(size, 1);
    if (size == fontSize_) return;
    fontSize_ = size;
    MarkChanged();
}

void Text::fontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    MarkChanged();
}

// Compared exactly and stored without limits, so zero and negative spacing are kept as given.
void Text::lineSpacing(float v) {
    if (v == lineSpacing_) return;
    lineSpacing_ = v;
    MarkChanged();
}

void Text::alignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    MarkChanged();
}

void Text::horizontalOverflow(HorizontalWrapMode m) {
    if (m == horizontalOverflow_) return;
    horizontalOverflow_ = m;
    MarkChanged();
}

void Text::verticalOverflow(VerticalWrapMode m) {
    if (m == verticalOverflow_) return;
    verticalOverflow_ = m;
    MarkChanged();
}

}  // namespace platform::ui
