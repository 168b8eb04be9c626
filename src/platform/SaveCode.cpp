// SaveCode: the line's parts, the checksum and the base64 around the store's document.
#include "platform/SaveCode.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "platform/DocumentPrefs.h"
#include "platform/Json.h"

namespace SaveCode {

namespace {

// A character's position is its six-bit value; both directions use this one table.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Turns three bytes into four characters and adds no '=' padding. A lone byte 65 gives the six-bit
// values 16 and 16, so "A" becomes "QQ"; two leftover bytes give three characters.
std::string Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts stop bytes above 127 from being sign-extended over their neighbours' bits.
    const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kAlphabet[(n >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    if (rest == 2) out += kAlphabet[(n >> 6) & 63];
  }
  return out;
}

// Reverses Base64, gathering six bits per character and writing three bytes after every fourth. A
// character outside the alphabet, '=' included, yields nothing; empty text yields an empty string.
std::optional<std::string> FromBase64(const std::string& text) {
  std::array<int, 256> value;
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
  // One character left over carries six bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    if (++count == 4) {
      out += static_cast<char>(bits >> 16 & 0xFF);
      out += static_cast<char>(bits >> 8 & 0xFF);
      out += static_cast<char>(bits & 0xFF);
      bits = 0;
      count = 0;
    }
  }
  // Two characters hold 12 bits, of which the low four are filler: "QQ" gives 16 * 64 + 16 = 1040,
  // and 1040 >> 4 is 65, "A" again. Three hold 18 bits with two of filler, hence the shifts by 10
  // and 2.
  if (count == 2) out += static_cast<char>(bits >> 4 & 0xFF);
  if (count == 3) {
    out += static_cast<char>(bits >> 10 & 0xFF);
    out += static_cast<char>(bits >> 2 & 0xFF);
  }
  return out;
}

// Pads with zeros to the fixed width Decode expects: 0x1F becomes "0000001f".
std::string Hex8(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(v));
  return text;
}

// Leaves the quotes and escapes to the JSON writer, so the result can be joined into Encode's
// hand-built document.
std::string Quoted(const std::string& text) { return json::Write(json::Value(text)); }

}  // namespace

// The common reflected CRC-32, taking a byte per table lookup; the table is built on the first
// call. Empty input gives 0. Changing any constant would make Decode reject codes already handed
// out.
std::uint32_t Crc32(const std::string& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Entry 128 shifts down to 1 in seven rounds, and the eighth turns it into 0xEDB88320.
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string Encode(const Contents& contents) {
  const std::string payload = "{\"code\":" + std::to_string(Version) + ",\"game\":" + Quoted(contents.game) +
                              ",\"exported\":" + Quoted(contents.exported) +
                              ",\"save\":" + DocumentPrefs::Serialise(contents.entries) + "}";
  // The checksum covers the payload before base64, so Decode can compare it only after unpacking.
  // The base64 alphabet has no '-', which leaves the dashes free to separate the parts.
  return std::string(Prefix) + "-" + std::to_string(Version) + "-" + Hex8(Crc32(payload)) + "-" + Base64(payload);
}

std::optional<Contents> Decode(const std::string& text, std::string* problem, bool* newer,
                               const Validator& validate) {
  if (newer) *newer = false;
  auto fail = [&](std::string why) -> std::optional<Contents> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  std::string code;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) code += c;
  if (code.empty()) return fail("there is no save code in it");
  const std::string prefix = std::string(Prefix) + "-";
  if (code.rfind(prefix, 0) != 0) return fail("it is not an Overheat save code (it does not start with OVERHEAT-)");
  const std::size_t versionEnd = code.find('-', prefix.size());
  if (versionEnd == std::string::npos) return fail("the code is cut short");
  const std::string versionText = code.substr(prefix.size(), versionEnd - prefix.size());
  if (versionText.empty() || versionText.size() > 6 ||
      versionText.find_first_not_of("0123456789") != std::string::npos)
    return fail("the code's version \"" + versionText + "\" is not a number");
  const int version = std::stoi(versionText);
  if (version > Version && newer) *newer = true;
  if (version > Version)
    return fail("the code was made by a newer version of the game (code version " + versionText +
                "; this game reads version " + std::to_string(Version) + ")");
  if (version < 1) return fail("the code's version " + versionText + " was never made");
  const std::size_t crcEnd = code.find('-', versionEnd + 1);
  if (crcEnd == std::string::npos || crcEnd - versionEnd - 1 != 8) return fail("the code is damaged or cut short");
  const std::string crcText = code.substr(versionEnd + 1, 8);
  if (crcText.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return fail("the code is damaged (its checksum is not hexadecimal)");
  const std::optional<std::string> payload = FromBase64(code.substr(crcEnd + 1));
  if (!payload || Hex8(Crc32(*payload)) != [&] {
        std::string lower = crcText;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
      }())
    return fail("the code is damaged or cut short (its checksum does not match)");

  std::string error;
  const std::optional<json::Value> doc = json::Parse(*payload, &error);
  if (!doc || !doc->IsObject()) return fail("the code's contents do not read (" + error + ")");
  const json::Value* save = doc->Find("save");
  if (!save || !save->IsObject()) return fail("the code holds no save");
  DocumentPrefs::Decoded decoded = DocumentPrefs::Decode(*save);
  if (!decoded.problem.empty()) return fail("the code's save does not read: " + decoded.problem);
  if (!decoded.skipped.empty())
    return fail("the code's save has " + std::to_string(decoded.skipped.size()) + " unreadable entries (" +
                decoded.skipped.front() + (decoded.skipped.size() > 1 ? "; ..." : "") + ")");
  if (decoded.entries.empty()) return fail("the code holds an empty save");
  if (validate)
    if (std::optional<std::string> why = validate(decoded.entries))
      return fail("the code's save cannot be this game's: " + *why);
  Contents out;
  out.entries = std::move(decoded.entries);
  if (const json::Value* game = doc->Find("game"); game && game->IsString()) out.game = game->AsString();
  if (const json::Value* when = doc->Find("exported"); when && when->IsString()) out.exported = when->AsString();
  return out;
}

}  // namespace SaveCode
