// The sound and speech caches: within their byte budget the least recently used value goes first,
// and a value larger than the whole budget is not kept.
#include "platform/sdl/byte_budget_cache.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using Cache = ByteBudgetCache<int>;

Cache::Shared Value(int v) {
  return std::make_shared<const int>(v);
}

TEST(ByteBudgetCache, TheLeastRecentlyUsedGoFirstAndTheTotalStaysWithinTheBudget) {
  Cache cache(100);
  cache.Insert("a", Value(1), 40);
  cache.Insert("b", Value(2), 40);
  ASSERT_TRUE(cache.Find("a"));  // "b" is now the least recently used
  cache.Insert("c", Value(3), 40);
  EXPECT_FALSE(cache.Find("b"));
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(*cache.Find("c"), 3);
  EXPECT_EQ(cache.UsedBytes(), 80u);

  cache.Insert("d", Value(4), 100);  // takes the whole budget
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.UsedBytes(), 100u);

  cache.Insert("d", Value(5), 30);  // a new value for a key replaces the old
  EXPECT_EQ(*cache.Find("d"), 5);
  EXPECT_EQ(cache.UsedBytes(), 30u);
}

TEST(ByteBudgetCache, AValueLargerThanTheBudgetIsNotKeptAndEvictsNothing) {
  Cache cache(100);
  cache.Insert("a", Value(1), 60);
  const Cache::Shared huge = Value(2);
  cache.Insert("huge", huge, 101);
  EXPECT_FALSE(cache.Find("huge"));
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(*huge, 2) << "the caller's value lives on";
}

}  // namespace
}  // namespace wf
