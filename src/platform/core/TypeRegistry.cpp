/*
 * Holds the process-wide tables of types and enums, and answers lookups by C++ type or by name. A
 * TypeInfo stores its base as a type index and resolves it through the registry on each call, so a
 * base may be registered after its derived type; until then the chain ends there. Member lookups
 * walk that chain from the derived type up. For operations, ParameterKinds first turns an argument
 * into the kinds it could stand for, and FindOperation picks an overload from those.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <set>

namespace platform {
namespace {

// "game::List<game::Horse>" gives "List<game::Horse>": the second "::" lies at depth 1 and does
// not move the cut.
std::string AfterLastScope(const std::string& s) {
    // Strip namespaces, but not those inside template arguments.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') ++depth;
        if (s[i] == '>') --depth;
        if (depth == 0 && s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') cut = i + 2;
    }
    return s.substr(cut);
}

}  // namespace

// byName owns the types and enums owns the enums; the other two maps point into them. The
// unique_ptrs keep each description at a fixed address while the maps grow. std::less<> allows
// lookups by string_view without building a string.
struct TypeRegistry::Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
    std::map<std::string, EnumInfo*, std::less<>> enumsByName;
    std::set<std::string, std::less<>> registered;  // FirstRegistration's sets
};

TypeRegistry::TypeRegistry() : tables_(std::make_unique<Tables>()) {}
// Defined here because the unique_ptr needs the complete Tables to delete it.
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so test fixtures may register their own types from
    // static initialisers before main.
    static TypeRegistry registry;
    return registry;
}

// True for the first call with a given name and false afterwards, so a set of registrations can be
// run once.
bool TypeRegistry::FirstRegistration(std::string_view set) {
    return tables_->registered.emplace(set).second;
}

// Where members share a value, the first listed wins. The text belongs to this EnumInfo.
const char* EnumInfo::MemberName(int32_t value) const {
    for (auto& [n, v] : members)
        if (v == value) return n.c_str();
    return nullptr;
}

// The match is exact, including case; `out` is left alone on failure.
bool EnumInfo::Parse(std::string_view member, int32_t& out) const {
    for (auto& [n, v] : members)
        if (n == member) {
            out = v;
            return true;
        }
    return false;
}

// An Int value also suits a Float or Enum parameter. For an Object parameter the operation's own
// `accepts` decides; without one, any object will do.
bool OperationInfo::Accepts(const Value& v) const {
    if (argKind == ValueKind::None) return true;  // the event's value is ignored
    for (ValueKind k : ParameterKinds::Of(v))
        if (k == argKind) return k != ValueKind::Object || !accepts || accepts(v.AsObject());
    return false;
}

// typeid(void) marks a type with no base. A base that is not registered also gives nullptr, which
// ends the walks below early.
const TypeInfo* TypeInfo::base() const {
    if (baseType_ == std::type_index(typeid(void))) return nullptr;
    return TypeRegistry::Find(baseType_);
}

// Compares addresses, not names. A type is itself, too.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

// The nearest type wins, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& p : t->properties)
            if (p.name == n) return &p;
    return nullptr;
}

// An integer may widen to Float or name an enum value, but a Float is never offered to an Int
// operation.
ParameterKinds ParameterKinds::Of(ValueKind passed) {
    ParameterKinds p;
    p.Add(passed);
    if (passed == ValueKind::Int) {
        p.Add(ValueKind::Float);
        p.Add(ValueKind::Enum);
    }
    return p;
}

ParameterKinds ParameterKinds::Of(const Value& passed) {
    ParameterKinds p = Of(passed.kind());
    if (passed.empty()) p.Add(ValueKind::Object);  // a null reference
    return p;
}

// The written form seldom settles the kind, so every kind it could mean is added. 3 can be Int,
// Float or Enum, while 2.5 is Float only.
ParameterKinds ParameterKinds::Of(const WrittenArgument& a) {
    using F = WrittenArgument::Form;
    ParameterKinds p;
    switch (a.form) {
        case F::Absent:
            p.Add(ValueKind::None);
            break;
        case F::Bool:
            p.Add(ValueKind::Bool);
            break;
        case F::Integer:
            p = Of(ValueKind::Int);
            break;
        case F::Number:
            p.Add(ValueKind::Float);
            break;
        case F::Text:
            // Kept so that FindOperation can check the text against an enum's member names.
            p.isText_ = true;
            p.text_ = a.text;
            for (ValueKind k :
                 {ValueKind::String, ValueKind::Enum, ValueKind::Color, ValueKind::Object})
                p.Add(k);
            break;
        case F::Null:
        case F::Members:  // a reference written as an object, or a quaternion's fields
            p.Add(ValueKind::Object);
            p.Add(ValueKind::Quaternion);
            break;
        case F::List:
            // Three or four numbers also fit Color and Quaternion. A list of another size, apart
            // from two, adds no kind and so finds no operation.
            if (a.listSize == 2) p.Add(ValueKind::Vector2);
            if (a.listSize == 3) p.Add(ValueKind::Vector3);
            if (a.listSize == 4) p.Add(ValueKind::Vector4);
            if (a.listSize == 3 || a.listSize == 4) {
                p.Add(ValueKind::Color);
                p.Add(ValueKind::Quaternion);
            }
            break;
    }
    return p;
}

// Kinds are the outer loop, so an earlier kind on a base type beats a later kind on the derived
// one: with Int tried before Float, a base's Int overload wins over a derived Float overload. An
// operation without a parameter is found only if None is among the kinds, although Accepts lets it
// take any value.
const OperationInfo* TypeInfo::FindOperation(std::string_view n,
                                             const ParameterKinds& kinds) const {
    for (ValueKind k : kinds)
        for (const TypeInfo* t = this; t; t = t->base())
            for (auto& op : t->operations) {
                if (op.name != n || op.argKind != k) continue;
                // Text selects an Enum overload only if it names a member; otherwise the search
                // goes on to other overloads and kinds. Integers are not checked against the
                // members.
                if (k == ValueKind::Enum && kinds.isText_) {
                    const EnumInfo* info = op.enumInfo ? op.enumInfo() : nullptr;
                    int32_t member = 0;
                    if (!info || !info->Parse(kinds.text_, member)) continue;
                }
                return &op;
            }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n, ValueKind kind) const {
    return FindOperation(n, ParameterKinds::Of(kind));
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n, const Value& arg) const {
    return FindOperation(n, ParameterKinds::Of(arg));
}

// Derived types come first, and base operations of the same name are kept.
std::vector<const OperationInfo*> TypeInfo::OperationsNamed(std::string_view n) const {
    std::vector<const OperationInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& op : t->operations)
            if (op.name == n) out.push_back(&op);
    return out;
}

// The chain is reversed so that base fields come first. A name declared at two levels appears
// twice, whereas FindField returns only the derived one.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

TypeInfo& TypeRegistry::Add(std::type_index cpp, std::string name) {
    auto& r = *tables_;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->shortName = AfterLastScope(name);
    info->cppType = cpp;
    // Taken before the move; the object itself stays where it is on the heap.
    TypeInfo* raw = info.get();
    r.byName[name] = std::move(info);
    r.byType[cpp] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = *Instance().tables_;
    auto it = r.byName.find(name);
    if (it != r.byName.end()) return it->second.get();
    // Content may write the documented dotted namespaces ("Game.Utility.KeepAcrossScenes").
    if (name.find('.') != std::string_view::npos) {
        std::string scoped;
        for (char c : name) {
            if (c == '.')
                scoped += "::";
            else
                scoped += c;
        }
        it = r.byName.find(scoped);
        if (it != r.byName.end()) return it->second.get();
    }
    return nullptr;
}

// A full name is tried first, so it is never ambiguous. With a::Door and b::Door registered,
// "Door" gives nullptr and sets the flag, while "a.Door" finds the first. The flag tells an
// ambiguous name from an unknown one.
const TypeInfo* TypeRegistry::FindByName(std::string_view name, bool* ambiguous) {
    if (ambiguous) *ambiguous = false;
    if (const TypeInfo* t = Find(name)) return t;
    const TypeInfo* found = nullptr;
    for (auto& [n, t] : Instance().tables_->byName)
        if (t->shortName == name) {
            if (found) {
                if (ambiguous) *ambiguous = true;
                return nullptr;
            }
            found = t.get();
        }
    return found;
}

// "legs[2].joints[0][1].angle" gives legs with {2}, joints with {0, 1} and angle with no index.
// Segments are appended to `out`, and those read before an error stay in it.
bool ParseMemberPath(std::string_view path, std::vector<MemberPathSegment>& out,
                     std::string& error) {
    if (path.empty()) {
        error = "the path is empty";
        return false;
    }
    size_t start = 0;
    // The <= gives a trailing dot one more, empty part, so "a." is refused.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        std::string_view part = path.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        MemberPathSegment seg;
        const size_t bracket = part.find('[');
        seg.name = part.substr(0, bracket);
        if (seg.name.empty()) {
            error = "the path '" + std::string(path) + "' has an empty name";
            return false;
        }
        std::string_view rest =
            bracket == std::string_view::npos ? std::string_view() : part.substr(bracket);
        while (!rest.empty()) {
            const size_t close = rest.find(']');
            size_t index = 0;
            // The index must fill the brackets: "[]", "[-1]" and "[1x]" all fail, as does a number
            // too large for size_t. The condition comes first so that from_chars never runs
            // without a closing bracket.
            const auto [p, ec] = rest[0] != '[' || close == std::string_view::npos
                                     ? std::from_chars_result{nullptr, std::errc::invalid_argument}
                                     : std::from_chars(rest.data() + 1, rest.data() + close, index);
            if (ec != std::errc() || p != rest.data() + close) {
                error = "bad index in '" + std::string(part) + "'";
                return false;
            }
            seg.indices.push_back(index);
            // Whatever follows must open another bracket, so "a[0]b" fails on the next round.
            rest.remove_prefix(close + 1);
        }
        out.push_back(seg);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return true;
}

const TypeInfo* TypeRegistry::Find(std::type_index cpp) {
    auto& r = *Instance().tables_;
    auto it = r.byType.find(cpp);
    return it == r.byType.end() ? nullptr : it->second;
}

// typeid sees the object's dynamic type; if that class is not registered the result is nullptr,
// not its base.
const TypeInfo* TypeRegistry::Of(const Object& object) { return Find(std::type_index(typeid(object))); }

void TypeRegistry::AddEnum(std::type_index cpp, EnumInfo info) {
    auto& r = *tables_;
    auto e = std::make_unique<EnumInfo>(std::move(info));
    // Must come before the next line, which empties `e`.
    r.enumsByName[e->name] = e.get();
    r.enums[cpp] = std::move(e);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index cpp) {
    auto& r = *Instance().tables_;
    auto it = r.enums.find(cpp);
    return it == r.enums.end() ? nullptr : it->second.get();
}

// Unlike the type lookup, this does not translate dots into "::".
const EnumInfo* TypeRegistry::FindEnum(std::string_view name) {
    auto& r = *Instance().tables_;
    auto it = r.enumsByName.find(name);
    return it == r.enumsByName.end() ? nullptr : it->second;
}

// Sorted by full name, as the map is.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Instance().tables_->byName) out.push_back(t.get());
    return out;
}

// Falls back to the mangled name if demangling fails. The demangled buffer is malloc'ed, so it is
// copied and then freed; free accepts the null of a failure.
std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return AfterLastScope(full);
}

}  // namespace platform
