// HorseLockBadge: the small "locked, this much" line on a horse button of the
// selection screen. It watches one roster record late each frame and shows
// `label` with the record's price while the horse is locked; once the horse
// is bought the label's object is hidden. The text is only rewritten when
// the record's flag or price changes.
//
// Scene use: on the horse button, with `record` on the roster's record and
// `label` on a child Text (not the badge's own object, which must stay
// active to keep watching).
#pragma once

#include <cstdint>
#include <string>

#include "horse/HorseDataSO.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

class HorseLockBadge : public platform::Component {
  public:
    platform::Ref<HorseDataSO> record;
    platform::Ref<platform::ui::Text> label;
    std::string format = "{price}";  // "{price}" stands for the record's price

    // Brings the label up to date with the record now.
    void Refresh();

  protected:
    void OnActivate() override;
    void LateUpdate() override;

  private:
    bool shownLocked_ = false;
    int32_t shownPrice_ = -1;
    bool known_ = false;
    friend void RegisterHorseLockBadge(platform::TypeRegistry& registry);
};

}  // namespace Game
