/*
 * Holds the process-wide tables of registered types and enums, and answers lookups by name or by
 * C++ type. Registration fills the tables; a type stores its base only as a type_index, which is
 * looked up again at each step of a walk, so a base may register after its derived types. Member
 * searches climb that chain from the derived type upwards.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace platform {
namespace {

// The byName and enums maps own the entries, while byType and enumsByName only point at them.
// Entries live on the heap, so a rehash does not move them.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
    std::map<std::string, EnumInfo*, std::less<>> enumsByName;
};

// A function-local static is built on first use, so static initialisers in other files can
// register in any order.
Registry& Reg() {
    static Registry r;
    return r;
}

std::string AfterLastScope(const std::string& s) {
    // Strip namespaces, but not those inside template arguments.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') ++depth;
        if (s[i] == '>') --depth;
        // "Game::List<Game::Item>" sets cut to 6 at the first "::" and skips the one at depth 1,
        // giving "List<Game::Item>".
        if (depth == 0 && s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') cut = i + 2;
    }
    return s.substr(cut);
}

}  // namespace

// When several members share a value, the first one listed gives the name.
const char* EnumInfo::MemberName(int32_t value) const {
    for (auto& [n, v] : members)
        if (v == value) return n.c_str();
    return nullptr;
}

// On failure out is left untouched.
bool EnumInfo::Parse(std::string_view member, int32_t& out) const {
    for (auto& [n, v] : members)
        if (n == member) {
            out = v;
            return true;
        }
    return false;
}

bool OperationInfo::Accepts(const Value& v) const {
    const ValueKind k = v.kind();
    switch (argKind) {
        case ValueKind::None: return true;  // the event's value is ignored
        case ValueKind::Float: return k == ValueKind::Float || k == ValueKind::Int;
        case ValueKind::Enum: return k == ValueKind::Enum || k == ValueKind::Int;
        case ValueKind::Object:
            // An empty value stands for a null reference. The accepts callback, when set, also
            // checks the object's class.
            return (k == ValueKind::Object || k == ValueKind::None) &&
                   (!accepts || accepts(v.AsObject()));
        default: return k == argKind;
    }
}

const TypeInfo* TypeInfo::base() const {
    // void marks a type without a base. A base that is not registered also yields null, which ends
    // the walks below.
    if (baseType_ == std::type_index(typeid(void))) return nullptr;
    return TypeRegistry::Find(baseType_);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Identity is by address, and the walk starts at the type itself, so a type IsA itself.
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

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

const OperationInfo* TypeInfo::FindOperation(std::string_view n, ValueKind kind) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& op : t->operations)
            if (op.name == n && op.argKind == kind) return &op;
    // An int can go to a float or an enum parameter.
    if (kind == ValueKind::Int) {
        // Reached only after the whole chain has no exact match, so a base's int overload wins
        // over a derived float one. The recursion stops there, because neither kind passed on is
        // Int.
        if (auto* op = FindOperation(n, ValueKind::Float)) return op;
        if (auto* op = FindOperation(n, ValueKind::Enum)) return op;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n, const Value& arg) const {
    if (auto* op = FindOperation(n, arg.kind())) return op;
    // Tried second, so an operation matching the value's own kind takes precedence.
    if (arg.empty()) return FindOperation(n, ValueKind::Object);  // a null reference
    return nullptr;
}

// Derived operations come first, and base ones with the same name are still included.
std::vector<const OperationInfo*> TypeInfo::OperationsNamed(std::string_view n) const {
    std::vector<const OperationInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& op : t->operations)
            if (op.name == n) out.push_back(&op);
    return out;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // Walks the chain backwards so that the root base's fields come first, the reverse of
    // FindField's search order.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

TypeInfo& TypeRegistry::Add(std::type_index cpp, std::string name) {
    auto& r = Reg();
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->shortName = AfterLastScope(name);
    info->cppType = cpp;
    // Taken before the move below, which leaves info null.
    TypeInfo* raw = info.get();
    r.byName[name] = std::move(info);
    r.byType[cpp] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) return it->second.get();
    // Content may write the documented dotted namespaces ("Game.Utility.KeepAcrossScenes").
    if (name.find('.') != std::string_view::npos) {
        // Only a name that failed as written is retried, with each dot turned into "::".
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

const TypeInfo* TypeRegistry::Find(std::type_index cpp) {
    auto& r = Reg();
    auto it = r.byType.find(cpp);
    return it == r.byType.end() ? nullptr : it->second;
}

// typeid gives the object's dynamic class. An unregistered subclass yields null rather than its
// nearest registered base.
const TypeInfo* TypeRegistry::Of(const Object& object) { return Find(std::type_index(typeid(object))); }

void TypeRegistry::AddEnum(std::type_index cpp, EnumInfo info) {
    auto& r = Reg();
    auto e = std::make_unique<EnumInfo>(std::move(info));
    // Must precede the move, since both the key and the pointer are read through e.
    r.enumsByName[e->name] = e.get();
    r.enums[cpp] = std::move(e);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index cpp) {
    auto& r = Reg();
    auto it = r.enums.find(cpp);
    return it == r.enums.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) {
    auto& r = Reg();
    auto it = r.enumsByName.find(name);
    return it == r.enumsByName.end() ? nullptr : it->second;
}

// Ordered by full name, because byName is a sorted map.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Reg().byName) out.push_back(t.get());
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name if demangling fails.
    std::string full = status == 0 && demangled ? demangled : type.name();
    // The demangler's buffer comes from malloc and has been copied into full by now; freeing null
    // is harmless.
    std::free(demangled);
    return AfterLastScope(full);
}

}  // namespace platform
