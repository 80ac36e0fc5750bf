// The texts a program's string table gives its ids, checked by the tests
// that make sure no two messages share an id (one of them would then show
// the other's text). Header-only, so that only those tests build it.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tsltest {

// Each id of the test program's own resources brings the text it is
// paired with.
inline void ExpectEachIdsText(const std::vector<std::pair<UINT, std::string>>& texts) {
  for (const auto& [id, expected] : texts) {
    char text[1024] = {};
    const int length = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    EXPECT_EQ(std::string(text, length > 0 ? static_cast<size_t>(length) : 0), expected) << "string " << id;
  }
}

}  // namespace tsltest
