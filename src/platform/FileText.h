// FileText: reads a whole small file the game depends on (a configuration, a text table,
// a script) without trusting what the path names: a folder, a device that never ends
// (/dev/zero), a pipe nobody writes to, or a file far larger than any real one of its
// kind gives a reason instead of an exception, a hang or the whole memory.
#pragma once

#include <cstddef>
#include <string>

struct FileText {
  enum class Status { Ok, Missing, NotAFile, Unreadable, TooLarge };
  Status status = Status::Missing;
  std::string text;    // the bytes, when Ok
  std::string reason;  // why not, in words for a message: "is a folder", "Permission denied"

  bool ok() const { return status == Status::Ok; }

  // At most `limit` bytes; a longer file is TooLarge and nothing of it is kept.
  static FileText Read(const std::string& path, std::size_t limit);

  // What every small file the game reads may hold at most; real ones hold a few kilobytes.
  static constexpr std::size_t kSmallFileLimit = 1u << 20;
  // The text table and scripts: longer, still far below this.
  static constexpr std::size_t kLargeFileLimit = 16u << 20;
};
