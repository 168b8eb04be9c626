// DocumentPrefs: a preference store kept as one JSON document, for places that can only
// hold whole texts (the browser's localStorage). Every save writes the whole store at
// once, so storage holds either the previous save or the new one, never a mix.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prefs.h"

namespace json {
class Value;
}

// Where the document lives. One document, replaced whole by each write.
class DocumentStorage {
 public:
  virtual ~DocumentStorage() = default;
  // The stored document, or nothing when none was ever written.
  virtual std::optional<std::string> Read() = 0;
  // Replaces the document in one step; false with the reason (storage full, denied).
  virtual bool Write(const std::string& doc, std::string* error) = 0;
  // Keeps a document that could not be read in full in a second place, away from the one
  // the next Write replaces; false with the reason.
  virtual bool KeepAside(const std::string& doc, std::string* error) = 0;
};

// The document:
//
//   {"format":"overheat-prefs","version":1,"values":{
//     "Lvl":["i",5], "Money":["f","1.5"], "Name":["s","text"], "Raw":["x","ff00"]}}
//
// "values" holds one member per key, in byte order of the key, each a pair of a type tag
// and the value:
//   "i"  a 32-bit integer, as a JSON number;
//   "f"  a 32-bit float, as text: the fewest "%.9g"-style digits that strtof reads back to
//        the same bits ("0.1", "-0", "1e-45", "3.4028235e+38"), or "inf", "-inf", "nan"
//        (the quiet NaN 0x7fc00000); any other NaN as "nan:" and its 8 hex digits of bits;
//   "s"  a string that is valid UTF-8, as a JSON string;
//   "x"  a string that is not valid UTF-8, as its bytes in hex. JSON text must be UTF-8
//        and a reader refuses the whole document over one bad byte, so such bytes are
//        never written raw; hex keeps them exactly.
// A key that is not valid UTF-8, or that starts with a NUL byte, is written as a NUL
// character followed by its bytes in hex ("\u00006aff" for "j\xff"). Every other key is
// written as itself, so the two forms never meet.
//
// A document that does not parse, is not of this format or of another version is kept
// aside whole, reported, and the store starts empty. Inside a good document an entry that
// cannot be read (unknown tag, a value that does not fit its tag) is skipped and reported,
// the rest loads, and the document as found is kept aside so the skipped entries outlive
// the next save. Until a document that needs keeping aside has been kept, saves fail
// rather than write over it.
class DocumentPrefs final : public Prefs {
 public:
  static constexpr const char* Format = "overheat-prefs";
  static constexpr int Version = 1;

  // One line per event: load problems, a save that failed (once per distinct reason
  // until a save succeeds again), a save that succeeded after failures.
  using Report = std::function<void(const std::string&)>;

  // Loads the stored document at once; never throws over what storage holds.
  DocumentPrefs(DocumentStorage& storage, Report report);

  // Why the last Save() failed; empty after a successful one.
  const std::string& LastError() const { return lastError_; }
  // What the load found: empty when the document read whole (or there was none), else
  // why it was kept aside (all of it unreadable, or some entries skipped).
  const std::string& LoadProblem() const { return loadProblem_; }
  bool LoadedWhole() const { return loadProblem_.empty(); }

  // The document form of `entries` (in the order given), and its reading: for anything
  // that carries a whole store as text (exported saves, backups).
  static std::string Serialise(const std::vector<Entry>& entries);
  struct Decoded {
    std::string problem;               // not a document of ours at all; nothing decoded
    std::vector<Entry> entries;        // what could be read
    std::vector<std::string> skipped;  // each entry that could not: its name and why
  };
  static Decoded Decode(const json::Value& doc);

 protected:
  bool Flush(bool clearAll, const std::vector<Change>& changes) override;

 private:
  void Load(std::optional<std::string>& found);
  void KeepAside(std::string doc, const std::string& problem, const std::string& outcome);
  void Say(std::string line) const;
  bool Fail(std::string reason);

  DocumentStorage& storage_;
  Report report_;
  // A document found unreadable in part or whole that storage has not yet kept aside.
  std::optional<std::string> toKeepAside_;
  // Set when what storage holds is unknown (reading it failed): nothing is written over it.
  std::string unreadable_;
  std::string lastError_;
  std::string reportedError_;
  std::string loadProblem_;
};
