// The lock line on a horse button: shown with the price while the horse is
// locked, gone once it is bought, back when a run starts with it locked.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "horse/HorseLockBadge.h"

namespace menu_test {
namespace {

// Adds one badge and label per record beneath the selection screen of the menu; index i is the
// same horse in badges, labels, records and kRecords.
class LockBadge : public Menu {
  protected:
    HorseLockBadge* badges[kRecordCount] = {};
    Text* labels[kRecordCount] = {};

    // The base set-up must come first, since it creates the records and the selection screen used
    // here.
    void SetUp() override {
        Menu::SetUp();
        AddBadges();
    }

    // Has to be called again after every Restart, which destroys the old badges and labels with
    // their engine and leaves these arrays stale.
    void AddBadges() {
        SceneObject* buttons =
            selection->sceneObject()->AddChild(std::make_unique<SceneObject>("Horses"));
        for (int i = 0; i < kRecordCount; ++i) {
            SceneObject* button =
                buttons->AddChild(std::make_unique<SceneObject>(kRecords[i].name));
            badges[i] = button->AddComponent<HorseLockBadge>();
            badges[i]->record = records[i];
            // The placeholder appears twice so that replacing just the first occurrence would show
            // up in the texts.
            badges[i]->format = "Locked {price} ({price})";
            labels[i] = Label(*button, "Lock");
            badges[i]->label = labels[i];
        }
        // The screen starts hidden, so it is opened before the step that lets the badges update.
        OpenSelection();
        Step();
    }

    bool Shown(int i) const { return labels[i]->sceneObject()->activeSelf(); }
};

TEST_F(LockBadge, ShowsThePriceOfLockedHorsesOnly) {
    struct Case {
        int index;
        bool shown;
        const char* text;
    } cases[] = {{0, false, ""}, {1, true, "Locked 500 (500)"}, {2, true, "Locked 270 (270)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kRecords[c.index].name);
        EXPECT_EQ(Shown(c.index), c.shown);
        if (c.shown) {
            EXPECT_EQ(labels[c.index]->text(), c.text);
        }
    }
}

TEST_F(LockBadge, DisappearsWhenBoughtAndStaysGoneAfterRestart) {
    selection->PreviewHorse(2);  // 270 coins, exactly the wallet
    selection->Buy();
    ASSERT_TRUE(records[2]->isUnlocked);
    Step();
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(1));

    Restart();
    AddBadges();
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(labels[1]->text(), "Locked 500 (500)");
}

TEST_F(LockBadge, FollowsAPriceChangeAndHidesWithoutARecord) {
    // Changed after the label was first written, so the badge has to read the price again rather
    // than keep its first text.
    records[1]->price = 650;
    Step();
    EXPECT_EQ(labels[1]->text(), "Locked 650 (650)");

    badges[1]->record = nullptr;
    Step();
    EXPECT_FALSE(Shown(1));
}

}  // namespace
}  // namespace menu_test
