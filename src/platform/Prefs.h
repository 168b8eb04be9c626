// Prefs: the key-value preference store. Each key holds one typed value: a 32-bit
// integer, a 32-bit float or a string. Reads come from memory; writes are kept pending
// until Save(), which hands them to the backend in one go, so storage holds either the
// previous save or the new one, never a mix.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Prefs {
 public:
  enum class Type { Int, Float, String };
  using Value = std::variant<std::int32_t, float, std::string>;

  struct Entry {
    std::string key;
    Value value;
    Type type() const { return static_cast<Type>(value.index()); }
  };

  virtual ~Prefs() = default;

  // A missing key, or one that holds another type, yields the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  std::optional<Type> TypeOf(std::string_view key) const;
  std::optional<Value> Get(std::string_view key) const;

  // Writing a key with another type replaces its value and type.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every key replaced by `entries`, pending until the next Save() as one change.
  void ReplaceAll(const std::vector<Entry>& entries);

  // Flushes every pending change; false when the backend could not write (the pending
  // changes stay pending and the in-memory values stay as set).
  bool Save();

  // Every key in byte order of the key.
  std::vector<Entry> List() const;

  // The store has been handed over (its contents replaced by another save, and a new game
  // starts on them): from now on every change is ignored and nothing more is written, so
  // the game still running cannot save its own state over the new one.
  void Seal() { sealed_ = true; }
  bool sealed() const { return sealed_; }
  bool HasPendingChanges() const { return !pending_.empty() || clearAll_; }
  // Moves on with every change of a value in memory (a write, a delete, a load), so a
  // reader that asks often can keep what it read until the store changes.
  std::uint64_t revision() const { return revision_; }
  // Moves on with every save that reached storage.
  std::uint64_t saves() const { return saves_; }

  static const char* TypeName(Type t);

 protected:
  struct Change {
    std::string key;
    std::optional<Value> value;  // empty: delete
  };
  // Called by Save() with the changes in the order they were made (one per key, last wins).
  virtual bool Flush(bool clearAll, const std::vector<Change>& changes) = 0;
  // For backends: fills memory from storage without marking anything pending.
  void LoadEntry(std::string key, Value value) {
    values_[std::move(key)] = std::move(value);
    ++revision_;
  }
  // For backends: the next Save() removes `key` from storage, though memory never held it.
  void ForgetStored(std::string_view key);

 private:
  void Record(std::string_view key, std::optional<Value> value);
  void Store(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
  std::vector<Change> pending_;
  std::vector<Change> spare_;  // flushed changes, kept for their room
  std::map<std::string, std::size_t, std::less<>> pendingIndex_;
  bool clearAll_ = false;
  bool sealed_ = false;
  std::uint64_t revision_ = 0;
  std::uint64_t saves_ = 0;
};

// A store that lives only as long as the process: tests and throwaway runs.
class MemoryPrefs final : public Prefs {
 public:
  int flushCount = 0;
  bool failFlushes = false;  // lets tests see what a failing disk does

 protected:
  bool Flush(bool, const std::vector<Change>&) override {
    if (failFlushes) return false;
    ++flushCount;
    return true;
  }
};
