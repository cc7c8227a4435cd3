// BindableEvent<Args...>: an ordered list of calls wired in content (target,
// operation name, a fixed argument or the event's own value) followed by the
// calls attached in code. A call whose target is gone is skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Value.h"

namespace platform {

struct PersistentCall {
    Ref<Object> target;
    std::string operation;
    Value argument;              // used unless useEventValue
    bool useEventValue = false;  // pass the raising event's own value
};

class BindableEventBase {
public:
    std::vector<PersistentCall> calls;

    // Appends a wired call (content does this; tests and tools may too).
    void AddPersistentCall(Object* target, std::string operation, Value argument = {},
                           bool useEventValue = false) {
        calls.push_back({Ref<Object>(target), std::move(operation), std::move(argument),
                         useEventValue});
    }

    // Calls one wired call; false when its target is gone or has no such operation.
    static bool Call(const PersistentCall& call, const Value* eventValue);

protected:
    void InvokePersistent(const Value* eventValue) const;
};

template <typename... Args>
class BindableEvent : public BindableEventBase {
    static_assert(sizeof...(Args) <= 1, "events pass at most one value");

public:
    BindableEvent() = default;
    // Copies carry the wired calls; listeners attached in code stay with the original.
    BindableEvent(const BindableEvent& o) : BindableEventBase(o) {}
    BindableEvent& operator=(const BindableEvent& o) {
        calls = o.calls;
        return *this;
    }

    static std::vector<ValueKind> ArgKinds() {
        return {FieldTypeFor<std::decay_t<Args>>().kind...};
    }

    void Invoke(Args... args) const {
        if constexpr (sizeof...(Args) == 0) {
            InvokePersistent(nullptr);
        } else {
            if (!calls.empty()) {
                const Value v = ToValue(args...);
                InvokePersistent(&v);
            }
        }
        listeners_.Raise(args...);
    }

    template <typename T>
    void AddListener(T* obj, void (T::*method)(Args...)) {
        listeners_.Attach(obj, method);
    }
    void AddListener(const void* key, std::function<void(Args...)> fn) {
        listeners_.Attach(key, std::move(fn));
    }
    template <typename T>
    void RemoveListener(T* obj, void (T::*method)(Args...)) {
        listeners_.Detach(obj, method);
    }
    void RemoveListener(const void* key) { listeners_.Detach(key); }
    void RemoveAllListeners() { listeners_.Clear(); }

    size_t listenerCount() const { return listeners_.size(); }

private:
    Callback<Args...> listeners_;
};

template <typename... Args>
struct IsBindableEvent<BindableEvent<Args...>> : std::true_type {};

}  // namespace platform
