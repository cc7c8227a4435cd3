// `horsegame prefs ...`: look at and change the player's stored preferences
// (the same file the game uses, in the data folder or --data-dir). Keys are
// the game's own keys, as `list` prints them with their kind; the store holds
// them with the kind's tag around them. `set` changes only a key that is
// stored (a typo would add a key the game never reads) and names the close
// stored keys instead; `--new` adds one.
#include <algorithm>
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
    "prefs list | get KIND KEY | set [--new] KIND KEY VALUE | delete KIND KEY | delete-all  (KIND: "
    "int, float, string, bool)";

enum class Kind { Int, Float, String, Bool };

// Reports a usage error and returns exit code 2, so callers can write `return Fail(...)`. Code 1
// is kept for well-formed commands that fail: a key that is not stored, a folder that cannot be
// locked or a store error.
int Fail(const std::string& message) {
    std::fprintf(stderr, "horsegame prefs: %s\nusage: horsegame [--data-dir DIR] %s\n",
                 message.c_str(), kUsage);
    return 2;
}

// Matches the exact lower-case words. On failure `out` keeps its old value, so callers set it
// beforehand.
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
            // Bool leaves the switch for the return below, so the function returns a tag on every
            // path.
            break;
    }
    return BrixPlayerPrefs::BOOL_ENCRYPTION_STRING;
}

// Keys and strings may hold anything; show control bytes escaped, one entry a line.
std::string Printable(const std::string& s) {
    std::string out;
    // Read as unsigned, bytes from 0x80 up pass through unchanged, which keeps UTF-8 text
    // readable; as negative chars they would count as control bytes.
    for (unsigned char c : s) {
        // Doubling the backslash keeps the output unambiguous: a stored backslash followed by n
        // cannot be mistaken for an escaped newline.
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
    // Nine significant digits are enough to get the same float back when the text is passed to
    // `set`; 0.1f prints as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", double(f));
    return buf;
}

// Bools are stored as ints, so a value other than 0 or 1 is possible; it is shown with its number,
// 7 as "true (7)".
std::string FormatBool(int32_t stored) {
    if (stored == 0) return "false";
    if (stored == 1) return "true";
    return "true (" + std::to_string(stored) + ")";
}

// The facade kind a stored key was written with, from its tags.
const char* TaggedKind(const PreferenceStore::Entry& e) {
    auto wrapped = [&](const std::string& tag) {
        // The length test stops the leading and trailing tag from sharing characters: a tag of 3
        // needs a key of at least 6. It also keeps the subtraction in PlainKey from wrapping
        // around.
        return e.key.size() >= 2 * tag.size() && e.key.compare(0, tag.size(), tag) == 0 &&
               e.key.compare(e.key.size() - tag.size(), tag.size(), tag) == 0;
    };
    using K = PreferenceStore::Kind;
    // Bool and int entries have the same storage kind, so only the tag tells them apart.
    if (e.kind == K::Int && wrapped(BrixPlayerPrefs::BOOL_ENCRYPTION_STRING)) return "bool";
    if (e.kind == K::Int && wrapped(BrixPlayerPrefs::INT_ENCRYPTION_STRING)) return "int";
    if (e.kind == K::Float && wrapped(BrixPlayerPrefs::FLOAT_ENCRYPTION_STRING)) return "float";
    if (e.kind == K::String && wrapped(BrixPlayerPrefs::STRING_ENCRYPTION_STRING)) return "string";
    return nullptr;
}

const std::string& TagOf(const std::string& kind) {
    // The names come from TaggedKind, and ParseKind accepts all four of them, so this starting
    // value is always replaced.
    Kind k = Kind::Int;
    ParseKind(kind, k);
    return TagOf(k);
}

// The game's own key of a tagged entry.
std::string PlainKey(const PreferenceStore::Entry& e, const char* kind) {
    const size_t tag = TagOf(kind).size();
    // Call it only with the kind TaggedKind returned for this entry. With a tag of 3 characters, a
    // stored key of 11 yields the 5 characters from index 3.
    return e.key.substr(tag, e.key.size() - 2 * tag);
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Edits (insert, delete, replace) from a to b, ignoring case.
size_t Distance(const std::string& a, const std::string& b) {
    const std::string x = Lower(a), y = Lower(b);
    // One row of the edit-distance table is enough. After round i, row[j] is the distance from the
    // first i characters of x to the first j of y; at the start x's part is empty, so it takes j
    // inserts.
    std::vector<size_t> row(y.size() + 1);
    for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            // Keeps the previous round's value before it is overwritten; the next column needs it
            // as its diagonal.
            const size_t up = row[j];
            // The three choices are a delete, an insert, and a replace that costs nothing when the
            // characters match. "speed" to "sped" comes to 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            diagonal = up;
        }
    }
    return row[y.size()];
}

// Stored keys a mistyped `key` may have meant, nearest first: "int Pebbleenergy".
std::vector<std::string> CloseKeys(PreferenceStore& store, const std::string& key) {
    std::vector<std::pair<size_t, std::string>> close;
    // Longer keys may have more typos: 5 characters allow 2 edits, 12 allow 3.
    const size_t within = std::max<size_t>(2, key.size() / 4);
    for (const auto& e : store.Entries()) {
        const char* kind = TaggedKind(e);
        if (!kind) continue;
        const std::string plain = PlainKey(e, kind);
        const size_t d = Distance(plain, key);
        // Catches a key typed only in part: "pebble" is 6 edits from "Pebbleenergy", over its
        // limit of 2, but is contained in it. Under 4 characters this is off, as short text would
        // match too many keys.
        const bool contains = key.size() >= 4 && Lower(plain).find(Lower(key)) != std::string::npos;
        if (d <= within || contains) close.emplace_back(d, std::string(kind) + " " + Printable(plain));
    }
    // Pairs sort by distance first and then by text, so ties come out in a fixed order. At most
    // five are returned.
    std::sort(close.begin(), close.end());
    std::vector<std::string> out;
    for (size_t i = 0; i < close.size() && i < 5; ++i) out.push_back(close[i].second);
    return out;
}

int List(PreferenceStore& store) {
    for (const auto& e : store.Entries()) {
        const char* tagged = TaggedKind(e);
        std::string value;
        // Switches on the storage kind, which says which value field to read; the tag only decides
        // whether an int is shown as a bool.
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
        // The game's key; an entry not written by the game's wrappers shows as stored.
        const std::string key = tagged ? PlainKey(e, tagged) : e.key;
        std::printf("%s\t%s\t%s\n", Printable(key).c_str(), kind.c_str(), value.c_str());
    }
    return 0;
}

// Prints a value even when nothing is stored, namely what the Load call returns then. The notice
// goes to stderr and the exit code is 1, so a script can tell a default from a stored value.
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
            // Unlike in `list`, the string is printed unescaped, so it may span several lines.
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

bool Stored(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Int:
            return BrixPlayerPrefs::HasInt(key);
        case Kind::Float:
            return BrixPlayerPrefs::HasFloat(key);
        case Kind::String:
            return BrixPlayerPrefs::HasString(key);
        case Kind::Bool:
            break;
    }
    return BrixPlayerPrefs::HasBool(key);
}

// Refuses a key that is not stored, naming the close ones; exit code 1.
int NotStored(PreferenceStore& store, const std::string& kind, const std::string& key,
              const char* hint) {
    std::fprintf(stderr, "horsegame prefs: no %s '%s' is stored%s\n", kind.c_str(),
                 Printable(key).c_str(), hint);
    // The search covers all kinds, so a right key given with the wrong kind is listed first, at
    // distance 0, with the kind it is stored under.
    const std::vector<std::string> close = CloseKeys(store, key);
    if (!close.empty()) {
        std::fprintf(stderr, "close stored keys:\n");
        for (const std::string& c : close) std::fprintf(stderr, "  %s\n", c.c_str());
    }
    return 1;
}

int Delete(PreferenceStore& store, Kind kind, const std::string& kindName, const std::string& key) {
    if (!Stored(kind, key)) return NotStored(store, kindName, key, "; nothing deleted");
    // DeleteKey works on the store itself and needs the key with its tags, whereas the
    // BrixPlayerPrefs calls take the plain key.
    const std::string tagged = TaggedKey(TagOf(kind), key);
    store.DeleteKey(tagged);
    std::printf("deleted %s\n", Printable(tagged).c_str());
    return 0;
}

// The value is checked first (a bad one is a usage error), then the key.
int Set(PreferenceStore& store, Kind kind, const std::string& kindName, const std::string& key,
        const std::string& text, bool addNew) {
    // Returns 0 to go on, or the exit code after reporting the missing key. Each case calls it
    // after its value check and before its save, so a refused `set` writes nothing.
    auto refused = [&] {
        return !addNew && !Stored(kind, key)
                   ? NotStored(store, kindName, key, " (set --new adds it)")
                   : 0;
    };
    switch (kind) {
        case Kind::Int: {
            int32_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be used up, so "12x" and an empty value are refused. 2147483648
            // is refused through the error code, and from_chars takes no leading plus sign or
            // space.
            if (ec != std::errc() || end != text.data() + text.size())
                return Fail(
                    "an int value must be a whole number from -2147483648 to 2147483647, not '" +
                    text + "'");
            if (int rc = refused()) return rc;
            BrixPlayerPrefs::SaveInt(v, key);
            break;
        }
        case Kind::Float: {
            char* end = nullptr;
            // strtof sets errno on a range error but does not clear it, so an older error would
            // otherwise look like one.
            errno = 0;
            const float v = std::strtof(text.c_str(), &end);
            // Empty text needs its own test, because `end` would then point at the terminator as
            // after a full parse. "1.5x" stops at the x, 1e50 gives ERANGE, and "inf" and "nan"
            // parse but are not finite.
            if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
                return Fail("a float value must be a finite number, not '" + text + "'");
            if (int rc = refused()) return rc;
            BrixPlayerPrefs::SaveFloat(v, key);
            break;
        }
        case Kind::String:
            if (int rc = refused()) return rc;
            BrixPlayerPrefs::SaveString(text, key);
            break;
        case Kind::Bool:
            if (text != "true" && text != "false" && text != "1" && text != "0")
                return Fail("a bool value must be true, false, 1 or 0, not '" + text + "'");
            if (int rc = refused()) return rc;
            BrixPlayerPrefs::SaveBool(text == "true" || text == "1", key);
            break;
    }
    // Shows the key as the store holds it, tags included, not as the user typed it.
    std::printf("%s\n", Printable(TaggedKey(TagOf(kind), key)).c_str());
    return 0;
}

// Checks all the arguments it can before locking the folder or opening the store, so a malformed
// command touches neither. It then makes the opened store current, runs one action and puts the
// previous store back.
int Run(const app::Options&, const std::vector<std::string>& given) {
    if (given.empty()) return Fail("which action? list, get, set, delete or delete-all");
    std::vector<std::string> args = given;
    // `set --new`: a key that is not stored yet may be added.
    const bool addNew = args.size() > 1 && args[0] == "set" && args[1] == "--new";
    // Removing the flag lets `set` use the same positions with or without it: "set --new int Gold
    // 5" becomes "set int Gold 5".
    if (addNew) args.erase(args.begin() + 1);
    const std::string& action = args[0];
    // The counts include the action word itself, hence the subtraction in the message below: "get
    // int" reports 2 expected, 1 given. Zero marks an unknown action.
    const size_t expected = action == "list" || action == "delete-all" ? 1
                            : action == "get" || action == "delete"    ? 3
                            : action == "set"                          ? 4
                                                                       : 0;
    if (expected == 0) return Fail("unknown action '" + action + "'");
    if (args.size() != expected)
        return Fail(action + " takes " + std::to_string(expected - 1) + " argument(s), not " +
                    std::to_string(args.size() - 1));
    // Stays Int for `list` and `delete-all`, which do not use it.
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
    // Taken before the move below, which leaves `store` empty. It may be used only until the
    // previous store is put back.
    PreferenceStore* raw = store.get();
    // The BrixPlayerPrefs calls take no store argument, so the opened store has to be the current
    // one while the action runs.
    auto previous = PreferenceStore::SetCurrent(std::move(store));
    int rc = 0;
    try {
        if (action == "list")
            rc = List(*raw);
        else if (action == "get")
            rc = Get(kind, args[2]);
        else if (action == "set")
            rc = Set(*raw, kind, args[1], args[2], args[3], addNew);
        else if (action == "delete")
            rc = Delete(*raw, kind, args[1], args[2]);
        else {
            // Counted first, since the entries are gone after the deletion.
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

// The variable exists for its initialiser, which registers the command before main looks it up by
// its first word.
const bool registered = app::RegisterCommand({"prefs", kUsage, &Run});

}  // namespace
