/*
 * Turns a command line into an Options value and builds the --help text. ParseOptions walks argv
 * once from left to right, hands values with a format of their own to the small parsers above it,
 * and stops at the first bad argument with a message in error. The first word that is not an
 * option becomes the command, and what follows it is kept unread for that command. The level
 * names, the scale bounds and the list of commands are asked of the code that owns them.
 */
#include "Options.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "Commands.h"
#include "platform/app/ContentFolder.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/RenderSettings.h"

namespace app {
namespace {

// Succeeds only when from_chars consumes the whole text, so "12x", "", " 12" and "+12" fail, as
// does a number too large for T. After "12x" out already holds 12 although the result is false, so
// a caller must not use it on failure.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both halves go into locals first, so width and height change together or not at
// all.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

// The name must match exactly, case included. The index is compared as text, so "2" is accepted
// and "02" is not, and the valid numbers follow the length of the level list.
bool ParseQuality(const std::string& text, std::optional<int>& out) {
    const auto& levels = platform::QualitySettings::levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (text == levels[i].name || text == std::to_string(i)) {
            out = int(i);
            return true;
        }
    }
    return false;
}

// "auto", or a scale of the 3D view from 0.5 to 1 as a fraction ("0.7") or a
// percentage ("70%").
bool ParseDynamicResolution(const std::string& text, std::optional<float>& out) {
    if (text == "auto" || text == "Auto") {
        // 0 means Auto to RunGame, which tests for exactly this value. A fixed scale cannot
        // collide with it, as the range check below keeps those at kMinScale or more.
        out = 0.0f;
        return true;
    }
    std::string number = text;
    const bool percent = !number.empty() && number.back() == '%';
    if (percent) number.pop_back();
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    // strtod skips leading blanks and accepts "nan" and "inf", so both are refused here. The empty
    // test comes first because it guards number[0], and it also catches a lone "%".
    if (number.empty() || std::isspace(static_cast<unsigned char>(number[0])) || *end != '\0' ||
        !std::isfinite(v))
        return false;
    const double scale = percent ? v / 100.0 : v;
    // The 1e-9 margin keeps a bound from being refused over a rounding error in the division by
    // 100. "70%" becomes 0.7 and passes; "40%" becomes 0.4 and fails.
    if (!(scale >= platform::DynamicResolution::kMinScale - 1e-9 &&
          scale <= platform::DynamicResolution::kMaxScale + 1e-9))
        return false;
    out = float(scale);
    return true;
}

std::string QualityNames() {
    std::string names;
    for (const auto& l : platform::QualitySettings::levels())
        names += (names.empty() ? "" : ", ") + l.name;
    return names;
}

}  // namespace

// The command lines come from the registry, so the text lists what the running binary has
// registered by the time of the call.
std::string UsageText() {
    std::string u =
        "usage: horsegame [options] [command [args...]]\n"
        "options:\n"
        "  --content DIR      content folder (default: content/ beside the game, then\n"
        "                     ../share/horsegame, then the source tree's content/)\n"
        "  --data-dir DIR     persistent data folder (default: the player's)\n"
        "  --headless         run without a window on the virtual clock\n"
        "  --fps N            headless frame rate (default 60)\n"
        "  --frames N         stop after N frames (headless default: 60)\n"
        "  --seconds S        stop after S seconds of game time\n"
        "  --screenshot FILE  write the last frame as PNG\n"
        "  --record-audio FILE  headless: record what is heard as WAV, and each play in "
        "FILE.plays.tsv\n"
        "  --scenario FILE    play a scenario script\n"
        "  --record FILE      write this window session as a scenario that replays it\n"
        "  --scene NAME       start in this scene\n"
        "  --size WxH         window or picture size in pixels (default 1280x720)\n"
        "  --quality LEVEL    graphics level: 0 Low, 1 Medium, 2 High (or the name)\n"
        "  --dynamic-resolution auto|SCALE\n"
        "                     the 3D view's resolution: auto (chosen from the frame\n"
        "                     times, also headless) or a scale from 0.5 to 1 (or 50%\n"
        "                     to 100%); default: the player's setting\n"
        "  --gles             draw through OpenGL ES 3.0 instead of desktop GL 3.3\n"
        "  --clock-offset S   move the calendar clock S seconds (negative: back)\n"
        "  --startup-report   print where the time to the first drawn frame went (stderr)\n"
        "  --version          print the game's version and content folder\n"
        "commands:\n";
    for (auto& c : AllCommands()) u += "  " + c.usage + "\n";
    return u;
}

// Options must come before the command: `--headless validate` sets headless, while `validate
// --headless` passes the word on to validate. A repeated option overwrites its earlier value. On
// failure o keeps whatever was set before the bad argument, so callers should give up rather than
// use it.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. That lets "--clock-offset -60" work, and makes "--frames
        // --headless" fail as a bad number.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (!o.rest.empty()) {
            o.rest.push_back(a);  // everything after the command belongs to it
        } else if (a == "--content") {
            if (!value(o.contentDir)) return false;
            // An empty contentDir means "not given" to the end of this function, which would
            // replace it with the folder search's answer.
            if (o.contentDir.empty()) {
                error = "--content needs a folder, not an empty name";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            // An empty name would quietly fall back to the player's own folder.
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return false;
            }
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fps") {
            if (!value(v)) return false;
            // The lower bound matters beyond the message: the frame loop divides by fps to get its
            // fixed step.
            if (!ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                error = "--fps needs a whole number from 1 to 1000, not '" + v + "'";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            long n = 0;
            // 0 is allowed and differs from leaving the option out: FramesToRun returns it as it
            // is, and the loop then runs no frame.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of at least 0, not '" + v + "'";
                return false;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // Written as !(s >= 0) so that NaN is refused too, and the upper limit stops infinity.
            // It also bounds the frame count: 1e7 seconds at 1000 fps is 1e10 frames.
            if (v.empty() || *end != '\0' || !(s >= 0) || s > 1e7) {
                error = "--seconds needs a number of seconds of at least 0, not '" + v + "'";
                return false;
            }
            o.seconds = s;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--record-audio") {
            if (!value(o.recordAudio)) return false;
        } else if (a == "--scenario") {
            if (!value(o.scenario)) return false;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
            // RunGame takes an empty name as "do not record", so the session would be played and
            // lost without a word.
            if (o.record.empty()) {
                error = "--record needs a file to write the session to";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, o.width, o.height)) {
                error =
                    "--size needs WIDTHxHEIGHT in pixels, each from 16 to 8192, not '" + v + "'";
                return false;
            }
        } else if (a == "--quality") {
            if (!value(v)) return false;
            if (!ParseQuality(v, o.quality)) {
                error = "--quality needs a level from 0 to " +
                        std::to_string(platform::QualitySettings::levels().size() - 1) + " or " +
                        QualityNames() + ", not '" + v + "'";
                return false;
            }
        } else if (a == "--dynamic-resolution") {
            if (!value(v)) return false;
            if (!ParseDynamicResolution(v, o.dynamicResolution)) {
                error =
                    "--dynamic-resolution needs auto or a scale from 0.5 to 1 (or 50% to 100%), "
                    "not '" +
                    v + "'";
                return false;
            }
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--startup-report") {
            o.startupReport = true;
        } else if (a == "--clock-offset") {
            if (!value(v)) return false;
            // Ten years either way covers every "a day later" or "clock set back" case.
            if (!ParseNumber(v, o.clockOffset) || o.clockOffset < -315360000 ||
                o.clockOffset > 315360000) {
                error = "--clock-offset needs whole seconds within ten years either way, not '" +
                        v + "'";
                return false;
            }
        } else if (a == "--validate") {
            // Fills rest, so arguments after --validate belong to the command just as they do
            // after the plain word.
            o.rest.push_back("validate");  // the same as the validate command
        } else if (a == "--help" || a == "-h") {
            // Becomes a command name like any other, for the caller to act on. A bad option before
            // it is still reported first; one after it is only an argument.
            o.rest = {"help"};
        } else if (a == "--version") {
            o.rest = {"version"};
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        } else {
            o.rest.push_back(a);
        }
    }
    // Done last, so the search runs only when no --content was given. Removing one character
    // relies on Path() ending in a slash.
    if (o.contentDir.empty()) {
        o.contentDir = platform::ContentFolder::Path();
        o.contentDir.pop_back();  // the trailing slash
    }
    return true;
}

}  // namespace app
