// Every file the command line writes (`save export --out`, `--screenshot`, `balance --plot`,
// `simulate --out` and `--timeline`, `report --out`) goes through one writer: a device or
// a pipe is written into and stays what it was, a symlink is written through, a folder is
// refused, and a write the target cannot take exits 2 saying so. The devices are made by
// the test in its own folder (a null and a full device), never the machine's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/OutputFile.h"
#include "support/RunOverheat.h"
#include "support/ScratchDir.h"

namespace {

class OutputFiles : public testing::Test {
 protected:
  void SetUp() override {
    if (::mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
      GTEST_SKIP() << "making a device needs the right to (root)";
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0);
    std::filesystem::create_directory(Path("folder"));
    WriteBytes(Path("target.txt"), "old");
    std::filesystem::create_symlink(Path("target.txt"), Path("link"));
    std::filesystem::create_symlink(Path("null"), Path("link-to-null"));
    std::filesystem::create_symlink(Path("nowhere/x"), Path("dangling"));
  }
  std::string Path(const std::string& name) const { return scratch.File(name); }
  bool IsDevice(const std::string& name) const {
    struct stat info {};
    return ::lstat(Path(name).c_str(), &info) == 0 && S_ISCHR(info.st_mode);
  }
  // The names in the folder, so a stray temporary would show.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  ScratchDir scratch;
};

TEST_F(OutputFiles, TheWriterReplacesOnlyARegularFileAndChecksEveryByte) {
  const std::vector<std::string> before = Names();
  std::string error;
  EXPECT_TRUE(OutputFile::Write(Path("null"), "abc", &error)) << error;
  EXPECT_TRUE(IsDevice("null"));
  EXPECT_FALSE(OutputFile::Write(Path("full"), "abc", &error));
  EXPECT_EQ(error, "cannot write " + Path("full") + ": No space left on device");
  EXPECT_TRUE(IsDevice("full"));
  EXPECT_TRUE(OutputFile::Write(Path("link-to-null"), "abc", &error)) << error;
  EXPECT_TRUE(IsDevice("null"));
  EXPECT_TRUE(OutputFile::Write(Path("link"), "new", &error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link")));
  EXPECT_EQ(ReadBytes(Path("target.txt")), "new");

  const struct {
    const char* name;
    const char* reason;
  } refused[] = {
      {"folder", "it is a folder"},
      {"fifo", "it is a pipe nobody reads"},
      {"dangling", "it is a symlink to nothing"},
      {"nowhere/x", "its folder does not exist"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(OutputFile::Check(Path(r.name), &error) && OutputFile::Write(Path(r.name), "abc", &error));
    EXPECT_NE(error.find(r.reason), std::string::npos) << error;
  }
  EXPECT_EQ(Names(), before) << "nothing left behind, nothing replaced";

  // A pipe someone reads takes the bytes as they are.
  std::string heard;
  std::thread reader([&] { heard = ReadBytes(Path("fifo")); });
  std::string written;
  for (int i = 0; i < 200 && !OutputFile::Write(Path("fifo"), "through the pipe", &written); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // until the reader has opened it
  reader.join();
  EXPECT_EQ(heard, "through the pipe");

  EXPECT_TRUE(OutputFile::Write(Path("fresh.txt"), "x", &error)) << error;
  EXPECT_EQ(ReadBytes(Path("fresh.txt")), "x");
}

// Each option of the command line that names a file, onto the full and the null device:
// the full one is an error saying so, the null one takes it, and both stay devices.
TEST_F(OutputFiles, EveryOutputOptionWritesIntoADeviceAndSaysWhenItCannot) {
  const std::string data = Path("data");
  ASSERT_EQ(RunOverheat(scratch, {"play", "--headless", "--data-dir", data, "--seconds", "1"}).exitCode, 0);
  WriteBytes(Path("script.txt"), "wait 0.1\n");
  ASSERT_EQ(::mknod(Path("null.png").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(::mknod(Path("full.png").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const auto commands = [&](const std::string& dev, const std::string& png) {
    return std::vector<std::vector<std::string>>{
        {"save", "--data-dir", data, "export", "--out", Path(dev)},
        {"play", "--headless", "--data-dir", Path("data2"), "--script", Path("script.txt"), "--screenshot", Path(png)},
        {"balance", "--to", "3", "--plot", Path(png)},
        {"simulate", "--players", "1", "--minutes", "1", "--out", Path(dev)},
        {"simulate", "--players", "1", "--minutes", "1", "--timeline", Path(dev)},
        {"report", "--players", "1", "--minutes", "1", "--out", Path(dev)},
    };
  };
  for (const auto& args : commands("null", "null.png")) {
    SCOPED_TRACE(args[0] + " " + args.back());
    const RunResult r = RunOverheat(scratch, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
  for (const auto& args : commands("full", "full.png")) {
    SCOPED_TRACE(args[0] + " " + args.back());
    const RunResult r = RunOverheat(scratch, args);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
  }
  for (const char* dev : {"null", "full", "null.png", "full.png"}) EXPECT_TRUE(IsDevice(dev)) << dev;

  // Standard output that cannot take the code is an error too.
  const std::string line = std::string(OVERHEAT_BINARY) + " save --data-dir " + data + " export > " + Path("full") +
                           " 2> " + Path("err.txt");
  const int status = std::system(line.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(ReadBytes(Path("err.txt")),
            "overheat save export: cannot write the code to the standard output: No space left on device\n");
}

}  // namespace
