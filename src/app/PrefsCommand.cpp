// `overheat prefs`: lists, reads, writes and deletes keys of the saved state, for QA and
// support. Floats print with nine significant digits so that a printed value reads back
// as the same float.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CliOptions.h"
#include "app/Commands.h"
#include "app/TabText.h"
#include "app/DataDirectory.h"
#include "app/SaveCheck.h"
#include "platform/desktop/SqlitePrefs.h"

namespace {

constexpr int Ok = 0;
constexpr int Missing = 1;
constexpr int Unusable = 2;  // the data directory or its store cannot be opened or written
constexpr int BadUsage = 2;

struct PrefsArgs {
  std::string dataDir;
  std::string key;
  std::string value;
  bool asInt = false;
  bool asFloat = false;
  bool asString = false;
};

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "overheat: %s\n", message.c_str());
  return code;
}

std::string FormatValue(const Prefs::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
    return text;
  }
  return std::get<std::string>(value);
}


void PrintLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

bool ParseInt32(const std::string& text, std::int32_t* out) {
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
    return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<std::int32_t>(v);
  return true;
}

// The whole text must be a number; underflow to a denormal or zero is fine (that is what
// "%.9g" prints for such floats), overflow to infinity is not.
bool ParseFloat(const std::string& text, float* out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return false;
  if (errno == ERANGE && std::isinf(v)) return false;
  *out = v;
  return true;
}

// A change to the save: turned away while a game runs, whose next save would undo it.
std::optional<DataDirectory::Store> OpenToWrite(const PrefsArgs& args, const char* command) {
  return DataDirectory::Open(args.dataDir, DataDirectory::Access::Write, std::string("overheat prefs ") + command);
}

// Where the store is or would be, for messages.
std::string StoreFile(const PrefsArgs& args) {
  const auto dir = DataDirectory::Resolve(args.dataDir, nullptr);
  return dir ? DataDirectory::PrefsFile(*dir).string() : "the preference store";
}

int RunList(const PrefsArgs& args) {
  auto prefs = DataDirectory::OpenPrefsToRead(args.dataDir);
  if (!prefs) return Unusable;
  for (const Prefs::Entry& e : prefs->List())
    PrintLine(EscapeTabText(e.key) + "\t" + Prefs::TypeName(e.type()) + "\t" + EscapeTabText(FormatValue(e.value)));
  return Ok;
}

int RunGet(const PrefsArgs& args) {
  auto prefs = DataDirectory::OpenPrefsToRead(args.dataDir);
  if (!prefs) return Unusable;
  const auto value = prefs->Get(args.key);
  if (!value) return Fail(Missing, "no key \"" + args.key + "\" in " + StoreFile(args));
  PrintLine(FormatValue(*value));
  return Ok;
}

int Save(SqlitePrefs& prefs) {
  if (prefs.Save()) return Ok;
  return Fail(Unusable, "cannot write " + prefs.File() + ": " + prefs.LastError());
}

int RunSet(const PrefsArgs& args) {
  if (int(args.asInt) + int(args.asFloat) + int(args.asString) != 1)
    return Fail(BadUsage, "prefs set needs exactly one of --int, --float, --string");
  std::int32_t i = 0;
  float f = 0;
  if (args.asInt && !ParseInt32(args.value, &i))
    return Fail(BadUsage, "--int value \"" + args.value + "\" is not a 32-bit integer");
  if (args.asFloat && !ParseFloat(args.value, &f))
    return Fail(BadUsage, "--float value \"" + args.value + "\" is not a 32-bit float");
  auto store = OpenToWrite(args, "set");
  if (!store) return Unusable;
  SqlitePrefs* prefs = store->prefs.get();
  if (args.asInt)
    prefs->SetInt(args.key, i);
  else if (args.asFloat)
    prefs->SetFloat(args.key, f);
  else
    prefs->SetString(args.key, args.value);
  const int saved = Save(*prefs);
  // Stored as given, for QA; but a value the game would not keep is said at once.
  if (saved == Ok)
    if (const std::optional<std::string> change = SaveCheck(prefs->List()).Change(args.key))
      std::fprintf(stderr, "overheat prefs set: warning: the game will not keep this: %s\n", change->c_str());
  return saved;
}

int RunDelete(const PrefsArgs& args) {
  auto store = OpenToWrite(args, "delete");
  if (!store) return Unusable;
  SqlitePrefs* prefs = store->prefs.get();
  if (!prefs->HasKey(args.key)) return Fail(Missing, "no key \"" + args.key + "\" in " + prefs->File());
  prefs->DeleteKey(args.key);
  return Save(*prefs);
}

// `set` reads its key and value verbatim, whatever they look like: "-nan", "-inf" and
// "-5" are values, not options. CLI11 hands over every word from the first positional on
// as it is; they are read here: the three type flags and --data-dir are still options,
// "--" ends the options, every other word is the key or the value.
bool ReadSetWords(PrefsArgs& args, const std::vector<std::string>& rest, std::string* error) {
  int positionals = 0;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& word = rest[i];
    if (!optionsEnded) {
      if (word == "--") {
        optionsEnded = true;
        continue;
      }
      if (word == "--int" || word == "--float" || word == "--string") {
        (word == "--int" ? args.asInt : word == "--float" ? args.asFloat : args.asString) = true;
        continue;
      }
      if (word == "--data-dir" || word.starts_with("--data-dir=")) {
        if (word == "--data-dir" && i + 1 == rest.size()) {
          *error = "--data-dir needs a folder";
          return false;
        }
        args.dataDir = word == "--data-dir" ? rest[++i] : word.substr(std::string("--data-dir=").size());
        if (args.dataDir.empty()) {
          *error = "--data-dir must name a folder, not be empty";
          return false;
        }
        continue;
      }
    }
    if (positionals == 0) args.key = word;
    else if (positionals == 1) args.value = word;
    else {
      *error = "prefs set takes one KEY and one VALUE; \"" + word + "\" is one too many";
      return false;
    }
    ++positionals;
  }
  if (positionals < 2) {
    *error = "prefs set needs a KEY and a VALUE";
    return false;
  }
  return true;
}

}  // namespace

void AddPrefsCommand(CLI::App& app, int& exitCode) {
  auto args = std::make_shared<PrefsArgs>();
  auto* prefs = app.add_subcommand("prefs", "Read and edit the saved state");
  AddDataDirOption(*prefs, args->dataDir);
  prefs->require_subcommand(1);

  auto* list = prefs->add_subcommand("list", "Print every key as key<TAB>type<TAB>value (\\, tab, newline and CR escaped)");
  auto* get = prefs->add_subcommand("get", "Print the value of KEY");
  get->add_option("key", args->key, "The key")->required();
  auto* set = prefs->add_subcommand("set", "Store VALUE under KEY with the given type");
  AddRawPositional(*set, "key value", "The key, then the value; -5, -inf and -nan are values too");
  set->add_flag("--int", args->asInt, "Store a 32-bit integer");
  set->add_flag("--float", args->asFloat, "Store a 32-bit float");
  set->add_flag("--string", args->asString, "Store a string");
  auto* remove = prefs->add_subcommand("delete", "Remove KEY");
  remove->add_option("key", args->key, "The key")->required();

  // `overheat prefs get KEY --data-dir DIR` works as well as the option before `get`
  // (`set` reads its own words, --data-dir among them).
  for (CLI::App* sub : {list, get, remove}) sub->fallthrough();
  list->callback([args, &exitCode] { exitCode = RunList(*args); });
  get->callback([args, &exitCode] { exitCode = RunGet(*args); });
  set->callback([args, set, &exitCode] {
    std::string error;
    if (!ReadSetWords(*args, set->remaining(), &error)) {
      exitCode = Fail(BadUsage, error);
      return;
    }
    exitCode = RunSet(*args);
  });
  remove->callback([args, &exitCode] { exitCode = RunDelete(*args); });
}
