// OutputFile: writes a whole file a command line names (a save code, a screenshot, a plot,
// a table) without trusting what the path names. Only a regular file, or a name with
// nothing behind it, is replaced, and then whole (a temporary beside it, renamed over it),
// so a failed write leaves the old file. A device or a pipe is written into as it is (never
// replaced by a file: `--out /dev/null` run as root must not destroy the machine's device),
// a symlink is written through to what it names, and a folder or a socket is refused.
// Every byte is checked: a full disk or a device that takes nothing is an error.
#pragma once

#include <string>

namespace OutputFile {

// Whether `path` can take a file, before anything is drawn or played for it; false with
// the reason ("is a folder") in `error`. Creates nothing.
bool Check(const std::string& path, std::string* error);

// Writes `bytes` to `path` as above; false with "cannot write PATH: reason" in `error`.
bool Write(const std::string& path, const std::string& bytes, std::string* error);

// Writes `bytes` to a descriptor already open (standard output), every byte checked.
bool WriteAll(int fd, const std::string& bytes, std::string* reason);

}  // namespace OutputFile
