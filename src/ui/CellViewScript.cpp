// An upgrade-table cell: its labels, its greyed overlay and the panel it opens.
#include "ui/CellViewScript.h"

#include <string>

#include "core/HelperStringConverter.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "localisation/LocalizedText.h"
#include "localisation/Translator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/GameUIScript.h"
#include "ui/UIOneStatScript.h"

void CellViewScript::Show(OneStat* stat) {
  CurrentStat = stat;
  FindLabels();
  Update();
}

void CellViewScript::Start() { FindLabels(); }

void CellViewScript::FindLabels() {
  if (!CurrentStat || labelsFound_) return;
  labelsFound_ = true;
  if (auto* button = gameObject().GetComponentInChildren<Button>(true))
    button->onClick.Subscribe([this] { CreateDescriptionPanel(); });
  std::vector<TextLabel*> labels;
  gameObject().GetComponentsInChildren<TextLabel>(labels, true);
  for (TextLabel* label : labels) {
    const std::string& name = label->gameObject().name;
    if (name == "NameStat") LocalizedText::Show(*label, CurrentStat->Name);
    else if (name == "CurValue") curValue_.push_back(label);
    else if (name == "NextValue") nextValue_.push_back(label);
    else if (name == "Cost") cost_.push_back(label);
    else if (name == "LvlRequired" || name == "LvlCaption")
      lvlRequired_.push_back(label);
  }
  if (GameObject* icon = gameObject().FindDescendant("CostIcon")) costIcon_ = icon->GetComponent<Image>();
}

void CellViewScript::Update() {
  if (!CurrentStat) return;
  const OneStat& s = *CurrentStat;
  // A stat with no level left to buy: its value, "MAX" for the next one, and no price.
  const bool maxed = s.IsMaxed();
  if (!curValue_.empty()) {
    const std::string text = s.GetValueText(s.Lvl);
    for (TextLabel* l : curValue_) l->text = text;
  }
  if (!nextValue_.empty()) {
    const std::string text = maxed ? Translator::Translate("МАКС") : s.GetValueText(s.Lvl + 1);
    for (TextLabel* l : nextValue_) l->text = text;
  }
  if (!cost_.empty()) {
    const std::string text = maxed ? std::string() : HelperStringConverter::GetStringFromFloat(s.GetCost(s.Lvl));
    for (TextLabel* l : cost_) l->text = text;
  }
  // A coin with no amount beside it reads as a price still owed.
  if (costIcon_ && costIcon_->enabled() == maxed) costIcon_->SetEnabled(!maxed);
  // "Level needed 5" only while the player is below it: a met condition is no news.
  const PlayerController* pc = PlayerController::MyPlayer;
  const bool needed = pc && pc->Lvl < s.MinimumLvlRequired;
  for (TextLabel* l : lvlRequired_) {
    if (l->gameObject().name == "LvlRequired") l->text = std::to_string(s.MinimumLvlRequired);
    if (l->gameObject().activeSelf() != needed) l->gameObject().SetActive(needed);
  }
  // Greyed, not locked: the cell still opens its panel to show why.
  if (PanelDisable)
    if (auto* image = PanelDisable->GetComponent<Image>()) image->SetEnabled(!s.IsCanUpgrade());
}

void CellViewScript::CreateDescriptionPanel() {
  engine().log.Trace("CreatePanel");
  GameUIScript* ui = GameUIScript::Instance;
  if (!ui || !ui->UIOneStat || !ui->CanvasFrontRef) return;
  // One stat panel at a time: a tap on another cell shows that stat instead, rather than
  // piling panels up behind each other.
  for (UIOneStatScript* open : scene().FindObjectsOfType<UIOneStatScript>())
    if (!open->IsDestroyed() && !open->gameObject().IsDestroyed()) open->Close();
  GameObject& panel = scene().Instantiate(*ui->UIOneStat, &ui->CanvasFrontRef->transform());
  if (auto* script = panel.GetComponent<UIOneStatScript>()) script->Show(CurrentStat);
}

void CellViewScript::RemapReferences(const CloneMap& map) { PanelDisable = map.Map(PanelDisable); }
