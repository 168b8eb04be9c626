// SaveCode: a whole store as one line of text a player can keep, mail or paste into a
// chat, and read back exactly:
//
//   OVERHEAT-1-1a2b3c4d-eyJjb2RlIjoxLCJnYW1lIjoi...
//
// "OVERHEAT", the code's version, the CRC-32 of the payload in eight hex digits, and the
// payload in base64 without padding: the JSON text
//
//   {"code":1,"game":"<game version>","exported":"2026-12-23T12:00:00","save":<document>}
//
// where <document> is the store in DocumentPrefs' form, every value exact. Only letters,
// digits, '+', '/' and '-' appear: no character a chat turns into markup or a link, and
// white space that a chat or a mailer breaks the line with is ignored when reading.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prefs.h"

namespace SaveCode {

inline constexpr const char* Prefix = "OVERHEAT";
inline constexpr int Version = 1;

struct Contents {
  std::vector<Prefs::Entry> entries;
  std::string game;      // the game version that wrote it
  std::string exported;  // local time, YYYY-MM-DDTHH:MM:SS
};

std::string Encode(const Contents& contents);

// Whether entries can be a save of the game: nothing when they can, else why not. The
// game knows its keys; the code only carries them.
using Validator = std::function<std::optional<std::string>(const std::vector<Prefs::Entry>& entries)>;

// The contents, or nothing with `problem` saying what is wrong: not a code of ours, a
// code of a newer version (`newer` then set), damaged or cut short (the checksum),
// entries that do not read, or entries `validate` refuses.
std::optional<Contents> Decode(const std::string& text, std::string* problem, bool* newer = nullptr,
                               const Validator& validate = nullptr);

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320).
std::uint32_t Crc32(const std::string& bytes);

}  // namespace SaveCode
