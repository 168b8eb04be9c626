// RatingScript and StarRatingScript: the rating dialog. Tapping a star chooses that many
// stars; confirming reports the rating and, for five stars, opens the store page.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

class Button;
class Image;
class RatingScript;

class StarRatingScript : public Behaviour<StarRatingScript> {
 public:
  StarRatingScript() = default;
  StarRatingScript(const StarRatingScript& other)
      : Behaviour<StarRatingScript>(other),
        Image(other.Image),
        SpriteFullStar(other.SpriteFullStar),
        SpriteEmptyStar(other.SpriteEmptyStar),
        Rating(other.Rating),
        RatingValue(other.RatingValue) {}

  ::Image* Image = nullptr;
  std::string SpriteFullStar = "Images/UI/StarFull";
  std::string SpriteEmptyStar = "Images/UI/StarEmpty";
  RatingScript* Rating = nullptr;
  int RatingValue = 1;

  void Start() override;
  void OnDestroy() override;
  void SetFullStar();
  void SetEmptyStar();
  // A pointer press on the star.
  void OnPointerDown();
  void RemapReferences(const CloneMap& map) override;

 private:
  SubscriptionId press_ = 0;
};

class RatingScript : public Behaviour<RatingScript> {
 public:
  static constexpr int kStars = 5;

  Button* ButtonRating = nullptr;
  Button* ButtonCancel = nullptr;
  StarRatingScript* StarsRating[kStars] = {};
  int CurRating = 0;

  void Start() override;
  void Update() override;
  void SetRating(int NewRating);
  void PressRating();
  void PressCancel();
  void RemapReferences(const CloneMap& map) override;
};
