// The greyed buy button of a horse the wallet cannot pay says how many coins
// are missing, and follows the wallet as it fills.
#include "horse/PriceShortfall.h"

#include "MenuFixture.h"

namespace menu_test {
namespace {

TEST_F(Menu, AShortWalletIsToldTheMissingCoins) {
    auto* shortfall = buyButton->sceneObject()->AddComponent<PriceShortfall>();
    Text* label = Label(*buyButton->sceneObject(), "Short");
    shortfall->label = label;
    OpenSelection();
    selection->PreviewHorse(1);  // Grey, 500 coins; the wallet holds 270
    Step();
    EXPECT_FALSE(buyButton->interactable());
    EXPECT_EQ(label->text(), "230 more coins needed");
    EXPECT_TRUE(label->sceneObject()->activeSelf());

    utils->AddCoins(200);
    Step();
    EXPECT_EQ(label->text(), "30 more coins needed");
    utils->AddCoins(30);  // exactly the price
    Step();
    EXPECT_FALSE(label->sceneObject()->activeSelf());

    utils->AddCoins(-1000);
    selection->PreviewHorse(0);  // owned: nothing to buy, nothing missing
    Step();
    EXPECT_EQ(shortfall->Missing(), 0);
    EXPECT_FALSE(label->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace menu_test
