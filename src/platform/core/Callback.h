// Callback<Args...>: a multicast function handle held in code. Functions run in
// attach order; Detach removes the most recent matching attachment; a raise
// calls the functions that were attached when it started (the list is
// copy-on-write, so a raise never allocates).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Identifies an attachment so that it can be detached: a free function, an
// object plus member function, or an explicit key chosen by the caller.
struct CallbackKey {
    const void* target = nullptr;
    uintptr_t code[2] = {0, 0};
    bool operator==(const CallbackKey& o) const {
        return target == o.target && code[0] == o.code[0] && code[1] == o.code[1];
    }
    template <typename M>
    static CallbackKey Of(const void* target, M member) {
        static_assert(sizeof(M) <= sizeof(code));
        CallbackKey k;
        k.target = target;
        std::memcpy(k.code, &member, sizeof(M));
        return k;
    }
};

template <typename... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    void Attach(void (*fn)(Args...)) { Add(CallbackKey::Of(nullptr, fn), Function(fn)); }

    template <typename T>
    void Attach(T* obj, void (T::*method)(Args...)) {
        Add(CallbackKey::Of(obj, method), [obj, method](Args... a) { (obj->*method)(a...); });
    }

    // A function with a caller-chosen key (any address the caller owns).
    void Attach(const void* key, Function fn) { Add(CallbackKey{key, {0, 0}}, std::move(fn)); }

    void Detach(void (*fn)(Args...)) { Remove(CallbackKey::Of(nullptr, fn)); }
    template <typename T>
    void Detach(T* obj, void (T::*method)(Args...)) {
        Remove(CallbackKey::Of(obj, method));
    }
    void Detach(const void* key) { Remove(CallbackKey{key, {0, 0}}); }

    void Clear() { list_.reset(); }
    bool empty() const { return !list_ || list_->empty(); }
    size_t size() const { return list_ ? list_->size() : 0; }

    void operator()(Args... args) const { Raise(args...); }
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const auto& e : *snapshot) e.fn(args...);
    }

private:
    struct Entry {
        CallbackKey key;
        Function fn;
    };
    using List = std::vector<Entry>;

    void Add(CallbackKey key, Function fn) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(Entry{key, std::move(fn)});
        list_ = std::move(next);
    }
    void Remove(const CallbackKey& key) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + ptrdiff_t(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
};

}  // namespace platform
