// The bank panel's template.
#include "scene/BankPanelUi.h"

#include <string>

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/PanelBuilder.h"
#include "ui/UIBankScript.h"

// Builds the bank panel around one UIBankScript, whose label and button pointers are filled in
// here as the widgets are made.
GameObject& BuildBank(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UIBank", nullptr, true, "Банк", 0.30f, 0.70f);
  b.Cross(panel);
  auto& bank = panel.gameObject().AddComponent<UIBankScript>();
  panel.gameObject().AddComponent<AudioSource>().clip = "Audio/Cash";
  struct Row {
    const char* caption;
    const char* name;
    TextLabel** field;
  };
  // Each row holds the address of a pointer inside the script, so the loop's write through field
  // lands in the script itself.
  const Row rows[] = {{"Вместимость:", "TextCapacity", &bank.TextCapacity},
                      {"В банке:", "TextCapital", &bank.TextCapital},
                      {"Доход в секунду:", "TextIncome", &bank.TextIncome}};
  // The bound must match the number of rows. Tops fall at 0.76, 0.61 and 0.46; the last row ends
  // at 0.33, clear of the button's top at 0.24.
  for (int i = 0; i < 3; ++i) {
    const float y1 = 0.76f - 0.15f * static_cast<float>(i);
    b.LabelIn(std::string("Caption") + rows[i].name, panel, rows[i].caption, 40, 0.06f, y1 - 0.13f, 0.60f, y1,
              TextLabel::Alignment::Left, true);
    TextLabel& value = b.LabelIn(rows[i].name, panel, "", 42, 0.60f, y1 - 0.13f, 0.94f, y1, TextLabel::Alignment::Right);
    value.color = kGold;
    *rows[i].field = &value;
  }
  bank.ButtonGetCash = &b.ButtonIn("ButtonCollectBank", panel, "Забрать", kButton, 0.25f, 0.06f, 0.75f, 0.24f);
  return panel.gameObject();
}
