// Resources: data files loaded by path, as the game names them ("Tovam_translate").
// On the desktop they live in the assets folder; a path without an extension also
// finds the file with ".txt" after it.
#pragma once

#include <optional>
#include <string>

class Resources {
 public:
  explicit Resources(std::string root = {}) : root_(std::move(root)) {}
  void SetRoot(std::string root) { root_ = std::move(root); }
  const std::string& root() const { return root_; }

  // The file's bytes, or nothing when it is missing or unreadable.
  std::optional<std::string> LoadText(const std::string& path) const;

  // Where the assets are found when nobody says: $OVERHEAT_ASSETS, then the folder an
  // install put them in beside the binary's (share/overheat beside bin/), then the
  // checkout's assets folder (left out of packaged builds). An installed game whose
  // folder is gone still names it; only a binary that knows neither uses "assets".
  static std::string DefaultRoot();

 private:
  std::string root_;
};
