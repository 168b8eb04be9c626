// MonkeySaves: the saves a monkey's job starts from, chosen by its seed: a fresh install,
// a game in its middle, a late game with everything bought, and one of extreme values.
#pragma once

#include <cstdint>
#include <string>

enum class MonkeySaveKind { Fresh, MidGame, LateGame, Extreme };

const char* MonkeySaveName(MonkeySaveKind kind);
MonkeySaveKind MonkeySaveFor(std::uint64_t seed);

// Writes the save into the data folder `dir` (created; it must hold no save yet) by
// playing the real game's start on it and saving; false with the reason. Call it in a
// process that runs no other game (the game keeps singletons).
bool WriteMonkeySave(MonkeySaveKind kind, std::uint64_t seed, double nowMillis, const std::string& dir,
                     std::string* error);
