// SaveFormat: the migration steps, one per version, applied in order.
#include "core/SaveFormat.h"

#include "platform/Prefs.h"

namespace {

// Version 2 is version 1 that says which it is: the keys and encodings did not change.
// Saves from before the key existed are read exactly as they always were.
void FromVersion1(Prefs& prefs) { prefs.SetInt(SaveFormat::Key, 2); }

using Step = void (*)(Prefs&);
// Step n takes a save of version n + 1 to version n + 2.
constexpr Step kSteps[] = {FromVersion1};
static_assert(sizeof kSteps / sizeof kSteps[0] == SaveFormat::Current - 1, "one step per version");

}  // namespace

std::int32_t SaveFormat::VersionOf(const Prefs& prefs) {
  if (prefs.TypeOf(Key) != Prefs::Type::Int) return 1;
  return prefs.GetInt(Key);
}

SaveFormat::Outcome SaveFormat::Prepare(Prefs& prefs, std::string* message) {
  std::int32_t version = VersionOf(prefs);
  if (version > Current) {
    if (message)
      *message = "the save was written by a newer version of the game (save format " + std::to_string(version) +
                 "; this game reads formats up to " + std::to_string(Current) + ")";
    return Outcome::TooNew;
  }
  // A version below 1 was never written by the game: it reads as the oldest there is.
  if (version < 1) version = 1;
  if (version == Current && prefs.TypeOf(Key) == Prefs::Type::Int) {
    if (message) message->clear();
    return Outcome::UpToDate;
  }
  const std::int32_t from = version;
  for (; version < Current; ++version) kSteps[version - 1](prefs);
  prefs.SetInt(Key, Current);
  if (message)
    *message = "the save was brought from format " + std::to_string(from) + " to " + std::to_string(Current);
  return Outcome::Migrated;
}
