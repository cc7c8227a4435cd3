#include "platform/ads/AdSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FileRead.h"

namespace platform {

namespace {

using nlohmann::json;

// Indexed by the value of AdShowOutcome, so the order must follow the enum; both conversions below
// rely on it.
constexpr const char* kOutcomeNames[] = {"player", "finish", "skip", "fail", "empty"};

// Checks one object of the file; the first problem wins.
class Reader {
  public:
    // Only a reference to the object is kept, so the JSON document must outlive the reader.
    // `where` goes in front of each message, for example "admob: ".
    Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

    bool Known(std::initializer_list<const char*> keys, std::string& error) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            const std::string& key = it.key();
            // A key that starts with // is accepted unread, which leaves room for notes in a
            // format that has no comments.
            if (key.rfind("//", 0) == 0) continue;
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                error = fmt::format("{}\"{}\" is not a setting", where_, key);
                return false;
            }
        }
        return true;
    }

    // An absent key succeeds and leaves `out` as it was, as in the other readers below. Both
    // limits are themselves allowed.
    bool Number(const char* key, double min, double max, double& out, std::string& error) const {
        auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_number()) return Fail(key, "must be a number", error);
        const double v = it->get<double>();
        // NaN compares false with both limits, so it needs the separate test.
        if (!std::isfinite(v) || v < min || v > max)
            return Fail(key, fmt::format("must be between {} and {}", min, max), error);
        out = v;
        return true;
    }

    bool Text(const char* key, std::string& out, std::string& error) const {
        auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_string()) return Fail(key, "must be a string", error);
        out = it->get<std::string>();
        return true;
    }

    bool Texts(const char* key, std::vector<std::string>& out, std::string& error) const {
        auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_array()) return Fail(key, "must be a list of strings", error);
        // Collected aside, so a bad entry halfway leaves `out` whole. An empty list is valid and
        // replaces the old one.
        std::vector<std::string> texts;
        for (const json& e : *it) {
            if (!e.is_string() || e.get<std::string>().empty())
                return Fail(key, "must be a list of non-empty strings", error);
            texts.push_back(e.get<std::string>());
        }
        out = std::move(texts);
        return true;
    }

    bool Outcome(const char* key, AdShowOutcome& out, std::string& error) const {
        auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_string() || !ParseAdShowOutcome(it->get<std::string>(), out))
            return Fail(key, "must be one of \"player\", \"finish\", \"skip\", \"fail\", \"empty\"",
                        error);
        return true;
    }

  private:
    bool Fail(const char* key, const std::string& what, std::string& error) const {
        error = fmt::format("{}\"{}\" {}", where_, key, what);
        return false;
    }

    const json& object_;
    std::string where_;
};

bool ReadNetwork(const json& doc, const char* name, const char* idKey, const char* idsKey,
                 SimulatedNetworkSettings& out, std::string* defaultPlacement, std::string& error) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = fmt::format("\"{}\" must be an object", name);
        return false;
    }
    Reader r(*it, fmt::format("{}: ", name));
    // A null `defaultPlacement` marks a network that has neither that key nor "retryDelay". Both
    // are then refused as unknown, and the "retryDelay" read below finds nothing and keeps its
    // value.
    const bool known =
        defaultPlacement
            ? r.Known({idKey, idsKey, "defaultPlacement", "loadDelay", "fillRate", "retryDelay",
                       "videoLength", "show"},
                      error)
            : r.Known({idKey, idsKey, "loadDelay", "fillRate", "videoLength", "show"}, error);
    // The chain stops at the first failure, so `error` describes the first problem. Fields read
    // before it are already written, but only into Parse's working copy.
    return known && r.Text(idKey, out.appId, error) && r.Texts(idsKey, out.ids, error) &&
           (!defaultPlacement || r.Text("defaultPlacement", *defaultPlacement, error)) &&
           r.Number("loadDelay", 0, 3600, out.loadDelay, error) &&
           r.Number("fillRate", 0, 1, out.fillRate, error) &&
           r.Number("retryDelay", 0.1, 3600, out.retryDelay, error) &&
           r.Number("videoLength", 0.1, 600, out.videoLength, error) &&
           r.Outcome("show", out.show, error);
}

bool ReadCap(const json& doc, InterstitialCapSettings& out, std::string& error) {
    auto it = doc.find("interstitialCap");
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = "\"interstitialCap\" must be an object";
        return false;
    }
    Reader r(*it, "interstitialCap: ");
    return r.Known({"firstAfter", "every"}, error) &&
           r.Number("firstAfter", 0, 86400, out.firstAfter, error) &&
           r.Number("every", 0, 86400, out.every, error);
}

}  // namespace

const char* AdShowOutcomeName(AdShowOutcome outcome) {
    const auto i = size_t(outcome);
    // A value outside the enum gives "?" instead of a read past the table.
    return i < std::size(kOutcomeNames) ? kOutcomeNames[i] : "?";
}

// The match is exact, case included, so "Skip" is refused. `out` is written only on a match.
bool ParseAdShowOutcome(std::string_view name, AdShowOutcome& out) {
    for (size_t i = 0; i < std::size(kOutcomeNames); ++i)
        if (name == kOutcomeNames[i]) {
            out = AdShowOutcome(int32_t(i));
            return true;
        }
    return false;
}

bool AdSettings::Parse(std::string_view text, AdSettings& out, std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        error = fmt::format("not valid JSON (byte {})", e.byte);
        return false;
    } catch (const json::out_of_range&) {
        error = "not valid JSON (a number is out of range)";
        return false;
    }
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    AdSettings s = out;
    Reader top(doc, "");
    double seed = s.seed;
    // "generated by": the script that wrote the file, when one did.
    if (auto it = doc.find("generated by"); it != doc.end() && !it->is_string()) {
        error = "\"generated by\" must be a string (the script that wrote the file)";
        return false;
    }
    if (!top.Known({"admob", "videoNetwork", "interstitialCap", "seed", "generated by"}, error) ||
        !top.Number("seed", 0, 4294967295.0, seed, error) ||
        !ReadNetwork(doc, "admob", "appId", "units", s.admob, nullptr, error) ||
        !ReadNetwork(doc, "videoNetwork", "gameId", "placements", s.videoNetwork,
                     &s.defaultPlacement, error) ||
        !ReadCap(doc, s.interstitialCap, error))
        return false;
    if (seed != std::floor(seed)) {
        error = "\"seed\" must be a whole number";
        return false;
    }
    s.seed = uint32_t(seed);
    if (s.defaultPlacement.empty()) {
        error = "videoNetwork: \"defaultPlacement\" must not be empty";
        return false;
    }
    const auto& placements = s.videoNetwork.ids;
    if (!placements.empty() &&
        std::find(placements.begin(), placements.end(), s.defaultPlacement) == placements.end()) {
        error = fmt::format("videoNetwork: \"defaultPlacement\" '{}' is not one of the placements",
                            s.defaultPlacement);
        return false;
    }
    out = std::move(s);
    return true;
}

bool AdSettings::Load(const std::string& path, AdSettings& out, std::string& error) {
    // Bounded and regular files only: a FIFO here must not stop the game's
    // start, nor a link to /dev/zero fill its memory.
    std::string text, why;
    if (!ReadRegularFile(path, kMaxBytes, text, why)) {
        error = path + ": cannot be opened (" + why + ")";
        return false;
    }
    if (!Parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace platform
