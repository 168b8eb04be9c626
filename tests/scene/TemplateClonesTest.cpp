// Every template the real scene builds, cloned twice: no component of a clone may still
// point into its template, or into the other clone, where its copy constructor or its
// RemapReferences forgot a field. The check knows no component by name: it reads each
// cloned component's own bytes for the pointer-sized words it kept unchanged from the
// template's and asks whether one is the address of an object or component of the
// template's tree or of another clone. Pointers held in containers on the heap (vectors
// of references) are out of its sight; plain reference fields, callbacks stored in place
// and every embedded transform are in it.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <malloc.h>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/GameFixture.h"

namespace {

// The bytes a component occupies: its allocation, found from its most derived address
// (every component is made on its own by make_unique). Under the address sanitizer that
// is the object's size exactly; elsewhere it may take in a few bytes of slack, which is
// why only words equal in the clone and the template count.
std::size_t AllocatedSize(const void* block) { return malloc_usable_size(const_cast<void*>(block)); }

std::string TypeName(const Component& c) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(c).name();
  std::free(name);
  return out;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
  return path;
}

// A piece of memory an object or a component of one tree occupies, and what it is.
struct Block {
  std::uintptr_t begin = 0, end = 0;
  std::string what;
};

// A template's tree and its clone's, walked side by side: the clone keeps the order of
// children and components.
struct Pair {
  const Component* original;
  const Component* clone;
  const GameObject* owner;  // the clone's object
};

void Walk(const GameObject& original, const GameObject& clone, std::vector<Pair>& pairs,
          std::vector<Block>& originalBlocks, std::vector<Block>& cloneBlocks) {
  auto blockOf = [](const GameObject& o) {
    const auto at = reinterpret_cast<std::uintptr_t>(&o);
    return Block{at, at + sizeof(GameObject), "the object " + PathOf(o)};
  };
  originalBlocks.push_back(blockOf(original));
  cloneBlocks.push_back(blockOf(clone));
  ASSERT_EQ(original.components().size(), clone.components().size()) << PathOf(clone);
  for (std::size_t i = 0; i < original.components().size(); ++i) {
    const Component& a = *original.components()[i];
    const Component& b = *clone.components()[i];
    ASSERT_EQ(typeid(a), typeid(b)) << PathOf(clone);
    pairs.push_back({&a, &b, &clone});
    for (const auto& [c, blocks] : {std::pair{&a, &originalBlocks}, std::pair{&b, &cloneBlocks}}) {
      const void* start = dynamic_cast<const void*>(c);
      const auto at = reinterpret_cast<std::uintptr_t>(start);
      blocks->push_back({at, at + AllocatedSize(start), TypeName(*c) + " on " + PathOf(c->gameObject())});
    }
  }
  const auto& from = original.transform().children();
  const auto& to = clone.transform().children();
  ASSERT_EQ(from.size(), to.size()) << PathOf(clone);
  for (std::size_t i = 0; i < from.size(); ++i)
    Walk(from[i]->gameObject(), to[i]->gameObject(), pairs, originalBlocks, cloneBlocks);
}

const Block* Find(const std::vector<Block>& blocks, std::uintptr_t address) {
  for (const Block& b : blocks)
    if (address >= b.begin && address < b.end) return &b;
  return nullptr;
}

// The words of the clone's component equal to the template's at the same place (fields
// the cloning left as they were) that point into one of the `forbidden` blocks.
void ExpectNoneKeptPointsInto(const Pair& p, const std::vector<const std::vector<Block>*>& forbidden,
                              const std::string& templateName) {
  const void* clone = dynamic_cast<const void*>(p.clone);
  const void* original = dynamic_cast<const void*>(p.original);
  const std::size_t size = std::min(AllocatedSize(clone), AllocatedSize(original));
  ASSERT_GE(size, sizeof(Component));
  for (std::size_t offset = 0; offset + sizeof(std::uintptr_t) <= size; offset += alignof(std::uintptr_t)) {
    std::uintptr_t kept = 0, was = 0;
    std::memcpy(&kept, static_cast<const char*>(clone) + offset, sizeof kept);
    std::memcpy(&was, static_cast<const char*>(original) + offset, sizeof was);
    if (kept != was || kept == 0) continue;
    for (const std::vector<Block>* blocks : forbidden)
      if (const Block* b = Find(*blocks, kept))
        ADD_FAILURE() << "a clone of the template \"" << templateName << "\": " << TypeName(*p.clone) << " on "
                      << PathOf(*p.owner) << " still points, at byte " << offset << ", into " << b->what;
  }
}

TEST(TemplateClones, NoCloneOfTheScenesTemplatesPointsIntoItsTemplateOrAnotherClone) {
  ManualClock clock(63900000000000.0);
  MemoryPrefs prefs;
  GameSession game(clock, prefs);
  game.Frames(1);  // the start steps, as before any clone the game makes
  Scene& scene = game.engine().scene();

  int templates = 0, components = 0;
  for (GameObject* t : scene.Templates()) {
    const Transform* parent = t->transform().parent();
    if (parent && parent->gameObject().isTemplate()) continue;  // cloned with its root
    ++templates;
    SCOPED_TRACE(t->name);
    std::vector<Pair> pairs[2];
    std::vector<Block> originalBlocks, cloneBlocks[2];
    for (int k = 0; k < 2; ++k) {
      GameObject& clone = scene.Instantiate(*t);
      std::vector<Block> ignored;
      Walk(*t, clone, pairs[k], k == 0 ? originalBlocks : ignored, cloneBlocks[k]);
    }
    for (int k = 0; k < 2; ++k)
      for (const Pair& p : pairs[k]) {
        ++components;
        ExpectNoneKeptPointsInto(p, {&originalBlocks, &cloneBlocks[1 - k]}, t->name);
      }
  }
  // The scene's templates: projectiles, panels, cells, icons, texts and the kit's.
  EXPECT_GE(templates, 20);
  EXPECT_GE(components, 300);
}

}  // namespace
