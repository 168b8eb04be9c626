// DataFolderLock: flock on a small file that also names its holder. The file itself stays
// when the lock goes: deleting it would let a second process lock a file the first one
// still holds open under the same name.
#include "platform/desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
  // Never through a link: the game would lock, and write its name into, whatever it names.
  // Never waiting either: a pipe in its place would hold the game at its start.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  bool writable = fd >= 0;
  // A lock file the game may not write (made read-only, another user's) still locks: the
  // kernel's lock needs no write access, only the holder's name goes unwritten.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    const int refused = errno;
    fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == ENOENT) {
      // No lock file, and none can be made: nothing can be written in the folder at all.
      *outcome = Outcome::CannotWrite;
      if (error) *error = "cannot create the lock file " + file + ": " + std::strerror(refused);
      return nullptr;
    }
  }
  if (fd < 0) {
    const int why = errno;
    // Anything else is a lock file the game cannot use; playing on would be playing unguarded.
    *outcome = Outcome::Failed;
    if (error)
      *error = why == ELOOP ? "the lock file " + file + " is a symbolic link; remove it and start again"
                            : "cannot open the lock file " + file + ": " + std::strerror(why);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *outcome = Outcome::Failed;
    if (error) *error = "the lock file " + file + " is not a regular file; remove it and start again";
    ::close(fd);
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
  if (writable && ::ftruncate(fd, 0) == 0) {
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
