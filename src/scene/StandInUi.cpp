// Whichever goes first, the scene or this object, the stand-ins are never left calling a
// screen that is gone, and no screen calls a stand-in that is gone.
#include "scene/StandInUi.h"

#include "platform/Engine.h"
#include "scene/AdOverlayUi.h"
#include "scene/StoreSheetUi.h"

StandInUi::StandInUi(Engine& engine, AdMediationStandIn& ads, PurchaseStandIn* purchases) {
  Scene& scene = engine.scene();
  overlay_ = &AdOverlayUi::Build(scene);
  overlay_->onGone = [this] { overlay_ = nullptr; };
  overlay_->Connect(ads);
  if (purchases) {
    sheet_ = &StoreSheetUi::Build(scene);
    sheet_->onGone = [this] { sheet_ = nullptr; };
    sheet_->Connect(*purchases);
  }
}

StandInUi::~StandInUi() {
  if (overlay_) {
    overlay_->onGone = nullptr;
    overlay_->Disconnect();
  }
  if (sheet_) {
    sheet_->onGone = nullptr;
    sheet_->Disconnect();
  }
}

std::unique_ptr<StandInUi> InstallStandInUi(Engine& engine, AdMediationStandIn& ads, PurchaseStandIn* purchases) {
  return std::make_unique<StandInUi>(engine, ads, purchases);
}
