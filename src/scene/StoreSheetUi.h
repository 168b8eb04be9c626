// StoreSheetUi: the purchase stand-in's confirmation sheet, drawn with the game's own UI
// toolkit: a sheet rising from the bottom edge over a dimmed game, with the product, its
// price, buy and cancel, and a small button for testers that makes the payment fail.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/sdk/PurchaseStandIn.h"

class Image;
class RectTransform;
class Scene;
class TextLabel;
class UILayer;

class StoreSheetUi final : public Behaviour<StoreSheetUi>, public StoreSheetPresenter {
 public:
  // Over the game's front layer (the crystal shop it is opened from), under an advert.
  static constexpr int kSortOrder = 900;

  // Builds the layer "StoreSheet", hidden, with this component on its root.
  static StoreSheetUi& Build(Scene& scene);

  StoreSheetUi() = default;
  // A clone is connected to no stand-in and has no sheet of its own.
  StoreSheetUi(const StoreSheetUi& other) : Behaviour<StoreSheetUi>(other) {}
  ~StoreSheetUi() override;

  // Becomes the stand-in's sheet until Disconnect or until this component goes. The
  // stand-in must stay alive until then.
  void Connect(PurchaseStandIn& purchases);
  // Gives the stand-in its headless sheet back; a sheet still open is answered Cancel,
  // so the purchase it was opened for does not wait for ever.
  void Disconnect();
  bool connected() const { return purchases_ != nullptr; }
  // Called once when this component goes, for an owner that must stop calling it.
  std::function<void()> onGone;

  void Open(const Product& product, std::function<void(StoreSheetAnswer)> answer) override;

  bool visible() const;
  // The product whose sheet is open; empty while closed.
  const std::string& productId() const { return productId_; }

 private:
  // Closes the sheet and answers it, once: later presses find it closed.
  void Answer(StoreSheetAnswer answer);

  PurchaseStandIn* purchases_ = nullptr;
  bool gone_ = false;  // set while it is destroyed: the objects around it may be gone

  std::function<void(StoreSheetAnswer)> answer_;
  std::string productId_;

  UILayer* layer_ = nullptr;
  RectTransform* panel_ = nullptr;
  TextLabel* heading_ = nullptr;
  Image* icon_ = nullptr;
  TextLabel* title_ = nullptr;
  TextLabel* price_ = nullptr;
  TextLabel* note_ = nullptr;
  TextLabel* buy_ = nullptr;
  TextLabel* cancel_ = nullptr;
  TextLabel* fail_ = nullptr;
};
