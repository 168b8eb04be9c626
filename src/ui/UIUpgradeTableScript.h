// UIUpgradeTableScript: the scrolling upgrade table. On its first showing it replaces the
// template's placeholder cells with one cell per upgradeable stat, in the stat table's order.
#pragma once

#include "platform/Component.h"

class GameObject;

class UIUpgradeTableScript : public Behaviour<UIUpgradeTableScript> {
 public:
  GameObject* ContentScroll = nullptr;  // the scroll view's content, parent of the cells
  GameObject* CellScroll = nullptr;     // the cell template

  // Once, by whoever shows the table (so the frame of the press shows the cells filled in),
  // else at its start step.
  void Build();
  void Start() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  bool built_ = false;
};
