// Writing components the way the content loader does: fields by name,
// wired calls on event fields.
#pragma once

#include <string_view>

#include "platform/core/BindableEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Value.h"

namespace uitest {

// Writes an authored field by name, as the content loader does.
inline bool SetField(platform::Object& o, std::string_view name, const platform::Value& v) {
    const platform::TypeInfo* type = platform::TypeRegistry::Of(o);
    const platform::FieldInfo* field = type ? type->FindField(name) : nullptr;
    return field && field->type->set && field->type->set(field->address(&o), v);
}

inline platform::BindableEventBase* EventField(platform::Object& o, std::string_view name) {
    const platform::TypeInfo* type = platform::TypeRegistry::Of(o);
    const platform::FieldInfo* field = type ? type->FindField(name) : nullptr;
    return field && field->type->asEvent ? field->type->asEvent(field->address(&o)) : nullptr;
}

}  // namespace uitest
