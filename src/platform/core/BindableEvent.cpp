#include "platform/core/BindableEvent.h"

#include "platform/core/Log.h"

namespace platform {

bool BindableEventBase::Call(const PersistentCall& call, const Value* eventValue) {
    Object* target = call.target.get();
    if (!target) return false;
    const TypeInfo* type = TypeRegistry::Of(*target);
    if (!type) return false;
    static const Value kNone;
    const Value& arg = call.useEventValue ? (eventValue ? *eventValue : kNone) : call.argument;
    const OperationInfo* op = type->FindOperation(call.operation, arg);
    // A call without an argument may be bound to an event that has one.
    if (!op && call.useEventValue) op = type->FindOperation(call.operation, ValueKind::None);
    if (!op) {
        Log::Error(Log::Format("Event call {0}.{1}({2}) has no matching operation", type->name,
                               call.operation, ValueKindName(arg.kind())),
                   target);
        return false;
    }
    op->invoke(*target, arg);
    return true;
}

void BindableEventBase::InvokePersistent(const Value* eventValue) const {
    // Indexed walk: a call may add wiring to this very event.
    for (size_t i = 0; i < calls.size(); ++i) {
        const PersistentCall call = calls[i];
        Call(call, eventValue);
    }
}

}  // namespace platform
