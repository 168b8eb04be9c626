// Fuzz target: the rows of the preference store file. A store of the game's own layout
// is written with rows of any type code and any value in each column (NULLs, integers at
// the ends of 64 bits, NaN, infinities, texts, blobs, keys of any bytes and length),
// bypassing the table's checks as a damaged or hand-edited file would. Opening it to read
// and to write, and a save through it, must never crash; a store that opens holds only
// values of the three types.
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "FuzzInput.h"
#include "platform/desktop/SqlitePrefs.h"

namespace {

void BindAny(FuzzInput& in, sqlite3_stmt* s, int column) {
  switch (in.Pick(5)) {
    case 0:
      sqlite3_bind_null(s, column);
      break;
    case 1:
      sqlite3_bind_int64(s, column, in.Int64());
      break;
    case 2:
      sqlite3_bind_double(s, column, in.Double());
      break;
    case 3: {
      const std::string text = in.Bool() ? in.String(64) : std::string(in.Byte() * 997u, 'k');
      sqlite3_bind_text(s, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const std::string blob = in.String(32);
      sqlite3_bind_blob(s, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::filesystem::path dir = FuzzScratch() / "store";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "prefs.sqlite").string();
  {
    // The game's own layout, then rows it would never write.
    std::string message;
    auto fresh = SqlitePrefs::Open(file, &message);
    FUZZ_CHECK(fresh != nullptr, "a fresh store opens");
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "PRAGMA ignore_check_constraints = 1", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
  for (int row = 0; row < 24 && !in.empty(); ++row) {
    if (in.Bool()) {
      const std::string key = in.String(48);
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    } else {
      BindAny(in, insert, 1);
    }
    if (in.Pick(4) == 0) BindAny(in, insert, 2);
    else sqlite3_bind_int(insert, 2, static_cast<int>(in.Pick(3)));
    for (int column = 3; column <= 5; ++column) BindAny(in, insert, column);
    sqlite3_step(insert);  // a NULL key and the like are refused by SQLite itself: fine
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);

  std::string message;
  if (auto read = SqlitePrefs::OpenReadOnly(file, &message)) {
    for (const Prefs::Entry& e : read->List()) FUZZ_CHECK(e.value.index() <= 2, "a value of one of the three types");
  }
  if (auto store = SqlitePrefs::Open(file, &message)) {
    FuzzGame game(*store);
    game.Play(30);
    game.player().GameSave();
  }
  return 0;
}
