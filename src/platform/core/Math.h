// Math vocabulary of the engine: vectors, colours and quaternions (GLM), and
// Euler angles in degrees applied about z, then x, then y.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A half-line: camera rays through screen points, physics ray casts.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Rotation from Euler degrees: z first, then x, then y.
Quaternion EulerDegrees(const Vector3& degrees);
// Inverse of EulerDegrees, each angle in [0, 360).
Vector3 ToEulerDegrees(const Quaternion& q);

inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

// A float as an int32_t without undefined behaviour: truncated toward zero,
// clamped to the int32_t range, and `ifNaN` for NaN. For pixel and texel
// numbers computed from positions that may not be finite.
inline int32_t SaturatingInt(float v, int32_t ifNaN = 0) {
    if (v != v) return ifNaN;
    if (v >= 2147483520.0f) return INT32_MAX;  // the largest float below 2^31
    if (v <= -2147483648.0f) return INT32_MIN;
    return int32_t(v);
}

}  // namespace platform
