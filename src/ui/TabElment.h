// TabElment: one entry of a TabGroup, a tab and the panel it shows (a value
// authored inline in the group's `tabs` list).
#pragma once

#include "platform/core/Object.h"
#include "platform/scene/SceneObject.h"
#include "ui/Tab.h"

namespace Game {

struct TabElment {
    platform::Ref<Tab> tab;
    platform::Ref<platform::SceneObject> panel;

    // The tab shows selected and its panel appears.
    void Select() const;
    // The tab shows normal and its panel is hidden.
    void DeSelect() const;
};

}  // namespace Game
