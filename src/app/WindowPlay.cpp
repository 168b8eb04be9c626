// WindowPlay: the session's game handed to the window loop (WindowRun), with the stand-ins'
// windows on screen and the settings panel's save transfer wired to the clipboard and the
// data folder.
#include "app/WindowPlay.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "app/WindowRun.h"
#include "core/PlayerController.h"
#include "platform/Engine.h"
#include "platform/desktop/SqlitePrefs.h"
#include "scene/StandInUi.h"

PlayResult RunWindowPlay(const PlayOptions& options) {
  const std::unique_ptr<PlaySession> session = PlaySession::Start(options, PlayFront::Window);
  if (!session) return {2, ""};
  GameWithStandIns& game = session->game();
  Engine& engine = game.engine();
  const GameSceneParts& parts = game.parts();

  // A player at a screen watches the adverts and answers the store's sheets.
  const std::unique_ptr<StandInUi> standInUi = InstallStandInUi(engine, game.ads(), &game.purchases());
  // The settings panel copies the save's code to the clipboard and takes one from it; a
  // code taken replaces the save, and the game starts afresh on it.
  bool replaced = false;
  SaveTransfer& transfer = engine.application.saveTransfer;
  transfer.copyText = [](const std::string& text, std::function<void(bool)> done) { done(CopyToClipboard(text)); };
  transfer.pasteText = [](std::function<void(bool, const std::string&)> done) { done(true, PasteFromClipboard()); };
  transfer.replaceSave = [&](const std::vector<Prefs::Entry>& entries) {
    // The save as the player leaves it is what the backup keeps.
    parts.controller->GameSave();
    std::string error;
    const auto backup = DataDirectory::ReplaceSave(session->store(), entries, "import", &error);
    if (!backup) {
      PlaySession::Warn(error);
      return false;
    }
    session->prefs().Seal();
    replaced = true;
    return true;
  };
  WindowRunOptions w;
  w.width = options.width;
  w.height = options.height;
  w.safeArea = options.safeArea;
  w.save = [&parts] { parts.controller->GameSave(); };
  w.keepRunning = [&replaced] { return !replaced; };
  std::string error;
  const int code = RunWindow(engine, w, &error);
  if (code != 0) PlaySession::Warn(error);
  if (replaced) return {0, "", true};
  // Closed before the game read its save: it wrote nothing, so nothing can have failed.
  if (code == 0 && parts.controller->SaveRead() && !session->SavedAll()) return {PlaySession::kNotSaved, ""};
  return {code, ""};
}
