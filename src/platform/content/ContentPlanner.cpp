// Reading content files into checked plans: every type, field, value kind,
// enumeration member, reference, operation and argument is checked here, and
// every problem is collected; nothing is created.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/content/ContentDetail.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Component.h"

namespace platform::content_detail {
namespace {

// Depth starts at 0 for a file's root and grows by one for a child. A placement adds one more for
// the prefab's own root, so a prefab placed at depth 3 has its root at 4 and that root's children
// at 5. PlanObject accepts depth 64 and refuses 65, which also bounds its recursion.
constexpr int kMaxObjectDepth = 64;  // children and nested prefabs
// Counted apart from object depth: ReadValue starts at 0 for a field and adds one for a list item
// or a record field. Depth 32 is still read and 33 is refused, which keeps the recursion bounded
// for hostile or mistaken nesting.
constexpr int kMaxValueDepth = 32;   // records and lists inside each other
// The objects one file may create, prefab instances expanded: the nesting
// limit alone does not bound a prefab that places the next one twice. The
// largest scene of the game has a few hundred.
constexpr size_t kMaxObjects = 100000;

// The lookup can give null when the type is not registered, so the helpers below test the result
// before using it. Category compares this pointer for identity, where components and assets are
// matched through IsA.
const TypeInfo* SceneObjectType() {
    return TypeRegistry::Find(std::type_index(typeid(SceneObject)));
}
const TypeInfo* ComponentType() {
    return TypeRegistry::Find(std::type_index(typeid(Component)));
}
const TypeInfo* DataAssetType() {
    return TypeRegistry::Find(std::type_index(typeid(DataAsset)));
}

// Accepts null and answers false, so the result of a failed type lookup can be passed straight in.
// It is also false while Component itself is not registered, since there is then no base to
// compare with.
bool IsComponentType(const TypeInfo* t) {
    const TypeInfo* c = ComponentType();
    return t && c && t->IsA(*c);
}
bool IsAssetType(const TypeInfo* t) {
    const TypeInfo* a = DataAssetType();
    return t && a && t->IsA(*a);
}

// The families of targets a reference field can hold. Any covers both a missing declared type, as
// for an event call's target, and a declared type that belongs to none of the three families.
enum class Want { Any, SceneObject, Component, Asset };
Want Category(const TypeInfo* wanted) {
    if (!wanted) return Want::Any;
    if (wanted == SceneObjectType()) return Want::SceneObject;
    if (IsComponentType(wanted)) return Want::Component;
    if (IsAssetType(wanted)) return Want::Asset;
    return Want::Any;
}

// Puts single quotes around a name for a message and escapes nothing, so a name that itself holds
// a quote appears as written.
std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

std::string FieldList(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const FieldInfo* f : type.AllFields()) names.push_back(f->name);
    return names.empty() ? "it has no authorable fields" : "its fields are: " + JoinNames(names);
}

// Walks from the type up through its bases, so the type's own operations come first. Overloads
// share a name, and a base may declare the same one again; the search in the list gathered so far
// keeps a name from being printed twice.
std::string OperationList(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const TypeInfo* t = &type; t; t = t->base())
        for (auto& op : t->operations)
            if (std::find(names.begin(), names.end(), op.name) == names.end())
                names.push_back(op.name);
    return names.empty() ? "it has no operations" : "its operations are: " + JoinNames(names);
}

// Wording for messages, article included. The listed kinds need "an" or a description of their
// own; the rest become "a " followed by the registry's kind name.
std::string KindName(ValueKind k) {
    switch (k) {
        case ValueKind::Int:
            return "an int";
        case ValueKind::Enum:
            return "an enumeration member";
        case ValueKind::Object:
            return "a reference";
        case ValueKind::None:
            return "no argument";
        case ValueKind::Any:
            return "a record value";
        default:
            return std::string("a ") + ValueKindName(k);
    }
}

// For an enumeration, a reference or a record value the kind alone does not tell an author what to
// write, so the type name is added in brackets. Other kinds are clear without it.
std::string ArgDescription(const OperationInfo& op) {
    if (op.argKind == ValueKind::None) return "no argument";
    if (op.argKind == ValueKind::Enum || op.argKind == ValueKind::Object ||
        op.argKind == ValueKind::Any)
        return KindName(op.argKind) + " (" + op.argName + ")";
    return KindName(op.argKind);
}

// The range test is made on the double, before a caller narrows it to float, because 1e39 fits a
// double but not a float. A number out of range has already been stored in out when false comes
// back, so out may be used only after true.
bool GetNumber(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.number();
    return std::isfinite(out) && std::fabs(out) <= double(FLT_MAX);
}

// Reads n floats from an array (or an object with the given keys).
bool ReadFloats(const Json& j, size_t n, const char* const* keys, float* out) {
    // The count must match exactly, which lets callers try one length and then another on the same
    // value. A bad element stops the loop with the earlier ones already written, so after false
    // the contents of out are not to be used.
    if (j.is_array()) {
        if (j.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            double d;
            if (!GetNumber(j[i], d)) return false;
            out[i] = float(d);
        }
        return true;
    }
    // In the object form the size must equal n and the first n keys must be present, so an
    // additional key makes the whole value fail, a "//" note included. For n = 3, {"x": 1, "y": 2,
    // "z": 3} gives 1, 2, 3 whatever the order of its keys.
    if (j.is_object() && keys) {
        if (j.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            const Json* it = j.find(keys[i]);
            double d;
            if (!it || !GetNumber(*it, d)) return false;
            out[i] = float(d);
        }
        return true;
    }
    return false;
}

// The first number of a list (or object) that a float cannot hold, for a
// message that names it; empty when there is none.
std::string OutOfRangeNumber(const Json& j) {
    // Looks one level deep, at the direct elements, and skips those that are not numbers. A value
    // that is neither list nor object gives an empty string, which callers read as "no range
    // problem".
    if (!j.is_array() && !j.is_object()) return {};
    for (const JsonNode* e : j) {
        if (!e->is_number()) continue;
        const double d = e->number();
        if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) return Describe(*e);
    }
    return {};
}

// Why n floats could not be read: a number out of range, or the wrong shape.
std::string FloatsProblem(const Json& j, const std::string& expected) {
    // Range is asked first because [0, 1e39, 0] has the right shape; telling its author that it
    // must be [x, y, z] would hide the real cause. The text is the second half of a sentence and
    // expects the key or field name in front of it.
    const std::string big = OutOfRangeNumber(j);
    if (!big.empty()) return "holds " + big + ", out of range (a float holds up to 3.4e38)";
    return "must be " + expected + ", got " + Describe(j);
}

// Returns 0 to 15, or -1 for a character that is no hex digit, so the caller can test for a
// negative value before combining two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

// Alpha starts at 1 and stays there for "#RRGGBB" and for three-channel lists. The four-channel
// attempt on a three-element value fails on the size before it writes anything, so the second
// attempt finds the defaults intact. List channels are taken as written, without a clamp to 0..1,
// and c changes only on success.
bool ReadColor(const Json& j, Color& c) {
    float f[4] = {1, 1, 1, 1};
    if (j.is_string()) {
        const std::string_view s = j.string();
        // The size is tested before s[0] is read, so an empty string is turned away without being
        // indexed. Lengths 7 and 9 are '#' with three or four pairs of digits.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // i steps over digit pairs and i / 2 is the channel. "#FF8000" has size 7, so i is 0, 2
        // and 4: red 255/255 = 1, green 128/255 = about 0.502, blue 0. With size 9 a fourth pass
        // at i = 6 reads s[7] and s[8] and replaces the alpha of 1.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            f[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
    } else if (!ReadFloats(j, 4, kRgba, f) && !ReadFloats(j, 3, kRgba, f)) {
        return false;
    }
    c = Color(f[0], f[1], f[2], f[3]);
    return true;
}

// A quaternion as [x, y, z, w], {"x","y","z","w"}, or Euler degrees [x, y, z] / {"euler": [x, y,
// z]}.
bool ReadRotation(const Json& j, Quaternion& q) {
    float f[4];
    // Four numbers are tried first; the exact size test in ReadFloats is what tells a quaternion
    // from Euler angles. The file order is x, y, z, w while the constructor takes w first, hence
    // f[3] in front.
    if (ReadFloats(j, 4, kXyzw, f)) {
        q = Quaternion(f[3], f[0], f[1], f[2]);
        const float len = glm::length(q);
        // A quaternion of almost no length has no direction and dividing by it would give
        // infinities or NaN. Written as a negated comparison, the test also refuses a NaN length.
        // Other lengths are scaled to one: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        if (!(len > 1e-6f)) return false;
        q = q / len;
        return true;
    }
    // Without the "euler" wrapper the value itself is read, so [0, 90, 0] and {"x": 0, "y": 90,
    // "z": 0} both mean 90 degrees about y. The wrapper counts only when it is the object's single
    // key.
    const Json* euler = &j;
    if (j.is_object() && j.size() == 1 && j.contains("euler")) euler = j.find("euler");
    if (ReadFloats(*euler, 3, kXyzw, f)) {
        q = EulerDegrees(Vector3(f[0], f[1], f[2]));
        return true;
    }
    return false;
}

// The notation a content author would type for a kind, as opposed to KindName, which names the
// kind. ReadValue uses it for vectors, colours and quaternions.
const char* ExpectedText(const FieldType& t) {
    switch (t.kind) {
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int:
            return "a whole number";
        case ValueKind::Float:
            return "a number";
        case ValueKind::String:
            return "a string";
        case ValueKind::Vector2:
            return "[x, y]";
        case ValueKind::Vector3:
            return "[x, y, z]";
        case ValueKind::Vector4:
            return "[x, y, z, w]";
        case ValueKind::Color:
            return "[r, g, b], [r, g, b, a] or \"#RRGGBB\"";
        case ValueKind::Quaternion:
            return "Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
        default:
            return "a value";
    }
}

}  // namespace

std::string Planner::What(const Ctx& ctx) {
    return ctx.what.Str();
}

// WhatText holds pointers to names, so carrying one through the reading builds no strings; the
// text is put together here when a message needs it, and the names must still exist then. A
// negative call means a plain field: "field 'speed' of Horse". With call 0 and target set it
// becomes "event 'onClick' of Button, call 0: target".
std::string WhatText::Str() const {
    const std::string f = field ? *field : std::string();
    const std::string o = owner ? *owner : std::string();
    if (call < 0) return "field " + Quote(f) + " of " + o;
    std::string out = "event " + Quote(f) + " of " + o + ", call " + std::to_string(call);
    if (target) out += ": target";
    if (argOp) out += ": argument of " + (argOwner ? *argOwner : std::string()) + "." + *argOp;
    return out;
}

// Builds the JSON pointer by following parent links up to the root and then writing the steps in
// reverse, as in "/objects/0/transform/position". A Loc refers to its parent by address, so the
// parents must outlive it; the planner keeps them as locals further up the call stack.
std::string Loc::Str() const {
    std::vector<const Loc*> chain;
    const Loc* l = this;
    for (; l && !l->isRoot; l = l->parent) chain.push_back(l);
    // The prefix depends on where the climb ended: nothing when the links ran out without a root,
    // the pointer of the root's JSON node when it has a base, otherwise the root's key.
    std::string out = !l ? std::string() : l->base ? l->base->Pointer() : std::string(l->key);
    // The document root prints as "/", which would double the slash once a step is appended. It is
    // cleared here and put back at the end when no step followed.
    if (out == "/") out.clear();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->isIndex)
            out.append("/").append(std::to_string((*it)->index));
        else
            AppendPointerToken(out, (*it)->key);
    }
    return out.empty() ? "/" : out;
}

// Follows parents through prefab borders, because the root of a placed prefab has the placement's
// parent. Names are read at the time of the call, so a message written after a rename shows the
// new name.
std::string PlanNode::Path() const {
    std::vector<const PlanNode*> chain;
    for (const PlanNode* n = this; n; n = n->parent) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) out += "/" + (*it)->name;
    return out;
}

// ---------------------------------------------------------------------------

Planner::Planner(ContentLoader& loader, Plan& plan, std::vector<ContentError>& errors)
    : loader_(loader), plan_(plan), errors_(errors) {}

const TypeInfo* Planner::FindType(std::string_view name) {
    // Keys view names held by the documents being read, which outlive the planner.
    auto it = types_.find(name);
    if (it != types_.end()) return it->second;
    const TypeInfo* t = TypeRegistry::Find(name);
    // A failed lookup is stored as null too, so an unknown type name used many times in a file
    // costs one registry search.
    types_.emplace(name, t);
    return t;
}

// Records the problem and lets planning go on. A null node leaves the object path empty, as for
// file-level problems and data assets. ReadRef compares the number of errors before and after a
// check to see whether it failed, so a failed check has to be reported through here.
void Planner::Error(const Scope& scope, const std::string& where, const PlanNode* node,
                    std::string message) {
    errors_.push_back({scope.file, where, node ? node->Path() : std::string(), std::move(message)});
}

void Planner::AddForeignErrors(const std::string& file, const std::vector<ContentError>& errors) {
    // A broken prefab may be placed many times in one file; its list is copied on the first
    // occasion and skipped afterwards.
    if (std::find(reported_.begin(), reported_.end(), file) != reported_.end()) return;
    reported_.push_back(file);
    for (auto& e : errors)
        if (std::find_if(errors_.begin(), errors_.end(), [&](const ContentError& x) {
                // Lists from different files can overlap: if prefabs A and B both place a broken
                // C, both of their lists carry C's errors. File, location and message decide
                // equality; the object path is left out of the comparison.
                return x.file == e.file && x.location == e.location && x.message == e.message;
            }) == errors_.end())
            errors_.push_back(e);
}

// Returns true when it reported something. Most callers ignore that, since the recorded error is
// enough and the known keys are still worth checking; ReadEvent uses it to skip the call
// concerned.
bool Planner::UnknownKeys(const Json& j, const Loc& loc, const Scope& scope, const PlanNode* node,
                          std::initializer_list<std::string_view> allowed, const char* what) {
    bool bad = false;
    for (const Json* it : j) {
        const std::string_view k = it->key();
        // rfind with position 0 can match only at the start, so this is a prefix test and keys
        // such as "//note" pass in whatever object is checked here.
        if (k.rfind("//", 0) == 0) continue;  // a comment
        // At the top of a file: the script that wrote it (scripts/make-*), for readers.
        if (k == "generated by" && loc.isRoot && !loc.base) {
            // Allowed where the Loc is the document's own root, which holds for scenes, prefabs
            // and data assets alike. The same key deeper in a file falls through to the
            // unknown-key report.
            if (!it->is_string()) {
                Error(scope, loc.Key(k), node,
                      "\"generated by\" names the script that wrote the file, a string; got " +
                          Describe(*it));
                bad = true;
            }
            continue;
        }
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](std::string_view a) { return k == a; })) {
            std::vector<std::string> names(allowed.begin(), allowed.end());
            Error(scope, loc.Key(k), node,
                  "unknown key " + Quote(k) + " in " + what +
                      "; expected one of: " + JoinNames(names));
            bad = true;
        }
    }
    return bad;
}

// ---- Files ------------------------------------------------------------------

void Planner::PlanScene(const Json& doc, const std::string& file) {
    // A root that fails leaves its errors behind and the loop continues, so one pass reports the
    // problems of the whole list. Finish must follow, because references to objects and event
    // calls are still waiting at that point.
    const size_t n = BeginScene(doc, file);
    for (size_t i = 0; i < n; ++i) PlanSceneRoot(i);
}

// Prepares a scene for planning root by root and returns how many roots there are. On a malformed
// file it returns 0, so the caller has no steps to run. The document must stay in memory
// meanwhile, because its list is kept by pointer.
size_t Planner::BeginScene(const Json& doc, const std::string& file) {
    // References and pointers to scopes are held while placements append further ones, here and in
    // PlanPlacement, so the container must not move its elements when it grows.
    Scope& scope = plan_.scopes.emplace_back();
    scope.file = file;
    const Loc root;
    if (!doc.is_object()) {
        Error(scope, root, nullptr,
              "a scene file holds an object {\"objects\": [...]}, not " + Describe(doc));
        return 0;
    }
    UnknownKeys(doc, root, scope, nullptr, {"objects"}, "a scene file");
    const Json* it = doc.find("objects");
    if (!it || !it->is_array()) {
        Error(scope, root.Key("objects"), nullptr,
              "a scene file needs \"objects\": a list of root objects");
        return 0;
    }
    sceneObjects_ = it;
    sceneScope_ = &scope;
    return it->size();
}

void Planner::PlanSceneRoot(size_t i) {
    // Without a successful BeginScene there is no list, and the call does nothing; the same holds
    // for an index past the end.
    if (!sceneObjects_ || i >= sceneObjects_->size()) return;
    const Loc root;
    const Loc objects = root.Key("objects");
    auto node = PlanObject((*sceneObjects_)[i], objects.At(i), nullptr, *sceneScope_, 0);
    if (!node) return;
    // The scope gets a plain pointer for path lookups, taken before ownership moves to the plan.
    // The two lists differ for placed prefabs, whose root is listed in their own scope but owned
    // by a parent node or by the outer file's plan.
    sceneScope_->roots.push_back(node.get());
    plan_.roots.push_back(std::move(node));
}

void Planner::PlanPrefab(const Json& doc, const std::string& file) {
    Scope& scope = plan_.scopes.emplace_back();
    scope.file = file;
    // Tells FindPath that object paths in this file begin with the name of its single root instead
    // of being looked up among scene roots.
    scope.prefab = true;
    auto node = PlanObject(doc, Loc{}, nullptr, scope, 0);
    if (!node) return;
    // If the root is itself a placement of another prefab, the name stored is the one after that
    // placement's rename. The inner prefab's scope has already recorded its own name in
    // PlanPlacement.
    scope.rootName = node->name;
    scope.roots.push_back(node.get());
    plan_.roots.push_back(std::move(node));
}

// The type has to be known, a data asset and creatable before the fields can be read, because it
// decides which fields exist; hence a return after the first of these problems. Unknown keys
// beside them do not stop the reading.
void Planner::PlanAsset(const Json& doc, const std::string& file) {
    Scope& scope = plan_.scopes.emplace_back();
    scope.file = file;
    // ReadRef tests this mark to refuse paths of scene objects, which an asset file has no scene
    // to resolve against.
    scope.asset = true;
    const Loc root;
    if (!doc.is_object()) {
        Error(scope, root, nullptr,
              "a data-asset file holds an object {\"type\": ..., \"fields\": {...}}, not " +
                  Describe(doc));
        return;
    }
    UnknownKeys(doc, root, scope, nullptr, {"type", "fields"}, "a data-asset file");
    const Json* t = doc.find("type");
    if (!t || !t->is_string()) {
        Error(scope, root.Key("type"), nullptr,
              "a data-asset file needs \"type\": the asset's registered type name");
        return;
    }
    const std::string_view name = t->string();
    const TypeInfo* type = FindType(name);
    if (!type) {
        Error(scope, root.Key("type"), nullptr, "unknown data-asset type " + Quote(name));
        return;
    }
    if (!IsAssetType(type)) {
        Error(scope, root.Key("type"), nullptr, type->name + " is not a data-asset type");
        return;
    }
    if (!type->create || type->isAbstract) {
        Error(scope, root.Key("type"), nullptr, type->name + " is abstract and cannot be created");
        return;
    }
    // "fields" may be absent, and the plan then holds the type with no values. Fields are read
    // without a node, so their errors carry a location but no object path.
    plan_.assetType = type;
    if (const Json* f = doc.find("fields"))
        ReadFields(*type, *f, root.Key("fields"), scope, nullptr, plan_.assetFields);
}

// ---- Objects ------------------------------------------------------------------

std::unique_ptr<PlanNode> Planner::PlanObject(const Json& j, const Loc& loc, PlanNode* parent,
                                              Scope& scope, int depth) {
    // Returns null after a problem that leaves no object to work with; callers drop that entry and
    // continue with its siblings. Errors raised before the node exists name the parent.
    if (depth > kMaxObjectDepth) {
        Error(scope, loc, parent,
              "objects are nested too deeply (more than " + std::to_string(kMaxObjectDepth) +
                  " levels)");
        return nullptr;
    }
    if (!j.is_object()) {
        Error(scope, loc, parent, "expected an object {\"name\": ...}, got " + Describe(j));
        return nullptr;
    }
    // Taken before the counter, so a placement is not counted in its own right. The prefab's root
    // comes back through this function from PlanPlacement and is counted there, along with its
    // children.
    if (j.contains("prefab")) return PlanPlacement(j, loc, parent, scope, depth);
    // Counts over the whole planner, placed prefabs included. Object 100000 is accepted, 100001 is
    // reported and refused, and later ones are refused without another message, which stops an
    // expansion that doubles at each level.
    if (++objects_ > kMaxObjects) {
        // Reported once; planning stops creating objects from here on.
        if (objects_ == kMaxObjects + 1)
            Error(scope, loc, parent,
                  "the file would create more than " + std::to_string(kMaxObjects) +
                      " objects (prefab instances counted with everything they place)");
        return nullptr;
    }
    auto node = std::make_unique<PlanNode>();
    node->parent = parent;
    // A missing name is an error, yet the node gets a placeholder and planning continues so that
    // its other keys are checked in the same run. PatchNode leaves the report to this place for
    // plain objects, which avoids two messages for one mistake.
    const Json* n = j.find("name");
    if (!n || !n->is_string() || n->string().empty()) {
        node->name = "GameObject";
        Error(scope, loc.Key("name"), parent, "an object needs a \"name\": a non-empty string");
    }
    PatchNode(*node, j, loc, scope, depth, Keys::Object);
    return node;
}

std::unique_ptr<PlanNode> Planner::PlanPlacement(const Json& j, const Loc& loc, PlanNode* parent,
                                                 Scope& scope, int depth) {
    const Loc at = loc.Key("prefab");
    // PlanObject has already seen the key, so the result of find can be dereferenced without a
    // test.
    const Json& p = *j.find("prefab");
    if (!p.is_string()) {
        Error(scope, at, parent,
              "\"prefab\" names a prefab by its path under prefabs/, got " + Describe(p));
        return nullptr;
    }
    const std::string path = p.str();
    if (std::string why = ContentSource::CheckPath(path); !why.empty()) {
        Error(scope, at, parent, "bad prefab path " + Quote(path) + ": " + why);
        return nullptr;
    }
    PrefabEntry& entry = loader_.Prefab(path);
    if (entry.state == PrefabEntry::State::Missing) {
        Error(scope, at, parent,
              "no prefab " + Quote(path) + " (expected the file " + entry.file + ")");
        return nullptr;
    }
    // The entry is still being checked further up the call stack, so this placement would expand
    // into itself without end. If A places B and B places A, the stack holds A and B and the
    // message reads "A -> B -> A".
    if (entry.state == PrefabEntry::State::Checking) {
        std::string chain;
        for (auto& s : loader_.prefabStack_) chain += s + " -> ";
        Error(scope, at, parent, "prefab cycle: " + chain + path);
        return nullptr;
    }
    // What remains is a prefab that failed its own check. Its errors are copied under its own file
    // name, and one further error marks the placement that needs it.
    if (entry.state != PrefabEntry::State::Ok) {
        AddForeignErrors(entry.file, entry.errors);
        Error(scope, at, parent,
              "prefab " + Quote(path) + " has errors (listed for " + entry.file + ")");
        return nullptr;
    }
    // A placement plans the prefab's document afresh into nodes of its own, so patching this
    // instance leaves the prefab's stored plan and other instances alone. The new scope makes
    // errors and object paths from that document refer to the prefab file, starting at its root.
    Scope& inner = plan_.scopes.emplace_back();
    inner.file = entry.file;
    inner.prefab = true;
    auto node = PlanObject(*entry.doc, Loc{}, parent, inner, depth + 1);
    if (!node) return nullptr;
    inner.rootName = node->name;  // before the placement renames it
    inner.roots.push_back(node.get());
    // The outer scope is passed here, so references written in the placement resolve against the
    // file that contains it, while those in the prefab's own fields keep the inner scope.
    // Components and children listed in the placement are appended after the prefab's.
    PatchNode(*node, j, loc, scope, depth, Keys::Placement);
    // Overrides run after the placement's own keys, so their paths can also reach children and
    // components that the placement has just added. Paths are relative to the instance root, which
    // makes a rename of that root irrelevant to them.
    if (const Json* ov = j.find("overrides")) {
        const Loc ol = loc.Key("overrides");
        if (!ov->is_array()) {
            Error(scope, ol, node.get(),
                  "\"overrides\" is a list of {\"path\": ..., ...}, got " + Describe(*ov));
        } else {
            // Applied in list order. For simple values such as "active" a later entry replaces an
            // earlier one, and if an entry renames a child, the entries after it must use the new
            // name.
            for (size_t i = 0; i < ov->size(); ++i) PlanOverride(*node, (*ov)[i], ol.At(i), scope);
        }
    }
    return node;
}

// Writes the keys that are present and leaves the rest of the node as it was. This lets the same
// code fill a new object and lay a placement or an override over a planned one. The scope given is
// that of the file the JSON comes from, not of the node's prefab.
void Planner::PatchNode(PlanNode& node, const Json& j, const Loc& loc, Scope& scope, int depth,
                        Keys keys) {
    // The name first: messages about the rest name the object by its path.
    if (const Json* n = j.find("name")) {
        if (n->is_string() && !n->string().empty())
            node.name = n->str();
        else if (keys != Keys::Object)  // objects report a missing name themselves
            Error(scope, loc.Key("name"), &node,
                  "\"name\" must be a non-empty string, got " + Describe(*n));
    }
    // The three forms share most keys. An override may not list components or children: it changes
    // one existing component through "component", and the loop below skips both lists for it as
    // well.
    switch (keys) {
        case Keys::Object:
            UnknownKeys(j, loc, scope, &node,
                        {"name", "tag", "layer", "active", "hideFlags", "transform", "components",
                         "children"},
                        "an object");
            break;
        case Keys::Placement:
            UnknownKeys(j, loc, scope, &node,
                        {"prefab", "name", "tag", "layer", "active", "hideFlags", "transform",
                         "overrides", "components", "children"},
                        "a prefab placement");
            break;
        case Keys::Override:
            UnknownKeys(j, loc, scope, &node,
                        {"path", "name", "tag", "layer", "active", "hideFlags", "transform",
                         "component", "enabled", "fields"},
                        "an override");
            break;
    }
    // Keys with no branch here either belong to the caller, such as "prefab", "overrides", "path"
    // and "component", or were reported by UnknownKeys above. A bad value is reported and the loop
    // goes on to the next key.
    for (const Json* it : j) {
        const std::string_view k = it->key();
        const Json& v = *it;
        const Loc at = loc.Key(k);
        if (k == "name") {
            continue;
        } else if (k == "tag") {
            if (v.is_string())
                node.tag = v.str();
            else
                Error(scope, at, &node, "\"tag\" must be a string, got " + Describe(v));
        } else if (k == "layer") {
            if (v.is_number_integer() && v.integer() >= 0 && v.integer() <= 31)
                node.layer = int32_t(v.integer());
            else
                Error(scope, at, &node,
                      "\"layer\" must be a whole number from 0 to 31, got " + Describe(v));
        } else if (k == "hideFlags") {
            if (v.is_number_integer() && v.integer() >= 0 && v.integer() <= 127)
                node.hideFlags = int32_t(v.integer());
            else
                Error(scope, at, &node,
                      "\"hideFlags\" must be a whole number from 0 to 127, got " + Describe(v));
        } else if (k == "active") {
            if (v.is_boolean())
                node.active = v.boolean();
            else
                Error(scope, at, &node, "\"active\" must be true or false, got " + Describe(v));
        } else if (k == "transform") {
            ReadTransform(node, v, at, scope);
        } else if (k == "components" && keys != Keys::Override) {
            if (!v.is_array()) {
                Error(scope, at, &node,
                      "\"components\" is a list of {\"type\": ..., \"fields\": {...}}, got " +
                          Describe(v));
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i) PlanComponentEntry(node, v[i], at.At(i), scope);
        } else if (k == "children" && keys != Keys::Override) {
            if (!v.is_array()) {
                Error(scope, at, &node, "\"children\" is a list of objects, got " + Describe(v));
                continue;
            }
            // New children go behind those already on the node, so a placement extends the
            // prefab's list. Two children of the same name are accepted here; the clash is
            // reported when a path has to choose between them.
            for (size_t i = 0; i < v.size(); ++i)
                if (auto child = PlanObject(v[i], at.At(i), &node, scope, depth + 1))
                    node.children.push_back(std::move(child));
        }
    }
}

// The three parts are independent: one that is absent keeps the node's value, so an override
// giving only "position" retains the prefab's rotation and scale, and a bad part does not keep the
// others from being checked.
void Planner::ReadTransform(PlanNode& node, const Json& j, const Loc& loc, const Scope& scope) {
    if (!j.is_object()) {
        Error(scope, loc, &node,
              "\"transform\" is an object {\"position\", \"rotation\", \"scale\"}, got " +
                  Describe(j));
        return;
    }
    UnknownKeys(j, loc, scope, &node, {"position", "rotation", "scale"}, "a transform");
    float f[3];
    if (const Json* p = j.find("position")) {
        if (ReadFloats(*p, 3, kXyzw, f))
            node.position = Vector3(f[0], f[1], f[2]);
        else
            Error(scope, loc.Key("position"), &node,
                  "\"position\" " + FloatsProblem(*p, "[x, y, z]"));
    }
    if (const Json* r = j.find("rotation")) {
        if (!ReadRotation(*r, node.rotation))
            Error(scope, loc.Key("rotation"), &node,
                  "\"rotation\" " +
                      FloatsProblem(*r, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]"));
    }
    if (const Json* s = j.find("scale")) {
        if (ReadFloats(*s, 3, kXyzw, f))
            node.scale = Vector3(f[0], f[1], f[2]);
        else
            Error(scope, loc.Key("scale"), &node, "\"scale\" " + FloatsProblem(*s, "[x, y, z]"));
    }
}

// Finds the object inside one prefab instance, patches it like any other node, then optionally
// changes one component on it. A path or component that cannot be found ends this override with an
// error and leaves the other overrides of the list to run.
void Planner::PlanOverride(PlanNode& root, const Json& j, const Loc& loc, Scope& scope) {
    if (!j.is_object()) {
        Error(scope, loc, &root,
              "an override is an object {\"path\": ..., ...}, got " + Describe(j));
        return;
    }
    const Json* p = j.find("path");
    if (!p || !p->is_string()) {
        Error(scope, loc.Key("path"), &root,
              "an override needs \"path\": the object inside the prefab (\"\" for its root, "
              "\"Body/Saddle\" below it)");
        return;
    }
    // Walk the relative path inside the instance.
    PlanNode* target = &root;
    std::string_view rest = p->string();
    // An empty path skips the loop and means the instance root. For "Body/Saddle" the first pass
    // takes "Body" and leaves "Saddle"; the second finds no slash, takes the rest and ends.
    // Matches are counted even after the first, because a path through two children of the same
    // name has no single meaning.
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        PlanNode* next = nullptr;
        int count = 0;
        for (auto& c : target->children)
            if (c->name == part) {
                if (!next) next = c.get();
                ++count;
            }
        if (!next) {
            Error(scope, loc.Key("path"), target,
                  "no object " + Quote(p->str()) + " in this prefab instance: " + target->Path() +
                      " has no child " + Quote(part));
            return;
        }
        if (count > 1) {
            Error(scope, loc.Key("path"), target,
                  "the override path " + Quote(p->str()) +
                      " is ambiguous: " + std::to_string(count) + " children of " + target->Path() +
                      " are named " + Quote(part));
            return;
        }
        target = next;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // The object's own keys are applied before the component is looked up, so they are checked
    // even if the component part fails. Depth is 0 because an override cannot add children and the
    // value is not used.
    PatchNode(*target, j, loc, scope, 0, Keys::Override);
    const Json* c = j.find("component");
    if (!c) {
        // These two keys have an effect solely on a component, so giving them without naming one
        // is reported instead of being ignored.
        if (j.contains("fields") || j.contains("enabled"))
            Error(scope, loc, target,
                  "an override of fields or \"enabled\" needs \"component\": the component's type");
        return;
    }
    if (!c->is_string()) {
        Error(scope, loc.Key("component"), target,
              "\"component\" must be a type name, got " + Describe(*c));
        return;
    }
    const std::string_view typeName = c->string();
    const TypeInfo* type = FindType(typeName);
    if (!type) {
        Error(scope, loc.Key("component"), target, "unknown component type " + Quote(typeName));
        return;
    }
    // The first component that is the named type or derives from it is chosen. With two of the
    // same type on an object, the second cannot be reached by an override; naming a base type
    // selects the earliest component derived from it.
    PlanComponent* pc = nullptr;
    for (auto& comp : target->components)
        if (comp.type->IsA(*type)) {
            pc = &comp;
            break;
        }
    if (!pc) {
        std::vector<std::string> names;
        for (auto& comp : target->components) names.push_back(comp.type->name);
        Error(scope, loc.Key("component"), target,
              "the object has no component " + type->name + " to override" +
                  (names.empty() ? std::string(" (it has none)")
                                 : " (it has: " + JoinNames(names) + ")"));
        return;
    }
    if (const Json* e = j.find("enabled")) {
        if (e->is_boolean())
            pc->enabled = e->boolean();
        else
            Error(scope, loc.Key("enabled"), target,
                  "\"enabled\" must be true or false, got " + Describe(*e));
    }
    // Field names are looked up on the component's actual type, so an override that names a base
    // type can still set fields of the derived one. Values are appended behind those the prefab
    // gave, which keeps the prefab's value ahead of the override's.
    if (const Json* f = j.find("fields"))
        ReadFields(*pc->type, *f, loc.Key("fields"), scope, target, pc->fields);
}

void Planner::PlanComponentEntry(PlanNode& node, const Json& j, const Loc& loc, Scope& scope) {
    if (!j.is_object()) {
        Error(scope, loc, &node,
              "a component is an object {\"type\": ..., \"fields\": {...}}, got " + Describe(j));
        return;
    }
    UnknownKeys(j, loc, scope, &node, {"type", "enabled", "fields"}, "a component");
    const Json* t = j.find("type");
    if (!t || !t->is_string()) {
        Error(scope, loc.Key("type"), &node,
              "a component needs \"type\": its registered type name");
        return;
    }
    const std::string_view name = t->string();
    const TypeInfo* type = FindType(name);
    const Loc tl = loc.Key("type");
    if (!type) {
        Error(scope, tl, &node, "unknown component type " + Quote(name));
        return;
    }
    // Tested before the component check so the author learns that the name is a record type, where
    // the later message would only say that it is not registered as a component.
    if (type->isRecord) {
        Error(scope, tl, &node, type->name + " is a record type, not a component");
        return;
    }
    if (!IsComponentType(type)) {
        Error(scope, tl, &node,
              type->name + (IsAssetType(type) ? " is a data-asset type, not a component"
                                              : " is not registered as a component (no Base<> "
                                                "chain to platform::Component)"));
        return;
    }
    if (!type->create || type->isAbstract) {
        Error(scope, tl, &node, type->name + " is abstract and cannot be added to an object");
        return;
    }
    // Added before "enabled" and "fields" are read. A component with a bad field therefore still
    // exists for Resolve, and references to it raise no follow-up errors. Its position in this
    // list is what componentIndex later refers to.
    PlanComponent& pc = node.components.emplace_back();
    pc.type = type;
    if (const Json* e = j.find("enabled")) {
        if (e->is_boolean())
            pc.enabled = e->boolean();
        else
            Error(scope, loc.Key("enabled"), &node,
                  "\"enabled\" must be true or false, got " + Describe(*e));
    }
    if (const Json* f = j.find("fields"))
        ReadFields(*type, *f, loc.Key("fields"), scope, &node, pc.fields);
}

// Reads an object of field values against a type's registered fields and appends those that pass.
// Fields not mentioned produce no entry. An unknown field or a bad value is reported and skipped,
// so the rest are still checked.
void Planner::ReadFields(const TypeInfo& type, const Json& j, const Loc& loc, const Scope& scope,
                         const PlanNode* node, std::vector<FieldValue>& out) {
    if (!j.is_object()) {
        Error(scope, loc, node, "\"fields\" is an object of field values, got " + Describe(j));
        return;
    }
    out.reserve(out.size() + j.size());
    for (const Json* it : j) {
        const FieldInfo* f = type.FindField(it->key());
        const Loc at = loc.Key(it->key());
        if (!f) {
            Error(scope, at, node,
                  type.name + " has no field " + Quote(it->key()) + "; " + FieldList(type));
            continue;
        }
        PlanValue v;
        const Ctx ctx{&scope, node, WhatText{&type.name, &f->name}};
        // The file check runs after the value has proved to be of the right kind, so a wrong kind
        // produces one message and not two. A value that fails either test is left out of the
        // plan.
        if (ReadValue(*f->type, *it, at, ctx, v, 0) && CheckContentFile(*f, *it, at, ctx))
            out.push_back({f, std::move(v)});
    }
}

// A field naming a content file (a texture, a sound, a mesh) must name a
// regular file inside the content folder; empty names no file.
bool Planner::CheckContentFile(const FieldInfo& f, const Json& j, const Loc& loc, const Ctx& ctx) {
    // Fields not marked as content files, and empty strings, pass at once. The folder belonging to
    // the field is put in front of the written text, and the message shows both, since the author
    // sees only the short form in the file.
    if (!f.contentFile || !j.is_string() || j.string().empty()) return true;
    const std::string path = f.contentFolder + j.str();
    // A leading slash is caught on the text as written, because once the folder is in front the
    // path no longer starts with it.
    const std::string why = j.string().front() == '/'
                                ? "the path must be relative to the content folder"
                                : loader_.source().FileProblem(path);
    if (why.empty()) return true;
    Error(*ctx.scope, loc, ctx.node,
          What(ctx) + ": bad content file " + Quote(j.str()) + " (" + path + "): " + why);
    return false;
}

// ---- Values -----------------------------------------------------------------

bool Planner::ReadValue(const FieldType& t, const Json& j, const Loc& loc, const Ctx& ctx,
                        PlanValue& out, int depth) {
    // Turns one JSON value into the part of PlanValue that fits its kind: scalar, ref, items,
    // record or calls. False means at least one error was reported; out may then be half filled,
    // and callers discard it.
    auto what = [&] { return What(ctx); };
    auto wrong = [&](const std::string& expected) {
        Error(*ctx.scope, loc, ctx.node,
              what() + ": expected " + expected + ", got " + Describe(j));
        return false;
    };
    if (depth > kMaxValueDepth) {
        Error(*ctx.scope, loc, ctx.node, what() + ": values are nested too deeply");
        return false;
    }
    switch (t.kind) {
        case ValueKind::Bool:
            if (!j.is_boolean()) return wrong("true or false");
            out.scalar = Value(j.boolean());
            return true;
        case ValueKind::Int: {
            // Reading through a double accepts a whole number however it is written: 3.0 equals
            // its floor and gives 3, while 3.5 differs from its floor of 3 and is refused. A
            // double holds all 32-bit integers exactly, so the limits are compared without
            // rounding; 2147483648 is just too large.
            double d;
            if (!GetNumber(j, d) || d != std::floor(d) || d < double(INT32_MIN) ||
                d > double(INT32_MAX))
                return wrong("a whole number (32-bit int)");
            out.scalar = Value(int32_t(int64_t(d)));
            return true;
        }
        case ValueKind::Float: {
            double d;
            if (!GetNumber(j, d)) return wrong("a number (float)");
            out.scalar = Value(float(d));
            return true;
        }
        case ValueKind::String:
            if (!j.is_string()) return wrong("a string");
            out.scalar = Value(j.str());
            return true;
        case ValueKind::Enum: {
            const EnumInfo* info = t.enumInfo ? t.enumInfo() : nullptr;
            if (!info) {
                Error(*ctx.scope, loc, ctx.node,
                      what() + ": its enumeration " + t.cppName +
                          " is not registered (RegisterEnum)");
                return false;
            }
            // The member names are gathered before the value is looked at because both messages
            // below list them. Members are written by name; a number is refused even if some
            // member has that value.
            std::vector<std::string> names;
            for (auto& [n, v] : info->members) names.push_back(n);
            if (!j.is_string())
                return wrong("a member name of " + info->name + " (one of: " + JoinNames(names) +
                             ")");
            int32_t value = 0;
            if (!info->Parse(j.string(), value)) {
                Error(*ctx.scope, loc, ctx.node,
                      what() + ": " + Quote(j.str()) + " is not a member of " + info->name +
                          "; expected one of: " + JoinNames(names));
                return false;
            }
            out.scalar = Value(EnumValue{info, value});
            return true;
        }
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4: {
            const size_t n = t.kind == ValueKind::Vector2   ? 2
                             : t.kind == ValueKind::Vector3 ? 3
                                                            : 4;
            float f[4] = {0, 0, 0, 0};
            if (!ReadFloats(j, n, kXyzw, f)) {
                // The range problem gets its own message here, since the general one would ask for
                // a shape the value already has.
                if (const std::string big = OutOfRangeNumber(j); !big.empty()) {
                    Error(*ctx.scope, loc, ctx.node,
                          what() + ": " + FloatsProblem(j, ExpectedText(t)));
                    return false;
                }
                return wrong(ExpectedText(t));
            }
            if (n == 2) out.scalar = Value(Vector2(f[0], f[1]));
            if (n == 3) out.scalar = Value(Vector3(f[0], f[1], f[2]));
            if (n == 4) out.scalar = Value(Vector4(f[0], f[1], f[2], f[3]));
            return true;
        }
        case ValueKind::Color: {
            Color c;
            if (!ReadColor(j, c)) return wrong(ExpectedText(t));
            out.scalar = Value(c);
            return true;
        }
        case ValueKind::Quaternion: {
            Quaternion q;
            if (!ReadRotation(j, q)) return wrong(ExpectedText(t));
            out.scalar = Value(q);
            return true;
        }
        case ValueKind::Object: {
            // A reference without a setter cannot be written from content. CheckCall gives its
            // argument types a dummy setter so that they pass this test.
            if (!t.set) {
                Error(*ctx.scope, loc, ctx.node,
                      what() + ": a " + t.cppName + " cannot be authored; store it as a Ref<" +
                          t.refName + ">");
                return false;
            }
            const TypeInfo* wanted = t.refType ? t.refType() : nullptr;
            // A null type is tolerated only for a reference declared as "Object", where it stands
            // for no restriction on the target. For other names it means the type was not
            // registered.
            if (!wanted && t.refName != "Object") {
                Error(*ctx.scope, loc, ctx.node,
                      what() + ": its type " + t.refName + " is not registered");
                return false;
            }
            return ReadRef(wanted, wanted ? wanted->name : "any object", j, loc, ctx, out.ref,
                           true);
        }
        case ValueKind::List: {
            if (!j.is_array())
                return wrong(t.fixedSize ? "a list of " + std::to_string(t.fixedSize) : "a list");
            if (t.fixedSize && j.size() != t.fixedSize)
                return wrong("a list of exactly " + std::to_string(t.fixedSize));
            // Sized in advance so that an item can be filled in place. A fixedSize of 0 means the
            // list may have any length.
            out.items.resize(j.size());
            bool ok = true;
            // "ok &=" still makes the call after an earlier failure, so the errors of all items
            // are reported in one run; "ok = ok && ..." would stop at the first bad item.
            for (size_t i = 0; i < j.size(); ++i)
                ok &= ReadValue(*t.element, j[i], loc.At(i), ctx, out.items[i], depth + 1);
            return ok;
        }
        case ValueKind::Record: {
            const TypeInfo* rec = t.record ? t.record() : nullptr;
            if (!rec) {
                Error(*ctx.scope, loc, ctx.node,
                      what() + ": its record type " + t.cppName +
                          " is not registered (RegisterRecord)");
                return false;
            }
            if (!j.is_object()) return wrong("an object with fields of " + rec->name);
            // Record fields are optional: those present are read and the others get no entry. One
            // bad field makes the record fail as a whole, but the remaining fields are still
            // checked.
            bool ok = true;
            for (const Json* it : j) {
                const FieldInfo* f = rec->FindField(it->key());
                const Loc at = loc.Key(it->key());
                if (!f) {
                    Error(*ctx.scope, at, ctx.node,
                          "record " + rec->name + " has no field " + Quote(it->key()) + "; " +
                              FieldList(*rec));
                    ok = false;
                    continue;
                }
                PlanValue v;
                // Messages inside the record name it and its field as the owner, while the scope
                // and object stay those of the outer field.
                const Ctx inner{ctx.scope, ctx.node, WhatText{&rec->name, &f->name}};
                if (ReadValue(*f->type, *it, at, inner, v, depth + 1) &&
                    CheckContentFile(*f, *it, at, inner))
                    out.record.push_back({f, std::move(v)});
                else
                    ok = false;
            }
            return ok;
        }
        case ValueKind::Event:
            return ReadEvent(t, j, loc, ctx, out);
        default:
            Error(*ctx.scope, loc, ctx.node, what() + ": a " + t.cppName + " cannot be authored");
            return false;
    }
}

bool Planner::ReadRef(const TypeInfo* wanted, const std::string& wantedName, const Json& j,
                      const Loc& loc, const Ctx& ctx, RefSpec*& out, bool allowNull,
                      const Json* sideComponent) {
    const Want want = Category(wanted);
    auto what = [&] { return What(ctx); };
    auto fail = [&](const Loc& at, const std::string& message) {
        Error(*ctx.scope, at, ctx.node, what() + ": " + message);
        return false;
    };
    // Cleared first, so out is null on each failure path. It is null on success too when a null
    // reference is allowed, so callers that pass allowNull must expect true together with a null
    // pointer.
    out = nullptr;
    if (j.is_null()) {
        if (allowNull) return true;
        return fail(loc, "expected a reference to " + wantedName + ", got null");
    }
    RefSpec r;
    std::string_view componentName;
    bool hasComponent = false;
    Loc componentLoc = loc.Key("component");
    if (j.is_string()) {
        r.path = j.str();
        // The short form decides by its first character: "/Canvas/Button" is an object path,
        // "horses/Thunder" an asset path. A prefab has no short form and needs {"prefab": ...}.
        r.kind = !r.path.empty() && r.path[0] == '/' ? RefSpec::Kind::Object : RefSpec::Kind::Asset;
        // Passed by ReadEvent when "component" stands beside the target in the call. Errors about
        // it are placed at the call, one level above this reference, which is why loc must have a
        // parent in this case.
        if (sideComponent) {
            if (!sideComponent->is_string())
                return fail(loc.parent->Key("component"),
                            "\"component\" must be a type name, got " + Describe(*sideComponent));
            componentName = sideComponent->string();
            hasComponent = true;
            componentLoc = loc.parent->Key("component");
        }
    } else if (j.is_object()) {
        int forms = 0;
        for (const Json* it : j) {
            const std::string_view k = it->key();
            if (k == "path" || k == "asset" || k == "prefab") {
                ++forms;
                if (!it->is_string())
                    return fail(loc.Key(k), "\"" + std::string(k) + "\" must be a string, got " +
                                                Describe(*it));
                r.path = it->str();
                r.kind = k == "path"    ? RefSpec::Kind::Object
                         : k == "asset" ? RefSpec::Kind::Asset
                                        : RefSpec::Kind::Prefab;
            } else if (k == "component") {
                if (!it->is_string())
                    return fail(loc.Key(k),
                                "\"component\" must be a type name, got " + Describe(*it));
                componentName = it->string();
                hasComponent = true;
            } else if (k.rfind("//", 0) != 0) {
                return fail(loc.Key(k), "unknown key " + Quote(k) +
                                            " in a reference; expected \"path\", \"asset\" or "
                                            "\"prefab\", and \"component\"");
            }
        }
        // {"asset": ..., "prefab": ...} counts 2 and {"component": ...} alone counts 0; both are
        // refused because neither names one target. Without this test the last key read would
        // silently win.
        if (forms != 1)
            return fail(
                loc,
                "a reference names exactly one of \"path\" (an object), \"asset\" or \"prefab\"");
        // FindPath removes the first character without looking at it and depends on this check. In
        // the short form the leading slash is what made the reference an object path to begin
        // with.
        if (r.kind == RefSpec::Kind::Object && (r.path.empty() || r.path[0] != '/'))
            return fail(loc.Key("path"),
                        "an object path starts at the root, like \"/Canvas/StatsBar\"; got " +
                            Quote(r.path));
    } else {
        return fail(loc, "expected a reference to " + wantedName +
                             " (an object path such as \"/Canvas/Button\", an asset path, "
                             "{\"prefab\": ...} or null), got " +
                             Describe(j));
    }

    // Naming a component narrows the reference, so it must agree with what the field holds: a
    // derived type is accepted for a field of its base, the reverse is not. Scene-object fields,
    // asset fields and asset targets have no place for one.
    if (hasComponent) {
        const TypeInfo* c = FindType(componentName);
        if (!c) return fail(componentLoc, "unknown component type " + Quote(componentName));
        if (!IsComponentType(c)) return fail(componentLoc, c->name + " is not a component type");
        if (want == Want::SceneObject)
            return fail(componentLoc,
                        "the field holds a scene object, so the reference cannot name a component");
        if (want == Want::Asset)
            return fail(componentLoc, "the field holds a data asset, not a component");
        if (want == Want::Component && !c->IsA(*wanted))
            return fail(componentLoc, c->name + " is not a " + wanted->name);
        if (r.kind == RefSpec::Kind::Asset)
            return fail(componentLoc, "a data asset has no components");
        r.component = c;
    }
    r.wanted = wanted;
    r.scope = ctx.scope;
    r.from = ctx.node;
    // The Loc chain lives on the call stack and is gone by the time Finish runs. The JSON node is
    // kept in its place, and Resolve asks it for its pointer, so the document must outlive
    // planning.
    r.at = &j;
    r.what = ctx.what;

    if (r.kind == RefSpec::Kind::Object) {
        if (want == Want::Asset)
            return fail(loc, "expected the path of a data asset (" + wantedName +
                                 "), got the object path " + Quote(r.path));
        if (ctx.scope->asset)
            return fail(loc, "a data asset cannot refer to scene objects (" + Quote(r.path) + ")");
        // The target may stand later in the file or be renamed by an override, so object paths
        // wait for Finish. The pending list and the plan value both keep this address, so
        // plan_.refs must not move its elements as it grows.
        RefSpec& stored = plan_.refs.emplace_back(std::move(r));
        plan_.pendingRefs.push_back(&stored);
        out = &stored;
        return true;
    }
    if (r.kind == RefSpec::Kind::Asset && (want == Want::SceneObject || want == Want::Component))
        return fail(loc, "expected " + wantedName +
                             " in the scene (an object path starts with '/'), got " +
                             Quote(r.path));
    if (r.kind == RefSpec::Kind::Prefab && want == Want::Asset)
        return fail(loc, "expected a data asset (" + wantedName + "), got a prefab");
    // The two checks return nothing; growth of the error list shows that one failed. In that case
    // the stored reference stays in plan_.refs with resolved unset and no value pointing to it.
    const size_t before = errors_.size();
    RefSpec& stored = plan_.refs.emplace_back(std::move(r));
    if (stored.kind == RefSpec::Kind::Asset)
        CheckAssetRef(stored, loc, ctx);
    else
        CheckPrefabRef(stored, loc, ctx);
    if (errors_.size() != before) return false;
    out = &stored;
    return true;
}

void Planner::CheckAssetRef(RefSpec& r, const Loc& loc, const Ctx& ctx) {
    if (std::string why = ContentSource::CheckPath(r.path); !why.empty()) {
        Error(*ctx.scope, loc, ctx.node, r.what.Str() + ": bad asset path " + Quote(r.path) + ": " + why);
        return;
    }
    const TypeInfo* type = nullptr;
    // An asset already loaded is judged by the type of the live object and its file is not
    // consulted. Otherwise the loader's entry for the file supplies the type.
    if (DataAsset* loaded = loader_.engine_.assets().Find(r.path)) {
        type = TypeRegistry::Of(*loaded);
    } else {
        AssetEntry& e = loader_.Asset(r.path);
        if (e.state == AssetEntry::State::Missing) {
            Error(*ctx.scope, loc, ctx.node,
                  r.what.Str() + ": no data asset " + Quote(r.path) + " (expected the file " + e.file +
                      ")");
            return;
        }
        // Data assets that refer to each other in a ring are refused, because the asset being
        // reached is itself still being checked further up the stack.
        if (e.state == AssetEntry::State::Checking) {
            std::string chain;
            for (auto& s : loader_.assetStack_) chain += s + " -> ";
            Error(*ctx.scope, loc, ctx.node,
                  r.what.Str() + ": data assets refer to each other in a cycle: " + chain + r.path);
            return;
        }
        if (e.state != AssetEntry::State::Ok) {
            AddForeignErrors(e.file, e.errors);
            Error(*ctx.scope, loc, ctx.node,
                  r.what.Str() + ": data asset " + Quote(r.path) + " has errors (listed for " + e.file +
                      ")");
            return;
        }
        type = e.type;
    }
    // With no wanted type, as for an event target, whatever asset was found is accepted, and
    // targetType is stored for CheckCall. When a type is wanted, an asset whose own type is
    // unknown is refused.
    if (r.wanted && (!type || !type->IsA(*r.wanted))) {
        Error(*ctx.scope, loc, ctx.node,
              r.what.Str() + ": data asset " + Quote(r.path) + " is a " +
                  (type ? type->name : std::string("unregistered type")) + ", expected a " +
                  r.wanted->name);
        return;
    }
    r.targetType = type;
    r.resolved = true;
}

void Planner::CheckPrefabRef(RefSpec& r, const Loc& loc, const Ctx& ctx) {
    if (std::string why = ContentSource::CheckPath(r.path); !why.empty()) {
        Error(*ctx.scope, loc, ctx.node,
              r.what.Str() + ": bad prefab path " + Quote(r.path) + ": " + why);
        return;
    }
    PrefabEntry& e = loader_.Prefab(r.path);
    if (e.state == PrefabEntry::State::Missing) {
        Error(*ctx.scope, loc, ctx.node,
              r.what.Str() + ": no prefab " + Quote(r.path) + " (expected the file " + e.file + ")");
        return;
    }
    // Unlike a placement, a reference to a prefab that is still being checked is no cycle error:
    // it names the template and expands nothing. The component list is not complete at this
    // moment, so a component named by the reference cannot be looked up.
    if (e.state == PrefabEntry::State::Checking) {
        // A prefab that refers to itself as a template: its root is what it gets.
        if (r.component) {
            Error(*ctx.scope, loc, ctx.node,
                  r.what.Str() + ": a prefab referring to itself can only refer to its root object");
            return;
        }
        r.targetType = SceneObjectType();
        r.resolved = true;
        return;
    }
    if (e.state != PrefabEntry::State::Ok) {
        AddForeignErrors(e.file, e.errors);
        Error(*ctx.scope, loc, ctx.node,
              r.what.Str() + ": prefab " + Quote(r.path) + " has errors (listed for " + e.file + ")");
        return;
    }
    // A component named in the file goes first because it may be narrower than the field's type;
    // next comes the field's own component type. With neither, the reference is to the prefab's
    // root object.
    const TypeInfo* search = r.component                             ? r.component
                             : Category(r.wanted) == Want::Component ? r.wanted
                                                                     : nullptr;
    if (!search) {
        r.targetType = SceneObjectType();
        r.resolved = true;
        return;
    }
    const PlanNode& root = *e.plan->roots.front();
    // The first component that fits is taken, in the order of the prefab's plan, and its index is
    // stored along with its actual type, which may be derived from the one searched for.
    for (size_t i = 0; i < root.components.size(); ++i)
        if (root.components[i].type->IsA(*search)) {
            r.componentIndex = int32_t(i);
            r.targetType = root.components[i].type;
            r.resolved = true;
            return;
        }
    Error(*ctx.scope, loc, ctx.node,
          r.what.Str() + ": the root of prefab " + Quote(r.path) + " has no component " + search->name);
}

// ---- Events -------------------------------------------------------------------

bool Planner::ReadEvent(const FieldType& t, const Json& j, const Loc& loc, const Ctx& ctx,
                        PlanValue& out) {
    auto what = [&] { return "event " + Quote(*ctx.what.field) + " of " + *ctx.what.owner; };
    if (!j.is_array()) {
        Error(*ctx.scope, loc, ctx.node,
              what() + ": expected a list of calls {\"target\": ..., \"operation\": ...}, got " +
                  Describe(j));
        return false;
    }
    // A bad call is skipped and the following ones are still checked. False at the end makes the
    // caller drop the whole event value, including its good calls.
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        const Loc at = loc.At(i);
        if (!c.is_object()) {
            Error(*ctx.scope, at, ctx.node,
                  what() + ": a call is an object {\"target\": ..., \"operation\": ...}, got " +
                      Describe(c));
            ok = false;
            continue;
        }
        // A call with an unknown key is abandoned here, where other objects continue: a misspelt
        // "argument" would otherwise lead on to a misleading complaint about a missing one.
        if (UnknownKeys(c, at, *ctx.scope, ctx.node,
                        {"target", "component", "operation", "argument", "eventValue"},
                        "an event call")) {
            ok = false;
            continue;
        }
        // The value and the pending entry point at this element, so plan_.calls must keep
        // addresses stable. A call that fails below stays in the container but is added to neither
        // list.
        PlanCall& call = plan_.calls.emplace_back();
        const Json* op = c.find("operation");
        if (!op || !op->is_string() || op->string().empty()) {
            Error(*ctx.scope, at.Key("operation"), ctx.node,
                  what() + ": a call needs \"operation\": the operation's name");
            ok = false;
            continue;
        }
        call.operation = op->str();
        const Json* target = c.find("target");
        if (!target) {
            Error(*ctx.scope, at.Key("target"), ctx.node,
                  what() +
                      ": a call needs \"target\": an object path, {\"path\": ..., \"component\": "
                      "...} or an asset");
            ok = false;
            continue;
        }
        // "component" next to a target path is the same as naming it inside the target.
        const Json* sideComponent = c.find("component");
        if (sideComponent && !target->is_string()) {
            Error(*ctx.scope, at.Key("component"), ctx.node,
                  what() +
                      ": put \"component\" inside the target object when the target is an object");
            ok = false;
            continue;
        }
        WhatText label = ctx.what;
        label.call = int32_t(i);
        label.target = true;
        const Ctx tctx{ctx.scope, ctx.node, label};
        // No type is wanted, so an object, a component, an asset or a prefab will do; whether the
        // operation exists on it is settled in CheckCall. Null is refused, which guarantees
        // CheckCall a target to dereference.
        if (!ReadRef(nullptr, "an object, component or data asset", *target, at.Key("target"), tctx,
                     call.target, false, sideComponent)) {
            ok = false;
            continue;
        }
        bool useEvent = false;
        if (const Json* ev = c.find("eventValue")) {
            if (!ev->is_boolean()) {
                Error(*ctx.scope, at.Key("eventValue"), ctx.node,
                      what() + ": \"eventValue\" must be true or false");
                ok = false;
                continue;
            }
            useEvent = ev->boolean();
        }
        const Json* arg = c.find("argument");
        // "eventValue": false counts as absent, so it may stand next to an "argument". The two
        // conflict only when the event's own value is asked for.
        if (useEvent && arg) {
            Error(*ctx.scope, at, ctx.node,
                  what() +
                      ": a call passes either a fixed \"argument\" or the event's own value "
                      "(\"eventValue\": true), not both");
            ok = false;
            continue;
        }
        if (useEvent && t.eventArgs.empty()) {
            Error(*ctx.scope, at.Key("eventValue"), ctx.node,
                  what() + ": this event passes no value to hand on");
            ok = false;
            continue;
        }
        call.useEventValue = useEvent;
        // The operation cannot be checked yet because a target in the scene has no type until its
        // path is resolved. The entry keeps what CheckCall needs later, including the JSON node
        // for the error location and the kind of the event's first argument.
        PendingCall pending;
        pending.call = &call;
        pending.argument = !arg ? nullptr : &*arg;
        pending.eventHasArg = !t.eventArgs.empty();
        pending.eventArg = t.eventArgs.empty() ? ValueKind::None : t.eventArgs[0];
        if (pending.eventArg == ValueKind::Record)
            pending.eventArg = ValueKind::Any;  // records travel as values
        pending.scope = ctx.scope;
        pending.from = ctx.node;
        pending.at = &c;
        pending.what = ctx.what;
        pending.what.call = int32_t(i);
        plan_.pendingCalls.push_back(std::move(pending));
        out.calls.push_back(&call);
    }
    return ok;
}

// ---- Resolution ---------------------------------------------------------------

PlanNode* Planner::FindPath(const RefSpec& r, std::string& why) {
    // Walks the path one name at a time from the root of the reference's own file.
    // "/Canvas/StatsBar" looks for "Canvas" at the root, then for "StatsBar" among its children.
    // On failure it returns null and puts the reason in why.
    std::string_view rest(r.path);
    rest.remove_prefix(1);
    if (rest.empty()) {
        why = "the path names no object";
        return nullptr;
    }
    // The lookup fills the scope's root index on first use, although references hold their scope
    // as const.
    Scope& scope = const_cast<Scope&>(*r.scope);
    PlanNode* cur = nullptr;
    bool first = true;
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // Catches both "/Canvas//Button" and a slash at the end: after "Canvas/" the rest is empty
        // and the next pass stops here. Override paths differ in this respect, since their walk
        // simply ends when nothing is left.
        if (part.empty()) {
            why = "the path has an empty name";
            return nullptr;
        }
        PlanNode* next = nullptr;
        int count = 0;
        if (first) {
            // The name compared is the one the root had before its placement renamed it. A prefab
            // whose root is "StatBar" can thus write "/StatBar/Fill" in its own file and still be
            // found when a scene places it as "HUD".
            if (scope.prefab) {
                if (!scope.roots.empty() && part == scope.rootName) {
                    next = scope.roots.front();
                    count = 1;
                }
                if (!next) {
                    why = "paths in a prefab start at its root " + Quote("/" + scope.rootName) +
                          ", not " + Quote(part);
                    return nullptr;
                }
            } else {
                // Built once, at the first lookup in this scope, and not updated afterwards, so
                // lookups must wait until the scene's roots are planned. A slot keeps the first
                // root of a name and how many share it; the count reveals ambiguous names.
                if (!scope.indexed) {
                    for (PlanNode* root : scope.roots) {
                        auto& slot = scope.rootIndex[root->name];
                        if (!slot.first) slot.first = root;
                        ++slot.second;
                    }
                    scope.indexed = true;
                }
                auto it = scope.rootIndex.find(part);
                if (it != scope.rootIndex.end()) {
                    next = it->second.first;
                    count = it->second.second;
                }
                if (!next) {
                    why = "the scene has no root object " + Quote(part);
                    return nullptr;
                }
            }
        } else {
            for (auto& c : cur->children)
                if (c->name == part) {
                    if (!next) next = c.get();
                    ++count;
                }
            if (!next) {
                why = cur->Path() + " has no child " + Quote(part);
                return nullptr;
            }
        }
        // A repeated name is an error at the level where it occurs, even if a later part of the
        // path exists under just one of the objects.
        if (count > 1) {
            why = "the path is ambiguous: " + std::to_string(count) + " objects " +
                  (first ? std::string("at the root") : "under " + cur->Path()) + " are named " +
                  Quote(part);
            return nullptr;
        }
        cur = next;
        first = false;
        if (slash == std::string_view::npos) return cur;
        rest = rest.substr(slash + 1);
    }
}

void Planner::Resolve(RefSpec& r) {
    // References resolved by CheckCall for an argument are also in the pending list, so FinishStep
    // meets them again; this return makes the second visit harmless.
    if (r.resolved) return;
    std::string why;
    PlanNode* node = FindPath(r, why);
    if (!node) {
        Error(*r.scope, r.at->Pointer(), r.from,
              r.what.Str() + ": no object at " + Quote(r.path) + ": " + why);
        return;
    }
    const TypeInfo* search = r.component                             ? r.component
                             : Category(r.wanted) == Want::Component ? r.wanted
                                                                     : nullptr;
    // Kept even if the component search below fails, but resolved stays false in that case, and
    // that flag is what CheckCall goes by.
    r.node = node;
    if (!search) {
        r.targetType = SceneObjectType();
        r.resolved = true;
        return;
    }
    // As with prefab roots, the first fitting component wins and its actual type becomes
    // targetType, so an event call can use operations that the derived type adds.
    for (size_t i = 0; i < node->components.size(); ++i)
        if (node->components[i].type->IsA(*search)) {
            r.componentIndex = int32_t(i);
            r.targetType = node->components[i].type;
            r.resolved = true;
            return;
        }
    std::vector<std::string> names;
    for (auto& c : node->components) names.push_back(c.type->name);
    Error(*r.scope, r.at->Pointer(), r.from,
          r.what.Str() + ": object " + node->Path() + " has no component " + search->name +
              (names.empty() ? std::string(" (it has none)")
                             : " (it has: " + JoinNames(names) + ")"));
}

void Planner::CheckCall(PendingCall& pc) {
    PlanCall& call = *pc.call;
    const RefSpec& target = *call.target;
    if (!target.resolved || !target.targetType) return;  // reported already
    const TypeInfo& type = *target.targetType;
    // The overloads under this name. The rest of the function picks the one that suits how the
    // call gets its value: from the event, without an argument, or from a fixed argument in the
    // file.
    const std::vector<const OperationInfo*> ops = type.OperationsNamed(call.operation);
    auto fail = [&](const std::string& message) {
        Error(*pc.scope, pc.at->Pointer(), pc.from, pc.what.Str() + ": " + message);
    };
    if (ops.empty()) {
        fail(type.name + " has no operation " + Quote(call.operation) + "; " + OperationList(type));
        return;
    }
    auto takes = [&] {
        std::vector<std::string> kinds;
        for (auto* op : ops) kinds.push_back(ArgDescription(*op));
        return JoinNames(kinds);
    };
    const auto opName = [&] { return type.name + "." + call.operation; };
    if (call.useEventValue) {
        // As the event calls it: with its value, or without when no overload takes one.
        if (type.FindOperation(call.operation, pc.eventArg) ||
            type.FindOperation(call.operation, ValueKind::None))
            return;
        fail("operation " + opName() + " takes " + takes() + ", but the event passes " +
             KindName(pc.eventArg));
        return;
    }
    // Leaving out the argument is right only if some overload takes none. The message lists what
    // the others take.
    if (!pc.argument) {
        for (auto* op : ops)
            if (op->argKind == ValueKind::None) return;
        fail("operation " + opName() + " needs an argument: " + takes());
        return;
    }
    const Json& a = *pc.argument;
    // A fixed argument was written, so overloads without a parameter drop out. If one candidate
    // remains it is used directly, and ReadValue judges the argument against it.
    std::vector<const OperationInfo*> candidates;
    for (auto* op : ops)
        if (op->argKind != ValueKind::None) candidates.push_back(op);
    if (candidates.empty()) {
        fail("operation " + opName() + " takes no argument, but the call gives one");
        return;
    }
    // The only overload reads the argument itself, so a bad one is told what
    // it should be; among several the registry's rule chooses, as at run time.
    const OperationInfo* chosen =
        candidates.size() == 1
            ? candidates.front()
            : type.FindOperation(call.operation,
                                 ParameterKinds::Of(WrittenFormOf(
                                     a, a.is_string() ? a.string() : std::string_view())));
    // Reached with null only when several overloads take an argument and none suits the written
    // form, because a single candidate is taken without asking the registry.
    if (!chosen) {
        fail("operation " + opName() + " has no overload taking " + Describe(a) + "; it takes " +
             takes());
        return;
    }
    // The argument read as a field of the operation's own type (one per operation).
    auto [slot, fresh] = argTypes_.try_emplace(chosen);
    // ReadValue wants a field type, so the operation's parameter is described as one. It is filled
    // when the operation is first met and reused for later calls to it.
    FieldType& ft = slot->second;
    if (fresh) {
        ft.kind = chosen->argKind;
        ft.cppName = chosen->argName;
        ft.enumInfo = chosen->enumInfo;
        ft.refType = chosen->refType;
        ft.refName = chosen->argName;
        ft.set = [](void*, const Value&) { return false; };  // marks references as authorable
    }
    // Record values have no fixed written form for an argument here, so such an operation can be
    // called from content just with the event's own value.
    if (ft.kind == ValueKind::Any || ft.kind == ValueKind::Record) {
        fail("operation " + opName() + " takes " + ArgDescription(*chosen) +
             ", which only an event can pass (\"eventValue\": true)");
        return;
    }
    WhatText label = pc.what;
    // Pointers again: the type's name belongs to the registry and the operation's name to the
    // stored call, so a reference that copies this label can still build its message later.
    label.argOwner = &type.name;
    label.argOp = &call.operation;
    // A root with a base: the original chain of locations is gone, so the pointer of the
    // argument's JSON node serves as prefix. An error in item 1 of a list argument is then
    // reported at that pointer followed by "/1".
    const Loc at{nullptr, {}, 0, false, true, pc.argument};
    const Ctx ctx{pc.scope, pc.from, label};
    PlanValue v;
    const bool ok = ReadValue(ft, a, at, ctx, v, 0);
    if (!ok) return;
    // Match the runtime's overload choice: store the value in the operation's own kind.
    if (chosen->argKind == ValueKind::Float && v.scalar.kind() == ValueKind::Int)
        v.scalar = Value(v.scalar.AsFloat());
    // Reading an argument that is an object path queues a new reference after the earlier ones
    // were handled. Resolving it at once completes the argument before it is stored. Null is
    // possible because arguments may be null references.
    if (v.ref && !v.ref->resolved) Resolve(*v.ref);
    call.argument = std::move(v);
}

void Planner::Finish() {
    while (!FinishStep()) {
    }
}

// Does one piece of work and returns false, or returns true when nothing is left, so a load can be
// spread over frames. Without references in arguments, 3 references and 2 calls take five steps
// that return false and a sixth that returns true.
bool Planner::FinishStep() {
    // Every reference first: a call's check asks what its target resolved to.
    if (refsDone_ < plan_.pendingRefs.size()) {
        Resolve(*plan_.pendingRefs[refsDone_++]);
        return false;
    }
    if (callsDone_ < plan_.pendingCalls.size()) {
        CheckCall(plan_.pendingCalls[callsDone_++]);
        return false;
    }
    // The entries point into this plan and its documents and are of no use once handled. The
    // counters go back to zero together with the lists; otherwise new entries would be taken for
    // finished ones.
    plan_.pendingRefs.clear();
    plan_.pendingCalls.clear();
    refsDone_ = callsDone_ = 0;
    return true;
}

}  // namespace platform::content_detail
