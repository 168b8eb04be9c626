// BrowserBackups: the page's backup list as JSON, and the copies made inside the page.
#include "platform/web/BrowserBackups.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Json.h"
#include "platform/web/ScriptText.h"

// A text the page hands over (malloc'd UTF-8, or null).
EM_JS(char*, overheat_backups_call, (int what, const char* id, double time, const char* kind), {
  var out = null;
  try {
    var s = Module.overheatStorage;
    if (!s) throw new Error("the page brought no save storage");
    // `what` picks the page's call; `id` is null for 0 and 5, so only the other calls decode it.
    if (what == 0) out = JSON.stringify(s.listBackups());
    if (what == 1) out = s.backupDoc(UTF8ToString(id));
    // addBackup gives a text only as the reason of a failure; any falsy result becomes null, which
    // Add reads as success.
    if (what == 2) out = s.addBackup(UTF8ToString(id), time, UTF8ToString(kind)) || null;
    if (what == 3) s.removeBackup(UTF8ToString(id));
    if (what == 4) s.markReplaced(UTF8ToString(id));
    if (what == 5) out = s.replacedAfter || null;
  } catch (e) {
    // Only an add hands the exception's text back; in the other calls a throw reads as no text.
    out = what == 2 ? String(e && e.name ? e.name + ": " + e.message : e) : null;
  }
  if (out === null || out === undefined) return 0;
  var bytes = lengthBytesUTF8(out);
  var p = _malloc(bytes + 1);
  if (p) stringToUTF8(out, p, bytes + 1);
  return p;
});

std::vector<BrowserBackups::Backup> BrowserBackups::List() const {
  ScriptText text(overheat_backups_call(0, nullptr, 0, nullptr));
  std::vector<Backup> out;
  if (!text) return out;
  const auto list = json::Parse(text.get());
  // No text, text that does not parse and JSON that is no array all give an empty list.
  if (!list || !list->IsArray()) return out;
  for (const json::Value& item : list->Items()) {
    const json::Value* id = item.Find("id");
    const json::Value* time = item.Find("time");
    const json::Value* kind = item.Find("kind");
    // An entry needs a text id and a numeric time, or it is skipped; a missing kind only becomes
    // empty.
    if (!id || !id->IsString() || !time || !time->IsNumber()) continue;
    out.push_back({id->AsString(), time->AsNumber(), kind && kind->IsString() ? kind->AsString() : ""});
  }
  // Equal times fall back to the greater id, so the order is the same on each call: (1000, "c"),
  // (2000, "a"), (2000, "b") come out as b, a, c.
  std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) {
    return a.millis != b.millis ? a.millis > b.millis : a.id > b.id;
  });
  return out;
}

// An empty document still crosses as a single NUL byte, so it gives an empty string; nullopt means
// no text came.
std::optional<std::string> BrowserBackups::Document(const std::string& id) const {
  ScriptText text(overheat_backups_call(1, id.c_str(), 0, nullptr));
  if (!text) return std::nullopt;
  return std::string(text.get());
}

// `error` is written only on failure and must not be null then.
bool BrowserBackups::Add(const std::string& id, double millis, const std::string& kind, std::string* error) {
  ScriptText reason(overheat_backups_call(2, id.c_str(), millis, kind.c_str()));
  if (!reason) return true;
  *error = reason.get();
  return false;
}

void BrowserBackups::Remove(const std::string& id) { ScriptText ignored(overheat_backups_call(3, id.c_str(), 0, nullptr)); }

void BrowserBackups::MarkReplaced(const std::string& id) {
  ScriptText ignored(overheat_backups_call(4, id.c_str(), 0, nullptr));
}

// Empty when the page names no such backup or the call threw.
std::string BrowserBackups::LastBeforeReplaced() const {
  ScriptText text(overheat_backups_call(5, nullptr, 0, nullptr));
  return text ? std::string(text.get()) : std::string();
}
