// The forms of a good project file that the seed runs of the open-and-save
// fuzzers take every seed through: as it is, cut in half, with a byte of
// its middle flipped, and as a newer version wrote it; and the run itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"

namespace tsltest {

// What the program's open must do with a form: a byte flipped may leave a
// file it reads or one it refuses.
enum class SeedOpen { kOpens,
                      kRefused,
                      kEither };

struct SeedVariant {
  const char* what;
  std::string text;
  SeedOpen open;
};

// Empty when `whole` has no build number in its root to raise.
inline std::vector<SeedVariant> SeedVariantsOf(const std::string& whole) {
  const size_t build = whole.find(" build=\"");
  const size_t end = build == std::string::npos ? build : whole.find('"', build + 8);
  if (end == std::string::npos) return {};
  std::string flipped = whole;
  flipped[flipped.size() / 2] = static_cast<char>(~flipped[flipped.size() / 2]);
  // The largest build a root can say: later than any reading it.
  std::string newer = whole;
  newer.replace(build + 8, end - build - 8, "4294967295");
  return {{"valid", whole, SeedOpen::kOpens},
          {"cut in half", whole.substr(0, whole.size() / 2), SeedOpen::kRefused},
          {"a byte flipped", std::move(flipped), SeedOpen::kEither},
          {"a newer version", std::move(newer), SeedOpen::kRefused}};
}

// The files of a folder whose names end in extension, by path; a test
// that finds none fails on it.
inline std::vector<std::string> SeedFilesIn(const std::string& folder, const std::string& extension) {
  std::vector<std::string> seeds;
  for (const std::string& name : ListFolder(folder))
    if (name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension)
      seeds.push_back(folder + "\\" + name);
  return seeds;
}

// Takes every form of every seed through the session's Check (empty when
// its oracle held), and expects each form opened or refused as SeedOpen
// says; the session's opened() counts the inputs it opened.
template <typename Session>
void ExpectEveryFormHolds(const std::vector<std::string>& seeds, Session& session) {
  ASSERT_FALSE(seeds.empty());
  for (const std::string& seed : seeds) {
    const std::vector<SeedVariant> variants = SeedVariantsOf(ReadFileBytes(seed));
    ASSERT_FALSE(variants.empty()) << seed;
    for (const SeedVariant& variant : variants) {
      SCOPED_TRACE(seed + ", " + variant.what);
      const long opened = session.opened();
      EXPECT_EQ(session.Check(variant.text), "");
      if (variant.open != SeedOpen::kEither) {
        EXPECT_EQ(session.opened() > opened, variant.open == SeedOpen::kOpens);
      }
    }
  }
}

}  // namespace tsltest
