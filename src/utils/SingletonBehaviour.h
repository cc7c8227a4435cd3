// SingletonBehaviour<T>: a component that exists once, found on first read
// of Instance among every loaded scene object (inactive ones included). It
// never marks anything persistent. T is the deriving class.
#pragma once

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "utils/ResourcesUtility.h"

namespace Game {

template <typename T>
class SingletonBehaviour : public platform::Component {
public:
    static T* Instance() {
        if (_instance) return _instance.get();
        _instance = ResourcesUtility::GetObjectInSceneAll<T>();
        if (!_instance)
            platform::Log::Warning(platform::Log::Format(
                "There is No Instance Available of type: {0} !", platform::TypeName<T>()));
        return _instance.get();
    }

    void OnCreate() override {
        if (Instance() == static_cast<T*>(this)) return;
        platform::Log::Warning("Duplicate Instance of T has been Destroyed!", this);
        platform::Engine::Get().Destroy(sceneObject());
    }

protected:
    // A handle: it reads as empty once the registered component is destroyed.
    static inline platform::Ref<T> _instance;
};

}  // namespace Game
