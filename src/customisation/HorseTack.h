// HorseTack: what a horse wears from the customisation catalogue. It dyes the
// tack pieces it lists (saddle cloth, bridle) with the chosen colour and
// wears a clone of the chosen tack model under `mount`. The choices live in
// the preference store, so the horse is dressed alike in every scene and
// after a restart. Scene use: on a "Tack" child of the horse model, with the
// two catalogue collections; the customisation screen refreshes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "customisation/UnlockableItems.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace Game {

class HorseTack : public platform::Component {
  public:
    platform::Ref<MaterialsCollection> colors;
    platform::Ref<ObjectCollection> wheels;
    std::vector<platform::Ref<platform::MeshRenderer>> dyed;  // take the chosen colour
    platform::Ref<platform::SceneObject> mount;  // the model's parent; none: this object

    static inline const std::string kColorKey = "customisationColour";
    static inline const std::string kModelKey = "customisationTack";

    // The stored choice when it is an unlocked item of the collection, else
    // the first unlocked item; -1 when there is none.
    static int32_t ChosenColor(const MaterialsCollection* colors);
    static int32_t ChosenModel(const ObjectCollection* wheels);

    // Dresses the horse in the stored choices.
    void Refresh();
    platform::SceneObject* worn() const { return worn_.get(); }

    void OnActivate() override { Refresh(); }

  private:
    platform::Ref<platform::SceneObject> worn_;
    platform::Ref<platform::SceneObject> wornTemplate_;
};

}  // namespace Game
