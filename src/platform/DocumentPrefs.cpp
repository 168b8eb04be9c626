// DocumentPrefs: writing the whole store as one document, reading it back entry by entry,
// and keeping aside what cannot be read before anything is saved over it.
#include "platform/DocumentPrefs.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>

#include "platform/FloatBits.h"
#include "platform/Json.h"

namespace {

constexpr std::uint32_t QuietNanBits = 0x7FC00000;
// A long list of bad entries would make a long line; the count says the rest.
constexpr std::size_t MaxEntriesNamed = 3;


// Well-formed UTF-8 as RFC 3629 has it (no overlong forms, no surrogates, nothing past
// U+10FFFF): exactly what the JSON reader accepts.
bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i < length) return false;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < low || second > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    out += digits[c >> 4];
    out += digits[c & 0xF];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FromHex(std::string_view text, std::string* bytes) {
  if (text.size() % 2 != 0) return false;
  bytes->clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    *bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

bool NeedsHexKey(std::string_view key) { return (!key.empty() && key[0] == '\0') || !IsUtf8(key); }

// A JSON string literal: quotes, escapes, control characters as \u00XX, so it is also
// safe inside a one-line message.
std::string Quoted(const std::string& text) { return json::Write(json::Value(text)); }

std::string FloatText(float f) {
  const std::uint32_t bits = BitsOf(f);
  char buf[32];
  if (std::isnan(f)) {
    if (bits == QuietNanBits) return "nan";
    std::snprintf(buf, sizeof buf, "nan:%08x", static_cast<unsigned>(bits));
    return buf;
  }
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Nine significant digits always read back; most values need fewer.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (BitsOf(std::strtof(buf, nullptr)) == bits) break;
  }
  return buf;
}

bool FloatFromText(const std::string& text, float* out) {
  if (text == "nan") {
    *out = FloatOfBits(QuietNanBits);
    return true;
  }
  if (text == "inf" || text == "-inf") {
    *out = FloatOfBits(text[0] == '-' ? 0xFF800000u : 0x7F800000u);
    return true;
  }
  if (text.rfind("nan:", 0) == 0) {
    std::string bytes;
    if (text.size() != 12 || !FromHex(std::string_view(text).substr(4), &bytes)) return false;
    std::uint32_t bits = 0;
    for (char b : bytes) bits = bits << 8 | static_cast<unsigned char>(b);
    *out = FloatOfBits(bits);
    return std::isnan(*out);
  }
  // strtof alone would also take leading spaces and its own spellings of infinity and NaN.
  if (text.empty()) return false;
  const auto first = static_cast<unsigned char>(text[0]);
  if (!std::isdigit(first) && first != '-' && first != '+' && first != '.') return false;
  char* end = nullptr;
  const float f = std::strtof(text.c_str(), &end);
  // Past the float range strtof gives an infinity, which the text did not say.
  if (end != text.c_str() + text.size() || !std::isfinite(f)) return false;
  *out = f;
  return true;
}

std::string SerialiseEntries(const std::vector<Prefs::Entry>& entries) {
  std::string out = std::string("{\"format\":") + Quoted(DocumentPrefs::Format) +
                    ",\"version\":" + std::to_string(DocumentPrefs::Version) + ",\"values\":{";
  bool first = true;
  for (const Prefs::Entry& entry : entries) {
    if (!first) out += ',';
    first = false;
    out += Quoted(NeedsHexKey(entry.key) ? std::string(1, '\0') + Hex(entry.key) : entry.key);
    out += ':';
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
      out += "[\"i\"," + std::to_string(*i) + "]";
    } else if (const auto* f = std::get_if<float>(&entry.value)) {
      out += "[\"f\",\"" + FloatText(*f) + "\"]";
    } else {
      const std::string& text = std::get<std::string>(entry.value);
      out += IsUtf8(text) ? "[\"s\"," + Quoted(text) + "]" : "[\"x\",\"" + Hex(text) + "\"]";
    }
  }
  out += "}}";
  return out;
}

// Why the document is not a store of ours; empty when it is, with `values` set.
std::string ShapeProblem(const json::Value& doc, const json::Value** values) {
  const json::Value* format = doc.Find("format");
  if (!format || format->AsString() != DocumentPrefs::Format)
    return std::string("it is not an ") + Quoted(DocumentPrefs::Format) + " document";
  const json::Value* version = doc.Find("version");
  if (!version || !version->IsNumber()) return "it has no version number";
  if (version->AsNumber() != DocumentPrefs::Version)
    return "it is version " + json::DoubleText(version->AsNumber()) + ", this game reads version " +
           std::to_string(DocumentPrefs::Version);
  *values = doc.Find("values");
  if (!*values || !(*values)->IsObject()) return "it has no \"values\" object";
  return {};
}

// Reads one member of "values"; the reason it cannot be read, or empty.
std::string DecodeEntry(const std::string& name, const json::Value& item, std::string* key, Prefs::Value* value) {
  if (!name.empty() && name[0] == '\0') {
    // A hex form of a key that needs none would be a second spelling of a plain key.
    if (!FromHex(std::string_view(name).substr(1), key) || !NeedsHexKey(*key)) return "a malformed hex key";
  } else {
    *key = name;
  }
  if (!item.IsArray() || item.Items().size() != 2 || !item.Items()[0].IsString()) return "not a [type, value] pair";
  const std::string& tag = item.Items()[0].AsString();
  const json::Value& v = item.Items()[1];
  if (tag == "i") {
    const double d = v.AsNumber();
    if (!v.IsNumber() || !(d >= INT32_MIN && d <= INT32_MAX) || d != std::trunc(d)) return "not a 32-bit integer";
    *value = static_cast<std::int32_t>(d);
  } else if (tag == "f") {
    float f;
    if (!v.IsString() || !FloatFromText(v.AsString(), &f)) return "not the text of a 32-bit float";
    *value = f;
  } else if (tag == "s") {
    if (!v.IsString()) return "not a string";
    *value = v.AsString();
  } else if (tag == "x") {
    std::string bytes;
    if (!v.IsString() || !FromHex(v.AsString(), &bytes)) return "not hex bytes";
    *value = std::move(bytes);
  } else {
    return "unknown type tag " + Quoted(tag);
  }
  return {};
}

}  // namespace

DocumentPrefs::DocumentPrefs(DocumentStorage& storage, Report report)
    : storage_(storage), report_(std::move(report)) {
  std::optional<std::string> found;
  try {
    Load(found);
  } catch (const std::exception& e) {
    loadProblem_ = std::string("the stored document could not be loaded (") + e.what() + ")";
    // Out of memory or a storage that threw: whatever was found must outlive this session.
    if (found) {
      toKeepAside_ = std::move(found);
      Say(std::string("Preferences: the stored document could not be loaded (") + e.what() +
          "); it is kept aside before anything is saved over it");
    } else {
      unreadable_ = e.what();
      Say("Preferences: the stored document could not be read (" + unreadable_ +
          "); nothing is saved over it in this session");
    }
  }
}

std::string DocumentPrefs::Serialise(const std::vector<Entry>& entries) { return SerialiseEntries(entries); }

DocumentPrefs::Decoded DocumentPrefs::Decode(const json::Value& doc) {
  Decoded out;
  const json::Value* values = nullptr;
  out.problem = ShapeProblem(doc, &values);
  if (!out.problem.empty()) return out;
  for (const auto& [name, item] : values->Members()) {
    std::string key;
    Prefs::Value value;
    const std::string why = DecodeEntry(name, item, &key, &value);
    if (why.empty())
      out.entries.push_back({std::move(key), std::move(value)});
    else
      out.skipped.push_back(Quoted(name) + ": " + why);
  }
  return out;
}

void DocumentPrefs::Load(std::optional<std::string>& found) {
  found = storage_.Read();
  if (!found) return;

  std::string problem;
  const std::optional<json::Value> doc = json::Parse(*found, &problem);
  Decoded decoded;
  if (doc) decoded = Decode(*doc);
  problem = doc ? decoded.problem : "it does not parse: " + problem;
  if (!problem.empty()) {
    loadProblem_ = "the stored document is unreadable (" + problem + ")";
    KeepAside(*found, loadProblem_, "a fresh store was started");
    return;
  }

  for (Entry& e : decoded.entries) LoadEntry(std::move(e.key), std::move(e.value));
  const std::size_t skipped = decoded.skipped.size();
  if (skipped == 0) return;
  std::string named;
  for (std::size_t i = 0; i < skipped && i < MaxEntriesNamed; ++i) named += (i ? "; " : "") + decoded.skipped[i];
  if (skipped > MaxEntriesNamed) named += "; " + std::to_string(skipped - MaxEntriesNamed) + " more";
  loadProblem_ = "skipped " + std::to_string(skipped) +
                 (skipped == 1 ? " unreadable entry (" : " unreadable entries (") + named + ")";
  KeepAside(*found, loadProblem_, "the rest was loaded");
}

void DocumentPrefs::KeepAside(std::string doc, const std::string& problem, const std::string& outcome) {
  std::string error;
  if (storage_.KeepAside(doc, &error)) {
    Say("Preferences: " + problem + "; the document as found was kept aside and " + outcome);
    return;
  }
  toKeepAside_ = std::move(doc);
  Say("Preferences: " + problem + "; keeping the document aside failed (" + error + "); " + outcome +
      ", and nothing is saved over the document until it is kept aside");
}

void DocumentPrefs::Say(std::string line) const {
  if (!report_) return;
  // Reasons come from storage and from the JSON reader; the console gets one line each.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  try {
    report_(line);
  } catch (...) {
    // A message that cannot be shown is no reason to lose the store.
  }
}

bool DocumentPrefs::Fail(std::string reason) {
  if (reason.empty()) reason = "storage refused it";
  // A full storage fails every save the same way; once is enough to know.
  if (reason != reportedError_)
    Say("Preferences: the save was not written (" + reason + "); the changes stay pending for the next save");
  reportedError_ = reason;
  lastError_ = std::move(reason);
  return false;
}

bool DocumentPrefs::Flush(bool, const std::vector<Change>&) {
  try {
    if (!unreadable_.empty())
      return Fail("the stored document could not be read (" + unreadable_ + "), so it is not written over");
    std::string error;
    if (toKeepAside_) {
      if (!storage_.KeepAside(*toKeepAside_, &error))
        return Fail("the unreadable document could not be kept aside yet (" + error + "), so it is not written over");
      toKeepAside_.reset();
      Say("Preferences: the unreadable document was kept aside");
    }
    // The whole store in one write, so storage never holds half a save.
    if (!storage_.Write(SerialiseEntries(List()), &error)) return Fail(error);
  } catch (const std::exception& e) {
    return Fail(e.what());
  } catch (...) {
    return Fail("unknown failure");
  }
  if (!reportedError_.empty()) Say("Preferences: saved again after the failure reported before");
  reportedError_.clear();
  lastError_.clear();
  return true;
}
