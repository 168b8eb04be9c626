// SaveKeys: the one table of the keys the controller saves: each key's type, the values a
// load keeps, its default and whether every save writes it. The load reads through it, a
// save code brought in is checked against it and `prefs set` warns from it, so a code is
// taken exactly when a load would keep every value in it, and a value the load would
// change is named before it is stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Prefs;
class PlayerController;

struct SaveKey {
  enum class Kind { Int, Float, Instant };  // an instant is a double stored as text
  std::string key;
  Kind kind = Kind::Int;
  double lo = 0, hi = 0;  // what a load keeps of an int or a float; instants: the calendar
  double defaultValue = 0;
  bool always = true;  // every save writes it (the perks only once their shop is set up)
};

class SaveKeys {
 public:
  // The table for `pc`'s stats, items and perks under the balance scale in force, reading
  // `save`: the nitro a save may hold is what the tank of its stored level takes.
  SaveKeys(const PlayerController& pc, const Prefs& save);

  const std::vector<SaveKey>& All() const { return keys_; }
  const SaveKey* Find(const std::string& key) const;
  // A key of the table; the load asks only for its own.
  const SaveKey& operator[](const std::string& key) const;

  // What the load does to the value `save` holds under `k`, in words ("holds 2147483647,
  // which play cannot reach; read as 172"); nothing when it keeps it or the key is missing.
  std::optional<std::string> Change(const Prefs& save, const SaveKey& k) const;

  // The first reason a load would not keep `save` as it stands: a value it would change,
  // a key every save writes that is missing, or an entry no save of the game holds (a
  // key too long or with a NUL in it, a string too long, a negative or non-finite number
  // under a key of another part, more entries than any save holds). Nothing when the load
  // keeps it all.
  static std::optional<std::string> Problem(const PlayerController& pc, const Prefs& save);

  // Bounds of any entry: keys are short names, strings the instants and the kit's small
  // JSON texts.
  static constexpr std::size_t kMaxKeyBytes = 256;
  // A save holds about a hundred keys of the controller and a few per level reached for
  // the analytics facade: never thousands.
  static constexpr std::size_t kMaxEntries = 4096;
  // Why `count` entries cannot be a save; nothing when they can.
  static std::optional<std::string> TooMany(std::size_t count);
  static constexpr std::size_t kMaxStringBytes = 64 * 1024;

 private:
  std::vector<SaveKey> keys_;
};
