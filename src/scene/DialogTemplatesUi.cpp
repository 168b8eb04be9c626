// The question windows' and the rating window's templates.
#include "scene/DialogTemplatesUi.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scene/UiBuilder.h"
#include "ui/RatingScript.h"
#include "ui/UIModalWindowScript.h"
#include "ui/layout/SafeAreaFilter.h"

// The two-button and one-button question windows: a dimmed screen that catches every
// press, a window in the middle, the message and the answer buttons.
GameObject& ModalTemplate(UiBuilder& b, const std::string& name, bool twoButtons) {
  // With no parent the window belongs to no layer yet; it is a template to be opened later.
  RectTransform& root = b.Stretched(name, nullptr);
  b.Picture(root, "", kDimColor);
  auto& modal = root.gameObject().AddComponent<UIModalWindowScript>();
  // The script's window is the whole dimmed root, not the card in the middle, so the dimming and
  // the card are handled as one.
  modal.MainWindow = &root.gameObject();
  RectTransform& window = b.Centered("Window", &root.transform(), 0, 0, 960, 800);
  b.Picture(window, "Images/UI/Panel", kPanelColor);
  window.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
  TextLabel& title = b.Text(b.Top("TextTitle", &window.transform(), 40, 30, 880, 90), "", 56);
  title.bold = true;
  // The title has a strip 90 units high, so it is kept to one line.
  title.wrap = false;
  modal.TextTitle = &title;
  // A question without a title is named by its message, the first text that shows.
  Accessible& dialog = root.gameObject().AddComponent<Accessible>();
  dialog.role = Accessible::Role::Dialog;
  dialog.title = &title;
  // In the card of 800 units the message runs from 140 to 580 below the top. The buttons, 130 high
  // and 50 above the bottom edge, begin at 620, which leaves 40 units between them.
  RectTransform& message = b.Top("MessageText", &window.transform(), 40, 140, 880, 440);
  modal.MessageText = &b.Text(message, "", 42);
  if (twoButtons) {
    // Yes covers 60 to 440 and no covers 520 to 900 of the 960 units, so both side margins are 60
    // and the gap is 80.
    RectTransform& yes = b.Bottom("BtnYes", &window.transform(), 60, 50, 380, 130);
    modal.BtnYes = &b.LabelledButton(yes, "Да", 46, kYesColor);
    RectTransform& no = b.Bottom("BtnNo", &window.transform(), 520, 50, 380, 130);
    modal.BtnNo = &b.LabelledButton(no, "Нет", 46, kNoColor);
  } else {
    // The single answer is stored as BtnYes and centred: 290 + 380 + 290 = 960. This branch leaves
    // BtnNo unassigned, so code that uses the template must not count on a no button.
    RectTransform& yes = b.Bottom("BtnYes", &window.transform(), 290, 50, 380, 130);
    modal.BtnYes = &b.LabelledButton(yes, "ОК", 46, kYesColor);
  }
  // The back key answers no, or acknowledges a window that has only the one answer.
  root.gameObject().AddComponent<BackHandler>().button = twoButtons ? modal.BtnNo : modal.BtnYes;
  return root.gameObject();
}

// Builds the rating window as a template without a parent. The stars and RatingScript point at
// each other, so the script has to be added before the loop that makes the stars.
GameObject& RatingTemplate(UiBuilder& b) {
  RectTransform& root = b.Stretched("UIRating", nullptr);
  b.Picture(root, "", kDimColor);
  root.gameObject().AddComponent<Accessible>().role = Accessible::Role::Dialog;
  auto& rating = root.gameObject().AddComponent<RatingScript>();
  RectTransform& window = b.Centered("Window", &root.transform(), 0, 0, 960, 720);
  b.Picture(window, "Images/UI/Panel", kPanelColor);
  window.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
  TextLabel& question = b.Text(b.Top("TextRating", &window.transform(), 60, 40, 780, 150),
                               "Вам нравится игра? Оцените её!", 50, TextLabel::Alignment::Center, true);
  question.bold = true;
  for (int i = 0; i < RatingScript::kStars; ++i) {
    // Stars are 150 wide at a step of 172: the first starts at 60, the fifth at 748 and ends at
    // 898, inside the card's 960.
    RectTransform& starRt = b.Top("Star" + std::to_string(i + 1), &window.transform(), 60 + i * 172.0f, 220, 150, 150);
    auto& star = starRt.gameObject().AddComponent<StarRatingScript>();
    // The picture starts from the star script's own empty sprite, so the script must be added
    // first.
    star.Image = &b.Picture(starRt, star.SpriteEmptyStar, {1, 0.85f, 0.2f, 1});
    starRt.gameObject().AddComponent<PointerHandler>();
    // A star has no text, so it gets a spoken name such as "3 ★".
    starRt.gameObject().AddComponent<Accessible>().name = std::to_string(i + 1) + " ★";
    star.Rating = &rating;
    // Values count from 1 while the array counts from 0: StarsRating[2] holds the star worth 3.
    star.RatingValue = i + 1;
    rating.StarsRating[i] = &star;
  }
  rating.ButtonRating =
      &b.LabelledButton(b.Bottom("ButtonRating", &window.transform(), 60, 50, 380, 130), "Оценить", 44, kYesColor);
  rating.ButtonCancel =
      &b.LabelledButton(b.Bottom("ButtonCancel", &window.transform(), 520, 50, 380, 130), "Отмена", 44, kNoColor);
  // The cross is handed the cancel button, so it must be built after ButtonCancel is set.
  b.CloseCross(window, "ButtonCloseRating", rating.ButtonCancel, &root);
  return root.gameObject();
}
