// `overheat save`: the save as one line of text (export, import), and the automatic
// backups (backups, restore), for players moving to another machine and for support.
// Whatever replaces the save is checked whole first and the save it replaces is backed
// up, so a bad code or a wrong backup changes nothing and a right one can be undone.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/DataDirectory.h"
#include "app/TabText.h"
#include "app/Version.h"
#include "core/FloatText.h"
#include "core/SaveFormat.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/SaveCode.h"
#include "platform/desktop/SqlitePrefs.h"
#include "platform/desktop/StoreBackups.h"

namespace {

// Moves whole saves between the store, a text code and the backup folder. AddSaveCommand binds the
// options to one shared SaveArgs, and each subcommand's callback runs its Run function and stores
// the exit code. Import and restore follow the same path: read the candidate, check it with
// SaveFormat, then let DataDirectory::ReplaceSave swap it in and return the id of the backup it
// made. Export and backups leave the store as it is.
constexpr int Ok = 0;
// Tells a script that the save or the backup asked for does not exist, as opposed to a request
// that was refused or failed.
constexpr int Missing = 1;
constexpr int Refused = 2;
// A code is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxCodeBytes = 16 * 1024 * 1024;

// Shared by the subcommands; each reads the fields its own options fill, and the rest stay empty.
struct SaveArgs {
  std::string dataDir;
  std::string out;
  std::string input;
  std::string id;
};

int Fail(int code, const std::string& command, const std::string& message) {
  std::fprintf(stderr, "overheat save %s: %s\n", command.c_str(), message.c_str());
  return code;
}

// Index 10 is the T between date and time in ISO text, right after the ten characters of a date
// such as 2024-05-01.
std::string Readable(double millis) {
  std::string text = DateTime::FormatIso(millis);
  if (text.size() > 10) text[10] = ' ';
  return text;
}

// "level 17, money 2.5" of a store.
std::string Progress(const Prefs& prefs) {
  return "level " + std::to_string(prefs.GetInt("Lvl")) + ", money " + ShortestFloatText(prefs.GetFloat("Money"));
}

// Writes to a neighbouring file and renames it over the target, so that a failure halfway leaves
// an existing file as it was. The partial file sits in the same folder because a rename does not
// work across file systems.
bool WriteWhole(const std::string& file, const std::string& text, std::string* error) {
  const std::string partial = file + ".partial";
  {
    // The inner block ends the stream's life, and so closes the file, before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Forces the buffered text out, so that a full disk shows in the stream's state now and not in
    // the destructor, where it would go unnoticed.
    out.flush();
    if (!out) {
      *error = "cannot write " + file;
      std::error_code ec;
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    *error = "cannot write " + file + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

// Returns the text unparsed; a single dash stands for standard input.
std::optional<std::string> ReadInput(const std::string& name, std::string* error) {
  std::string text;
  if (name == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      *error = "cannot read " + name;
      return std::nullopt;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Measured once the input has been read, since standard input does not tell its length
  // beforehand. Exactly 16 MiB still passes.
  if (text.size() > kMaxCodeBytes) {
    *error = (name == "-" ? std::string("the input") : name) + " is far too large to be a save code";
    return std::nullopt;
  }
  return text;
}

// The id of the backup of a replaced save, as the line after a replacement says it.
std::string BackupNamed(const std::string& id) { return id.empty() ? "none (there was no save)" : id; }

// The folder a command names, for messages.
std::string FolderName(const SaveArgs& args) {
  // The reason for a failed lookup is dropped, as this only words a message about something else.
  const auto dir = DataDirectory::Resolve(args.dataDir, nullptr);
  return dir ? dir->string() : "the data folder";
}

int RunExport(const SaveArgs& args) {
  const std::unique_ptr<Prefs> prefs = DataDirectory::OpenPrefsToRead(args.dataDir);
  if (!prefs) return Refused;
  // An empty store counts as no save, so export does not hand out a code that import would refuse.
  if (prefs->List().empty()) return Fail(Missing, "export", "there is no save in " + FolderName(args) + " yet");
  const std::string code =
      SaveCode::Encode({prefs->List(), Version::Full(), DateTime::FormatIso(SystemClock().NowMillis())});
  if (args.out.empty()) {
    std::printf("%s\n", code.c_str());
    return Ok;
  }
  std::string error;
  // The file gets the same closing line break as the printed code.
  if (!WriteWhole(args.out, code + "\n", &error)) return Fail(Refused, "export", error);
  return Ok;
}

// Reads, decodes and checks the code before it opens the store for writing, so a bad code is
// turned down without touching the data folder.
int RunImport(const SaveArgs& args) {
  std::string error;
  const std::optional<std::string> text = ReadInput(args.input, &error);
  if (!text) return Fail(Refused, "import", error + "; nothing was changed");
  const std::optional<SaveCode::Contents> contents = SaveCode::Decode(*text, &error);
  if (!contents) return Fail(Refused, "import", error + "; nothing was changed");
  if (contents->entries.empty()) return Fail(Refused, "import", "the code holds an empty save; nothing was changed");
  // The entries are loaded into a store in memory because SaveFormat::Check works on a store; the
  // same object later supplies the level and money for the message.
  MemoryPrefs incoming;
  incoming.ReplaceAll(contents->entries);
  if (!SaveFormat::Check(incoming, &error))
    return Fail(Refused, "import", "the code's save cannot be this game's: " + error + "; nothing was changed");

  auto store = DataDirectory::Open(args.dataDir, DataDirectory::Access::Write, "overheat save import");
  if (!store) return Refused;
  // No value means the replacement failed, which differs from an empty id, the sign of success
  // without an earlier save.
  const std::optional<std::string> backup = DataDirectory::ReplaceSave(*store, contents->entries, "import", &error);
  if (!backup) return Fail(Refused, "import", error + "; nothing was changed");
  std::string exported = contents->exported.empty() ? "at an unknown time" : contents->exported;
  // The export time comes from the code, so its shape is checked before the T is replaced.
  if (exported.size() > 10 && exported[10] == 'T') exported[10] = ' ';
  std::printf("imported the save exported %s (%s); the save it replaced is the backup %s\n", exported.c_str(),
              Progress(incoming).c_str(), BackupNamed(*backup).c_str());
  return Ok;
}

// Prints one line per backup with tabs between the fields. No backups means no output and still
// success.
int RunBackups(const SaveArgs& args) {
  std::string message;
  const auto dir = DataDirectory::Resolve(args.dataDir, &message);
  if (!dir) return Fail(Refused, "backups", message);
  std::string out;
  for (const StoreBackups::Backup& b : StoreBackups(StoreBackups::FolderIn(*dir)).List()) {
    std::string message;
    // A backup that cannot be opened keeps its line, with question marks for level and money, so
    // that one bad file does not hide the others. The reason is not printed.
    const auto copy = SqlitePrefs::OpenReadOnly(b.file.string(), &message);
    const std::string level = copy ? std::to_string(copy->GetInt("Lvl")) : "?";
    const std::string money = copy ? ShortestFloatText(copy->GetFloat("Money")) : "?";
    out += b.id + "\t" + Readable(b.millis) + "\t" + level + "\t" + money + "\t" + b.kind +
           (copy ? "" : " (unreadable)") + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return Ok;
}

// Opens the store for writing before it looks for the backup, so the store is already held while
// the backup is found and checked.
int RunRestore(const SaveArgs& args) {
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
  // A backup can open and still have entries that could not be read. Restoring it would silently
  // lose them, so it is refused.
  if (!copy->Opened().unreadable.empty())
    return Fail(Refused, "restore", "the backup " + args.id + " does not read whole; nothing was changed");
  if (!SaveFormat::Check(*copy, &error))
    return Fail(Refused, "restore", "the backup " + args.id + " cannot be played: " + error + "; nothing was changed");
  // From here on it works as import does, except that the entries come from the backup's store and
  // the new backup is marked with the kind "restore".
  const std::optional<std::string> previous = DataDirectory::ReplaceSave(*store, copy->List(), "restore", &error);
  if (!previous) return Fail(Refused, "restore", error + "; nothing was changed");
  std::printf("restored the backup %s of %s (%s); the save it replaced is the backup %s\n", backup->id.c_str(),
              Readable(backup->millis).c_str(), Progress(*copy).c_str(), BackupNamed(*previous).c_str());
  return Ok;
}

}  // namespace

void AddSaveCommand(CLI::App& app, int& exitCode) {
  // The options write into this object during parsing and the callbacks read it afterwards; their
  // copies of the pointer keep it alive after this function returns. The exit code is held by
  // reference and must outlive the parsing.
  auto args = std::make_shared<SaveArgs>();
  auto* save = app.add_subcommand("save", "Export, import and restore the save");
  save->add_option("--data-dir", args->dataDir,
                   "Data folder (default: $XDG_DATA_HOME/overheat, else ~/.local/share/overheat)");
  // Exactly one subcommand has to be given; a bare "save" is a usage error.
  save->require_subcommand(1);

  auto* exportCmd = save->add_subcommand("export", "Print the whole save as one line of text (a save code)");
  exportCmd->add_option("--out", args->out, "Write the code to this file instead");
  auto* importCmd = save->add_subcommand("import", "Replace the save with a save code, backing the old one up");
  importCmd->add_option("file", args->input, "File holding the code, or - for standard input")->required();
  auto* backups = save->add_subcommand("backups", "List the backups: id, time, level, money, kind");
  auto* restore = save->add_subcommand("restore", "Replace the save with a backup, backing the old one up");
  restore->add_option("id", args->id, "The backup's id, as overheat save backups lists it")->required();

  // Lets a subcommand pass options it does not know up to "save", so --data-dir may also follow
  // the subcommand's name.
  for (CLI::App* sub : {exportCmd, importCmd, backups, restore}) sub->fallthrough();
  exportCmd->callback([args, &exitCode] { exitCode = RunExport(*args); });
  importCmd->callback([args, &exitCode] { exitCode = RunImport(*args); });
  backups->callback([args, &exitCode] { exitCode = RunBackups(*args); });
  restore->callback([args, &exitCode] { exitCode = RunRestore(*args); });
}
