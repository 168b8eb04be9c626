// BrowserBackups: the page's backups of the save in IndexedDB, through the page's save
// storage. Each is a copy of the document as last saved, under an id made of its local
// time, with its kind ("start", "play", "import").
#pragma once

#include <optional>
#include <string>
#include <vector>

class BrowserBackups {
 public:
  struct Backup {
    std::string id;
    double millis = 0;  // local time it was made
    std::string kind;
  };

  // Newest first.
  std::vector<Backup> List() const;
  std::optional<std::string> Document(const std::string& id) const;
  // Copies the save as last written; false with the reason.
  bool Add(const std::string& id, double millis, const std::string& kind, std::string* error);
  void Remove(const std::string& id);
  // `id` is the last backup that read before the save was set aside, replaced or found
  // gone: pruning keeps it (BackupRetention).
  void MarkReplaced(const std::string& id);
  std::string LastBeforeReplaced() const;
};
