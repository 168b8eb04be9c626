// LogFile: appending, bounding and rotating the log on disk.
#include "platform/desktop/LogFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Clock.h"
#include "platform/DateTime.h"

LogFile::LogFile(std::string path, const Clock& clock, std::uintmax_t rotateBytes)
    : path_(std::move(path)), clock_(&clock), rotateBytes_(rotateBytes) {
  Open();
}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

void LogFile::Open() {
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    error_ = "cannot write the log " + path_ + ": " + std::strerror(errno);
    return;
  }
  std::error_code ec;
  // Appending keeps what earlier runs wrote, so the count starts from the bytes already there; if
  // the size cannot be read, it starts from 0 and rotation comes later.
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : size;
}

void LogFile::Rotate() {
  std::fclose(file_);
  // Null until Open succeeds, so a failed rename or reopen leaves the log closed and Write drops
  // the line.
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".1", ec);
  if (ec) {
    error_ = "cannot rotate the log " + path_ + ": " + ec.message();
    return;
  }
  Open();
}

std::string LogFile::Line(double localMillis, Log::Channel channel, std::string_view line) {
  std::string out = DateTime::FormatIso(localMillis);
  out += channel == Log::Channel::Exception ? " exception: " : " ";
  out += line;
  // One entry a line: a line break inside an entry would read as a second entry.
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  out += '\n';
  return out;
}

void LogFile::Write(Log::Channel channel, std::string_view line) {
  if (!file_) return;
  const std::string text = Line(clock_->NowMillis(), channel, line);
  // With a bound of 100, 90 bytes plus a 20-byte line rotates first, while a 10-byte line still
  // fits. An empty file never rotates, so a line longer than the bound is written whole.
  if (size_ > 0 && size_ + text.size() > rotateBytes_) {
    Rotate();
    if (!file_) return;
  }
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    error_ = "cannot write the log " + path_ + ": " + std::strerror(errno);
    // Nothing reopens the file after this, so each later Write returns at its first check.
    std::fclose(file_);
    file_ = nullptr;
    return;
  }
  size_ += text.size();
}
