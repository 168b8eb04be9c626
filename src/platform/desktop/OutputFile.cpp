// OutputFile: what the path is decides how it is written; every write and the rename checked.
#include "platform/desktop/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace OutputFile {

namespace {

enum class Kind { Absent, Regular, Stream, Refused };

struct Target {
  Kind kind = Kind::Refused;
  std::string path;    // where the bytes go: the path, or what its symlinks name
  std::string reason;  // why it is refused, in words after "cannot write PATH: "
  mode_t mode = 0;     // of a regular file being replaced
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Target Classify(const std::string& path) {
  Target t;
  t.path = path;
  if (path.empty()) {
    t.reason = "no file named";
    return t;
  }
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      t.reason = std::strerror(errno);
      return t;
    }
    struct stat folder {};
    if (::stat(FolderOf(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
      t.reason = "its folder does not exist";
      return t;
    }
    t.kind = Kind::Absent;
    return t;
  }
  if (S_ISLNK(info.st_mode)) {
    // Written through: the link stays a link and what it names takes the bytes.
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) {
      t.reason =
          errno == ENOENT ? "it is a symlink to nothing" : std::string("it is a symlink: ") + std::strerror(errno);
      return t;
    }
    if (::stat(resolved, &info) != 0) {
      t.reason = std::strerror(errno);
      return t;
    }
    t.path = resolved;
  }
  if (S_ISREG(info.st_mode)) {
    t.kind = Kind::Regular;
    t.mode = info.st_mode & 07777;
  } else if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
    t.kind = Kind::Stream;
  } else if (S_ISDIR(info.st_mode)) {
    t.reason = "it is a folder";
  } else if (S_ISSOCK(info.st_mode)) {
    t.reason = "it is a socket";
  } else if (S_ISBLK(info.st_mode)) {
    t.reason = "it is a block device";
  } else {
    t.reason = "it is not a regular file";
  }
  return t;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Into a device or a pipe, as it is; a pipe nobody reads is an error rather than a hang.
bool WriteStream(const Target& t, const std::string& bytes, std::string* reason) {
  const int fd = ::open(t.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *reason = errno == ENXIO ? "it is a pipe nobody reads" : std::strerror(errno);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  bool ok = WriteAll(fd, bytes, reason);
  if (::close(fd) != 0 && ok) {
    *reason = std::strerror(errno);
    ok = false;
  }
  return ok;
}

// A temporary beside the file, flushed to the disk, then renamed over it.
bool Replace(const Target& t, const std::string& bytes, std::string* reason) {
  const std::string folder = FolderOf(t.path);
  const std::size_t slash = t.path.find_last_of('/');
  const std::string name = t.path.substr(slash == std::string::npos ? 0 : slash + 1);
  std::string pattern = folder + "/." + name + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    *reason = std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes, reason);
  const auto failed = [&] {
    if (ok) *reason = std::strerror(errno);
    ok = false;
  };
  if (ok && ::fchmod(fd, t.kind == Kind::Regular ? t.mode : NewFileMode()) != 0) failed();
  if (ok && ::fsync(fd) != 0) failed();
  if (::close(fd) != 0) failed();
  if (ok && ::rename(temporary.data(), t.path.c_str()) != 0) failed();
  if (!ok) ::unlink(temporary.data());
  return ok;
}

}  // namespace

bool Check(const std::string& path, std::string* error) {
  const Target t = Classify(path);
  if (t.kind != Kind::Refused) return true;
  if (error) *error = "cannot write " + path + ": " + t.reason;
  return false;
}

bool Write(const std::string& path, const std::string& bytes, std::string* error) {
  const Target t = Classify(path);
  std::string reason;
  bool ok = false;
  if (t.kind == Kind::Refused)
    reason = t.reason;
  else if (t.kind == Kind::Stream)
    ok = WriteStream(t, bytes, &reason);
  else
    ok = Replace(t, bytes, &reason);
  if (!ok && error) *error = "cannot write " + path + ": " + reason;
  return ok;
}

bool WriteAll(int fd, const std::string& bytes, std::string* reason) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (reason) *reason = std::strerror(errno);
      return false;
    }
    if (n == 0) {
      if (reason) *reason = "the device takes nothing more";
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace OutputFile
