// SmallDisk: a small tmpfs mounted inside a scratch folder, for tests that fill a disk
// for real. Mounting needs root (or CAP_SYS_ADMIN); without it `mounted()` is false and
// the test says it was skipped.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

class SmallDisk {
 public:
  SmallDisk(const ScratchDir& scratch, int kib) : path_(scratch.path() / "disk") {
    std::filesystem::create_directories(path_);
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
      mounted_ = true;
    else
      why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  // Fills the disk with a filler file until only about `leaveBytes` are free (0: full).
  void Fill(std::size_t leaveBytes = 0) {
    const int fd = ::open(File("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    for (;;) {
      if (leaveBytes > 0 && Free() <= leaveBytes) break;
      if (::write(fd, block.data(), block.size()) <= 0) break;
    }
    ::close(fd);
  }
  void Unfill() { ::unlink(File("filler").c_str()); }
  std::size_t Free() const {
    std::error_code ec;
    return static_cast<std::size_t>(std::filesystem::space(path_, ec).available);
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string why_;
};
