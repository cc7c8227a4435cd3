// PostFilter: the one pass that copies the 3D view into the frame when the
// view is not drawn there directly. It covers every pixel of the frame once
// and does in that pass whatever the view needs:
// - upscaling: a view drawn below the window's size (dynamic resolution) is
//   filtered up and sharpened with a contrast-adaptive sharpen, which sharpens
//   flat detail more than edges that already stand out, so the upscale does
//   not ring;
// - edge smoothing (the top quality level, in place of multisampling, which
//   costs a software rasteriser and a phone's fill rate far more): pixels
//   where luma steps sharply lean towards their neighbours' mean.
// The UI's texture (premultiplied, at the frame's size) is blended over the
// result in the same pass, read pixel for pixel, so text stays crisp and the
// UI needs no pass of its own.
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

    // Draws the source texture over the whole bound target: smoothed where
    // smooth is set, upscaled with sharpening where upscale is set (a source
    // smaller than the target), with overlay (0: none) blended over it.
    void Draw(GLuint source, bool smooth, bool upscale, GLuint overlay);

  private:
    // [upscale][smooth]; the plain copy ([0][0]) is never needed: a view
    // that needs neither goes straight into the frame or is blitted.
    ShaderProgram programs_[2][2];
    Texture2D clear_;  // a transparent texel: the overlay when there is none
    GLuint vao_ = 0;   // no attributes: the triangle comes from gl_VertexID
};

}  // namespace platform::gl
