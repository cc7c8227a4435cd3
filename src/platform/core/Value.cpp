/*
 * Reads a Value, which holds one alternative of a variant, by kind, by loose conversion or as
 * text. kind() maps the variant's index to a ValueKind through a table. The As accessors look for
 * the alternatives they accept and otherwise fall back to false, 0, null or the ToString() text,
 * so a mismatch raises no error. A fallback looks the same as a stored false or zero, so code that
 * must tell them apart checks kind() or get_if first.
 */
#include "platform/core/Value.h"

#include <fmt/format.h>

#include "platform/core/TypeRegistry.h"

namespace platform {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// kind added without a name. "?" answers numbers outside the enum.
const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None: return "nothing";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Enum: return "enum";
        case ValueKind::Vector2: return "vector2";
        case ValueKind::Vector3: return "vector3";
        case ValueKind::Vector4: return "vector4";
        case ValueKind::Color: return "colour";
        case ValueKind::Quaternion: return "quaternion";
        case ValueKind::Object: return "reference";
        case ValueKind::List: return "list";
        case ValueKind::Record: return "record";
        case ValueKind::Event: return "event";
        case ValueKind::Any: return "value";
    }
    return "?";
}

ValueKind Value::kind() const {
    // Indexed by the variant's position, so the entries must keep the order of Storage: a Vector2
    // is alternative 6 and reads entry 6. List, Record and Event have no alternative, so kind()
    // never returns them.
    static constexpr ValueKind kinds[] = {
        ValueKind::None,    ValueKind::Bool,    ValueKind::Int,     ValueKind::Float,
        ValueKind::String,  ValueKind::Enum,    ValueKind::Vector2, ValueKind::Vector3,
        ValueKind::Vector4, ValueKind::Color,   ValueKind::Quaternion, ValueKind::Object,
        ValueKind::Any};
    return kinds[v_.index()];
}

// Floats, strings and enums are not converted: 1.5 and "true" both give false. A reference is true
// when it is not null.
bool Value::AsBool() const {
    if (auto* b = get_if<bool>()) return *b;
    if (auto* i = get_if<int32_t>()) return *i != 0;
    if (auto* o = get_if<Ref<Object>>()) return bool(*o);
    return false;
}

int32_t Value::AsInt() const {
    if (auto* i = get_if<int32_t>()) return *i;
    if (auto* e = get_if<EnumValue>()) return e->value;
    if (auto* b = get_if<bool>()) return *b ? 1 : 0;
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = get_if<float>()) return int32_t(*f);
    return 0;
}

// Bools and enums give 0 here, although AsInt converts them.
float Value::AsFloat() const {
    if (auto* f = get_if<float>()) return *f;
    if (auto* i = get_if<int32_t>()) return float(*i);
    return 0.0f;
}

std::string Value::AsString() const {
    if (auto* s = get_if<std::string>()) return *s;
    return ToString();
}

// Null means either a null reference or a value of another kind.
Object* Value::AsObject() const {
    if (auto* o = get_if<Ref<Object>>()) return o->get();
    return nullptr;
}

std::string Value::ToString() const {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        // fmt writes the shortest text that reads back as the same float: 0.1f gives "0.1", where
        // std::to_string would give "0.100000".
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const EnumValue& e) const {
            // Without type information, or for a number that has no member name, the number itself
            // is printed.
            if (e.info)
                if (const char* n = e.info->MemberName(e.value)) return n;
            return std::to_string(e.value);
        }
        std::string operator()(const Vector2& v) const { return fmt::format("({}, {})", v.x, v.y); }
        std::string operator()(const Vector3& v) const {
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
        std::string operator()(const Vector4& v) const {
            return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
        }
        std::string operator()(const Color& c) const {
            return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
        }
        std::string operator()(const Quaternion& q) const {
            return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w);
        }
        std::string operator()(const Ref<Object>& r) const {
            Object* o = r.get();
            return o ? o->name() : "null";
        }
        // Copyable class types convert to std::any, so a new one in Storage without its own
        // overload would compile and land here.
        std::string operator()(const std::any&) const { return "<value>"; }
    };
    return std::visit(V{}, v_);
}

}  // namespace platform
