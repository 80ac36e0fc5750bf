#include "control/growable_array.h"

#include <gtest/gtest.h>

namespace tsl {
namespace {

struct GrowthCase {
  size_t filled;  // slots allocated in one go, so the capacity is exact
  ptrdiff_t step;
  size_t grownTo;
  size_t capacity;  // after growing to grownTo
};

class GrowableArrayGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(GrowableArrayGrowth, GrowsByTheStepOrAnEighthWithinBounds) {
  const GrowthCase& c = GetParam();
  GrowableArray<void*> array(c.step);
  array.SetSize(c.filled);
  ASSERT_EQ(array.Capacity(), c.filled);
  array.SetSize(c.grownTo);
  EXPECT_EQ(array.Size(), c.grownTo);
  EXPECT_EQ(array.Capacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(Steps, GrowableArrayGrowth,
                         testing::Values(GrowthCase{100, 0, 101, 112},        // an eighth
                                         GrowthCase{16000, 0, 16001, 17024},  // at most 1024
                                         GrowthCase{8, 0, 9, 12},             // at least 4
                                         GrowthCase{100, 0, 300, 300},        // more than a step
                                         GrowthCase{20, 10, 21, 30},          // the caller's step
                                         GrowthCase{2000, 2000, 2001, 4000}));

TEST(GrowableArray, KeepsValuesWhenGrowingAndZeroesEverySlotItAdds) {
  ByteArray bytes;
  for (unsigned char value = 1; value <= 20; ++value) bytes.SetAtGrow(value - 1, value);
  ASSERT_EQ(bytes.Size(), 20u);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(bytes[i], i + 1) << i;

  // Slots given up and taken back read as zero, not as their old values.
  bytes.SetSize(2);
  bytes.SetSize(6);
  EXPECT_EQ(bytes[1], 2);
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(bytes[i], 0) << i;

  bytes.SetSize(0);
  EXPECT_EQ(bytes.Size(), 0u);
  EXPECT_EQ(bytes.Capacity(), 0u);
  EXPECT_EQ(bytes.Data(), nullptr);
}

TEST(GrowableArray, SettingPastTheEndGrowsWithZerosBetween) {
  GrowableArray<int> numbers;
  numbers.SetAtGrow(5, 7);
  ASSERT_EQ(numbers.Size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(numbers[i], 0) << i;
  EXPECT_EQ(numbers[5], 7);
}

}  // namespace
}  // namespace tsl
