// Data files fetched by URL through the browser's download: a file:// URL
// of a real file arrives whole and sealed; a missing one fails and leaves
// the stream empty.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/test_support.h"
#include "control/help_fetch.h"

namespace {

std::string FileUrl(const std::string& path) {
  std::string url = "file:///" + path;
  for (char& c : url) {
    if (c == '\\') c = '/';
  }
  return url;
}

TEST(UrlFetcher, AFileArrivesWholeAndSealed) {
  tsltest::TempDir folder;
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7 % 256);  // several chunks, zero bytes too
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("kytctnts.gif"), bytes));

  tsl::UrlFetcher fetcher;
  tsl::MemoryStream stream(1024, 1024);
  ASSERT_TRUE(fetcher.Fetch(FileUrl(folder.path()) + "/kytctnts.gif", stream));
  EXPECT_EQ(stream.Bytes(), bytes);
  EXPECT_FALSE(stream.Growable());
  EXPECT_THROW(stream.Seek(5001, tsl::MemoryStream::kBegin), tsl::FileException);

  // A missing file: false, and nothing of the file fetched before stays.
  EXPECT_FALSE(fetcher.Fetch(FileUrl(folder.path()) + "/kytftsu.gif", stream));
  EXPECT_EQ(stream.GetLength(), 0u);
}

}  // namespace
