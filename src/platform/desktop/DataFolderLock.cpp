// DataFolderLock: flock on a small file that also names its holder. The file itself stays
// when the lock goes: deleting it would let a second process lock a file the first one
// still holds open under the same name.
#include "platform/desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
    if (text.size() > 4096) break;  // a holder writes one short line
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder,
                                                           const std::string& holderText, Outcome* outcome,
                                                           std::string* holder, std::string* error) {
  const std::string file = FileIn(folder).string();
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *outcome = errno == EROFS || errno == EACCES || errno == EPERM ? Outcome::CannotWrite : Outcome::Failed;
    if (error) *error = "cannot open the lock file " + file + ": " + std::strerror(errno);
    return nullptr;
  }
  int code;
  do {
    code = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (code != 0 && errno == EINTR);
  if (code != 0) {
    const int why = errno;
    if (why == EWOULDBLOCK) {
      *outcome = Outcome::Held;
      if (holder) *holder = ReadAll(fd);
    } else {
      *outcome = Outcome::Failed;
      if (error) *error = "cannot lock " + file + ": " + std::strerror(why);
    }
    ::close(fd);
    return nullptr;
  }
  // Who holds it is only a courtesy for the message of the one turned away: a failure to
  // write it does not stop the holder.
  const std::string line = holderText + "\n";
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t written = ::pwrite(fd, line.data(), line.size(), 0);
    (void)written;
  }
  *outcome = Outcome::Acquired;
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  // Closing the last descriptor releases the lock; the name of the last holder stays in
  // the file, harmless, since only a held lock is ever read.
  ::close(fd_);
}
