// FileText: open without blocking, accept only a regular file, read at most the limit.
#include "platform/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

FileText Failure(FileText::Status status, std::string reason) {
  FileText out;
  out.status = status;
  out.reason = std::move(reason);
  return out;
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileText FileText::Read(const std::string& path, std::size_t limit) {
  if (path.empty()) return Failure(Status::Missing, "no file named");
  // Non-blocking, so that opening a pipe with no writer returns at once.
  Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (d.fd < 0) {
    const int error = errno;
    if (error == ENOENT) return Failure(Status::Missing, "does not exist");
    if (error == EISDIR) return Failure(Status::NotAFile, "is a folder");
    return Failure(Status::Unreadable, std::strerror(error));
  }
  struct stat info {};
  if (::fstat(d.fd, &info) != 0) return Failure(Status::Unreadable, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return Failure(Status::NotAFile, "is a folder");
  if (!S_ISREG(info.st_mode)) return Failure(Status::NotAFile, "is not a regular file");
  const auto tooLarge = [limit] {
    return Failure(Status::TooLarge, "is larger than " + std::to_string(limit / 1024) + " KiB");
  };
  if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > limit) return tooLarge();

  // The size may change while reading (or be 0 for generated files): read to the end,
  // but never past the limit.
  FileText out;
  out.status = Status::Ok;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure(Status::Unreadable, std::strerror(errno));
    }
    if (out.text.size() + static_cast<std::size_t>(n) > limit) return tooLarge();
    out.text.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}
