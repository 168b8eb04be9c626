// The engine's hub headers stay thin: what Component.h and Engine.h bring with them (every
// header they reach, not only the ones they name) is a short list, so touching the scene,
// the store, the camera or an SDK does not rebuild every component; and the object model
// (component, object, transform, scene) reaches neither the engine, nor the camera, nor the
// UI toolkit built on it, so they form no cycle of units with it. A header that grows
// fails here with the chain of includes that brought it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(OVERHEAT_SOURCE_DIR) / "src";

// The project headers a file includes, as paths relative to src/ ("platform/Scene.h").
std::vector<std::string> DirectIncludes(const std::string& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  std::ifstream in(kSrc / file);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    // Resolved as the compiler does: beside the file first, then from src/.
    const fs::path beside = (kSrc / file).parent_path() / m[1].str();
    const fs::path resolved = fs::exists(beside) ? beside : kSrc / m[1].str();
    out.push_back(fs::relative(fs::weakly_canonical(resolved), fs::weakly_canonical(kSrc)).generic_string());
  }
  return out;
}

// Every header the file reaches, each with the header that included it first.
std::map<std::string, std::string> Reached(const std::string& file) {
  std::map<std::string, std::string> from;
  std::vector<std::string> todo{file};
  while (!todo.empty()) {
    const std::string at = todo.back();
    todo.pop_back();
    for (const std::string& h : DirectIncludes(at))
      if (h != file && from.emplace(h, at).second) todo.push_back(h);
  }
  return from;
}

std::string Chain(const std::map<std::string, std::string>& from, const std::string& file, std::string header) {
  std::string chain = header;
  while (from.count(header) && from.at(header) != file) {
    header = from.at(header);
    chain = header + " -> " + chain;
  }
  return file + " -> " + chain;
}

TEST(HubHeaders, ComponentAndEngineReachOnlyTheirListedHeaders) {
  const std::map<std::string, std::set<std::string>> allowed = {
      {"platform/Component.h", {"platform/Sequence.h"}},
      // The services a component reads by value; the scene, the store, the clock, the
      // camera and the SDKs are only named.
      {"platform/Engine.h",
       {"platform/Accessibility.h", "platform/Event.h", "platform/Input.h", "platform/Log.h", "platform/Random.h",
        "platform/Resources.h", "platform/SaveTransfer.h", "platform/Prefs.h", "platform/Screen.h",
        "platform/Time.h"}},
  };
  for (const auto& [hub, list] : allowed) {
    ASSERT_TRUE(fs::exists(kSrc / hub)) << hub;
    const auto from = Reached(hub);
    for (const auto& [header, by] : from)
      EXPECT_TRUE(list.count(header)) << Chain(from, hub, header) << ": not on " << hub << "'s list";
  }
}

TEST(HubHeaders, TheObjectModelReachesNeitherTheEngineNorTheCameraNorTheUi) {
  for (const char* unit : {"platform/Component", "platform/GameObject", "platform/Transform", "platform/Scene"}) {
    for (const char* ext : {".h", ".cpp"}) {
      const std::string file = std::string(unit) + ext;
      ASSERT_TRUE(fs::exists(kSrc / file)) << file;
      const auto from = Reached(file);
      for (const auto& [header, by] : from) {
        const bool crosses = header == "platform/Engine.h" || header == "platform/Camera.h" ||
                             header.rfind("platform/ui/", 0) == 0;
        EXPECT_FALSE(crosses) << Chain(from, file, header);
      }
    }
  }
}

}  // namespace
