// TrueTypeMetrics: the same glyphs, advances and line metrics as FreeType for the installed
// DejaVu fonts (and for variants of them that take the other paths through the tables),
// both character map formats on fonts built here, and a message for every damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/render/CairoFonts.h"
#include "platform/render/TrueTypeMetrics.h"
#include "support/ScratchDir.h"

namespace {

// Writes in big-endian order, as TrueType files store numbers, over bytes that must already exist.
// Bits above the lower 16 are dropped.
void Put16(std::string& s, std::size_t at, std::uint32_t v) {
  s[at] = static_cast<char>(v >> 8 & 0xFF);
  s[at + 1] = static_cast<char>(v & 0xFF);
}
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
  Put16(s, at, v >> 16);
  Put16(s, at + 2, v & 0xFFFF);
}
// Grows the string by two bytes first, because Put16 only overwrites.
void Append16(std::string& s, std::uint32_t v) {
  s.append(2, '\0');
  Put16(s, s.size() - 2, v);
}
void Append32(std::string& s, std::uint32_t v) {
  s.append(4, '\0');
  Put32(s, s.size() - 4, v);
}
std::uint32_t Get16(const std::string& s, std::size_t at) {
  // Each byte goes through unsigned char, since a plain char may be signed and 0xFF would then
  // spread ones over the higher bits.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 8 | static_cast<unsigned char>(s[at + 1]);
}
std::uint32_t Get32(const std::string& s, std::size_t at) { return Get16(s, at) << 16 | Get16(s, at + 2); }

// The directory record of a table in a font's own bytes, or npos.
std::size_t RecordOf(const std::string& font, std::string_view tag) {
  // The table count is at byte 4 and the 16-byte records start at byte 12. A record holds the tag,
  // checksum, offset and length, four bytes each, so callers add 8 for the offset and 12 for the
  // length.
  for (std::size_t i = 0, n = Get16(font, 4); i < n; ++i)
    if (font.compare(12 + i * 16, 4, tag) == 0) return 12 + i * 16;
  return std::string::npos;
}
// Only for tags the font has, as npos is not checked for here.
std::size_t TableOf(const std::string& font, std::string_view tag) { return Get32(font, RecordOf(font, tag) + 8); }

using Encoding = std::pair<std::uint32_t, std::uint32_t>;  // platform, encoding

// Gives every cmap record with encoding `from` the encoding `to`.
void Reencode(std::string& font, Encoding from, Encoding to) {
  // A cmap starts with a version and a record count. From byte 4 come 8-byte records of platform,
  // encoding and subtable offset. Only the labels change here: the subtables stay in place, so a
  // map can be hidden from a reader without moving any byte.
  const std::size_t cmap = TableOf(font, "cmap");
  for (std::size_t i = 0, n = Get16(font, cmap + 2); i < n; ++i) {
    const std::size_t r = cmap + 4 + i * 8;
    if (Encoding{Get16(font, r), Get16(font, r + 2)} != from) continue;
    Put16(font, r, to.first);
    Put16(font, r + 2, to.second);
  }
}

constexpr Encoding kSymbol{3, 0};  // a map FreeType and we both pass over

// ---- Fonts built here: a handful of glyphs, so each case shows what it is about ----

// Code points first..last map to consecutive glyphs from `glyph`; format 4 writes them as
// an idDelta segment, or through its glyph array when `viaArray`.
struct Mapping {
  // Both ends are inclusive. Format4 and Format12 write the ranges in the order given, so a valid
  // subtable needs them sorted by code point and free of overlaps.
  char32_t first, last;
  std::uint32_t glyph;
  bool viaArray = false;
};

std::string Format4(const std::vector<Mapping>& ranges) {
  const std::size_t n = ranges.size() + 1;  // and the closing U+FFFF segment
  // Format 4 keeps its segments as parallel arrays, so each segment adds one entry to each of the
  // first four strings. Only segments that go through the array add to glyphs.
  std::string ends, starts, deltas, offsets, glyphs;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const Mapping& m = ranges[i];
    Append16(ends, m.last);
    Append16(starts, m.first);
    if (m.viaArray) {
      // With a zero delta the numbers read from the glyph array are used as they are.
      Append16(deltas, 0);
      // The offset counts bytes from its own place in the offsets array: past the entries still to
      // come, then past the glyph numbers already written. For the second of kBmpMappings' four
      // ranges n is 5 and i is 1, which gives (5 - 1) * 2 + 0 = 8.
      Append16(offsets, static_cast<std::uint32_t>((n - i) * 2 + glyphs.size()));
      for (char32_t c = m.first; c <= m.last; ++c) Append16(glyphs, m.glyph + (c - m.first));
    } else {
      // The delta is added modulo 65536, so a negative one wraps. For 'A' (65) to glyph 1 it is
      // -64, stored as 0xFFC0, and 0x41 + 0xFFC0 = 0x10001 leaves 1 in 16 bits.
      Append16(deltas, (m.glyph - m.first) & 0xFFFF);
      Append16(offsets, 0);
    }
  }
  Append16(ends, 0xFFFF);
  Append16(starts, 0xFFFF);
  // U+FFFF plus 1 wraps to 0, so the closing segment yields the missing glyph.
  Append16(deltas, 1);
  Append16(offsets, 0);
  std::string s;
  Append16(s, 4);
  // The length is a 14-byte head, 2 bytes of padding, 8 bytes per segment and the glyph array. For
  // kBmpMappings this is 16 + 5 * 8 + 4 = 60.
  Append16(s, static_cast<std::uint32_t>(16 + n * 8 + glyphs.size()));
  Append16(s, 0);
  // The format stores twice the segment count, so 5 segments are written as 10.
  Append16(s, static_cast<std::uint32_t>(n * 2));
  s.append(6, '\0');  // searchRange, entrySelector, rangeShift: only hints for a search
  // The order is fixed by the format. The two zero bytes after the end codes are its padding, and
  // the offsets must stand directly before the glyph array because they are measured into it.
  return s + ends + std::string(2, '\0') + starts + deltas + offsets + glyphs;
}

std::string Format12(const std::vector<Mapping>& ranges) {
  std::string s;
  Append16(s, 12);
  Append16(s, 0);
  // The head takes 16 bytes and each group 12, so the five groups of kFullMappings make 76. Unlike
  // format 4, the length and the code points are 32 bits wide.
  Append32(s, static_cast<std::uint32_t>(16 + ranges.size() * 12));
  Append32(s, 0);
  Append32(s, static_cast<std::uint32_t>(ranges.size()));
  for (const Mapping& m : ranges) {
    Append32(s, m.first);
    Append32(s, m.last);
    Append32(s, m.glyph);
  }
  return s;
}

// Unicode variation sequences: a Unicode-platform subtable in a format we do not read.
std::string Format14() {
  std::string s;
  Append16(s, 14);
  // The length covers the whole subtable: 2 bytes of format, 4 of length and 4 for a count of zero
  // records.
  Append32(s, 10);
  Append32(s, 0);
  return s;
}

struct CmapEntry {
  std::uint32_t platform, encoding;
  std::string subtable;
};

struct FontPlan {
  std::uint32_t unitsPerEm = 1000;
  std::vector<std::uint32_t> advances{500, 600, 700};  // glyphs past these share the last
  // Glyphs 0 to 4 exist. With three advances, glyphs 3 and 4 both take the last one, 700.
  std::uint32_t glyphCount = 5;
  std::vector<CmapEntry> cmaps;
};

// Glyph 5 and up do not exist: those mappings must give the missing glyph.
const std::vector<Mapping> kBmpMappings = {{U'A', U'C', 1}, {U'a', U'b', 3, true}, {U'Ж', U'Ж', 2}, {U'я', U'я', 7}};
// The last range lies beyond U+FFFF, where the 16-bit codes of format 4 cannot reach.
const std::vector<Mapping> kFullMappings = {
    {U'A', U'C', 1}, {U'a', U'b', 3}, {U'Ж', U'Ж', 2}, {U'я', U'я', 7}, {0x1F600, 0x1F600, 4}};

FontPlan StandardPlan() {
  FontPlan p;
  // The order matters to the damage cases: they reach format 4 as subtable[0] and format 12 as
  // subtable[1].
  p.cmaps = {{3, 1, Format4(kBmpMappings)}, {3, 10, Format12(kFullMappings)}};
  return p;
}

struct BuiltFont {
  std::string bytes;
  std::map<std::string, std::size_t> table;  // where each table starts
  std::vector<std::size_t> subtable;         // where each cmap subtable starts
  // Searches the bytes as they are now, so it must be called before a change that spoils the
  // directory or the tag.
  std::size_t Record(std::string_view tag) const { return RecordOf(bytes, tag); }
};

BuiltFont Build(const FontPlan& plan) {
  std::string cmap;
  Append16(cmap, 0);
  Append16(cmap, static_cast<std::uint32_t>(plan.cmaps.size()));
  std::vector<std::size_t> subtableAt;
  // Subtable offsets count from the start of the cmap, after its 4-byte head and 8 bytes per
  // record. With two maps the first subtable is at 20 and the second follows directly.
  std::size_t at = 4 + plan.cmaps.size() * 8;
  for (const CmapEntry& e : plan.cmaps) {
    Append16(cmap, e.platform);
    Append16(cmap, e.encoding);
    Append32(cmap, static_cast<std::uint32_t>(at));
    subtableAt.push_back(at);
    at += e.subtable.size();
  }
  for (const CmapEntry& e : plan.cmaps) cmap += e.subtable;

  std::string head(54, '\0');
  Put32(head, 0, 0x00010000);
  Put32(head, 12, 0x5F0F3CF5);
  // The units per em are at byte 18 of head. Advances are divided by them to get em fractions.
  Put16(head, 18, plan.unitsPerEm);
  std::string hhea(36, '\0');
  Put32(hhea, 0, 0x00010000);
  Put16(hhea, 4, 800);
  // Negative numbers are stored in two's complement, so -200 becomes 0xFF38.
  Put16(hhea, 6, static_cast<std::uint16_t>(-200));
  // Bytes 34 and 35 say how many glyphs have a full entry in hmtx. This must agree with the
  // entries written next.
  Put16(hhea, 34, static_cast<std::uint32_t>(plan.advances.size()));
  std::string hmtx;
  for (std::uint32_t a : plan.advances) {
    Append16(hmtx, a);
    Append16(hmtx, 0);
  }
  // Glyphs past the full entries store only a 2-byte side bearing and no advance. The default plan
  // takes 3 * 4 + 2 * 2 = 16 bytes.
  for (std::size_t g = plan.advances.size(); g < plan.glyphCount; ++g) Append16(hmtx, 0);
  std::string maxp(6, '\0');
  Put32(maxp, 0, 0x00005000);
  Put16(maxp, 4, plan.glyphCount);
  std::string os2(78, '\0');
  Put16(os2, 0, 1);
  // The typographic ascender and descender differ from the 800 and -200 in hhea, so the two
  // sources can be told apart.
  Put16(os2, 68, 700);
  Put16(os2, 70, static_cast<std::uint16_t>(-300));

  // No padding after the last table, so every shorter prefix cuts into a table.
  const std::vector<std::pair<std::string, const std::string*>> tables = {
      {"OS/2", &os2}, {"cmap", &cmap}, {"head", &head}, {"hhea", &hhea}, {"maxp", &maxp}, {"hmtx", &hmtx}};
  BuiltFont f;
  Append32(f.bytes, 0x00010000);
  Append16(f.bytes, static_cast<std::uint32_t>(tables.size()));
  f.bytes.append(6, '\0');
  // Tables begin after the 12-byte head and the directory, at 12 + 6 * 16 = 108 for these six.
  std::size_t offset = 12 + tables.size() * 16;
  for (const auto& [tag, body] : tables) {
    f.bytes += tag;
    // The checksum stays 0. The undamaged font must load with it, so a reader that insisted on
    // checksums would fail these tests.
    Append32(f.bytes, 0);
    Append32(f.bytes, static_cast<std::uint32_t>(offset));
    // The record gives the true length, without the padding.
    Append32(f.bytes, static_cast<std::uint32_t>(body->size()));
    f.table[tag] = offset;
    // Each table starts at a multiple of four. OS/2 has 78 bytes, which round up to 80, so the
    // cmap starts at 108 + 80 = 188.
    offset += (body->size() + 3) / 4 * 4;
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    f.bytes += *tables[i].second;
    // Must add exactly the bytes that the offsets above allow for: 78 % 4 is 2, so two zeros
    // follow OS/2. The outer remainder turns 4 into 0 for a table that already ends on a boundary.
    if (i + 1 < tables.size()) f.bytes.append((4 - tables[i].second->size() % 4) % 4, '\0');
  }
  // Turns offsets within the cmap into positions in the file, for patching. In the standard plan
  // the first subtable is at 188 + 20 = 208 and the second at 208 + 60 = 268.
  for (std::size_t s : subtableAt) f.subtable.push_back(f.table["cmap"] + s);
  return f;
}

// Uses one font for both faces, so a test of the table reading needs to build only one.
std::unique_ptr<TrueTypeMetrics> LoadBoth(const std::string& font, std::string* error) {
  return TrueTypeMetrics::Load(font, font, error);
}

// ---- The installed fonts, compared with FreeType ----

const char* const kFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
// Same order as kFiles and as the arguments of TrueTypeMetrics::Load: regular first, then bold.
constexpr FontFace kFaces[2] = {FontFace::Regular, FontFace::Bold};

struct Installed {
  std::string bytes[2];
  bool found = false;
};

Installed ReadInstalled() {
  Installed in;
  const std::string dir = CairoFonts::DefaultDirectory();
  for (int i = 0; i < 2; ++i) in.bytes[i] = ReadBytes(dir + "/" + kFiles[i]);
  // Both files are needed. If either comes back empty, the tests that compare with FreeType skip
  // instead of failing.
  in.found = !in.bytes[0].empty() && !in.bytes[1].empty();
  return in;
}

// Comparing bits allows no rounding difference at all and, unlike ==, tells 0 from -0.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Every code point below 0x530, the whole BMP in steps, the rest sparsely, and some that
// labels use or that no font has.
std::vector<char32_t> CodePointsToCompare() {
  std::vector<char32_t> cps;
  for (char32_t cp = 0; cp < 0x530; ++cp) cps.push_back(cp);
  for (char32_t cp = 0x530; cp < 0x10000; cp += 3) cps.push_back(cp);
  // The step of 101 is odd, so the samples pass through all low byte values and do not keep
  // hitting the same place in each block of 256.
  for (char32_t cp = 0x10000; cp < 0x110000; cp += 101) cps.push_back(cp);
  // 0x10FFFF is the last Unicode code point and 0x110000 the first number past it, which must be
  // handled like any other unmapped one.
  for (char32_t cp : {0x2026, 0x20BD, 0x221E, 0x1F600, 0xFFFD, 0xFFFE, 0xFFFF, 0xE000, 0x1D400, 0x10FFFF, 0x110000})
    cps.push_back(cp);
  return cps;
}

}  // namespace

TEST(TrueTypeMetrics, MapsCodePointsThroughEitherSubtableFormat) {
  struct Case {
    const char* name;
    CmapEntry map;
    const std::vector<Mapping>* mappings;
  };
  const Case cases[] = {
      {"format 4", {3, 1, Format4(kBmpMappings)}, &kBmpMappings},
      {"format 12", {3, 10, Format12(kFullMappings)}, &kFullMappings},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FontPlan plan;
    // The font gets this one map only, so a failure in one format cannot be covered up by the
    // other.
    plan.cmaps = {c.map};
    std::string error;
    auto m = LoadBoth(Build(plan).bytes, &error);
    ASSERT_TRUE(m) << error;
    auto expectGlyph = [&](char32_t cp, std::uint32_t glyph) {
      // The index is capped at the last stored advance: glyph 4 uses entry 2 and gives 700 / 1000,
      // glyph 0 gives 500 / 1000. The division is done in float because the result is compared bit
      // for bit.
      const float advance = static_cast<float>(plan.advances[std::min<std::size_t>(glyph, plan.advances.size() - 1)]) /
                            static_cast<float>(plan.unitsPerEm);
      for (FontFace face : kFaces) {
        EXPECT_EQ(m->GlyphIndex(face, cp), glyph) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
        EXPECT_EQ(Bits(m->Advance(face, cp)), Bits(advance)) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
      }
    };
    for (const Mapping& r : *c.mappings)
      for (char32_t cp = r.first; cp <= r.last; ++cp) {
        // Glyph numbers rise with the code point: 'A' to 'C' give 1 to 3. U+044F maps to 7, which
        // is past the five glyphs, so 0 is expected.
        const std::uint32_t glyph = r.glyph + (cp - r.first);
        expectGlyph(cp, glyph < plan.glyphCount ? glyph : 0);  // a glyph the font lacks is the missing one
      }
    // Around and between the mapped ranges nothing is mapped: the missing glyph.
    for (char32_t cp : {U'@', U'D', U'`', U'c', U'Е', U'ё', char32_t{0xFFFF}, char32_t{0x1F601}, char32_t{0x10FFFF}})
      expectGlyph(cp, 0);
  }
}

TEST(TrueTypeMetrics, PrefersWindowsFullUnicodeThenBmpThenTheUnicodePlatform) {
  // Each subtable maps 'A' to its own glyph: the glyph shows which one was read.
  auto mapA = [](std::uint32_t glyph, bool full) {
    // Format 12 stands for the full maps and format 4 for the 16-bit ones, so the order of
    // preference is tried across both formats.
    return full ? Format12({{U'A', U'A', glyph}}) : Format4({{U'A', U'A', glyph}});
  };
  struct Case {
    std::vector<CmapEntry> maps;
    std::uint32_t glyph;
  };
  // The labels decide before the position does: (3, 10) wins whether first or last, and (3, 1)
  // beats even a full (0, 4) map. A (0, 5) map in format 14 is passed over, and so are (1, 0) and
  // (3, 0).
  const Case cases[] = {
      {{{0, 3, mapA(1, false)}, {3, 1, mapA(2, false)}, {3, 10, mapA(3, true)}}, 3},
      {{{3, 10, mapA(3, true)}, {3, 1, mapA(2, false)}, {0, 4, mapA(4, true)}}, 3},
      {{{0, 3, mapA(1, false)}, {3, 1, mapA(2, false)}, {0, 4, mapA(4, true)}}, 2},
      {{{0, 3, mapA(1, false)}, {0, 4, mapA(4, true)}}, 4},
      {{{0, 4, mapA(4, true)}, {0, 3, mapA(1, false)}}, 4},
      {{{0, 0, mapA(1, false)}, {0, 3, mapA(3, false)}}, 3},  // among equals the last, as FreeType
      {{{0, 5, Format14()}, {0, 3, mapA(1, false)}}, 1},
      {{{1, 0, mapA(1, false)}, {3, 0, mapA(2, false)}, {0, 3, mapA(3, false)}}, 3},
  };
  for (const Case& c : cases) {
    FontPlan plan;
    plan.cmaps = c.maps;
    std::string error;
    auto m = LoadBoth(Build(plan).bytes, &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->GlyphIndex(FontFace::Regular, U'A'), c.glyph);
  }
}

TEST(TrueTypeMetrics, RejectsDamagedFontsWithAMessageNamingTheFaceAndTheFault) {
  // Makes format 4 the subtable that is read.
  auto onlyFormat4 = [](BuiltFont& f) { Reencode(f.bytes, {3, 10}, kSymbol); };
  // Fields of the standard subtables: format 4's arrays follow its 14-byte head, one entry
  // per segment (the closing one too); format 12's groups follow its 16-byte head.
  const std::size_t segCountX2 = (kBmpMappings.size() + 1) * 2;
  // Start codes follow the end codes and the 2-byte padding. With 5 segments segCountX2 is 10, so
  // segment 0 starts at byte 26 and segment 1 at 28.
  auto startCode = [=](std::size_t segment) { return 14 + segCountX2 + 2 + segment * 2; };
  // Three arrays of 10 bytes and the padding come before the offsets, so segment 1, the one that
  // uses the glyph array, has its offset at 14 + 30 + 2 + 2 = 48.
  auto idRangeOffset = [=](std::size_t segment) { return 14 + segCountX2 * 3 + 2 + segment * 2; };
  auto group = [](std::size_t g) { return std::size_t{16} + g * 12; };
  struct Case {
    const char* damage;
    std::function<void(BuiltFont&)> apply;
    // A part of the message that shows the right fault was found, so a font rejected for another
    // reason fails the case.
    const char* mentions;
  };
  const Case cases[] = {
      {"empty", [](BuiltFont& f) { f.bytes.clear(); }, "empty"},
      {"text", [](BuiltFont& f) { f.bytes = "this is a note, not a font file"; }, "not a TrueType"},
      {"collection", [](BuiltFont& f) { f.bytes.replace(0, 4, "ttcf"); }, "collection"},
      {"directory past the end", [](BuiltFont& f) { Put16(f.bytes, 4, 400); }, "directory"},
      {"offset past the end", [](BuiltFont& f) { Put32(f.bytes, f.Record("hmtx") + 8, f.bytes.size() + 1); }, "hmtx"},
      {"offset wrapping around",
       [](BuiltFont& f) {
         // Offset plus length is 0x100000010, which in 32 bits wraps to 0x10 and would look as if
         // it lay inside the file. The bounds check must not be fooled by that sum.
         Put32(f.bytes, f.Record("hhea") + 8, 0xFFFFFFF0u);
         Put32(f.bytes, f.Record("hhea") + 12, 0x20);
       },
       "hhea"},
      {"length past the end", [](BuiltFont& f) { Put32(f.bytes, f.Record("cmap") + 12, f.bytes.size()); }, "cmap"},
      {"no hmtx", [](BuiltFont& f) { f.bytes.replace(f.Record("hmtx"), 4, "hmtX"); }, "hmtx"},
      {"short head", [](BuiltFont& f) { Put32(f.bytes, f.Record("head") + 12, 20); }, "head"},
      {"unitsPerEm 0", [](BuiltFont& f) { Put16(f.bytes, f.table["head"] + 18, 0); }, "units per em"},
      {"no glyphs", [](BuiltFont& f) { Put16(f.bytes, f.table["maxp"] + 4, 0); }, "maxp"},
      {"numberOfHMetrics 0", [](BuiltFont& f) { Put16(f.bytes, f.table["hhea"] + 34, 0); }, "numberOfHMetrics"},
      {"more metrics than hmtx holds", [](BuiltFont& f) { Put16(f.bytes, f.table["hhea"] + 34, 1000); }, "hmtx"},
      {"short OS/2", [](BuiltFont& f) { Put32(f.bytes, f.Record("OS/2") + 12, 60); }, "OS/2"},
      {"cmap without a Unicode map",
       [](BuiltFont& f) {
         // Both maps have to be relabelled, since either one alone would still serve as a Unicode
         // map.
         Reencode(f.bytes, {3, 1}, {1, 0});
         Reencode(f.bytes, {3, 10}, kSymbol);
       },
       "no Unicode"},
      {"cmap subtable outside", [](BuiltFont& f) { Put32(f.bytes, f.table["cmap"] + 8, 0xFFFF0); }, "cmap"},
      {"subtable list past the cmap", [](BuiltFont& f) { Put16(f.bytes, f.table["cmap"] + 2, 900); }, "cmap"},
      {"format 4 without segments",
       [&](BuiltFont& f) {
         onlyFormat4(f);
         // Byte 6 of a format 4 subtable holds twice the segment count. Zero leaves not even the
         // closing segment.
         Put16(f.bytes, f.subtable[0] + 6, 0);
       },
       "segment count"},
      {"format 4 odd segment count",
       [&](BuiltFont& f) {
         onlyFormat4(f);
         // The stored number is a doubled count, so an odd one cannot be right.
         Put16(f.bytes, f.subtable[0] + 6, 7);
       },
       "segment count"},
      {"format 4 shorter than its segments",
       [&](BuiltFont& f) {
         onlyFormat4(f);
         // 24 bytes hold the 14-byte head and the 10 bytes of end codes, with nothing left for the
         // other arrays.
         Put16(f.bytes, f.subtable[0] + 2, 24);
       },
       "truncated"},
      {"format 4 segments out of order",
       [&](BuiltFont& f) {
         onlyFormat4(f);
         // The segment 'a' to 'b' now starts at 'B', inside the 'A' to 'C' before it.
         Put16(f.bytes, f.subtable[0] + startCode(1), U'B');
       },
       "out of order"},
      {"format 4 reversed segment",
       [&](BuiltFont& f) {
         onlyFormat4(f);
         // The first segment ends at 'C', so starting at 'D' turns it round.
         Put16(f.bytes, f.subtable[0] + startCode(0), U'D');
       },
       "before it starts"},
      {"format 4 glyph array past the end",
       [&](BuiltFont& f) {
         onlyFormat4(f);
         // 0x7000 is 28672 bytes, far beyond a subtable of 60.
         Put16(f.bytes, f.subtable[0] + idRangeOffset(1), 0x7000);
       },
       "points past"},
      {"format 12 more groups than its length", [](BuiltFont& f) { Put32(f.bytes, f.subtable[1] + 12, 1000); },
       "truncated"},
      {"format 12 longer than the cmap", [](BuiltFont& f) { Put32(f.bytes, f.subtable[1] + 4, 0x10000); }, "truncated"},
      {"format 12 groups out of order", [&](BuiltFont& f) { Put32(f.bytes, f.subtable[1] + group(1), U'B'); },
       "out of order"},
      {"format 12 reversed group", [&](BuiltFont& f) { Put32(f.bytes, f.subtable[1] + group(0) + 4, 0x40); },
       "before it starts"},
  };
  const std::string good = Build(StandardPlan()).bytes;
  for (const Case& c : cases) {
    // Built afresh for each case, because apply changes the font in place and damage must not add
    // up.
    BuiltFont damaged = Build(StandardPlan());
    c.apply(damaged);
    // The damaged font takes each place in turn beside a good one, which shows that both are
    // checked and that the message names the right face.
    for (int slot = 0; slot < 2; ++slot) {
      SCOPED_TRACE(std::string(c.damage) + (slot ? " in the bold font" : " in the regular font"));
      std::string error;
      auto m = slot ? TrueTypeMetrics::Load(good, damaged.bytes, &error)
                    : TrueTypeMetrics::Load(damaged.bytes, good, &error);
      EXPECT_EQ(m, nullptr);
      EXPECT_NE(error.find(slot ? "bold font: " : "regular font: "), std::string::npos) << error;
      EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
      // The message has to fit on one line.
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
  // The counterpart to the cases above: the undamaged font loads, so each rejection comes from its
  // damage and not from the way the font is built.
  std::string error;
  EXPECT_TRUE(LoadBoth(good, &error)) << error;
}

TEST(TrueTypeMetrics, RejectsEveryTruncatedFont) {
  auto expectRejected = [](const std::string& font, std::size_t length) {
    std::string error;
    EXPECT_EQ(LoadBoth(font.substr(0, length), &error), nullptr) << length << " bytes";
    EXPECT_FALSE(error.empty()) << length << " bytes";
  };
  const std::string built = Build(StandardPlan()).bytes;
  // Tries every length short of the full one, from the empty file to one missing byte.
  for (std::size_t length = 0; length < built.size(); ++length) expectRejected(built, length);

  const Installed installed = ReadInstalled();
  // The prefixes of the built font have been checked by now. Only the part that needs the
  // installed fonts is skipped.
  if (!installed.found) GTEST_SKIP() << "DejaVu fonts not installed (Debian: fonts-dejavu-core)";
  for (const std::string& font : installed.bytes) {
    // Installed fonts are cut at 48 evenly spread lengths, the first of them 0, instead of at
    // every byte.
    for (std::size_t i = 0; i < 48; ++i) expectRejected(font, font.size() * i / 48);
    for (std::size_t i = 0, n = Get16(font, 4); i < n; ++i) {
      // The end of each table is its offset plus its length. Cutting one byte before it leaves
      // that table incomplete, and the font must be refused whichever table it is.
      const std::size_t end = std::size_t{Get32(font, 12 + i * 16 + 8)} + Get32(font, 12 + i * 16 + 12);
      expectRejected(font, end - 1);
    }
  }
}

TEST(TrueTypeMetricsMatchesFreeType, GlyphsAdvancesAndLineMetrics) {
  const Installed installed = ReadInstalled();
  if (!installed.found) GTEST_SKIP() << "DejaVu fonts not installed (Debian: fonts-dejavu-core)";
  // Each variant sends both readers down another path through the tables.
  struct Variant {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  // The patches write to known fields: OS/2 byte 62 holds the selection flags, whose bit 0x80 asks
  // for the typographic metrics, and 68 holds the typographic ascender. In hhea, 4 is the ascender
  // and 34 the number of full metrics. In maxp, 4 is the glyph count.
  const Variant variants[] = {
      {"as installed", [](std::string&) {}},
      {"OS/2 asks for its typographic metrics",
       [](std::string& f) { Put16(f, TableOf(f, "OS/2") + 62, Get16(f, TableOf(f, "OS/2") + 62) | 0x80); }},
      {"hhea without ascender and descender", [](std::string& f) { Put32(f, TableOf(f, "hhea") + 4, 0); }},
      {"no ascender in hhea or the typographic metrics",
       [](std::string& f) {
         // Ascender and descender are neighbouring 16-bit fields, so one 32-bit zero clears both.
         // The next line does the same to the typographic pair, which forces both readers on to
         // another source.
         Put32(f, TableOf(f, "hhea") + 4, 0);
         Put32(f, TableOf(f, "OS/2") + 68, 0);
       }},
      {"only 100 full horizontal metrics", [](std::string& f) { Put16(f, TableOf(f, "hhea") + 34, 100); }},
      {"fewer glyphs than the character map names", [](std::string& f) { Put16(f, TableOf(f, "maxp") + 4, 1000); }},
      {"16-bit character maps only",
       [](std::string& f) {
         // Hides the full maps of the Windows and Unicode platforms, so both readers must use a
         // 16-bit one.
         Reencode(f, {3, 10}, kSymbol);
         Reencode(f, {0, 4}, kSymbol);
       }},
      {"Unicode platform maps only",
       [](std::string& f) {
         Reencode(f, {3, 10}, kSymbol);
         Reencode(f, {3, 1}, kSymbol);
       }},
      {"the 16-bit Unicode platform map only",
       [](std::string& f) {
         Reencode(f, {3, 10}, kSymbol);
         Reencode(f, {3, 1}, kSymbol);
         Reencode(f, {0, 4}, kSymbol);
       }},
  };
  const std::vector<char32_t> cps = CodePointsToCompare();
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    ScratchDir dir;
    std::string bytes[2] = {installed.bytes[0], installed.bytes[1]};
    for (int i = 0; i < 2; ++i) {
      // Both readers get the same patched bytes: FreeType from files in the scratch directory,
      // under the installed names, and ours from memory.
      v.apply(bytes[i]);
      WriteBytes(dir.path() / kFiles[i], bytes[i]);
    }
    std::string error;
    auto freetype = CairoFonts::Load(dir.path().string(), &error);
    ASSERT_TRUE(freetype) << error;
    auto ours = TrueTypeMetrics::Load(bytes[0], bytes[1], &error);
    ASSERT_TRUE(ours) << error;
    for (FontFace face : kFaces) {
      SCOPED_TRACE(face == FontFace::Bold ? "bold" : "regular");
      // Line metrics are compared per variant as well, since several variants change nothing but
      // where these come from.
      EXPECT_EQ(Bits(ours->Ascent(face)), Bits(freetype->Ascent(face))) << ours->Ascent(face);
      EXPECT_EQ(Bits(ours->Descent(face)), Bits(freetype->Descent(face))) << ours->Descent(face);
      // Counted rather than asserted one by one, so a fault reads as one line, not thousands.
      std::size_t mismatches = 0, unmapped = 0;
      std::string first;
      for (char32_t cp : cps) {
        const std::uint32_t glyph = ours->GlyphIndex(face, cp);
        const float advance = ours->Advance(face, cp);
        unmapped += glyph == 0;
        // A code point counts as equal only if both the glyph and the advance agree, the advance
        // to the last bit.
        if (glyph == freetype->GlyphIndex(face, cp) && Bits(advance) == Bits(freetype->Advance(face, cp))) continue;
        // Only the first mismatch is described. The counter goes up after the comparison, so it is
        // still 0 just once.
        if (mismatches++ == 0)
          first = "U+" + std::to_string(static_cast<unsigned>(cp)) + ": glyph " + std::to_string(glyph) + " advance " +
                  std::to_string(advance) + ", FreeType glyph " + std::to_string(freetype->GlyphIndex(face, cp)) +
                  " advance " + std::to_string(freetype->Advance(face, cp));
      }
      EXPECT_EQ(mismatches, 0u) << "first (decimal code point) " << first;
      // Both must be met: the comparison covers mapped glyphs and the missing one.
      EXPECT_GT(unmapped, 0u);
      EXPECT_LT(unmapped, cps.size());
    }
  }
}

TEST(TrueTypeMetricsMatchesFreeType, MeasuresLinesAlike) {
  const Installed installed = ReadInstalled();
  if (!installed.found) GTEST_SKIP() << "DejaVu fonts not installed (Debian: fonts-dejavu-core)";
  std::string error;
  auto freetype = CairoFonts::Load(CairoFonts::DefaultDirectory(), &error);
  ASSERT_TRUE(freetype) << error;
  auto ours = TrueTypeMetrics::Load(installed.bytes[0], installed.bytes[1], &error);
  ASSERT_TRUE(ours) << error;
  const char* lines[] = {"Огонь по дракону!",   "Перегрев: 100%",         "Улучшить пушку — 1 250 ₽",
                         "Fire at the dragon!", "Overheat… ∞ upgrades 😀", "Ёжик и WWW"};
  // The same MeasureLine runs over both metrics, so differing bits point to the metrics and not to
  // the summing. The lines mix Cyrillic, Latin, symbols and an emoji beyond U+FFFF, and one size
  // is not a whole number.
  for (const char* line : lines)
    for (FontFace face : kFaces)
      for (float size : {13.0f, 36.0f, 47.5f})
        EXPECT_EQ(Bits(MeasureLine(*ours, line, face, size)), Bits(MeasureLine(*freetype, line, face, size)))
            << line << " at " << size << (face == FontFace::Bold ? " bold" : " regular");
}
