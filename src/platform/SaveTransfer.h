// SaveTransfer: what a front end lets a player do with their save beyond the game: put
// its code on the clipboard and take one from it, write it to a file and read one from a
// file, and replace the save with another. Each service is empty where the front end
// cannot offer it (no clipboard headless, no file dialogs in the desktop window); the
// settings panel shows only what is offered. Answers may come later (the browser asks the
// player), always on the game's thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Prefs.h"

struct SaveTransfer {
  // `done(true)` once the text is on the clipboard.
  std::function<void(const std::string& text, std::function<void(bool)> done)> copyText;
  // `done(true, text)` with what the clipboard holds (empty when it holds no text);
  // `done(false, "")` when the clipboard may not be read (the browser or the player said no).
  std::function<void(std::function<void(bool read, const std::string& text)> done)> pasteText;
  // Offers the text as a file of that name; `done(true)` once it was handed over.
  std::function<void(const std::string& fileName, const std::string& text, std::function<void(bool)> done)> saveFile;
  // Lets the player pick a file; `done(text)` with its contents, empty when none was picked.
  std::function<void(std::function<void(const std::string&)> done)> openFile;
  // Backs the current save up, puts `entries` in its place and starts the game afresh on
  // them; the running game writes nothing more. False, with nothing changed, when it cannot.
  std::function<bool(const std::vector<Prefs::Entry>& entries)> replaceSave;

  bool offersClipboard() const { return copyText && pasteText && replaceSave; }
  bool offersFiles() const { return saveFile && openFile && replaceSave; }
};
