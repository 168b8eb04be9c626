// The walls of the house, checked on every include under src/: arrows run downwards only
// (app -> scene -> game -> platform, kit -> platform), the formulas include nothing but
// themselves, only the backend folders include the backend libraries, and the game and the
// kit see our own interfaces, never an SDK stand-in or a backend. The engine also names no
// picture or sound of the game. Includes are resolved as the compiler resolves them, so a
// relative path ("../scene/GameScene.h") reaches the same wall as the full one. A crossing
// fails here with the file, the line and the wall.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Layer { Platform, Kit, Formulas, Game, Scene, App, None };

// The layer of a path relative to src/, by its first folder; None for anything else.
Layer LayerOf(const std::string& path) {
  const std::string top = path.substr(0, path.find('/'));
  if (top == "platform") return Layer::Platform;
  if (top == "kit") return Layer::Kit;
  if (top == "formulas") return Layer::Formulas;
  for (const char* game : {"core", "combat", "visuals", "shop", "monetisation", "ui", "localisation", "analytics"})
    if (top == game) return Layer::Game;
  if (top == "scene") return Layer::Scene;
  if (top == "app") return Layer::App;
  return Layer::None;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Headers of the libraries behind our backends.
bool IsBackendLibrary(const std::string& header) {
  for (const char* lib : {"SDL", "cairo", "sqlite3", "emscripten", "nlohmann/", "ft2build", "freetype"})
    if (StartsWith(header, lib)) return true;
  return false;
}

// The places a backend library may be included from: the desktop and web backends, the
// JSON serializer's one file, and the page's front end, which is started by emscripten.
bool MayIncludeBackendLibrary(const std::string& file, const std::string& header) {
  if (StartsWith(file, "platform/desktop/") || StartsWith(file, "platform/web/")) return true;
  if (file == "platform/Json.cpp") return StartsWith(header, "nlohmann/");
  if (StartsWith(file, "app/web/")) return StartsWith(header, "emscripten");
  return false;
}

bool IsStandIn(const std::string& header) {
  return StartsWith(header, "platform/sdk/") && header.find("StandIn") != std::string::npos;
}

bool IsBackend(const std::string& header) {
  return StartsWith(header, "platform/desktop/") || StartsWith(header, "platform/web/");
}

// The wall an include of `header` (resolved to a path under src/ when it is one of ours)
// from `file` crosses, if any.
std::optional<std::string> WallCrossed(const std::string& file, const std::string& header) {
  const Layer from = LayerOf(file);
  const Layer to = LayerOf(header);
  const bool game = from == Layer::Game || from == Layer::Formulas;
  switch (from) {
    case Layer::Platform:
      if (to != Layer::Platform && to != Layer::None)
        return "the engine (platform/) knows no game, kit, scene or app: its content comes from the front end";
      break;
    case Layer::Kit:
      if (to != Layer::Platform && to != Layer::Kit && to != Layer::None)
        return "the kit (kit/) knows the engine only, never the game, the scene or the app";
      break;
    case Layer::Formulas:
      if (to != Layer::Formulas && to != Layer::None)
        return "formulas/ is pure: it reads nothing but its arguments and its own balance scale";
      break;
    case Layer::Game:
      if (to == Layer::Scene || to == Layer::App || to == Layer::Kit)
        return "the game knows neither the scene, the app nor the kit: it does not know how it is started or drawn";
      break;
    case Layer::Scene:
      if (to == Layer::App) return "the scene knows nothing of the app that starts it";
      break;
    case Layer::App:
    case Layer::None:
      break;
  }
  if (IsBackendLibrary(header) && !MayIncludeBackendLibrary(file, header))
    return "only the backend folders (platform/desktop/, platform/web/) include SDL2, Cairo, FreeType, SQLite, "
           "emscripten or nlohmann headers";
  if ((game || from == Layer::Kit) && IsStandIn(header))
    return "the game and the kit include an SDK's interface, not its stand-in";
  if ((game || from == Layer::Kit) && IsBackend(header))
    return "the game and the kit see the engine's interfaces, not its desktop or web backends";
  return std::nullopt;
}

struct Include {
  std::string file;  // relative to src/
  int line = 0;
  std::string header;
};

// Where the compiler finds `written`, included from `file` (both relative to src/): a quoted
// include is looked for beside the including file first, then, like an angle one, on the
// include path, whose only folder of ours is src/. The result is relative to src/ when the
// header is ours, else the text as written (a library's or the system's header).
std::string Resolve(const fs::path& src, const std::string& file, const std::string& written, bool quoted) {
  const auto underSrc = [&](const fs::path& candidate) -> std::optional<std::string> {
    const fs::path normal = candidate.lexically_normal();
    if (!fs::exists(normal)) return std::nullopt;
    const fs::path rel = normal.lexically_relative(src.lexically_normal());
    const std::string text = rel.generic_string();
    if (rel.empty() || StartsWith(text, "..")) return "outside-src/" + text;
    return text;
  };
  if (quoted)
    if (auto beside = underSrc(src / fs::path(file).parent_path() / written)) return *beside;
  if (auto onPath = underSrc(src / written)) return *onPath;
  return fs::path(written).lexically_normal().generic_string();
}

std::vector<Include> IncludesUnder(const fs::path& src) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      std::smatch m;
      if (!std::regex_search(text, m, kInclude)) continue;
      const std::string file = fs::relative(entry.path(), src).generic_string();
      out.push_back({file, number, Resolve(src, file, m[2].str(), m[1].str() == "\"")});
    }
  }
  return out;
}

std::vector<std::string> Crossings(const std::vector<Include>& includes) {
  std::vector<std::string> out;
  for (const Include& i : includes)
    if (auto wall = WallCrossed(i.file, i.header))
      out.push_back("src/" + i.file + ":" + std::to_string(i.line) + " includes \"" + i.header + "\": " + *wall);
  return out;
}

TEST(HouseWalls, NoIncludeUnderSrcCrossesAWall) {
  const std::vector<Include> includes = IncludesUnder(fs::path(OVERHEAT_SOURCE_DIR) / "src");
  ASSERT_GT(includes.size(), 1000u) << "the sources were not found";
  for (const std::string& crossing : Crossings(includes)) ADD_FAILURE() << crossing;
}

// Each wall, by a crossing of it and a neighbour that stays inside.
TEST(HouseWalls, EachWallStopsItsCrossingAndLetsTheRightArrowsThrough) {
  const struct {
    const char* file;
    const char* header;
    bool crosses;
  } cases[] = {
      {"platform/render/X.cpp", "core/PlayerController.h", true},
      {"platform/render/X.cpp", "scene/content/GameArt.h", true},
      {"platform/X.cpp", "kit/core/Timer.h", true},
      {"platform/desktop/X.cpp", "SDL.h", false},
      {"platform/X.cpp", "platform/Engine.h", false},
      {"kit/core/X.cpp", "ui/GameUIScript.h", true},
      {"kit/core/X.cpp", "platform/sdk/KitSdks.h", false},
      {"kit/core/X.cpp", "nlohmann/json.hpp", true},
      {"core/X.cpp", "scene/GameScene.h", true},
      {"ui/X.cpp", "app/Commands.h", true},
      {"combat/X.cpp", "kit/core/Timer.h", true},
      {"combat/X.cpp", "core/PlayerController.h", false},
      {"monetisation/X.h", "platform/sdk/PurchaseStandIn.h", true},
      {"monetisation/X.h", "platform/sdk/PurchaseSdk.h", false},
      {"core/X.cpp", "platform/desktop/SqlitePrefs.h", true},
      {"core/X.cpp", "sqlite3.h", true},
      {"ui/X.cpp", "cairo.h", true},
      {"localisation/X.cpp", "emscripten.h", true},
      {"formulas/X.cpp", "monetisation/ABTestingSystem.h", true},
      {"formulas/X.cpp", "platform/Log.h", true},
      {"formulas/X.cpp", "formulas/BalanceScale.h", false},
      {"formulas/X.cpp", "cmath", false},
      {"scene/X.cpp", "app/Commands.h", true},
      {"scene/X.cpp", "platform/sdk/PurchaseStandIn.h", false},
      {"app/X.cpp", "platform/desktop/SqlitePrefs.h", false},
      {"app/web/X.cpp", "emscripten.h", false},
      {"platform/Engine.cpp", "sqlite3.h", true},
      {"platform/ui/X.cpp", "cairo.h", true},
      {"platform/Engine.cpp", "nlohmann/json.hpp", true},
      {"platform/Json.cpp", "nlohmann/json.hpp", false},
      {"platform/Json.cpp", "SDL.h", true},
      {"app/X.cpp", "SDL.h", true},
      {"platform/desktop/X.cpp", "sqlite3.h", false},
      {"platform/web/X.cpp", "emscripten.h", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " -> " + c.header);
    EXPECT_EQ(WallCrossed(c.file, c.header).has_value(), c.crosses);
  }
}

// A relative include reaches the file the compiler would open, so it meets the same walls
// as the path written from src/; a quoted include that names a file beside its includer
// resolves there before the include path.
TEST(HouseWalls, RelativeIncludesAreResolvedAsTheCompilerDoes) {
  const fs::path src = fs::path(OVERHEAT_SOURCE_DIR) / "src";
  const struct {
    const char* file;
    const char* written;
    bool quoted;
    const char* resolved;
    bool crosses;
  } cases[] = {
      {"platform/Random.cpp", "../scene/GameScene.h", true, "scene/GameScene.h", true},
      {"combat/MiniCannon.cpp", "../scene/GameScene.h", true, "scene/GameScene.h", true},
      {"platform/Random.cpp", "scene/GameScene.h", true, "scene/GameScene.h", true},
      {"platform/ui/Button.cpp", "../Engine.h", true, "platform/Engine.h", false},
      {"platform/ui/Button.cpp", "Button.h", true, "platform/ui/Button.h", false},
      {"combat/CannonScript.cpp", "CannonScript.h", true, "combat/CannonScript.h", false},
      {"combat/CannonScript.cpp", "../core/PlayerController.h", true, "core/PlayerController.h", false},
      {"ui/GameUIScript.cpp", "./../app/Commands.h", true, "app/Commands.h", true},
      {"core/X.cpp", "vector", false, "vector", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " includes " + c.written);
    const std::string resolved = Resolve(src, c.file, c.written, c.quoted);
    EXPECT_EQ(resolved, c.resolved);
    EXPECT_EQ(WallCrossed(c.file, resolved).has_value(), c.crosses);
  }
}

// The game's pictures and sounds live on the game side; the engine draws and plays what
// it is handed, so no sprite or clip path of the game appears in it.
TEST(HouseWalls, TheEngineNamesNoPictureOrSoundOfTheGame) {
  const fs::path platform = fs::path(OVERHEAT_SOURCE_DIR) / "src" / "platform";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(platform)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      for (const char* content : {"\"Images/", "\"Audio/"})
        if (text.find(content) != std::string::npos)
          ADD_FAILURE() << "src/" << fs::relative(entry.path(), platform.parent_path()).generic_string() << ":"
                        << number << " names game content (" << content
                        << "...): the engine holds no game content; it comes from the front end";
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
