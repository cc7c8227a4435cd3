// TypeRegistry: every component, data-asset and record type registers here
// with its fully qualified name, its authorable fields, its readable
// properties and the operations content may call.
//
// Registration is explicit. Each class's .cpp holds a function that
// registers it into the registry it is given, next to the class:
//
//   void RegisterFeedSystem(platform::TypeRegistry& registry) {
//       platform::RegisterType<FeedSystem>(registry, "Game::FeedSystem")
//           .Base<platform::Component>()
//           .Field("feedAmount", &FeedSystem::feedAmount)
//           .Property("IsDone", &FeedSystem::IsDone)
//           .Operation("StartFeeding", &FeedSystem::StartFeeding)
//           .Done();
//   }
//
// Each folder's Register<Folder>Types (care/CareTypes.h,
// platform/render/RenderTypes.h) calls the functions of its class files, and
// Game::RegisterAllTypes (game/AllTypes.h) calls every folder's, bottom-up; a
// program calls it once before it loads content (scripts/check-registration
// keeps it that way). Records (plain structs authored inline) use
// RegisterRecord<T>, enumerations RegisterEnum<E>. Lookups of other types
// (bases, enums, records, reference targets) are resolved lazily, so the order
// of registration is free.
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace platform {

class TypeInfo;
class BindableEventBase;

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int32_t>> members;

    const char* MemberName(int32_t value) const;
    bool Parse(std::string_view member, int32_t& out) const;
};

// Describes the C++ type of a field (or of a list element) to the content loader.
struct FieldType {
    ValueKind kind = ValueKind::None;
    std::string cppName;

    // Enum
    const EnumInfo* (*enumInfo)() = nullptr;
    // Object references: the referenced class, and whether an object is of it.
    const TypeInfo* (*refType)() = nullptr;
    bool (*accepts)(Object*) = nullptr;
    std::string refName;
    // List (std::vector) or array (std::array, fixedSize elements)
    const FieldType* element = nullptr;
    size_t fixedSize = 0;
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    // Record
    const TypeInfo* (*record)() = nullptr;
    // Event: the kinds of the event's arguments
    std::vector<ValueKind> eventArgs;
    BindableEventBase* (*asEvent)(void*) = nullptr;

    // Scalars, enums and references: read and write through a Value.
    Value (*get)(const void*) = nullptr;
    bool (*set)(void*, const Value&) = nullptr;
    // Copies a value of this type (used when cloning records and lists).
    void (*copy)(void* dst, const void* src) = nullptr;
};

template <typename T, typename = void>
struct FieldTypeOf;  // specialised below

template <typename T>
const FieldType& FieldTypeFor();

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // The field's address inside an instance: an Object* for object types, the
    // record itself for records.
    std::function<void*(void*)> address;
    // String fields that name a file of the content folder: the folder they
    // are relative to ("textures/", "" for the content folder itself).
    bool contentFile = false;
    std::string contentFolder;
};

struct PropertyInfo {
    std::string name;
    ValueKind kind = ValueKind::None;
    std::function<Value(Object&)> get;
};

struct OperationInfo {
    std::string name;
    ValueKind argKind = ValueKind::None;  // None: no argument
    const EnumInfo* (*enumInfo)() = nullptr;
    bool (*accepts)(Object*) = nullptr;  // for reference arguments
    const TypeInfo* (*refType)() = nullptr;  // the referenced class, when registered
    std::string argName;                 // readable argument type for messages
    std::function<void(Object&, const Value&)> invoke;

    // Whether a value of this kind can be passed as the argument.
    bool Accepts(const Value& v) const;
};

// ---------------------------------------------------------------------------
// Choosing among an operation's overloads: one rule for the runtime (a Value
// an event or a call passes), the content loader and scenarios (an argument
// as written in their JSON).

// What a written argument is, as far as the choice goes.
struct WrittenArgument {
    enum class Form { Absent, Null, Bool, Integer, Number, Text, Members, List };
    Form form = Form::Absent;
    size_t listSize = 0;    // List: how many elements
    std::string_view text;  // Text: may name an enumeration member
};

// The form of a JSON argument (nlohmann's or the content loader's nodes,
// which answer the same questions); `text` is its string when it is one.
template <typename Json>
WrittenArgument WrittenFormOf(const Json& a, std::string_view text = {}) {
    using F = WrittenArgument::Form;
    WrittenArgument w;
    w.form = a.is_null()             ? F::Null
             : a.is_boolean()        ? F::Bool
             : a.is_number_integer() ? F::Integer
             : a.is_number()         ? F::Number
             : a.is_string()         ? F::Text
             : a.is_object()         ? F::Members
                                     : F::List;
    if (w.form == F::List) w.listSize = a.size();
    w.text = text;
    return w;
}

// The parameter kinds that can take an argument, best first: an int also goes
// to a float or an enumeration, an empty Value to a reference; written text
// to a string, an enumeration member it names, a colour or a reference path.
class ParameterKinds {
public:
    static ParameterKinds Of(ValueKind passed);
    static ParameterKinds Of(const Value& passed);
    static ParameterKinds Of(const WrittenArgument& written);

    const ValueKind* begin() const { return kinds_.data(); }
    const ValueKind* end() const { return kinds_.data() + count_; }

private:
    friend class TypeInfo;
    void Add(ValueKind k) { kinds_[count_++] = k; }
    std::array<ValueKind, 4> kinds_{};
    size_t count_ = 0;
    bool isText_ = false;  // written text: an enumeration takes only its members' names
    std::string_view text_;
};

// A dotted member path ("coins.statValue", "levels[2].score"), as the
// scenario checks and Members read it.
struct MemberPathSegment {
    std::string_view name;
    std::vector<size_t> indices;  // "levels[2]": name levels, index 2
};
// False with a message naming the path when a name is empty or an index is bad.
bool ParseMemberPath(std::string_view path, std::vector<MemberPathSegment>& out,
                     std::string& error);

class TypeInfo {
public:
    std::string name;       // fully qualified, with "::" ("Game::FeedSystem")
    std::string shortName;  // the class name alone ("FeedSystem")
    std::type_index cppType = typeid(void);
    bool isRecord = false;
    bool isAbstract = false;
    std::function<std::unique_ptr<Object>()> create;  // components and assets
    bool (*isInstance)(const Object*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<PropertyInfo> properties;
    std::vector<OperationInfo> operations;

    const TypeInfo* base() const;
    bool IsA(const TypeInfo& other) const;

    // Own members first, then the base's.
    const FieldInfo* FindField(std::string_view name) const;
    const PropertyInfo* FindProperty(std::string_view name) const;
    // Overloads with one name are told apart by the argument: the first
    // kind of ParameterKinds that one of them takes (own operations before
    // the base's); an enumeration overload takes written text only when it
    // names one of its members.
    const OperationInfo* FindOperation(std::string_view name, const ParameterKinds& kinds) const;
    const OperationInfo* FindOperation(std::string_view name, const Value& arg) const;
    const OperationInfo* FindOperation(std::string_view name, ValueKind argKind) const;
    std::vector<const OperationInfo*> OperationsNamed(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;

    // For records: create, copy and destroy an instance held as void*.
    std::function<void*()> newRecord;
    std::function<void(void*)> deleteRecord;

private:
    friend class TypeRegistry;
    template <typename T>
    friend class TypeBuilder;
    std::type_index baseType_ = typeid(void);
};

class TypeRegistry {
public:
  // The registry of this program: what content loading and every lookup
  // below read. Programs fill it through Game::RegisterAllTypes.
  static TypeRegistry& Instance();

  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  TypeInfo& Add(std::type_index cpp, std::string name);
  void AddEnum(std::type_index cpp, EnumInfo info);
  // True the first time a set of registrations (a folder's, the game's)
  // asks, false after: registering a folder twice would replace TypeInfos
  // that loaded content still points at, so its second call does nothing.
  bool FirstRegistration(std::string_view set);

  static const TypeInfo* Find(std::string_view name);
  // The full name, or a short one ("FeedSystem") when it names one type only;
  // nullptr otherwise, with `ambiguous` telling which.
  static const TypeInfo* FindByName(std::string_view name, bool* ambiguous = nullptr);
  static const TypeInfo* Find(std::type_index cpp);
  static const TypeInfo* Of(const Object& object);
  static const EnumInfo* FindEnum(std::type_index cpp);
  static const EnumInfo* FindEnum(std::string_view name);
  static std::vector<const TypeInfo*> All();

private:
  TypeRegistry();
  ~TypeRegistry();
  struct Tables;
  std::unique_ptr<Tables> tables_;
};

// The short name of a C++ class (without namespaces), for messages.
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    if (const TypeInfo* t = TypeRegistry::Find(std::type_index(typeid(T)))) return t->shortName;
    return ShortTypeName(typeid(T));
}

// ---------------------------------------------------------------------------
// Argument conversion for operations.

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsBindableEvent : std::false_type {};
template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Plain structs authored inline (records).
template <typename T>
constexpr bool IsRecordType = std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                              !std::is_base_of_v<Object, T> && !IsRef<T>::value &&
                              !IsVector<T>::value && !IsStdArray<T>::value &&
                              !IsBindableEvent<T>::value &&
                              !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector3> &&
                              !std::is_same_v<T, Vector4> && !std::is_same_v<T, Color> &&
                              !std::is_same_v<T, Quaternion>;

template <typename A, typename = void>
struct ArgTraits;

template <>
struct ArgTraits<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static bool From(const Value& v) { return v.AsBool(); }
};
template <>
struct ArgTraits<int32_t> {
    static constexpr ValueKind kind = ValueKind::Int;
    static int32_t From(const Value& v) { return v.AsInt(); }
};
template <>
struct ArgTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static float From(const Value& v) { return v.AsFloat(); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static std::string From(const Value& v) { return v.AsString(); }
};
template <typename E>
struct ArgTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr ValueKind kind = ValueKind::Enum;
    static E From(const Value& v) { return E(v.AsInt()); }
    static const EnumInfo* Info() { return TypeRegistry::FindEnum(typeid(E)); }
};
#define PLATFORM_SIMPLE_ARG(Type, Kind)                                      \
    template <>                                                              \
    struct ArgTraits<Type> {                                                 \
        static constexpr ValueKind kind = ValueKind::Kind;                   \
        static Type From(const Value& v) {                                   \
            auto* p = v.get_if<Type>();                                      \
            return p ? *p : Type{};                                          \
        }                                                                    \
    };
PLATFORM_SIMPLE_ARG(Vector2, Vector2)
PLATFORM_SIMPLE_ARG(Vector3, Vector3)
PLATFORM_SIMPLE_ARG(Vector4, Vector4)
PLATFORM_SIMPLE_ARG(Color, Color)
PLATFORM_SIMPLE_ARG(Quaternion, Quaternion)
#undef PLATFORM_SIMPLE_ARG

namespace detail {
// Whether an object may stand where a T is expected (none may), and T's
// registration; shared by reference fields and reference arguments.
template <typename T>
bool AcceptsObjectOf(Object* o) {
    return o == nullptr || dynamic_cast<T*>(o) != nullptr;
}
template <typename T>
const TypeInfo* RegisteredTypeOf() {
    return TypeRegistry::Find(std::type_index(typeid(T)));
}
}  // namespace detail

template <typename T>
struct ArgTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static T* From(const Value& v) { return dynamic_cast<T*>(v.AsObject()); }
    static bool Accepts(Object* o) { return detail::AcceptsObjectOf<T>(o); }
    static const TypeInfo* Type() { return detail::RegisteredTypeOf<T>(); }
};
template <typename T>
struct ArgTraits<Ref<T>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static Ref<T> From(const Value& v) { return Ref<T>(dynamic_cast<T*>(v.AsObject())); }
    static bool Accepts(Object* o) { return detail::AcceptsObjectOf<T>(o); }
    static const TypeInfo* Type() { return detail::RegisteredTypeOf<T>(); }
};

template <typename T>
struct ArgTraits<T, std::enable_if_t<IsRecordType<T>>> {
    // Records travel as std::any (dialogue lines and the like).
    static constexpr ValueKind kind = ValueKind::Any;
    static T From(const Value& v) {
        if (auto* a = v.get_if<std::any>())
            if (auto* t = std::any_cast<T>(a)) return *t;
        return T{};
    }
};

template <typename T>
Value ToValue(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_enum_v<D>)
        return Value(EnumValue{TypeRegistry::FindEnum(typeid(D)), int32_t(v)});
    else if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int32_t> ||
                       std::is_same_v<D, float> || std::is_same_v<D, std::string> ||
                       std::is_same_v<D, Vector2> || std::is_same_v<D, Vector3> ||
                       std::is_same_v<D, Vector4> || std::is_same_v<D, Color> ||
                       std::is_same_v<D, Quaternion>)
        return Value(v);
    else if constexpr (std::is_same_v<D, double>)
        return Value(float(v));
    else if constexpr (std::is_integral_v<D>)
        return Value(int32_t(v));
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
        return Value(static_cast<Object*>(v));
    else if constexpr (requires { v.get(); }) {
        // Nested: decltype(v.get()) must not be formed for types without get() (records).
        if constexpr (std::is_base_of_v<Object, std::remove_pointer_t<decltype(v.get())>>)
            return Value(static_cast<Object*>(v.get()));
        else
            return Value::FromAny(std::any(v));
    } else
        return Value::FromAny(std::any(v));
}

// ---------------------------------------------------------------------------
// Field types.

namespace detail {
template <typename T>
Value GetScalar(const void* p) {
    return ToValue(*static_cast<const T*>(p));
}
template <typename T>
void CopyValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

// A type held by value and read and written through a Value; `set` decides
// which Values it takes.
template <typename T>
FieldType ValueField(ValueKind kind, std::string cppName, bool (*set)(void*, const Value&)) {
    FieldType t;
    t.kind = kind;
    t.cppName = std::move(cppName);
    t.get = &GetScalar<T>;
    t.set = set;
    t.copy = &CopyValue<T>;
    return t;
}

// Takes only a Value of exactly the type's own kind.
template <typename T, ValueKind Kind>
bool SetExact(void* p, const Value& v) {
    if (v.kind() != Kind) return false;
    *static_cast<T*>(p) = *v.get_if<T>();
    return true;
}

// The parts of a field type that refer to objects of class T.
template <typename T>
FieldType ObjectReferenceField(std::string cppName) {
    FieldType t;
    t.kind = ValueKind::Object;
    t.cppName = std::move(cppName);
    t.refName = ShortTypeName(typeid(T));
    t.refType = &RegisteredTypeOf<T>;
    t.accepts = &AcceptsObjectOf<T>;
    return t;
}
}  // namespace detail

#define PLATFORM_SCALAR_FIELD(Type, Kind)                                              \
    template <>                                                                        \
    struct FieldTypeOf<Type> {                                                         \
        static FieldType Make() {                                                      \
            return detail::ValueField<Type>(ValueKind::Kind, #Type,                    \
                                            &detail::SetExact<Type, ValueKind::Kind>); \
        }                                                                              \
    };
PLATFORM_SCALAR_FIELD(bool, Bool)
PLATFORM_SCALAR_FIELD(std::string, String)
PLATFORM_SCALAR_FIELD(Vector2, Vector2)
PLATFORM_SCALAR_FIELD(Vector3, Vector3)
PLATFORM_SCALAR_FIELD(Vector4, Vector4)
PLATFORM_SCALAR_FIELD(Color, Color)
PLATFORM_SCALAR_FIELD(Quaternion, Quaternion)
#undef PLATFORM_SCALAR_FIELD

template <>
struct FieldTypeOf<int32_t> {
    static FieldType Make() {
        return detail::ValueField<int32_t>(ValueKind::Int, "int", [](void* p, const Value& v) {
            if (v.kind() != ValueKind::Int) return false;
            *static_cast<int32_t*>(p) = v.AsInt();
            return true;
        });
    }
};

template <>
struct FieldTypeOf<float> {
    static FieldType Make() {
        return detail::ValueField<float>(ValueKind::Float, "float", [](void* p, const Value& v) {
            if (v.kind() != ValueKind::Float && v.kind() != ValueKind::Int) return false;
            *static_cast<float*>(p) = v.AsFloat();
            return true;
        });
    }
};

template <typename E>
struct FieldTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldType Make() {
        FieldType t = detail::ValueField<E>(
            ValueKind::Enum, ShortTypeName(typeid(E)), [](void* p, const Value& v) {
                if (v.kind() != ValueKind::Enum && v.kind() != ValueKind::Int) return false;
                *static_cast<E*>(p) = E(v.AsInt());
                return true;
            });
        t.enumInfo = [] { return TypeRegistry::FindEnum(typeid(E)); };
        return t;
    }
};

template <typename T>
struct FieldTypeOf<Ref<T>> {
    static FieldType Make() {
        FieldType t = detail::ObjectReferenceField<T>("Ref<" + ShortTypeName(typeid(T)) + ">");
        t.get = [](const void* p) {
            return Value(static_cast<Object*>(static_cast<const Ref<T>*>(p)->get()));
        };
        t.set = [](void* p, const Value& v) {
            if (v.kind() != ValueKind::Object && v.kind() != ValueKind::None) return false;
            Object* o = v.AsObject();
            T* typed = dynamic_cast<T*>(o);
            if (o && !typed) return false;
            *static_cast<Ref<T>*>(p) = Ref<T>(typed);
            return true;
        };
        t.copy = &detail::CopyValue<Ref<T>>;
        return t;
    }
};

template <typename T>
struct FieldTypeOf<std::vector<T>> {
    static FieldType Make() {
        FieldType t;
        t.kind = ValueKind::List;
        t.element = &FieldTypeFor<T>();
        t.cppName = "list of " + t.element->cppName;
        t.listSize = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
        t.listResize = [](void* p, size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
        t.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(p))[i]; };
        t.copy = &detail::CopyValue<std::vector<T>>;
        return t;
    }
};

template <typename T, size_t N>
struct FieldTypeOf<std::array<T, N>> {
    static FieldType Make() {
        FieldType t;
        t.kind = ValueKind::List;
        t.element = &FieldTypeFor<T>();
        t.fixedSize = N;
        t.cppName = "array of " + std::to_string(N) + " " + t.element->cppName;
        t.listSize = [](const void*) { return N; };
        t.listResize = [](void*, size_t) {};  // the size is fixed
        t.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<std::array<T, N>*>(p))[i]; };
        t.copy = &detail::CopyValue<std::array<T, N>>;
        return t;
    }
};

// Raw object pointers: what a property or an event passes. They are read, never
// authored (a stored reference is a Ref<T>), so they have no setter.
template <typename T>
struct FieldTypeOf<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static FieldType Make() {
        FieldType t = detail::ObjectReferenceField<T>(ShortTypeName(typeid(T)) + "*");
        t.get = [](const void* p) {
            return Value(static_cast<Object*>(*static_cast<T* const*>(p)));
        };
        return t;
    }
};

template <typename T>
struct FieldTypeOf<T, std::enable_if_t<IsBindableEvent<T>::value>> {
    static FieldType Make() {
        FieldType t;
        t.kind = ValueKind::Event;
        t.cppName = "event";
        t.eventArgs = T::ArgKinds();
        t.asEvent = [](void* p) -> BindableEventBase* { return static_cast<T*>(p); };
        t.copy = &detail::CopyValue<T>;
        return t;
    }
};

// Any other class is a record and must be registered with RegisterRecord<T>.
template <typename T>
struct FieldTypeOf<T, std::enable_if_t<IsRecordType<T>>> {
    static FieldType Make() {
        FieldType t;
        t.kind = ValueKind::Record;
        t.cppName = ShortTypeName(typeid(T));
        t.record = [] { return TypeRegistry::Find(std::type_index(typeid(T))); };
        t.copy = &detail::CopyValue<T>;
        return t;
    }
};

template <typename T>
const FieldType& FieldTypeFor() {
    static const FieldType type = FieldTypeOf<T>::Make();
    return type;
}

// ---------------------------------------------------------------------------
// Registration.

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType_ = typeid(B);
        return *this;
    }

    TypeBuilder& Abstract() {
        info_.isAbstract = true;
        info_.create = nullptr;
        return *this;
    }

    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.type = &FieldTypeFor<M>();
        if constexpr (std::is_base_of_v<Object, T>)
            f.address = [member](void* inst) -> void* {
                return &(static_cast<T*>(static_cast<Object*>(inst))->*member);
            };
        else
            f.address = [member](void* inst) -> void* { return &(static_cast<T*>(inst)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Marks the field added last as a file below `folder` of the content
    // folder: content checks keep it inside the folder and make sure it names
    // a regular file.
    TypeBuilder& ContentFile(std::string folder) {
        info_.fields.back().contentFile = true;
        info_.fields.back().contentFolder = std::move(folder);
        return *this;
    }

    // A field stored behind an accessor (for example a list the object shares
    // with its caller): content reads and writes the M the accessor returns.
    template <typename M>
    TypeBuilder& FieldVia(std::string name, M* (*access)(T&)) {
        static_assert(std::is_base_of_v<Object, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.type = &FieldTypeFor<M>();
        f.address = [access](void* inst) -> void* {
            return access(*static_cast<T*>(static_cast<Object*>(inst)));
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A read-only property: a const member function without arguments.
    template <typename R, typename C>
    TypeBuilder& Property(std::string name, R (C::*getter)() const) {
        PropertyInfo p;
        p.name = std::move(name);
        p.kind = FieldTypeFor<std::decay_t<R>>().kind;
        p.get = [getter](Object& o) { return ToValue((static_cast<T&>(o).*getter)()); };
        info_.properties.push_back(std::move(p));
        return *this;
    }
    // The same for getters that are not marked const.
    template <typename R, typename C>
    TypeBuilder& Property(std::string name, R (C::*getter)()) {
        PropertyInfo p;
        p.name = std::move(name);
        p.kind = FieldTypeFor<std::decay_t<R>>().kind;
        p.get = [getter](Object& o) { return ToValue((static_cast<T&>(o).*getter)()); };
        info_.properties.push_back(std::move(p));
        return *this;
    }
    // A static property (for example a singleton's Instance).
    template <typename R>
    TypeBuilder& Property(std::string name, R (*getter)()) {
        PropertyInfo p;
        p.name = std::move(name);
        p.kind = ValueKind::Object;
        p.get = [getter](Object&) { return ToValue(getter()); };
        info_.properties.push_back(std::move(p));
        return *this;
    }

    template <typename R, typename C>
    TypeBuilder& Operation(std::string name, R (C::*method)()) {
        OperationInfo op;
        op.name = std::move(name);
        op.invoke = [method](Object& o, const Value&) { (static_cast<T&>(o).*method)(); };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    template <typename R, typename C, typename A>
    TypeBuilder& Operation(std::string name, R (C::*method)(A)) {
        using D = std::decay_t<A>;
        OperationInfo op = OperationTaking<D>(std::move(name));
        op.invoke = [method](Object& o, const Value& v) {
            (static_cast<T&>(o).*method)(ArgTraits<D>::From(v));
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // Static operations (the ad facade's requests and the like): the target
    // only selects the type.
    template <typename R>
    TypeBuilder& Operation(std::string name, R (*fn)()) {
        OperationInfo op;
        op.name = std::move(name);
        op.invoke = [fn](Object&, const Value&) { fn(); };
        info_.operations.push_back(std::move(op));
        return *this;
    }
    template <typename R, typename A>
    TypeBuilder& Operation(std::string name, R (*fn)(A)) {
        using D = std::decay_t<A>;
        OperationInfo op = OperationTaking<D>(std::move(name));
        op.invoke = [fn](Object&, const Value& v) { fn(ArgTraits<D>::From(v)); };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // Operations written as free functions (for example to wrap a property setter).
    TypeBuilder& Operation(std::string name, ValueKind argKind,
                           std::function<void(T&, const Value&)> fn) {
        OperationInfo op;
        op.name = std::move(name);
        op.argKind = argKind;
        op.argName = ValueKindName(argKind);
        op.invoke = [fn = std::move(fn)](Object& o, const Value& v) { fn(static_cast<T&>(o), v); };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    bool Done() { return true; }

private:
    // An operation's name and what it says about its argument of type D.
    template <typename D>
    static OperationInfo OperationTaking(std::string name) {
        OperationInfo op;
        op.name = std::move(name);
        op.argKind = ArgTraits<D>::kind;
        op.argName = ShortTypeName(typeid(D));
        if constexpr (std::is_enum_v<D>) op.enumInfo = &ArgTraits<D>::Info;
        if constexpr (ArgTraits<D>::kind == ValueKind::Object) {
            op.accepts = &ArgTraits<D>::Accepts;
            op.refType = &ArgTraits<D>::Type;
        }
        return op;
    }

    TypeInfo& info_;
};

template <typename T>
TypeBuilder<T> RegisterType(TypeRegistry& registry, std::string name) {
    static_assert(std::is_base_of_v<Object, T>, "RegisterType is for objects; use RegisterRecord");
    TypeInfo& info = registry.Add(typeid(T), std::move(name));
    info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    else
        info.isAbstract = true;
    return TypeBuilder<T>(info);
}

template <typename T>
TypeBuilder<T> RegisterRecord(TypeRegistry& registry, std::string name) {
    TypeInfo& info = registry.Add(typeid(T), std::move(name));
    info.isRecord = true;
    info.newRecord = [] { return static_cast<void*>(new T()); };
    info.deleteRecord = [](void* p) { delete static_cast<T*>(p); };
    return TypeBuilder<T>(info);
}

template <typename E>
bool RegisterEnum(TypeRegistry& registry, std::string name,
                  std::vector<std::pair<std::string, E>> members) {
    EnumInfo info;
    info.name = std::move(name);
    for (auto& [n, v] : members) info.members.emplace_back(n, int32_t(v));
    registry.AddEnum(typeid(E), std::move(info));
    return true;
}

// The registered name of an enumeration member ("" when unknown).
template <typename E>
std::string EnumName(E value) {
    const EnumInfo* info = TypeRegistry::FindEnum(typeid(E));
    const char* n = info ? info->MemberName(int32_t(value)) : nullptr;
    return n ? n : std::to_string(int32_t(value));
}

}  // namespace platform
