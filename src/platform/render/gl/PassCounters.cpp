#include "platform/render/gl/PassCounters.h"

namespace platform::gl {

PassCounters::~PassCounters() {
    for (const Query& q : queries_) glDeleteQueries(1, &q.id);
}

void PassCounters::enabled(bool on) {
    // OpenGL ES has no pipeline statistics; a desktop driver may lack them too.
    on_ = on && epoxy_is_desktop_gl() && epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    used_ = 0;
    open_ = false;
    last_ = {};
}

void PassCounters::Begin(FramePass pass) {
    if (!on_) return;
    if (open_) End();
    if (used_ == queries_.size()) {
        Query q;
        glGenQueries(1, &q.id);
        queries_.push_back(q);
    }
    Query& q = queries_[used_++];
    q.pass = pass;
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, q.id);
    open_ = true;
}

void PassCounters::End() {
    if (!on_ || !open_) return;
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    open_ = false;
}

void PassCounters::FinishFrame() {
    if (!on_) return;
    End();
    PassFragments out;
    out.measured = true;
    for (size_t i = 0; i < used_; ++i) {
        GLuint64 n = 0;
        glGetQueryObjectui64v(queries_[i].id, GL_QUERY_RESULT, &n);
        out.fragments[size_t(queries_[i].pass)] += n;
    }
    last_ = out;
    used_ = 0;
}

}  // namespace platform::gl
