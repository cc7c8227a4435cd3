// The greyed buy button of a horse the wallet cannot pay says how many coins
// are missing, and follows the wallet as it fills and empties: coins that
// arrive while the horse is on show make it pressable.
#include "horse/PriceShortfall.h"

#include "MenuFixture.h"

namespace menu_test {
namespace {

TEST_F(Menu, AShortWalletIsToldTheMissingCoins) {
    auto* shortfall = buyButton->sceneObject()->AddComponent<PriceShortfall>();
    Text* label = Label(*buyButton->sceneObject(), "Short");
    shortfall->label = label;
    shortfall->button = buyButton;
    OpenSelection();
    selection->PreviewHorse(1);  // Grey, 500 coins; the wallet holds 270
    Step();
    EXPECT_FALSE(buyButton->interactable());
    EXPECT_EQ(label->text(), "230 more coins needed");
    EXPECT_TRUE(label->sceneObject()->activeSelf());

    utils->AddCoins(200);
    Step();
    EXPECT_EQ(label->text(), "30 more coins needed");
    EXPECT_FALSE(buyButton->interactable());
    utils->AddCoins(30);  // exactly the price
    Step();
    EXPECT_FALSE(label->sceneObject()->activeSelf());
    EXPECT_TRUE(buyButton->interactable());
    utils->AddCoins(-1);  // spent elsewhere: greyed again
    Step();
    EXPECT_FALSE(buyButton->interactable());
    EXPECT_EQ(label->text(), "1 more coin needed");
    utils->AddCoins(1);
    Step();
    selection->Buy();
    EXPECT_EQ(manager->currentCoins(), 0);
    EXPECT_TRUE(records[1]->isUnlocked);

    utils->AddCoins(-1000);
    selection->PreviewHorse(0);  // owned: nothing to buy, nothing missing
    Step();
    EXPECT_EQ(shortfall->Missing(), 0);
    EXPECT_FALSE(label->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace menu_test
