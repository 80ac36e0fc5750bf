// The sample predecessor project, as it is and as disks, copies and newer
// versions leave its project file and its hypergraphics picture, taken
// through the import as the panel and the console take it, without a
// window: a file the import refuses is refused with its reason and nothing
// is made of it; one it takes gives a project that reads back; and every
// file of the old project stays byte for byte as it was, nothing made
// beside them.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "common/tests/support/folder_contents.h"
#include "common/tests/support/seed_variants.h"
#include "common/tests/support/test_support.h"
#include "kit/fuzz/kyt_import_check.h"

namespace {

using tsltest::SeedOpen;

TEST(KytImportSeeds, EveryFormOfTheSampleKeepsTheOldProjectAsItWas) {
  tsltest::TempDir samples;
  kytfix::Sample earliest(37), latest(63), newer(64);
  ASSERT_TRUE(kytfuzz::LaySample(earliest, samples.file("37")));
  ASSERT_TRUE(kytfuzz::LaySample(latest, samples.file("63")));
  ASSERT_TRUE(kytfuzz::LaySample(newer, samples.file("64")));
  const std::map<std::string, std::string> old = tsltest::FolderContents(samples.file("63"));
  const std::string kyt = old.at(kytfuzz::kProjectName), shg = old.at(kytfuzz::kPictureName);
  ASSERT_FALSE(kyt.empty() || shg.empty());

  // A record's link to the next one, in the middle of the file, that leads
  // past its end.
  const uint32_t middle = latest.file.offsets[latest.file.offsets.size() / 2];
  ASSERT_GT(middle, 0u);
  std::string damaged = kyt;
  damaged.replace(middle, 4, "\xF0\xFF\xFF\x7F", 4);
  std::string flipped = kyt;
  flipped[flipped.size() / 2] = static_cast<char>(~flipped[flipped.size() / 2]);
  std::string notAPicture = shg;
  notAPicture[0] = 'X';
  std::string pictureFlipped = shg;
  pictureFlipped[pictureFlipped.size() / 2] = static_cast<char>(~pictureFlipped[pictureFlipped.size() / 2]);
  const struct {
    const char* what;
    std::string project, picture;
    SeedOpen open;
  } cases[] = {
      {"the latest version", kyt, shg, SeedOpen::kOpens},
      {"the earliest version", tsltest::ReadFileBytes(samples.file("37\\project.kyt")), shg, SeedOpen::kOpens},
      {"a record's link damaged", damaged, shg, SeedOpen::kRefused},
      {"cut in half", kyt.substr(0, kyt.size() / 2), shg, SeedOpen::kRefused},
      {"a byte flipped", flipped, shg, SeedOpen::kEither},
      {"a newer version", tsltest::ReadFileBytes(samples.file("64\\project.kyt")), shg, SeedOpen::kRefused},
      // A picture the import cannot convert is left out of a project it
      // makes all the same.
      {"the picture cut in half", kyt, shg.substr(0, shg.size() / 2), SeedOpen::kOpens},
      {"the picture no hypergraphics picture", kyt, notAPicture, SeedOpen::kOpens},
      {"the picture with a byte flipped", kyt, pictureFlipped, SeedOpen::kOpens},
  };

  tsltest::TempDir folder;
  kytfuzz::ImportSession session(folder.path(), old);
  ASSERT_TRUE(session.started());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const long imported = session.imported();
    EXPECT_EQ(session.Check(kytfuzz::JoinedInput(c.project, c.picture)), "");
    if (c.open != SeedOpen::kEither) {
      EXPECT_EQ(session.imported() > imported, c.open == SeedOpen::kOpens);
    }
  }
}

}  // namespace
