// Version: which build of the game this is. The release number comes from the CMake
// project; a build from a git checkout also knows its commit. The definitions are
// generated at build time (cmake/WriteVersion.cmake) into the overheat_version library.
#pragma once

namespace Version {

// The release number, "0.1.0".
const char* Number();

// The abbreviated commit hash of a build from a checkout (or from a `git archive` of
// one, or named with -DOVERHEAT_COMMIT); empty when nobody knows it.
const char* Commit();

// True when tracked files differed from that commit at build time.
bool Modified();

// What every place that shows or records the version uses: "0.1.0+2744f29",
// "0.1.0+2744f29.dirty" for a modified checkout, "0.1.0" without a commit.
const char* Full();

}  // namespace Version
