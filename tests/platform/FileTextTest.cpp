// Reading a small file the game depends on: what comes back for a file, nothing, a
// folder, a device, a pipe nobody writes to, and a file past the limit.
#include "platform/FileText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/ScratchDir.h"

TEST(FileText, ReadsOnlyRegularFilesWithinTheLimit) {
  ScratchDir dir;
  WriteBytes(dir.File("small.json"), "{\"a\":1}");
  WriteBytes(dir.File("empty.json"), "");
  // Twice the 1024 bytes passed to Read below, so this one must come back as TooLarge.
  WriteBytes(dir.File("large.json"), std::string(2048, ' '));
  std::filesystem::create_directory(dir.File("folder.json"));
  // With no writer, an ordinary blocking open for reading would hang the test here. If the pipe
  // could not be made, its row would be testing a missing path instead.
  ASSERT_EQ(mkfifo(dir.File("pipe.json").c_str(), 0600), 0);
  using S = FileText::Status;
  struct Case {
    std::string path;
    S status;
    const char* reason;
  };
  // /dev/zero reports no size yet never ends, so a check of the reported size alone would let it
  // through.
  const Case cases[] = {
      {dir.File("small.json"), S::Ok, ""},
      {dir.File("empty.json"), S::Ok, ""},
      {dir.File("missing.json"), S::Missing, "does not exist"},
      {"", S::Missing, "no file named"},
      {dir.File("folder.json"), S::NotAFile, "is a folder"},
      {dir.File("pipe.json"), S::NotAFile, "is not a regular file"},
      {"/dev/zero", S::NotAFile, "is not a regular file"},
      {dir.File("large.json"), S::TooLarge, "is larger than 1 KiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const FileText read = FileText::Read(c.path, 1024);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.reason, c.reason);
    // The empty file comes this way too: no content is still Ok, with empty text.
    if (read.ok()) {
      EXPECT_EQ(read.text, ReadBytes(c.path));
    }
  }
}

TEST(FileText, AFileOfExactlyTheLimitIsRead) {
  ScratchDir dir;
  WriteBytes(dir.File("edge"), std::string(1024, 'x'));
  // The limit is inclusive: 1024 bytes pass at 1024, and are one too many at 1023.
  EXPECT_TRUE(FileText::Read(dir.File("edge"), 1024).ok());
  EXPECT_EQ(FileText::Read(dir.File("edge"), 1023).status, FileText::Status::TooLarge);
}
