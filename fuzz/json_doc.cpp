// Fuzz target for the content loader's JSON reader, checked against
// nlohmann-json: whatever the bytes, the reader ends (no crash, hang or leak),
// accepts exactly the text the library accepts (a number too large for a
// double aside, which both refuse) and then reads the same tree; a refusal
// comes with a reason and a line and column inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/content/JsonDoc.h"

using platform::content_detail::JsonDoc;
using platform::content_detail::JsonNode;
using Ordered = nlohmann::ordered_json;

namespace {

bool Same(const JsonNode& ours, const Ordered& theirs, int depth) {
    if (depth > 10000) return true;  // the comparison's own stack
    switch (theirs.type()) {
        case Ordered::value_t::null:
            return ours.is_null();
        case Ordered::value_t::boolean:
            return ours.is_boolean() && ours.boolean() == theirs.get<bool>();
        case Ordered::value_t::number_integer:
            return ours.is_number_integer() && ours.integer() == theirs.get<int64_t>();
        case Ordered::value_t::number_unsigned:
            return ours.is_number_integer() && ours.number() == double(theirs.get<uint64_t>());
        case Ordered::value_t::number_float:
            return ours.is_number_float() && ours.number() == theirs.get<double>();
        case Ordered::value_t::string:
            return ours.is_string() && ours.string() == theirs.get_ref<const std::string&>();
        case Ordered::value_t::array:
            if (!ours.is_array() || ours.size() != theirs.size()) return false;
            for (size_t i = 0; i < ours.size(); ++i)
                if (!Same(ours[i], theirs[i], depth + 1)) return false;
            return true;
        case Ordered::value_t::object: {
            // Compared only without repeated keys: the library keeps the last one.
            if (!ours.is_object() || ours.size() != theirs.size()) return false;
            size_t i = 0;
            for (auto it = theirs.begin(); it != theirs.end(); ++it, ++i)
                if (ours[i].key() != it.key() || !Same(ours[i], it.value(), depth + 1))
                    return false;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonDoc doc;
    std::string reason;
    size_t line = 0, column = 0;
    const bool ok = doc.Parse(text, reason, line, column);
    if (!ok) {
        if (reason.empty() || line == 0 || column == 0 || line > size + 1) std::abort();
        if (reason.find("number overflow") != std::string::npos) return 0;
    }
    Ordered theirs;
    bool libraryOk = true;
    try {
        theirs = Ordered::parse(text);
    } catch (const nlohmann::json::exception&) {
        libraryOk = false;
    }
    if (ok != libraryOk) std::abort();
    if (ok && doc.duplicates().empty() && !Same(doc.root(), theirs, 0)) std::abort();
    return 0;
}
