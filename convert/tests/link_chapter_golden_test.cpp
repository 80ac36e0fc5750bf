// A chapter as Word saves it (its text; the footnote list has tests of its
// own), read in both passes by the link handlers:
// what the first pass records and what the second writes, against a
// golden file (TSL_UPDATE_GOLDEN=1 rewrites it after a deliberate change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/shared/link_handlers.h"
#include "convert/tests/link_test_context.h"

namespace {

using linktest::LinkContext;
using linktest::WalkFragment;

std::string Bookmarks(const RecordNode* list) {
  std::string out;
  for (const RecordNode* r = list; r; r = r->next) {
    const BookmarkRecord* bookmark = RecordData<BookmarkRecord>(r);
    const RecordNode* topic = bookmark->topic;
    out += std::string(bookmark->name) + (r->flags & BOOKMARK_AT_TOPIC_START ? " (start)" : "") +
           (topic ? std::string(" in ") + RecordData<TopicRecord>(topic)->title : "") + "\n";
  }
  return out;
}

std::string IndexEntries(const RecordNode* list) {
  std::string out;
  for (const RecordNode* r = list; r; r = r->next) {
    const IndexEntry* entry = RecordData<IndexEntry>(r);
    out += std::string(entry->keyword) + " | " + entry->seeAlso + " | " + entry->indexType + "\n";
  }
  return out;
}

// Line breaks after each tag end keep the golden file readable.
std::string Lines(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '>') out += '\n';
  }
  return out;
}

TEST(LinkChapter, BothPassesMatchTheGoldenFile) {
  const std::string html = tsltest::ReadFileBytes(converttest::FixturePath("links\\chapter.htm"));
  ASSERT_FALSE(html.empty());

  LinkContext first(1);
  WalkFragment(first, html);
  std::string golden = "[pass 1 bookmarks]\n" + Bookmarks(first.get()->bookmarks) +
                       "[pass 1 pending bookmarks]\n" +
                       Bookmarks(first.get()->writer.pendingBookmarks) +
                       "[pass 1 pending index entries]\n" +
                       IndexEntries(first.get()->writer.pendingIndexEntries);

  LinkContext second(2);
  CreateDirectoryA(second.document("chapter_files").c_str(), nullptr);
  tsltest::WriteFileBytes(second.document("chapter_files\\image003.jpg"), "\xFF\xD8\xFF JFIF");
  RecordNode* setup = second.AddTopic(2, 2, "Setting up", "setup.htm");
  AddTopicBookmark(second.get(), second.conversion(), setup, "_Toc396002438");
  WalkFragment(second, html);
  golden += "[pass 2 text]\n" + Lines(second.text()) + "\n[pass 2 link services]\n";
  for (const linktest::ServiceCall& call : second.calls())
    golden += call.service + "(" + call.first + ", " + call.second + ")\n";
  // The picture above only begins as a JPEG: copied, and reported.
  // Paths are shown below the document's folder, which differs per run.
  golden += "[pass 2 reports]\n";
  const std::string folder = second.document("");
  for (const converttest::Report& report : second.log().reports()) {
    std::string argument = report.argument;
    if (argument.rfind(folder, 0) == 0) argument.erase(0, folder.size());
    golden += std::to_string(report.level) + " " + std::to_string(report.id) + " " + argument + "\n";
  }

  const std::string path = converttest::FixturePath("links\\chapter.golden");
  const char* update = getenv("TSL_UPDATE_GOLDEN");
  if (update && strcmp(update, "1") == 0) tsltest::WriteFileBytes(path, golden);
  ASSERT_TRUE(tsltest::FileExists(path)) << "missing golden file " << path;
  EXPECT_EQ(golden, tsltest::ReadFileBytes(path));
}

}  // namespace
