// StandInUi: the advert overlay and the store sheet of a front end that shows a screen
// (the desktop window, the browser page), connected to its SDK stand-ins in place of the
// headless ones that answer invisibly. Both screens live in the scene; this object, kept
// by the front end beside its stand-ins, disconnects them before the stand-ins go.
#pragma once

#include <memory>

class AdMediationStandIn;
class AdOverlayUi;
class Engine;
class PurchaseStandIn;
class StoreSheetUi;

class StandInUi {
 public:
  // Builds both screens, hidden, into the engine's scene (before or after its Load) and
  // connects them; without `purchases` there is no store sheet.
  StandInUi(Engine& engine, AdMediationStandIn& ads, PurchaseStandIn* purchases);
  // Gives the stand-ins back their headless screens while the scene still holds ours. It
  // must go before the stand-ins do; it may outlive the engine and its scene.
  ~StandInUi();
  StandInUi(const StandInUi&) = delete;
  StandInUi& operator=(const StandInUi&) = delete;

  // Null once gone with the scene.
  AdOverlayUi* overlay() const { return overlay_; }
  StoreSheetUi* sheet() const { return sheet_; }

 private:
  AdOverlayUi* overlay_ = nullptr;
  StoreSheetUi* sheet_ = nullptr;
};

[[nodiscard]] std::unique_ptr<StandInUi> InstallStandInUi(Engine& engine, AdMediationStandIn& ads,
                                                          PurchaseStandIn* purchases);
