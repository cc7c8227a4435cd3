// Log: the engine's message log at three levels, with an on/off switch, an
// optional context object and a capturing sink for tests.
// Depends on: fmt.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    const Object* context;  // only valid during the sink call
    std::string contextName;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Positional placeholders as in the documented texts: "{0} ...".
    template <typename... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        try {
            return fmt::vformat(pattern, fmt::make_format_args(args...));
        } catch (const fmt::format_error&) {
            return std::string(pattern);
        }
    }

    static bool enabled();
    static void enabled(bool on);

    // Replaces the sink (nullptr restores the default, which writes to stderr).
    static void SetSink(Sink sink);

    static const char* LevelName(LogLevel level);
};

// Captures every message written while it lives; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    size_t Count(LogLevel level) const;
    size_t Count(LogLevel level, std::string_view message) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
};

}  // namespace platform
