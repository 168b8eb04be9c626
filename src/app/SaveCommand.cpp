// `overheat save`: the save as one line of text (export, import), and the automatic
// backups (backups, restore), for players moving to another machine and for support.
// Whatever replaces the save is checked whole first and the save it replaces is backed
// up, so a bad code or a wrong backup changes nothing and a right one can be undone.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/DataDirectory.h"
#include "app/SaveCheck.h"
#include "app/TabText.h"
#include "app/Version.h"
#include "core/FloatText.h"
#include "core/SaveFormat.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FileText.h"
#include "platform/SaveCode.h"
#include "platform/desktop/OutputFile.h"
#include "platform/desktop/SqlitePrefs.h"
#include "platform/desktop/StoreBackups.h"

namespace {

// Each subcommand is a Run function that takes the parsed SaveArgs and returns the process's exit
// code, which AddSaveCommand's callbacks store for the caller. Export and the backup list only
// read. Import and restore find their new entries by different routes, a decoded text or a
// backup's database, and both end in DataDirectory::ReplaceSave, which hands back the id of the
// backup it made. Results go to standard output and failures to standard error, so an exported
// code can be piped. Missing means there was nothing to act on (no save, no such backup); Refused
// covers the other failures.
constexpr int Ok = 0;
constexpr int Missing = 1;
constexpr int Refused = 2;
// A code is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxCodeBytes = FileText::kSmallFileLimit;

// One object serves all four subcommands. A field that the chosen subcommand has no option for
// stays empty, and an empty `out` means standard output.
struct SaveArgs {
  std::string dataDir;
  std::string out;
  std::string input;
  std::string id;
};

// Hands `code` back so that a caller can report and leave in one statement.
int Fail(int code, const std::string& command, const std::string& message) {
  std::fprintf(stderr, "overheat save %s: %s\n", command.c_str(), message.c_str());
  return code;
}

// The ISO form puts its T at index 10, right after the ten characters of YYYY-MM-DD; a blank there
// reads better. The size test keeps a shorter text from being indexed past its end.
std::string Readable(double millis) {
  std::string text = DateTime::FormatIso(millis);
  if (text.size() > 10) text[10] = ' ';
  return text;
}

// "level 17, money 2.5" of a store.
std::string Progress(const Prefs& prefs) {
  return "level " + std::to_string(prefs.GetInt("Lvl")) + ", money " + ShortestFloatText(prefs.GetFloat("Money"));
}

// Standard input, read up to one byte past the limit: an endless input (/dev/zero) costs
// no more than a code too large does.
std::optional<std::string> ReadStandardInput(std::string* error) {
  std::string text;
  char buffer[65536];
  // Text of exactly kMaxCodeBytes still goes round once more, with `want` at 1: end of input then
  // accepts it, while one further byte ends the loop and falls to the error below.
  while (text.size() <= kMaxCodeBytes) {
    const std::size_t want = std::min(sizeof buffer, kMaxCodeBytes + 1 - text.size());
    const ssize_t n = ::read(STDIN_FILENO, buffer, want);
    // End of input is the only successful way out; empty input comes back as an empty text, which
    // is left for the decoder to judge.
    if (n == 0) return text;
    if (n < 0) {
      // A signal interrupted the read before any byte came; that is no failure, so the read is
      // tried again.
      if (errno == EINTR) continue;
      *error = std::string("cannot read the input: ") + std::strerror(errno);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  *error = "the input is far too large to be a save code (more than " + std::to_string(kMaxCodeBytes / 1024) + " KiB)";
  return std::nullopt;
}

std::optional<std::string> ReadInput(const std::string& name, std::string* error) {
  if (name == "-") return ReadStandardInput(error);
  // The same limit as for standard input, so a code is accepted or refused alike whichever way it
  // arrives.
  FileText file = FileText::Read(name, kMaxCodeBytes);
  if (file.ok()) return std::move(file.text);
  *error = file.status == FileText::Status::TooLarge
               ? name + " is far too large to be a save code (more than " + std::to_string(kMaxCodeBytes / 1024) +
                     " KiB)"
               : "cannot read " + name + ": it " + file.reason;
  return std::nullopt;
}

// The id of the backup of a replaced save, as the line after a replacement says it.
std::string BackupNamed(const std::string& id) { return id.empty() ? "none (there was no save)" : id; }

// The folder a command names, for messages.
std::string FolderName(const SaveArgs& args) {
  // The reason for a failure is dropped here, since this text only fills a gap in another message.
  const auto dir = DataDirectory::Resolve(args.dataDir, nullptr);
  return dir ? dir->string() : "the data folder";
}

int RunExport(const SaveArgs& args) {
  const std::unique_ptr<Prefs> prefs = DataDirectory::OpenPrefsToRead(args.dataDir);
  if (!prefs) return Refused;
  // An empty store counts as no save, so export never prints a code that holds nothing.
  if (prefs->List().empty()) return Fail(Missing, "export", "there is no save in " + FolderName(args) + " yet");
  const std::string code =
      SaveCode::Encode({prefs->List(), Version::Full(), DateTime::FormatIso(SystemClock().NowMillis())});
  std::string error;
  if (args.out.empty()) {
    // The write's result is checked because a full disk or a closed pipe would otherwise leave a
    // cut-off code behind an exit code of 0.
    if (!OutputFile::WriteAll(STDOUT_FILENO, code + "\n", &error))
      return Fail(Refused, "export", "cannot write the code to the standard output: " + error);
    return Ok;
  }
  if (!OutputFile::Write(args.out, code + "\n", &error)) return Fail(Refused, "export", error);
  return Ok;
}

// Reading and decoding come before the store is opened for writing, so a code that is refused
// never touches the data folder.
int RunImport(const SaveArgs& args) {
  std::string error;
  const std::optional<std::string> text = ReadInput(args.input, &error);
  if (!text) return Fail(Refused, "import", error + "; nothing was changed");
  // SaveCheck::ProblemOf is handed to the decoder as its judge of the entries: a code can be well
  // formed and still be turned down for what it holds.
  const std::optional<SaveCode::Contents> contents = SaveCode::Decode(*text, &error, nullptr, &SaveCheck::ProblemOf);
  if (!contents) return Fail(Refused, "import", error + "; nothing was changed");
  // Only Progress needs this copy in memory, for the level and money in the closing message; the
  // entries written come from `contents`.
  MemoryPrefs incoming;
  incoming.ReplaceAll(contents->entries);

  auto store = DataDirectory::Open(args.dataDir, DataDirectory::Access::Write, "overheat save import");
  if (!store) return Refused;
  // Three outcomes: no value is a failure with its reason in `error`, an empty id means there was
  // no save to back up, and any other id names the backup.
  const std::optional<std::string> backup = DataDirectory::ReplaceSave(*store, contents->entries, "import", &error);
  if (!backup) return Fail(Refused, "import", error + "; nothing was changed");
  std::string exported = contents->exported.empty() ? "at an unknown time" : contents->exported;
  // This time was read from the code and not formatted here, so the T is tested for before it is
  // replaced.
  if (exported.size() > 10 && exported[10] == 'T') exported[10] = ' ';
  std::printf("imported the save exported %s (%s); the save it replaced is the backup %s\n", exported.c_str(),
              Progress(incoming).c_str(), BackupNamed(*backup).c_str());
  return Ok;
}

int RunBackups(const SaveArgs& args) {
  std::string message;
  const auto dir = DataDirectory::Resolve(args.dataDir, &message);
  if (!dir) return Fail(Refused, "backups", message);
  std::string out;
  // A backup that cannot be opened keeps its row, with ? for level and money and a mark after its
  // kind, so one damaged file does not hide the others. No backups at all print nothing and still
  // give Ok.
  for (const StoreBackups::Backup& b : StoreBackups(StoreBackups::FolderIn(*dir)).List()) {
    std::string message;
    const auto copy = SqlitePrefs::OpenReadOnly(b.file.string(), &message);
    const std::string level = copy ? std::to_string(copy->GetInt("Lvl")) : "?";
    const std::string money = copy ? ShortestFloatText(copy->GetFloat("Money")) : "?";
    out += b.id + "\t" + Readable(b.millis) + "\t" + level + "\t" + money + "\t" + b.kind +
           (copy ? "" : " (unreadable)") + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return Ok;
}

int RunRestore(const SaveArgs& args) {
  // The store is opened first because the backups are looked up under the folder it resolved to,
  // the same one whose save is then replaced.
  auto store = DataDirectory::Open(args.dataDir, DataDirectory::Access::Write, "overheat save restore");
  if (!store) return Refused;
  const auto backup = StoreBackups(StoreBackups::FolderIn(store->dir)).Find(args.id);
  if (!backup)
    return Fail(Missing, "restore",
                "no backup \"" + args.id + "\" in " + StoreBackups::FolderIn(store->dir).string() +
                    " (overheat save backups lists them)");
  std::string error;
  const auto copy = SqlitePrefs::OpenReadOnly(backup->file.string(), &error);
  if (!copy) return Fail(Refused, "restore", error + "; nothing was changed");
  // A database can open and still hold entries that cannot be read. Going on would put back a save
  // with those values silently absent.
  if (!copy->Opened().unreadable.empty())
    return Fail(Refused, "restore", "the backup " + args.id + " does not read whole; nothing was changed");
  // Every value may read well and the save still be in a form this game cannot play, so its format
  // is checked before anything is replaced.
  if (!SaveFormat::Check(*copy, &error))
    return Fail(Refused, "restore", "the backup " + args.id + " cannot be played: " + error + "; nothing was changed");
  const std::optional<std::string> previous = DataDirectory::ReplaceSave(*store, copy->List(), "restore", &error);
  if (!previous) return Fail(Refused, "restore", error + "; nothing was changed");
  std::printf("restored the backup %s of %s (%s); the save it replaced is the backup %s\n", backup->id.c_str(),
              Readable(backup->millis).c_str(), Progress(*copy).c_str(), BackupNamed(*previous).c_str());
  return Ok;
}

}  // namespace

void AddSaveCommand(CLI::App& app, int& exitCode) {
  // The parser writes into these fields and runs the callbacks after this function has returned.
  // The callbacks capture the pointer by value, which keeps the fields alive; `exitCode` is held
  // by reference and must outlive the parsing.
  auto args = std::make_shared<SaveArgs>();
  auto* save = app.add_subcommand("save", "Export, import and restore the save");
  save->add_option("--data-dir", args->dataDir,
                   "Data folder (default: $XDG_DATA_HOME/overheat, else ~/.local/share/overheat)");
  save->require_subcommand(1);

  auto* exportCmd = save->add_subcommand("export", "Print the whole save as one line of text (a save code)");
  exportCmd->add_option("--out", args->out, "Write the code to this file instead");
  auto* importCmd = save->add_subcommand("import", "Replace the save with a save code, backing the old one up");
  importCmd->add_option("file", args->input, "File holding the code, or - for standard input")->required();
  auto* backups = save->add_subcommand("backups", "List the backups: id, time, level, money, kind");
  auto* restore = save->add_subcommand("restore", "Replace the save with a backup, backing the old one up");
  restore->add_option("id", args->id, "The backup's id, as overheat save backups lists it")->required();

  // Lets an option the subcommand does not know go up to `save`, so --data-dir may also stand
  // after the subcommand, as in `save export --data-dir DIR`.
  for (CLI::App* sub : {exportCmd, importCmd, backups, restore}) sub->fallthrough();
  exportCmd->callback([args, &exitCode] { exitCode = RunExport(*args); });
  importCmd->callback([args, &exitCode] { exitCode = RunImport(*args); });
  backups->callback([args, &exitCode] { exitCode = RunBackups(*args); });
  restore->callback([args, &exitCode] { exitCode = RunRestore(*args); });
}
