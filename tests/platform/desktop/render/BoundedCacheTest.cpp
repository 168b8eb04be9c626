// The renderer's bounded cache: within its count and its bytes the least recently used
// value goes first, every value let go is released exactly once, and a value larger than
// the whole budget is kept alone rather than refused.
#include "platform/desktop/render/BoundedCache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Counts each value's releases, so a double free or a leak shows.
struct Released {
  std::map<int, int>* counts;
  void operator()(int value) const { ++(*counts)[value]; }
};

using Cache = BoundedCache<std::string, int, Released>;

std::vector<std::string> Kept(Cache& c, const std::vector<std::string>& keys) {
  std::vector<std::string> kept;
  for (const std::string& k : keys)
    if (c.Find(k)) kept.push_back(k);
  return kept;
}

TEST(BoundedCache, TheLeastRecentlyUsedGoFirstWithinTheCountAndTheBytes) {
  const struct {
    const char* what;
    std::size_t maxEntries, maxBytes, dBytes;
    std::vector<std::string> kept;  // after a (10 bytes), b (20), c (30), a used again, then d
    std::size_t bytes;
  } cases[] = {
      {"the count", 3, Cache::kNoLimit, 15, {"a", "c", "d"}, 55},
      {"the bytes", 100, 65, 40, {"a", "d"}, 50},  // b, then c, must go for d's 40 to fit
      {"room for all", 10, 1000, 15, {"a", "b", "c", "d"}, 75},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    std::map<int, int> released;
    {
      Cache c(k.maxEntries, k.maxBytes, Released{&released});
      c.Insert("a", 1, 10);
      c.Insert("b", 2, 20);
      c.Insert("c", 3, 30);
      ASSERT_NE(c.Find("a"), nullptr);
      c.Insert("d", 4, k.dBytes);
      EXPECT_EQ(c.bytes(), k.bytes);
      EXPECT_EQ(Kept(c, {"a", "b", "c", "d"}), k.kept);
    }
    // Let go on the way, or when the cache went: each exactly once.
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(released[v], 1) << v;
  }
}

TEST(BoundedCache, AValueOverTheWholeBudgetIsKeptAloneAndASmallerBudgetTakesEffectAtOnce) {
  std::map<int, int> released;
  Cache c(10, 100, Released{&released});
  c.Insert("small", 1, 40);
  c.Insert("huge", 2, 500);
  EXPECT_EQ(c.size(), 1u);
  EXPECT_NE(c.Find("huge"), nullptr);
  EXPECT_EQ(released[1], 1);
  c.Insert("x", 3, 30);  // the huge one goes for it
  c.Insert("y", 4, 30);
  c.Insert("z", 5, 30);
  EXPECT_EQ(c.bytes(), 90u);
  c.Find("x");
  c.SetMaxBytes(60);
  EXPECT_EQ(Kept(c, {"x", "y", "z"}), (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(released[4], 1);
  c.Clear();
  EXPECT_EQ(c.size(), 0u);
  EXPECT_EQ(c.bytes(), 0u);
  for (int v = 1; v <= 5; ++v) EXPECT_EQ(released[v], 1) << v;
}

}  // namespace
