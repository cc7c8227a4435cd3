// Every shipped screen played without a pointer: in each scene the arrow
// keys reach every button and toggle a press could reach (the focus order
// joins them all, starting from the first arrow), and each of them, reached
// by arrows and pressed with Return, does its work without an error; the
// screen it leads to is walkable the same way.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "support/Prefs.h"

using namespace platform;
using Direction = ui::UISystem::Direction;

namespace {

constexpr float kFrame = 1.0f / 30;
const Direction kWays[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
const KeyCode kKeys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                         KeyCode::RightArrow};

class FocusWalk : public ::testing::Test {
  protected:
    void Fresh(int32_t scene) {
        engine.reset();
        prefs = std::make_unique<testing_support::ScopedMemoryPrefs>();
        engine = std::make_unique<Engine>();
        auto& loader = ContentLoader::Install(*engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors));
        ui = &ui::UISystem::Install(*engine);
        InputSystem::Install(*engine).SetScreenSize(1280, 720);
        ASSERT_TRUE(engine->scenes().LoadSceneNow(scene));
        Frames(20);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    void Key(KeyCode k) {
        InputSystem::Install(*engine).scripted().KeyDown(k).NextFrame().KeyUp(k).NextFrame();
        Frames(2);
    }
    static std::string Name(const ui::Selectable* s) { return s ? s->sceneObject()->path() : "(none)"; }

    // The arrows' moves from every reachable selectable, as a way to each one
    // from the first: the keys to press after the first arrow. Missing: unreachable.
    std::map<std::string, std::vector<KeyCode>> Ways() {
        const std::vector<ui::Selectable*> all = ui->FocusCandidates();
        std::map<std::string, std::vector<KeyCode>> way;
        if (all.empty()) return way;
        std::queue<ui::Selectable*> open;
        way[Name(all.front())] = {};
        open.push(all.front());
        while (!open.empty()) {
            ui::Selectable* at = open.front();
            open.pop();
            for (int d = 0; d < 4; ++d) {
                ui->Focus(at);
                if (!ui->Navigate(kWays[d])) continue;
                ui::Selectable* next = ui->focused();
                if (!next || way.count(Name(next))) continue;
                way[Name(next)] = way[Name(at)];
                way[Name(next)].push_back(kKeys[d]);
                open.push(next);
            }
        }
        ui->Focus(nullptr);
        return way;
    }
    void ExpectWalkable(const std::string& where) {
        const auto way = Ways();
        for (ui::Selectable* s : ui->FocusCandidates())
            EXPECT_TRUE(way.count(Name(s))) << where << ": the arrows never reach " << Name(s);
    }

    std::unique_ptr<testing_support::ScopedMemoryPrefs> prefs;
    std::unique_ptr<Engine> engine;
    ui::UISystem* ui = nullptr;
};

TEST_F(FocusWalk, EveryScreenIsPlayedByArrowsAndReturn) {
    Fresh(0);
    const int32_t scenes = engine->scenes().sceneCount();
    int pressed = 0;
    for (int32_t scene = 0; scene < scenes; ++scene) {
        Fresh(scene);
        const std::string name = engine->scenes().SceneName(scene);
        SCOPED_TRACE(name);
        ExpectWalkable(name);
        const auto ways = Ways();
        for (const auto& [target, keys] : ways) {
            SCOPED_TRACE(target);
            Fresh(scene);
            LogCapture log;
            Key(KeyCode::DownArrow);  // shows the first
            for (KeyCode k : keys) Key(k);
            ASSERT_EQ(Name(ui->focused()), target);
            Key(KeyCode::Return);
            ++pressed;
            Frames(15);
            for (const LogEntry& e : log.entries())
                EXPECT_NE(e.level, LogLevel::Error) << e.message;
            ExpectWalkable(name + " after " + target);
        }
    }
    EXPECT_GT(pressed, 40);  // the walk really went through the screens
}

}  // namespace
