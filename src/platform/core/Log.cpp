/*
 * Sends messages to one process-wide sink, or to stderr when none is set. Info, Warning and Error
 * all go through Write, which holds the state's mutex while the sink runs. LogCapture puts its own
 * sink in place for its lifetime and then restores the one it found.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/core/Object.h"

namespace platform {
namespace {

struct LogState {
    bool enabled = true;
    Log::Sink sink;
    std::mutex mutex;  // the sink may be called from loader threads
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

void DefaultSink(const LogEntry& e) {
    if (e.contextName.empty())
        std::fprintf(stderr, "[%s] %s\n", Log::LevelName(e.level), e.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", Log::LevelName(e.level), e.message.c_str(),
                     e.contextName.c_str());
}

}  // namespace

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    auto& s = State();
    // The mutex is not recursive and stays held during the sink call, so a sink must not log or
    // call SetSink itself.
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    // The name is copied because a stored entry, as in LogCapture, may outlive the context object.
    LogEntry entry{level, std::string(message), context, context ? context->name() : std::string()};
    if (s.sink)
        s.sink(entry);
    else
        DefaultSink(entry);
}

bool Log::enabled() { return State().enabled; }
void Log::enabled(bool on) { State().enabled = on; }

void Log::SetSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

LogCapture::LogCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    previous_ = s.sink;
    // The earlier sink receives nothing while this one is in place. Nested captures must end in
    // reverse order, since each restores the sink it found and that sink may point at an outer
    // capture.
    s.sink = [this](const LogEntry& e) { entries_.push_back(e); };
}

LogCapture::~LogCapture() { Log::SetSink(previous_); }

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}

// Compares the whole message, whereas Contains accepts a part of it.
size_t LogCapture::Count(LogLevel level, std::string_view message) const {
    size_t n = 0;
    for (auto& e : entries_) n += e.level == level && e.message == message;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace platform
