// Building the upgrade table's cells.
#include "ui/UIUpgradeTableScript.h"

#include <vector>

#include "core/PlayerController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/CellViewScript.h"
#include "ui/GameUIScript.h"

void UIUpgradeTableScript::Start() { Build(); }

// Safe to call repeatedly: built_ is set only once every reference and the controller are present,
// so a call made too early leaves the work to a later one.
void UIUpgradeTableScript::Build() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (built_ || gameObject().isTemplate() || !ContentScroll || !CellScroll || !pc) return;
  built_ = true;
  std::vector<CellViewScript*> placeholders;
  // Gathered before the loop, because the new cells join the same parent and would otherwise be
  // destroyed with the placeholders.
  ContentScroll->GetComponentsInChildren<CellViewScript>(placeholders, true);
  for (OneStat* stat : pc->AllStats) {
    GameObject& cell = scene().Instantiate(*CellScroll, &ContentScroll->transform());
    // The cell is listed here even if it has no CellViewScript to fill.
    if (GameUIScript::Instance) GameUIScript::Instance->CellViewList.push_back(&cell);
    if (auto* script = cell.GetComponent<CellViewScript>()) script->Show(stat);
  }
  for (CellViewScript* placeholder : placeholders) scene().Destroy(placeholder->gameObject());
}

void UIUpgradeTableScript::RemapReferences(const CloneMap& map) {
  ContentScroll = map.Map(ContentScroll);
  CellScroll = map.Map(CellScroll);
}
