// What a folder's names are taken for when the system stops listing it
// midway: a name beyond where it stopped is neither taken for absent nor
// passed over without a word.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/files/folder_listing.h"
#include "common/files/free_name_copy.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"

namespace {

using tsltest::kListingFault;
using tsltest::ListingStopsShort;
using tsltest::WriteFileBytes;

// Whether a page of the name stands, answered from the folder's listing:
// the names beyond where the listing stopped are there all the same.
TEST(NamesListedShort, ANameTheListingDidNotReachIsStillFound) {
  tsltest::TempDir temp;
  for (const char* name : {"a.htm", "unlisted.doc", "zeta.htm"}) ASSERT_TRUE(WriteFileBytes(temp.file(name), name));
  struct Case {
    const char* name;
    bool listed;
  };
  const Case cases[] = {{"a.htm", true}, {"zeta.htm", true}, {"none.htm", false}};
  const ListingStopsShort stops;
  for (const Case& each : cases) EXPECT_EQ(tsl::ListedInFolder(temp.file(each.name).c_str()), each.listed) << each.name;
}

// The copies made of a picture under numbered names, in a folder the
// system stops listing before the last: the caller learns that more may
// stand there, and why.
TEST(NamesListedShort, CopiesUnderFreeNamesSayTheyWereNotAllListed) {
  tsltest::TempDir temp;
  const std::string picture = temp.file("pic.gif");
  ASSERT_TRUE(WriteFileBytes(picture, "GIF89a"));
  ASSERT_TRUE(CreateDirectoryA(temp.file("Images").c_str(), nullptr));
  const std::string images = temp.file("Images");
  for (const char* name : {"pic.gif", "pic (2).gif", "pic (3).gif"})
    ASSERT_TRUE(WriteFileBytes(images + "\\" + name, "GIF89a"));

  DWORD listing = ERROR_SUCCESS;
  {
    const ListingStopsShort stops(L"pic (3).gif");
    const std::vector<std::string> seen = tsl::CopiesUnderFreeNames(picture, images, "pic.gif", &listing);
    const std::vector<std::string> expected = {images + "\\pic.gif", images + "\\pic (2).gif"};
    EXPECT_EQ(seen, expected);
  }
  EXPECT_EQ(listing, kListingFault);

  const std::vector<std::string> all = tsl::CopiesUnderFreeNames(picture, images, "pic.gif", &listing);
  EXPECT_EQ(listing, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(all.size(), 3u);
}

}  // namespace
