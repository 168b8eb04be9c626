// The settings panel's sound switch, tapped: every source goes silent and comes back;
// the build's version it shows in both languages; and the save's code going out to the
// clipboard or a file and a code coming in, tapped through the panel against a front end
// that records what it was asked.
#include "ui/UISettingsScript.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/SaveFormat.h"
#include "platform/AudioSource.h"
#include "platform/SaveCode.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/ui/TextLabel.h"
#include "ui/UiGame.h"

namespace {

std::string Shown(UiGame& g, const std::string& name) {
  // A missing object or label gives an empty text instead of a crash, so a failed comparison still
  // prints what was expected. A test that expects an empty text must therefore check separately
  // that the object exists.
  GameObject* o = g.scene().Find(name);
  auto* label = o ? o->GetComponent<TextLabel>() : nullptr;
  return label ? label->text : "";
}

// The title of the one-button window on top of the settings.
std::string WindowTitle(UiGame& g) {
  GameObject* window = nullptr;
  // The loop does not stop at the first match: the last active window in the scene's order wins.
  // Destroyed ones are skipped because a window already answered can still be listed.
  for (GameObject* o : g.scene().Objects())
    if (o->name == "ModalWindowOneButton" && o->activeInHierarchy() && !o->IsDestroyed()) window = o;
  GameObject* title = window ? window->FindDescendant("TextTitle") : nullptr;
  auto* label = title ? title->GetComponent<TextLabel>() : nullptr;
  return label ? label->text : "";
}

// A front end's clipboard, files and save replacement, answering at once.
struct FakeHost {
  // Install hands the engine callbacks that point back to this object, so it must stay alive and
  // in place for as long as the panel can call them. They read these fields at the moment of the
  // call, which lets a test change a flag or a text between two taps.
  std::string clipboard;
  bool copyWorks = true;
  bool pasteAllowed = true;  // false: the browser keeps the clipboard to itself
  std::string pickedFile;
  std::vector<std::pair<std::string, std::string>> files;  // name, text
  std::vector<std::vector<Prefs::Entry>> replacements;

  void Install(Engine& engine, bool files) {
    SaveTransfer& t = engine.application.saveTransfer;
    // The answer comes before the call returns, so a test needs no wait for the front end, just a
    // frame for the window. A failed copy leaves the old clipboard text alone.
    t.copyText = [this](const std::string& text, std::function<void(bool)> done) {
      if (copyWorks) clipboard = text;
      done(copyWorks);
    };
    t.pasteText = [this](std::function<void(bool, const std::string&)> done) {
      // A refusal is told by the flag and an empty text, which keeps it apart from a clipboard
      // that was read but holds nothing useful.
      done(pasteAllowed, pasteAllowed ? clipboard : "");
    };
    // Without files these two callbacks stay unset, and the panel takes that as a front end with
    // no file support.
    if (files) {
      t.saveFile = [this](const std::string& name, const std::string& text, std::function<void(bool)> done) {
        // The parameter hides the member of the same name, so the list needs this-> to be reached.
        this->files.emplace_back(name, text);
        done(true);
      };
      t.openFile = [this](std::function<void(const std::string&)> done) { done(pickedFile); };
    }
    // The replacement is just recorded and reported as done. The running game keeps its own save,
    // and the tests look at the entries handed over.
    t.replaceSave = [this](const std::vector<Prefs::Entry>& entries) {
      replacements.push_back(entries);
      return true;
    };
  }
};

// The code of another player's save at level 12.
// A whole save another game wrote, at that level with 512 money. Made by a game of its
// own, so call it before the test's game starts.
std::string OtherSave(int level = 12, int format = SaveFormat::Current) {
  std::vector<Prefs::Entry> entries;
  {
    // The entries are copied out before the inner block ends, because the game and its store go
    // away at the closing brace.
    UiGame other;
    other.player().GameSave();
    entries = other.engine().prefs().List();
  }
  // Only keys the game really wrote are changed; nothing is added. The values keep the type the
  // game reads them with, an int for the level and a float for the money. A format above
  // SaveFormat::Current makes the code look like one from a newer game.
  for (Prefs::Entry& e : entries) {
    if (e.key == "Lvl") e.value = level;
    if (e.key == "Money") e.value = 512.0f;
    if (e.key == SaveFormat::Key) e.value = format;
  }
  return SaveCode::Encode({entries, "0.1.0", "2026-12-20T08:00:00"});
}

// What the mixer hears of each source by name: 0 for one muted.
std::map<std::string, float> Heard(Scene& scene) {
  std::vector<SourceState> states;
  // The clip library is empty because just the volumes matter here, not the sound data.
  CollectSources(scene, ClipLibrary{}, states);
  std::map<std::string, float> out;
  // The states have no names, so they are matched by position. This relies on CollectSources
  // giving one state for each enabled source in the order of FindObjectsOfType, which is why the
  // index moves on only for enabled ones. The name joins object and clip, since one object can
  // carry several sources.
  std::size_t i = 0;
  for (AudioSource* s : scene.FindObjectsOfType<AudioSource>())
    if (s->enabled()) out[s->gameObject().name + "/" + s->clip] = states[i++].volume;
  return out;
}

TEST(UISettingsScript, SoundButtonSilencesEverySourceAndGivesEachItsOwnVolumeBack) {
  UiGame g;
  const std::map<std::string, float> before = Heard(g.scene());
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  ASSERT_TRUE(g.Tap("ButtonSound"));
  EXPECT_FALSE(g.player().bSoundOn);
  for (const auto& [name, volume] : Heard(g.scene())) EXPECT_EQ(volume, 0) << name;
  // A change of level moves the music from one tape to the other. Half a second of that must not
  // bring any volume back while the sound is off.
  g.ui().ChangeEnemyLvl(7);
  g.Seconds(0.5);
  for (const auto& [name, volume] : Heard(g.scene())) EXPECT_EQ(volume, 0) << name;
  ASSERT_TRUE(g.Tap("ButtonSound"));
  EXPECT_TRUE(g.player().bSoundOn);
  ASSERT_TRUE(g.Tap("ButtonCloseSettings"));
  g.Frames(1);
  std::map<std::string, float> after = Heard(g.scene());
  after.erase("Music1/Audio/BackMusic1");  // the tapes follow the cross-fade
  after.erase("Music2/Audio/BackMusic1");
  // before.at throws for a source that was not there at the start, so a name that appears later
  // fails the test too.
  for (const auto& [name, volume] : after) EXPECT_EQ(volume, before.at(name)) << name;
  // The two fixed figures make sure that each source gets its own volume back, not one shared
  // value.
  EXPECT_EQ(after.at("CombatSounds/Audio/Shot"), 0.6f);
  EXPECT_EQ(after.at("CombatSounds/Audio/Hit"), 0.5f);
}

// A player who switched the sound off hears nothing on the next start: not the shots, not
// the overheating, not the nitro.
TEST(UISettingsScript, SoundSwitchedOffInTheSaveSilencesEverySourceFromTheFirstFrame) {
  // The last argument writes to the store before the game starts, so the switch is already off
  // when the save is loaded and no button is tapped.
  UiGame g({}, "ru", false, EnemyVisualKind::Dragon, [](MemoryPrefs& p) { p.SetInt("bSoundOn", 0); });
  ASSERT_FALSE(g.player().bSoundOn);
  g.player().StrenghtNitro->SetLvl(1);
  g.player().VolumeNitro->SetLvl(1);
  g.Frames(1);
  // The limit of 200 shots ends the loop if the cannon never overheats; the assertion after it
  // then fails instead of the test hanging.
  for (int i = 0; i < 200 && g.cannon().OverheatingTime <= 0; ++i) {
    g.TapCannon();
    g.Frames(2);
  }
  ASSERT_GT(g.cannon().OverheatingTime, 0);
  RectTransform* nitro = g.Element("Nitro");
  ASSERT_NE(nitro, nullptr);
  // No release is queued after the press, so the nitro stays held for the whole half second.
  g.engine().QueuePointer({PointerPhase::Press, nitro->screenRect().centerX(), nitro->screenRect().centerY()});
  g.Seconds(0.5);
  // Sources that were never started would be silent as well, so the zero volumes below count only
  // if some sounds really were started.
  int played = 0;
  for (AudioSource* s : g.scene().FindObjectsOfType<AudioSource>()) played += s->playCount() > 0 ? 1 : 0;
  EXPECT_GE(played, 2) << "the cannon's and the nitro's sounds were started";
  for (const auto& [name, volume] : Heard(g.scene())) EXPECT_EQ(volume, 0) << name;
}

TEST(UISettingsScript, ShowsTheVersionTheFrontEndGaveInThePlayersLanguage) {
  const struct {
    const char* language;
    const char* version;
    const char* shown;
  } cases[] = {
      {"ru", "0.1.0+2744f29", "Версия 0.1.0+2744f29"},
      {"en", "0.1.0+2744f29.dirty", "Version 0.1.0+2744f29.dirty"},
      {"en", "", ""},  // a front end that knows no version shows no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.version);
    UiGame g({}, c.language);
    // The version is set before the panel opens, since the panel reads it when it starts.
    g.engine().application.version = c.version;
    ASSERT_TRUE(g.Tap("ButtonSettings"));
    g.Frames(1);  // the panel opened by the tap starts in the next frame
    GameObject* line = g.scene().Find("TextVersion");
    // The line must exist even when there is no version. Shown would give an empty text in both
    // cases, so the object is looked up directly.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<TextLabel>()->text, c.shown);
  }
}

TEST(UISettingsScript, TheSaveButtonsShowOnlyWhatTheFrontEndOffers) {
  const struct {
    const char* what;
    bool clipboard, files;
  } cases[] = {{"headless: nothing", false, false}, {"a window: the clipboard", true, false}, {"a page: both", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UiGame g({}, "en");
    FakeHost host;
    // In the first row nothing is installed, so all the callbacks are unset. The buttons are
    // counted in pairs: 2 means that both directions are offered, 0 that neither is.
    if (c.clipboard) host.Install(g.engine(), c.files);
    ASSERT_TRUE(g.Tap("ButtonSettings"));
    g.Frames(1);
    EXPECT_EQ(g.CountActive("ButtonCopySave") + g.CountActive("ButtonPasteSave"), c.clipboard ? 2 : 0);
    EXPECT_EQ(g.CountActive("ButtonSaveFile") + g.CountActive("ButtonLoadFile"), c.files ? 2 : 0);
  }
}

TEST(UISettingsScript, CopyPutsTheWholeSaveAsItStandsOnTheClipboardAndSaysSo) {
  UiGame g({}, "en");
  FakeHost host;
  host.Install(g.engine(), true);
  // These values are set in the running game and not saved by the test, so finding them in the
  // code shows that copying takes the present state and not the last stored one.
  g.player().Money = 4321;
  g.player().Lvl = 7;
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  g.Frames(1);
  ASSERT_TRUE(g.Tap("ButtonCopySave"));
  g.Frames(1);
  EXPECT_EQ(Shown(g, "MessageText"), "The save code was copied. Paste it into the game on another device.");
  EXPECT_EQ(WindowTitle(g), "Save code");
  std::string problem;
  const auto copied = SaveCode::Decode(host.clipboard, &problem);
  ASSERT_TRUE(copied) << problem;
  // A store in memory serves as the reader: it looks the decoded entries up by key and type, as
  // the game would.
  MemoryPrefs read;
  read.ReplaceAll(copied->entries);
  EXPECT_EQ(read.GetFloat("Money"), 4321);
  EXPECT_EQ(read.GetInt("Lvl"), 7);
  EXPECT_EQ(read.GetInt(SaveFormat::Key), SaveFormat::Current);

  // The message has to be closed first, because it lies over the settings and their buttons.
  ASSERT_TRUE(g.Tap("BtnYes"));
  g.Frames(1);
  ASSERT_TRUE(g.Tap("ButtonSaveFile"));
  g.Frames(1);
  // Exactly one file means that the copy before it wrote none.
  ASSERT_EQ(host.files.size(), 1u);
  EXPECT_EQ(host.files[0].first, "overheat-save.txt");
  EXPECT_TRUE(SaveCode::Decode(host.files[0].second, &problem)) << problem;
  EXPECT_EQ(Shown(g, "MessageText"), "The save was written to a file");
  EXPECT_EQ(WindowTitle(g), "Save file");

  host.copyWorks = false;
  ASSERT_TRUE(g.Tap("BtnYes"));
  g.Frames(1);
  ASSERT_TRUE(g.Tap("ButtonCopySave"));
  g.Frames(1);
  EXPECT_EQ(Shown(g, "MessageText"), "The save code could not be copied");
}

TEST(UISettingsScript, APastedOrPickedCodeReplacesTheSaveOnlyOnceThePlayerSaysYes) {
  const struct {
    const char* way;
    const char* asked;
  } ways[] = {{"ButtonPasteSave", "Заменить текущую игру сохранением из кода (уровень 12)?"},
              {"ButtonLoadFile", "Заменить текущую игру сохранением из файла (уровень 12)?"}};
  for (const auto& [way, asked] : ways) {
    SCOPED_TRACE(way);
    const std::string code = OtherSave();
    UiGame g({}, "ru");
    FakeHost host;
    host.Install(g.engine(), true);
    // The spaces and the line break around the code imitate a careless copy and must not spoil it.
    // Both sources hold the same text, so the wording of the question is what shows which one was
    // used.
    host.clipboard = host.pickedFile = "  " + code + "\n";
    ASSERT_TRUE(g.Tap("ButtonSettings"));
    g.Frames(1);
    ASSERT_TRUE(g.Tap(way));
    g.Frames(1);
    EXPECT_EQ(Shown(g, "MessageText"), asked);
    ASSERT_TRUE(g.Tap("BtnNo"));
    g.Frames(1);
    EXPECT_TRUE(host.replacements.empty()) << "no is no";

    // The same way is tried again on the same panel, so an earlier no must not block a later yes.
    // Exactly one replacement must then have been handed over, with level 12 and 512 money.
    ASSERT_TRUE(g.Tap(way));
    g.Frames(1);
    ASSERT_TRUE(g.Tap("BtnYes"));
    g.Frames(1);
    ASSERT_EQ(host.replacements.size(), 1u);
    MemoryPrefs replaced;
    replaced.ReplaceAll(host.replacements[0]);
    EXPECT_EQ(replaced.GetInt("Lvl"), 12);
    EXPECT_EQ(replaced.GetFloat("Money"), 512);
  }
}

TEST(UISettingsScript, ACodeOrAFileThatCannotBeThisGamesSaveIsRefusedWithWhy) {
  std::string cut = OtherSave();
  // Half a code still starts like a real one, so this checks that a missing end is noticed.
  cut.resize(cut.size() / 2);
  std::string wrongType = SaveCode::Encode({{{"Lvl", Prefs::Value{std::string("twelve")}}}, "0.1.0", ""});
  // All the codes are made while this table is built, before the loop starts its first game, as
  // OtherSave needs. The rows go from no text through damaged codes to well-formed ones with
  // impossible content: a level stored as text, a save without a level, and the level 2147483647,
  // which fits an int but is still refused. A format one above the current gets its own message,
  // so the player learns that the code is newer and not broken.
  const struct {
    const char* what;
    const char* way;
    std::string text;
    const char* told;
  } cases[] = {
      {"nothing on the clipboard", "ButtonPasteSave", " \n", "There is no save code on the clipboard"},
      {"a clipboard the browser would not give", "ButtonPasteSave", "",
       "The game was not allowed to read the clipboard"},
      {"a text that is no code", "ButtonPasteSave", "hello", "This save code is damaged or incomplete"},
      {"a code cut short", "ButtonPasteSave", cut, "This save code is damaged or incomplete"},
      {"a level that is no number", "ButtonPasteSave", wrongType, "This save code is damaged or incomplete"},
      {"a code of money alone", "ButtonPasteSave", SaveCode::Encode({{{"Money", Prefs::Value{5.0f}}}, "0.1.0", ""}),
       "This save code is damaged or incomplete"},
      {"a level no play reaches", "ButtonPasteSave", OtherSave(2147483647), "This save code is damaged or incomplete"},
      {"a newer save", "ButtonPasteSave", OtherSave(12, SaveFormat::Current + 1),
       "This save code was made by a newer version of the game"},
      {"a file that is no save", "ButtonLoadFile", "hello", "This file holds no save, or a damaged one"},
      {"a file of a newer save", "ButtonLoadFile", OtherSave(12, SaveFormat::Current + 1),
       "This save file was made by a newer version of the game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UiGame g({}, "en");
    FakeHost host;
    host.Install(g.engine(), true);
    host.clipboard = host.pickedFile = c.text;
    // An empty text stands for a browser that refuses access. The row with " \n" is allowed to
    // paste but holds only blanks, so it must be told as a clipboard without a code.
    host.pasteAllowed = !c.text.empty();
    ASSERT_TRUE(g.Tap("ButtonSettings"));
    g.Frames(1);
    ASSERT_TRUE(g.Tap(c.way));
    g.Frames(1);
    EXPECT_EQ(Shown(g, "MessageText"), c.told);
    // The title follows the button that was used, not the kind of problem.
    EXPECT_EQ(WindowTitle(g), std::string(c.way) == "ButtonLoadFile" ? "Save file" : "Save code");
    // A refused code must never get as far as the replacement.
    EXPECT_TRUE(host.replacements.empty());
  }
}

}  // namespace

namespace {

// The music button silences the tapes only, for good: the switch is stored at once and a
// new session starts with it; both captions say what is on.
TEST(UISettingsScript, MusicButtonSwitchesTheMusicAndBothCaptionsTellTheState) {
  UiGame g({}, "en");
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  g.Frames(1);
  EXPECT_EQ(g.Element("ButtonSound")->gameObject().FindDescendant("Text")->GetComponent<TextLabel>()->displayText(),
            "Sound: on");
  GameObject* music = &g.Element("ButtonMusic")->gameObject();
  EXPECT_EQ(music->FindDescendant("Text")->GetComponent<TextLabel>()->displayText(), "Music: on");
  ASSERT_TRUE(g.Tap("ButtonMusic"));
  // With the music off, a change of level must not fade the other tape in.
  g.ui().ChangeEnemyLvl(7);
  g.Seconds(0.5);
  EXPECT_EQ(music->FindDescendant("Text")->GetComponent<TextLabel>()->displayText(), "Music: off");
  // Either tape may be the one in use, so the sum is checked: it is 0 only when both are silent.
  EXPECT_EQ(g.ui().Music1->volume + g.ui().Music2->volume, 0);
  EXPECT_TRUE(g.player().bSoundOn);
  EXPECT_EQ(g.cannon().CannonSound->volume, 1) << "the other sounds play on";
  // The default of -1 tells a stored 0 from a switch that was never written. No save is asked for
  // here, so the tap itself must have stored it.
  EXPECT_EQ(g.engine().prefs().GetInt("bMusicOn", -1), 0);
  ASSERT_TRUE(g.Tap("ButtonSound"));
  g.Frames(1);
  EXPECT_EQ(g.Element("ButtonSound")->gameObject().FindDescendant("Text")->GetComponent<TextLabel>()->displayText(),
            "Sound: off");
  // The music is switched on while the sound is off. The two switches are separate, and the music
  // may be heard only when both are on; a second and a half gives a fade time to show up.
  ASSERT_TRUE(g.Tap("ButtonMusic"));
  g.Seconds(1.5);
  EXPECT_EQ(g.ui().Music1->volume + g.ui().Music2->volume, 0) << "sound off keeps the music silent too";
  ASSERT_TRUE(g.Tap("ButtonSound"));
  g.Seconds(1.5);
  // During a cross-fade the volumes are shared between the tapes, so a sum close to 1 means full
  // music whichever tape is playing.
  EXPECT_GT(g.ui().Music1->volume + g.ui().Music2->volume, 0.99f);
}

}  // namespace
