// BrowserSaveStorage: the calls into the page's save storage, each guarded in the page's
// script, with texts crossing as UTF-8 in memory the module allocates and the C++ side frees.
#include "platform/web/BrowserSaveStorage.h"

#include <emscripten.h>

#include "platform/web/ScriptText.h"

// The document as UTF-8 (*length bytes) with *status 1; nothing with *status 0 when none
// was ever saved; the reason with *status 2 when the browser refused; *status 3 when
// there was no memory for the text.
EM_JS(char*, overheat_save_read, (int* status, int* length), {
  var text;
  var state = 1;
  var s = Module.overheatStorage;
  if (!s) {
    text = "the page brought no save storage";
    state = 2;
  } else if (s.doc === null && s.localProblem && !s.db) {
    text = s.localProblem;
    state = 2;
  } else if (s.doc === null) {
    HEAP32[status >> 2] = 0;
    return 0;
  } else {
    text = s.doc;
  }
  var bytes = lengthBytesUTF8(text);
  var out = _malloc(bytes + 1);
  if (!out) {
    HEAP32[status >> 2] = 3;
    return 0;
  }
  stringToUTF8(text, out, bytes + 1);
  HEAP32[status >> 2] = state;
  HEAP32[length >> 2] = bytes;
  return out;
});

// Writes `text` as the save (`aside` 0) or keeps it aside (`aside` 1); with no text, the
// document as read is kept aside exactly as the browser holds it. Null when kept; else
// the reason (the empty text when there was no memory for it).
EM_JS(char*, overheat_save_write, (const char* text, int aside), {
  var reason;
  try {
    var s = Module.overheatStorage;
    if (!s) throw new Error("the page brought no save storage");
    var doc = text ? UTF8ToString(text) : s.doc;
    if (doc === null) throw new Error("nothing is stored to keep");
    reason = aside ? s.keepAside(doc) : s.write(doc);
  } catch (e) {
    reason = String(e && e.name ? e.name + ": " + e.message : e);
  }
  if (!reason) return 0;
  var bytes = lengthBytesUTF8(reason);
  var out = _malloc(bytes + 1);
  if (out) stringToUTF8(reason, out, bytes + 1);
  return out;
});

namespace {

bool Store(const char* text, bool aside, std::string* error) {
  ScriptText reason(overheat_save_write(text, aside ? 1 : 0));
  if (!reason) return true;
  *error = *reason ? reason.get() : "out of memory";
  return false;
}

}  // namespace

std::optional<std::string> BrowserSaveStorage::Read() {
  int status = 0, length = 0;
  ScriptText text(overheat_save_read(&status, &length));
  lastRead_.reset();
  readError_.clear();
  if (status == 1) {
    lastRead_ = std::string(text.get(), static_cast<std::size_t>(length));
    return lastRead_;
  }
  if (status == 2) readError_ = "the save could not be read (" + std::string(text.get()) + ")";
  if (status == 3) readError_ = "the save could not be read (out of memory)";
  return std::nullopt;
}

bool BrowserSaveStorage::Write(const std::string& doc, std::string* error) {
  if (!readError_.empty()) {
    *error = readError_ + ", so it is not written over";
    return false;
  }
  // The text crosses NUL-terminated; a NUL inside would cut the document short.
  if (doc.find('\0') != std::string::npos) {
    *error = "the document holds a NUL byte";
    return false;
  }
  return Store(doc.c_str(), false, error);
}

bool BrowserSaveStorage::KeepAside(const std::string& doc, std::string* error) {
  // What was read is kept as the browser holds it: a text that went through UTF-8 and
  // back could differ from the original (stray surrogates, NUL characters).
  if (lastRead_ && doc == *lastRead_) return Store(nullptr, true, error);
  if (doc.find('\0') != std::string::npos) {
    *error = "the document holds a NUL byte";
    return false;
  }
  return Store(doc.c_str(), true, error);
}
