// IBuyable: the base of everything the crystal shop sells. The shop panel lists these,
// enables a button by IsCanBuy(), shows Name, Description and GetCost(), and calls Buy().
#pragma once

#include <string>

class PlayerController;

class IBuyable {
 public:
  IBuyable() = default;
  virtual ~IBuyable() = default;
  IBuyable(const IBuyable&) = delete;
  IBuyable& operator=(const IBuyable&) = delete;

  // Stored already translated into the current language.
  std::string Name;
  std::string Description;
  // The sprite path of the item's picture in the shop.
  std::string Icon;

  // Buy() trusts the caller's IsCanBuy(): the shop only enables a button through it.
  virtual void Buy() {}
  virtual bool IsCanBuy() const { return true; }
  // In crystals.
  virtual int GetCost() const { return 0; }

  // One purchase, to the analytics facade and to app metrics, named by Name.
  void SendStatistic() const;

 protected:
  // Every item spends and pays into the one player controller.
  static PlayerController& Player();
};
