// The rating dialog's choice, its report and the store page for a full score.
#include "ui/RatingScript.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"

// A pressed star hands its RatingValue to the dialog, which keeps it in CurRating and redraws the
// row. Confirming or cancelling sends a "Rate" event and then destroys the dialog's object. The
// confirm button isn't switched by the press itself: Update reads CurRating and sets it.
void StarRatingScript::Start() {
  PointerHandler* handler = gameObject().GetComponent<PointerHandler>();
  if (!handler) handler = &gameObject().AddComponent<PointerHandler>();
  press_ = handler->onPointerDown.Subscribe([this] { OnPointerDown(); });
}

void StarRatingScript::OnDestroy() {
  // The subscription captures this star, so it has to go before the star does.
  if (PointerHandler* handler = gameObject().GetComponent<PointerHandler>()) handler->onPointerDown.Unsubscribe(press_);
}

void StarRatingScript::SetFullStar() {
  if (Image) Image->sprite = SpriteFullStar;
}

void StarRatingScript::SetEmptyStar() {
  if (Image) Image->sprite = SpriteEmptyStar;
}

void StarRatingScript::OnPointerDown() {
  if (Rating) Rating->SetRating(RatingValue);
}

void StarRatingScript::RemapReferences(const CloneMap& map) {
  Image = map.Map(Image);
  Rating = map.Map(Rating);
}

void RatingScript::Start() {
  if (ButtonRating) ButtonRating->onClick.Subscribe([this] { PressRating(); });
  if (ButtonCancel) ButtonCancel->onClick.Subscribe([this] { PressCancel(); });
  // Sets the button's state at once, without waiting for the first frame's Update.
  Update();
}

// Rating without a star does nothing, so the button says so by being switched off.
void RatingScript::Update() {
  if (ButtonRating) ButtonRating->SetInteractable(CurRating > 0);
}

void RatingScript::SetRating(int NewRating) {
  // Stored before the range check: a 0 redraws no star, yet still switches the confirm button off.
  CurRating = NewRating;
  if (NewRating < 1 || NewRating > kStars) return;
  for (int i = 0; i < kStars; ++i) {
    if (!StarsRating[i]) continue;
    // With NewRating 3, indices 0 to 2 turn full and 3 and 4 empty.
    if (i < NewRating)
      StarsRating[i]->SetFullStar();
    else
      StarsRating[i]->SetEmptyStar();
  }
}

void RatingScript::PressRating() {
  if (CurRating <= 0) return;
  engine().appMetrics().ReportEvent("Rate", {{"Rating", static_cast<std::int32_t>(CurRating)}});
  if (CurRating == 5) engine().application.OpenURL("market://details?id=" + engine().application.identifier);
  scene().Destroy(gameObject());
}

void RatingScript::PressCancel() {
  // Here "Rating" carries a string, while a confirmed rating sends an integer under the same key.
  engine().appMetrics().ReportEvent("Rate", {{"Rating", std::string("Cancel")}});
  scene().Destroy(gameObject());
}

void RatingScript::RemapReferences(const CloneMap& map) {
  ButtonRating = map.Map(ButtonRating);
  ButtonCancel = map.Map(ButtonCancel);
  // Taken by reference so the array's own entries are remapped, not copies.
  for (StarRatingScript*& star : StarsRating) star = map.Map(star);
}
