// Object: the root of scene objects, components and data assets, and Ref<T>,
// the weak handle every stored reference uses. A handle is a slot plus a
// generation; once its target is destroyed the slot's generation moves on and
// the handle reads as absent.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class TypeInfo;

// Hide flags with the engine's documented values.
namespace HideFlags {
constexpr int32_t None = 0;
constexpr int32_t HideInHierarchy = 1;
constexpr int32_t HideInInspector = 2;
constexpr int32_t DontSaveInEditor = 4;
constexpr int32_t NotEditable = 8;
constexpr int32_t DontSaveInBuild = 16;
constexpr int32_t DontUnloadUnusedAsset = 32;
constexpr int32_t DontSave = 52;
constexpr int32_t HideAndDontSave = 61;
}  // namespace HideFlags

struct ObjectHandle {
    uint32_t slot = 0;  // 0 is never used
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    int32_t hideFlags() const { return hideFlags_; }
    void hideFlags(int32_t flags) { hideFlags_ = flags; }

    ObjectHandle handle() const { return handle_; }
    // Unique per live object; never reused while a handle to it could be held.
    uint64_t instanceId() const { return (uint64_t(handle_.generation) << 32) | handle_.slot; }

    // The registered type of this object, if its class registered one.
    virtual const TypeInfo* typeInfo() const { return nullptr; }

    // Looks up a live object by handle; nullptr once it has been destroyed.
    static Object* Resolve(ObjectHandle h);

private:
    ObjectHandle handle_;
    std::string name_;
    int32_t hideFlags_ = HideFlags::None;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : ObjectHandle{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = Object::Resolve(handle_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectHandle handle() const { return handle_; }
    void reset() { handle_ = {}; }

    // A typed view of an untyped reference; absent when the kinds differ.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(get())));
    }

private:
    ObjectHandle handle_;
};

}  // namespace platform
