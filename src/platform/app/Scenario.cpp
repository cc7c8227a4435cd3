/*
 * Turns a JSON list of steps into a checked Scenario and plays it against a running Engine.
 * Parsing fills one flat Step per list entry and reports through a Checker, so a single pass
 * gathers the errors of many steps; one error refuses the whole scenario. Run hands the steps in
 * order to a single Runner, which looks up objects only when a step plays and answers with an
 * empty string or a reason. A failed step is recorded and the next one still runs, so later
 * failures may follow from an earlier one. Runner::Frames is the one place here that steps the
 * engine, by a fixed 1/fps.
 */
#include "platform/app/Scenario.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "platform/core/DataFolder.h"
#include "platform/app/SdlInput.h"
#include "platform/content/Members.h"
#include "platform/core/FileRead.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace platform {

using json = nlohmann::json;

// ---- The parsed form of a step ---------------------------------------------

struct Target {
    std::string object;                   // path, or empty
    const TypeInfo* component = nullptr;  // with object: which component; alone: "type"
    // Set for a "type" target even when its name was not found. The component is null then, but an
    // error was recorded, so no such step reaches Resolve, which uses the component without a
    // test.
    bool byType = false;
    bool present() const { return !object.empty() || byType; }
};

// One record serves all kinds: parsing fills the members that belong to the step's kind and leaves
// the others at their defaults, and the Runner switches on kind before it reads them. A new kind
// needs a branch in ParseStep, a case in Runner::Play and, if it advances no frame, a place in
// PictureRead.
struct Scenario::Step {
    enum class Kind {
        Wait,
        Frames,
        Click,
        ClickWorld,
        Pointer,
        Key,
        WindowKey,
        Axis,
        Call,
        Expect,
        Screenshot,
        Load
    };
    enum class Check { Field, Text, Active, Scene, Pref, Log, File };

    int32_t number = 0;
    // The step as compact JSON, kept so that a failure can quote what was asked.
    std::string text;
    Kind kind = Kind::Wait;

    double seconds = 0;
    int64_t frames = 0;
    std::string path;           // click, clickWorld, screenshot
    std::optional<Vector3> at;  // clickWorld: a point in the object's own space
    Vector2 point{0, 0};
    // Three states. For the pointer, absent means move, true press and false release. For a key,
    // absent means a whole press and release over two frames, while true or false sends just that
    // half.
    std::optional<bool> down;  // pointer and raw key
    KeyCode key = KeyCode::None;
    std::string windowKey;  // an SDL key name
    std::vector<std::pair<std::string, float>> axes;

    Target target;
    std::string operation;
    // Already converted at parse time to the type the chosen overload takes, so the call at run
    // time needs no JSON. It stays empty for a call without an argument or with a null one.
    Value argument;

    Check check = Check::Field;
    std::string field;
    // Null when nothing was written. A preference check reads null as "do not compare the value",
    // while a field check compares with null and so expects an empty object reference.
    json expected;                 // field: equals; text; active; scene; pref: equals; log
    std::optional<double> within;  // field: the tolerance of a number or a point
    std::string prefKind;
    // Unset when the step does not ask whether the key is stored.
    std::optional<bool> prefHas;
    bool fileExists = true;             // file: whether it is there
    std::optional<Vector2Int> pngSize;  // file: a PNG of this size
};

using Step = Scenario::Step;

namespace {

// ---- Checking ----------------------------------------------------------------

class Checker {
  public:
    Checker(int32_t number, std::vector<std::string>& errors) : number_(number), errors_(errors) {}

    void Error(const std::string& message) {
        errors_.push_back("step " + std::to_string(number_) + ": " + message);
        ok_ = false;
    }
    bool ok() const { return ok_; }

  private:
    int32_t number_;
    std::vector<std::string>& errors_;
    // Speaks for this step alone, while errors_ is shared by the whole scenario. An error in step
    // 2 therefore does not stop step 3 from being parsed and checked.
    bool ok_ = true;
};

// A search that may only match at position 0 is a prefix test: "//why" is a comment, "why//" is an
// ordinary key. JSON has no comments of its own, so such keys carry them.
bool IsComment(const std::string& key) {
    return key.rfind("//", 0) == 0;
}

// Gives null exactly when it has recorded an error, so callers can store the result without a test
// of their own. The ambiguous case is tested first to get its own advice, the full name. The test
// for a component type is skipped when Component itself is not registered.
const TypeInfo* FindComponentType(const std::string& name, Checker& check, const char* what) {
    bool ambiguous = false;
    const TypeInfo* t = TypeRegistry::FindByName(name, &ambiguous);
    if (ambiguous) {
        check.Error(std::string(what) + " '" + name + "' is ambiguous; write the full name");
        return nullptr;
    }
    if (!t) {
        check.Error(std::string(what) + " '" + name + "' is not a registered type");
        return nullptr;
    }
    const TypeInfo* component = TypeRegistry::Find(std::type_index(typeid(Component)));
    if (component && !t->IsA(*component)) {
        check.Error(std::string(what) + " '" + name + "' is not a component type");
        return nullptr;
    }
    return t;
}

// Reads "object"/"component"/"type" of a call or expectation.
Target ReadTarget(const json& body, Checker& check, bool required) {
    Target t;
    const bool hasObject = body.contains("object"), hasType = body.contains("type");
    if (hasObject && hasType) {
        check.Error("give either \"object\" or \"type\", not both");
        return t;
    }
    if (hasObject) {
        const json& o = body["object"];
        if (!o.is_string() || o.get<std::string>().empty()) {
            check.Error("\"object\" needs a path of object names, like \"/Canvas/Panel\"");
            return t;
        }
        // The path is stored before the component is looked at. An object without "component" is a
        // valid target and means the scene object itself.
        t.object = o.get<std::string>();
        if (body.contains("component")) {
            if (!body["component"].is_string())
                check.Error("\"component\" needs a type name");
            else
                t.component = FindComponentType(body["component"], check, "component");
        }
    } else if (hasType) {
        if (body.contains("component"))
            check.Error("\"component\" goes with \"object\"; \"type\" names the component itself");
        if (!body["type"].is_string())
            check.Error("\"type\" needs a type name");
        else
            t.component = FindComponentType(body["type"], check, "type");
        t.byType = true;
    } else if (required) {
        check.Error("needs a target: \"object\" (with an optional \"component\") or \"type\"");
    } else if (body.contains("component")) {
        check.Error("\"component\" goes with \"object\"");
    }
    return t;
}

// Follows a dotted path through the registered types as far as they tell.
void CheckFieldPath(const TypeInfo* type, const std::string& path, Checker& check) {
    // Walks the path with a cursor that is either on a type or inside a field's value. For
    // "coins.statValue" the field coins gives a record or an object reference, the next round
    // moves to that type, and statValue is looked up there. The check is partial: it reports a
    // name it knows to be wrong and leaves the rest to ReadMember at run time.
    if (path.empty()) {
        check.Error("\"field\" needs a dotted path of fields and properties");
        return;
    }
    std::vector<MemberPathSegment> segments;
    std::string error;
    if (!ParseMemberPath(path, segments, error)) {
        check.Error("\"field\": " + error);
        return;
    }
    const FieldType* value = nullptr;  // a field's type when the cursor is inside a value
    for (const MemberPathSegment& segment : segments) {
        const std::string name(segment.name);
        const bool indexed = !segment.indices.empty();
        if (value) {
            // "Count" is the one name a whole list answers to. It ends the walk at once.
            if (value->kind == ValueKind::List && name == "Count") return;
            if (value->kind == ValueKind::Record && value->record) {
                type = value->record();
            } else if (value->kind == ValueKind::Object && value->refType) {
                type = value->refType();
            } else {
                type = nullptr;
            }
            value = nullptr;
        }
        if (!type) return;  // nothing more is known before the game runs
        if (const FieldInfo* f = type->FindField(name)) {
            value = f->type;
            // An index moves from the list to its element, so "items[0].name" looks up name in the
            // element's type. Without the index the value stays a list, and a name other than
            // Count ends the check unanswered in the next round.
            if (indexed && value->kind == ValueKind::List) value = value->element;
        } else if (type->FindProperty(name)) {
            type = nullptr;  // a property's value is only known at run time
        } else {
            check.Error(type->name + " has no field or property '" + name + "' (in '" + path +
                        "')");
            return;
        }
    }
}

// Numbers that become floats: a double beyond float's range cannot be converted.
bool FitsFloat(const json& v) {
    // A value that is not a number does not fit either, so callers can pass members that may have
    // any JSON type. 1e38 passes; 1e39 is a fine double but is refused, being above float's
    // largest value of about 3.4e38.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
}

// The JSON argument as the overload the registry's rule chooses for it takes
// it (enumeration members by name or number).
Value ArgumentFor(const TypeInfo& type, const std::string& op, const json* arg, Checker& check) {
    // Works in three stages: collect the operations of that name, let the registry pick one by the
    // kind of the argument, then convert the JSON to what that one takes. Each failure records an
    // error and returns an empty Value, which is also the valid result for no argument, so success
    // is told by the Checker and not by the result.
    const std::vector<const OperationInfo*> ops = type.OperationsNamed(op);
    if (ops.empty()) {
        check.Error(type.name + " has no operation '" + op + "'");
        return {};
    }
    // From here on a null pointer is the single form of "no argument", and the tests below need
    // not tell a missing argument from a written null.
    if (arg && arg->is_null()) arg = nullptr;  // passes nothing, as no argument does
    if (arg && !arg->is_boolean() && !arg->is_number() && !arg->is_string()) {
        check.Error("\"arg\" must be a bool, a number, a string or null");
        return {};
    }
    // No argument is an empty Value, which a call without one or a null
    // reference takes, as at run time.
    const ParameterKinds kinds =
        !arg ? ParameterKinds::Of(Value())
             : ParameterKinds::Of(WrittenFormOf(
                   *arg, arg->is_string() ? std::string_view(arg->get_ref<const std::string&>())
                                          : std::string_view()));
    const OperationInfo* chosen = type.FindOperation(op, kinds);
    if (!chosen) {
        // The message lists what each overload takes, by type name for enumerations and object
        // references, next to the kind and text of what was given, so that the step can be
        // corrected without looking up the operation.
        std::string kinds;
        for (const OperationInfo* o : ops)
            kinds += std::string(kinds.empty() ? "" : ", ") +
                     (o->argKind == ValueKind::None ? "no argument"
                      : o->argKind == ValueKind::Enum || o->argKind == ValueKind::Object
                          ? o->argName
                          : ValueKindName(o->argKind));
        const std::string given =
            !arg ? "no argument"
            : arg->is_null() ? "null"
            : std::string(arg->is_boolean()          ? "bool"
                          : arg->is_number_integer() ? "int"
                          : arg->is_number()         ? "float"
                                                     : "string") +
                  " " + arg->dump();
        check.Error(type.name + "." + op + " takes " + kinds + ", not " + given);
        return {};
    }
    // The cases for values dereference arg without a test. They rely on FindOperation not choosing
    // such an overload for an empty argument; only the object case expects a missing one.
    switch (chosen->argKind) {
        case ValueKind::Bool:
            return Value(arg->get<bool>());
        case ValueKind::Int:
        case ValueKind::Enum: {
            if (arg->is_string()) {  // a member the rule found by its name
                int32_t member = 0;
                const EnumInfo* e = chosen->enumInfo();
                // The result of Parse is not tested because the overload was chosen by this very
                // name.
                e->Parse(arg->get<std::string>(), member);
                return Value(EnumValue{e, member});
            }
            // Read as 64 bits and compared before it is narrowed: 3000000000 gets an error here,
            // where a direct conversion to 32 bits would turn it into a negative number.
            const int64_t n = arg->get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) {
                check.Error("\"arg\" " + arg->dump() + " does not fit a 32-bit int");
                return {};
            }
            if (chosen->argKind == ValueKind::Int) return Value(int32_t(n));
            return Value(EnumValue{chosen->enumInfo ? chosen->enumInfo() : nullptr, int32_t(n)});
        }
        case ValueKind::Float:
            if (!FitsFloat(*arg)) {
                check.Error("\"arg\" " + arg->dump() + " is out of range for a float");
                return {};
            }
            return Value(float(arg->get<double>()));
        case ValueKind::String:
            return Value(arg->get<std::string>());
        case ValueKind::None:
            return {};
        case ValueKind::Object:
            if (!arg) return {};  // no object
            [[fallthrough]];
        default:
            check.Error(type.name + "." + op + " takes " + chosen->argName +
                        ", which a scenario cannot write");
            return {};
    }
}

std::optional<KeyCode> ParseKey(const json& name, Checker& check) {
    if (!name.is_string()) {
        check.Error("a key is named by a string, like \"Escape\"");
        return std::nullopt;
    }
    // If the key enumeration is not registered, no name can be parsed and each key is reported as
    // unknown.
    const EnumInfo* keys = TypeRegistry::FindEnum(std::type_index(typeid(KeyCode)));
    int32_t code = 0;
    if (!keys || !keys->Parse(name.get<std::string>(), code)) {
        check.Error("'" + name.get<std::string>() + "' is not a key name");
        return std::nullopt;
    }
    return KeyCode(code);
}

// A file of the data folder, named relative to it; nothing outside it is looked at.
void ParseFileCheck(const json& body, Step& s, Checker& check) {
    const json& v = body["file"];
    if (!v.is_string() || v.get<std::string>().empty()) {
        check.Error("\"file\" needs a file name in the data folder, like \"snapshot.png\"");
        return;
    }
    s.field = v.get<std::string>();
    // The name is judged part by part, not as text: "shots/a..b.png" is accepted because no whole
    // part is "..", while "shots/../a.png" is refused even though it would end up inside the
    // folder again. An absolute name is refused too, although Runner puts the folder's path in
    // front of it.
    const std::filesystem::path name(s.field);
    bool inside = name.is_relative();
    for (const auto& part : name) inside = inside && part != "..";
    if (!inside) check.Error("\"file\" '" + s.field + "' must stay inside the data folder");
    if (body.contains("exists")) {
        if (!body["exists"].is_boolean())
            check.Error("\"exists\" needs true or false");
        else
            s.fileExists = body["exists"].get<bool>();
    }
    if (body.contains("png")) {
        const json& p = body["png"];
        // Both numbers are read as 64 bits and bounded by 1 and INT32_MAX before they are narrowed
        // below, so a size that reaches pngSize is positive and unchanged. The size of the list is
        // tested first, because p[0] and p[1] need to exist.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() ||
            !p[1].is_number_integer() || p[0].get<int64_t>() < 1 || p[1].get<int64_t>() < 1 ||
            p[0].get<int64_t>() > INT32_MAX || p[1].get<int64_t>() > INT32_MAX)
            check.Error("\"png\" needs [width, height] in pixels");
        else
            s.pngSize = Vector2Int(p[0].get<int32_t>(), p[1].get<int32_t>());
        // A size can only be read from a file that is there. Runner counts on this and opens the
        // file without asking again.
        if (!s.fileExists) check.Error("\"png\" needs a file that exists");
    }
}

// "" when the file holds a PNG of the size, else what it holds.
std::string CheckPng(const std::string& path, Vector2Int size) {
    // Looks at the first 24 bytes only: the signature, the IHDR name at byte 12, the width at 16
    // and the height at 20. The picture data is not decoded. A file that cannot be opened or is
    // shorter than this reads fewer than 24 bytes and is reported as not a PNG.
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() < 24 || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return "it is not a PNG file";
    // PNG stores numbers with the highest byte first, so they are put together by hand whatever
    // the machine's own order is. The bytes 00 00 02 80 give 2 * 256 + 128 = 640. Each byte is
    // widened to unsigned before the shift, because a large top byte would not fit a signed int.
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
               (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w != uint32_t(size.x) || h != uint32_t(size.y))
        return "it is a PNG of " + std::to_string(w) + " x " + std::to_string(h) + ", expected " +
               std::to_string(size.x) + " x " + std::to_string(size.y);
    return {};
}

// Decides first which single check the object asks for, then refuses keys that do not go with it,
// and reads the check's own value last. Mistakes that do not hinder the reading are recorded
// without a return, so one step can report several of them.
void ParseExpect(const json& body, Step& s, Checker& check) {
    if (!body.is_object()) {
        check.Error("\"expect\" needs an object");
        return;
    }
    static const char* const kChecks[] = {"field", "text", "active", "scene",
                                          "pref",  "log",  "file"};
    // Exactly one check must be named. {"text": "5", "active": true} is refused with a count of 2,
    // since a step gives one reason for its failure.
    std::vector<std::string> found;
    for (const char* c : kChecks)
        if (body.contains(c)) found.push_back(c);
    if (found.size() != 1) {
        check.Error(found.empty()
                        ? "\"expect\" needs one of field, text, active, scene, pref, log or file"
                        : "\"expect\" takes one check, not " + std::to_string(found.size()));
        return;
    }
    // This pass only catches misspelt keys, against one list for all checks. Whether a known key
    // fits the chosen check is tested after it.
    for (auto& [key, value] : body.items()) {
        static const char* const kKnown[] = {"object", "component", "type",   "field", "equals",
                                             "within", "text",      "active", "scene", "pref",
                                             "log",    "file",      "exists", "png"};
        bool known = IsComment(key);
        for (const char* k : kKnown) known = known || key == k;
        if (!known) check.Error("\"expect\" has an unknown key '" + key + "'");
    }
    const std::string& what = found[0];
    // These three look at an object or a component. The other checks ask about the whole run, so
    // an "object" or "type" there is an error and s.target stays empty.
    const bool targeted = what == "field" || what == "text" || what == "active";
    if (!targeted && (body.contains("object") || body.contains("type")))
        check.Error("\"" + what + "\" takes no target");
    if (what != "field" && what != "pref" && body.contains("equals"))
        check.Error("\"equals\" goes with \"field\"");
    if (what != "field" && body.contains("within")) check.Error("\"within\" goes with \"field\"");
    if (what != "file" && (body.contains("exists") || body.contains("png")))
        check.Error("\"exists\" and \"png\" go with \"file\"");
    if (targeted) s.target = ReadTarget(body, check, true);

    const json& v = body[what];
    if (what == "field") {
        s.check = Step::Check::Field;
        if (!v.is_string()) {
            check.Error("\"field\" needs a dotted path, like \"coins.statValue\"");
            return;
        }
        s.field = v.get<std::string>();
        if (!body.contains("equals")) check.Error("\"field\" needs \"equals\"");
        // A written null is kept and is a valid expectation. A missing "equals" gives null too,
        // but the error just recorded keeps that step from running.
        s.expected = body.value("equals", json());
        if (body.contains("within")) {
            const json& w = body["within"];
            // A distance needs a number or a non-empty list of numbers. Whether the list is as
            // long as the point it is compared with is not known until the field is read; Distance
            // decides that at run time.
            const bool numeric = s.expected.is_number() ||
                                 (s.expected.is_array() && !s.expected.empty() &&
                                  std::all_of(s.expected.begin(), s.expected.end(),
                                              [](const json& x) { return x.is_number(); }));
            if (!w.is_number() || !(w.get<double>() >= 0))
                check.Error("\"within\" needs a distance of at least 0");
            else if (!numeric)
                check.Error("\"within\" needs a number or a point in \"equals\"");
            else
                s.within = w.get<double>();
        }
        // Without a named component the target is the scene object itself, and the path is left to
        // run time.
        if (s.target.component) CheckFieldPath(s.target.component, s.field, check);
    } else if (what == "text") {
        s.check = Step::Check::Text;
        if (!v.is_string()) check.Error("\"text\" needs a string");
        s.expected = v;
        // A target given as a bare object passes here; its label is looked for when the step
        // plays.
        const TypeInfo* text = TypeRegistry::Find(std::type_index(typeid(ui::Text)));
        if (s.target.component && text && !s.target.component->IsA(*text))
            check.Error("\"text\" needs a text label, not " + s.target.component->name);
    } else if (what == "active") {
        s.check = Step::Check::Active;
        if (!v.is_boolean()) check.Error("\"active\" needs true or false");
        s.expected = v;
    } else if (what == "scene") {
        s.check = Step::Check::Scene;
        if (!v.is_string() && !v.is_number_integer())
            check.Error("\"scene\" needs a scene name or index");
        s.expected = v;
    } else if (what == "pref") {
        s.check = Step::Check::Pref;
        if (!v.is_object()) {
            check.Error("\"pref\" needs {\"kind\", \"key\", \"equals\" or \"has\"}");
            return;
        }
        for (auto& [key, value] : v.items())
            if (key != "kind" && key != "key" && key != "equals" && key != "has" && !IsComment(key))
                check.Error("\"pref\" has an unknown key '" + key + "'");
        s.prefKind = v.value("kind", "");
        if (s.prefKind != "int" && s.prefKind != "float" && s.prefKind != "string" &&
            s.prefKind != "bool")
            check.Error("\"pref\" kind must be int, float, string or bool");
        if (!v.contains("key") || !v["key"].is_string())
            check.Error("\"pref\" needs a \"key\" string");
        else
            s.field = v["key"].get<std::string>();
        // "has" and "equals" may stand together, and then both must hold. With "has" alone the
        // stored value is not compared.
        if (v.contains("has")) {
            if (!v["has"].is_boolean())
                check.Error("\"has\" needs true or false");
            else
                s.prefHas = v["has"].get<bool>();
        }
        if (v.contains("equals")) s.expected = v["equals"];
        if (!v.contains("equals") && !v.contains("has"))
            check.Error("\"pref\" needs \"equals\" or \"has\"");
        const json& e = s.expected;
        // Compared only while the step has no error, because an unknown kind or a missing key
        // would produce a second, misleading message. The rule is narrow for int: 3 is accepted
        // and 3.0 is not, while float takes both.
        if (!e.is_null() && check.ok()) {
            const bool fits = (s.prefKind == "int" && e.is_number_integer()) ||
                              (s.prefKind == "float" && e.is_number()) ||
                              (s.prefKind == "string" && e.is_string()) ||
                              (s.prefKind == "bool" && e.is_boolean());
            if (!fits) check.Error("\"equals\" " + e.dump() + " is not a " + s.prefKind);
        }
    } else if (what == "file") {
        s.check = Step::Check::File;
        ParseFileCheck(body, s, check);
    } else {
        // The checks are tested by name above, so this branch is left with "log".
        s.check = Step::Check::Log;
        if (!v.is_string() || v.get<std::string>().empty())
            check.Error("\"log\" needs the text a message contains");
        s.expected = v;
    }
}

// An operation is checked against the registry here, before the game runs, so a misspelt name or a
// wrong argument is reported with the other errors of the scenario. Whether the object exists is
// not asked, since a step before this one may create it.
void ParseCall(const json& body, Step& s, Checker& check) {
    if (!body.is_object()) {
        check.Error("\"call\" needs an object");
        return;
    }
    for (auto& [key, value] : body.items())
        if (key != "object" && key != "component" && key != "type" && key != "operation" &&
            key != "arg" && !IsComment(key))
            check.Error("\"call\" has an unknown key '" + key + "'");
    s.target = ReadTarget(body, check, true);
    if (!body.contains("operation") || !body["operation"].is_string()) {
        check.Error("\"call\" needs an \"operation\" name");
        return;
    }
    s.operation = body["operation"].get<std::string>();
    // Points into the step's JSON and is used only within this function; what the step keeps is
    // the converted Value.
    const json* arg = body.contains("arg") ? &body["arg"] : nullptr;
    if (s.target.component) {
        s.argument = ArgumentFor(*s.target.component, s.operation, arg, check);
    } else if (!s.target.object.empty()) {
        // A scene object's own operations (SetActive).
        if (const TypeInfo* so = TypeRegistry::Find(std::type_index(typeid(SceneObject))))
            s.argument = ArgumentFor(*so, s.operation, arg, check);
    }
}

// "PATH" or {"object": PATH, "at": [x, y, z]}.
void ParseClickWorld(const json& v, Step& s, Checker& check) {
    // Both ways of refusing the form share this text. A plain path leaves "at" unset, and the
    // click then goes to the object's position. A point is taken in the object's own space, so it
    // moves, turns and scales with the object.
    const char* const form =
        "\"clickWorld\" needs a path of object names, like \"/Piles/Pile0\", or "
        "{\"object\": PATH, \"at\": [x, y, z]}";
    if (v.is_string() && !v.get<std::string>().empty()) {
        s.path = v.get<std::string>();
        return;
    }
    if (!v.is_object() || !v.contains("object") || !v["object"].is_string() ||
        v["object"].get<std::string>().empty()) {
        check.Error(form);
        return;
    }
    s.path = v["object"].get<std::string>();
    for (auto& [key, value] : v.items())
        if (key != "object" && key != "at" && !IsComment(key))
            check.Error("\"clickWorld\" has an unknown key '" + key + "'");
    if (!v.contains("at")) return;
    const json& at = v["at"];
    if (!at.is_array() || at.size() != 3 || !at[0].is_number() || !at[1].is_number() ||
        !at[2].is_number()) {
        check.Error("\"at\" needs a point [x, y, z] in the object's own space");
        return;
    }
    // Each number is tested before the conversions below, because a double outside float's range
    // must not be converted to float.
    if (!FitsFloat(at[0]) || !FitsFloat(at[1]) || !FitsFloat(at[2])) {
        check.Error("\"at\" " + at.dump() + " holds a number out of range for a float");
        return;
    }
    s.at =
        Vector3(float(at[0].get<double>()), float(at[1].get<double>()), float(at[2].get<double>()));
}

// A scenario runs for at most this long on the virtual clock in one step
// (ten minutes; a longer wait is a mistake, not a test).
constexpr double kMaxWaitSeconds = 600;
// Bounds a single step, not the whole scenario: several "frames" steps in a row may go beyond it
// together.
constexpr int64_t kMaxFrames = 100000;
// 16 shifted by 20 bits is 16777216 bytes, or 16 MiB. Load passes it as the limit for reading the
// file.
constexpr size_t kMaxScenarioBytes = size_t(16) << 20;

// Screenshots are written into the run's folder under a plain name: no
// folders, no way out of it.
std::string ScreenshotNameProblem(const std::string& name) {
    // These two would also fail the test for the ending, but get a clearer reason here.
    if (name == "." || name == "..") return "is not a file name";
    for (char c : name) {
        if (c == '/' || c == '\\')
            return "must be a file name without folders (it is written in the run's folder)";
        // A plain char may be signed, and the bytes of a UTF-8 name from 0x80 up would then be
        // negative and count as control characters. The cast keeps such names allowed.
        if (static_cast<unsigned char>(c) < 0x20) return "contains a control character";
    }
    // Five characters is the shortest name, one before the ending: "a.png" passes and ".png" does
    // not. The comparison is exact, so "a.PNG" is refused. The length is tested first because the
    // subtraction would wrap around for a name shorter than four.
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) return "must end in .png";
    return {};
}

// Fills s from one list entry and returns whether the entry had no error. When it returns false, s
// may be half filled and must not be played; Parse drops it.
bool ParseStep(const json& j, Step& s, Checker& check) {
    if (!j.is_object()) {
        check.Error("a step is an object like {\"wait\": 1}, not " + j.dump());
        return false;
    }
    std::vector<std::string> keys;
    for (auto& [key, value] : j.items())
        if (!IsComment(key)) keys.push_back(key);
    // The one key that is not a comment names the kind: {"wait": 1, "//": "settle"} is a wait,
    // while {"wait": 1, "frames": 2} is refused, since the keys of a JSON object carry no order to
    // play them in.
    if (keys.size() != 1) {
        check.Error(keys.empty() ? "the step is empty"
                                 : "a step has one kind; this one has " +
                                       std::to_string(keys.size()) + " keys");
        return false;
    }
    const std::string& kind = keys[0];
    const json& v = j[kind];
    if (kind == "wait") {
        s.kind = Step::Kind::Wait;
        if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > kMaxWaitSeconds)
            check.Error(fmt::format("\"wait\" needs seconds from 0 to {}, got {}", kMaxWaitSeconds,
                                    v.dump()));
        else
            s.seconds = v.get<double>();
    } else if (kind == "frames") {
        s.kind = Step::Kind::Frames;
        // A number written as 10.0 is not whole in this sense and is refused; 10 is accepted. Zero
        // is allowed and advances nothing.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > kMaxFrames)
            check.Error(fmt::format("\"frames\" needs a whole number from 0 to {}, got {}",
                                    kMaxFrames, v.dump()));
        else
            s.frames = v.get<int64_t>();
    } else if (kind == "click") {
        s.kind = Step::Kind::Click;
        if (!v.is_string() || v.get<std::string>().empty())
            check.Error("\"click\" needs a path of object names, like \"/Canvas/Buy\"");
        else
            s.path = v.get<std::string>();
    } else if (kind == "clickWorld") {
        s.kind = Step::Kind::ClickWorld;
        ParseClickWorld(v, s, check);
    } else if (kind == "pointer") {
        s.kind = Step::Kind::Pointer;
        if (!v.is_object() || !v.contains("x") || !v.contains("y") || !v["x"].is_number() ||
            !v["y"].is_number()) {
            check.Error("\"pointer\" needs {\"x\": X, \"y\": Y} with an optional \"down\"");
        } else if (!FitsFloat(v["x"]) || !FitsFloat(v["y"])) {
            check.Error("\"pointer\" holds a number out of range for a float");
        } else {
            // Converted only after both coordinates have been found to fit a float.
            s.point = {float(v["x"].get<double>()), float(v["y"].get<double>())};
            if (v.contains("down")) {
                if (!v["down"].is_boolean())
                    check.Error("\"down\" needs true or false");
                else
                    s.down = v["down"].get<bool>();
            }
            for (auto& [key, value] : v.items())
                if (key != "x" && key != "y" && key != "down" && !IsComment(key))
                    check.Error("\"pointer\" has an unknown key '" + key + "'");
        }
    } else if (kind == "key") {
        s.kind = Step::Kind::Key;
        // A string such as "Escape" is a full press. The object form {"name": "Escape", "down":
        // true} sends only the press, which lets other steps run before a later one with false
        // sends the release. A missing name becomes null here and is reported by ParseKey.
        if (v.is_object()) {
            if (auto k = ParseKey(v.value("name", json()), check)) s.key = *k;
            if (!v.contains("down") || !v["down"].is_boolean())
                check.Error("a raw key needs \"down\": true or false");
            else
                s.down = v["down"].get<bool>();
        } else if (auto k = ParseKey(v, check)) {
            s.key = *k;
        }
    } else if (kind == "windowKey") {
        s.kind = Step::Kind::WindowKey;
        // The test for a string comes first because get would throw on another type.
        if (!v.is_string() || !IsSdlKeyName(v.get<std::string>()))
            check.Error("\"windowKey\" needs a key as SDL names it, like \"F11\", not " + v.dump());
        else
            s.windowKey = v.get<std::string>();
    } else if (kind == "axis") {
        s.kind = Step::Kind::Axis;
        // Several axes may be set in one step and take effect before the same frame. Each key is
        // taken as an axis name, so comments cannot be written inside this object.
        if (!v.is_object() || v.empty())
            check.Error("\"axis\" needs {\"Name\": value}");
        else
            for (auto& [name, value] : v.items()) {
                if (!value.is_number())
                    check.Error("axis '" + name + "' needs a number");
                else if (!FitsFloat(value))
                    check.Error("axis '" + name + "' " + value.dump() + " is out of range");
                else
                    s.axes.emplace_back(name, float(value.get<double>()));
            }
    } else if (kind == "call") {
        s.kind = Step::Kind::Call;
        ParseCall(v, s, check);
    } else if (kind == "expect") {
        s.kind = Step::Kind::Expect;
        ParseExpect(v, s, check);
    } else if (kind == "screenshot") {
        s.kind = Step::Kind::Screenshot;
        if (!v.is_string() || v.get<std::string>().empty())
            check.Error("\"screenshot\" needs a file name");
        else if (std::string why = ScreenshotNameProblem(v.get<std::string>()); !why.empty())
            check.Error("\"screenshot\" " + json(v).dump() + ": " + why);
        else
            s.path = v.get<std::string>();
    } else if (kind == "load") {
        s.kind = Step::Kind::Load;
        if (!v.is_string() || v.get<std::string>().empty())
            check.Error("\"load\" needs a scene name from the scene list");
        else
            s.path = v.get<std::string>();
    } else {
        check.Error(
            "unknown step '" + kind +
            "' (known: wait, frames, click, clickWorld, pointer, key, windowKey, axis, call, "
            "expect, "
            "screenshot, load)");
    }
    return check.ok();
}

std::string LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// ---- Running -----------------------------------------------------------------

SceneObject* FindByPath(Engine& engine, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/Canvas/Panel/Buy" splits into the root name Canvas and the rest "Panel/Buy", which the
    // root's own Find follows. With no slash the position is npos, substr takes the whole path,
    // and the root itself is the answer.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    SceneObject* found = nullptr;
    auto look = [&](const Scene& scene) {
        for (auto& root : scene.roots()) {
            // The first match wins. A root with the right name but without the wanted child leaves
            // found null, so another root of the same name still gets its turn.
            if (found) return;
            if (root->name() != rootName) continue;
            found = rest.empty() ? root.get() : root->Find(rest);
        }
    };
    for (auto& scene : engine.scenes().loadedScenes()) look(*scene);
    // Persistent objects are searched last, so an object in a loaded scene wins over one with the
    // same path there.
    if (!found) look(engine.scenes().persistentScene());
    return found;
}

// Gives the first component that the type's own test accepts, in the object's component order. A
// type registered without such a test matches nothing.
Component* ComponentOf(SceneObject& o, const TypeInfo& type) {
    for (auto& c : o.components())
        if (type.isInstance && type.isInstance(c.get())) return c.get();
    return nullptr;
}

// The object a step acts on (an object, or one of its components); null with
// a reason when it is not there.
Object* Resolve(Engine& engine, const Target& t, std::string& reason) {
    if (t.byType) {
        // A type target means the first component that is active and enabled, and the visitor
        // returns false as soon as it has one. An object path has no such condition, so expecting
        // something to be inactive must be written with "object": by type it would simply not be
        // found.
        Component* found = nullptr;
        engine.VisitLoaded(false, [&](SceneObject& o) {
            for (auto& c : o.components())
                if (t.component->isInstance(c.get()) && c->isActiveAndEnabled()) {
                    found = c.get();
                    return false;
                }
            return true;
        });
        if (!found) reason = "no active " + t.component->name + " in the loaded scenes";
        return found;
    }
    SceneObject* o = FindByPath(engine, t.object);
    if (!o) {
        reason = "no object '" + t.object + "' in the loaded scenes";
        return nullptr;
    }
    // Without a component the step works on the scene object, whose own operations, such as
    // SetActive, the parser checked.
    if (!t.component) return o;
    Component* c = ComponentOf(*o, *t.component);
    if (!c) reason = o->path() + " has no " + t.component->name;
    return c;
}

std::string Show(const Value& v) {
    // Quoted as JSON, so that blanks and line breaks are visible and the text looks like the
    // expected value printed beside it.
    if (v.kind() == ValueKind::String) return json(v.AsString()).dump();
    return v.ToString();
}

// How far a read number or point is from the expected one; nullopt when the
// two are not both numbers or points of the same size.
std::optional<double> Distance(const Value& v, const json& e) {
    // For a single number this is the absolute difference, with ints and floats treated alike.
    if (v.kind() == ValueKind::Int || v.kind() == ValueKind::Float) {
        if (!e.is_number()) return std::nullopt;
        return std::fabs(e.get<double>() -
                         (v.kind() == ValueKind::Int ? double(v.AsInt()) : double(v.AsFloat())));
    }
    // Each kind of point is copied into four components, and n remembers how many are real. The
    // loop stops at n, so the zeros that fill up the rest never count. A read (3, 4) against [0,
    // 0] gives the root of 9 + 16, which is 5.
    Vector4 got(0);
    size_t n = 0;
    if (auto* p = v.get_if<Vector2>()) got = Vector4(*p, 0, 0), n = 2;
    if (auto* p = v.get_if<Vector3>()) got = Vector4(*p, 0), n = 3;
    if (auto* p = v.get_if<Vector4>()) got = *p, n = 4;
    if (n == 0 || !e.is_array() || e.size() != n) return std::nullopt;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!e[i].is_number()) return std::nullopt;
        const double d = e[i].get<double>() - got[int(i)];
        sum += d * d;
    }
    return std::sqrt(sum);
}

// Whether a read value is the expected JSON value.
bool Matches(const Value& v, const json& e) {
    // Decides by the kind of the value that was read, not by the JSON type. A JSON value of the
    // wrong type is a mismatch and not an error, so the step fails with both values shown.
    switch (v.kind()) {
        case ValueKind::Bool:
            return e.is_boolean() && e.get<bool>() == v.AsBool();
        // Compared as doubles, so a written 3.0 matches the int 3 and 3.5 matches none.
        case ValueKind::Int:
            return e.is_number() && e.get<double>() == double(v.AsInt());
        case ValueKind::Float: {
            if (!e.is_number()) return false;
            const double want = e.get<double>(), got = v.AsFloat();
            // The tolerance is 0.0001 up to an expected size of 1 and grows with the number beyond
            // that: with 1000 expected, a difference of 0.1 still matches. A fixed tolerance would
            // be finer than a float can hold at large sizes. NaN matches nothing.
            return std::fabs(want - got) <= 1e-4 * std::max(1.0, std::fabs(want));
        }
        case ValueKind::String:
            return e.is_string() && e.get<std::string>() == v.AsString();
        case ValueKind::Enum: {
            const EnumValue* ev = v.get_if<EnumValue>();
            if (e.is_number_integer()) return e.get<int32_t>() == ev->value;
            // A value without type information, or one that no member is named for, has no name
            // and can be matched only by its number.
            const char* member = ev->info ? ev->info->MemberName(ev->value) : nullptr;
            return e.is_string() && member && e.get<std::string>() == member;
        }
        case ValueKind::Object:
        case ValueKind::None: {
            // An object reference is compared by the object's name, not its path, so two objects
            // of the same name cannot be told apart here. Null matches an empty reference.
            Object* o = v.AsObject();
            if (e.is_null()) return o == nullptr;
            return e.is_string() && o && o->name() == e.get<std::string>();
        }
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4: {
            const Vector4 got = v.kind() == ValueKind::Vector2 ? Vector4(*v.get_if<Vector2>(), 0, 0)
                                : v.kind() == ValueKind::Vector3 ? Vector4(*v.get_if<Vector3>(), 0)
                                                                 : *v.get_if<Vector4>();
            // Each component may be off by 0.001, whatever its size. This differs from "within",
            // which measures the distance of the whole point.
            const size_t n = v.kind() == ValueKind::Vector2   ? 2
                             : v.kind() == ValueKind::Vector3 ? 3
                                                              : 4;
            if (!e.is_array() || e.size() != n) return false;
            for (size_t i = 0; i < n; ++i)
                if (!e[i].is_number() || std::fabs(e[i].get<double>() - got[int(i)]) > 1e-3)
                    return false;
            return true;
        }
        default:
            return false;
    }
}

class Runner {
  public:
    // Keeps references to the engine and the hooks, so both must outlive the Runner. The log may
    // be null; a "log" step then fails with a reason.
    Runner(Engine& engine, const Scenario::Hooks& hooks, const ScenarioLog* log)
        : engine_(engine), hooks_(hooks), log_(log) {}

    // Empty when the step held. readNext: a later step reads this step's
    // last picture (a screenshot with nothing but checks and calls between).
    std::string Play(const Step& s, bool readNext) {
        // Set before the switch because Frames reads it for each step. A screenshot step sets it
        // for the case where it has to draw a frame itself.
        drawLast_ = readNext || s.kind == Step::Kind::Screenshot;
        switch (s.kind) {
            case Step::Kind::Wait:
                // Rounds up, so that at least the asked time passes: 0.51 seconds at 60 frames per
                // second is 30.6 and plays 31 frames. The small amount taken off first absorbs
                // rounding in the product, so a result a hair above 30 does not become 31. A wait
                // of 0 plays no frame.
                Frames(int64_t(std::ceil(s.seconds * hooks_.fps - 1e-6)));
                return {};
            case Step::Kind::Frames:
                Frames(s.frames);
                return {};
            case Step::Kind::Click:
                return Click(s.path);
            case Step::Kind::ClickWorld:
                return ClickWorld(s);
            case Step::Kind::Pointer: {
                ScriptedInput* in = Scripted();
                if (!in) return "the game has no input system";
                if (!s.down)
                    in->PointerMove(s.point);
                else if (*s.down)
                    in->PointerDown(s.point);
                else
                    in->PointerUp(s.point);
                // Input is only queued by the calls above; the frame lets the game take it in
                // before the next step looks at the result.
                Frames(1);
                return {};
            }
            case Step::Kind::Key: {
                ScriptedInput* in = Scripted();
                if (!in) return "the game has no input system";
                if (!s.down) {
                    // The press and the release are queued for two separate frames, and the two
                    // frames played below use up both. With a single frame the release would still
                    // be waiting when the next step starts.
                    in->KeyDown(s.key).NextFrame().KeyUp(s.key);
                    Frames(2);
                } else {
                    if (*s.down)
                        in->KeyDown(s.key);
                    else
                        in->KeyUp(s.key);
                    Frames(1);
                }
                return {};
            }
            case Step::Kind::WindowKey:
                // The event goes through the window and not through the scripted input, so without
                // that hook the step fails instead of taking another path.
                if (!hooks_.windowKey) return "\"windowKey\" needs a window run (not --headless)";
                hooks_.windowKey(s.windowKey, true);
                Frames(1);
                hooks_.windowKey(s.windowKey, false);
                Frames(1);
                return {};
            case Step::Kind::Axis: {
                auto* input = engine_.GetModule<InputSystem>();
                if (!input) return "the game has no input system";
                // All overrides are set before the one frame is played, so the game sees the axes
                // change together.
                for (auto& [name, value] : s.axes) input->SetAxisOverride(name, value);
                Frames(1);
                return {};
            }
            case Step::Kind::Call:
                return Call(s);
            case Step::Kind::Expect:
                return Expect(s);
            case Step::Kind::Screenshot: {
                if (!hooks_.screenshot) return "screenshots need the renderer";
                // Something must have been drawn; a frame is added only when
                // a step before failed short of the frame it was to draw.
                if (frames_ == 0 || !lastDrawn_) Frames(1);
                std::string error;
                if (!hooks_.screenshot(s.path, error)) return "screenshot not written: " + error;
                return {};
            }
            case Step::Kind::Load: {
                // The name is turned into an index first, so an unknown scene fails with its own
                // reason and the current scene is left alone.
                const int32_t index = engine_.scenes().IndexOf(s.path);
                if (index < 0) return "there is no scene '" + s.path + "' in the scene list";
                std::string error;
                if (!engine_.scenes().LoadSceneNow(index, LoadSceneMode::Single, &error))
                    return "scene " + s.path + " cannot be loaded: " + error;
                // One frame runs in the new scene before the next step looks for objects in it.
                Frames(1);
                return {};
            }
        }
        return {};
    }

  private:
    // The order within a frame is the beforeFrame hook, the drawing hook, then the engine's step.
    // The time step is fixed and does not depend on how long a frame really takes. The drawing
    // hook is told each time whether the picture is wanted: for 30 frames with drawLast_ set it
    // hears false 29 times and then true. A count of 0 changes neither the engine nor lastDrawn_.
    void Frames(int64_t n) {
        const float dt = 1.0f / float(hooks_.fps);
        for (int64_t i = 0; i < n; ++i) {
            if (hooks_.beforeFrame) hooks_.beforeFrame();
            const bool draw = drawLast_ && i == n - 1;
            if (hooks_.drawFrame) hooks_.drawFrame(draw);
            engine_.Step(dt);
            // Without a drawing hook there is nothing to switch off, so the frame counts as drawn.
            lastDrawn_ = draw || !hooks_.drawFrame;
        }
        frames_ += n;
    }

    // Down in one frame, up in the next; in a window run as the window's own
    // mouse events, so the click takes the player's path through the window.
    void Tap(ScriptedInput& in, Vector2 point) {
        // The hook's presence tells a window run from one without a window. Both ways move to the
        // point first and take two frames, so a scenario keeps its timing in either kind of run.
        if (!hooks_.windowPointer) {
            in.PointerMove(point).Tap(point);
            Frames(2);
            return;
        }
        hooks_.windowPointer(point, std::nullopt);
        hooks_.windowPointer(point, true);
        Frames(1);
        hooks_.windowPointer(point, false);
        Frames(1);
    }

    // Null when the game has no input system. Each caller tests this and turns it into a reason.
    ScriptedInput* Scripted() {
        auto* input = engine_.GetModule<InputSystem>();
        return input ? &input->scripted() : nullptr;
    }

    // Sends no input until the click is known to reach its target: the object must exist, be
    // visible, be a UI element, be interactable if it is a control, and be what lies under its own
    // centre. A click that would miss is reported with the cause instead of showing up as a
    // puzzling failure in a later step.
    std::string Click(const std::string& path) {
        SceneObject* o = FindByPath(engine_, path);
        if (!o) return "no object '" + path + "' in the loaded scenes";
        if (!o->activeInHierarchy()) return o->path() + " is hidden";
        auto* rect = o->GetComponent<ui::RectTransform>();
        if (!rect) return o->path() + " is not a UI element (no RectTransform)";
        if (auto* s = o->GetComponent<ui::Selectable>(); s && !s->IsInteractable())
            return o->path() + " is not interactable";
        auto* ui = engine_.GetModule<ui::UISystem>();
        ScriptedInput* in = Scripted();
        if (!ui || !in) return "the game has no UI system";
        // Steps such as a call change objects without playing a frame, so rectangles from the last
        // layout may be out of date. Both the centre and the raycast below depend on them.
        ui->UpdateLayoutAndTransforms();
        const Vector2 centre = rect->screenRect().center();
        SceneObject* hit = ui->RaycastUI(centre);
        if (!hit) return o->path() + " does not take the pointer at its centre";
        // A hit on a child counts, as with a label that lies over its own button. Anything else in
        // front is named in the reason.
        if (hit != o && !hit->IsChildOf(o))
            return o->path() + " is covered by " + hit->path() + " at its centre";
        Tap(*in, centre);
        return {};
    }

    // Taps where the main camera shows the object (or a point of it); what
    // the tap would reach must be the object or one of its children.
    std::string ClickWorld(const Step& s) {
        SceneObject* o = FindByPath(engine_, s.path);
        if (!o) return "no object '" + s.path + "' in the loaded scenes";
        if (!o->activeInHierarchy()) return o->path() + " is inactive";
        auto* ui = engine_.GetModule<ui::UISystem>();
        ScriptedInput* in = Scripted();
        if (!ui || !in) return "the game has no UI system";
        Camera* camera = Camera::main();
        if (!camera) return "there is no main camera to see " + o->path();
        // Taken when the step plays, so an object that has moved since the scenario began is
        // clicked where it is now.
        const Vector3 world = s.at ? o->TransformPoint(*s.at) : o->position();
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // The depth is tested before x and y are used, because a point behind the camera also
        // projects to a position that may look valid. Written with a negation, the test refuses
        // NaN as well.
        if (!(screen.z > 0)) return o->path() + " is behind the camera";
        const Vector2 point(screen.x, screen.y);
        // Rounded for the messages only; the tap uses the exact point.
        const std::string where = " at (" + fmt::format("{:.0f}, {:.0f}", point.x, point.y) + ")";
        if (!camera->pixelRect().Contains(point)) return o->path() + " is off screen" + where;
        ui->UpdateLayoutAndTransforms();
        const ui::RaycastResult hit = ui->ObjectUnder(point);
        SceneObject* got = hit.object.get();
        if (!got)
            return o->path() + " does not take the pointer" + where +
                   " (no collider there, or no UI::PhysicsRaycaster)";
        if (got != o && !got->IsChildOf(o))
            return o->path() + " is covered by " + got->path() + where;
        Tap(*in, point);
        return {};
    }

    std::string Call(const Step& s) {
        std::string reason;
        // Neither this nor Expect plays a frame, and PictureRead depends on that. What the game
        // does about the call in its own update is therefore seen only after a later step that
        // advances frames.
        Object* target = Resolve(engine_, s.target, reason);
        if (!target) return reason;
        std::string error;
        if (!CallMember(*target, s.operation, s.argument, &error)) return error;
        return {};
    }

    std::string Expect(const Step& s) {
        switch (s.check) {
            case Step::Check::Field: {
                std::string reason;
                Object* target = Resolve(engine_, s.target, reason);
                if (!target) return reason;
                Value v;
                if (!ReadMember(*target, s.field, v, &reason)) return reason;
                if (s.within) {
                    // A given "within" replaces Matches entirely, with its built-in tolerances, so
                    // "within": 0 demands exact equality. No distance at all, as between a text
                    // and a number, fails with a reason of its own.
                    const std::optional<double> d = Distance(v, s.expected);
                    if (!d)
                        return s.field + " is " + Show(v) + ", not comparable with " +
                               s.expected.dump();
                    // Negated so that a NaN distance fails; with a plain "greater than" it would
                    // pass.
                    if (!(*d <= *s.within))
                        return s.field + " is " + Show(v) + ", " + fmt::format("{:.3g}", *d) +
                               " from " + s.expected.dump() + " (within " +
                               fmt::format("{:g}", *s.within) + " expected)";
                    return {};
                }
                if (!Matches(v, s.expected))
                    return s.field + " is " + Show(v) + ", expected " + s.expected.dump();
                return {};
            }
            case Step::Check::Text: {
                std::string reason;
                Object* target = Resolve(engine_, s.target, reason);
                if (!target) return reason;
                // The target may be the label itself or the scene object that carries one. In the
                // second case the first cast gives null and the lookup below fills it in.
                ui::Text* text = dynamic_cast<ui::Text*>(target);
                if (auto* o = dynamic_cast<SceneObject*>(target))
                    text = o->GetComponent<ui::Text>();
                if (!text) return s.target.object + " has no text label";
                if (text->text() != s.expected.get<std::string>())
                    return "the text is " + json(text->text()).dump() + ", expected " +
                           s.expected.dump();
                return {};
            }
            case Step::Check::Active: {
                std::string reason;
                Object* target = Resolve(engine_, s.target, reason);
                if (!target) return reason;
                // For an object this means active together with its parents; for a component it
                // must be enabled too. An object can thus be active while its component is not.
                bool active = false;
                if (auto* o = dynamic_cast<SceneObject*>(target))
                    active = o->activeInHierarchy();
                else if (auto* c = dynamic_cast<Component*>(target))
                    active = c->isActiveAndEnabled();
                if (active != s.expected.get<bool>())
                    return std::string("it is ") + (active ? "active" : "not active");
                return {};
            }
            case Step::Check::Scene: {
                Scene* scene = engine_.scenes().activeScene();
                // With no active scene the name reads "(none)", so the comparison and the message
                // below need no special case. A string is compared with the name and a number with
                // the index.
                const std::string name = scene ? scene->name() : std::string("(none)");
                const int32_t index = engine_.scenes().activeSceneIndex();
                const bool held = s.expected.is_string() ? name == s.expected.get<std::string>()
                                                         : index == s.expected.get<int32_t>();
                if (!held)
                    return "the active scene is " + name + " (" + std::to_string(index) +
                           "), expected " + s.expected.dump();
                return {};
            }
            case Step::Check::Pref: {
                if (!hooks_.readPref) return "preferences cannot be read in this run";
                bool has = false;
                Value v;
                std::string error;
                if (!hooks_.readPref(s.prefKind, s.field, has, v, error)) return error;
                // Whether the key is stored is tested before its value, so a missing key is
                // reported as missing and not as a wrong value.
                if (s.prefHas && has != *s.prefHas)
                    return s.prefKind + " '" + s.field + "' is " + (has ? "" : "not ") + "stored";
                // A key that is not stored may still match, by the value the hook hands back for
                // it; the message marks this with "(not stored)".
                if (!s.expected.is_null() && !Matches(v, s.expected))
                    return s.prefKind + " '" + s.field + "' is " + Show(v) +
                           (has ? "" : " (not stored)") + ", expected " + s.expected.dump();
                return {};
            }
            case Step::Check::File: {
                const std::string path = DataFolder::Path() + s.field;
                std::error_code ec;
                // The error code keeps a file that cannot be examined from throwing: it counts as
                // not there. A folder of that name does not count as a file.
                const bool there = std::filesystem::is_regular_file(path, ec);
                if (there != s.fileExists)
                    return s.field +
                           (there ? " is in the data folder" : " is not in the data folder");
                if (s.pngSize) {
                    if (std::string why = CheckPng(path, *s.pngSize); !why.empty())
                        return s.field + ": " + why;
                }
                return {};
            }
            case Step::Check::Log:
                if (!log_) return "the log is not collected in this run";
                // Searches the messages collected since the log was created, not just those since
                // the last step, so an early message keeps a later check true.
                if (!log_->Contains(s.expected.get<std::string>()))
                    return "no message contains " + s.expected.dump();
                return {};
        }
        return {};
    }

    Engine& engine_;
    const Scenario::Hooks& hooks_;
    const ScenarioLog* log_;
    // Counts the frames of the whole run. At 0 there is no picture yet, and a screenshot as the
    // first step plays one frame to get one.
    int64_t frames_ = 0;
    bool drawLast_ = false;   // the current step's last frame is read back
    bool lastDrawn_ = false;  // the latest frame drew its picture
};

// Whether the picture left by step i is read by a later step: a screenshot
// reached past steps that advance no frame.
bool PictureRead(const std::vector<Step>& steps, size_t i) {
    // Looks ahead from step i. In "frames 10, expect, screenshot" the frames step gets true,
    // because nothing between changes the picture. In "frames 10, wait 1, screenshot" it gets
    // false and the wait gets true, so the ten frames need no picture.
    for (size_t j = i + 1; j < steps.size(); ++j) {
        const Step& s = steps[j];
        if (s.kind == Step::Kind::Screenshot) return true;
        // Lists the steps that play no frame and must agree with Runner::Play. A kind missing here
        // costs a frame: the picture is not drawn in time, lastDrawn_ stays false, and the
        // screenshot plays another frame.
        const bool noFrame = s.kind == Step::Kind::Call || s.kind == Step::Kind::Expect ||
                             (s.kind == Step::Kind::Wait && s.seconds <= 0) ||
                             (s.kind == Step::Kind::Frames && s.frames == 0);
        if (!noFrame) return false;
    }
    return false;
}

}  // namespace

// ---- ScenarioLog -------------------------------------------------------------

ScenarioLog::ScenarioLog() {
    // The sink holds this object's address, so the log must stay where it is for as long as it is
    // installed. Messages are also printed, with the context's name when there is one, since the
    // sink takes over from the default output.
    Log::SetSink([this](const LogEntry& e) {
        messages_.push_back(e.message);
        if (e.contextName.empty())
            std::fprintf(stderr, "[%s] %s\n", Log::LevelName(e.level), e.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", Log::LevelName(e.level), e.message.c_str(),
                         e.contextName.c_str());
    });
}

ScenarioLog::~ScenarioLog() {
    // Runs before the members are destroyed, so no message reaches a list that is gone.
    Log::SetSink(nullptr);
}

// Plain text search within single messages: a text that spans two messages is not found.
bool ScenarioLog::Contains(std::string_view text) const {
    for (auto& m : messages_)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

// ---- Scenario ----------------------------------------------------------------

Scenario::Scenario() = default;
Scenario::~Scenario() = default;

size_t Scenario::stepCount() const {
    return steps_.size();
}

std::unique_ptr<Scenario> Scenario::Parse(std::string_view text, std::vector<std::string>& errors) {
    // Measured on the raw text before a document is built, because dump() below goes one call
    // deeper for each level.
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        errors.push_back(fmt::format("the JSON nests lists and objects more than {} levels deep",
                                     kMaxJsonDepth));
        return nullptr;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        errors.push_back("malformed JSON at " + LineAndColumn(text, e.byte ? e.byte - 1 : 0) +
                         ": " + e.what());
        return nullptr;
    } catch (const json::out_of_range& e) {
        // A number too large for a double ("1e400") is refused as out of range.
        errors.push_back(std::string("malformed JSON: ") + e.what());
        return nullptr;
    }
    // Points to the list inside doc, which must stay alive for the loop. A bare list is used as it
    // is; an object without "steps" falls through and is refused as not being a list.
    const json* list = &doc;
    if (doc.is_object() && doc.contains("steps")) {
        for (auto& [key, value] : doc.items())
            if (key != "steps" && !IsComment(key))
                errors.push_back("unknown key '" + key + "' (a scenario has \"steps\")");
        list = &doc["steps"];
    }
    if (!list->is_array()) {
        errors.push_back("a scenario is a list of steps or {\"steps\": [...]}");
        return nullptr;
    }
    std::unique_ptr<Scenario> scenario(new Scenario());
    int32_t number = 0;
    for (const json& j : *list) {
        Step s;
        // Counted from 1 and raised for refused steps too, so the number in a message is the
        // step's place in the file.
        s.number = ++number;
        s.text = j.dump();
        Checker check(s.number, errors);
        if (ParseStep(j, s, check)) scenario->steps_.push_back(std::move(s));
    }
    // Tests the caller's list and not only what was added here, so the list must be empty on entry
    // for a valid scenario to be returned.
    if (!errors.empty()) return nullptr;
    return scenario;
}

std::unique_ptr<Scenario> Scenario::Load(const std::string& file,
                                         std::vector<std::string>& errors) {
    std::string text, why;
    // A file that cannot be read is reported like a mistake in its text, through the same list, so
    // callers handle one kind of failure.
    if (!ReadRegularFile(file, kMaxScenarioBytes, text, why)) {
        errors.push_back("cannot read the scenario file " + file + ": " + why);
        return nullptr;
    }
    return Parse(text, errors);
}

std::vector<ScenarioFailure> Scenario::Run(Engine& engine, const Hooks& hooks,
                                           const ScenarioLog* log) const {
    std::vector<ScenarioFailure> failures;
    // Made anew for each run, so the frame count starts at 0 and the same Scenario can be run
    // again.
    Runner runner(engine, hooks, log);
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        // An empty reason means the step held. The loop does not stop at a failure, so the result
        // lists the failed steps in the order they were played, and an empty list means that all
        // of them held.
        std::string reason = runner.Play(s, PictureRead(steps_, i));
        if (!reason.empty()) failures.push_back({s.number, s.text, std::move(reason)});
    }
    return failures;
}

std::string Scenario::Describe(const ScenarioFailure& f) {
    // Reads like: step 3 failed: {"click":"/Canvas/Buy"}: no object '/Canvas/Buy' in the loaded
    // scenes.
    return "step " + std::to_string(f.step) + " failed: " + f.text + ": " + f.reason;
}

}  // namespace platform
