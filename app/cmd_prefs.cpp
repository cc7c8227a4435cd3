// `horsegame prefs ...`: look at and change the player's stored preferences
// (the same file the game uses, in the data folder or --data-dir). Keys are
// the game's own keys; they are stored with the kind's tag around them, which
// `list` shows.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Commands.h"
#include "Options.h"
#include "foundation/BrixPlayerPrefs.h"
#include "platform/app/DataFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using platform::PreferenceStore;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;
using ZAROZURIV::DataManagement::TaggedKey;

constexpr const char* kUsage =
    "prefs list | get KIND KEY | set KIND KEY VALUE | delete-all  (KIND: int, float, string, bool)";

enum class Kind { Int, Float, String, Bool };

int Fail(const std::string& message) {
    std::fprintf(stderr, "horsegame prefs: %s\nusage: horsegame [--data-dir DIR] %s\n",
                 message.c_str(), kUsage);
    return 2;
}

bool ParseKind(const std::string& text, Kind& out) {
    if (text == "int")
        out = Kind::Int;
    else if (text == "float")
        out = Kind::Float;
    else if (text == "string")
        out = Kind::String;
    else if (text == "bool")
        out = Kind::Bool;
    else
        return false;
    return true;
}

const std::string& TagOf(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return BrixPlayerPrefs::INT_ENCRYPTION_STRING;
        case Kind::Float:
            return BrixPlayerPrefs::FLOAT_ENCRYPTION_STRING;
        case Kind::String:
            return BrixPlayerPrefs::STRING_ENCRYPTION_STRING;
        case Kind::Bool:
            break;
    }
    return BrixPlayerPrefs::BOOL_ENCRYPTION_STRING;
}

// Keys and strings may hold anything; show control bytes escaped, one entry a line.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string FormatFloat(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(f));
    return buf;
}

std::string FormatBool(int32_t stored) {
    if (stored == 0) return "false";
    if (stored == 1) return "true";
    return "true (" + std::to_string(stored) + ")";
}

// The facade kind a stored key was written with, from its tags.
const char* TaggedKind(const PreferenceStore::Entry& e) {
    auto wrapped = [&](const std::string& tag) {
        return e.key.size() >= 2 * tag.size() && e.key.compare(0, tag.size(), tag) == 0 &&
               e.key.compare(e.key.size() - tag.size(), tag.size(), tag) == 0;
    };
    using K = PreferenceStore::Kind;
    if (e.kind == K::Int && wrapped(BrixPlayerPrefs::BOOL_ENCRYPTION_STRING)) return "bool";
    if (e.kind == K::Int && wrapped(BrixPlayerPrefs::INT_ENCRYPTION_STRING)) return "int";
    if (e.kind == K::Float && wrapped(BrixPlayerPrefs::FLOAT_ENCRYPTION_STRING)) return "float";
    if (e.kind == K::String && wrapped(BrixPlayerPrefs::STRING_ENCRYPTION_STRING)) return "string";
    return nullptr;
}

int List(PreferenceStore& store) {
    for (const auto& e : store.Entries()) {
        const char* tagged = TaggedKind(e);
        std::string value;
        switch (e.kind) {
            case PreferenceStore::Kind::Int:
                value = tagged && std::string(tagged) == "bool" ? FormatBool(e.intValue)
                                                                : std::to_string(e.intValue);
                break;
            case PreferenceStore::Kind::Float:
                value = FormatFloat(e.floatValue);
                break;
            case PreferenceStore::Kind::String:
                value = Printable(e.stringValue);
                break;
        }
        std::string kind =
            tagged ? tagged : std::string(platform::PreferenceKindName(e.kind)) + " (untagged)";
        std::printf("%s\t%s\t%s\n", Printable(e.key).c_str(), kind.c_str(), value.c_str());
    }
    return 0;
}

int Get(Kind kind, const std::string& key) {
    bool stored = false;
    std::string value;
    switch (kind) {
        case Kind::Int:
            stored = BrixPlayerPrefs::HasInt(key);
            value = std::to_string(BrixPlayerPrefs::LoadInt(key));
            break;
        case Kind::Float:
            stored = BrixPlayerPrefs::HasFloat(key);
            value = FormatFloat(BrixPlayerPrefs::LoadFloat(key));
            break;
        case Kind::String:
            stored = BrixPlayerPrefs::HasString(key);
            value = BrixPlayerPrefs::LoadString(key);
            break;
        case Kind::Bool:
            stored = BrixPlayerPrefs::HasBool(key);
            value = BrixPlayerPrefs::LoadBool(key) ? "true" : "false";
            break;
    }
    std::printf("%s\n", value.c_str());
    if (!stored) {
        std::fprintf(stderr,
                     "horsegame prefs: nothing is stored under %s; the game reads the default\n",
                     Printable(TaggedKey(TagOf(kind), key)).c_str());
        return 1;
    }
    return 0;
}

int Set(Kind kind, const std::string& key, const std::string& text) {
    switch (kind) {
        case Kind::Int: {
            int32_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size())
                return Fail(
                    "an int value must be a whole number from -2147483648 to 2147483647, not '" +
                    text + "'");
            BrixPlayerPrefs::SaveInt(v, key);
            break;
        }
        case Kind::Float: {
            char* end = nullptr;
            errno = 0;
            const float v = std::strtof(text.c_str(), &end);
            if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
                return Fail("a float value must be a finite number, not '" + text + "'");
            BrixPlayerPrefs::SaveFloat(v, key);
            break;
        }
        case Kind::String:
            BrixPlayerPrefs::SaveString(text, key);
            break;
        case Kind::Bool:
            if (text != "true" && text != "false" && text != "1" && text != "0")
                return Fail("a bool value must be true, false, 1 or 0, not '" + text + "'");
            BrixPlayerPrefs::SaveBool(text == "true" || text == "1", key);
            break;
    }
    std::printf("%s\n", Printable(TaggedKey(TagOf(kind), key)).c_str());
    return 0;
}

int Run(const app::Options&, const std::vector<std::string>& args) {
    if (args.empty()) return Fail("which action? list, get, set or delete-all");
    const std::string& action = args[0];
    const size_t expected = action == "list" || action == "delete-all" ? 1
                            : action == "get"                          ? 3
                            : action == "set"                          ? 4
                                                                       : 0;
    if (expected == 0) return Fail("unknown action '" + action + "'");
    if (args.size() != expected)
        return Fail(action + " takes " + std::to_string(expected - 1) + " argument(s), not " +
                    std::to_string(args.size() - 1));
    Kind kind = Kind::Int;
    if (expected >= 3 && !ParseKind(args[1], kind))
        return Fail("unknown kind '" + args[1] + "' (int, float, string or bool)");

    std::string error;
    // A running game holds its store for itself (and keeps the folder), so
    // the command neither reads nor writes beside it.
    if (!platform::DataFolder::Lock(error)) {
        std::fprintf(stderr, "horsegame prefs: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenDefault(error);
    if (!store) {
        std::fprintf(stderr, "horsegame prefs: %s\n", error.c_str());
        return 1;
    }
    PreferenceStore* raw = store.get();
    auto previous = PreferenceStore::SetCurrent(std::move(store));
    int rc = 0;
    try {
        if (action == "list")
            rc = List(*raw);
        else if (action == "get")
            rc = Get(kind, args[2]);
        else if (action == "set")
            rc = Set(kind, args[2], args[3]);
        else {
            const size_t count = raw->Entries().size();
            BrixPlayerPrefs::DeleteSaveData();
            std::printf("deleted %zu entries from %s\n", count, raw->path().c_str());
        }
    } catch (const platform::PreferenceStoreError& e) {
        std::fprintf(stderr, "horsegame prefs: %s\n", e.what());
        rc = 1;
    }
    PreferenceStore::SetCurrent(std::move(previous));
    return rc;
}

const bool registered = app::RegisterCommand({"prefs", kUsage, &Run});

}  // namespace
