/*
 * Turns a camera's settings, its object's position and rotation, and the size of its target into
 * matrices, point conversions and picking rays. Nothing is cached: each call works from the
 * current values, so a change to a field or to the target shows in the next call. Viewport space
 * is the hub, and screen conversions pass through it using the pixel rectangle. The static lookups
 * walk the current engine's loaded objects, and the last function registers the serialisable
 * fields.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// Keeps the perspective divide finite for points in the camera's own plane.
float SafeW(float w) {
    constexpr float kTiny = 1e-7f;
    // The sign is kept for tiny values, so a point just behind the camera's plane still comes out
    // mirrored like others behind it.
    if (std::abs(w) >= kTiny) return w;
    return w < 0 ? -kTiny : kTiny;
}

}  // namespace

Vector2Int Camera::targetSize() const {
    if (RenderTexture* t = targetTexture()) return {t->width(), t->height()};
    return {Screen::width(), Screen::height()};
}

Rect Camera::pixelRect() const {
    const Vector2Int size = targetSize();
    // The edges are clamped rather than the size, so a rectangle hanging off the target loses just
    // the part outside: x = -0.25 with width 0.5 gives edges 0 and 0.25, hence a quarter of the
    // target's width.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * float(size.x), y0 * float(size.y), std::max(x1 - x0, 0.0f) * float(size.x),
            std::max(y1 - y0, 0.0f) * float(size.y)};
}

int32_t Camera::pixelWidth() const {
    return int32_t(std::lround(pixelRect().width));
}
int32_t Camera::pixelHeight() const {
    return int32_t(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty rectangle reports 1, so the projection and the field of view calculation have a
    // usable ratio to divide by.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const SceneObject* o = sceneObject();
    const Vector3 position = o ? o->position() : Vector3(0);
    const Quaternion rotation = o ? o->rotation() : IdentityRotation();
    // The object's scale is left out, so scaling a camera's object does not stretch the picture.
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation);
    // The mirror comes after the inverse, in camera space: a point 5 units ahead ends at view z =
    // -5, as the OpenGL projection expects.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

float Camera::effectiveFieldOfView() const {
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    const float a = aspect();
    if (keepWidthAspect <= 0 || a <= 0 || a >= keepWidthAspect) return fov;
    // The half-width shown is tan(fov / 2) * aspect, so the tangent grows by the ratio of the two
    // aspects. With 60 degrees framed for 16:9 and shown at 4:3, 0.577 * 1.333 = 0.770, which is
    // about 75.2 degrees.
    const float t = std::tan(glm::radians(fov) * 0.5f) * keepWidthAspect / a;
    return std::clamp(glm::degrees(2 * std::atan(t)), 1e-3f, 179.0f);
}

Matrix4 Camera::projectionMatrix() const {
    // A near plane at zero would give all perspective depths the same value, and a far plane equal
    // to the near one would divide by zero.
    const float nearPlane = std::max(nearClipPlane, 1e-5f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-4f);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(effectiveFieldOfView()), aspect(), nearPlane, farPlane);
}

Vector3 Camera::forward() const {
    const SceneObject* o = sceneObject();
    return o ? o->forward() : Vector3(0, 0, 1);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    const float w = SafeW(clip.w);
    // The depth is taken from view space, not from clip space, so it stays linear in world units
    // and can be handed back to ViewportToWorldPoint.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float d = viewport.z;
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    Vector3 view;
    // This undoes the projection directly from the angle and size, without needing the near and
    // far planes. In perspective the offset grows with depth: at 60 degrees, the top edge (ny = 1)
    // lies 5.77 units up at depth 10. An orthographic view has the same offset at each depth.
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, -d};
    } else {
        const float t = std::tan(glm::radians(effectiveFieldOfView()) * 0.5f);
        view = {nx * d * t * aspect(), ny * d * t, -d};
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // An empty rectangle has no meaningful position inside it, so the coordinate becomes 0 instead
    // of a division by zero.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel, so the starting point varies across the view while the
    // direction does not.
    if (orthographic) return {onNear, forward()};
    const SceneObject* o = sceneObject();
    const Vector3 eye = o ? o->position() : Vector3(0);
    Vector3 dir = onNear - eye;
    const float len = glm::length(dir);
    // With the near distance at 0 the point falls on the eye and leaves no direction to normalise;
    // forward() stands in.
    return {onNear, len > 0 ? dir / len : forward()};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

namespace {
// Calls visit for enabled cameras until it returns false, which also ends the walk over objects.
// Without a current engine nothing is visited, so main() gives null and allCameras() an empty
// list.
template <typename F>
void VisitCameras(F&& visit) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    engine->VisitLoaded(false, [&](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled())
                if (!visit(*cam)) return false;
        return true;
    });
}
}  // namespace

Camera* Camera::main() {
    Camera* found = nullptr;
    VisitCameras([&](Camera& c) {
        // Returning true here means "not this one, go on".
        if (!c.object().CompareTag(kMainCameraTag)) return true;
        found = &c;
        return false;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    VisitCameras([&](Camera& c) {
        out.push_back(&c);
        return true;
    });
    // The stable sort keeps cameras of equal depth in the order they were visited, so their order
    // does not change between calls on an unchanged scene.
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void RegisterCamera(platform::TypeRegistry& registry) {
    RegisterRecord<Rect>(registry, "Render::Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Done();
    RegisterEnum<CameraClearFlags>(registry, "Render::CameraClearFlags",
                                   {{"Skybox", CameraClearFlags::Skybox},
                                    {"SolidColor", CameraClearFlags::SolidColor},
                                    {"Depth", CameraClearFlags::Depth},
                                    {"Nothing", CameraClearFlags::Nothing}});
    // The target texture is not among these fields; it is set through its own setter.
    RegisterType<Camera>(registry, "Render::Camera")
        .Base<Component>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("keepWidthAspect", &Camera::keepWidthAspect)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("cullingMask", &Camera::cullingMask)
        .Done();
}

}  // namespace platform
