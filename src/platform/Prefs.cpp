#include "platform/Prefs.h"

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // There is no conversion between types: a stored float read as an integer gives the default.
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<Prefs::Type> Prefs::TypeOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // Relies on Type listing its values in the order of the variant's alternatives: Int 0, Float 1,
  // String 2.
  return static_cast<Type>(it->second.index());
}

std::optional<Prefs::Value> Prefs::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// The index keeps its keys from save to save and the changes of a save go back to a spare
// list, so a game that saves the same keys every few seconds allocates nothing for them.
void Prefs::Record(std::string_view key, std::optional<Value> value) {
  ++revision_;
  auto it = pendingIndex_.find(key);
  if (it != pendingIndex_.end() && it->second < pending_.size() && pending_[it->second].key == key) {
    pending_[it->second].value = std::move(value);
    return;
  }
  const std::size_t slot = pending_.size();
  if (spare_.empty()) {
    pending_.push_back({std::string(key), std::move(value)});
  } else {
    pending_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    pending_.back().key.assign(key);
    pending_.back().value = std::move(value);
  }
  if (it != pendingIndex_.end())
    it->second = slot;
  else
    pendingIndex_.emplace(std::string(key), slot);
}

void Prefs::Store(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
  if (sealed_) return;
  Store(key, Value{value});
  Record(key, Value{value});
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (sealed_) return;
  Store(key, Value{value});
  Record(key, Value{value});
}

void Prefs::SetString(std::string_view key, std::string value) {
  if (sealed_) return;
  auto it = values_.find(key);
  if (std::string* held = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second))
    held->assign(value);  // into the room the old text had
  else
    Store(key, Value{value});
  Record(key, Value{std::move(value)});
}

void Prefs::DeleteKey(std::string_view key) {
  if (sealed_) return;
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // Recorded even if the key was set since the last save, as storage may hold an older value.
  Record(key, std::nullopt);
}

void Prefs::ForgetStored(std::string_view key) {
  if (values_.find(key) == values_.end()) Record(key, std::nullopt);
}

void Prefs::DeleteAll() {
  if (sealed_) return;
  ++revision_;
  values_.clear();
  // The clear makes earlier changes pointless; those recorded later go to Flush along with it.
  pending_.clear();
  pendingIndex_.clear();
  clearAll_ = true;
}

void Prefs::ReplaceAll(const std::vector<Entry>& entries) {
  if (sealed_) return;
  // Sets clearAll_, so keys absent from the entries also leave storage. With a repeated key, the
  // last entry wins.
  DeleteAll();
  for (const Entry& e : entries) {
    values_.insert_or_assign(e.key, e.value);
    Record(e.key, e.value);
  }
}

bool Prefs::Save() {
  if (sealed_ || !HasPendingChanges()) return true;
  if (!Flush(clearAll_, pending_)) return false;
  ++saves_;
  for (auto change = pending_.rbegin(); change != pending_.rend(); ++change) {
    change->value.reset();
    spare_.push_back(std::move(*change));  // taken back in the order they were made
  }
  pending_.clear();
  clearAll_ = false;
  return true;
}

std::vector<Prefs::Entry> Prefs::List() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back({k, v});
  return out;
}

const char* Prefs::TypeName(Type t) {
  switch (t) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::String: return "string";
  }
  return "?";
}
