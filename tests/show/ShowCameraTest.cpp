// The show camera as a player sees the ride: every round of every
// championship ridden through as shipped, without a tap, at phone, desktop and
// tablet sizes. At every frame the horse, and the fence it is to jump next
// while the timing slider counts down to it, stay on screen where no panel
// (the statistics bar, the JUMP TIMING panel, the buttons) covers them; the
// lane changes of the later rounds are where the camera once tipped them
// behind the timing panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "horse/GameManager.h"
#include "horse/Horse.h"
#include "levels/LevelsData.h"
#include "levels/PrisonLevelManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "support/UiLayout.h"

namespace {

using namespace platform;
using testing_support::ScreenSize;
using ZAROZURIV::LevelManagement::LevelsData;

constexpr float kFrame = 1.0f / 30;
constexpr ScreenSize kSizes[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
const Vector3 kHorseBody{0, 1.2f, 0};  // above the rider's ground point
const Vector3 kFenceMiddle{0, 0.7f, 0};

class ShowCamera : public testing_support::SceneLayout,
                   public ::testing::TestWithParam<const char*> {
  protected:
    // What covers the arena at this size: every panel drawn (the labels sit
    // on panels or beside the view), but the transparent tap area.
    std::vector<ui::Rect> Panels(ScreenSize s) {
        Resize(s);
        std::vector<ui::Rect> out;
        const float screen = float(s.width) * float(s.height);
        for (const Drawn& d : InDrawOrder())
            if (!d.text && d.rect.width * d.rect.height < 0.5f * screen) out.push_back(d.rect);
        return out;
    }

    // Where the point is drawn, or why it is not in the free part of the screen.
    static std::string Hidden(Camera& camera, Vector3 world, ScreenSize s,
                              const std::vector<ui::Rect>& panels) {
        const Vector3 p = camera.WorldToScreenPoint(world);
        const Vector2 at(p.x, p.y);
        const std::string where = "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")";
        if (!(p.z > 0)) return "behind the camera";
        if (!ui::Rect{0, 0, float(s.width), float(s.height)}.Contains(at)) return "off screen at " + where;
        for (const ui::Rect& r : panels)
            if (r.Contains(at)) return "under the panel " + testing_support::Show(r) + " at " + where;
        return {};
    }
};

TEST_P(ShowCamera, HorseAndNextFenceStayClearOfThePanelsThroughEveryRound) {
    Load(GetParam());
    LevelsData* list = engine.FindFirst<PrisonLevelManager>()->levelsData.get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 6);
    for (int32_t round = 0; round < list->count(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        list->SetCurrentLevelIndex(round);
        Load(GetParam());
        auto* run = engine.FindFirst<Game::GameManager>();
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(run->sceneObject()->name(), "Level" + std::to_string(round + 1) + "(Clone)");
        SceneObject* ride = Find("/Canvas/StartPanel/Box/RideButton");
        ASSERT_NE(ride, nullptr);
        ride->GetComponent<ui::Button>()->onClick.Invoke();
        ASSERT_TRUE(run->isPlaying);

        int failures = 0;
        float t = 0;
        for (; run->isPlaying && t < 180; t += kFrame) {
            engine.Step(kFrame);
            Camera* camera = Camera::main();
            ASSERT_NE(camera, nullptr);
            if (failures >= 5) continue;  // enough to go on; ride the round out
            SceneObject* fence = run->currentJumpZone();
            // The fence counts from when the slider starts to move until the take-off.
            const bool timing = run->canJump && run->distanceToNextJumpZone <
                                                    Game::GameManager::kSliderDistance;
            for (ScreenSize s : kSizes) {
                const std::vector<ui::Rect> panels = Panels(s);
                const std::string when = " at " + testing_support::Show(s) + ", " +
                                         std::to_string(t) + " s into the ride";
                const std::string horse =
                    Hidden(*camera, run->horse->sceneObject()->position() + kHorseBody, s, panels);
                if (!horse.empty()) {
                    ADD_FAILURE() << "the horse is " << horse << when;
                    ++failures;
                }
                if (!timing || !fence) continue;
                const std::string next = Hidden(*camera, fence->position() + kFenceMiddle, s, panels);
                if (!next.empty()) {
                    ADD_FAILURE() << "the next fence " << fence->name() << " is " << next << when;
                    ++failures;
                }
            }
        }
        EXPECT_FALSE(run->isPlaying) << "the round did not end in " << t << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryChampionship, ShowCamera,
                         ::testing::Values("UKChamionShip", "USChamionShip",
                                           "AustralianChamionShip", "AfricanChamionShip"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
