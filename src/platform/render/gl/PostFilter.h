// PostFilter: the edge-smoothing filter the top quality level uses in place of
// multisampling. It reads the 3D view's colour texture and writes every pixel
// of the bound target once: luma is compared with the four diagonal
// neighbours, and along an edge the pixel is blended with samples taken
// across it. One full-screen pass costs far less than 4x multisampling on a
// software rasteriser, and it also smooths edges inside alpha-tested
// textures. ForwardRenderer runs it before the UI is drawn on top.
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

    // Draws source (width x height texels) filtered over the whole bound target.
    void Smooth(GLuint source, int32_t width, int32_t height);

  private:
    ShaderProgram shader_;
    GLuint vao_ = 0;  // no attributes: the triangle comes from gl_VertexID
};

}  // namespace platform::gl
