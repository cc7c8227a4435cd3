// PostFilter: the edge-smoothing filter the top quality level uses in place of
// multisampling. It reads the 3D view's colour texture and writes every pixel
// of the bound target once, softening the pixels where luma steps sharply.
// One full-screen pass costs far less than 4x multisampling on a software
// rasteriser (and on a phone's fill rate). ForwardRenderer runs it before the
// UI is drawn on top, so text stays crisp.
// Depends on: Gl.h.
#pragma once

#include <string>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

class PostFilter {
  public:
    PostFilter() = default;
    ~PostFilter();
    PostFilter(const PostFilter&) = delete;
    PostFilter& operator=(const PostFilter&) = delete;
    bool Init(std::string& error);

    // Draws the source texture filtered over the whole bound target.
    void Smooth(GLuint source);

  private:
    ShaderProgram shader_;
    GLuint vao_ = 0;  // no attributes: the triangle comes from gl_VertexID
};

}  // namespace platform::gl
