// LocalStoragePrefs: the browser's home of the preference document, one item of
// window.localStorage. DocumentPrefs on top of it makes the store.
#pragma once

#include <optional>
#include <string>

#include "platform/DocumentPrefs.h"

// The document lives under "overheat.prefs"; one that could not be read is kept under
// "overheat.prefs.unreadable", replacing the one kept before (localStorage is small, and
// a store found unreadable twice has been saved afresh in between).
//
// Every call into localStorage may throw (Safari's private mode refuses every setItem;
// blocked site data denies the object itself): Read then gives nothing and each write
// fails with the browser's reason. When reading failed, writing is refused too, so a
// store that exists but could not be read is never replaced by a fresh one.
class LocalStoragePrefs final : public DocumentStorage {
 public:
  static constexpr const char* Key = "overheat.prefs";
  static constexpr const char* AsideKey = "overheat.prefs.unreadable";

  std::optional<std::string> Read() override;
  bool Write(const std::string& doc, std::string* error) override;
  bool KeepAside(const std::string& doc, std::string* error) override;

 private:
  std::optional<std::string> lastRead_;
  std::string readError_;
};
