// StoreBackups: naming, listing and pruning the backup files, and the copy itself through
// the store's online backup.
#include "platform/desktop/StoreBackups.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "platform/BackupRetention.h"
#include "platform/DateTime.h"
#include "platform/desktop/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

// Make, NewestGood and Prune all test for this kind: such a copy triggers no pruning, is not
// offered for a restore and is not removed.
constexpr const char* kDamaged = "damaged";
// Parse rejects this name, so the marker can live among the backups without List taking it for
// one.
constexpr const char* kReplacedAfter = "replaced-after";

// Gives -1 for a non-digit or for running past the end, which fails the lower bound of each range
// check in Parse. A count of zero gives 0.
int Digits(const std::string& s, std::size_t at, std::size_t count) {
  int v = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// "prefs-YYYYmmdd-HHMMSS[-N].kind.sqlite"; anything else is not ours.
std::optional<StoreBackups::Backup> Parse(const fs::path& file) {
  const std::string base = file.filename().string();
  constexpr std::string_view prefix = "prefs-", suffix = ".sqlite";
  // The shortest name that passes has a 15-character stamp, a dot and one letter of kind, so
  // indexing middle[8] below stays inside the string.
  if (base.size() < prefix.size() + 15 + suffix.size() + 2 || !base.starts_with(prefix) || !base.ends_with(suffix))
    return std::nullopt;
  const std::string middle = base.substr(prefix.size(), base.size() - prefix.size() - suffix.size());
  const std::size_t dot = middle.find('.');
  if (dot == std::string::npos || dot < 15 || middle[8] != '-') return std::nullopt;
  const std::string id = middle.substr(0, dot), kind = middle.substr(dot + 1);
  // A suffix counts from 2, as Make numbers them: "-2" passes, while "-1" and a bare "-" (no
  // digits, read as 0) are rejected.
  if (dot > 15 && (id[15] != '-' || Digits(id, 16, dot - 16) < 2)) return std::nullopt;
  if (kind.empty() || kind.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) return std::nullopt;
  CivilTime t;
  t.year = Digits(id, 0, 4);
  t.month = Digits(id, 4, 2);
  t.day = Digits(id, 6, 2);
  t.hour = Digits(id, 9, 2);
  t.minute = Digits(id, 11, 2);
  t.second = Digits(id, 13, 2);
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
      t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return std::nullopt;
  return StoreBackups::Backup{id, kind, DateTime::ToMillis(t), file};
}

}  // namespace

std::optional<StoreBackups::Backup> StoreBackups::Make(SqlitePrefs& prefs, const std::string& kind, double nowMillis,
                                                       std::string* error) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    *error = "cannot create the backup folder " + folder_.string() + ": " + ec.message();
    return std::nullopt;
  }
  const std::string stamp = BackupRetention::Stamp(nowMillis);
  std::string id = stamp;
  // Two backups in one second (a start and an import) both stay.
  const std::vector<Backup> existing = List();
  auto taken = [&](const std::string& candidate) {
    return std::any_of(existing.begin(), existing.end(), [&](const Backup& b) { return b.id == candidate; });
  };
  for (int n = 2; taken(id); ++n) id = stamp + "-" + std::to_string(n);
  const fs::path file = folder_ / ("prefs-" + id + "." + kind + ".sqlite");
  if (!prefs.BackupTo(file.string(), error)) return std::nullopt;
  // Pruning comes after the copy has succeeded, so a failed backup never costs an older one.
  if (kind != kDamaged) Prune(nowMillis);
  // The result is read back from the name alone, so a kind must be lowercase letters; with any
  // other, the copy exists but nothing is returned.
  return Parse(file);
}

std::vector<StoreBackups::Backup> StoreBackups::List() const {
  std::vector<Backup> out;
  std::error_code ec;
  // A missing folder sets ec at once and gives an empty list. increment() resets ec, so a failed
  // type check skips just that entry.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (auto b = Parse(it->path())) out.push_back(std::move(*b));
  }
  // Newest first; within one second the later number first.
  std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) {
    if (a.millis != b.millis) return a.millis > b.millis;
    // Length goes before text because "-10" sorts below "-9" as text. The order within a second is
    // "-10", "-9", "-2", then the id without a suffix.
    if (a.id.size() != b.id.size()) return a.id.size() > b.id.size();
    return a.id > b.id;
  });
  return out;
}

std::optional<StoreBackups::Backup> StoreBackups::Find(const std::string& id) const {
  for (Backup& b : List())
    if (b.id == id) return b;
  return std::nullopt;
}

std::unique_ptr<SqlitePrefs> StoreBackups::NewestGood(Backup* found, std::vector<std::string>* skipped) const {
  for (const Backup& b : List()) {
    // Passed over before it is opened, so it does not appear in `skipped` either.
    if (b.kind == kDamaged) continue;
    std::string message;
    std::unique_ptr<SqlitePrefs> copy = SqlitePrefs::OpenReadOnly(b.file.string(), &message);
    if (copy && copy->Opened().problem.empty()) {
      // Written only on success; when null is returned the caller's Backup is unchanged.
      if (found) *found = b;
      return copy;
    }
    if (skipped) skipped->push_back(b.id + ": " + (message.empty() ? "it loads only in part" : message));
  }
  return nullptr;
}

void StoreBackups::Prune(double nowMillis) const {
  std::vector<Backup> kept;
  for (Backup& b : List())
    if (b.kind != kDamaged) kept.push_back(std::move(b));
  // facts, kept and keep run in parallel: index i means the same backup in all three, so each pass
  // of the loop must push exactly one entry, even for a copy that cannot be read.
  std::vector<BackupRetention::Facts> facts;
  const std::string pinned = LastBeforeReplaced();
  for (const Backup& b : kept) {
    BackupRetention::Facts f;
    f.millis = b.millis;
    // With no marker, pinned is empty and no backup is pinned.
    f.lastBeforeReplaced = !pinned.empty() && b.id == pinned;
    std::string message;
    const std::unique_ptr<SqlitePrefs> copy = SqlitePrefs::OpenReadOnly(b.file.string(), &message);
    if (copy && copy->Opened().unreadable.empty()) {
      f.readable = true;
      f.level = copy->GetInt("Lvl");
      f.money = copy->GetFloat("Money");
    }
    facts.push_back(f);
  }
  const std::vector<bool> keep = BackupRetention::Keep(facts, nowMillis);
  std::error_code ec;
  // A file that cannot be removed is ignored here and judged again at the next prune.
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (!keep[i]) fs::remove(kept[i].file, ec);
}

bool StoreBackups::MarkReplaced(std::string* error) const {
  Backup newest;
  // A marker from an earlier replacement stays in force in this case.
  if (!NewestGood(&newest, nullptr)) return true;  // nothing before it to keep
  // The id is written beside the marker and renamed over it, so a failed write leaves the previous
  // marker intact.
  const fs::path file = folder_ / kReplacedAfter, partial = folder_ / (std::string(kReplacedAfter) + ".partial");
  std::error_code ec;
  std::FILE* f = std::fopen(partial.c_str(), "wb");
  bool ok = f && std::fputs((newest.id + "\n").c_str(), f) >= 0;
  // fclose comes first in the condition so that the file is closed even after a failed write; it
  // also reports errors from flushing the buffer.
  if (f) ok = std::fclose(f) == 0 && ok;
  if (ok) fs::rename(partial, file, ec);
  if (ok && !ec) return true;
  fs::remove(partial, ec);
  *error = "cannot write " + file.string() + "; the backups from before are pruned as usual";
  return false;
}

std::string StoreBackups::LastBeforeReplaced() const {
  std::FILE* f = std::fopen((folder_ / kReplacedAfter).c_str(), "rb");
  // No marker reads as an empty id, the normal state before the first replacement.
  if (!f) return "";
  char text[64] = {};
  const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  std::string id(text, n);
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  return id;
}

void StoreBackups::RemovePartials() const {
  std::error_code ec;
  // Names are collected first because removing entries during a directory walk leaves unspecified
  // what the iterator still returns.
  std::vector<fs::path> partials;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // This matches a marker left half-written by MarkReplaced too, so it must not run while a
    // backup or a marker is being written.
    if (name.ends_with(".partial") || name.ends_with(".partial-journal")) partials.push_back(it->path());
  }
  for (const fs::path& p : partials) fs::remove(p, ec);
}
