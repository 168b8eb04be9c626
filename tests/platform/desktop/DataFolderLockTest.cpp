// The data-folder lock: one holder at a time, the holder named to whoever is turned away,
// and no stale lock after the holder dies, however it dies.
#include "platform/desktop/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
