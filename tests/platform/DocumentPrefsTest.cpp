// The preference store kept as one document: what survives a reload bit for bit, one
// write per save, failed writes that lose nothing, and documents or entries that cannot
// be read being kept aside before anything is saved over them.
#include "platform/DocumentPrefs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FloatBits.h"
#include "platform/Json.h"
#include "support/PrefsValue.h"

namespace {

// Storage in memory that can be told to refuse or to throw, the way a full or denied
// localStorage does.
class FakeStorage final : public DocumentStorage {
 public:
  // Empty until something is stored, which is how a first start looks to the store under test. A
  // refused or throwing Write leaves it as it was.
  std::optional<std::string> stored;
  std::vector<std::string> aside;
  // Counts attempts, failed ones included, so a test can tell a write that was refused from one
  // that was never tried.
  int writeCalls = 0;
  std::string refuseWrites;  // non-empty: Write fails with this reason
  std::string refuseKeepAside;
  bool throwOnWrite = false;
  bool throwOnRead = false;

  std::optional<std::string> Read() override {
    if (throwOnRead) throw std::runtime_error("storage is gone");
    return stored;
  }
  // The count goes up before either failure, and the document is replaced only after both checks,
  // so a failed write behaves as all or nothing.
  bool Write(const std::string& doc, std::string* error) override {
    ++writeCalls;
    if (throwOnWrite) throw std::runtime_error("storage threw");
    if (!refuseWrites.empty()) {
      *error = refuseWrites;
      return false;
    }
    stored = doc;
    return true;
  }
  bool KeepAside(const std::string& doc, std::string* error) override {
    if (!refuseKeepAside.empty()) {
      *error = refuseKeepAside;
      return false;
    }
    // Appended rather than replaced, so keeping the same document aside twice would show up as a
    // second element.
    aside.push_back(doc);
    return true;
  }
};

struct Reports {
  std::vector<std::string> lines;
  // The callback captures this, so a Reports object has to outlive every store it was given to.
  // The tests declare it before the store for that reason.
  DocumentPrefs::Report Sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
  bool Mention(const std::string& text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

std::string AllLines(const Reports& reports) {
  std::string out;
  for (const std::string& line : reports.lines) out += line + "\n";
  return out;
}

// Key for key and type for type, floats bit for bit: a NaN never equals itself otherwise.
void ExpectSameEntries(const std::vector<Prefs::Entry>& expected, const std::vector<Prefs::Entry>& actual) {
  // The fatal form leaves this helper at once, which keeps the loop from indexing past the end of
  // a shorter actual list.
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(json::Write(json::Value(expected[i].key)));
    EXPECT_EQ(expected[i].key, actual[i].key);
    // Fatal as well, because std::get<float> below would throw if the actual entry held another
    // type.
    ASSERT_EQ(expected[i].type(), actual[i].type());
    if (expected[i].type() == Prefs::Type::Float)
      EXPECT_EQ(BitsOf(std::get<float>(expected[i].value)), BitsOf(std::get<float>(actual[i].value)));
    else
      EXPECT_EQ(expected[i].value, actual[i].value);
  }
}

// The argument is pasted in as raw JSON members without the outer braces, so a test can also pass
// entries, or bytes, that no store would write.
std::string Document(const std::string& values) {
  return R"({"format":"overheat-prefs","version":1,"values":{)" + values + "}}";
}

}  // namespace

TEST(DocumentPrefs, EveryValueReloadsExactlyUnderAwkwardKeys) {
  struct Case {
    std::string key;
    Prefs::Value value;
  };
  // Strings with a NUL inside are given an explicit length, since building one from a plain
  // literal would stop at the first NUL: "nul\0inside" counts 3 + 1 + 6 = 10 bytes.
  std::vector<Case> cases = {
      {"Lvl", std::int32_t{12}},
      {"Точность", std::numeric_limits<std::int32_t>::min()},
      {"Level{0}Started", std::numeric_limits<std::int32_t>::max()},
      {"", std::string("under the empty key")},
      {"Минипушка (+10% к урону)", std::string("Дракон 🔥")},
      {"it's \"quoted\" \\ /", std::string("{\"name\":\"Таймер\",\"seconds\":3600}")},
      {"tab\tand\nnewline", std::string("multi\nline\ttext\x01\x1f")},
      {std::string("nul\0inside", 10), std::string("value\0with a nul", 16)},
      {"Empty", std::string()},
      // Not UTF-8: a stray byte, an overlong slash, a surrogate, a cut-off letter, a
      // five-byte form, a code point past U+10FFFF.
      {"Raw.Stray", std::string("ok\xff")},
      {"Raw.Overlong", std::string("\xc0\xaf")},
      {"Raw.Surrogate", std::string("\xed\xa0\x80")},
      {"Raw.Cut", std::string("Ур\xd0")},
      {"Raw.FiveBytes", std::string("\xf8\x88\x80\x80\x80")},
      {"Raw.PastUnicode", std::string("\xf4\x90\x80\x80")},
      {"j\xff", std::int32_t{1}},
      {std::string("\0lead", 5), std::int32_t{2}},
      {std::string("\0", 1), std::string("\xfe")},
  };
  // Given as bit patterns because ordinary literals can't spell a NaN's sign and payload.
  const std::uint32_t floats[] = {
      0x00000000, 0x80000000,              // +0 and -0
      0x00000001, 0x80000001, 0x007FFFFF,  // denormals: smallest, negative, largest
      0x00800000, 0x7F7FFFFF, 0xFF7FFFFF,  // smallest normal, FLT_MAX, -FLT_MAX
      0x7F800000, 0xFF800000,              // infinities
      0x7FC00000, 0xFFC00000, 0xFFC00001, 0x7FA00005,  // NaNs: quiet, negative, payload, signalling
      BitsOf(0.1f), BitsOf(1.0f / 3.0f), BitsOf(63791234567890.1f), BitsOf(-2.5e-30f), BitsOf(1234.5f),
  };
  // The bits go into the key so that each float gets an entry of its own; two equal keys would
  // overwrite each other and upset the size check below.
  for (std::uint32_t bits : floats) cases.push_back({"Float." + std::to_string(bits), FloatOfBits(bits)});

  FakeStorage storage;
  Reports reports;
  DocumentPrefs prefs(storage, reports.Sink());
  for (const Case& c : cases) Store(prefs, c.key, c.value);
  ASSERT_TRUE(prefs.Save()) << prefs.LastError();
  ASSERT_TRUE(storage.stored);
  // The JSON reader refuses a whole text over one byte that is not UTF-8.
  std::string error;
  ASSERT_TRUE(json::Parse(*storage.stored, &error)) << error;

  // The same Reports serves both stores, so the empty list below covers the save as well as the
  // reload.
  DocumentPrefs reloaded(storage, reports.Sink());
  EXPECT_TRUE(reports.lines.empty()) << AllLines(reports);
  EXPECT_TRUE(storage.aside.empty());
  // Comparing the two stores alone would miss an entry that the first one had already dropped, so
  // the count is also held against the source table.
  EXPECT_EQ(reloaded.List().size(), cases.size());
  ExpectSameEntries(prefs.List(), reloaded.List());

  // Saving the reloaded store writes the very same text.
  const std::string first = *storage.stored;
  // A save with nothing pending writes nothing, so a key is set and deleted again to give the save
  // work while the contents stay the same.
  reloaded.SetInt("scratch", 1);
  reloaded.DeleteKey("scratch");
  ASSERT_TRUE(reloaded.Save());
  EXPECT_EQ(*storage.stored, first);
}

// Pins the exact text. An entry is a pair of type tag and value: "i" with a number, "f" with the
// float as text, "s" with a string, and "x" with hex digits for bytes that are not UTF-8.
TEST(DocumentPrefs, TheDocumentIsReadableByOtherTools) {
  FakeStorage storage;
  DocumentPrefs prefs(storage, nullptr);
  prefs.SetFloat("Money", 0.1f);
  prefs.SetInt("Lvl", -5);
  prefs.SetString("Name", "Дракон");
  // The literal is split because a hex escape swallows every hex digit after it, and "A" is one.
  // The two bytes FF 41 are then expected as "ff41".
  prefs.SetString("Raw", "\xff" "A");
  // A key that is not UTF-8 is written as a NUL followed by its bytes in hex, here 6a ff. It still
  // comes last in the document, so the order follows the raw key, where "j" sorts after the
  // capitals, and not the written name.
  prefs.SetInt("j\xff", 1);
  prefs.SetString("", "");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(*storage.stored,
            "{\"format\":\"overheat-prefs\",\"version\":1,\"values\":{\"\":[\"s\",\"\"],\"Lvl\":[\"i\",-5],"
            "\"Money\":[\"f\",\"0.1\"],\"Name\":[\"s\",\"Дракон\"],\"Raw\":[\"x\",\"ff41\"],"
            "\"\\u00006aff\":[\"i\",1]}}");
}

TEST(DocumentPrefs, FloatTextIsShortestAndReadsBackWithStrtof) {
  struct Case {
    float value;
    const char* text;
  };
  // Only the NaN with bits 7fc00000 is written as plain "nan"; another one carries its bits, as in
  // "nan:ffc00000", so that sign and payload survive.
  const Case spelled[] = {
      {-0.0f, "-0"},
      {0.1f, "0.1"},
      {1e10f, "1e+10"},
      {FLT_MAX, "3.4028235e+38"},
      {FloatOfBits(1), "1e-45"},
      {INFINITY, "inf"},
      {-INFINITY, "-inf"},
      {FloatOfBits(0x7FC00000), "nan"},
      {FloatOfBits(0xFFC00000), "nan:ffc00000"},
  };
  // Bit patterns a prime apart: every exponent, both signs, denormals and NaNs.
  std::vector<float> sampled;
  // The counter is 64 bits wide because a 32-bit one would wrap round and never pass the bound.
  // The step is smaller than 2^23 = 8388608, the number of patterns that share an exponent, so
  // none is stepped over; the loop yields 1074 samples.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 4000037u)
    sampled.push_back(FloatOfBits(static_cast<std::uint32_t>(bits)));

  FakeStorage storage;
  DocumentPrefs prefs(storage, nullptr);
  for (std::size_t i = 0; i < std::size(spelled); ++i) prefs.SetFloat("spelled" + std::to_string(i), spelled[i].value);
  for (std::size_t i = 0; i < sampled.size(); ++i) prefs.SetFloat("sampled" + std::to_string(i), sampled[i]);
  ASSERT_TRUE(prefs.Save());
  const auto doc = json::Parse(*storage.stored);
  ASSERT_TRUE(doc);
  const json::Value& values = *doc->Find("values");
  // Item 0 of an entry is its type tag and item 1 the float's text.
  auto textOf = [&](const std::string& key) { return values.Find(key)->Items()[1].AsString(); };

  for (std::size_t i = 0; i < std::size(spelled); ++i) EXPECT_EQ(textOf("spelled" + std::to_string(i)), spelled[i].text);
  for (std::size_t i = 0; i < sampled.size(); ++i) {
    const std::string text = textOf("sampled" + std::to_string(i));
    if (std::isnan(sampled[i])) continue;  // NaNs are spelled by their bits, checked above
    char* end = nullptr;
    const float back = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it can't use, so the end pointer has to show that the
    // whole text was consumed.
    ASSERT_EQ(*end, '\0') << text;
    ASSERT_EQ(BitsOf(back), BitsOf(sampled[i])) << text;
    // Infinity reads back as "inf" but has no digits that could be shortened.
    if (!std::isfinite(sampled[i])) continue;
    // "%.Ng" for some N, and with one digit fewer it would no longer read back.
    char buf[400];  // what the compiler allows "%.*g" of a double to need
    int digits = 0;
    // Looks for the smallest precision that prints exactly this text. Nine significant digits are
    // enough to tell any two floats apart, so a text that matches none of the nine is longer than
    // needed or formatted differently.
    for (int n = 1; n <= 9 && digits == 0; ++n) {
      std::snprintf(buf, sizeof buf, "%.*g", n, static_cast<double>(sampled[i]));
      if (text == buf) digits = n;
    }
    ASSERT_NE(digits, 0) << text;
    if (digits == 1) continue;
    // For 3.4028235e+38 the search gives 8 digits, and the 7-digit spelling has to read back as
    // something else. One-digit texts were passed over above because nothing shorter exists.
    std::snprintf(buf, sizeof buf, "%.*g", digits - 1, static_cast<double>(sampled[i]));
    EXPECT_NE(BitsOf(std::strtof(buf, nullptr)), BitsOf(sampled[i])) << text << " could be " << buf;
  }
}

TEST(DocumentPrefs, EachSaveWritesTheWholeStoreOnce) {
  FakeStorage storage;
  Reports reports;
  DocumentPrefs prefs(storage, reports.Sink());
  // Storage with no document in it is a normal first start: the store is empty and nothing is
  // reported.
  EXPECT_TRUE(prefs.List().empty());
  EXPECT_TRUE(reports.lines.empty());

  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.SetString("c", "three");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(storage.writeCalls, 1);
  ASSERT_TRUE(prefs.Save());  // nothing pending: no write at all
  EXPECT_EQ(storage.writeCalls, 1);

  struct Step {
    const char* what;
    std::function<void(Prefs&)> change;
    std::vector<std::string> keys;  // what the document holds afterwards
  };
  // The steps share one store, each starting from what the last one left. "a" is deleted in the
  // second, so the third expects only "b" and "c", and the last clears those before setting "d".
  const Step steps[] = {
      {"one key changed", [](Prefs& p) { p.SetInt("b", 20); }, {"a", "b", "c"}},
      {"a key deleted", [](Prefs& p) { p.DeleteKey("a"); }, {"b", "c"}},
      {"a type changed", [](Prefs& p) { p.SetFloat("c", 3.0f); }, {"b", "c"}},
      {"all deleted, one set", [](Prefs& p) { p.DeleteAll(); p.SetInt("d", 4); }, {"d"}},
  };
  // Starts at 1 for the save above; each step may then add exactly one write, however many calls
  // it made.
  int expectedWrites = 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(prefs);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(storage.writeCalls, ++expectedWrites);
    // A fresh store knows only what the document holds, so a deleted key that was still written
    // would turn up here.
    DocumentPrefs reloaded(storage, reports.Sink());
    std::vector<std::string> keys;
    for (const Prefs::Entry& e : reloaded.List()) keys.push_back(e.key);
    EXPECT_EQ(keys, step.keys);
    ExpectSameEntries(prefs.List(), reloaded.List());
  }
  EXPECT_TRUE(reports.lines.empty()) << AllLines(reports);
}

TEST(DocumentPrefs, AFailedWriteKeepsThePreviousDocumentAndThePendingChanges) {
  // fail switches one kind of failure on or off, and reason is text that must reach both LastError
  // and the report.
  struct Mode {
    const char* what;
    std::function<void(FakeStorage&, bool)> fail;
    const char* reason;
  };
  const Mode modes[] = {
      {"storage refuses", [](FakeStorage& s, bool on) { s.refuseWrites = on ? "QuotaExceededError: full" : ""; },
       "QuotaExceededError: full"},
      {"storage throws", [](FakeStorage& s, bool on) { s.throwOnWrite = on; }, "storage threw"},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.what);
    FakeStorage storage;
    Reports reports;
    DocumentPrefs prefs(storage, reports.Sink());
    prefs.SetInt("Lvl", 1);
    ASSERT_TRUE(prefs.Save());
    // Copied before the failure is switched on, as the document every failed attempt has to leave
    // in place.
    const std::string previous = *storage.stored;

    mode.fail(storage, true);
    prefs.SetInt("Lvl", 2);
    prefs.SetString("Name", "Игрок");
    // Repeating the save shows that a failure neither clears the pending changes nor lets the next
    // call pass for a save with nothing to do.
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_FALSE(prefs.Save());
      EXPECT_EQ(*storage.stored, previous);
      EXPECT_TRUE(prefs.HasPendingChanges());
      EXPECT_EQ(prefs.GetInt("Lvl"), 2);
      EXPECT_NE(prefs.LastError().find(mode.reason), std::string::npos) << prefs.LastError();
    }
    // The same failure again and again is told once.
    ASSERT_EQ(reports.lines.size(), 1u) << AllLines(reports);
    EXPECT_TRUE(reports.Mention(mode.reason)) << AllLines(reports);

    mode.fail(storage, false);
    // No value is set again before this save, so what the reloaded store reads can only come from
    // the changes kept through the failures.
    ASSERT_TRUE(prefs.Save()) << prefs.LastError();
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(prefs.LastError(), "");
    // One line for the failures and one more that arrives with the save that works again.
    EXPECT_EQ(reports.lines.size(), 2u) << AllLines(reports);
    DocumentPrefs reloaded(storage, nullptr);
    EXPECT_EQ(reloaded.GetInt("Lvl"), 2);
    EXPECT_EQ(reloaded.GetString("Name"), "Игрок");
  }
}

TEST(DocumentPrefs, UnreadableDocumentsAreKeptAsideAndAFreshStoreStarts) {
  std::string written;
  {
    FakeStorage storage;
    DocumentPrefs prefs(storage, nullptr);
    // Builds a genuine document, so the cut and extended cases below differ from a readable one
    // only in the damage done to them.
    for (int i = 0; i < 20; ++i) prefs.SetString("Key" + std::to_string(i), "Значение " + std::to_string(i));
    prefs.Save();
    written = *storage.stored;
  }
  struct Case {
    const char* what;
    std::string doc;
    const char* mention;  // a part of the reason the report must give
  };
  // The first group is not valid JSON for the reader; the rest parses but has the wrong format,
  // version or shape. The 1000 nested lists are balanced, so depth alone is the reason they are
  // refused.
  const Case cases[] = {
      {"plain text", "Money=100\nLvl=3\n", "does not parse"},
      {"empty", "", "does not parse"},
      {"cut in half", written.substr(0, written.size() / 2), "does not parse"},
      {"cut before the last brace", written.substr(0, written.size() - 1), "does not parse"},
      {"trailing text", written + "x", "does not parse"},
      {"a byte that is not UTF-8", Document("\"Name\":[\"s\",\"\xff\"]"), "does not parse"},
      {"nested too deep", std::string(1000, '[') + std::string(1000, ']'), "does not parse"},
      {"JSON null", "null", "not an \"overheat-prefs\" document"},
      {"a list", "[1,2,3]", "not an \"overheat-prefs\" document"},
      {"another format", R"({"format":"other","version":1,"values":{}})", "not an \"overheat-prefs\" document"},
      {"no format", R"({"version":1,"values":{}})", "not an \"overheat-prefs\" document"},
      {"a newer version", R"({"format":"overheat-prefs","version":2,"values":{"Lvl":["i",3]}})", "version 2"},
      {"version as text", R"({"format":"overheat-prefs","version":"1","values":{}})", "no version number"},
      {"no values", R"({"format":"overheat-prefs","version":1})", "no \"values\" object"},
      {"values as a list", R"({"format":"overheat-prefs","version":1,"values":[["Lvl","i",3]]})",
       "no \"values\" object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeStorage storage;
    // Has to be in place before the store is constructed, since the constructor is what reads it
    // and keeps it aside.
    storage.stored = c.doc;
    Reports reports;
    DocumentPrefs prefs(storage, reports.Sink());
    EXPECT_TRUE(prefs.List().empty());
    ASSERT_EQ(storage.aside, std::vector<std::string>{c.doc});
    ASSERT_EQ(reports.lines.size(), 1u) << AllLines(reports);
    EXPECT_TRUE(reports.Mention(c.mention)) << AllLines(reports);
    EXPECT_TRUE(reports.Mention("kept aside")) << AllLines(reports);
    // However many lines the bad document had, its report stays on one.
    EXPECT_EQ(reports.lines[0].find('\n'), std::string::npos);

    prefs.SetInt("Lvl", 1);
    ASSERT_TRUE(prefs.Save()) << prefs.LastError();
    // The save replaced the bad document, so this load finds a readable one: no further report,
    // and no second copy aside.
    DocumentPrefs reloaded(storage, reports.Sink());
    EXPECT_EQ(reloaded.GetInt("Lvl"), 1);
    EXPECT_EQ(reports.lines.size(), 1u) << AllLines(reports);
    EXPECT_EQ(storage.aside.size(), 1u);
  }
  // Without anywhere to report to, the same happens quietly.
  FakeStorage storage;
  storage.stored = "garbage";
  DocumentPrefs quiet(storage, nullptr);
  EXPECT_EQ(storage.aside.size(), 1u);
}

TEST(DocumentPrefs, AnEntryThatCannotBeReadIsSkippedAndTheRestLoads) {
  struct Case {
    std::string name;  // the member name as JSON text
    std::string item;
  };
  // Many cases sit just past a limit: 2147483648 is one more than a 32-bit int holds, 1e39 is
  // beyond FLT_MAX, "abc" has an odd number of hex digits, and nan:00000001 names the bits of a
  // denormal, not of a NaN. Text that strtof would take, such as " 1" or "infinity", is refused as
  // well, because the store never writes it.
  const Case cases[] = {
      {"\"Bad\"", R"(["q",1])"},           {"\"Bad\"", R"(["i","5"])"},        {"\"Bad\"", R"(["i",1.5])"},
      {"\"Bad\"", R"(["i",2147483648])"},  {"\"Bad\"", R"(["i",-2147483649])"}, {"\"Bad\"", R"(["f",1.5])"},
      {"\"Bad\"", R"(["f","abc"])"},       {"\"Bad\"", R"(["f","1e39"])"},      {"\"Bad\"", R"(["f"," 1"])"},
      {"\"Bad\"", R"(["f","1.5 "])"},      {"\"Bad\"", R"(["f","-nan"])"},      {"\"Bad\"", R"(["f","infinity"])"},
      {"\"Bad\"", R"(["f","nan:00000001"])"}, {"\"Bad\"", R"(["f","nan:7fc0"])"}, {"\"Bad\"", R"(["s",5])"},
      {"\"Bad\"", R"(["x","zz"])"},        {"\"Bad\"", R"(["x","abc"])"},       {"\"Bad\"", R"(["i"])"},
      {"\"Bad\"", R"(["i",5,6])"},         {"\"Bad\"", R"("text")"},            {"\"Bad\"", R"({"i":5})"},
      {"\"Bad\"", "null"},                 {"\"Bad\"", R"([1,5])"},
      {"\"\\u0000zz\"", R"(["i",5])"},     // a hex key that is not hex
      {"\"\\u000061\"", R"(["i",5])"},     // a second spelling of the plain key "a"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ":" + c.item);
    FakeStorage storage;
    // The bad entry stands between two good ones, so reading has to carry on after it and not
    // merely keep what came before.
    const std::string doc = Document("\"Lvl\":[\"i\",3]," + c.name + ":" + c.item + ",\"Name\":[\"s\",\"Ая\"]");
    storage.stored = doc;
    Reports reports;
    DocumentPrefs prefs(storage, reports.Sink());
    EXPECT_EQ(prefs.List().size(), 2u);
    EXPECT_EQ(prefs.GetInt("Lvl"), 3);
    EXPECT_EQ(prefs.GetString("Name"), "Ая");
    ASSERT_EQ(reports.lines.size(), 1u) << AllLines(reports);
    // The report quotes the name as JSON text, with its quotes and escapes, so a key with a NUL in
    // it can still be shown.
    EXPECT_TRUE(reports.Mention("skipped 1 unreadable entry (" + c.name + ": ")) << AllLines(reports);
    // The next save drops the entry from the store, so the document as found goes aside.
    EXPECT_EQ(storage.aside, std::vector<std::string>{doc});
  }
}

TEST(DocumentPrefs, ManyUnreadableEntriesMakeOneShortLine) {
  std::string values = "\"Lvl\":[\"i\",3]";
  for (int i = 0; i < 500; ++i) values += ",\"Bad" + std::to_string(i) + "\":[\"q\",1]";
  FakeStorage storage;
  storage.stored = Document(values);
  Reports reports;
  DocumentPrefs prefs(storage, reports.Sink());
  EXPECT_EQ(prefs.GetInt("Lvl"), 3);
  ASSERT_EQ(reports.lines.size(), 1u);
  EXPECT_TRUE(reports.Mention("skipped 500 unreadable entries")) << reports.lines[0];
  // 500 - 497 leaves three entries that the line may describe one by one.
  EXPECT_TRUE(reports.Mention("497 more")) << reports.lines[0];
  // Bounds the whole line, so its length can't grow with the number of bad entries.
  EXPECT_LT(reports.lines[0].size(), 400u);
}

TEST(DocumentPrefs, NothingIsWrittenOverADocumentNotYetKeptAside) {
  // One document that can't be read at all and one that loads in part; saving over either would
  // lose something.
  const std::string docs[] = {"garbage", Document(R"("Lvl":["i",3],"Bad":["q",1])")};
  for (const std::string& doc : docs) {
    SCOPED_TRACE(doc);
    FakeStorage storage;
    storage.stored = doc;
    // Set before construction, so the first attempt to keep the document aside, made while
    // loading, already fails.
    storage.refuseKeepAside = "QuotaExceededError";
    Reports reports;
    DocumentPrefs prefs(storage, reports.Sink());
    EXPECT_TRUE(reports.Mention("keeping the document aside failed (QuotaExceededError)")) << AllLines(reports);

    prefs.SetInt("Lvl", 9);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    // Both saves gave up before reaching Write, so the only copy of the old document is still in
    // storage.
    EXPECT_EQ(storage.writeCalls, 0);
    EXPECT_EQ(*storage.stored, doc);
    EXPECT_TRUE(prefs.HasPendingChanges());
    // Two lines cover the load and both failed saves, so the second save repeated nothing.
    EXPECT_EQ(reports.lines.size(), 2u) << AllLines(reports);

    storage.refuseKeepAside.clear();
    // The save tries again to keep the document aside and writes only once that has worked. No
    // reload is needed in between.
    ASSERT_TRUE(prefs.Save()) << prefs.LastError();
    EXPECT_EQ(storage.aside, std::vector<std::string>{doc});
    EXPECT_EQ(DocumentPrefs(storage, nullptr).GetInt("Lvl"), 9);
  }
}

TEST(DocumentPrefs, StorageThatCannotBeReadIsNeverWrittenOver) {
  FakeStorage storage;
  storage.stored = Document(R"("Lvl":["i",3])");
  // The stored document is well formed, but the store never gets to see it. With no text in hand
  // there is nothing to keep aside, so saving has to stay refused.
  storage.throwOnRead = true;
  Reports reports;
  DocumentPrefs prefs(storage, reports.Sink());
  EXPECT_TRUE(reports.Mention("storage is gone")) << AllLines(reports);
  EXPECT_TRUE(prefs.List().empty());
  prefs.SetInt("Lvl", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(storage.writeCalls, 0);
  EXPECT_TRUE(prefs.HasPendingChanges());
}
