// LocalStoragePrefs: the calls into localStorage, each guarded in the page's script, with
// texts crossing as UTF-8 in memory the module allocates and the C++ side frees.
#include "platform/web/LocalStoragePrefs.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// The item under `key` as UTF-8 (*length bytes) with *status 1; nothing with *status 0
// when there is no item; the reason with *status 2 when the browser refused; *status 3
// when there was no memory for the text.
EM_JS(char*, overheat_local_storage_read, (const char* key, int* status, int* length), {
  var text;
  var state = 1;
  try {
    text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) {
      HEAP32[status >> 2] = 0;
      return 0;
    }
  } catch (e) {
    text = String(e && e.name ? e.name + ": " + e.message : e);
    state = 2;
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

// Stores `text` under `key`, or with no text a copy of the item under `from`, made
// inside the browser so it stays exactly as stored. 1 when stored; else 0, with the
// reason in *error (null when there was no memory for it).
EM_JS(int, overheat_local_storage_write, (const char* key, const char* text, const char* from, char** error), {
  try {
    var store = window.localStorage;
    var value = text ? UTF8ToString(text) : store.getItem(UTF8ToString(from));
    if (value === null) throw new Error("nothing is stored to copy");
    store.setItem(UTF8ToString(key), value);
    return 1;
  } catch (e) {
    var reason = String(e && e.name ? e.name + ": " + e.message : e);
    var bytes = lengthBytesUTF8(reason);
    var out = _malloc(bytes + 1);
    if (out) stringToUTF8(reason, out, bytes + 1);
    HEAP32[error >> 2] = out;
    return 0;
  }
});

namespace {

struct FreeText {
  void operator()(char* p) const { std::free(p); }
};
using ScriptText = std::unique_ptr<char, FreeText>;

bool Store(const char* key, const char* text, const char* from, std::string* error) {
  char* reason = nullptr;
  if (overheat_local_storage_write(key, text, from, &reason)) return true;
  ScriptText owned(reason);
  *error = std::string("localStorage refused to store it (") + (reason ? reason : "out of memory") + ")";
  return false;
}

}  // namespace

std::optional<std::string> LocalStoragePrefs::Read() {
  int status = 0, length = 0;
  ScriptText text(overheat_local_storage_read(Key, &status, &length));
  lastRead_.reset();
  readError_.clear();
  if (status == 1) {
    lastRead_ = std::string(text.get(), static_cast<std::size_t>(length));
    return lastRead_;
  }
  if (status == 2) readError_ = "localStorage could not be read (" + std::string(text.get()) + ")";
  if (status == 3) readError_ = "localStorage could not be read (out of memory)";
  return std::nullopt;
}

bool LocalStoragePrefs::Write(const std::string& doc, std::string* error) {
  if (!readError_.empty()) {
    *error = readError_ + ", so it is not written over";
    return false;
  }
  // The text crosses NUL-terminated; a NUL inside would cut the document short.
  if (doc.find('\0') != std::string::npos) {
    *error = "the document holds a NUL byte";
    return false;
  }
  return Store(Key, doc.c_str(), nullptr, error);
}

bool LocalStoragePrefs::KeepAside(const std::string& doc, std::string* error) {
  // What was read is copied inside the browser: a text that went through UTF-8 and back
  // could differ from the original (stray surrogates, NUL characters).
  if (lastRead_ && doc == *lastRead_) return Store(AsideKey, nullptr, Key, error);
  if (doc.find('\0') != std::string::npos) {
    *error = "the document holds a NUL byte";
    return false;
  }
  return Store(AsideKey, doc.c_str(), nullptr, error);
}
