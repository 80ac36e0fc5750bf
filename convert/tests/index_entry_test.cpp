// Index entries of XE fields: keyword rules, the shared sorted list and the
// topic's 128 keyword slots.
#include "convert/links/index_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/link_string_ids.h"
#include "convert/tests/link_test_context.h"

namespace {

using converttest::Report;
using linktest::LinkContext;

std::vector<std::string> Keywords(const RecordNode* list) {
  std::vector<std::string> keywords;
  for (const RecordNode* r = list; r; r = r->next) {
    const IndexEntry* entry = RecordData<IndexEntry>(r);
    keywords.push_back(std::string(entry->keyword) + "|" + entry->seeAlso + "|" + entry->indexType);
  }
  return keywords;
}

TEST(AddIndexEntry, FieldArgumentsBecomeKeywordSeeAlsoAndType) {
  struct Case {
    const char* arguments;
    const char* entry;  // keyword|see also|type
    bool commaReported;
  };
  const Case cases[] = {
      {" \"Printing:Setup\" ", "Printing, Setup||", false},
      {" Printing", "Printing||", false},
      {" \"Fonts, sizes\" \\t \"See Text\" \\f A", "Fonts- sizes|See Text|A", true},
      {" &quot;<span lang=EN>Caf&#233;</span> au lait&quot; \\b", "Caf\xC3\xA9 au lait||", false},
      {" \"a:b:c\" \\i \\f \"K\"", "a, b, c||K", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    LinkContext context(1);
    ASSERT_NE(AddIndexEntry(context.get(), context.conversion(), c.arguments), nullptr);
    EXPECT_EQ(Keywords(context.get()->writer.pendingIndexEntries),
              std::vector<std::string>{c.entry});
    std::vector<Report> expected;
    if (c.commaReported)
      expected.push_back({2, IDS_LINK_INDEX_COMMA, "Fonts- sizes", "Chapter"});
    EXPECT_EQ(context.log().reports(), expected);
  }
}

// An entry is kept as the field writes it or left out and said: cut to
// its record, it would be another entry, or join one it only begins like.
TEST(AddIndexEntry, ATextLongerThanItsFieldLeavesTheEntryOutAndIsReported) {
  const std::string fits(255, 'k');
  const std::string kept = fits + "||";
  const std::string whole = fits + "|" + std::string(255, 's') + "|" + std::string(255, 't');
  const struct {
    std::string arguments;
    const char* entry;  // keyword|see also|type, or null when left out
  } cases[] = {
      {"\"" + fits + "\"", kept.c_str()},
      {"\"" + fits + "k\"", nullptr},
      // Each level's colon becomes ", ", which the keyword must hold too.
      {"\"" + std::string(200, 'k') + std::string(30, ':') + "\"", nullptr},
      {"Printing \\t \"" + std::string(256, 's') + "\"", nullptr},
      {"Printing \\f \"" + std::string(256, 't') + "\"", nullptr},
      // However long the field, each text that fits is kept whole.
      {"\"" + fits + "\" \\r \"" + std::string(600, 'r') + "\" \\t \"" + std::string(255, 's') + "\" \\f \"" +
           std::string(255, 't') + "\"",
       whole.c_str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.substr(0, 40));
    LinkContext context(1);
    const RecordNode* entry = AddIndexEntry(context.get(), context.conversion(), (" " + c.arguments).c_str());
    EXPECT_EQ(Keywords(context.get()->writer.pendingIndexEntries),
              c.entry ? std::vector<std::string>{c.entry} : std::vector<std::string>{});
    if (c.entry) {
      EXPECT_NE(entry, nullptr);
      EXPECT_TRUE(context.log().reports().empty());
    } else {
      EXPECT_EQ(entry, nullptr);
      ASSERT_EQ(context.log().reports().size(), 1u);
      const Report& report = context.log().reports()[0];
      EXPECT_EQ(report.id, static_cast<UINT>(IDS_LINK_INDEX_TOO_LONG));
      EXPECT_EQ(report.level, 3);
      EXPECT_EQ(report.second, "chapter.htm");
      EXPECT_EQ(report.third, "255");
    }
  }
}

TEST(AddIndexEntry, AFieldWithoutKeywordAddsNothing) {
  LinkContext context(1);
  EXPECT_EQ(AddIndexEntry(context.get(), context.conversion(), "  "), nullptr);
  EXPECT_EQ(AddIndexEntry(context.get(), context.conversion(), "<span></span>"), nullptr);
  EXPECT_EQ(context.get()->writer.pendingIndexEntries, nullptr);
}

TEST(AttachIndexEntry, SortedSharedListAndOneSlotPerKeyword) {
  LinkContext context(1);
  BuildContext* c = context.get();
  const char* fields[] = {"Zebra", "apple", "Mango", "\"Apple\"", "apple \\f A"};
  std::vector<RecordNode*> attached;
  for (const char* field : fields)
    attached.push_back(AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), field)));
  EXPECT_EQ(c->writer.pendingIndexEntries, nullptr);
  EXPECT_EQ(Keywords(c->indexEntries),
            (std::vector<std::string>{"apple||", "apple||A", "Mango||", "Zebra||"}));
  // The same keyword and type is one shared entry, in one slot of the topic.
  EXPECT_EQ(attached[3], attached[1]);
  const TopicRecord* topic = RecordData<TopicRecord>(c->currentTopic);
  std::vector<RecordNode*> slots(topic->keywords, topic->keywords + 5);
  EXPECT_EQ(slots, (std::vector<RecordNode*>{attached[0], attached[1], attached[2], attached[4],
                                             nullptr}));
  // Another topic gets the shared entry in its own slot.
  c->currentTopic = context.AddTopic(2, 1, "Second", "second.htm");
  EXPECT_EQ(AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "APPLE")), attached[1]);
  EXPECT_EQ(RecordData<TopicRecord>(c->currentTopic)->keywords[0], attached[1]);
  EXPECT_EQ(Keywords(c->indexEntries).size(), 4u);
}

// Entries arrive one topic at a time; each goes after every entry whose
// keyword does not sort after it, and a keyword and type the list holds
// already is the entry the topic gets.
TEST(AttachIndexEntry, EveryArrivalOrderGivesTheSortedListWithArrivalsInOrderWithinARun) {
  struct Case {
    const char* name;
    std::vector<const char*> fields;  // one topic each
    std::vector<std::string> list;
  };
  const Case cases[] = {
      {"case variants are one entry, types are not",
       {"beta", "Alpha", "alpha \\f B", "ALPHA", "gamma", "Beta \\f B", "alpha"},
       {"Alpha||", "alpha||B", "beta||", "Beta||B", "gamma||"}},
      {"descending arrivals",
       {"delta", "charlie", "bravo", "alpha", "bravo \\f X"},
       {"alpha||", "bravo||", "bravo||X", "charlie||", "delta||"}},
      {"a run of keywords that sort alike keeps arrival order",
       {"Zed \\f C", "zed \\f A", "ZED \\f B", "apple", "zed \\f a"},
       {"apple||", "Zed||C", "zed||A", "ZED||B"}},
      {"subentries sort by their whole text",
       {"Printing:Setup", "Printing", "Printing:Fonts", "PRINTING:setup"},
       {"Printing||", "Printing, Fonts||", "Printing, Setup||"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkContext context(1);
    BuildContext* build = context.get();
    std::vector<RecordNode*> slots;
    int number = 1;
    for (const char* field : c.fields) {
      RecordNode* entry = AttachIndexEntry(build, context.conversion(), AddIndexEntry(build, context.conversion(), field));
      ASSERT_NE(entry, nullptr) << field;
      EXPECT_EQ(RecordData<TopicRecord>(build->currentTopic)->keywords[0], entry);
      slots.push_back(entry);
      build->currentTopic = context.AddTopic(++number, 1, "Next", "next.htm");
    }
    EXPECT_EQ(Keywords(build->indexEntries), c.list);
    // Every slot holds an entry of the list, the one of its keyword and type.
    for (size_t i = 0; i < slots.size(); ++i) {
      bool listed = false;
      for (const RecordNode* r = build->indexEntries; r; r = r->next) listed |= r == slots[i];
      EXPECT_TRUE(listed) << c.fields[i];
    }
  }
}

// A list a plug-in filled or emptied on its own is taken as it stands.
TEST(AttachIndexEntry, AListChangedElsewhereIsTakenAsItStands) {
  LinkContext context(1);
  BuildContext* c = context.get();
  RecordNode* apple = AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "apple"));
  ASSERT_NE(apple, nullptr);
  // Another writer appends out of order: a new entry goes before the first
  // entry that sorts after it, as a walk of the list finds it.
  for (const char* keyword : {"zulu", "banana"}) {
    RecordNode* added = tsltest::NewRecord<IndexEntry>(REC_INDEX_ENTRY);
    lstrcpyA(RecordData<IndexEntry>(added)->keyword, keyword);
    AppendToLinkedList(&c->indexEntries, nullptr, added, nullptr);
  }
  c->currentTopic = context.AddTopic(2, 1, "Second", "second.htm");
  AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "mango"));
  EXPECT_EQ(Keywords(c->indexEntries),
            (std::vector<std::string>{"apple||", "mango||", "zulu||", "banana||"}));
  RecordNode* banana = c->indexEntries->next->next->next;
  EXPECT_EQ(AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "Banana")), banana);

  // The list emptied and filled anew: its entries are the ones found.
  RecordNode* old = nullptr;
  std::swap(old, c->indexEntries);
  RecordNode* fresh = tsltest::NewRecord<IndexEntry>(REC_INDEX_ENTRY);
  lstrcpyA(RecordData<IndexEntry>(fresh)->keyword, "apple");
  AppendToLinkedList(&c->indexEntries, nullptr, fresh, nullptr);
  c->currentTopic = context.AddTopic(3, 1, "Third", "third.htm");
  EXPECT_EQ(AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "Apple")), fresh);
  AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "aardvark"));
  EXPECT_EQ(Keywords(c->indexEntries), (std::vector<std::string>{"aardvark||", "apple||"}));
  DeleteAllFromLinkedList(&old);
}

TEST(AttachIndexEntry, ATopicWith128KeywordsRefusesMoreAndKeepsTheListWhole) {
  LinkContext context(1);
  BuildContext* c = context.get();
  for (int i = 0; i < kTopicKeywordSlots; ++i) {
    const std::string keyword = "k" + std::to_string(1000 + i);
    ASSERT_NE(AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), keyword.c_str())), nullptr);
  }
  // A keyword another topic already shares, and a new one: both refused
  // without touching the shared list.
  RecordNode* first = context.get()->currentTopic;
  c->currentTopic = context.AddTopic(2, 1, "Other", "other.htm");
  RecordNode* shared = AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "shared"));
  c->currentTopic = first;
  EXPECT_EQ(AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "shared")), nullptr);
  EXPECT_EQ(AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "fresh")), nullptr);
  EXPECT_EQ(context.log().reports(),
            (std::vector<Report>{{3, IDS_LINK_INDEX_FULL, "shared", "Chapter"},
                                 {3, IDS_LINK_INDEX_FULL, "fresh", "Chapter"}}));
  const std::vector<std::string> keywords = Keywords(c->indexEntries);
  EXPECT_EQ(keywords.size(), static_cast<size_t>(kTopicKeywordSlots) + 1);
  EXPECT_EQ(std::count(keywords.begin(), keywords.end(), "fresh||"), 0);
  EXPECT_STREQ(RecordData<IndexEntry>(shared)->keyword, "shared");
  // A keyword the topic has already is found, not refused.
  EXPECT_NE(AttachIndexEntry(c, context.conversion(), AddIndexEntry(c, context.conversion(), "k1000")), nullptr);
}

}  // namespace
