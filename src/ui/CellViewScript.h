// CellViewScript: one row of the upgrade table. Shows its stat's name, current and next
// value, price and required level, greys itself while the stat cannot be upgraded, and
// opens the one-stat panel when tapped.
#pragma once

#include <vector>

#include "platform/Component.h"

class GameObject;
class Image;
class OneStat;
class TextLabel;

class CellViewScript : public Behaviour<CellViewScript> {
 public:
  CellViewScript() = default;
  // A clone finds its own labels when it starts.
  CellViewScript(const CellViewScript& other)
      : Behaviour<CellViewScript>(other), CurrentStat(other.CurrentStat), PanelDisable(other.PanelDisable) {}

  OneStat* CurrentStat = nullptr;  // empty on the template's placeholder cells
  GameObject* PanelDisable = nullptr;

  void CreateDescriptionPanel();
  // Takes the stat and fills the labels at once: a cell made as its table appears shows
  // its price in that frame, not beside an empty amount until its first update.
  void Show(OneStat* stat);

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void FindLabels();
  bool labelsFound_ = false;
  // The labels of each name the cell fills, found once: the table redraws 28 cells a frame.
  std::vector<TextLabel*> curValue_, nextValue_, cost_, lvlRequired_;
  Image* costIcon_ = nullptr;
};
