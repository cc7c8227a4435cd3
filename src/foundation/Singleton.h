// Singleton<T>: a service component that exists once and is reached through
// the static Instance accessor. The registration is set lazily by the first
// read of Instance (a search of the loaded objects) or by the instance's own
// creation; every other instance destroys its scene object as a duplicate.
// Destroying the registered instance empties the registration, so the next
// read searches again; destroying a duplicate leaves it alone.
// Deriving classes register `destroyOnLoad` with their own fields:
//   .Field("destroyOnLoad", &MyService::destroyOnLoad)
#pragma once

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace ZAROZURIV::Core {

template <typename T>
class Singleton : public platform::Component {
  public:
    // true: dies with its scene; false: its scene object is made persistent.
    bool destroyOnLoad = false;

    static T* Instance() {
        if (_instance) return _instance.get();
        platform::Engine* engine = platform::Engine::Current();
        _instance = engine ? engine->FindFirst<T>() : nullptr;
        if (!_instance)
            platform::Log::Error(platform::Log::Format(
                "There is No Instance Available of type: {0} !", platform::TypeName<T>()));
        return _instance.get();
    }

    void OnCreate() override {
        T* registered = Instance();
        if (registered != static_cast<T*>(this)) {
            platform::Log::Warning("Duplicate Instance of T has been Destroyed!");
            platform::Engine::Get().Destroy(sceneObject());
            return;
        }
        if (!destroyOnLoad) platform::Engine::Get().MarkPersistent(sceneObject());
    }

    // Only the registered instance gives up the registration: a destroyed
    // duplicate must not empty it, or the next scene's copy would search, find
    // itself before the persistent set and register beside the survivor.
    void OnDestroy() override {
        if (!_instance || _instance.get() == static_cast<T*>(this)) _instance.reset();
    }

  protected:
    static inline platform::Ref<T> _instance;
};

}  // namespace ZAROZURIV::Core
