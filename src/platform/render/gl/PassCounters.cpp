/*
 * Brackets each pass with a pair of GL queries and adds up their results by pass when the frame
 * finishes. The query objects come in order from a pool that is reused every frame, with used_
 * counting those taken so far. Results are read only in FinishFrame, which then hands the whole
 * pool back.
 */
#include "platform/render/gl/PassCounters.h"

namespace platform::gl {

PassCounters::~PassCounters() {
    for (const Query& q : queries_) {
        glDeleteQueries(1, &q.invocations);
        glDeleteQueries(1, &q.passed);
    }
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
    // GL allows one active query per target, so a pass left open is closed first.
    if (open_) End();
    if (used_ == queries_.size()) {
        Query q;
        glGenQueries(1, &q.invocations);
        glGenQueries(1, &q.passed);
        queries_.push_back(q);
    }
    Query& q = queries_[used_++];
    q.pass = pass;
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, q.invocations);
    glBeginQuery(GL_SAMPLES_PASSED, q.passed);
    open_ = true;
}

void PassCounters::End() {
    if (!on_ || !open_) return;
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    glEndQuery(GL_SAMPLES_PASSED);
    open_ = false;
}

void PassCounters::FinishFrame() {
    if (!on_) return;
    // A query must have ended before its result can be read.
    End();
    PassFragments out;
    out.measured = true;
    for (size_t i = 0; i < used_; ++i) {
        GLuint64 n = 0, passed = 0;
        glGetQueryObjectui64v(queries_[i].invocations, GL_QUERY_RESULT, &n);
        glGetQueryObjectui64v(queries_[i].passed, GL_QUERY_RESULT, &passed);
        out.fragments[size_t(queries_[i].pass)] += n;
        out.shaded[size_t(queries_[i].pass)] += passed;
    }
    last_ = out;
    used_ = 0;
}

}  // namespace platform::gl
