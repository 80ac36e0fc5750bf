// The names the help set's files give topics: a bookmark with a context
// number wins, else the page's file name without its extension, made a
// plain name.
#include <gtest/gtest.h>

#include "host/tests/engine_context_double.h"
#include "plugins/output/modjavahelp/help_set_files.h"

namespace {

using namespace modjavahelp;

TEST(MapIds, BookmarkWithContextNumberElsePlainFileName) {
  struct Case {
    const char* file;
    const char* bookmark;  // of the topic, or null
    int32_t contextNumber;
    const char* id;
  } cases[] = {
      {"Installing Tessaline.htm", nullptr, 0, "InstallingTessaline"},
      {"sub\\First-steps_2.htm", nullptr, 0, "First-steps_2"},
      {"Reference.htm", "IDH_REFERENCE", 1001, "IDH_REFERENCE"},
      {"Reference.htm", "no_number", 0, "Reference"},
      {"R&D (notes).html", nullptr, 0, "RDnotes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    enginetest::BuildDouble build;
    ASSERT_TRUE(build.ok());
    RecordNode* topic = build.AddTopic("Title", c.file, 1);
    RecordNode* other = build.AddTopic("Other", "other.htm", 1);
    hosttest::HostBinding& host = build.host();
    auto add_bookmark = [&](RecordNode* owner, const char* name, int32_t number) {
      auto* record = static_cast<RecordNode*>(
          host.table.AllocateMemory(sizeof(RecordNode) + sizeof(BookmarkRecord)));
      record->type = REC_BOOKMARK;
      auto* data = RecordData<BookmarkRecord>(record);
      data->topic = owner;
      lstrcpyA(data->name, name);
      data->contextNumber = number;
      host.table.AppendToLinkedList(&build.context()->bookmarks, nullptr, record, nullptr);
    };
    // Another topic's numbered bookmark never names this one.
    add_bookmark(other, "IDH_OTHER", 7);
    if (c.bookmark) add_bookmark(topic, c.bookmark, c.contextNumber);
    EXPECT_EQ(JavaHelpMapId(build.context(), topic), c.id);
    host.table.DeleteAllFromLinkedList(&build.context()->bookmarks);
  }
}

}  // namespace
