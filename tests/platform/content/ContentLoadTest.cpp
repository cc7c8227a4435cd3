// Loading the small content set in data/: scenes from the scene list, prefab
// instances with nested overrides, children, references inside the scene, to
// prefab templates and to data assets, records, enums and event wiring.
#include <gtest/gtest.h>

#include "ContentTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace ContentTest;

namespace {

// The build has to define HORSE_SOURCE_DIR as a string, or this line doesn't compile.
const std::string kData = std::string(HORSE_SOURCE_DIR) + "/tests/platform/content/data";

// Gives each test its own engine with scene 0 of the data folder already loaded, so a test may
// change objects freely without affecting the next one.
class StableScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list is shared by the whole process, so calls recorded by earlier tests are dropped
        // before anything is loaded.
        Calls().clear();
        loader = &ContentLoader::Install(engine, kData);
        std::vector<ContentError> errors;
        // A fatal failure in SetUp makes googletest skip the test body, which would otherwise work
        // on a scene that isn't there.
        ASSERT_TRUE(loader->InstallSceneList(errors)) << FormatErrors(errors);
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0, LoadSceneMode::Single, &error)) << error;
    }
    // Uses EXPECT because ASSERT only compiles in functions returning void. A missing object is
    // reported with its path and returned as null.
    SceneObject* Find(const char* path) {
        SceneObject* o = engine.scenes().activeScene()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Passes a null object on as a null component, so a wrong path shows up as two failures with
    // the same path.
    template <typename T>
    T* Get(const char* path) {
        SceneObject* o = Find(path);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }

    Engine engine;
    ContentLoader* loader = nullptr;
};

TEST_F(StableScene, ObjectsCarryTheirAuthoredIdentityTransformAndState) {
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Stable");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(Find("/Canvas")->layer(), 5);
    SceneObject* receiver = Find("/Receiver");
    EXPECT_EQ(receiver->tag(), "Player");
    EXPECT_EQ(receiver->localScale(), Vector3(2, 2, 2));
    const Quaternion expected = EulerDegrees(Vector3(0, 90, 0));
    // The dot product of two equal unit quaternions is 1. The tolerance leaves room for rounding
    // in the conversion from degrees.
    EXPECT_NEAR(glm::dot(receiver->localRotation(), expected), 1.0f, 1e-5f);
    EXPECT_FALSE(Find("/Spawner")->activeSelf());
    // Components of active objects were created with the scene; the inactive template's were not.
    EXPECT_TRUE(Get<Receiver>("/Receiver")->created());
    EXPECT_FALSE(Get<Receiver>("/Spawner/Lamp")->created());
}

TEST_F(StableScene, PrefabInstancesTakeOverridesAtEveryLevelAndKeepTheirDefaults) {
    SceneObject* coins = Find("/Canvas/Coins");
    EXPECT_EQ(coins->localPosition(), Vector3(10, 0, 0));
    auto* bar = Get<Stats>("/Canvas/Coins");
    EXPECT_EQ(bar->label, "Coins");  // the scene's override
    EXPECT_EQ(bar->coins, 250);
    EXPECT_EQ(bar->speed, 2.5f);  // the prefab's own value
    EXPECT_FALSE(Find("/Canvas/Coins/Icon")->activeSelf());

    // The badge inside the bar: its file, the bar's override, then the scene's.
    auto* star = Get<Stats>("/Canvas/Coins/Badge/Star");
    EXPECT_EQ(star->coins, 7);
    EXPECT_EQ(star->label, "inner");
    EXPECT_EQ(star->mood, Mood::Wild);

    // References written inside a prefab point inside its instance.
    EXPECT_EQ(bar->target.get(), Find("/Canvas/Coins/Icon"));
    // Pointers are compared, not contents: a reference left pointing at the prefab's template
    // would hold equal values and still be wrong.
    EXPECT_EQ(bar->receiver.get(), Get<Receiver>("/Canvas/Coins/Icon"));
    EXPECT_EQ(star->target.get(), Find("/Canvas/Coins/Badge"));
}

TEST_F(StableScene, ReferencesReachObjectsComponentsAssetsAndPrefabTemplates) {
    auto* stats = Get<Stats>("/Receiver");
    EXPECT_EQ(stats->target.get(), Find("/Canvas/PlayButton"));
    // Lamp sits under the inactive Spawner, so a reference must also reach a component that hasn't
    // been created yet.
    EXPECT_EQ(stats->receiver.get(), Get<Receiver>("/Spawner/Lamp"));

    HorseSO* thunder = stats->horse.get();
    ASSERT_NE(thunder, nullptr);
    // The same pointer as in the asset store: an asset is shared by those who refer to it, not
    // copied for each.
    EXPECT_EQ(thunder, engine.assets().Find("horses/Thunder"));
    EXPECT_EQ(thunder->name(), "Thunder");
    EXPECT_EQ(thunder->price, 1200);
    ASSERT_EQ(thunder->stats.size(), 2u);
    EXPECT_EQ(thunder->stats[1].key, "Love");
    EXPECT_EQ(thunder->stats[1].defaultValue, 50);
    ASSERT_TRUE(thunder->rival);
    EXPECT_EQ(thunder->rival->name(), "Storm");
    EXPECT_EQ(thunder->rival->price, 900);

    // Prefab templates are dormant copies outside every scene.
    SceneObject* templ = stats->templ.get();
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->name(), "StatBar");
    EXPECT_EQ(templ->scene(), nullptr);
    EXPECT_FALSE(templ->live());
    // The reference and the loader give the same object, so there is one template for each prefab
    // and not one for each use.
    EXPECT_EQ(templ, loader->PrefabTemplate("ui/StatBar"));
    ASSERT_TRUE(thunder->look);
    EXPECT_EQ(thunder->look.get(), loader->PrefabTemplate("ui/Badge"));
}

TEST_F(StableScene, ListsOfRecordsKeepTheDefaultsOfWhatIsNotWritten) {
    auto& steps = Get<Stats>("/Receiver")->steps;
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].text, "Walk");
    EXPECT_EQ(steps[0].delay, 0.5f);
    EXPECT_EQ(steps[0].mood, Mood::Calm);
    EXPECT_EQ(steps[1].text, "Jump");
    EXPECT_EQ(steps[1].delay, 1.0f);
    EXPECT_EQ(steps[1].mood, Mood::Wild);
    EXPECT_EQ(steps[1].values, (std::vector<int32_t>{1, 2}));
}

TEST_F(StableScene, RaisingAnEventPerformsExactlyTheWiredCallsInOrder) {
    auto* button = Get<Button>("/Canvas/PlayButton");
    button->onClick.Invoke();
    // SetActive belongs to the platform's own SceneObject and writes nothing to this list, so that
    // call is checked by its effect on Icon, which starts out inactive.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"/Canvas/Coins.AddCoins(5)", "/Receiver.Ping()",
                                                 "Thunder.Neigh()",
                                                 "/Receiver.SetTarget(/Canvas/PlayButton)"}));
    EXPECT_TRUE(Find("/Canvas/Coins/Icon")->activeSelf());  // the SetActive call in between
    // The 250 set by the scene plus the 5 of the wired AddCoins call.
    EXPECT_EQ(Get<Stats>("/Canvas/Coins")->coins, 255);

    // The list only grows, and the next comparison is against its whole content.
    Calls().clear();
    // The event's 4 goes to the int overload of Take and, as a float, to SetScale. "fixed" and
    // Wild can't come from the event: they are arguments written in the wiring, and the string
    // selects the other overload of Take.
    button->onValue.Invoke(4);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"/Receiver.Take(4)", "/Receiver.Take(\"fixed\")",
                                                 "/Receiver.SetScale(4)", "/Receiver.SetMood(Wild)",
                                                 "/Receiver.Ping()"}));
}

TEST_F(StableScene, AClonedTemplateKeepsItsWiringAndReferencesInsideTheClone) {
    SceneObject* spawner = Find("/Spawner");
    SceneObject* clone = engine.Instantiate(*spawner);
    clone->SetActive(true);
    SceneObject* lamp = clone->Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    // The clone's own Lamp is expected; pointing at the original's would mean that the reference
    // was copied without being moved over.
    EXPECT_EQ(clone->GetComponent<Stats>()->target.get(), lamp);
    EXPECT_EQ(clone->GetComponent<Stats>()->receiver.get(), lamp->GetComponent<Receiver>());
    clone->GetComponent<Button>()->onClick.Invoke();
    // Raising the event on the original, which is still inactive, must reach its own Lamp. The
    // "(Clone)" in the recorded path tells the two calls apart.
    spawner->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"/Spawner(Clone)/Lamp.Ping()", "/Spawner/Lamp.Ping()"}));

    // The same for a prefab template.
    SceneObject* bar = engine.Instantiate(*loader->PrefabTemplate("ui/StatBar"));
    EXPECT_EQ(bar->GetComponent<Stats>()->target.get(), bar->Find("Icon"));
    EXPECT_EQ(bar->Find("Badge/Star")->GetComponent<Stats>()->target.get(), bar->Find("Badge"));
}

TEST_F(StableScene, TheSceneListLoadsScenesByIndexFromTheirFiles) {
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
    EXPECT_EQ(engine.scenes().SceneName(1), "Arena");
    std::string error;
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1, LoadSceneMode::Single, &error)) << error;
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_NE(engine.scenes().activeScene()->Find("/Judge"), nullptr);
    // Loading in Single mode has dropped scene 0, so it is no longer among the loaded scenes.
    EXPECT_EQ(engine.scenes().GetLoadedScene(0), nullptr);
}

TEST(ContentSet, TheTestContentValidatesWithoutErrors) {
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, kData);
    // Comparing the joined text with an empty string makes a failure print each error in full.
    EXPECT_EQ(FormatErrors(loader.ValidateAll()), "");
}

}  // namespace
