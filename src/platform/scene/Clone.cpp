// Deep copies of object trees. Components are copied field by field through the
// type registry (what content can author is what a copy carries); afterwards
// every reference that pointed inside the original is pointed inside the copy.
#include <unordered_map>

#include "platform/core/BindableEvent.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

using Remap = std::unordered_map<uint64_t, Object*>;

uint64_t Key(const Object* o) { return o->instanceId(); }

// Fields whose type has no copy function keep the value the new object was created with.
void CopyFields(const TypeInfo& type, void* dst, const void* src) {
    for (const FieldInfo* f : type.AllFields())
        if (f->type->copy) f->type->copy(f->address(dst), f->address(const_cast<void*>(src)));
}

// Declared ahead because records and values recurse into each other.
void RemapValue(const FieldType& type, void* addr, const Remap& map);

void RemapRecord(const TypeInfo& rec, void* addr, const Remap& map) {
    for (const FieldInfo* f : rec.AllFields()) RemapValue(*f->type, f->address(addr), map);
}

// Rewrites the references found at addr in place, descending through lists and records. Only
// targets present in the map change, so a reference to something outside the copied tree keeps
// pointing at that same object.
void RemapValue(const FieldType& type, void* addr, const Remap& map) {
    switch (type.kind) {
        case ValueKind::Object: {
            Object* target = type.get(addr).AsObject();
            if (!target) return;
            auto it = map.find(Key(target));
            if (it != map.end()) type.set(addr, Value(it->second));
            return;
        }
        case ValueKind::List: {
            const size_t n = type.listSize(addr);
            for (size_t i = 0; i < n; ++i) RemapValue(*type.element, type.listAt(addr, i), map);
            return;
        }
        case ValueKind::Record:
            if (const TypeInfo* rec = type.record()) RemapRecord(*rec, addr, map);
            return;
        // Both the object a call acts on and an object passed as its argument may lie inside the
        // copied tree.
        case ValueKind::Event: {
            BindableEventBase* e = type.asEvent(addr);
            for (auto& call : e->calls) {
                if (Object* t = call.target.get()) {
                    auto it = map.find(Key(t));
                    if (it != map.end()) call.target = Ref<Object>(it->second);
                }
                if (Object* a = call.argument.AsObject()) {
                    auto it = map.find(Key(a));
                    if (it != map.end()) call.argument = Value(it->second);
                }
            }
            return;
        }
        default: return;
    }
}

// Copies the object and its components, then its children, entering each copy in map under the
// original's instance id. Copied fields may still refer to the originals here; made lists the
// components whose fields need the second pass.
std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, Remap& map,
                                      std::vector<std::pair<Component*, const TypeInfo*>>& made) {
    auto dst = std::make_unique<SceneObject>(src.name());
    map[Key(&src)] = dst.get();
    dst->tag(src.tag());
    dst->layer(src.layer());
    dst->hideFlags(src.hideFlags());
    dst->localPosition(src.localPosition());
    dst->localRotation(src.localRotation());
    dst->localScale(src.localScale());
    if (!src.activeSelf()) dst->SetActive(false);  // dormant: no moments run
    for (auto& c : src.components()) {
        const Component& original = *c;
        const TypeInfo* type = TypeRegistry::Of(original);
        if (!type || !type->create) {
            Log::Error(Log::Format("Cannot copy component {0} of '{1}': its type is not registered",
                                   ShortTypeName(typeid(original)), src.name()),
                       &src);
            // A skipped component never enters the map, so references to it keep pointing at the
            // original.
            continue;
        }
        std::unique_ptr<Object> made_obj = type->create();
        // Ownership is let go for the cast and taken up again by AttachComponent below.
        auto* copy = static_cast<Component*>(made_obj.release());
        CopyFields(*type, static_cast<Object*>(copy), static_cast<const Object*>(c.get()));
        copy->name(c->name());
        // The copy has no owner yet, so this only sets the flag and runs no moment.
        if (!c->enabled()) copy->enabled(false);
        map[Key(c.get())] = copy;
        dst->AttachComponent(std::unique_ptr<Component>(copy));
        made.emplace_back(copy, type);
    }
    for (auto& ch : src.children()) {
        dst->AddChild(CopyTree(*ch, map, made));
    }
    return dst;
}

}  // namespace

// Remapping waits until the whole tree is copied, because a field may refer to an object that
// comes later. If A refers to its child B, the copy of A first points at B; once the map holds B's
// copy, the loop redirects the field to it. The result belongs to no scene, so its moments wait
// for Engine::Place.
std::unique_ptr<SceneObject> Engine::CloneDormant(const SceneObject& original) {
    Remap map;
    std::vector<std::pair<Component*, const TypeInfo*>> made;
    auto copy = CopyTree(original, map, made);
    for (auto& [c, type] : made)
        for (const FieldInfo* f : type->AllFields())
            RemapValue(*f->type, f->address(static_cast<Object*>(c)), map);
    return copy;
}

}  // namespace platform
