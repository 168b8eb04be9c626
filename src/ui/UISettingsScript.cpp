// Sound and music switching (the music tapes' volumes are then kept by the UI root each
// frame), the display switches kept by DisplaySettings, the captions and pictures that
// show each switch's state, the version line with its hidden developer switch, and the
// save code going out to the clipboard or a file and coming back.
#include "ui/UISettingsScript.h"

#include <optional>
#include <string>
#include <vector>

#include "core/PlayerController.h"
#include "core/SaveFormat.h"
#include "core/SaveKeys.h"
#include "localisation/LocalizedText.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SaveCode.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/DisplaySettings.h"
#include "ui/GameUIScript.h"

namespace {
// "Версия 0.1.0" in the current language; nothing without a version.
std::string VersionText(const std::string& version) {
  // Without this the label would read as the word for "version" followed by nothing.
  if (version.empty()) return "";
  return FormatText(Translator::Translate("Версия {0}"), std::vector<std::string>{version});
}

// What became of the save code (on the clipboard, in a code) or of the save file, under
// a title that says which.
constexpr const char* kCodeTitle = "Код сохранения";
constexpr const char* kFileTitle = "Файл сохранения";

// Takes the untranslated text, which is also the translation key, and translates it once as the
// window opens. It needs no panel, so the clipboard and file callbacks can call it after the
// settings have closed.
void Tell(const char* text, const char* title) {
  if (GameUIScript::Instance)
    GameUIScript::Instance->CreateModalWindowOneButton(Translator::Translate(text), nullptr, {title, "", ""});
}

// Writes the text exactly as given, so the caller translates. The overload with two texts and a
// state does the translating itself.
void Caption(Button* button, const std::string& text) {
  if (!button) return;
  if (TextLabel* label = button->gameObject().GetComponentInChildren<TextLabel>()) label->text = text;
}

void Show(Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void Caption(Button* button, const char* on, const char* off, bool state) {
  Caption(button, Translator::Translate(state ? on : off));
}

// Searched for on each use and not stored, so every caller must check for null.
DisplaySettings* Display(Scene& scene) { return scene.FindObjectOfType<DisplaySettings>(); }
}  // namespace

// The widget pointers are copied as they are and RemapReferences() then redirects them; a new one
// must be added in both places. alive_ is left out on purpose: a clone sharing it would be marked
// dead when the other panel is destroyed.
UISettingsScript::UISettingsScript(const UISettingsScript& other)
    : Behaviour<UISettingsScript>(other),
      Sound(other.Sound),
      Music(other.Music),
      SoundIcon(other.SoundIcon),
      MusicIcon(other.MusicIcon),
      TextSize(other.TextSize),
      HighContrast(other.HighContrast),
      ReduceMotion(other.ReduceMotion),
      TextVersion(other.TextVersion),
      SaveCaption(other.SaveCaption),
      ClipboardRow(other.ClipboardRow),
      FileRow(other.FileRow),
      ButtonCopySave(other.ButtonCopySave),
      ButtonPasteSave(other.ButtonPasteSave),
      ButtonSaveFile(other.ButtonSaveFile),
      ButtonLoadFile(other.ButtonLoadFile) {}

void UISettingsScript::Start() {
  if (Sound) Sound->onClick.Subscribe([this] { PressSound(); });
  if (Music) Music->onClick.Subscribe([this] { PressMusic(); });
  // The host decides which ways of moving a save exist. Buttons without a way behind them are
  // hidden first, then their rows, and the common caption goes only when both rows have gone.
  const SaveTransfer& transfer = engine().application.saveTransfer;
  Show(ButtonCopySave, transfer.offersClipboard());
  Show(ButtonPasteSave, transfer.offersClipboard());
  Show(ButtonSaveFile, transfer.offersFiles());
  Show(ButtonLoadFile, transfer.offersFiles());
  if (!transfer.offersClipboard()) HideRow(ClipboardRow);
  if (!transfer.offersFiles()) HideRow(FileRow);
  if (!transfer.offersClipboard() && !transfer.offersFiles()) HideRow(SaveCaption);
  if (ButtonCopySave) ButtonCopySave->onClick.Subscribe([this] { PressCopySave(); });
  if (ButtonPasteSave) ButtonPasteSave->onClick.Subscribe([this] { PressPasteSave(); });
  if (ButtonSaveFile) ButtonSaveFile->onClick.Subscribe([this] { PressSaveFile(); });
  if (ButtonLoadFile) ButtonLoadFile->onClick.Subscribe([this] { PressLoadFile(); });
  if (TextSize) TextSize->onClick.Subscribe([this] { PressTextSize(); });
  if (HighContrast) HighContrast->onClick.Subscribe([this] { PressHighContrast(); });
  if (ReduceMotion) ReduceMotion->onClick.Subscribe([this] { PressReduceMotion(); });
  if (TextVersion) {
    // The version is captured by value, and the text is given as a function so that it can be made
    // again when the language changes.
    LocalizedText::Show(*TextVersion, [version = engine().application.version] { return VersionText(version); });
    if (auto* press = TextVersion->gameObject().GetComponent<PointerHandler>())
      press->onPointerClick.Subscribe([this] { PressVersion(); });
  }
  // Draws the captions and pictures at once, so the panel does not first appear with whatever its
  // layout was built with.
  Update();
}

// The state is read back every frame from its owners, so the press handlers only change the
// setting and never touch a caption. A change made elsewhere shows up the same way.
void UISettingsScript::Update() {
  const PlayerController* pc = PlayerController::MyPlayer;
  // Without a player, or without the UI root for music, the switch is drawn as on.
  const bool sound = pc ? pc->bSoundOn : true;
  const bool music = GameUIScript::Instance ? GameUIScript::Instance->IsMusicOn() : true;
  Caption(Sound, "Звук: вкл", "Звук: выкл", sound);
  Caption(Music, "Музыка: вкл", "Музыка: выкл", music);
  if (SoundIcon) SoundIcon->sprite = sound ? "Images/UI/Sound" : "Images/UI/SoundOff";
  if (MusicIcon) MusicIcon->sprite = music ? "Images/UI/Music" : "Images/UI/MusicOff";
  if (const DisplaySettings* d = Display(scene())) {
    Caption(TextSize, FormatText(Translator::Translate("Размер текста: {0} %"),
                                 std::vector<std::string>{std::to_string(d->TextSizePercent())}));
    Caption(HighContrast, "Высокий контраст: вкл", "Высокий контраст: выкл", d->HighContrast());
    Caption(ReduceMotion, "Меньше движения: вкл", "Меньше движения: выкл", d->ReduceMotion());
  }
}

void UISettingsScript::HideRow(GameObject* row) {
  // A row already hidden must not be taken off the panel's height a second time.
  if (!row || !row->activeSelf()) return;
  row->SetActive(false);
  // The panel's foot closes up over the row, so no empty space stands where it was; its
  // top and the rows above stay where a press may already aim.
  RectTransform* rt = RectTransform::Of(*row);
  RectTransform* panel = RectTransform::Of(gameObject());
  if (!rt || !panel) return;
  Transform* list = row->transform().parent();
  const LayoutGroup* stack = list ? list->gameObject().GetComponent<LayoutGroup>() : nullptr;
  // The row's gap in the list goes with it: a row 50 high with a spacing of 10 takes 60 off the
  // panel.
  const float height = rt->sizeDelta().y + (stack ? stack->spacing : 0);
  panel->SetSizeDelta({panel->sizeDelta().x, panel->sizeDelta().y - height});
  // Shrinking works around the pivot, so the panel is moved to hold its top edge. With 60 taken
  // off and a pivot of 0.5, the top sinks by 30 and this raises it by 30, leaving the foot 60
  // higher. With a pivot of 1 no move is needed.
  panel->SetAnchoredPosition({panel->anchoredPosition().x, panel->anchoredPosition().y + height * (1 - panel->pivot().y)});
}

// Tells a pending paste or file answer that the panel is closed, even if the object's memory has
// not been released yet.
void UISettingsScript::OnDestroy() { *alive_ = false; }

void UISettingsScript::PressSound() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc) return;
  pc->bSoundOn = !pc->bSoundOn;  // the UI root mutes or unmutes every source this frame
}

void UISettingsScript::PressMusic() {
  // The music state belongs to the UI root, unlike the sound flag, which belongs to the player.
  if (GameUIScript* ui = GameUIScript::Instance) ui->SetMusicOn(!ui->IsMusicOn());
}

// Saves first, then encodes the whole store together with the game's version and the current time.
// Without a player nothing is saved and the code holds what the store already had.
std::string UISettingsScript::CurrentCode() {
  // The store's values are the game's once it has been saved; a save the disk refuses
  // still leaves them there, pending.
  if (PlayerController* pc = PlayerController::MyPlayer) pc->GameSave();
  Engine& e = engine();
  return SaveCode::Encode({e.prefs().List(), e.application.version, DateTime::FormatIso(e.clock().NowMillis())});
}

void UISettingsScript::PressCopySave() {
  const SaveTransfer& transfer = engine().application.saveTransfer;
  // The host may leave this function unset, in which case the press does nothing.
  if (!transfer.copyText) return;
  // The answer may come later, so the callback captures nothing and remains valid if the panel has
  // closed by then.
  transfer.copyText(CurrentCode(), [](bool copied) {
    Tell(copied ? "Код сохранения скопирован. Вставьте его в игру на другом устройстве."
                : "Не удалось скопировать код сохранения",
         kCodeTitle);
  });
}

void UISettingsScript::PressSaveFile() {
  const SaveTransfer& transfer = engine().application.saveTransfer;
  if (!transfer.saveFile) return;
  transfer.saveFile(FileName, CurrentCode() + "\n", [](bool written) {
    Tell(written ? "Сохранение записано в файл" : "Не удалось записать файл", kFileTitle);
  });
}

void UISettingsScript::PressPasteSave() {
  const SaveTransfer& transfer = engine().application.saveTransfer;
  if (!transfer.pasteText) return;
  // A weak pointer, so that waiting for the host's answer does not keep the flag alive after the
  // panel is gone.
  std::weak_ptr<bool> alive = alive_;
  transfer.pasteText([this, alive](bool read, const std::string& text) {
    // Must come before any use of this. An expired flag means the panel has been deleted; a flag
    // that is false means it was destroyed but still exists. Testing expiry first keeps lock()
    // from giving a null to dereference.
    if (alive.expired() || !*alive.lock()) return;
    if (!read) return Tell("Игре не дали прочитать буфер обмена", kCodeTitle);
    // A clipboard with only spaces or line breaks gets its own message instead of being reported
    // as a damaged code.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
      return Tell("В буфере обмена нет кода сохранения", kCodeTitle);
    Offer(text, false);
  });
}

void UISettingsScript::PressLoadFile() {
  const SaveTransfer& transfer = engine().application.saveTransfer;
  if (!transfer.openFile) return;
  std::weak_ptr<bool> alive = alive_;
  transfer.openFile([this, alive](const std::string& text) {
    // An empty file ends here as well, with no message, because it looks the same as a cancelled
    // choice.
    if (alive.expired() || !*alive.lock() || text.empty()) return;  // no file picked
    Offer(text, true);
  });
}

// Both the clipboard and the file end up here. The text is decoded into a scratch store and judged
// there, and the current save is left alone until the player says yes. fromFile only chooses the
// wording.
void UISettingsScript::Offer(const std::string& text, bool fromFile) {
  const char* title = fromFile ? kFileTitle : kCodeTitle;
  std::string problem;
  bool newer = false;
  std::optional<SaveCode::Contents> contents = SaveCode::Decode(text, &problem, &newer);
  MemoryPrefs incoming;
  if (contents) {
    incoming.ReplaceAll(contents->entries);
    // Once the text decodes, the version found in its entries decides, replacing the flag Decode()
    // set. That flag still counts when decoding failed.
    newer = SaveFormat::VersionOf(incoming) > SaveFormat::Current;
  }
  // Asked before refused(), so that a save from a newer game is named as such and not called
  // damaged.
  if (newer)
    return Tell(fromFile ? "Этот файл сохранения сделан более новой версией игры"
                         : "Этот код сохранения сделан более новой версией игры",
                title);
  // Judged by this game's key table too: a code is taken only when the load keeps all of it.
  const auto refused = [&] {
    // The order matters: contents must be known to exist before its entries are read, and the
    // format is checked before the key table. Without a player there is no table to ask, so the
    // format check alone decides.
    if (!contents || contents->entries.empty() || !SaveFormat::Check(incoming, &problem)) return true;
    if (!PlayerController::MyPlayer) return false;
    const std::optional<std::string> why = SaveKeys::Problem(*PlayerController::MyPlayer, incoming);
    if (why) problem = *why;
    return why.has_value();
  };
  if (refused()) {
    // The exact reason goes to the log only; the player gets one general message for every kind of
    // refusal.
    engine().log.Debug("Save code refused: " + problem);
    return Tell(
        fromFile ? "В этом файле нет сохранения, или оно повреждено" : "Этот код сохранения повреждён или неполон",
        title);
  }
  GameUIScript* ui = GameUIScript::Instance;
  if (!ui) return;
  // The level is read now and kept as text, so the question does not depend on the scratch store,
  // which is gone once this method returns.
  auto question = [fromFile, level = std::to_string(incoming.GetInt("Lvl"))] {
    return FormatText(Translator::Translate(fromFile ? "Заменить текущую игру сохранением из файла (уровень {0})?"
                                                     : "Заменить текущую игру сохранением из кода (уровень {0})?"),
                      std::vector<std::string>{level});
  };
  // The answer may come after the settings have closed, so it holds the engine's pointer and its
  // own copy of the entries, not this panel. The title is a constant text and can be kept as a
  // pointer.
  Engine* e = &engine();
  ui->CreateModalWindow(question,
                        [e, entries = contents->entries, title] {
                          // The host's function is looked up when the player agrees. Its absence
                          // and its returning false are told alike; a success opens no window
                          // here.
                          const SaveTransfer& transfer = e->application.saveTransfer;
                          if (!transfer.replaceSave || !transfer.replaceSave(entries))
                            Tell("Не удалось заменить сохранение", title);
                        },
                        nullptr, {title, "", ""});
}

// Only the setting changes here; Update() rewrites the caption from it. Without a DisplaySettings
// in the scene the press does nothing.
void UISettingsScript::PressTextSize() {
  if (DisplaySettings* d = Display(scene())) d->StepTextSize();
}

void UISettingsScript::PressHighContrast() {
  if (DisplaySettings* d = Display(scene())) d->SetHighContrast(!d->HighContrast());
}

void UISettingsScript::PressReduceMotion() {
  if (DisplaySettings* d = Display(scene())) d->SetReduceMotion(!d->ReduceMotion());
}

void UISettingsScript::PressVersion() {
  DisplaySettings* d = Display(scene());
  // Each press is counted by DisplaySettings, and a window opens only when it returns true. The
  // text reads the mode after the count, so it names the state the press led to.
  if (!d || !d->CountVersionPress()) return;
  if (GameUIScript* ui = GameUIScript::Instance)
    ui->CreateModalWindowOneButton(
        Translator::Translate(d->DeveloperMode() ? "Режим разработчика включён" : "Режим разработчика выключен"), nullptr,
        {"Режим разработчика", "", ""});
}

// Points a clone's fields at its own widgets. Without this its presses and captions would act on
// the panel it was copied from.
void UISettingsScript::RemapReferences(const CloneMap& map) {
  Sound = map.Map(Sound);
  Music = map.Map(Music);
  SoundIcon = map.Map(SoundIcon);
  MusicIcon = map.Map(MusicIcon);
  TextSize = map.Map(TextSize);
  HighContrast = map.Map(HighContrast);
  ReduceMotion = map.Map(ReduceMotion);
  TextVersion = map.Map(TextVersion);
  SaveCaption = map.Map(SaveCaption);
  ClipboardRow = map.Map(ClipboardRow);
  FileRow = map.Map(FileRow);
  ButtonCopySave = map.Map(ButtonCopySave);
  ButtonPasteSave = map.Map(ButtonPasteSave);
  ButtonSaveFile = map.Map(ButtonSaveFile);
  ButtonLoadFile = map.Map(ButtonLoadFile);
}
