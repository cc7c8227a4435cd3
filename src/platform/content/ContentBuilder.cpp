// Turning a checked plan into objects: every object and component first, then
// the field values, so that references may point anywhere in the file.
#include "platform/content/ContentDetail.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/BindableEvent.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace platform::content_detail {

// Recurses depth first and returns the root, which owns the whole subtree through AddChild. Field
// values are still unset; ApplyTree must follow.
std::unique_ptr<SceneObject> Builder::MakeTree(PlanNode& n) {
    auto o = MakeObject(n);
    for (auto& child : n.children) o->AddChild(MakeTree(*child));
    return o;
}

std::unique_ptr<SceneObject> Builder::MakeObject(PlanNode& n) {
    auto o = std::make_unique<SceneObject>(n.name);
    // Resolve later reads this pointer, and pc.made below, to turn references into live objects.
    // The plan only borrows them.
    n.made = o.get();
    o->tag(n.tag);
    o->layer(n.layer);
    o->hideFlags(n.hideFlags);
    o->localPosition(n.position);
    o->localRotation(n.rotation);
    o->localScale(n.scale);
    if (!n.active) o->SetActive(false);  // dormant: no moments run
    for (auto& pc : n.components) {
        std::unique_ptr<Object> made = pc.type->create();
        auto* c = dynamic_cast<Component*>(made.get());
        if (!c) continue;  // checked before: registered component types create components
        // A unique_ptr to Object does not convert to one to Component, so ownership is released
        // here and taken up again by AttachComponent.
        made.release();
        c->name(n.name);
        if (!pc.enabled) c->enabled(false);
        pc.made = c;
        o->AttachComponent(std::unique_ptr<Component>(c));
    }
    return o;
}

// Run this only when every tree that the fields may refer to has been made, or Resolve finds null
// pointers in the plan.
void Builder::ApplyTree(PlanNode& n) {
    for (auto& pc : n.components)
        if (pc.made) ApplyFields(*pc.made, pc.fields);
    for (auto& child : n.children) ApplyTree(*child);
}

// Values go in plan order, so when a scalar field occurs twice the later value stands.
void Builder::ApplyFields(Object& object, const std::vector<FieldValue>& fields) {
    for (auto& [f, v] : fields) Apply(*f->type, f->address(&object), v);
}

// Gives null for an absent or unresolved reference. A componentIndex of -1 means the object
// itself, and 0 or more picks that component of it. Asset and prefab references may load or build
// their target here, in the middle of applying fields.
Object* Builder::Resolve(const RefSpec* r) {
    if (!r) return nullptr;
    switch (r->kind) {
        case RefSpec::Kind::Object:
            if (!r->node) return nullptr;
            if (r->componentIndex >= 0) return r->node->components[size_t(r->componentIndex)].made;
            return r->node->made;
        case RefSpec::Kind::Asset:
            return loader_.engine_.assets().Load(r->path);
        case RefSpec::Kind::Prefab: {
            SceneObject* root = loader_.PrefabTemplate(r->path);
            if (!root || r->componentIndex < 0) return root;
            const size_t i = size_t(r->componentIndex);
            return i < root->components().size() ? root->components()[i].get() : nullptr;
        }
    }
    return nullptr;
}

// Writes v into the storage at addr and recurses for nested kinds. A list of two records is
// resized to 2, then each record writes its own fields at its element's address.
void Builder::Apply(const FieldType& t, void* addr, const PlanValue& v) {
    switch (t.kind) {
        case ValueKind::Object: {
            Object* target = Resolve(v.ref);
            if (!t.set(addr, Value(target)))
                Log::Error(Log::Format("Content: reference to '{0}' does not fit a {1}",
                                       v.ref ? v.ref->path : "", t.cppName));
            return;
        }
        case ValueKind::List: {
            const size_t n = v.items.size();
            t.listResize(addr, n);
            // The size is read back after the resize: if the storage still holds 3 elements, a
            // list of 5 writes only the first 3.
            const size_t have = t.listSize(addr);
            for (size_t i = 0; i < n && i < have; ++i)
                Apply(*t.element, t.listAt(addr, i), v.items[i]);
            return;
        }
        case ValueKind::Record:
            // Only the keys written in the file are here, so the record's other fields keep the
            // values they had.
            for (auto& [f, fv] : v.record) Apply(*f->type, f->address(addr), fv);
            return;
        case ValueKind::Event: {
            BindableEventBase* e = t.asEvent(addr);
            e->calls.clear();  // the authored list replaces any earlier one
            for (const PlanCall* call : v.calls) {
                Object* target = Resolve(call->target);
                Value arg =
                    call->argument.ref ? Value(Resolve(call->argument.ref)) : call->argument.scalar;
                e->AddPersistentCall(target, call->operation, std::move(arg), call->useEventValue);
            }
            return;
        }
        default:
            // A kind without a setter is passed over silently.
            if (t.set) t.set(addr, v.scalar);
            return;
    }
}

}  // namespace platform::content_detail
