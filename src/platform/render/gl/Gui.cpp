/*
 * Passes GUI labels to the current engine's forward renderer. The overload without a style
 * supplies a default GuiStyle and calls the other, which copies the style's fields and hands over
 * the rectangle's numbers unchanged.
 */
#include "platform/render/gl/Gui.h"

#include "platform/render/gl/ForwardRenderer.h"

namespace platform {

void Gui::Label(const GuiRect& rect, const std::string& text) {
    Label(rect, text, GuiStyle{});
}

void Gui::Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    Engine* engine = Engine::Current();
    auto* renderer = engine ? engine->GetModule<gl::ForwardRenderer>() : nullptr;
    if (!renderer) return;
    gl::TextStyle s;
    s.pixelSize = style.fontSize;
    s.color = style.textColor;
    s.bold = style.bold;
    s.italic = style.italic;
    s.wrap = style.wordWrap;
    renderer->Label(rect.x, rect.y, rect.width, rect.height, text, s);
}

}  // namespace platform
