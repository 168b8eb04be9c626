// The settings panel's template, its switch rows and its paired buttons.
#include "scene/SettingsPanelUi.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextSizeGroup.h"
#include "scene/UiBuilder.h"
#include "ui/UISettingsScript.h"
#include "ui/layout/SafeAreaFilter.h"

namespace {

// A row of the settings list: a switch across the row with its picture on the left and
// its caption saying the state. The list is a stack, so any later switch is one more row.
Button& SettingsRow(UiBuilder& b, Transform* list, const std::string& name, const std::string& icon, Image** iconImage) {
  RectTransform& row = b.Element(name, list);
  row.SetSizeDelta({0, 110});
  b.Picture(row, "Images/UI/Button", kRowColor);
  Button& button = row.gameObject().AddComponent<Button>();
  RectTransform& iconRt = b.Pinned("Icon", &row.transform(), {0, 0.5f}, {24, 0}, {90, 90});
  Image& image = b.Picture(iconRt, icon, Color::White(), false);
  image.aspect = Image::Aspect::Fit;
  if (iconImage) *iconImage = &image;
  RectTransform& text = b.Element("Text", &row.transform());
  text.StretchToParent(140, 10, 24, 10);
  b.Text(text, "", 44, TextLabel::Alignment::Left).wrap = false;
  return button;
}

// A row of two buttons side by side, each a name and a caption; `out` receives them.
GameObject& SettingsPair(UiBuilder& b, Transform* list, const std::string& name,
                         std::pair<const char*, const char*> left, std::pair<const char*, const char*> right,
                         Button* out[2]) {
  RectTransform& row = b.Element(name, list);
  row.SetSizeDelta({0, 110});
  auto& sizes = row.gameObject().AddComponent<TextSizeGroup>();  // both captions at one size
  int i = 0;
  for (const auto& [buttonName, caption] : {left, right}) {
    RectTransform& rt = b.Element(buttonName, &row.transform());
    rt.SetAnchorMin({i * 0.5f, 0});
    rt.SetAnchorMax({i * 0.5f + 0.5f, 1});
    rt.SetSizeDelta({-12, 0});
    out[i++] = &b.LabelledButton(rt, caption, 38, kButtonColor);
    sizes.labels.push_back(rt.gameObject().FindDescendant("Text")->GetComponent<TextLabel>());
  }
  return row.gameObject();
}

}  // namespace

GameObject& SettingsTemplate(UiBuilder& b) {
  // Under the counters and the heat bar, wide enough to hide the level readout behind it:
  // the free area low on the right still closes it with a tap, and it stays whole on a 3:4
  // tablet or a landscape window's column.
  RectTransform& root = b.Pinned("UISettings", nullptr, {0.5f, 1}, {0, -kHudBandHeight - 14}, {1000, 1150});
  b.Picture(root, "Images/UI/Panel", kPanelColor);
  root.gameObject().AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
  TextLabel& title =
      b.Text(b.Top("TextTitle", &root.transform(), 150, 30, 700, 100), "Настройки", 58, TextLabel::Alignment::Center, true);
  title.bold = true;
  Accessible& dialog = root.gameObject().AddComponent<Accessible>();
  dialog.role = Accessible::Role::Dialog;
  dialog.title = &title;
  auto& settings = root.gameObject().AddComponent<UISettingsScript>();
  b.CloseCross(root, "ButtonCloseSettings");

  // The switches, one a row, in a list that scrolls once more rows than fit are added.
  RectTransform& view = b.Element("Scroll", &root.transform());
  view.StretchToParent(30, 100, 30, 136);
  view.SetClipChildren(true);
  RectTransform& list = b.Element("List", &view.transform());
  list.SetAnchorMin({0, 1});
  list.SetAnchorMax({1, 1});
  list.SetPivot({0.5f, 1});
  list.SetSizeDelta({0, 0});
  auto& stack = list.gameObject().AddComponent<LayoutGroup>();
  stack.spacing = 10;
  stack.paddingTop = stack.paddingBottom = 6;
  stack.fitContent = true;
  auto& scroll = view.gameObject().AddComponent<ScrollView>();
  scroll.content = &list;
  scroll.movementType = ScrollView::MovementType::Clamped;
  Transform* rows = &list.transform();
  settings.Sound = &SettingsRow(b, rows, "ButtonSound", "Images/UI/Sound", &settings.SoundIcon);
  settings.Music = &SettingsRow(b, rows, "ButtonMusic", "Images/UI/Music", &settings.MusicIcon);
  settings.TextSize = &SettingsRow(b, rows, "ButtonTextSize", "Images/UI/TextSize", nullptr);
  settings.HighContrast = &SettingsRow(b, rows, "ButtonHighContrast", "Images/UI/Contrast", nullptr);
  settings.ReduceMotion = &SettingsRow(b, rows, "ButtonReduceMotion", "Images/UI/Motion", nullptr);
  // The save's ways out and in, two to a row; the panel hides those its front end does
  // not offer, and the rows below move up.
  RectTransform& caption = b.Element("TextSaveTransfer", rows);
  caption.SetSizeDelta({0, 60});
  b.Text(caption, "Перенести игру на другое устройство", 38, TextLabel::Alignment::Center, true).color = kInfoColor;
  settings.SaveCaption = &caption.gameObject();
  Button* pair[2];
  settings.ClipboardRow = &SettingsPair(b, rows, "SaveCodeRow", {"ButtonCopySave", "Копировать код"},
                                        {"ButtonPasteSave", "Вставить код"}, pair);
  settings.ButtonCopySave = pair[0];
  settings.ButtonPasteSave = pair[1];
  settings.FileRow = &SettingsPair(b, rows, "SaveFileRow", {"ButtonSaveFile", "Сохранить в файл"},
                                   {"ButtonLoadFile", "Загрузить файл"}, pair);
  settings.ButtonSaveFile = pair[0];
  settings.ButtonLoadFile = pair[1];

  // The version line at the foot; five presses on it switch the developer mode.
  RectTransform& versionRt = b.Pinned("TextVersion", &root.transform(), {0.5f, 0}, {0, 22}, {900, 66});
  TextLabel& version = b.Text(versionRt, "", 32);
  version.color = kInfoColor;
  version.raycastTarget = true;
  versionRt.gameObject().AddComponent<PointerHandler>();
  versionRt.gameObject().AddComponent<Accessible>().role = Accessible::Role::Hidden;  // the testers' secret
  settings.TextVersion = &version;
  return root.gameObject();
}
