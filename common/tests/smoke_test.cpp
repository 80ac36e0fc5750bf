/*
 * Pins the size of RecordNode: 64 bytes with 8-byte pointers, 40 with 4-byte ones.
 */
#include <gtest/gtest.h>
#include "common/records.h"
TEST(Smoke, RecordNodeLayout) { EXPECT_EQ(sizeof(RecordNode), 16 + 6 * sizeof(void*)); }
