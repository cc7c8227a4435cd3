/*
 * Resolves a dotted member path against the type registry, then reads, writes or calls what it
 * leads to. The three entry points parse the path into segments and let Walk move one Cursor from
 * the start object through Step, which follows a single name and its list indices. ReadMember and
 * WriteMember walk the whole path, while CallMember stops one segment early and looks the last
 * name up as an operation. Failures inside the walk travel back as a string, and Fail hands it to
 * the caller if one was asked for.
 */
#include "platform/content/Members.h"

#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

using Segment = MemberPathSegment;

// Where the walk stands: an object, or a value inside one (a field, a record, a list element).
struct Cursor {
    // One of three states holds at a time: object alone, addr with its type, or hasValue with
    // value. Step replaces the whole cursor when it moves to a new member so that no part of the
    // old state lingers.
    Object* object = nullptr;
    void* addr = nullptr;
    const FieldType* type = nullptr;
    bool hasValue = false;  // a property value (read-only)
    Value value;
    std::string where;  // for messages
};

// Turns a cursor on a reference into a cursor on the object it refers to, and leaves one already
// on an object alone. When the cursor is on something that can't be a reference, it returns false
// with error untouched, so callers test for an empty error and supply their own wording.
bool ToObject(Cursor& c, std::string& error) {
    if (c.object && !c.addr && !c.hasValue) return true;
    Object* o = nullptr;
    if (c.hasValue) {
        // An empty value passes this test, so an unset reference isn't reported as the wrong kind.
        if (c.value.kind() != ValueKind::Object && !c.value.empty()) {
            error = c.where + " is " + ValueKindName(c.value.kind()) + ", not a reference";
            return false;
        }
        o = c.value.AsObject();
    } else if (c.type && c.type->kind == ValueKind::Object) {
        o = c.type->get(c.addr).AsObject();
    } else {
        return false;
    }
    if (!o) {
        error = c.where + " is empty (no object)";
        return false;
    }
    // The new cursor is built in full before it is assigned, so c.where is copied before it is
    // overwritten.
    c = Cursor{o, nullptr, nullptr, false, {}, c.where};
    return true;
}

const TypeInfo* TypeOf(Object& o, std::string& error, const std::string& where) {
    const TypeInfo* t = TypeRegistry::Of(o);
    if (!t) error = where + " (" + ShortTypeName(typeid(o)) + ") has no registered type";
    return t;
}

// The first component of the kind the name gives (its full name, or a short
// one that names one type only); derived kinds count.
Component* ComponentByType(SceneObject& so, std::string_view name) {
    const TypeInfo* kind = TypeRegistry::FindByName(name);
    if (!kind) return nullptr;
    // Components are tried in their order on the object, so with two of the same kind the path
    // reaches the first.
    for (auto& c : so.components())
        if (const TypeInfo* t = TypeRegistry::Of(*c); t && t->IsA(*kind)) return c.get();
    return nullptr;
}

// One step along the path.
bool Step(Cursor& c, const Segment& seg, std::string& error) {
    const std::string name(seg.name);
    const std::string where = c.where.empty() ? name : c.where + "." + name;
    // This has to come before the object branch, because a list isn't a reference and ToObject
    // would refuse it. The length becomes a plain value, so it can be read but not written.
    if (c.type && c.type->kind == ValueKind::List && seg.name == "Count" && seg.indices.empty()) {
        c = Cursor{nullptr, nullptr, nullptr, true, Value(int32_t(c.type->listSize(c.addr))),
                   where};
        return true;
    }
    // A record lives inside its owner, so its fields are addressed from c.addr and no object
    // lookup takes place.
    if (c.type && c.type->kind == ValueKind::Record) {
        const TypeInfo* rec = c.type->record ? c.type->record() : nullptr;
        const FieldInfo* f = rec ? rec->FindField(name) : nullptr;
        if (!f) {
            error = c.where + " (" + c.type->cppName + ") has no field '" + name + "'";
            return false;
        }
        c = Cursor{nullptr, f->address(c.addr), f->type, false, {}, where};
    } else {
        if (!ToObject(c, error)) {
            if (error.empty())
                error = c.where + " is " + (c.type ? c.type->cppName : "a value") +
                        "; it has no members";
            return false;
        }
        Object& o = *c.object;
        const TypeInfo* t = TypeOf(o, error, c.where.empty() ? o.name() : c.where);
        if (!t) return false;
        // A field wins over a property of the same name, and both win over a component type.
        if (const FieldInfo* f = t->FindField(name)) {
            c = Cursor{nullptr, f->address(&o), f->type, false, {}, where};
        } else if (const PropertyInfo* p = t->FindProperty(name)) {
            c = Cursor{nullptr, nullptr, nullptr, true, p->get(o), where};
        } else if (auto* so = dynamic_cast<SceneObject*>(&o); so && ComponentByType(*so, name)) {
            c = Cursor{ComponentByType(*so, name), nullptr, nullptr, false, {}, where};
        } else {
            error = t->name + " has no field or property '" + name + "'";
            return false;
        }
    }
    // Each index replaces the list with its element, so a second index works only when the
    // elements are lists themselves. A property value has no type here and is refused as not a
    // list.
    for (size_t index : seg.indices) {
        if (!c.type || c.type->kind != ValueKind::List) {
            error = c.where + " is not a list";
            return false;
        }
        const size_t n = c.type->listSize(c.addr);
        // For a list of 3 elements, [2] is the last one accepted and [3] gives the error.
        if (index >= n) {
            error = c.where + " has " + std::to_string(n) + " elements; there is no [" +
                    std::to_string(index) + "]";
            return false;
        }
        c.addr = c.type->listAt(c.addr, index);
        c.type = c.type->element;
        c.where += "[" + std::to_string(index) + "]";
    }
    return true;
}

bool Walk(Object& start, const std::vector<Segment>& segs, size_t count, Cursor& c,
          std::string& error) {
    c = Cursor{&start, nullptr, nullptr, false, {}, ""};
    for (size_t i = 0; i < count; ++i)
        if (!Step(c, segs[i], error)) return false;
    return true;
}

// Returns false in every case, so callers can report and leave in one statement; a null out drops
// the message.
bool Fail(std::string* out, std::string message) {
    if (out) *out = std::move(message);
    return false;
}

}  // namespace

bool ReadMember(Object& start, std::string_view path, Value& out, std::string* error) {
    std::vector<Segment> segs;
    std::string e;
    Cursor c;
    if (!ParseMemberPath(path, segs, e) || !Walk(start, segs, segs.size(), c, e)) return Fail(error, e);
    if (c.hasValue) {
        out = c.value;
        return true;
    }
    if (c.type) {
        // Kinds without a getter can't be handed out as one Value, so the message points to their
        // members instead.
        if (!c.type->get)
            return Fail(error, c.where + " is " + std::string(ValueKindName(c.type->kind)) +
                                   "; name one of its members (or Count for a list)");
        out = c.type->get(c.addr);
        return true;
    }
    out = Value(c.object);
    return true;
}

bool WriteMember(Object& start, std::string_view path, const Value& value, std::string* error) {
    std::vector<Segment> segs;
    std::string e;
    Cursor c;
    if (!ParseMemberPath(path, segs, e) || !Walk(start, segs, segs.size(), c, e)) return Fail(error, e);
    // Only a cursor on a field or list element carries a type; objects, components, property
    // values and Count stop here.
    if (!c.type) return Fail(error, c.where + " is not a field that can be written");
    if (!c.type->set)
        return Fail(error, c.where + " (" + c.type->cppName + ") cannot be set from a value");
    if (!c.type->set(c.addr, value))
        return Fail(error, c.where + " is " + c.type->cppName + "; cannot set it to " +
                               ValueKindName(value.kind()) + " " + value.ToString());
    return true;
}

bool CallMember(Object& start, std::string_view path, const Value& argument, std::string* error) {
    std::vector<Segment> segs;
    std::string e;
    Cursor c;
    // The last segment is left out because it names the operation. With a single segment nothing
    // is walked and the operation is looked up on start itself.
    if (!ParseMemberPath(path, segs, e) || !Walk(start, segs, segs.size() - 1, c, e)) return Fail(error, e);
    if (!ToObject(c, e)) return Fail(error, e.empty() ? c.where + " is not an object" : e);
    const TypeInfo* t = TypeOf(*c.object, e, c.where.empty() ? c.object->name() : c.where);
    if (!t) return Fail(error, e);
    const std::string op(segs.back().name);
    const OperationInfo* info = t->FindOperation(op, argument);
    if (!info) {
        // Separates an unknown name from a known operation with no overload for this argument.
        if (t->OperationsNamed(op).empty())
            return Fail(error, t->name + " has no operation '" + op + "'");
        return Fail(error, t->name + "." + op + " takes no " + ValueKindName(argument.kind()) +
                               " argument");
    }
    // The kind alone only says that the argument is a reference; accepts then judges the
    // particular object before the call is made.
    if (info->argKind == ValueKind::Object && info->accepts && !info->accepts(argument.AsObject()))
        return Fail(error, t->name + "." + op + " does not take " + argument.ToString());
    info->invoke(*c.object, argument);
    return true;
}

}  // namespace platform
