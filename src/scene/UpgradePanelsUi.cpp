// The upgrade table's template with its cell, and the one-stat panel's.
#include "scene/UpgradePanelsUi.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/PanelBuilder.h"
#include "ui/CellViewScript.h"
#include "ui/UIOneStatScript.h"
#include "ui/UIUpgradeTableScript.h"

namespace {

// The upgrade table's cell: name and required level on top, values and price below.
// Built as the cell template, or as the sample row inside the table's template.
GameObject& BuildCell(PanelBuilder& b, RectTransform* parent) {
  RectTransform& cell = b.Element("CellStat", parent ? &parent->transform() : nullptr, true);
  cell.SetSizeDelta({0, 150});
  b.Card(cell);
  cell.gameObject().AddComponent<Button>();
  // The "can't buy" cover lies under the texts: high contrast makes a card solid, and
  // over them it would black the row out.
  RectTransform& grey = b.Box("PanelDisable", cell, 0, 0, 1, 1);
  b.Card(grey, {0.05f, 0.05f, 0.05f, 0.55f}, false);
  b.LabelIn("NameStat", cell, "", 38, 0.03f, 0.52f, 0.62f, 0.98f, TextLabel::Alignment::Left, true);
  b.LabelIn("LvlCaption", cell, "Нужен уровень", 28, 0.62f, 0.52f, 0.88f, 0.98f, TextLabel::Alignment::Right, true);
  b.LabelIn("LvlRequired", cell, "", 30, 0.89f, 0.52f, 0.98f, 0.98f, TextLabel::Alignment::Left);
  b.LabelIn("CurValue", cell, "", 34, 0.03f, 0.04f, 0.33f, 0.50f);
  b.LabelIn("Arrow", cell, ">", 34, 0.33f, 0.04f, 0.39f, 0.50f, TextLabel::Alignment::Center);
  b.LabelIn("NextValue", cell, "", 34, 0.39f, 0.04f, 0.68f, 0.50f);
  b.LabelIn("Cost", cell, "", 36, 0.69f, 0.04f, 0.91f, 0.50f, TextLabel::Alignment::Right).color = kGold;
  b.Icon("CostIcon", cell, "Images/UI/Money", 0.92f, 0.08f, 0.98f, 0.46f);
  return cell.gameObject();
}

}  // namespace

GameObject& BuildOneStat(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UIOneStat", nullptr, true, "", 0.28f, 0.72f);
  auto& script = panel.gameObject().AddComponent<UIOneStatScript>();
  panel.gameObject().AddComponent<AudioSource>().clip = "Audio/Upgrade";
  TextLabel& name = b.LabelIn("TextName", panel, "", 52, 0.13f, 0.84f, 0.87f, 0.97f, TextLabel::Alignment::Center);
  name.bold = true;
  name.wrap = false;
  script.TextName = &name;
  script.TextDescription =
      &b.LabelIn("TextDescription", panel, "", 36, 0.05f, 0.62f, 0.95f, 0.83f, TextLabel::Alignment::Center);
  script.TextValue = &b.LabelIn("TextValue", panel, "", 44, 0.05f, 0.44f, 0.95f, 0.60f, TextLabel::Alignment::Center);
  // "Price: (coin) 10.00": the coin before the amount, whatever its length.
  b.LabelIn("PriceCaption", panel, "Цена:", 38, 0.05f, 0.30f, 0.42f, 0.43f, TextLabel::Alignment::Right, true);
  b.Icon("PriceIcon", panel, "Images/UI/Money", 0.43f, 0.31f, 0.51f, 0.42f);
  TextLabel& price = b.LabelIn("TextPrice", panel, "", 40, 0.53f, 0.30f, 0.95f, 0.43f);
  price.color = kGold;
  price.bold = true;
  script.TextPrice = &price;
  script.ButtonUpgrade = &b.ButtonIn("ButtonUpgradeStat", panel, "Улучшить", kButton, 0.05f, 0.05f, 0.48f, 0.24f);
  script.ButtonCancel = &b.ButtonIn("ButtonCancelStat", panel, "Отмена", kCancel, 0.52f, 0.05f, 0.95f, 0.24f);
  b.Cross(panel, script.ButtonCancel);
  return panel.gameObject();
}

GameObject& BuildUpgradeTable(PanelBuilder& b) {
  RectTransform& panel = b.Panel("UITableUpgrade", nullptr, true, "Улучшения", 0.12f, 0.88f);
  b.Cross(panel);
  RectTransform& content = b.ScrollList(panel);
  auto& table = panel.gameObject().AddComponent<UIUpgradeTableScript>();
  table.ContentScroll = &content.gameObject();
  table.CellScroll = &BuildCell(b, nullptr);
  // The sample row of the template, as laid out in an editor; the table replaces it.
  GameObject& sample = BuildCell(b, &content);
  sample.AddComponent<CellViewScript>();
  table.CellScroll->AddComponent<CellViewScript>().PanelDisable = table.CellScroll->FindDescendant("PanelDisable");
  return panel.gameObject();
}
