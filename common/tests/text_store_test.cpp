#include "common/text/text_store.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Every text kept stays what it was, zero-ended, while many more are kept
// after it: short ones sharing blocks, ones that fill a block to its last
// byte, and ones longer than a block; and the store keeps texts again
// after it was emptied.
TEST(TextStore, KeptTextsStayWhileMoreAreKept) {
  constexpr size_t kBlock = 16 * 1024;
  const std::vector<size_t> kLengths = {0, 1, 15, 16, 100, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock, 7, 0, 2};
  tsl::TextStore store;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::pair<std::string, std::string_view>> kept;
    for (int repeat = 0; repeat < 40; ++repeat) {
      for (size_t i = 0; i < kLengths.size(); ++i) {
        std::string text(kLengths[i], static_cast<char>('a' + (repeat + i) % 26));
        if (!text.empty()) text.back() = 'Z';  // an end cut short shows
        const std::string_view view = store.Keep(text);
        kept.emplace_back(std::move(text), view);
      }
    }
    for (size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(kept[i].second, kept[i].first);
      EXPECT_EQ(kept[i].second.data()[kept[i].second.size()], '\0');
    }
    // No two kept texts share bytes.
    for (size_t i = 1; i < kept.size(); ++i) {
      const char* before = kept[i - 1].second.data();
      const char* after = kept[i].second.data();
      EXPECT_TRUE(after >= before + kept[i - 1].second.size() + 1 || after + kept[i].second.size() + 1 <= before);
    }
    store.Clear();
  }
}

}  // namespace
