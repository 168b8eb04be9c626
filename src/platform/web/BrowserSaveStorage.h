// BrowserSaveStorage: the browser's home of the preference document, through the page's
// save storage (web/shell/save-storage.js: IndexedDB committed with strict durability,
// localStorage as the fallback), which the page reads whole before the game starts and
// hands over as Module.overheatStorage. DocumentPrefs on top of it makes the store.
#pragma once

#include <optional>
#include <string>

#include "platform/DocumentPrefs.h"

// When reading failed (storage the browser denies), writing is refused too, so a store
// that exists but could not be read is never replaced by a fresh one. A document kept
// aside goes to both stores (localStorage "overheat.prefs.unreadable", IndexedDB "aside").
class BrowserSaveStorage final : public DocumentStorage {
 public:
  std::optional<std::string> Read() override;
  bool Write(const std::string& doc, std::string* error) override;
  bool KeepAside(const std::string& doc, std::string* error) override;

 private:
  std::optional<std::string> lastRead_;
  std::string readError_;
};
