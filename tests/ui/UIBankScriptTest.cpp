// The bank panel opened from the HUD: its figures and the collect button.
#include "ui/UIBankScript.h"

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "ui/PanelsFixture.h"

namespace {

using UIBank = PanelsTest;

TEST_F(UIBank, ShowsCapacityHoldingsAndIncome) {
  game.ui().PressBank();
  pc().BankCapacity = 12345;
  pc().BankMoney = 678;
  pc().IncomeMoney = 9.5f;
  game.Frames(1);
  UIBankScript& bank = Panel<UIBankScript>();
  // The bank fills from the income during the frame; the panel shows it as it stands.
  EXPECT_EQ(bank.TextCapacity->text, HelperStringConverter::GetStringFromFloat(pc().BankCapacity));
  EXPECT_EQ(bank.TextCapital->text, HelperStringConverter::GetStringFromFloat(pc().BankMoney));
  EXPECT_EQ(bank.TextIncome->text, HelperStringConverter::GetStringFromFloat(9.5f));
  EXPECT_EQ(bank.TextCapacity->text, "12.3K");
}

TEST_F(UIBank, CollectEmptiesTheBankIntoMoney) {
  game.ui().PressBank();
  game.Frames(1);
  pc().IncomeMoney = 0;  // nothing flows in meanwhile
  pc().BankMoney = 500;
  pc().Money = 10;
  Tap(Find("ButtonCollectBank"));
  EXPECT_EQ(pc().Money, 510.0f);
  EXPECT_EQ(pc().BankMoney, 0.0f);
  game.Frames(1);
  EXPECT_EQ(Panel<UIBankScript>().TextCapital->text, "0");
}

TEST_F(UIBank, EachOpeningIsANewPanelThatClosingRemoves) {
  game.ui().PressBank();
  game.Frames(1);
  game.ui().DestroyAllWidgets();
  game.Frames(1);
  EXPECT_EQ(scene().FindObjectOfType<UIBankScript>(true), nullptr);
}

}  // namespace
