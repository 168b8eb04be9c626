// Reading the sfnt tables TrueTypeMetrics needs (head, hhea, maxp, hmtx, OS/2, cmap).
// Every structure is checked against the bytes at load, and every read is checked again,
// so a damaged file is a message, never a read past the end.
#include "platform/render/TrueTypeMetrics.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

// Big-endian reads that give 0 outside the bytes: lookups after load stay safe even if a
// check at load were ever to miss a case.
class Bytes {
 public:
  // Only a view: the string must outlive it and stay unchanged meanwhile.
  explicit Bytes(std::string_view s) : p_(reinterpret_cast<const unsigned char*>(s.data())), size_(s.size()) {}
  std::size_t size() const { return size_; }
  // Compares with a subtraction because at + n could wrap around for huge values read from a file.
  // With 10 bytes, 2 at offset 8 fit and 3 do not.
  bool Has(std::size_t at, std::size_t n) const { return at <= size_ && n <= size_ - at; }
  std::uint16_t U16(std::size_t at) const {
    return Has(at, 2) ? static_cast<std::uint16_t>(p_[at] << 8 | p_[at + 1]) : 0;
  }
  // The same 16 bits read as two's complement: 0xFF38 is -200.
  std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const {
    return Has(at, 4) ? static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2) : 0;
  }

 private:
  const unsigned char* p_;
  std::size_t size_;
};

// Offsets count from the start of the file. The flag tells an absent table from one that is
// present with length 0.
struct Table {
  std::size_t offset = 0, length = 0;
  bool found = false;
};

// Packs four letters in the order the file stores them, so a tag compares directly with a U32
// read: "head" is 0x68656164. Going through unsigned char stops a high letter from spreading its
// sign bit.
constexpr std::uint32_t Tag(const char (&t)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(t[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[3]));
}

// Bytes outside printable ASCII become '?', since a damaged directory can hold anything and the
// text ends up in a message.
std::string TagText(std::uint32_t tag) {
  std::string s = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>(tag >> shift & 0xFF);
    s += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return s + "'";
}

std::string Number(std::uint64_t n) {
  // The largest 64-bit number has 20 digits, so it fits with its terminator.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(n));
  return buf;
}

}  // namespace

// Face 0 is the regular font and face 1 the bold one. The bytes are moved in first because Parse
// records offsets into them, which LookUpGlyph and GlyphAdvance use later. The regular font is
// parsed first, so its message is the one reported when both are bad. A failure of either gives
// null; the error text is written only on failure, so callers must judge by the pointer.
std::unique_ptr<TrueTypeMetrics> TrueTypeMetrics::Load(std::string regularTtfBytes, std::string boldTtfBytes,
                                                       std::string* error) {
  std::unique_ptr<TrueTypeMetrics> metrics(new TrueTypeMetrics());
  metrics->faces_[0].bytes = std::move(regularTtfBytes);
  metrics->faces_[1].bytes = std::move(boldTtfBytes);
  if (!Parse(metrics->faces_[0], "regular font", error) || !Parse(metrics->faces_[1], "bold font", error))
    return nullptr;
  return metrics;
}

// Checks the tables in order of need and fills the face as it goes, so a failed face is left half
// filled; Load then discards the whole object.
bool TrueTypeMetrics::Parse(Face& f, const char* name, std::string* error) {
  const Bytes b(f.bytes);
  // Returns false so that a check can report and leave in one statement. A caller may pass no
  // error string.
  auto fail = [&](const std::string& what) {
    if (error) *error = std::string(name) + ": " + what;
    return false;
  };
  if (b.size() == 0) return fail("the file is empty");
  if (!b.Has(0, 12)) return fail("the file is too short for a font (" + Number(b.size()) + " bytes)");

  // The table directory. OpenType files with CFF outlines ('OTTO') keep the same tables.
  const std::uint32_t signature = b.U32(0);
  if (signature == Tag("ttcf")) return fail("the file is a font collection, not a single font");
  if (signature != 0x00010000u && signature != Tag("true") && signature != Tag("OTTO"))
    return fail("the file is not a TrueType font (unknown signature)");
  const std::size_t tableCount = b.U16(4);
  // The 12-byte header is followed by 16 bytes per table, so 10 tables need 172 bytes. The count
  // has 16 bits, so the product cannot overflow.
  if (!b.Has(12, tableCount * 16)) return fail("the table directory is truncated");
  Table head, hhea, maxp, hmtx, os2, cmap;
  const std::pair<std::uint32_t, Table*> wanted[] = {{Tag("head"), &head}, {Tag("hhea"), &hhea}, {Tag("maxp"), &maxp},
                                                     {Tag("hmtx"), &hmtx}, {Tag("OS/2"), &os2},  {Tag("cmap"), &cmap}};
  for (std::size_t i = 0; i < tableCount; ++i) {
    const std::size_t record = 12 + i * 16;
    const std::uint32_t tag = b.U32(record);
    const std::size_t offset = b.U32(record + 8), length = b.U32(record + 12);
    // Any table past the end means the file was cut short, even one we do not read.
    if (!b.Has(offset, length))
      return fail("the " + TagText(tag) + " table runs past the end of the file (truncated?)");
    // If a tag appears twice, the first record is kept.
    for (const auto& [t, table] : wanted)
      if (t == tag && !table->found) *table = Table{offset, length, true};
  }
  // OS/2 may be absent, since its values only adjust the ascent and descent taken from hhea.
  for (const auto& [t, table] : wanted)
    if (!table->found && t != Tag("OS/2")) return fail("the font has no " + TagText(t) + " table");
  auto tooShort = [&](const char* tag) { return fail(std::string("the '") + tag + "' table is too short"); };

  if (head.length < 54) return tooShort("head");
  const std::uint16_t unitsPerEm = b.U16(head.offset + 18);
  // Apart from rejecting nonsense, this keeps the divisions by units per em away from zero.
  if (unitsPerEm < 16 || unitsPerEm > 16384)
    return fail("the 'head' table gives " + Number(unitsPerEm) + " units per em (16 to 16384 expected)");
  f.unitsPerEm = static_cast<float>(unitsPerEm);

  if (maxp.length < 6) return tooShort("maxp");
  // LookUpGlyph checks its results against this count.
  f.glyphCount = b.U16(maxp.offset + 4);
  if (f.glyphCount == 0) return fail("the 'maxp' table says the font has no glyphs");

  if (hhea.length < 36) return tooShort("hhea");
  f.horizontalMetrics = b.U16(hhea.offset + 34);
  // GlyphAdvance subtracts 1 from this count, which would wrap around at zero.
  if (f.horizontalMetrics == 0) return fail("the 'hhea' table gives no horizontal metrics (numberOfHMetrics is 0)");
  // A full metric takes 4 bytes, its advance in the first two. Checking these is enough, as no
  // lookup goes past the last full metric.
  if (hmtx.length < std::size_t{f.horizontalMetrics} * 4)
    return fail("the 'hmtx' table is too short for its " + Number(f.horizontalMetrics) + " horizontal metrics");
  f.hmtx = hmtx.offset;

  // Ascender and descender as FreeType reports them: hhea's, unless OS/2 asks for its
  // typographic values (USE_TYPO_METRICS), or hhea has none and OS/2 stands in.
  std::int32_t ascender = b.S16(hhea.offset + 4), descender = b.S16(hhea.offset + 6);
  if (os2.found) {
    // 78 bytes reach the end of the last field read, two bytes at offset 76.
    if (os2.length < 78) return tooShort("OS/2");
    const std::uint16_t version = b.U16(os2.offset);
    const std::uint16_t selection = b.U16(os2.offset + 62);
    const std::int16_t typoAscender = b.S16(os2.offset + 68), typoDescender = b.S16(os2.offset + 70);
    const bool useTypo = (selection & 0x80) != 0;
    // Version 0xFFFF marks the table as unusable, and hhea's values stay even when both are zero.
    if (version != 0xFFFF && (useTypo || (ascender == 0 && descender == 0))) {
      if (useTypo || typoAscender != 0 || typoDescender != 0) {
        ascender = typoAscender;
        descender = typoDescender;
      } else {
        ascender = static_cast<std::int16_t>(b.U16(os2.offset + 74));
        // This field counts downwards as positive, unlike the other descenders, so it is negated
        // to match them.
        descender = -static_cast<std::int16_t>(b.U16(os2.offset + 76));
      }
    }
  }
  f.ascent = static_cast<float>(ascender) / f.unitsPerEm;
  // Descenders lie below the baseline as negatives and are stored positive: with 1000 units per
  // em, 800 and -200 become an ascent of 0.8 and a descent of 0.2.
  f.descent = static_cast<float>(-descender) / f.unitsPerEm;

  // The character map: the best Unicode subtable in a format we read.
  if (cmap.length < 4) return tooShort("cmap");
  // A view of the table alone, because subtable offsets count from its start and reads beyond its
  // end then give 0.
  const Bytes c(std::string_view(f.bytes).substr(cmap.offset, cmap.length));
  const std::size_t subtableCount = c.U16(2);
  if (!c.Has(4, subtableCount * 8)) return fail("the 'cmap' table's list of subtables is truncated");
  // Lower ranks are better, and 4 means nothing usable yet. The full Unicode map (3, 10) beats (3,
  // 1), which beats the platform 0 maps; among those, format 12 beats format 4. A font listing (0,
  // 3) in format 4 and then (3, 1) goes from rank 3 to rank 1.
  int bestRank = 4;
  std::size_t best = 0;
  for (std::size_t i = 0; i < subtableCount; ++i) {
    const std::uint16_t platform = c.U16(4 + i * 8), encoding = c.U16(6 + i * 8);
    const std::size_t at = c.U32(8 + i * 8);
    if (!c.Has(at, 2)) return fail("'cmap' subtable " + Number(i) + " lies outside the table");
    const std::uint16_t format = c.U16(at);
    if (format != 4 && format != 12) continue;
    int rank = 4;
    if (platform == 3 && encoding == 10)
      rank = 0;
    else if (platform == 3 && encoding == 1)
      rank = 1;
    else if (platform == 0)
      rank = format == 12 ? 2 : 3;
    if (rank <= bestRank && rank < 4) {  // among equals the last, as FreeType chooses
      bestRank = rank;
      best = at;
    }
  }
  if (bestRank == 4) return fail("the 'cmap' table has no Unicode subtable in format 4 or 12");

  if (c.U16(best) == 4) {
    if (!c.Has(best, 14)) return fail("the format 4 'cmap' subtable is truncated");
    // Big fonts overflow format 4's 16-bit length; like FreeType, trust the table's end then.
    const std::size_t limit = std::min<std::size_t>(best + c.U16(best + 2), c.size());
    const std::size_t segCountX2 = c.U16(best + 6);
    if (segCountX2 == 0 || segCountX2 % 2 != 0)
      return fail("the format 4 'cmap' subtable has a bad segment count (segCountX2 " + Number(segCountX2) + ")");
    // 14 header bytes, 2 of padding and four arrays of segCountX2 bytes each. The subtraction
    // cannot go below zero, as limit is at least best.
    if (16 + segCountX2 * 4 > limit - best) return fail("the format 4 'cmap' subtable is truncated");
    // The padding sits between ends and starts, and the deltas between starts and ranges. With
    // segCountX2 = 8 and best = 0, ends are at 14, starts at 24, deltas at 32 and ranges at 40.
    const std::size_t ends = best + 14, starts = ends + segCountX2 + 2, ranges = starts + segCountX2 * 2;
    for (std::size_t i = 0; i * 2 < segCountX2; ++i) {
      const std::uint16_t start = c.U16(starts + i * 2), end = c.U16(ends + i * 2);
      if (start > end) return fail("format 4 'cmap' segment " + Number(i) + " ends before it starts");
      // Segments must rise without overlap, because the lookup is a binary search over their ends.
      if (i > 0 && start <= c.U16(ends + i * 2 - 2))
        return fail("format 4 'cmap' segment " + Number(i) + " is out of order");
      const std::size_t rangeAt = ranges + i * 2;
      const std::uint16_t range = c.U16(rangeAt);
      // 0xFFFF marks a segment without glyphs; fonts often leave the closing U+FFFF
      // segment's offset dangling. Both give glyph 0 in the lookup, as in FreeType.
      if (range == 0 || range == 0xFFFF || (start == 0xFFFF && end == 0xFFFF)) continue;
      // The offset counts from its own slot in the ranges array. The segment's last character
      // reads two bytes at (end - start) * 2 beyond that, and those must still lie inside.
      if (rangeAt + range + (std::size_t{end} - start) * 2 + 2 > limit)
        return fail("format 4 'cmap' segment " + Number(i) + " points past the subtable");
    }
    f.cmapFormat = CmapFormat::SegmentToDelta;
    f.cmapCount = static_cast<std::uint32_t>(segCountX2 / 2);
    // Stored relative to the file, unlike limit, because lookups work on the whole file's bytes.
    f.cmapEnd = cmap.offset + limit;
  } else {
    if (!c.Has(best, 16)) return fail("the format 12 'cmap' subtable is truncated");
    const std::size_t length = c.U32(best + 4);
    const std::uint32_t groups = c.U32(best + 12);
    // Dividing the length avoids multiplying an unchecked count, and testing for 16 first keeps
    // the subtraction from wrapping. A length of 40 leaves room for (40 - 16) / 12 = 2 groups.
    if (length < 16 || !c.Has(best, length) || groups > (length - 16) / 12)
      return fail("the format 12 'cmap' subtable is truncated");
    for (std::uint32_t i = 0; i < groups; ++i) {
      const std::size_t g = best + 16 + std::size_t{i} * 12;
      if (c.U32(g) > c.U32(g + 4)) return fail("format 12 'cmap' group " + Number(i) + " ends before it starts");
      // g - 8 is the end field of the group before: 12 bytes back, then 4 on.
      if (i > 0 && c.U32(g) <= c.U32(g - 8)) return fail("format 12 'cmap' group " + Number(i) + " is out of order");
    }
    f.cmapFormat = CmapFormat::SegmentedCoverage;
    f.cmapCount = groups;
    f.cmapEnd = cmap.offset + best + length;
  }
  f.cmap = cmap.offset + best;

  // Has to come last, since both lookups rely on the fields set above. Low code points then cost a
  // single array read.
  for (std::size_t cp = 0; cp < kDirect; ++cp) {
    f.directIndex[cp] = LookUpGlyph(f, static_cast<char32_t>(cp));
    f.directAdvance[cp] = GlyphAdvance(f, f.directIndex[cp]);
  }
  return true;
}

// Finds the one segment or group that could hold the code point and computes its glyph; characters
// that are not mapped give 0.
std::uint32_t TrueTypeMetrics::LookUpGlyph(const Face& f, char32_t cp) {
  // Cut at the subtable's end but still starting at the file's first byte, so the stored offsets
  // apply and reads beyond the subtable give 0.
  const Bytes b(std::string_view(f.bytes).substr(0, f.cmapEnd));
  std::uint64_t glyph = 0;
  // The first segment or group that ends at or after the code point.
  auto firstEndingFrom = [&](std::size_t endsAt, std::size_t stride, auto readEnd) {
    // Entries before lo end below cp and entries from hi on do not. If all end too early, the
    // result is cmapCount, which callers test before reading.
    std::size_t lo = 0, hi = f.cmapCount;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (readEnd(endsAt + mid * stride) < cp)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  };
  if (f.cmapFormat == CmapFormat::SegmentToDelta) {
    const std::size_t segCountX2 = std::size_t{f.cmapCount} * 2;
    const std::size_t ends = f.cmap + 14, starts = ends + segCountX2 + 2, deltas = starts + segCountX2;
    const std::size_t ranges = deltas + segCountX2;
    const std::size_t i = firstEndingFrom(ends, 2, [&](std::size_t at) { return char32_t{b.U16(at)}; });
    if (i == f.cmapCount) return 0;
    const std::uint16_t start = b.U16(starts + i * 2);
    // The code point falls in the gap before this segment.
    if (cp < start) return 0;
    const std::uint16_t delta = b.U16(deltas + i * 2), range = b.U16(ranges + i * 2);
    if (range == 0) {
      // The sum wraps at 65536, which lets a delta act as a negative: 65 with delta 65507 gives
      // 65572, and so glyph 36.
      glyph = (cp + delta) & 0xFFFF;
    } else if (range != 0xFFFF) {
      const std::size_t at = ranges + i * 2 + range + (cp - start) * 2;
      glyph = b.U16(at);  // 0 past the subtable
      // A 0 in the glyph array means no glyph, and adding the delta would turn it into a real one.
      if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
    }
  } else {
    const std::size_t groups = f.cmap + 16;
    const std::size_t i = firstEndingFrom(groups + 4, 12, [&](std::size_t at) { return char32_t{b.U32(at)}; });
    if (i == f.cmapCount) return 0;
    const std::size_t g = groups + i * 12;
    const std::uint32_t start = b.U32(g);
    if (cp < start) return 0;
    // Added in 64 bits, because a large start glyph plus the distance could wrap in 32 and pass
    // the count check below as a wrong glyph.
    glyph = std::uint64_t{b.U32(g + 8)} + (cp - start);
  }
  // Glyphs the font does not have, as FreeType: the missing-glyph box.
  return glyph < f.glyphCount ? static_cast<std::uint32_t>(glyph) : 0;
}

float TrueTypeMetrics::GlyphAdvance(const Face& f, std::uint32_t glyph) {
  const Bytes b(f.bytes);
  // Glyphs past the last full metric share its advance (monospaced tails).
  const std::uint32_t metric = std::min(glyph, f.horizontalMetrics - 1);
  // The result is in ems: 600 units at 1000 per em give 0.6. In a font with 3 full metrics, glyph
  // 10 uses metric 2.
  return static_cast<float>(b.U16(f.hmtx + std::size_t{metric} * 4)) / f.unitsPerEm;
}

std::uint32_t TrueTypeMetrics::GlyphIndex(FontFace which, char32_t cp) const {
  const Face& f = face(which);
  // Both ways agree, as the direct table was filled through the same lookup.
  return cp < kDirect ? f.directIndex[cp] : LookUpGlyph(f, cp);
}

float TrueTypeMetrics::Advance(FontFace which, char32_t cp) const {
  const Face& f = face(which);
  // A character the font lacks gets the advance of glyph 0, so it still takes up its room in a
  // line.
  return cp < kDirect ? f.directAdvance[cp] : GlyphAdvance(f, LookUpGlyph(f, cp));
}

float TrueTypeMetrics::Ascent(FontFace which) const { return face(which).ascent; }
float TrueTypeMetrics::Descent(FontFace which) const { return face(which).descent; }
