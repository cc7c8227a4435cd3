/*
 * Works out how large a canvas is on a given screen and in which order root canvases are drawn.
 * Canvases enter a shared list of raw pointers on activation and leave it on deactivation or
 * destruction; the draw order is built from that list on request, by sortingOrder first and
 * hierarchy position second. GeometryFor turns the scale from ScaleFactorFor into a centred
 * rectangle and its transform to screen pixels.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace platform::ui {
namespace {

std::vector<Canvas*>& ActiveList() {
    static std::vector<Canvas*> list;
    return list;
}

// Where an object stands in hierarchy order: its scene's place among the
// loaded scenes (the persistent set last), then sibling indices from the root.
const SceneObject& RootOf(const SceneObject& object) {
    const SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    return *root;
}

size_t DepthOf(const SceneObject& object) {
    size_t depth = 0;
    for (const SceneObject* o = &object; o->parent(); o = o->parent()) ++depth;
    return depth;
}

// The root's scene among the loaded scenes, then the root among its scene's roots.
std::pair<size_t, size_t> RootPlace(const SceneObject& root) {
    size_t rootIndex = 0, sceneIndex = 0;
    if (const Scene* scene = root.scene()) {
        const auto& roots = scene->roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == &root) rootIndex = i;
        if (Engine* e = Engine::Current()) {
            const auto& loaded = e->scenes().loadedScenes();
            // The default for a scene that is not in the list: with two loaded scenes they get 0
            // and 1, and the persistent set gets 2.
            sceneIndex = loaded.size();
            for (size_t i = 0; i < loaded.size(); ++i)
                if (loaded[i].get() == scene) sceneIndex = i;
        }
    }
    return {sceneIndex, rootIndex};
}

// Whether a comes before b in hierarchy order (an ancestor before its descendants).
bool HierarchyBefore(const SceneObject& a, const SceneObject& b) {
    const SceneObject& rootA = RootOf(a);
    const SceneObject& rootB = RootOf(b);
    if (&rootA != &rootB) return RootPlace(rootA) < RootPlace(rootB);
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    size_t dx = DepthOf(a), dy = DepthOf(b);
    // Both are first brought to the same depth, so that the two can then climb in step.
    for (; dx > dy; --dx) x = x->parent();
    for (; dy > dx; --dy) y = y->parent();
    // Meeting here means one is the other's ancestor, or both are the same object, which gives
    // false as a strict order needs.
    if (x == y) return DepthOf(a) < DepthOf(b);
    // Ends at the latest below the shared root, where x and y are siblings whose indices decide.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->siblingIndex() < y->siblingIndex();
}

}  // namespace

void RegisterCanvas(platform::TypeRegistry& registry) {
    RegisterEnum<CanvasScaleMode>(registry, "UI::CanvasScaleMode",
                                  {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                   {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    RegisterEnum<CanvasScreenMatchMode>(
        registry, "UI::CanvasScreenMatchMode",
        {{"MatchWidthOrHeight", CanvasScreenMatchMode::MatchWidthOrHeight},
         {"Expand", CanvasScreenMatchMode::Expand},
         {"Shrink", CanvasScreenMatchMode::Shrink}});
    RegisterType<Canvas>(registry, "UI::Canvas")
        .Base<Component>()
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Done();
}

float Canvas::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // A zero or negative size would break the divisions and logarithms below, so the scale falls
    // back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
    if (screenMatchMode == CanvasScreenMatchMode::Expand) return std::min(w, h);
    if (screenMatchMode == CanvasScreenMatchMode::Shrink) return std::max(w, h);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Blends in powers of two, so doubling one side and halving the other cancel out at m = 0.5.
    // For a reference of 800x600 and a screen of 1600x600, logW is 1 and logH is 0, giving about
    // 1.41 at 0.5, 2 at 0 and 1 at 1.
    return std::exp2(logW + (logH - logW) * m);
}

UIGeometry Canvas::GeometryFor(Vector2 screen) const {
    const float s = ScaleFactorFor(screen);
    const Vector2 size = screen / s;
    UIGeometry g;
    // The origin is the canvas centre. A 1600x900 screen at scale 2 gives an 800x450 rectangle
    // starting at (-400, -225), and toScreen maps that corner to -400 * 2 + 800 = 0 and -225 * 2 +
    // 450 = 0.
    g.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    g.toScreen = glm::translate(Matrix4(1.0f), Vector3(screen * 0.5f, 0)) *
                 glm::scale(Matrix4(1.0f), Vector3(s, s, s));
    return g;
}

bool Canvas::isRootCanvas() const {
    const SceneObject* o = sceneObject();
    // One canvas on any ancestor is enough to make this one nested; a canvas without an object
    // counts as root.
    for (const SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    return sceneObject() ? RootCanvasOf(*sceneObject()) : const_cast<Canvas*>(this);
}

const std::vector<Canvas*>& Canvas::activeCanvases() {
    return ActiveList();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    RootCanvasesInDrawOrder(out);
    return out;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    // The caller's vector is refilled in place, so one kept between frames can reuse its capacity.
    out.clear();
    for (Canvas* c : ActiveList())
        if (c->sceneObject() && c->sceneObject()->live() && c->isRootCanvas()) out.push_back(c);
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return HierarchyBefore(*a->sceneObject(), *b->sceneObject());
    };
    // Insertion sort: stable, in place, and a frame has only a few canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // Only a canvas strictly before its neighbour moves. Sorting orders 0, 2, 1 become 0, 1, 2
        // with one shift.
        for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

void Canvas::OnActivate() {
    auto& list = ActiveList();
    // The check keeps a canvas from being listed, and so drawn, twice after a repeated activation.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDeactivate() {
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Canvas::~Canvas() {
    // Takes the pointer out of the static list even if no deactivation came first, as the list
    // would otherwise keep a dangling one.
    Canvas::OnDeactivate();
}

}  // namespace platform::ui
