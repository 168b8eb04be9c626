// The booster overview's panel.
#include "scene/BoosterPanelUi.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/PanelBuilder.h"
#include "ui/UIBoostersStatistic.h"

// Builds the booster panel under the given layer and wires its labels into one
// UIBoostersStatistic, then returns the panel switched off, so whoever opens it must activate it.
GameObject& BuildBoosterStatistics(PanelBuilder& b, Transform* layer) {
  RectTransform& panel = b.Panel("UIBoosterStatistics", layer, false, "Бустеры", 0.24f, 0.76f);
  b.Cross(panel);
  auto& stats = panel.gameObject().AddComponent<UIBoostersStatistic>();
  struct Line {
    const char* name;
    const char* icon;
    // A pointer to member names the script's field without an instance; the loop joins it to stats
    // with the .* operator.
    TextLabel* UIBoostersStatistic::*field;
  };
  const Line lines[] = {{"TextBoosterCooler", "Images/Shop/PermanentCooler", &UIBoostersStatistic::TextBoosterCooler},
                        {"TextBoosterDamage", "Images/Shop/PermanentDamage", &UIBoostersStatistic::TextBoosterDamage},
                        {"TextBoosterMiniCannonDamage", "Images/Shop/PermanentMiniCannon",
                         &UIBoostersStatistic::TextBoosterMiniCannonDamage},
                        {"TextBoosterMoney", "Images/Shop/PermanentMoney", &UIBoostersStatistic::TextBoosterMoney}};
  for (int i = 0; i < 4; ++i) {
    // Tops run 0.84, 0.73, 0.62 and 0.51; at 0.10 high, the last line ends at 0.41, just above the
    // box's top at 0.38.
    const float y1 = 0.84f - 0.11f * static_cast<float>(i);
    b.Icon(std::string(lines[i].name) + "Icon", panel, lines[i].icon, 0.05f, y1 - 0.10f, 0.15f, y1);
    stats.*(lines[i].field) = &b.LabelIn(lines[i].name, panel, "", 40, 0.17f, y1 - 0.10f, 0.95f, y1);
  }
  // The one-hour boosters running now, each with the time it has left.
  RectTransform& running = b.Box("PanelActiveBoosters", panel, 0.05f, 0.05f, 0.95f, 0.38f);
  b.Card(running, kCard, false);
  // The parent is the box, so these fractions inset the text within it, not within the whole
  // panel.
  stats.TextActiveBoosters = &b.LabelIn("TextActiveBoosters", running, "", 36, 0.05f, 0.05f, 0.95f, 0.95f);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}
