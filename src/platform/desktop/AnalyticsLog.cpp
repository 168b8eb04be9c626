// AnalyticsLog: the waiting lines in one write on a descriptor opened for appending, cut
// back to the last whole line when the disk takes only part of them. The file is shared by
// the records' sinks, so it stays open as long as any record can still write.
#include "platform/desktop/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Clock.h"
#include "platform/sdk/AnalyticsLine.h"

namespace {

int OpenForAppending(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

std::int64_t SizeOf(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

// The length of the file up to and with its last newline: a crash or a full disk may have
// cut the line after it.
std::int64_t WholeLinesLength(const std::string& path, std::int64_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return size;
  std::vector<char> block(4096);
  std::int64_t end = size;
  std::int64_t whole = 0;
  while (end > 0) {
    const std::int64_t start = end > static_cast<std::int64_t>(block.size()) ? end - block.size() : 0;
    const ssize_t n = ::pread(fd, block.data(), static_cast<std::size_t>(end - start), start);
    if (n <= 0) {
      whole = size;  // unreadable: leave it as it is
      break;
    }
    bool found = false;
    for (ssize_t i = n - 1; i >= 0; --i)
      if (block[static_cast<std::size_t>(i)] == '\n') {
        whole = start + i + 1;
        found = true;
        break;
      }
    if (found) break;
    end = start;
  }
  ::close(fd);
  return whole;
}

}  // namespace

AnalyticsLog::File::~File() {
  Write();
  if (fd >= 0) ::close(fd);
}

void AnalyticsLog::File::Rotate() {
  // Renamed while open: the descriptor goes on writing into the rotated file until it is
  // replaced, and nothing is ever written into both.
  if (std::rename(path.c_str(), RotatedName(path).c_str()) != 0) return;
  const int fresh = OpenForAppending(path);
  if (fresh < 0) return;
  ::close(fd);
  fd = fresh;
  size = 0;
}

void AnalyticsLog::File::Append(const std::string& line) {
  if (fd < 0) return;
  // The file rotates between the same lines as if each had been written at once.
  const auto waited = static_cast<std::int64_t>(waiting.size());
  if (size + waited > 0 && size + waited + static_cast<std::int64_t>(line.size()) > rotateBytes) {
    Write();
    Rotate();
  }
  waiting += line;
}

void AnalyticsLog::File::Write() {
  if (fd < 0 || waiting.empty()) return;
  std::size_t written = 0;
  while (written < waiting.size()) {
    const ssize_t n = ::write(fd, waiting.data() + written, waiting.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // Half a line would break every reader of the log: the part of a line that did get
  // written goes, and the lines the disk refused are dropped whole.
  std::size_t whole = written;
  if (whole < waiting.size()) {
    const std::size_t end = whole > 0 ? waiting.rfind('\n', whole - 1) : std::string::npos;
    whole = end == std::string::npos ? 0 : end + 1;
    if (whole < written && ::ftruncate(fd, size + static_cast<std::int64_t>(whole)) != 0) whole = written;
    for (std::size_t i = whole; i < waiting.size(); ++i)
      if (waiting[i] == '\n') ++dropped;
  }
  size += static_cast<std::int64_t>(whole);
  waiting.clear();
}

AnalyticsLog::AnalyticsLog(const std::string& path, const Clock& clock, std::string version, std::int64_t rotateBytes)
    : clock_(&clock), version_(std::move(version)) {
  const int fd = OpenForAppending(path);
  if (fd < 0) {
    error_ = "cannot append to " + path + ": " + std::strerror(errno);
    return;
  }
  file_ = std::make_shared<File>();
  file_->path = path;
  file_->fd = fd;
  file_->rotateBytes = rotateBytes;
  file_->size = SizeOf(fd);
  const std::int64_t whole = WholeLinesLength(path, file_->size);
  if (whole < file_->size && ::ftruncate(fd, whole) == 0) {
    repaired_ = path + " ended in a torn line; its last " + std::to_string(file_->size - whole) + " bytes were cut";
    file_->size = whole;
  }
}

void AnalyticsLog::Flush() {
  if (file_) file_->Write();
}

void AnalyticsLog::FrameEnded(bool saved) {
  if (saved || waitingBytes() >= kBatchBytes) Flush();
}

void AnalyticsLog::Attach(CallRecord& record, const std::string& sdk) {
  if (!ok()) return;
  std::shared_ptr<File> file = file_;
  const Clock* clock = clock_;
  record.sink = [file, clock, sdk, version = version_](const SdkCall& call) {
    file->Append(Line(clock->NowMillis(), sdk, call, version) + "\n");
  };
}

std::string AnalyticsLog::Line(double localMillis, const std::string& sdk, const SdkCall& call,
                               const std::string& version) {
  return AnalyticsLine(localMillis, sdk, call, version);
}

std::string AnalyticsLog::RotatedName(const std::string& path) {
  const std::string suffix = ".jsonl";
  if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
    return path.substr(0, path.size() - suffix.size()) + ".1" + suffix;
  return path + ".1";
}
