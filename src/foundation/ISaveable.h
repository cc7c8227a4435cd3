// ISaveable: a component that contributes its own part of the save state. A
// SaveableEntity on the same scene object stores what CaptureState returns
// under the component's full type name and hands it back to RestoreState.
// RestoreState throws SaveStateError when an entry is not of the kind it must
// be; the restore stops there and what was restored before stays.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/nrbf/SaveValue.h"

namespace platform {
class Component;
}

namespace ZAROZURIV::DataManagement::SaveSystem {

class SaveStateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ISaveable {
  public:
    virtual ~ISaveable() = default;
    virtual platform::SaveValue CaptureState() = 0;
    virtual void RestoreState(const platform::SaveValue& state) = 0;
};

// The entry of `state` under `key`, which must be of `kind`; throws
// SaveStateError naming the key and what was found.
const platform::SaveValue& RequireEntry(const platform::SaveValue& state, const std::string& key,
                                        platform::SaveValue::Kind kind);
// `state` itself as a dictionary, or SaveStateError naming `what`.
const platform::SaveDictionary& RequireDictionary(const platform::SaveValue& state,
                                                  const std::string& what);
// The component's full type name with dots: "ZAROZURIV.Core.GameDataManager".
std::string SaveTypeName(const platform::Component& component);

}  // namespace ZAROZURIV::DataManagement::SaveSystem
