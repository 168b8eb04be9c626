// The save code: a whole store through one line of text and back bit for bit, in
// characters a chat leaves alone, and any damage to the line refused with its reason.
#include "platform/SaveCode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform/FloatBits.h"

namespace {

// Builds one store of awkward entries and sends it through Encode and Decode, whole or altered on
// the way. Decode gives an empty result for a code it refuses and writes the reason into the
// string passed to it. The tests start from the same sample, so the round trip, the added white
// space and the damage are all tried on the same content.
SaveCode::Contents Sample() {
  SaveCode::Contents c;
  c.game = "1.2.3";
  c.exported = "2026-12-23T12:00:00";
  // These are values a conversion through text easily loses: negative zero, a NaN with its quiet
  // bit clear, bytes that are not valid UTF-8, a line break with quotes, and the smallest 32-bit
  // integer.
  c.entries = {
      {"Lvl", Prefs::Value{std::int32_t{41}}},
      {"Money", Prefs::Value{123456.5f}},
      {"BankMoney", Prefs::Value{-0.0f}},
      {"Odd NaN", Prefs::Value{FloatOfBits(0x7fa00001u)}},
      {"Минипушка (+10% к урону)", Prefs::Value{std::int32_t{7}}},
      {"LastUpdate", Prefs::Value{std::string("63791234567890.1")}},
      {"raw \xff bytes", Prefs::Value{std::string("\x01\xfe\n\"quoted\"")}},
      {"Min", Prefs::Value{std::numeric_limits<std::int32_t>::min()}},
  };
  return c;
}

TEST(SaveCode, AStoreGoesThroughOneChatSafeLineAndBackBitForBit) {
  const SaveCode::Contents in = Sample();
  const std::string code = SaveCode::Encode(in);
  EXPECT_EQ(code.rfind("OVERHEAT-1-", 0), 0u) << code;
  for (char c : code)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '-') << "'" << c << "'";

  std::string problem;
  const auto out = SaveCode::Decode(code, &problem);
  ASSERT_TRUE(out) << problem;
  EXPECT_EQ(out->game, "1.2.3");
  EXPECT_EQ(out->exported, "2026-12-23T12:00:00");
  ASSERT_EQ(out->entries.size(), in.entries.size());
  for (std::size_t i = 0; i < in.entries.size(); ++i) {
    const auto& a = in.entries[i];
    // Entries are looked up by key, so the order in which they come back is left open.
    const auto match = std::find_if(out->entries.begin(), out->entries.end(),
                                    [&](const Prefs::Entry& e) { return e.key == a.key; });
    ASSERT_NE(match, out->entries.end()) << a.key;
    // The type has to match first, because std::get below throws on a variant that holds another
    // one.
    ASSERT_EQ(match->value.index(), a.value.index()) << a.key;
    // Floats are compared by their bits: a NaN is unequal even to itself, and -0.0 equals 0.0, so
    // == would fail on the one and miss a lost sign on the other.
    if (const auto* f = std::get_if<float>(&a.value))
      EXPECT_EQ(BitsOf(std::get<float>(match->value)), BitsOf(*f)) << a.key;
    else
      EXPECT_EQ(match->value, a.value) << a.key;
  }
}

TEST(SaveCode, WhiteSpaceAChatOrAMailerAddsIsIgnored) {
  const std::string code = SaveCode::Encode(Sample());
  std::string wrapped = "  \n";
  for (std::size_t i = 0; i < code.size(); i += 60) wrapped += code.substr(i, 60) + "\r\n\t ";
  std::string problem;
  EXPECT_TRUE(SaveCode::Decode(wrapped, &problem)) << problem;
}

TEST(SaveCode, DamagedTruncatedForeignAndNewerCodesAreRefusedWithTheirReason) {
  const std::string code = SaveCode::Encode(Sample());
  std::string flipped = code;
  // Picks a letter that surely differs from the one there: an A becomes B, anything else becomes
  // A.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  std::string newer = code;
  // The first ten characters are the name and the format number; the rest stays intact, so the
  // number alone must cause the refusal.
  newer.replace(0, 10, "OVERHEAT-2");
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty", "", "no save code"},
      {"another text", "hello there", "not an Overheat save code"},
      {"cut in half", code.substr(0, code.size() / 2), "damaged or cut short"},
      {"cut after the prefix", code.substr(0, 12), "cut short"},
      {"one letter changed", flipped, "checksum does not match"},
      {"a character no code has", code + "*", "damaged or cut short"},
      {"a newer code", newer, "newer version of the game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    EXPECT_FALSE(SaveCode::Decode(c.text, &problem));
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

TEST(SaveCode, Crc32IsTheUsualOne) {
  EXPECT_EQ(SaveCode::Crc32(""), 0u);
  // The widely published check value of CRC-32 for these nine digits.
  EXPECT_EQ(SaveCode::Crc32("123456789"), 0xCBF43926u);
}

}  // namespace
