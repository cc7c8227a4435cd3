// SingletonSO<T>: a data asset that exists once, found on first read of
// Instance among the loaded data assets. T is the deriving class.
#pragma once

#include <string>

#include "platform/content/DataAsset.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "utils/ResourcesUtility.h"

namespace Game {

template <typename T>
class SingletonSO : public platform::DataAsset {
public:
    static T* Instance() {
        if (_instance) return _instance.get();
        _instance = ResourcesUtility::GetDataAssetAll<T>();
        if (!_instance)
            platform::Log::Error(platform::Log::Format(
                "There is No Instance Available of type: {0} !", platform::TypeName<T>()));
        return _instance.get();
    }

    // The asset's creation: it runs when the asset is loaded.
    void OnActivate() override {
        if (Instance() == static_cast<T*>(this)) return;
        platform::Log::Warning("Duplicate Instance of T has been Destroyed!", this);
        platform::Engine* engine = platform::Engine::Current();
        if (!engine) return;
        // The asset database is still adding this asset: unload it once that is over.
        engine->mainThread().Post(
            [engine, self = platform::Ref<DataAsset>(this), path = assetPath()] {
                if (self && engine->assets().Find(path) == self.get())
                    engine->assets().Unload(path);
            });
    }

protected:
    // A handle: it reads as empty once the registered asset is unloaded.
    static inline platform::Ref<T> _instance;
};

}  // namespace Game
