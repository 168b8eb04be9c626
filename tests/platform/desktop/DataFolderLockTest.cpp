// The data-folder lock: one holder at a time, the holder named to whoever is turned away,
// and no stale lock after the holder dies, however it dies.
#include "platform/desktop/DataFolderLock.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/ScratchDir.h"

namespace {

// Failed is turned into a test failure here, while Held is left for the caller to judge. `outcome`
// is read afterwards and must not be null; `holder` may be.
std::unique_ptr<DataFolderLock> Take(const ScratchDir& dir, const std::string& who, DataFolderLock::Outcome* outcome,
                                     std::string* holder = nullptr) {
  std::string error;
  auto lock = DataFolderLock::TryAcquire(dir.path(), who, outcome, holder, &error);
  EXPECT_NE(*outcome, DataFolderLock::Outcome::Failed) << error;
  return lock;
}

TEST(DataFolderLock, ASecondHolderIsTurnedAwayWithTheFirstOnesNameUntilItLetsGo) {
  ScratchDir dir;
  DataFolderLock::Outcome outcome;
  auto first = Take(dir, "overheat play, pid 1", &outcome);
  ASSERT_EQ(outcome, DataFolderLock::Outcome::Acquired);
  ASSERT_TRUE(first);

  std::string holder;
  // Both attempts come from the same process, so the lock has to conflict between two holders
  // there as well, not only between processes.
  EXPECT_FALSE(Take(dir, "overheat prefs set", &outcome, &holder));
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Held);
  EXPECT_EQ(holder, "overheat play, pid 1");

  first.reset();
  auto second = Take(dir, "overheat prefs set", &outcome);
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Acquired);
  EXPECT_TRUE(second);
}

TEST(DataFolderLock, AHolderKilledWithSigkillLeavesNoStaleLock) {
  ScratchDir dir;
  // The pipe tells the parent when the child has tried the lock, so no sleep is needed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolderLock::Outcome outcome;
    std::string error;
    auto lock = DataFolderLock::TryAcquire(dir.path(), "the child", &outcome, nullptr, &error);
    const char byte = outcome == DataFolderLock::Outcome::Acquired ? '1' : '0';
    (void)!write(ready[1], &byte, 1);
    // pause() returns after a handled signal, hence the loop. The child must never get back into
    // the test runner, and it holds the lock until it is killed.
    for (;;) pause();
  }
  // With the parent's own write end closed, read() returns 0 instead of hanging if the child dies
  // before it writes.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  ASSERT_EQ(byte, '1');

  DataFolderLock::Outcome outcome;
  std::string holder;
  EXPECT_FALSE(Take(dir, "the parent", &outcome, &holder));
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Held);
  EXPECT_EQ(holder, "the child");

  kill(child, SIGKILL);
  int status = 0;
  // SIGKILL runs no destructors, so only the system can release the lock. Waiting makes sure the
  // child is gone before the next attempt.
  waitpid(child, &status, 0);
  auto lock = Take(dir, "the parent", &outcome);
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Acquired);
  EXPECT_TRUE(lock);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileFails) {
  ScratchDir dir;
  DataFolderLock::Outcome outcome;
  std::string error;
  // Called directly because Take() would count the expected Failed as an error.
  EXPECT_FALSE(DataFolderLock::TryAcquire(dir.path() / "missing", "x", &outcome, nullptr, &error));
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Failed);
  EXPECT_NE(error.find("lock"), std::string::npos) << error;
}

// A lock file the game may only read still locks: a player (not root: root may write any
// file) whose lock file was made read-only is guarded as before. The child drops to the
// user "nobody", so the write-open is refused for real and the read-only descriptor is
// the one that locks.
TEST(DataFolderLock, AReadOnlyLockFileStillLocks) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root to act as the user nobody";
  ScratchDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const std::string file = DataFolderLock::FileIn(dir.path()).string();
  WriteBytes(file, "");
  ::chmod(file.c_str(), 0444);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char byte = 'u';  // could not become nobody
    if (setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0) {
      const bool refused = ::access(file.c_str(), W_OK) != 0;
      DataFolderLock::Outcome outcome;
      std::string error;
      auto lock = DataFolderLock::TryAcquire(dir.path(), "nobody's game", &outcome, nullptr, &error);
      byte = !refused ? 'w' : outcome == DataFolderLock::Outcome::Acquired ? '1' : '0';
      (void)!write(ready[1], &byte, 1);
      for (;;) pause();
    }
    (void)!write(ready[1], &byte, 1);
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  EXPECT_EQ(byte, '1') << "u: no setuid, w: nobody may write the file after all, 0: no lock taken";

  DataFolderLock::Outcome outcome;
  EXPECT_FALSE(Take(dir, "a second game", &outcome));
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Held) << "the read-only holder guards the folder";
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(Take(dir, "a second game", &outcome));
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Acquired);
}

// A lock file that is a link is never followed (its target stays as it was), and one that
// is no file at all (a pipe) fails at once instead of holding the game at its start; either
// way the caller hears why and plays no unguarded game.
TEST(DataFolderLock, ALinkOrAPipeInPlaceOfTheLockFileFailsWithTheReason) {
  ScratchDir dir;
  const std::string file = DataFolderLock::FileIn(dir.path()).string();
  const std::string target = dir.File("precious.txt");
  WriteBytes(target, "keep me");
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* says;
  };
  const Case cases[] = {
      {"a link to a file", [&] { std::filesystem::create_symlink(target, file); }, "is a symbolic link"},
      {"a dangling link", [&] { std::filesystem::create_symlink(dir.File("nowhere"), file); }, "is a symbolic link"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file);
    c.make();
    DataFolderLock::Outcome outcome;
    std::string error;
    EXPECT_FALSE(DataFolderLock::TryAcquire(dir.path(), "x", &outcome, nullptr, &error));
    EXPECT_EQ(outcome, DataFolderLock::Outcome::Failed);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(target), "keep me");
    EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
  }
}

}  // namespace
