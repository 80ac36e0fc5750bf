// The name map of the control's keyword, word and list loads.
#include <gtest/gtest.h>

#include <string>

#include "control/string_map.h"

namespace {

TEST(StringMap, HashMultipliesBy33AndAddsSignedBytes) {
  const struct {
    const char* key;
    uint32_t hash;
  } cases[] = {
      {"", 0},
      {"a", 97},
      {"ab", 97 * 33 + 98},
      {"\xFC", 0xFFFFFFFCu},  // a byte above 127 counts as negative
      {"a\xFC", 97 * 33 - 4},
  };
  for (const auto& c : cases) EXPECT_EQ(tsl::StringMapHash(c.key), c.hash) << c.key;
}

TEST(StringMap, KeysCompareExactlyAndSlotsInsertOnce) {
  tsl::StringMap<int> map;
  map.InitBuckets(3, false);
  int value = -1;
  EXPECT_FALSE(map.Lookup("Word", &value));
  map.Slot("Word") = 1;
  map.Slot("word") = 2;
  // Many keys in few buckets: the chains keep each.
  for (int i = 0; i < 50; ++i) map.Slot("key" + std::to_string(i)) = 100 + i;
  EXPECT_EQ(map.Slot("Word"), 1);
  ASSERT_TRUE(map.Lookup("word", &value));
  EXPECT_EQ(value, 2);
  ASSERT_TRUE(map.Lookup("key37", &value));
  EXPECT_EQ(value, 137);
  EXPECT_FALSE(map.Lookup("WORD", &value));
  EXPECT_EQ(map.Count(), 52u);
  // A missing key's slot starts as zero.
  EXPECT_EQ(map.Slot("new"), 0);
  map.RemoveAll();
  EXPECT_EQ(map.Count(), 0u);
  EXPECT_FALSE(map.Lookup("Word", &value));
}

}  // namespace
