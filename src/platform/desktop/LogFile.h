// LogFile: the engine's debug and exception log kept on disk, so support and QA can read
// what the game logged: every line appended to one file with the device's local time,
// flushed line by line. Once the file passes its bound it becomes "<file>.1" (replacing
// the one before) and a new file starts, so at most the last two are kept.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Log.h"

class Clock;

class LogFile {
 public:
  static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

  // Appends to `path`; `clock` gives the local time of each line and must outlive this.
  LogFile(std::string path, const Clock& clock, std::uintmax_t rotateBytes = kRotateBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // False, with `error` set, once the file cannot be written; later lines are dropped,
  // as a log must never stop the game.
  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }

  // "2026-12-23T12:00:00 InLvl2", and "... exception: ..." for the exception log.
  void Write(Log::Channel channel, std::string_view line);

  static std::string Line(double localMillis, Log::Channel channel, std::string_view line);

 private:
  void Open();
  void Rotate();

  std::string path_;
  const Clock* clock_;
  std::uintmax_t rotateBytes_;
  std::uintmax_t size_ = 0;
  std::FILE* file_ = nullptr;
  std::string error_;
};
