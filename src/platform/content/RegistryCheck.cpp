/*
 * Collects readable messages about registrations and leaves it to the caller what to do with them;
 * an empty list means nothing was found. CheckRegistry gathers the results of CheckRegisteredType
 * over the registry. For one type, that function builds a sample object to compare its real C++
 * bases with the registered chain, hands the type of each listed field to CheckFieldType, then
 * looks at enumeration arguments of operations.
 */
#include "platform/content/RegistryCheck.h"

#include "platform/content/DataAsset.h"
#include "platform/scene/Component.h"

namespace platform {
namespace {

void CheckFieldType(const std::string& where, const FieldType& t, std::vector<std::string>& out,
                    int depth = 0) {
    // Lists of lists recurse through their element type. Depths 0 to 8 are examined, and anything
    // nested deeper is passed over without a message.
    if (depth > 8) return;
    switch (t.kind) {
        case ValueKind::Enum:
            if (!t.enumInfo || !t.enumInfo())
                out.push_back(where + ": its enumeration " + t.cppName +
                              " is not registered (RegisterEnum)");
            return;
        case ValueKind::Record:
            if (!t.record || !t.record())
                out.push_back(where + ": its record type " + t.cppName +
                              " is not registered (RegisterRecord)");
            return;
        case ValueKind::Object:
            // A reference to plain "Object" is accepted without looking up a type.
            if (t.refName != "Object" && (!t.refType || !t.refType()))
                out.push_back(where + ": its reference type " + t.refName + " is not registered");
            return;
        case ValueKind::List:
            if (t.element) CheckFieldType(where, *t.element, out, depth + 1);
            return;
        default:
            return;
    }
}

}  // namespace

std::vector<std::string> CheckRegisteredType(const TypeInfo& type) {
    std::vector<std::string> out;
    // Either lookup may give null when the base itself is not registered; a sample that derives
    // from that base is then reported too.
    const TypeInfo* component = TypeRegistry::Find(std::type_index(typeid(Component)));
    const TypeInfo* asset = TypeRegistry::Find(std::type_index(typeid(DataAsset)));
    // The sample is a real object, so the type's constructor and destructor run during the check.
    // Records, abstract types and types without a factory are skipped here, but their fields and
    // operations are still checked below.
    if (!type.isRecord && type.create && !type.isAbstract) {
        std::unique_ptr<Object> sample = type.create();
        if (dynamic_cast<Component*>(sample.get()) && !(component && type.IsA(*component)))
            out.push_back(
                type.name +
                " is a component, but its registration has no Base<> chain to platform::Component");
        if (dynamic_cast<DataAsset*>(sample.get()) && !(asset && type.IsA(*asset)))
            out.push_back(type.name +
                          " is a data asset, but its registration has no Base<> chain to "
                          "platform::DataAsset");
    }
    for (const FieldInfo* f : type.AllFields())
        CheckFieldType(type.name + " field '" + f->name + "'", *f->type, out);
    // Follows the base chain, so a problem in a base's operation is reported under the name of the
    // type being checked and can appear again for other derived types.
    for (const TypeInfo* t = &type; t; t = t->base())
        for (auto& op : t->operations)
            if (op.argKind == ValueKind::Enum && (!op.enumInfo || !op.enumInfo()))
                out.push_back(type.name + " operation '" + op.name +
                              "': its argument's enumeration " + op.argName +
                              " is not registered (RegisterEnum)");
    return out;
}

std::vector<std::string> CheckRegistry() {
    std::vector<std::string> out;
    for (const TypeInfo* t : TypeRegistry::All())
        for (auto& m : CheckRegisteredType(*t)) out.push_back(std::move(m));
    return out;
}

}  // namespace platform
