// The kit's check-box walks on a small project: what each Check...Proc
// hides, shows and checks, and what each Apply...Proc writes back.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "winlib/check_visitors.h"
#include "winlib/record_tree.h"
#include "interfaces/record_types.h"
#include "host/tests/host_binding.h"

namespace {

// Points into the fixture's host binding and is null until SetUpTestSuite, so none of the helpers
// below may run before that.
CallbackTable* g_table = nullptr;

// A record and its type's data are one block, the data right behind the RecordNode, which is where
// RecordData looks. Zeroing the whole block gives null links, no flags and empty data. The memory
// comes from the host's table, so that DeleteAllFromLinkedList can free it.
RecordNode* NewRecord(int16_t type, size_t dataSize) {
  auto* record = static_cast<RecordNode*>(g_table->AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + dataSize)));
  memset(record, 0, sizeof(RecordNode) + dataSize);
  record->type = type;
  return record;
}

// Links the child at the end of the parent's list, setting `parent` and `prev` as well as the
// forward link. It does not mark the parent as a container; whoever needs that sets the flag.
void Append(RecordNode* parent, RecordNode* child) {
  RecordNode* last = parent->child;
  while (last && last->next) last = last->next;
  child->parent = parent;
  child->prev = last;
  if (last) last->next = child;
  else parent->child = child;
}

// Topic index records (249) as the kit's handler makes them: a head as a
// property of the topic, the entries as the head's children.
INT_PTR TSL_API MakeTopicIndex(HWND, UINT message, WPARAM, LPARAM lParam) {
  // Only creation is answered; for other messages 0 is returned.
  if (message != RECM_CREATE) return 0;
  auto* parent = reinterpret_cast<RecordNode*>(lParam);
  RecordNode* record = NewRecord(REC_ZEP_TOPICINDEX, sizeof(ZepTopicIndexData));
  // The parent's type decides what is made: under an index head the new record is an entry, under
  // any other record it is a head.
  if (parent->type == REC_ZEP_TOPICINDEX) {
    Append(parent, record);
  } else {
    record->flags = RECORD_CONTAINER;
    g_table->AppendProperty(&parent->properties, parent, record, nullptr);
  }
  return reinterpret_cast<INT_PTR>(record);
}
// The walks that write index records get this handler's address as their last argument, and so
// make records through MakeTopicIndex.
RecordHandler g_indexHandler{nullptr, REC_ZEP_TOPICINDEX, nullptr, 0, MakeTopicIndex, nullptr};

// Topics(202)[InContents(203)[T1 (style S1), T2 (style S2)[T3 tab (style S1)], U url, X text],
//             TextOnly(207)[T4 (style S1)], AutoLink(205)[T5]]
struct Project {
  // The map sorts by name, and the expected lists rely on it: "T1" comes before "TextOnly", since
  // a digit sorts before a letter, and "TextOnly" before "Topics".
  std::map<std::string, RecordNode*> named;
  RecordNode* head = nullptr;
  // These count by their address alone in the comparisons. They are not linked into the tree, so
  // freeing the tree does not touch them.
  RecordNode styleOne{}, styleTwo{}, styleDefault{}, term{};

  // The name is the key for later lookups, so each must be used once per project; a second record
  // of that name would replace the first in the map, though not in the tree.
  RecordNode* Add(const char* name, RecordNode* parent, int16_t type, size_t size) {
    RecordNode* record = NewRecord(type, size);
    if (parent) Append(parent, record);
    named[name] = record;
    return record;
  }
  RecordNode* Topic(const char* name, RecordNode* parent, RecordNode* style) {
    RecordNode* topic = Add(name, parent, REC_ZEP_TOPIC, sizeof(ZepTopicData));
    RecordData<ZepTopicData>(topic)->style = style;
    return topic;
  }
  Project() {
    head = Add("Topics", nullptr, REC_ZEP_TOPICS, 0);
    RecordNode* in = Add("In", head, REC_ZEP_INCONTENTS, 0);
    Topic("T1", in, &styleOne);
    RecordNode* t2 = Topic("T2", in, &styleTwo);
    RecordNode* t3 = Add("T3", t2, REC_ZEP_TOPICTAB, sizeof(ZepTopicTabData));
    RecordData<ZepTopicTabData>(t3)->style = &styleOne;
    Add("U", in, REC_ZEP_URL, sizeof(ZepUrlData));
    Add("X", in, REC_ZEP_TOPICTEXT, sizeof(ZepTopicTextData));
    RecordNode* textOnly = Add("TextOnly", head, REC_ZEP_TEXTONLY, 0);
    Topic("T4", textOnly, &styleOne);
    RecordNode* autoLink = Add("AutoLink", head, REC_ZEP_AUTOLINK, 0);
    Topic("T5", autoLink, &styleTwo);
    // Append leaves the flag unset, so the folders are marked here. T2 is among them because it
    // holds T3.
    for (const char* folder : {"Topics", "In", "T2", "TextOnly", "AutoLink"})
      named[folder]->flags |= RECORD_CONTAINER;
  }
  // Frees the whole tree from its head. Copying is ruled out because two projects would then free
  // the same records.
  ~Project() { g_table->DeleteAllFromLinkedList(&head); }
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  // Names of the records with all the flag bits, in the map's order.
  std::string With(uint32_t flags) const {
    std::string names;
    // All the asked bits must be set, not just one of them.
    for (const auto& [name, record] : named) {
      if ((record->flags & flags) == flags) names += (names.empty() ? "" : ",") + name;
    }
    return names;
  }
  // Replaces the checks instead of adding to them, so each call states the full set.
  void Check(std::initializer_list<const char*> names) {
    for (auto& [name, record] : named) record->flags &= ~RECORD_CHECKED;
    for (const char* name : names) named[name]->flags |= RECORD_CHECKED;
  }
  // Only for topics and tab topics: anything that is not a plain topic is read as a tab topic.
  RecordNode* StyleOf(const char* name) {
    RecordNode* record = named[name];
    return record->type == REC_ZEP_TOPIC ? RecordData<ZepTopicData>(record)->style
                                         : RecordData<ZepTopicTabData>(record)->style;
  }
  // Reuses the topic's head when there is one, so indexing a topic twice gives two entries under
  // one head and not two heads.
  RecordNode* HeadOf(const char* topic) {
    RecordNode* owner = named[topic];
    if (RecordNode* head = g_table->FindProperty(owner, REC_ZEP_TOPICINDEX)) return head;
    return reinterpret_cast<RecordNode*>(MakeTopicIndex(nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(owner)));
  }
  // Gives the head as the parent, which makes the handler create an entry and not another head.
  void Index(const char* topic) {
    RecordNode* record = reinterpret_cast<RecordNode*>(
        MakeTopicIndex(nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(HeadOf(topic))));
    RecordData<ZepTopicIndexData>(record)->index = &term;
  }
  // Topics with an entry for the term; a topic with an entry among its
  // children instead of its head's would not count.
  std::string Indexed() const {
    std::string names;
    for (const auto& [name, record] : named) {
      RecordNode* head = g_table->FindProperty(record, REC_ZEP_TOPICINDEX);
      for (RecordNode* entry = head ? head->child : nullptr; entry; entry = entry->next) {
        // A topic is named once for each matching entry, so a doubled entry would show up as
        // "T2,T2" and fail the comparison.
        if (RecordData<ZepTopicIndexData>(entry)->index == &term) names += (names.empty() ? "" : ",") + name;
      }
    }
    return names;
  }
};

class CheckVisitors : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The binding must succeed before its table is used. The same table goes to the record tree
    // code, so the tests and the library work on one pool.
    ASSERT_EQ(host_.Bind(), 1);
    g_table = &host_.table;
    SetRecordTreeTable(g_table);
  }
  // Takes the pointer away from the library again, so it does not outlast the fixture's table.
  static void TearDownTestSuite() { SetRecordTreeTable(nullptr); }
  static inline hosttest::HostBinding host_;
};

// Each Check...Proc: the records it checks, the first of them, the ones
// it hides, and the ones open in a check-box page tree (T1 was open before:
// only the context and link walks close everything).
struct CheckCase {
  const char* name;
  RecordVisitProc proc;
  const char* what;  // "style", "term", "context" or "link"
  const char* checked;
  const char* first;
  const char* hidden;
  const char* open;
};

// Runs each walk on a fresh project, so no case sees another's flags. In the style case T1, T3 and
// T4 have styleOne; T3 counts although it lies inside T2, and T1 is `first` because the walk meets
// it first.
TEST_F(CheckVisitors, CheckWalksShowTheRecordsAPageOffers) {
  const CheckCase cases[] = {
      {"topics of a style", CheckTopicsOfStyleProc, "style", "T1,T3,T4", "T1", "TextOnly,U",
       "AutoLink,In,T1,T2,TextOnly,Topics"},
      {"topics of an index term", CheckTopicsOfIndexProc, "term", "T2", "T2", "AutoLink,TextOnly,Topics,U,X",
       "AutoLink,In,T1,T2,TextOnly,Topics"},
      {"the topic of a context string", CheckTopicOfContextProc, "context", "X", "X", "AutoLink,U", ""},
      {"the topic of a link", CheckLinkTopicProc, "link", "T3", "T3", "TextOnly,U", ""},
  };
  for (const CheckCase& test : cases) {
    SCOPED_TRACE(test.name);
    Project project;
    // Gives T2 the only entry for the term, which is why the term case expects just "T2".
    project.Index("T2");
    // Neither T5 nor U is in any expected list, so a walk that left old checks standing would
    // fail.
    project.Check({"T5", "U"});  // earlier checks are forgotten
    // Shows which walks keep the expand state: T1 stays in the first two expected lists, while the
    // last two are empty.
    project.named["T1"]->flags |= RECORD_CHECKEXPANDED;
    // The context string and link records live in zeroed vectors outside the pool, so they go with
    // the vectors and must not be freed through the table.
    auto context = std::vector<unsigned char>(sizeof(RecordNode) + sizeof(ZepContextStringData));
    auto* contextString = reinterpret_cast<RecordNode*>(context.data());
    RecordData<ZepContextStringData>(contextString)->topic = project.named["X"];
    auto linkBytes = std::vector<unsigned char>(sizeof(RecordNode) + sizeof(ZepLinkData));
    auto* link = reinterpret_cast<RecordNode*>(linkBytes.data());
    RecordData<ZepLinkData>(link)->topic = project.named["T3"];
    const std::string what = test.what;
    // The argument is a style, a term, a context string record or a link record, as the walk in
    // this case reads it.
    const LPARAM a = what == "style"     ? reinterpret_cast<LPARAM>(&project.styleOne)
                     : what == "term"    ? reinterpret_cast<LPARAM>(&project.term)
                     : what == "context" ? reinterpret_cast<LPARAM>(contextString)
                                         : reinterpret_cast<LPARAM>(link);
    RecordNode* first = nullptr;
    EnumLinkedList(project.head, test.proc, a, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(project.With(RECORD_CHECKED), test.checked);
    // Stops here when the walk reported nothing, as the next comparison needs a record.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, project.named[test.first]);
    EXPECT_EQ(project.With(RECORD_CHECKHIDDEN), test.hidden);
    EXPECT_EQ(project.With(RECORD_CHECKEXPANDED), test.open);
  }
}

TEST_F(CheckVisitors, ApplyWalksWriteTheChecksBack) {
  {
    SCOPED_TRACE("a style: checked topics take it, unchecked ones lose it to the default");
    Project project;
    // Covers each combination: T1 and T4 have the style and lose it, T3 has it and keeps it, T2
    // gains it. T5 is unchecked with another style, and that must stay instead of becoming the
    // default.
    project.Check({"T2", "T3"});
    EnumLinkedList(project.head, ApplyTopicStyleProc, reinterpret_cast<LPARAM>(&project.styleOne),
                   reinterpret_cast<LPARAM>(&project.styleDefault));
    EXPECT_EQ(project.StyleOf("T1"), &project.styleDefault);
    EXPECT_EQ(project.StyleOf("T2"), &project.styleOne);
    EXPECT_EQ(project.StyleOf("T3"), &project.styleOne);
    EXPECT_EQ(project.StyleOf("T4"), &project.styleDefault);
    EXPECT_EQ(project.StyleOf("T5"), &project.styleTwo);
  }
  {
    SCOPED_TRACE("an index term: added where checked (a head made where none was), removed where not");
    Project project;
    // T1 starts with an entry and is unchecked, so it loses it. T2 has one and is checked, so it
    // must not get a second. T3 has no head yet and must get both head and entry.
    project.Index("T1");
    project.Index("T2");
    // T2's subtopic T3 is not one of T2's entries.
    project.Check({"T2", "T3"});
    EnumLinkedList(project.head, ApplyTopicIndexesProc, reinterpret_cast<LPARAM>(&project.term),
                   reinterpret_cast<LPARAM>(&g_indexHandler));
    EXPECT_EQ(project.Indexed(), "T2,T3");
  }
  {
    SCOPED_TRACE("checked index terms become a topic's index records");
    Project project;
    // Both terms hang under AutoLink so that the walk reaches them and the project frees them.
    RecordNode* termRecord = project.Add("Term", project.named["AutoLink"], REC_ZEP_INDEX, sizeof(ZepIndexData));
    RecordNode* other = project.Add("Other", project.named["AutoLink"], REC_ZEP_INDEX, sizeof(ZepIndexData));
    // T1 is checked too but is no index term, and Other is a term but unchecked; neither may
    // produce an entry.
    project.Check({"Term", "T1"});
    // Made before the walk, which receives the head and adds to it.
    RecordNode* head = project.HeadOf("T3");
    EnumLinkedList(project.head, AddTopicIndexProc, reinterpret_cast<LPARAM>(head),
                   reinterpret_cast<LPARAM>(&g_indexHandler));
    RecordNode* made = head->child;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(RecordData<ZepTopicIndexData>(made)->index, termRecord);
    // One entry only, so neither Other nor T1 was taken.
    EXPECT_EQ(made->next, nullptr);
    (void)other;
  }
  {
    SCOPED_TRACE("a context string and a link take the first checked topic, not one inside it");
    Project project;
    project.Check({"T2", "T3"});
    std::vector<unsigned char> context(sizeof(RecordNode) + sizeof(ZepContextStringData));
    auto* contextString = reinterpret_cast<RecordNode*>(context.data());
    // The result 0 shows that the walk was stopped at the first hit. T2 is met before its child
    // T3, so T2 is the topic taken.
    EXPECT_EQ(EnumLinkedList(project.head, ApplyContextTopicProc, reinterpret_cast<LPARAM>(contextString), 0), 0);
    EXPECT_EQ(RecordData<ZepContextStringData>(contextString)->topic, project.named["T2"]);
    std::vector<unsigned char> linkBytes(sizeof(RecordNode) + sizeof(ZepLinkData));
    auto* link = reinterpret_cast<RecordNode*>(linkBytes.data());
    // Moves the check to a topic in another folder, so the link's result cannot come from the
    // earlier set.
    project.Check({"T4"});
    EXPECT_EQ(EnumLinkedList(project.head, ApplyLinkTopicProc, reinterpret_cast<LPARAM>(link), 0), 0);
    EXPECT_EQ(RecordData<ZepLinkData>(link)->topic, project.named["T4"]);
  }
}

TEST_F(CheckVisitors, ResetsCollapseAndOneCheck) {
  Project project;
  project.Check({"T1", "T2", "In"});
  // Both are containers and must close, while T1 below is open without being one.
  for (const char* folder : {"In", "T2"}) project.named[folder]->flags |= RECORD_EXPANDED;
  project.named["T1"]->flags |= RECORD_EXPANDED;  // not a container: kept
  EnumLinkedList(project.head, CollapseFoldersProc, 0, 0);
  EXPECT_EQ(project.With(RECORD_EXPANDED), "T1");
  // Starts from three checked records, so this proves both that the old checks go and that T3 gets
  // its own.
  EnumLinkedList(project.head, CheckOnlyItemProc, reinterpret_cast<LPARAM>(project.named["T3"]), 0);
  EXPECT_EQ(project.With(RECORD_CHECKED), "T3");
  EnumLinkedList(project.head, ResetCheckTreeProc, 0, 0);
  EXPECT_EQ(project.With(RECORD_CHECKED), "");
  // The reset opens exactly the five records that Project marked as containers.
  EXPECT_EQ(project.With(RECORD_CHECKEXPANDED), "AutoLink,In,T2,TextOnly,Topics");
}

}  // namespace

// A kit project's folders, some nested, one type twice, one folder type
// the project keeps no reference to, and an engine's settings record.
TEST_F(CheckVisitors, FolderWalkKeepsEachFolderInTheProjectsReference) {
  RecordNode* project = NewRecord(REC_ZEP_PROJECT, sizeof(ZepProjectData));
  auto* data = RecordData<ZepProjectData>(project);
  // Adds bare records without data or container flag; the walk has to know a folder by its type
  // alone.
  auto add = [&](RecordNode* parent, int16_t type) {
    RecordNode* record = NewRecord(type, 0);
    Append(parent, record);
    return record;
  };
  // Added before the second documents folder, because the test expects the first one met to be
  // kept.
  RecordNode* documents = add(project, REC_ZEP_DOCUMENTS);
  RecordNode* topics = add(project, REC_ZEP_TOPICS);
  // One level deeper than the project's direct children, so the walk must go down into folders.
  RecordNode* inContents = add(topics, REC_ZEP_INCONTENTS);
  RecordNode* notInContents = add(topics, REC_ZEP_NOTINCONTENTS);
  RecordNode* textOnly = add(topics, REC_ZEP_TEXTONLY);
  RecordNode* compilers = add(project, REC_ZEP_COMPILERS);
  // Not a folder the project refers to; it only has to be passed without harm to the other
  // references.
  add(compilers, REC_ZEP_COMPILER);
  RecordNode* sheets = add(project, REC_STYLESHEET_FILES);
  RecordNode* addons = add(project, REC_ZEP_ADDONS);
  RecordNode* masterSlave = add(project, REC_ZEP_MASTERSLAVE);
  add(project, REC_ZEP_STYLES);
  add(project, REC_ZEP_DOCUMENTS);  // a second documents folder
  // A reference left from an earlier tree is forgotten first.
  RecordNode stale{};
  data->links = &stale;

  // Has to run before the walk: linking only fills in folders that exist, and this tree has no
  // links folder, so the stale reference would otherwise remain.
  ClearProjectFolders(project);
  // Starts at the project's children and gives the project itself as the place to write the
  // references.
  EnumLinkedList(project->child, LinkProjectFoldersProc, reinterpret_cast<LPARAM>(project), 0);
  EXPECT_EQ(data->documents, documents);  // the first of the two
  EXPECT_EQ(data->topics, topics);
  EXPECT_EQ(data->inToc, inContents);
  EXPECT_EQ(data->notInToc, notInContents);
  EXPECT_EQ(data->textOnly, textOnly);
  EXPECT_EQ(data->compilers, compilers);
  EXPECT_EQ(data->stylesheetFiles, sheets);
  EXPECT_EQ(data->addons, addons);
  EXPECT_EQ(data->masterSlave, masterSlave);
  // Null for the folders this tree lacks: the stale reference is gone and nothing else was put
  // there.
  EXPECT_EQ(data->links, nullptr);
  EXPECT_EQ(data->autoLink, nullptr);
  EXPECT_EQ(data->headerFiles, nullptr);

  // The project heads its own list here, so this one call frees it with its folders; `stale` was
  // never linked in and is left alone.
  g_table->DeleteAllFromLinkedList(&project);
}
