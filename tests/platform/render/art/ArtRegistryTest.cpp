// Picture lookup by sprite path: exact names first, then the longest matching prefix,
// aliases that share one recipe, and nothing (the placeholder's cue) for unknown paths.
#include "platform/render/art/ArtRegistry.h"

#include <gtest/gtest.h>

namespace {
ArtRecipe Sized(int w) {
  ArtRecipe r;
  r.width = w;
  return r;
}
}  // namespace

TEST(ArtRegistry, ExactPathsWinThenTheLongestPrefix) {
  ArtRegistry r;
  r.Add("Images/Projectile/Cold", Sized(1));
  r.AddPrefix("Images/Projectile/", Sized(2));
  r.AddPrefix("Images/Projectile/Mini", Sized(3));
  r.AddPrefix("Images/", Sized(4));
  struct Case {
    const char* path;
    int width;  // 0: not found
  };
  const Case cases[] = {{"Images/Projectile/Cold", 1},
                        {"Images/Projectile/Hot", 2},
                        {"Images/Projectile/Mini5", 3},
                        {"Images/Cannon", 4},
                        {"Audio/Shot", 0},
                        {"", 0},
                        {"images/Cannon", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const ArtRecipe* found = r.Find(c.path);
    EXPECT_EQ(found ? found->width : 0, c.width);
  }
}

TEST(ArtRegistry, AnAliasGivesTheSameRecipeAndNeedsAnExistingPath) {
  ArtRegistry r;
  r.Add("Images/UI/Crystal", Sized(7));
  EXPECT_TRUE(r.AddAlias("Images/UI/Emerald", "Images/UI/Crystal"));
  EXPECT_EQ(r.Find("Images/UI/Emerald"), r.Find("Images/UI/Crystal"));
  EXPECT_FALSE(r.AddAlias("Images/UI/Gem", "Images/UI/Nothing"));
  EXPECT_EQ(r.Find("Images/UI/Gem"), nullptr);
  std::size_t listed = 0;
  r.ForEachPath([&](const std::string&, const ArtRecipe&) { ++listed; });
  EXPECT_EQ(listed, 1u);  // the picture itself, once
}

TEST(ArtRegistry, ThePlaceholderHasAPicture) {
  const ArtRegistry r;
  EXPECT_GT(r.Placeholder().width, 0);
  EXPECT_TRUE(static_cast<bool>(r.Placeholder().draw));
}
