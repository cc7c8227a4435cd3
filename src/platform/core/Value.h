// Value: a dynamically typed value passed to operations called by name (event
// wiring in content, the scenario runner) and read from fields and properties.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <variant>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

struct EnumInfo;

enum class ValueKind : uint8_t {
    None,
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Quaternion,
    Object,  // a reference to a scene object, component or data asset
    List,
    Record,
    Event,
    Any,  // a record value passed through an event (for example a dialogue line)
};

const char* ValueKindName(ValueKind kind);

struct EnumValue {
    const EnumInfo* info = nullptr;
    int32_t value = 0;
};

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int32_t, float, std::string, EnumValue,
                                 Vector2, Vector3, Vector4, Color, Quaternion, Ref<Object>,
                                 std::any>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int32_t v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(float(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(EnumValue v) : v_(v) {}
    Value(Vector2 v) : v_(v) {}
    Value(Vector3 v) : v_(v) {}
    Value(Vector4 v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(Quaternion v) : v_(v) {}
    Value(Ref<Object> v) : v_(v) {}
    Value(Object* v) : v_(Ref<Object>(v)) {}
    static Value FromAny(std::any a) {
        Value v;
        v.v_ = std::move(a);
        return v;
    }

    ValueKind kind() const;
    bool empty() const { return std::holds_alternative<std::monostate>(v_); }

    template <typename T>
    const T* get_if() const {
        return std::get_if<T>(&v_);
    }

    bool AsBool() const;
    int32_t AsInt() const;  // ints, enums and bools
    float AsFloat() const;  // floats and ints
    std::string AsString() const;
    Object* AsObject() const;

    // Human-readable form for messages and the scenario runner.
    std::string ToString() const;

    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

}  // namespace platform
