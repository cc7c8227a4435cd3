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

const bool kEnumRegistered = RegisterEnum<CanvasScaleMode>(
    "UI::CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                            {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});

// Where an object stands in hierarchy order: its scene's place among the
// loaded scenes (the persistent set last), then sibling indices from the root.
std::vector<size_t> HierarchyKey(const SceneObject& object) {
    std::vector<size_t> key;
    for (const SceneObject* o = &object; o->parent(); o = o->parent())
        key.push_back(o->siblingIndex());
    const SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    size_t rootIndex = 0, sceneIndex = 0;
    if (const Scene* scene = root->scene()) {
        const auto& roots = scene->roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == root) rootIndex = i;
        if (Engine* e = Engine::Current()) {
            const auto& loaded = e->scenes().loadedScenes();
            sceneIndex = loaded.size();
            for (size_t i = 0; i < loaded.size(); ++i)
                if (loaded[i].get() == scene) sceneIndex = i;
        }
    }
    key.push_back(rootIndex);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

const bool Canvas::registered_ = RegisterType<Canvas>("UI::Canvas")
                                     .Base<Component>()
                                     .Field("uiScaleMode", &Canvas::uiScaleMode)
                                     .Field("scaleFactor", &Canvas::scaleFactor)
                                     .Field("referenceResolution", &Canvas::referenceResolution)
                                     .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                                     .Field("sortingOrder", &Canvas::sortingOrder)
                                     .Done();

float Canvas::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

UIGeometry Canvas::GeometryFor(Vector2 screen) const {
    const float s = ScaleFactorFor(screen);
    const Vector2 size = screen / s;
    UIGeometry g;
    g.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    g.toScreen = glm::translate(Matrix4(1.0f), Vector3(screen * 0.5f, 0)) *
                 glm::scale(Matrix4(1.0f), Vector3(s, s, s));
    return g;
}

bool Canvas::isRootCanvas() const {
    const SceneObject* o = sceneObject();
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
    struct Entry {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    std::vector<Entry> entries;
    for (Canvas* c : ActiveList())
        if (c->sceneObject() && c->sceneObject()->live() && c->isRootCanvas())
            entries.push_back({c, HierarchyKey(*c->sceneObject())});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void Canvas::OnActivate() {
    auto& list = ActiveList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDeactivate() {
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Canvas::~Canvas() {
    Canvas::OnDeactivate();
}

}  // namespace platform::ui
