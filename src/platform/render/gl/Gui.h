// Immediate-mode drawing for components' GUI pass (OnGui): a label drawn this
// frame only, in screen pixels from the top left. Without a renderer (tests
// without a window) the calls do nothing.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct GuiStyle {
    int32_t fontSize = 14;
    Color textColor = Color::White();
    bool bold = false;
    bool italic = false;
    bool wordWrap = true;
};

class Gui {
  public:
    static void Label(const GuiRect& rect, const std::string& text);
    static void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style);
};

}  // namespace platform
