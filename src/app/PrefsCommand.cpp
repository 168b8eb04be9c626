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
#include <string>

#include "app/Commands.h"
#include "app/TabText.h"
#include "app/DataDirectory.h"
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

int RunList(const PrefsArgs& args) {
  auto prefs = DataDirectory::OpenPrefs(args.dataDir);
  if (!prefs) return Unusable;
  for (const Prefs::Entry& e : prefs->List())
    PrintLine(EscapeTabText(e.key) + "\t" + Prefs::TypeName(e.type()) + "\t" + EscapeTabText(FormatValue(e.value)));
  return Ok;
}

int RunGet(const PrefsArgs& args) {
  auto prefs = DataDirectory::OpenPrefs(args.dataDir);
  if (!prefs) return Unusable;
  const auto value = prefs->Get(args.key);
  if (!value) return Fail(Missing, "no key \"" + args.key + "\" in " + prefs->File());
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
  auto prefs = DataDirectory::OpenPrefs(args.dataDir);
  if (!prefs) return Unusable;
  if (args.asInt)
    prefs->SetInt(args.key, i);
  else if (args.asFloat)
    prefs->SetFloat(args.key, f);
  else
    prefs->SetString(args.key, args.value);
  return Save(*prefs);
}

int RunDelete(const PrefsArgs& args) {
  auto prefs = DataDirectory::OpenPrefs(args.dataDir);
  if (!prefs) return Unusable;
  if (!prefs->HasKey(args.key)) return Fail(Missing, "no key \"" + args.key + "\" in " + prefs->File());
  prefs->DeleteKey(args.key);
  return Save(*prefs);
}

}  // namespace

void AddPrefsCommand(CLI::App& app, int& exitCode) {
  auto args = std::make_shared<PrefsArgs>();
  auto* prefs = app.add_subcommand("prefs", "Read and edit the saved state");
  prefs->add_option("--data-dir", args->dataDir,
                    "Data folder (default: $XDG_DATA_HOME/overheat, else ~/.local/share/overheat)");
  prefs->require_subcommand(1);

  auto* list = prefs->add_subcommand("list", "Print every key as key<TAB>type<TAB>value");
  auto* get = prefs->add_subcommand("get", "Print the value of KEY");
  get->add_option("key", args->key, "The key")->required();
  auto* set = prefs->add_subcommand("set", "Store VALUE under KEY with the given type");
  set->add_option("key", args->key, "The key")->required();
  set->add_option("value", args->value, "The value")->required();
  set->add_flag("--int", args->asInt, "Store a 32-bit integer");
  set->add_flag("--float", args->asFloat, "Store a 32-bit float");
  set->add_flag("--string", args->asString, "Store a string");
  auto* remove = prefs->add_subcommand("delete", "Remove KEY");
  remove->add_option("key", args->key, "The key")->required();

  // `overheat prefs get KEY --data-dir DIR` works as well as the option before `get`.
  for (CLI::App* sub : {list, get, set, remove}) sub->fallthrough();
  list->callback([args, &exitCode] { exitCode = RunList(*args); });
  get->callback([args, &exitCode] { exitCode = RunGet(*args); });
  set->callback([args, &exitCode] { exitCode = RunSet(*args); });
  remove->callback([args, &exitCode] { exitCode = RunDelete(*args); });
}
