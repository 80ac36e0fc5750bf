// The kit's field records and the records around them, headless: their
// defaults, labels, ids, what their commands leave for the macros, and the
// image parameters. The kit's code runs in the test's own process, with
// the kit's state the test's; property sheets are a stand-in that edits
// the record and answers as the user would.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/imaging/image_kit.h"
#include "common/text/system_error_text.h"
#include "interfaces/record_types.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/tests/kit_fixtures.h"
#include "kit/tests/kit_in_process.h"
#include "kit/project/kit_options.h"
#include "kit/word/macro_requests.h"
#include "kit/word/zep_command.h"
#include "kit/panel/command_in_progress.h"
#include "kit/records/command_records.h"
#include "interfaces/tslzep.h"
#include "interfaces/record_flags.h"

namespace {

using hosttest::HostBinding;
using kit::Kit;
using namespace imgkit;

// The property sheet as the user answers it.
std::function<INT_PTR(RecordNode*, const std::string&)> g_sheet;
// Titles are kept in the order the sheets were run, a null one as an empty string. SetUp empties
// the list, but a test that loops over several cases must clear it itself before it reads
// g_sheetTitles[0].
std::vector<std::string> g_sheetTitles;

// Stands in for the property sheet given to the kit at start. It logs the title before asking
// g_sheet, so a sheet counts as shown however it is answered. With no g_sheet set it answers
// IDCANCEL, so a test that needs the record accepted must install its own answer first.
INT_PTR TSL_API FakeSheet(RecordNode* record, LPCSTR title) {
  g_sheetTitles.push_back(title ? title : "");
  return g_sheet ? g_sheet(record, title ? title : "") : IDCANCEL;
}

// One request to Word as the seam received it. The path is a std::string, so it outlives the
// buffer the caller passed.
struct WordRequest {
  int command;
  int state;
  std::string path;
};
std::vector<WordRequest> g_word;
// Takes the place of the call to Word. The path is turned into a std::string at once, so the
// caller must pass a real string, not null.
void RecordWordRequest(kit::KitContext&, int command, int state, const char* path) { g_word.push_back({command, state, path}); }

class KitRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here ends SetUp: gtest then skips the test's body but still runs
    // TearDown.
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), FakeSheet));
    // Static, so that the address handed to SetKitWordSeam stays valid until TearDown takes the
    // seam away again, well after SetUp has returned.
    static const kit::KitWordSeam seam = {RecordWordRequest, nullptr, nullptr};
    kit::SetKitWordSeam(Kit(), &seam);
    // The globals outlive a test. Many tests leave a lambda in g_sheet that captures their locals
    // by reference, and those are gone by now, so it must be dropped before the next sheet can
    // run.
    g_sheet = nullptr;
    g_sheetTitles.clear();
    g_word.clear();
  }
  void TearDown() override {
    // The seam is taken out while the kit is still running, since the call goes through Kit().
    kit::SetKitWordSeam(Kit(), nullptr);
    kittest::StopKitInProcess();
  }

  // Looks the project up at each call and keeps no pointer, because a test may free the project
  // and create another, as the smart matching test does for each of its rows.
  ZepProjectData* Project() { return RecordData<ZepProjectData>(Kit().project); }
  // What wParam means depends on the record type: a document or target gets a string cast to
  // WPARAM, a topic a small number. The parent travels as LPARAM, and a null parent is used for a
  // record that the caller links into a list later.
  RecordNode* Create(int type, WPARAM wParam, RecordNode* parent) {
    return kit::CreateRecord(type, wParam, reinterpret_cast<LPARAM>(parent));
  }
  std::string Reports() const {
    std::string text;
    for (const std::string& line : host_.log) text += line + "\n";
    return text;
  }
  static std::string Label(RecordNode* record) {
    char text[600];
    kit::RecordLabel(record, text, sizeof(text));
    return text;
  }
  // Walks one level only: the siblings under the folder in list order, without the children below
  // them. That makes the result a check of both sorting and membership.
  static std::vector<std::string> Labels(RecordNode* folder) {
    std::vector<std::string> labels;
    for (RecordNode* record = folder->child; record; record = record->next) labels.push_back(Label(record));
    return labels;
  }
  // The title and the document are not arguments of the creation. The new topic picks them up from
  // the command input and from currentDocument, so both are set before Create. The document is
  // cleared afterwards and the input scope closes on return, so that a record created later does
  // not inherit them.
  RecordNode* NewTopic(const char* title, RecordNode* folder, RecordNode* document = nullptr) {
    Kit().commandRecords.currentDocument = document;
    kit::CommandInputScope input(Kit(), title);
    RecordNode* topic = Create(REC_ZEP_TOPIC, 1, folder);
    Kit().commandRecords.currentDocument = nullptr;
    return topic;
  }
  // The project written to a file beside the project, as text.
  std::string Written() {
    // Keeps everything up to and including the last backslash: "C:\p\manual.zep" gives
    // "C:\p\written.zep". With no backslash, npos + 1 wraps to 0 and the name is left without a
    // folder. The check below is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    std::string path = Kit().projectPath;
    path = path.substr(0, path.find_last_of('\\') + 1) + "written.zep";
    EXPECT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, path.c_str(), Kit().project), 1);
    return tsltest::ReadFileBytes(path);
  }

  // Declared before host_, so it is constructed first and destroyed last. The folder therefore
  // still exists while the host binding is being torn down.
  tsltest::TempDir folder_;
  HostBinding host_;
};

// ---- Topics ----

TEST_F(KitRecords, SmartQuotesBulletsAndDashesBecomePlain) {
  // The bytes are Windows-1252 punctuation. The "a-b-c" input is split into pieces because a hex
  // escape swallows every hex digit that follows it, so "\x96b" would be read as one oversized
  // number. The accented letter and 0x80 are there to show that other high bytes are left alone.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\x91quoted\x92", "'quoted'"},
      {"\x93said\x94", "\"said\""},
      {"\x95 item", "* item"},
      {"a\x96"
       "b\x97"
       "c",
       "a-b-c"},
      {"Caf\xE9 \x80", "Caf\xE9 \x80"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    // The text is changed in place through data(). That works because each replacement is one byte
    // for one byte, so the string's length stays right for the comparison.
    kit::NormalizeSmartQuotes(text.data());
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST_F(KitRecords, FieldTitleCheck) {
  // The rows fix which finding wins. A field mark gives 1 even in a text that is also too long, as
  // in the last row with its 131 characters. Between a tab and a line break the later one decides:
  // a break followed by a tab gives 4, a tab followed by a break gives 3. Bytes such as 0xFF are
  // negative in a signed char and must not be mistaken for control characters.
  const struct {
    std::string text;
    int expected;
  } cases[] = {
      {std::string(128, 'a'), 0},
      {std::string(129, 'a'), 2},
      {"Intro\tpart", 4},
      {"one\rtwo\tthree", 4},
      {"one\ttwo\rthree", 3},
      {"a\nb", 3},
      {"field \x13 mark", 1},
      {"end \x15", 1},
      {"Caf\xE9 \xFF", 0},
      {"", 0},
      {std::string(130, 'a') + "\x13", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::CheckFieldTitleText(c.text.c_str()), c.expected) << c.text;
}

TEST_F(KitRecords, ANewTopicTakesItsIdStyleDocumentAndPlace) {
  RecordNode* document = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>("C:\\docs\\a.doc"), Project()->documents);
  RecordData<ZepDocumentData>(document)->type = ZEPDOCUMENT_NOT_IN_CONTENTS;
  RecordNode* zebra = NewTopic("Zebra", Project()->notInToc, document);
  RecordNode* apple = NewTopic("apple", Project()->notInToc, document);
  RecordNode* second = NewTopic("Second", Project()->inToc);
  RecordNode* first = NewTopic("First", Project()->inToc);
  ASSERT_TRUE(zebra && apple && second && first);
  // Sorted outside the contents, in the author's order inside.
  EXPECT_EQ(Labels(Project()->notInToc), (std::vector<std::string>{"apple", "Zebra"}));
  EXPECT_EQ(Labels(Project()->inToc), (std::vector<std::string>{"Second", "First"}));
  const auto* data = RecordData<ZepTopicData>(apple);
  // Ids follow the order of creation, not the place in the folder: Zebra took 1, apple 2, Second 3
  // and First 4. So apple has id 2 although it is listed first, and the project's top ends at 4.
  EXPECT_EQ(data->id, 2);
  EXPECT_EQ(Project()->top, 4);
  EXPECT_EQ(data->document, document);
  EXPECT_EQ(data->type, 1);
  EXPECT_EQ(data->style, Project()->topicStyles->child);
  // NewTopic sets currentDocument to null when no document is passed, so First does not pick up
  // the one used for Zebra and apple.
  EXPECT_EQ(RecordData<ZepTopicData>(first)->document, nullptr);
  EXPECT_NE(host_.table.FindProperty(apple, REC_ZEP_TOPICINDEX), nullptr);
  EXPECT_NE(host_.table.FindProperty(apple, REC_ZEP_TOPICMETAHEADER), nullptr);
  // A long input is cut to the title's 128 characters.
  const std::string longTitle(200, 'x');
  RecordNode* cut = NewTopic(longTitle.c_str(), Project()->inToc);
  EXPECT_EQ(std::string(RecordData<ZepTopicData>(cut)->title), std::string(128, 'x'));
}

TEST_F(KitRecords, TheInputIsGoneWhenTheCommandEnds) {
  {
    kit::CommandInputScope input(Kit(), "Typed in Word");
    EXPECT_STREQ(kit::CommandInput(Kit()), "Typed in Word");
  }
  EXPECT_EQ(Kit().command.input, nullptr);
  EXPECT_EQ(Kit().command.inCommand, 0);
  // A topic created outside an input scope must come out untitled. Were the old input still in
  // place, "Typed in Word" would turn up as the title of this unrelated record.
  RecordNode* later = Create(REC_ZEP_TOPIC, 1, Project()->inToc);
  ASSERT_NE(later, nullptr);
  EXPECT_STREQ(RecordData<ZepTopicData>(later)->title, "");
}

TEST_F(KitRecords, InsertingATopic) {
  // The sheet is skipped only in the first row, where auto-insert is on, a title was given and no
  // tutorial runs. Taking away one of these conditions brings the sheet back. The command returns
  // 5 for an inserted topic and 0 for a cancelled one.
  const struct {
    const char* input;
    int autoInsert;
    int tutorial;
    INT_PTR answer;
    bool sheetShown;
    int result;
  } cases[] = {
      {"Printing", 1, 0, IDOK, false, 5},
      {"", 1, 0, IDOK, true, 5},
      {"Printing", 1, 1, IDOK, true, 5},
      {"Printing", 0, 0, IDOK, true, 5},
      {"Printing", 0, 0, IDCANCEL, true, 0},
  };
  for (const auto& c : cases) {
    // The rows share one project, so the id counter goes on rising from row to row. Comparing with
    // its value at the start of the row shows that an insert takes exactly one id and a cancel
    // none.
    const int32_t before = Project()->top;
    Kit().options.autoInsert = c.autoInsert;
    Kit().tutorial = c.tutorial;
    Kit().modified = 0;
    g_sheetTitles.clear();
    // While the sheet runs the record is a draft with id 0; the real id is given only after OK.
    // The title written here differs from the input, so the check further down can tell whether
    // the sheet's text or the typed text ended up in the topic.
    g_sheet = [&](RecordNode* draft, const std::string&) {
      EXPECT_EQ(RecordData<ZepTopicData>(draft)->id, 0);
      lstrcpyA(RecordData<ZepTopicData>(draft)->title, "From the sheet");
      return c.answer;
    };
    kit::CommandInputScope input(Kit(), c.input);
    EXPECT_EQ(kit::InsertNewTopic(kit::Kit(), nullptr), c.result) << c.input;
    EXPECT_EQ(!g_sheetTitles.empty(), c.sheetShown) << c.input;
    if (c.sheetShown) {
      EXPECT_EQ(g_sheetTitles[0], "Insert new topic");
    }
    if (c.result) {
      // The command's return value is only a code for the macros. The topic itself is handed over
      // through currentField.
      RecordNode* topic = Kit().commandRecords.currentField;
      ASSERT_NE(topic, nullptr);
      EXPECT_EQ(topic->parent, Project()->inToc);
      EXPECT_STREQ(RecordData<ZepTopicData>(topic)->title, c.sheetShown ? "From the sheet" : c.input);
      EXPECT_EQ(Project()->top, before + 1);
      EXPECT_EQ(Kit().modified, 1);
    } else {
      EXPECT_EQ(Project()->top, before);
    }
  }
}

TEST_F(KitRecords, DeletedTopicsLeaveTheirFieldsToWord) {
  RecordNode* document = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>("C:\\docs\\intro.doc"), Project()->documents);
  // With the counter at 41 the next topic gets id 42, which is 2A in hexadecimal. The field text
  // below must therefore read TOP0000002A, the id in eight hex digits.
  Project()->top = 41;
  RecordNode* topic = NewTopic("Intro", Project()->inToc, document);
  ASSERT_EQ(RecordData<ZepTopicData>(topic)->id, 42);
  for (int autoDelete : {0, 1}) {
    RecordNode* doomed = autoDelete ? NewTopic("Intro", Project()->inToc, document) : topic;
    // The second topic would have got id 43. It is set back to 42 so that both passes expect the
    // same field name and differ only in what autoDelete changes.
    if (autoDelete) RecordData<ZepTopicData>(doomed)->id = 42;
    Kit().options.autoDelete = autoDelete;
    g_word.clear();
    EXPECT_EQ(kit::DeleteTopicWithFields(kit::Kit(), doomed, IDYES), 0);
    EXPECT_EQ(Project()->inToc->child, nullptr);
    ASSERT_EQ(g_word.size(), 1u);
    EXPECT_EQ(g_word[0].command, 302);
    // The deletion only queues the topic and sends Word one request. The fields are then fetched
    // one at a time: each call that finds a topic returns 7 and leaves the field name, the
    // document's path and the current document behind, and 0 means that the queue is empty.
    EXPECT_EQ(kit::NextDeletedTopicField(kit::Kit()), 7);
    // With autoDelete off the title follows the field name after a bar. With it on, the name
    // stands alone.
    EXPECT_STREQ(Kit().command.fieldText, autoDelete ? "TOP0000002A" : "TOP0000002A|Intro");
    EXPECT_STREQ(Kit().command.outputText, "C:\\docs\\intro.doc");
    EXPECT_EQ(Kit().commandRecords.currentDocument, document);
    EXPECT_EQ(Kit().macroRequests.nextResult, 7);
    EXPECT_EQ(kit::NextDeletedTopicField(kit::Kit()), 0);
  }
}

TEST_F(KitRecords, DeletingABranchQueuesTheTopicsThatStandInDocuments) {
  RecordNode* document = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>("C:\\d\\one.doc"), Project()->documents);
  RecordNode* parent = NewTopic("Parent", Project()->inToc);
  RecordNode* child = NewTopic("Child", Project()->inToc, document);
  // The flag is set before the move, so that the parent is already a container when the child is
  // put under it. The same order is kept for the second pair below.
  parent->flags |= RECORD_CONTAINER;
  host_.table.MoveInLinkedList(&Kit().project, child, child, parent, 0, 1, 1);
  ASSERT_EQ(parent->child, child);
  NewTopic("Stays", Project()->inToc);

  // Cancel and fixed records delete nothing.
  EXPECT_EQ(kit::DeleteTopicWithFields(kit::Kit(), parent, IDCANCEL), 1);
  EXPECT_EQ(kit::DeleteTopicWithFields(kit::Kit(), nullptr, IDYES), 1);
  EXPECT_EQ(Labels(Project()->inToc), (std::vector<std::string>{"Parent", "Stays"}));

  // Keeping the children puts them in the parent's place.
  RecordNode* keep = NewTopic("Keep children", Project()->inToc);
  RecordNode* grandchild = NewTopic("Grandchild", Project()->inToc);
  keep->flags |= RECORD_CONTAINER;
  host_.table.MoveInLinkedList(&Kit().project, grandchild, grandchild, keep, 0, 1, 1);
  // IDNO removes the topic alone. Its child takes its place in the folder, so "Grandchild" stands
  // third, where "Keep children" was.
  EXPECT_EQ(kit::DeleteTopicWithFields(kit::Kit(), keep, IDNO), 0);
  EXPECT_EQ(Labels(Project()->inToc), (std::vector<std::string>{"Parent", "Stays", "Grandchild"}));

  // Deleting with the children queues the one in a document.
  Kit().command.inCommand = 1;  // from a field: Word is not asked again
  g_word.clear();
  EXPECT_EQ(kit::DeleteTopicWithFields(kit::Kit(), parent, IDYES), 0);
  EXPECT_TRUE(g_word.empty());
  EXPECT_EQ(Labels(Project()->inToc), (std::vector<std::string>{"Stays", "Grandchild"}));
  ASSERT_NE(Kit().deletedTopics, nullptr);
  // The queue holds the very record that was in the tree, not a new one. The parent is missing
  // from it because it was created without a document, so there is no field of it to remove from
  // Word.
  EXPECT_EQ(Kit().deletedTopics, child);
  EXPECT_EQ(Kit().deletedTopics->next, nullptr);
}

TEST_F(KitRecords, ATopicWritesItsPropertiesOnlyWhenTheyHoldSomething) {
  RecordNode* topic = NewTopic("Plain", Project()->inToc);
  RecordNode* tab = Create(REC_ZEP_TOPICTAB, 0, Project()->inToc);
  ASSERT_TRUE(topic && tab);
  std::string text = Written();
  // The pattern runs from the end of the topic's tag straight into the next element. It can match
  // only if nothing, not even an empty properties block, was written between the two.
  EXPECT_NE(text.find("title=\"Plain\" style=\"1\" />\r\n        <zeptopictab"), std::string::npos) << text;
  EXPECT_NE(text.find("size=\"8\" />\r\n      </zepintoc>"), std::string::npos) << text;

  RecordNode* meta = host_.table.FindProperty(topic, REC_ZEP_TOPICMETAHEADER);
  // One rule below the meta header is enough for the topic to get its properties block. The header
  // alone, present from the start, is not.
  RecordNode* rule = Create(REC_ZEP_TOPICMETARULE, 0, meta);
  ASSERT_NE(rule, nullptr);
  lstrcpyA(RecordData<ZepTopicMetaRuleData>(rule)->content, "alpha");
  text = Written();
  EXPECT_NE(text.find("title=\"Plain\" style=\"1\" />\r\n        <properties>\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("<zeptopicmetarule name=\"untitled\" content=\"alpha\" />"), std::string::npos);

  // The last meta tag deleted: no block again.
  host_.table.DeleteFromLinkedList(&meta->child, rule, rule, 0);
  // The tab topic gets a rule just as the topic loses its own. The one written file then shows
  // both sides: the tab's header appears while the topic's meta header is gone.
  RecordNode* tabRule = Create(REC_ZEP_TABRULE, 0, host_.table.FindProperty(tab, REC_ZEP_TABHEADER));
  ASSERT_NE(tabRule, nullptr);
  text = Written();
  EXPECT_EQ(text.find("<zeptopicmetaheader"), std::string::npos) << text;
  EXPECT_NE(text.find("<zeptabheader>"), std::string::npos) << text;
}

}  // namespace

namespace {

// ---- Links ----

TEST_F(KitRecords, LinkDisplayTextByKind) {
  RecordNode* topic = NewTopic("Printing", Project()->inToc);
  // The kind decides whether typed text survives. Kinds 1 and 10 keep it, while 2 and 3 replace it
  // with text built from the topic's title. Where the topic, file or address is missing, a
  // bracketed phrase stands in, and for kind 4 it is nested: "<siblings of <<untitled topic>>>".
  const struct {
    uint32_t kind;
    bool withTopic;
    const char* href;
    const char* typed;
    const char* expected;
  } cases[] = {
      {0, false, "", "", "<<not linked>>"},
      {1, true, "", "", "Printing"},
      {1, true, "", "typed text", "typed text"},
      {2, true, "", "typed text", "<Printing>"},
      {3, true, "", "typed text", "<children of Printing>"},
      {4, false, "", "", "<siblings of <<untitled topic>>>"},
      {5, false, "", "", "<<unknown file>>"},
      {5, false, "files\\a.pdf", "", "files\\a.pdf"},
      {6, false, "", "", "<<unknown URL>>"},
      {6, false, "http://example.com/", "", "http://example.com/"},
      {7, false, "", "", "Related topics"},
      {8, false, "", "", "<<undefined link text>>"},
      {10, false, "", "kept", "kept"},
  };
  for (const auto& c : cases) {
    RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
    auto* data = RecordData<ZepLinkData>(link);
    data->flags = c.kind;
    data->topic = c.withTopic ? topic : nullptr;
    lstrcpyA(data->href, c.href);
    // The field text is both input and output. It must hold the typed text before the call, which
    // reads it and leaves the display text in the same place, and setting it anew keeps one row's
    // result out of the next.
    kit::SetFieldText(Kit(), c.typed);
    kit::SetLinkDisplayText(kit::Kit(), link);
    EXPECT_STREQ(Kit().command.fieldText, c.expected) << c.kind << " " << c.typed;
  }
}

TEST_F(KitRecords, LinkLabels) {
  RecordNode* topic = NewTopic("Printing", Project()->inToc);
  RecordNode* term = Create(REC_ZEP_INDEX, 0, Project()->assocIndexes);
  // The label is the id, then a dash and a description. When there is nothing to describe, as with
  // kind 3 without a topic or kind 5 without a file, the dash is dropped too and the id stands
  // alone.
  const struct {
    uint32_t kind;
    bool withTopic;
    bool withIndex;
    const char* href;
    const char* expected;
  } cases[] = {
      {1, true, false, "", "LNK00000001 - Printing"},
      {3, false, false, "", "LNK00000001"},
      {7, false, true, "", "LNK00000001 - <<new index entry>>"},
      {8, false, false, "", "LNK00000001 - Collapsible text"},
      {10, false, false, "", "LNK00000001 - Expandable inline text"},
      {6, false, false, "http://x/", "LNK00000001 - http://x/"},
      {5, false, false, "", "LNK00000001"},
  };
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  for (const auto& c : cases) {
    // One link serves all the rows, so each row sets the kind, topic, index and address, the empty
    // ones included. Otherwise the address of the row before would show up in a label that should
    // have none.
    auto* data = RecordData<ZepLinkData>(link);
    data->flags = c.kind;
    data->topic = c.withTopic ? topic : nullptr;
    data->index = c.withIndex ? term : nullptr;
    lstrcpyA(data->href, c.href);
    EXPECT_EQ(Label(link), c.expected) << c.kind;
  }
}

TEST_F(KitRecords, SmartMatchingChoosesTheClosestTitle) {
  // A title equal to the input to the letter gives kind 2; other matches give kind 1. A whole
  // title may differ in case, as "PRINTING" does, but a match inside a longer title may not:
  // "printing" is found in "Advanced printing" and not in "Advanced Printing", where no topic is
  // chosen.
  const struct {
    std::vector<const char*> titles;
    const char* input;
    const char* chosen;
    uint32_t kind;
  } cases[] = {
      {{"Printing setup", "Printing"}, "Printing", "Printing", 2},
      {{"Printing setup"}, "Printing", "Printing setup", 1},
      {{"PRINTING"}, "printing", "PRINTING", 1},
      {{"Advanced printing"}, "printing", "Advanced printing", 1},
      {{"Advanced Printing"}, "printing", nullptr, 1},
  };
  for (const auto& c : cases) {
    // Each row needs a project holding its own titles and no others, or a topic from an earlier
    // row could be the better match. The topics are created after this, in the new project.
    kit::FreeProject(kit::Kit(), &Kit().project);
    kit::CreateNewProject(kit::Kit(), &Kit().project);
    for (const char* title : c.titles) NewTopic(title, Project()->notInToc);
    Kit().options.linkSmart = 1;
    // The sheet accepts the link untouched, so what is checked below is the proposal that the
    // matching made.
    g_sheet = [](RecordNode*, const std::string&) { return IDOK; };
    kit::CommandInputScope input(Kit(), c.input);
    ASSERT_EQ(kit::InsertNewLink(kit::Kit()), 8) << c.input;
    const auto* link = RecordData<ZepLinkData>(Kit().commandRecords.currentLink);
    if (c.chosen) {
      ASSERT_NE(link->topic, nullptr) << c.input;
      EXPECT_STREQ(RecordData<ZepTopicData>(link->topic)->title, c.chosen);
    } else {
      EXPECT_EQ(link->topic, nullptr);
    }
    // The flags can hold more than the kind, so the kind is masked out before it is compared.
    EXPECT_EQ(link->flags & ZEPLINK_KIND_MASK, c.kind) << c.input;
  }
}

// SetUp does not clear this list. A test that counts boxes has to empty it first.
std::vector<std::string> g_boxes;
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}

// The selected text is the new link's display text: one longer than a link
// field carries would come back cut into the document, so no link is made
// of it and the author is told the most it holds. One that just fits is
// the field's text, and its code, whole.
TEST_F(KitRecords, ALinkIsMadeOfASelectedTextOnlyWhenItsFieldCarriesItWhole) {
  // The limit is asked of the kit and not written here as a number, so the test follows it if it
  // changes.
  const int room = kit::FieldTextRoom(Kit());
  ASSERT_GT(room, 128);
  g_boxes.clear();
  // Installs the hook as it is constructed and puts the former one back when the test leaves the
  // function, also when a failed ASSERT returns early. Later tests would otherwise have their
  // boxes swallowed here.
  struct BoxHook {
    MessageBoxHook previous = SetMessageBoxHook(RecordBox);
    ~BoxHook() { SetMessageBoxHook(previous); }
  } hook;
  g_sheet = [](RecordNode*, const std::string&) { return IDOK; };
  // The prefix has 20 characters and room more follow, so the string is longer than either cut
  // taken from it: the first room + 1 characters are exactly one too many, the first room just
  // fit.
  const std::string address = "https://example.com/" + std::string(room, 'a');
  {
    kit::CommandInputScope input(Kit(), address.substr(0, room + 1).c_str());
    EXPECT_EQ(kit::InsertNewLink(kit::Kit()), 0);
  }
  ASSERT_EQ(g_boxes.size(), 1u);
  // The space in front of the number keeps it from matching the tail of a longer one: a limit of
  // 250 must not be found in "1250 characters".
  EXPECT_NE(g_boxes[0].find(" " + std::to_string(room) + " characters"), std::string::npos) << g_boxes[0];
  // The refusal comes before the sheet is shown, so the author is not asked to fill in a link that
  // cannot be made.
  EXPECT_TRUE(g_sheetTitles.empty());
  EXPECT_EQ(Project()->links->child, nullptr);

  const std::string fits = address.substr(0, room);
  {
    kit::CommandInputScope input(Kit(), fits.c_str());
    EXPECT_EQ(kit::InsertNewLink(kit::Kit()), 8);
  }
  EXPECT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(std::string(Kit().command.fieldText), fits);
  char code[kit::kZepOutputBytes];
  kit::KitFieldCode(Kit(), code, sizeof code, "LNK", 1, Kit().command.fieldText);
  const std::string written = code;
  // The sizes are unsigned. If the code were shorter than the text, the subtraction below would
  // wrap to a huge offset and substr would throw, so the test stops here instead.
  ASSERT_GE(written.size(), fits.size());
  EXPECT_EQ(written.substr(written.size() - fits.size()), fits);
}

TEST_F(KitRecords, ANewLinkOpensInNoTargetEvenWhenANameSortsBeforeIt) {
  RecordNode* target = Create(REC_ZEP_TARGET, reinterpret_cast<WPARAM>("1main"), Project()->targets);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(Project()->targets->child, target);  // sorted before "<<none>>"
  const std::pair<int, RecordNode*> kinds[] = {{REC_ZEP_LINK, Project()->links},
                                               {REC_ZEP_PICTURE, Project()->pictures},
                                               {REC_ZEP_BUTTON, Project()->buttons}};
  for (const auto& [type, folder] : kinds) {
    RecordNode* record = Create(type, 0, folder);
    // Pictures and buttons are read through ZepLinkData as well. The check rests on the three
    // records keeping their target at the same place in their data.
    RecordNode* chosen = RecordData<ZepLinkData>(record)->target;
    ASSERT_NE(chosen, nullptr) << type;
    EXPECT_STREQ(RecordData<ZepTargetData>(chosen)->name, "<<none>>") << type;
  }
}

TEST_F(KitRecords, ACancelledInsertGivesItsIdBack) {
  // The insert commands differ in the function called, the id counter and the folder. Pointers to
  // members name the last two, so that one loop can look them up in the project afresh after each
  // step.
  struct Row {
    const char* what;
    std::function<int(kit::KitContext&)> insert;
    int32_t ZepProjectData::*counter;
    RecordNode* ZepProjectData::*folder;
  };
  const Row rows[] = {
      {"link", kit::InsertNewLink, &ZepProjectData::lnk, &ZepProjectData::links},
      {"picture", kit::InsertNewPicture, &ZepProjectData::pic, &ZepProjectData::pictures},
      {"button", kit::InsertNewButton, &ZepProjectData::btn, &ZepProjectData::buttons},
      {"tab bar", kit::InsertNewTabBar, &ZepProjectData::tab, &ZepProjectData::tabBars},
      {"column", kit::InsertNewColumn, &ZepProjectData::col, &ZepProjectData::columns},
      {"add-on", kit::InsertNewAddon, &ZepProjectData::add, &ZepProjectData::addons},
  };
  for (const Row& row : rows) {
    // The counter starts at 5. A cancel must leave it there, and the accepted insert after it must
    // get id 6, which shows that the cancelled record left no gap.
    Project()->*row.counter = 5;
    g_sheet = [&](RecordNode* record, const std::string&) {
      // Starts at -1 so that the expected 0 can only come from RecordOwnId having filled it in.
      int32_t id = -1;
      RecordOwnId(record, &id);
      EXPECT_EQ(id, 0) << row.what;  // a new record while the sheet runs
      return IDCANCEL;
    };
    EXPECT_EQ(row.insert(kit::Kit()), 0) << row.what;
    EXPECT_EQ(Project()->*row.counter, 5) << row.what;
    EXPECT_EQ((Project()->*row.folder)->child, nullptr) << row.what;

    g_sheet = [](RecordNode*, const std::string&) { return IDOK; };
    EXPECT_NE(row.insert(kit::Kit()), 0) << row.what;
    ASSERT_NE((Project()->*row.folder)->child, nullptr) << row.what;
    int32_t id = 0;
    RecordOwnId((Project()->*row.folder)->child, &id);
    EXPECT_EQ(id, 6) << row.what;
    EXPECT_EQ(Kit().modified, 1);
  }
}

TEST_F(KitRecords, EditingALinkField) {
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  RecordData<ZepLinkData>(link)->flags = ZEPLINK_TOPIC_TEXT;
  // The result tells the macros what to do with the field: 0 leaves it, 9 has it written again, 10
  // removes it. An alt text lives in the project alone, so changing it gives 0. The rows work on
  // the same link one after another, so each edit adds to the changes before it.
  const struct {
    const char* what;
    std::function<void(ZepLinkData*)> edit;
    INT_PTR answer;
    int result;
    const char* fieldText;
  } cases[] = {
      {"alt only", [](ZepLinkData* l) { lstrcpyA(l->alt, "new alt"); }, IDOK, 0, "shown text"},
      {"kind", [](ZepLinkData* l) { l->flags = ZEPLINK_INDEX; }, IDOK, 9, "shown text"},
      {"hidden image", [](ZepLinkData* l) { lstrcpyA(l->hide, "C:\\x.gif"); }, IDOK, 9, "shown text"},
      {"text", [](ZepLinkData*) { kit::SetFieldText(Kit(), "other text"); }, IDOK, 9, "other text"},
      {"delete", [](ZepLinkData*) { kit::SetFieldText(Kit(), "changed"); }, 7, 10, "shown text"},
  };
  for (const auto& c : cases) {
    // Put back for each row, since the text row leaves "other text" behind and every row is
    // measured against the same starting text.
    kit::SetFieldText(Kit(), "shown text");
    g_sheet = [&](RecordNode* record, const std::string& title) {
      EXPECT_EQ(title, "Modify link properties");
      c.edit(RecordData<ZepLinkData>(record));
      return c.answer;
    };
    EXPECT_EQ(kit::EditLinkField(kit::Kit(), nullptr, link), c.result) << c.what;
    EXPECT_STREQ(Kit().command.fieldText, c.fieldText) << c.what;
  }
}

}  // namespace

namespace {

// ---- Pictures and buttons ----

class PictureRecords : public KitRecords {
 protected:
  void SetUp() override {
    KitRecords::SetUp();
    // Checked before the first WriteOption, so that no option is written unless the private
    // registry is in place.
    ASSERT_TRUE(registry_.active());
    // The program folder lies outside the project's folder, as installed.
    const std::string project = folder_.file("project");
    CreateDirectoryA(project.c_str(), nullptr);
    lstrcpynA(Kit().projectPath, (project + "\\manual.zep").c_str(), sizeof(Kit().projectPath));
    // The kit keeps the current project path apart from projectPath, so both have to be moved to
    // the new folder.
    kit::SetCurrentZepPath(kit::Kit(), Kit().projectPath);
    program_ = folder_.file("program");
    CreateDirectoryA(program_.c_str(), nullptr);
    ASSERT_TRUE(WriteOption(program_.c_str(), "ProgramDir"));
    // An extension names a kind, a section of parameters and a section for the object itself. In
    // the parameter section "style" is not a parameter but a list of CSS declarations, written
    // here with stray blanks to show that they are trimmed.
    ASSERT_TRUE(tsltest::WriteFileBytes(
        program_ + "\\ZEP Image Parameters.ini",
        "[extensions]\r\n"
        ".swf=Object,flash,flashobject\r\n"
        ".mov=embed,movie\r\n"
        ".gif=image\r\n"
        "[flash]\r\n"
        "width=300\r\n"
        "height=50%\r\n"
        "style= height : 200px ;  border :1px solid\r\n"
        "src=%ProgramDir%\\player.swf\r\n"
        "[flashobject]\r\n"
        "quality=high\r\n"
        "[movie]\r\n"
        "autoplay=true\r\n"));
    picture_ = Create(REC_ZEP_PICTURE, 0, Project()->pictures);
    ASSERT_NE(picture_, nullptr);
  }

  // Name=value of each record in a property's list.
  std::vector<std::string> Entries(int type) {
    // The list is empty both when the picture has no such property and when the property has no
    // entries. Where the difference matters, FindProperty has to be asked directly.
    std::vector<std::string> entries;
    RecordNode* head = host_.table.FindProperty(picture_, type);
    for (RecordNode* r = head ? head->child : nullptr; r; r = r->next) {
      // The switch goes by each child's own type, because the head may have another: REC_CSS_RULES
      // holds REC_CSS_RULE records. Whatever is not a parameter or a rule is read as an object
      // parameter, so the helper suits only those lists.
      switch (r->type) {
        case REC_PARAMETER:
          entries.push_back(std::string(RecordData<ParameterData>(r)->name) + "=" + RecordData<ParameterData>(r)->value);
          break;
        case REC_CSS_RULE:
          entries.push_back(std::string(RecordData<CssRuleData>(r)->name) + "=" + RecordData<CssRuleData>(r)->value);
          break;
        default:
          entries.push_back(std::string(RecordData<ZepPicObjectData>(r)->name) + "=" + RecordData<ZepPicObjectData>(r)->value);
      }
    }
    return entries;
  }
  // The kind is kept in the head of the object property, not in its children. A picture gets that
  // head when it is created, so it is used without a null check.
  int32_t Kind() { return RecordData<ZepPicObjectData>(host_.table.FindProperty(picture_, REC_ZEP_PICOBJECT))->type; }
  // The order matters. ApplyImageParameters leaves the picture alone when it is given the file the
  // record already has, so storing the path first would make each new file look unchanged.
  void Choose(const char* path) {
    kit::ApplyImageParameters(kit::Kit(), nullptr, picture_, path);
    lstrcpyA(RecordData<ZepPictureData>(picture_)->file, path);
  }

  tsltest::PrivateUserRegistry registry_;
  std::string program_;
  RecordNode* picture_ = nullptr;
};

TEST_F(PictureRecords, ANewPictureHasItsPropertiesAndLabel) {
  for (int type : {REC_ZEP_PICOBJECT, REC_PARAMETER, REC_EVENT, REC_CSS_RULES, REC_WATERMARK}) {
    EXPECT_NE(host_.table.FindProperty(picture_, type), nullptr) << type;
  }
  EXPECT_EQ(Label(picture_), "PIC00000001");
  lstrcpyA(RecordData<ZepPictureData>(picture_)->file, "C:\\pictures\\logo.gif");
  // Once a file is set, its name follows the id without the folder.
  EXPECT_EQ(Label(picture_), "PIC00000001 - logo.gif");
}

TEST_F(PictureRecords, ImageParametersFollowTheFilesExtension) {
  Choose("C:\\media\\intro.SWF");
  EXPECT_EQ(Kind(), 1);
  // The extension is found although it is typed in capitals. The entries keep the order of the
  // section, and %ProgramDir% has already been replaced by the folder's path.
  EXPECT_EQ(Entries(REC_PARAMETER),
            (std::vector<std::string>{"width=300", "height=50%", "src=" + program_ + "\\player.swf"}));
  EXPECT_EQ(Entries(REC_CSS_RULES), (std::vector<std::string>{"height=200px", "border=1px solid"}));
  EXPECT_EQ(Entries(REC_ZEP_PICOBJECT), (std::vector<std::string>{"quality=high"}));
  RecordNode* parameters = host_.table.FindProperty(picture_, REC_PARAMETER);
  EXPECT_EQ(parameters->child->flags, uint32_t{RECORD_CHECKED});
  // The third entry is src. It alone of the two checked here is marked as a path, and the mark
  // decides how the value is written to the project file.
  EXPECT_EQ(parameters->child->next->next->flags, uint32_t{VALUE_IS_PATH} | RECORD_CHECKED);
  // "50%" is no size: the height comes from the CSS declaration.
  int width = 0, height = 0;
  EXPECT_EQ(kit::GetPictureSize(picture_, &width, &height), 1);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);

  // The same file again, in any case, changes nothing.
  RecordNode* first = parameters->child;
  kit::ApplyImageParameters(kit::Kit(), nullptr, picture_, "c:\\MEDIA\\intro.swf");
  EXPECT_EQ(parameters->child, first);

  // Another file replaces everything, the CSS declarations included.
  const struct {
    const char* file;
    int32_t kind;
    size_t parameters, rules, objectParameters;
  } next[] = {{"C:\\media\\clip.mov", 3, 1, 0, 0},
              {"C:\\media\\plain.png", 0, 0, 0, 0},
              {"C:\\media\\intro.swf", 1, 3, 2, 1}};
  // The steps start from the Flash file. The plain picture must clear everything, and going back
  // to the Flash file must give 3, 2 and 1 entries again, not a second set on top of the first.
  for (const auto& n : next) {
    Choose(n.file);
    EXPECT_EQ(Kind(), n.kind) << n.file;
    EXPECT_EQ(Entries(REC_PARAMETER).size(), n.parameters) << n.file;
    EXPECT_EQ(Entries(REC_CSS_RULES).size(), n.rules) << n.file;
    EXPECT_EQ(Entries(REC_ZEP_PICOBJECT).size(), n.objectParameters) << n.file;
  }
}

TEST_F(PictureRecords, AProgramFolderValueIsWrittenFoldedAndReadExpanded) {
  Choose("C:\\media\\intro.swf");
  RecordNode* object = host_.table.FindProperty(picture_, REC_ZEP_PICOBJECT);
  // Created without a parent and linked in further down, once its flags, name and value are set.
  RecordNode* file = Create(REC_ZEP_PICOBJECT, 0, nullptr);
  ASSERT_NE(file, nullptr);
  file->flags = uint32_t{VALUE_IS_PATH} | RECORD_CHECKED;
  lstrcpyA(RecordData<ZepPicObjectData>(file)->name, "movie");
  lstrcpyA(RecordData<ZepPicObjectData>(file)->value, (program_ + "\\intro.swf").c_str());
  host_.table.AppendToLinkedList(&object->child, object, file, nullptr);
  const std::string text = Written();
  // The two flags are written together as one hexadecimal number, and the folder's path is folded
  // back to %ProgramDir%, so that the project can be opened where the program is installed
  // elsewhere.
  EXPECT_NE(text.find("<zeppicobject flags=\"#00002001\" name=\"movie\" value=\"%ProgramDir%\\intro.swf\" />"),
            std::string::npos)
      << text;
  RecordNode* read = nullptr;
  // The fixture moved the project into its own subfolder, and Written puts its file beside the
  // project.
  const std::string path = folder_.file("project\\written.zep");
  ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, path.c_str(), &read, 0), 1);
  RecordNode* picture = host_.table.FindInLinkedList(read, FindRecordType, 0, REC_ZEP_PICTURE);
  ASSERT_NE(picture, nullptr);
  RecordNode* readObject = host_.table.FindProperty(picture, REC_ZEP_PICOBJECT);
  ASSERT_NE(readObject, nullptr);
  ASSERT_NE(readObject->child, nullptr);
  // The first child is the quality entry from the parameter file, so the appended path is the
  // second.
  EXPECT_EQ(RecordData<ZepPicObjectData>(readObject->child->next)->value, program_ + "\\intro.swf");
  // The project read here is separate from the open one. TearDown does not know it, so the test
  // frees it.
  kit::FreeProject(kit::Kit(), &read);
}

TEST_F(PictureRecords, ThePlaceholderIsABoxOfTheObjectsSize) {
  Choose("C:\\media\\intro.swf");
  char path[MAX_PATH];
  ASSERT_EQ(kit::MakePlaceholderImage(Kit(), picture_, path, sizeof(path)), 1);
  EXPECT_EQ(std::string(path), folder_.file("project\\~temp.gif"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path, &bytes));
  ImageDescriptor image{};
  ASSERT_EQ(GifDecode(bytes.data(), bytes.size(), &image), kImageOk);
  EXPECT_EQ(ImageWidth(image), 300);
  EXPECT_EQ(ImageHeight(image), 200);
  // Pixels are palette indexes, so a colour has to be looked up in the palette. Comparing the
  // indexes would depend on the order the encoder gave the colours.
  auto colour = [&](int x, int y) {
    const ImagePaletteEntry& e = image.palette[*PixelAt(image, x, y)];
    return RGB(e.red, e.green, e.blue);
  };
  EXPECT_EQ(colour(0, 0), RGB(0, 0, 0));  // the frame
  EXPECT_EQ(colour(299, 199), RGB(0, 0, 0));
  EXPECT_EQ(colour(150, 150), RGB(255, 255, 255));
  // The file name is drawn near the top left.
  int dark = 0;
  // Starts two pixels in, so that the black frame is not counted as text. Each comparison adds 0
  // or 1, and more than 20 dark pixels are taken as a drawn name without fixing the font's exact
  // shape.
  for (int y = 2; y < 18; ++y)
    for (int x = 2; x < 80; ++x) dark += colour(x, y) == RGB(0, 0, 0);
  EXPECT_GT(dark, 20);
  // The decoder allocated the pixels for this descriptor, and they have to be released by the
  // caller.
  FreeImage(&image);

  // A plain image has no placeholder; Word is given the file or the
  // program's "no image" picture.
  Choose("C:\\media\\plain.png");
  EXPECT_EQ(kit::MakePlaceholderImage(Kit(), picture_, path, sizeof(path)), 0);
  kit::PictureFieldImage(kit::Kit(), picture_);
  EXPECT_EQ(std::string(Kit().command.fieldText), program_ + "\\no image.gif");
}

TEST_F(PictureRecords, EditingPictureAndButtonFields) {
  RecordNode* button = Create(REC_ZEP_BUTTON, 0, Project()->buttons);
  const std::string up = folder_.file("up.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(up, "GIF89a"));
  // Result 0 leaves the document alone, 12 has the field written again and 13 removes it. Only
  // what Word shows counts: a picture's file or a button's up image gives 12, an alt text or the
  // over and down images give 0. The second row gives 12 with no edit at all, because Word holds
  // the field's text instead of the picture.
  const struct {
    const char* what;
    RecordNode* record;
    const char* fieldInput;  // 0x01: Word shows the picture itself
    std::function<void(RecordNode*)> edit;
    INT_PTR answer;
    int result;
  } cases[] = {
      {"picture unchanged, shown", picture_, "\x01", [](RecordNode*) {}, IDOK, 0},
      {"picture shown as a field", picture_, "PIC00000001", [](RecordNode*) {}, IDOK, 12},
      {"picture file", picture_, "\x01",
       [](RecordNode* r) { lstrcpyA(RecordData<ZepPictureData>(r)->file, "C:\\b.gif"); }, IDOK, 12},
      {"picture alt", picture_, "\x01",
       [](RecordNode* r) { lstrcpyA(RecordData<ZepPictureData>(r)->alt, "alt"); }, IDOK, 0},
      {"picture delete", picture_, "\x01", [](RecordNode*) {}, 7, 13},
      {"button over only", button, "\x01",
       [](RecordNode* r) { lstrcpyA(RecordData<ZepButtonData>(r)->over, "C:\\o.gif"); }, IDOK, 0},
      {"button down only", button, "\x01",
       [](RecordNode* r) { lstrcpyA(RecordData<ZepButtonData>(r)->down, "C:\\d.gif"); }, IDOK, 0},
      {"button up", button, "\x01",
       [&](RecordNode* r) { lstrcpyA(RecordData<ZepButtonData>(r)->up, up.c_str()); }, IDOK, 12},
      {"button as field, field shows image", button, "\x01",
       [](RecordNode* r) { RecordData<ZepButtonData>(r)->flags |= ZEPPICTURE_SHOWS_FIELD; }, IDOK, 12},
      {"button delete", button, "\x01", [](RecordNode*) {}, 7, 13},
  };
  for (const auto& c : cases) {
    g_sheet = [&](RecordNode* record, const std::string&) {
      c.edit(record);
      return c.answer;
    };
    kit::CommandInputScope input(Kit(), c.fieldInput);
    const int result = c.record->type == REC_ZEP_PICTURE ? kit::EditPictureField(kit::Kit(), nullptr, c.record)
                                                         : kit::EditButtonField(kit::Kit(), nullptr, c.record);
    EXPECT_EQ(result, c.result) << c.what;
    // The record is left as the current object whatever the result, so the macros can ask about it
    // after a delete as well.
    EXPECT_EQ(Kit().commandRecords.currentObject, c.record) << c.what;
  }
  // The button's image for Word: its up image when it exists.
  EXPECT_EQ(std::string(Kit().command.fieldText), up);
  // The folder does not exist, so the path is set but there is no file behind it. That is what
  // sends the command to the substitute picture.
  lstrcpyA(RecordData<ZepButtonData>(button)->up, "C:\\missing\\up.gif");
  kit::ButtonFieldImage(kit::Kit(), button);
  EXPECT_EQ(std::string(Kit().command.fieldText), program_ + "\\no image.gif");
}

// A new link's expand and collapse pictures are copied from the program
// folder into the project's Images folder. One that cannot be copied keeps
// the program's picture, and a warning tells the author which file and why.
TEST_F(PictureRecords, ANewLinksPicturesAreCopiedOrTheAuthorIsToldWhyNot) {
  const std::string images = folder_.file("project\\Images");
  // The order of the rows matters. The second one puts the pictures into the program folder, and
  // nothing removes them, so the missing case has to run first.
  const struct {
    const char* what;
    bool inProgram;     // the program folder holds the pictures
    const char* shows;  // the folder the link's pictures are taken from
    DWORD reason;
  } cases[] = {
      {"missing from the program folder", false, "program", ERROR_FILE_NOT_FOUND},
      {"copied", true, "project\\Images", ERROR_SUCCESS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"arrowdn.gif", "arrowrt.gif"}) {
      if (!c.inProgram) continue;
      ASSERT_TRUE(tsltest::WriteFileBytes(program_ + "\\" + name, "GIF89a"));
    }
    // Cleared just before the link is created, so the warnings counted below belong to this link
    // and not to the row before.
    host_.log.clear();
    RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
    ASSERT_NE(link, nullptr);
    const std::vector<std::string> warnings = host_.Lines("WARNING: ");
    const auto* data = RecordData<ZepLinkData>(link);
    EXPECT_EQ(std::string(data->show), folder_.file(c.shows) + "\\arrowdn.gif");
    EXPECT_EQ(std::string(data->hide), folder_.file(c.shows) + "\\arrowrt.gif");
    if (c.reason == ERROR_SUCCESS) {
      EXPECT_TRUE(warnings.empty()) << Reports();
      EXPECT_EQ(tsltest::ReadFileBytes(images + "\\arrowdn.gif"), "GIF89a");
      continue;
    }
    ASSERT_EQ(warnings.size(), 2u) << Reports();
    // The system's own text is looked up at run time, so the comparison holds in any display
    // language.
    const std::string reason = " (" + tsl::SystemErrorText(c.reason) + ")";
    EXPECT_NE(warnings[0].find("\"" + program_ + "\\arrowdn.gif\"" + reason), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"" + program_ + "\\arrowrt.gif\"" + reason), std::string::npos) << warnings[1];
  }
}

// A program folder the options name too long to be held whole is not
// replaced by the library's own folder: what the kit takes from the
// program folder for a picture, a button or a new link is left out, and a
// warning names each file it looked for, the folder and the limit.
TEST_F(PictureRecords, AProgramFolderTooLongToBeHeldWholeIsNamedForEachFileNotReplaced) {
  // MAX_PATH characters after the program folder are too many by themselves, so the length does
  // not depend on how long the temporary folder's path is.
  const std::string tooLong = program_ + "\\" + std::string(MAX_PATH, 'p');
  ASSERT_TRUE(WriteOption(tooLong.c_str(), "ProgramDir"));
  RecordNode* button = Create(REC_ZEP_BUTTON, 0, Project()->buttons);
  ASSERT_NE(button, nullptr);
  const struct {
    const char* what;
    // Each function runs one command and returns what it took. An empty string means that nothing
    // was used from a shortened path or from another folder.
    std::function<std::string()> take;  // what the kit took from the program folder
    std::vector<std::string> lookedFor;
  } cases[] = {
      {"a picture's image for Word",
       [&] {
         lstrcpyA(RecordData<ZepPictureData>(picture_)->file, "C:\\missing\\a.gif");
         kit::PictureFieldImage(kit::Kit(), picture_);
         return std::string(Kit().command.fieldText);
       },
       {"no image.gif"}},
      {"a button's image for Word",
       [&] {
         lstrcpyA(RecordData<ZepButtonData>(button)->up, "C:\\missing\\up.gif");
         kit::ButtonFieldImage(kit::Kit(), button);
         return std::string(Kit().command.fieldText);
       },
       {"no image.gif"}},
      {"a new link's pictures",
       [&] {
         RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
         // Must not be empty: an empty result is what the test expects, so a link that was never
         // created would pass as a success.
         if (!link) return std::string("no link");
         return std::string(RecordData<ZepLinkData>(link)->show) + RecordData<ZepLinkData>(link)->hide;
       },
       {"arrowdn.gif", "arrowrt.gif"}},
      {"a picture file's parameters",
       [&] {
         Choose("C:\\media\\intro.swf");
         std::string entries;
         for (const std::string& entry : Entries(REC_PARAMETER)) entries += entry;
         return entries;
       },
       {"ZEP Image Parameters.ini"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Creating the button above may have logged something too. The log is emptied for each case,
    // so that the count below is exact.
    host_.log.clear();
    EXPECT_EQ(c.take(), "");
    const std::vector<std::string> warnings = host_.Lines("WARNING: ");
    // The counts must agree before the loop uses the same index for both lists.
    ASSERT_EQ(warnings.size(), c.lookedFor.size()) << Reports();
    for (size_t i = 0; i < warnings.size(); ++i) {
      // The 259 is MAX_PATH without its terminating null.
      const std::string said = "Can't look for \"" + c.lookedFor[i] + "\" in the program folder \"" + tooLong +
                               "\": its path is longer than the 259 characters a path can hold";
      EXPECT_NE(warnings[i].find(said), std::string::npos) << warnings[i];
    }
  }
}

}  // namespace

namespace {

// ---- Tab bars, column headers, add-ons ----

TEST_F(KitRecords, TabBarTextFromItsBoxes) {
  // In an existing bar an enabled box left blank still stands for a tab and becomes "Untitled",
  // which keeps the number of tabs. In a new bar blank boxes are skipped. In the last row only two
  // boxes are enabled, so the blank ones after them add nothing.
  const struct {
    std::vector<const char*> boxes;
    int enabled;  // boxes enabled from the first (an existing bar keeps its count)
    bool isNew;
    const char* expected;
  } cases[] = {
      {{"One", "", "Three"}, 3, false, "One|Untitled|Three"},
      {{"One", "", "Three"}, 12, true, "One|Three"},
      {{"", "", ""}, 12, true, ""},
      {{"", "Two"}, 2, false, "Untitled|Two"},
      {{"One", "Two", "", ""}, 2, false, "One|Two"},
  };
  for (const auto& c : cases) {
    // Boxes a row does not fill stay null. The rows with 12 enabled boxes give only three texts,
    // so the call meets null entries that are enabled and has to treat them as blank.
    const char* boxes[kit::kMaxTabs] = {};
    bool enabled[kit::kMaxTabs] = {};
    for (size_t i = 0; i < c.boxes.size(); ++i) boxes[i] = c.boxes[i];
    for (int i = 0; i < c.enabled; ++i) enabled[i] = true;
    char text[600];
    kit::BuildTabBarText(text, sizeof(text), boxes, enabled, c.isNew);
    EXPECT_STREQ(text, c.expected);
  }
}

TEST_F(KitRecords, EditingTabBarAndColumnFields) {
  RecordNode* bar = Create(REC_ZEP_TABBAR, 0, Project()->tabBars);
  lstrcpyA(RecordData<ZepTabBarData>(bar)->text, "A|B|C|D");
  EXPECT_EQ(Label(bar), "TAB00000001 - A|B|C|D");
  g_sheet = [](RecordNode*, const std::string&) { return IDOK; };
  // An accepted sheet with nothing changed gives 0, so the field is left alone. The sheets after
  // it give 21 for a changed text and 22 for a deletion.
  EXPECT_EQ(kit::EditTabBarField(kit::Kit(), nullptr, bar), 0);
  g_sheet = [](RecordNode* r, const std::string&) {
    lstrcpyA(RecordData<ZepTabBarData>(r)->text, "A|B|Untitled|D");
    return IDOK;
  };
  EXPECT_EQ(kit::EditTabBarField(kit::Kit(), nullptr, bar), 21);
  EXPECT_STREQ(Kit().command.fieldText, "A|B|Untitled|D");
  g_sheet = [](RecordNode*, const std::string&) { return 7; };
  EXPECT_EQ(kit::EditTabBarField(kit::Kit(), nullptr, bar), 22);
  // For a deleted bar the field text holds no titles, just four bars for the four tabs.
  EXPECT_STREQ(Kit().command.fieldText, "||||");

  RecordNode* column = Create(REC_ZEP_COLUMN, 0, Project()->columns);
  lstrcpyA(RecordData<ZepColumnData>(column)->caption, "Name");
  EXPECT_EQ(Label(column), "COL00000001 - Name");
  g_sheet = [](RecordNode* r, const std::string&) {
    lstrcpyA(RecordData<ZepColumnData>(r)->caption, "Size");
    return IDOK;
  };
  EXPECT_EQ(kit::EditColumnField(kit::Kit(), nullptr, column), 24);
  EXPECT_STREQ(Kit().command.fieldText, "Size");
  g_sheet = [](RecordNode*, const std::string&) { return 7; };
  EXPECT_EQ(kit::EditColumnField(kit::Kit(), nullptr, column), 25);
  // Unlike the tab bar, a deleted column leaves its caption in the field text.
  EXPECT_STREQ(Kit().command.fieldText, "Size");
}

TEST_F(KitRecords, TabBarsAndColumnsNewAndReadWithoutAFont) {
  RecordNode* bar = Create(REC_ZEP_TABBAR, 0, Project()->tabBars);
  const auto* data = RecordData<ZepTabBarData>(bar);
  EXPECT_EQ(data->atext, 0x80000000u);
  EXPECT_EQ(data->tback, 0x80000000u);
  EXPECT_STREQ(data->font, "tahoma");
  EXPECT_EQ(data->size, 8);
  // A file written before the font was kept.
  const std::string path = folder_.file("fonts.zep");
  // Neither element has a font attribute. The reader has to supply the tab bar's default font and
  // size, while the column's font stays empty.
  ASSERT_TRUE(tsltest::WriteFileBytes(
      path, std::string("<?xml version=\"1.0\"?>\r\n<zep-file>\r\n") +
                "<zepproject top=\"0\">\n<zeptabbars>\n<zeptabbar id=\"2\" text=\"Only\"/>\n"
                "</zeptabbars>\n<zepcolumns>\n<zepcolumn id=\"2\" caption=\"Size\"/>\n"
                "</zepcolumns>\n</zepproject>\n</zep-file>\n"));
  RecordNode* read = nullptr;
  ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, path.c_str(), &read, 0), 1) << Reports();
  RecordNode* noFontBar = RecordData<ZepProjectData>(read)->tabBars->child;
  ASSERT_NE(noFontBar, nullptr);
  EXPECT_STREQ(RecordData<ZepTabBarData>(noFontBar)->font, "tahoma");
  EXPECT_EQ(RecordData<ZepTabBarData>(noFontBar)->size, 8);
  RecordNode* column = RecordData<ZepProjectData>(read)->columns->child;
  ASSERT_NE(column, nullptr);
  EXPECT_STREQ(RecordData<ZepColumnData>(column)->font, "");
  kit::FreeProject(kit::Kit(), &read);
}

// Another module reads a master or slave project through the kit's
// exports: the open project stays the one whose folder the kit's relative
// paths and folder macros are taken from.
TEST_F(KitRecords, ReadingAnotherProjectLeavesTheOpenProjectCurrent) {
  // Gives the kit a known current path to start from, against which each of the reads below is
  // compared.
  kit::SetCurrentZepPath(kit::Kit(), Kit().projectPath);
  CreateDirectoryA(folder_.file("other").c_str(), nullptr);
  // The other project lies in a folder of its own, so a current path that moved with it could not
  // be mistaken for the old one.
  const std::string other = folder_.file("other\\other.zep");
  ASSERT_TRUE(tsltest::WriteFileBytes(
      other, std::string("<?xml version=\"1.0\"?>\r\n<zep-file>\r\n<zepproject top=\"0\">\n") +
                 "<zepcompilers module=\"1\" item=\"7\" />\n</zepproject>\n</zep-file>\n"));
  RecordNode* read = nullptr;
  ASSERT_EQ(ZepReadProject(&host_.table, &read, other.c_str()), 1) << Reports();
  EXPECT_STREQ(kit::CurrentZepPath(kit::Kit()), Kit().projectPath);
  RecordNode* options = nullptr;
  ASSERT_EQ(ZepReadCompilerOptions(&host_.table, &options, other.c_str()), 1) << Reports();
  EXPECT_STREQ(kit::CurrentZepPath(kit::Kit()), Kit().projectPath);
  // A file that cannot be read moves nothing either.
  EXPECT_EQ(ZepReadProject(&host_.table, &read, folder_.file("other\\missing.zep").c_str()), 0);
  EXPECT_STREQ(kit::CurrentZepPath(kit::Kit()), Kit().projectPath);
  // Both results belong to the caller, and the compiler options are freed the same way as a whole
  // project.
  kit::FreeProject(kit::Kit(), &read);
  kit::FreeProject(kit::Kit(), &options);
}

TEST_F(KitRecords, TheFontListSkipsSymbolFontsAndListsAFaceOnce) {
  HWND combo = CreateWindowA("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_SORT, 0, 0, 200, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  // Arial comes three times: twice in the same spelling with different character sets, as Windows
  // reports a face once for each set, and once in small letters. Only one entry may remain.
  const struct {
    const char* face;
    BYTE charset;
  } fonts[] = {{"Arial", ANSI_CHARSET}, {"Symbol", SYMBOL_CHARSET}, {"Arial", GREEK_CHARSET}, {"Tahoma", ANSI_CHARSET}, {"Wingdings", SYMBOL_CHARSET}, {"arial", ANSI_CHARSET}};
  for (const auto& f : fonts) {
    LOGFONTA font{};
    lstrcpyA(font.lfFaceName, f.face);
    font.lfCharSet = f.charset;
    // The callback must return 1 for a face it skips as well, because 0 would end the enumeration
    // and lose the fonts that follow.
    EXPECT_EQ(kit::EnumFontFamExComboProc(&font, nullptr, 0, reinterpret_cast<LPARAM>(combo)), 1);
  }
  std::vector<std::string> listed;
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64];
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    listed.push_back(text);
  }
  // The box compares without case, as the list box does.
  EXPECT_EQ(listed, (std::vector<std::string>{"Arial", "Tahoma"}));
  DestroyWindow(combo);
}

TEST_F(KitRecords, AnAddonOfAModuleNotInstalledKeepsItsNumbers) {
  RecordNode* addon = Create(REC_ZEP_ADDON, 0, Project()->addons);
  // No add-on answers to these numbers here, so the label is made of the numbers themselves. They
  // must come through an edit unchanged, or the project would lose which add-on it meant.
  RecordData<ZepAddonData>(addon)->module = 10;
  RecordData<ZepAddonData>(addon)->sub = 1;
  EXPECT_EQ(Label(addon), "ADD00000001 - [Unknown addon - module 10, subitem 1]");
  g_sheet = [](RecordNode*, const std::string&) { return IDOK; };
  EXPECT_EQ(kit::EditAddonField(kit::Kit(), nullptr, addon), 0);
  g_sheet = [](RecordNode* r, const std::string&) {
    RecordData<ZepAddonData>(r)->sub = 2;
    return IDOK;
  };
  // The changed subitem gives 27, with the new description as the field text. The deletion below
  // gives 28 and an empty text.
  EXPECT_EQ(kit::EditAddonField(kit::Kit(), nullptr, addon), 27);
  EXPECT_STREQ(Kit().command.fieldText, "[Unknown addon - module 10, subitem 2]");
  g_sheet = [](RecordNode*, const std::string&) { return 7; };
  EXPECT_EQ(kit::EditAddonField(kit::Kit(), nullptr, addon), 28);
  EXPECT_STREQ(Kit().command.fieldText, "");
}

// ---- Index terms, documents, popups, tabbed topics, other files ----

TEST_F(KitRecords, ANewIndexTermIsSortedIntoItsFolder) {
  for (const char* term : {"zebra", "Apples"}) {
    RecordNode* record = Create(REC_ZEP_INDEX, 0, Project()->standardIndexes);
    lstrcpyA(RecordData<ZepIndexData>(record)->index, term);
  }
  // The terms were given after the records had been inserted, so the folder was not sorted by
  // them. It has to be in order before a new record can be sorted into it.
  kit::SortChildrenByLabel(Project()->standardIndexes);
  RecordNode* fresh = Create(REC_ZEP_INDEX, 0, Project()->standardIndexes);
  EXPECT_EQ(RecordData<ZepIndexData>(fresh)->id, 3);
  // The new entry comes first because "<" sorts before the letters.
  EXPECT_EQ(Labels(Project()->standardIndexes),
            (std::vector<std::string>{"<<new index entry>>", "Apples", "zebra"}));
  // A topic's entries: a head as its property, entries as the head's children.
  RecordNode* topic = NewTopic("T", Project()->inToc);
  RecordNode* head = host_.table.FindProperty(topic, REC_ZEP_TOPICINDEX);
  ASSERT_NE(head, nullptr);
  // The head and its entries have the same record type. The container flag is what tells them
  // apart.
  EXPECT_EQ(head->flags, static_cast<uint32_t>(RECORD_CONTAINER));
  RecordNode* entry = Create(REC_ZEP_TOPICINDEX, 0, head);
  EXPECT_EQ(head->child, entry);
  EXPECT_EQ(entry->flags, 0u);
}

TEST_F(KitRecords, NewDocumentPaths) {
  const std::string project = folder_.file("manual.zep");
  const std::string documents = folder_.file("Documents");
  CreateDirectoryA(documents.c_str(), nullptr);
  char path[MAX_PATH];
  // Only the name is taken from the input: its folder is dropped, the extension becomes .doc, and
  // the result lies in the Documents folder beside the project.
  kit::NewDocumentPath(project.c_str(), "x\\a.txt", path, sizeof(path));
  EXPECT_EQ(std::string(path), documents + "\\a.doc");
  kit::NewDocumentPath(project.c_str(), "Chapter two", path, sizeof(path));
  EXPECT_EQ(std::string(path), documents + "\\Chapter two.doc");

  Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>((documents + "\\Intro.doc").c_str()), Project()->documents);
  // A file the project does not know stays as it is.
  const std::string stranger = documents + "\\notes.doc";
  ASSERT_TRUE(tsltest::WriteFileBytes(stranger, "keep me"));
  // A document the project already lists gives 4145, whatever the case of its letters and although
  // no such file was written to the disk. An existing file the project does not know gives 4144,
  // as does a path whose folder is missing. 0 means that the path can be used.
  const struct {
    std::string path;
    UINT expected;
  } cases[] = {{documents + "\\INTRO.DOC", 4145}, {stranger, 4144}, {documents + "\\new.doc", 0}, {folder_.file("missing\\folder\\x.doc"), 4144}};
  for (const auto& c : cases) EXPECT_EQ(kit::CheckNewDocumentPath(Kit().project, c.path.c_str()), c.expected) << c.path;
  EXPECT_EQ(tsltest::ReadFileBytes(stranger), "keep me");
  // The check must leave no trace: a path that was found free has no file afterwards.
  EXPECT_EQ(GetFileAttributesA((documents + "\\new.doc").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(KitRecords, RenamingTheCurrentDocument) {
  RecordNode* document = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>("C:\\d\\old.doc"), Project()->documents);
  // The rows build on one another. Another extension or an empty input leaves the old path, while
  // .DOC in capitals is accepted, and the last row starts from the path that the one before it
  // set.
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {{"C:\\d\\new.rtf", "C:\\d\\old.doc"}, {"", "C:\\d\\old.doc"}, {"C:\\d\\NEW.DOC", "C:\\d\\NEW.DOC"}, {"C:\\d\\other.doc", "C:\\d\\other.doc"}};
  Kit().commandRecords.currentDocument = document;
  for (const auto& c : cases) {
    kit::CommandInputScope input(Kit(), c.input);
    kit::RenameCurrentDocument(kit::Kit());
    EXPECT_STREQ(RecordData<ZepDocumentData>(document)->href, c.expected) << c.input;
  }
  Kit().commandRecords.currentDocument = nullptr;
  // With no current document the command has nothing to rename, and it must not mark the project
  // as modified.
  Kit().modified = 0;
  kit::CommandInputScope input(Kit(), "C:\\d\\x.doc");
  kit::RenameCurrentDocument(kit::Kit());
  EXPECT_EQ(Kit().modified, 0);
}

// At namespace scope because the seam takes plain function pointers. A lambda that captured a
// local list could not be converted to one.
std::vector<std::string> g_openSteps;

TEST_F(KitRecords, OpeningADocumentAsksWordAfterThePanelStepsAside) {
  // Replaces the fixture's seam, so the call to Word and the stepping aside land in one list and
  // their order can be compared. TearDown removes it like the fixture's own.
  static const kit::KitWordSeam seam = {
      [](kit::KitContext&, int command, int state, const char* path) {
        g_openSteps.push_back(std::to_string(command) + "|" + std::to_string(state) + "|" + path);
      },
      [](kit::KitContext&) { g_openSteps.push_back("undock"); }, nullptr};
  kit::SetKitWordSeam(Kit(), &seam);
  RecordNode* document = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>("C:\\d\\guide.doc"), Project()->documents);
  ASSERT_NE(document, nullptr);
  const std::string open = "300|2|C:\\d\\guide.doc";
  const struct {
    const char* name;
    int tutorial;
    int autoClose;
    RecordNode* record;
    std::vector<std::string> steps;
  } cases[] = {
      {"the panel stays", 0, 0, document, {open}},
      {"the panel steps aside", 0, 1, document, {"undock", open}},
      {"a tutorial keeps the panel", 1, 1, document, {open}},
      {"the documents folder", 0, 1, Project()->documents, {}},
      {"no record", 0, 1, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_openSteps.clear();
    Kit().tutorial = c.tutorial;
    Kit().options.autoClose = c.autoClose;
    // Set to some record on purpose, so that the null expected below shows the command cleared it.
    // That holds for the rows where nothing is opened too.
    Kit().commandRecords.currentField = Project()->inToc;
    Kit().commandRecords.currentDocument = nullptr;
    EXPECT_EQ(kit::OpenDocumentInWord(kit::Kit(), c.record), 0);
    EXPECT_EQ(g_openSteps, c.steps);
    EXPECT_EQ(Kit().commandRecords.currentField, nullptr);
    EXPECT_EQ(Kit().commandRecords.currentDocument, nullptr);
  }
}

TEST_F(KitRecords, BuildDocumentsAreHandedOverOneByOne) {
  std::vector<std::string> paths;
  // Three documents are entered in the project, but only the first and the third are written to
  // disk. The second must be passed over without ending the run.
  for (const char* name : {"a.doc", "b.doc", "c.doc"}) {
    paths.push_back(folder_.file(name));
    Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(paths.back().c_str()), Project()->documents);
  }
  ASSERT_TRUE(tsltest::WriteFileBytes(paths[0], "a"));
  ASSERT_TRUE(tsltest::WriteFileBytes(paths[2], "c"));
  // A message-only window: it is never shown but has a queue, which is enough to receive the
  // message posted at the end.
  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  Kit().macroRequests.continuationWindow = window;
  Kit().macroRequests.continuationMessage = WM_APP + 7;
  // The run begins at the current document, so it is placed on the first one.
  Kit().commandRecords.currentDocument = Project()->documents->child;
  EXPECT_EQ(kit::NextBuildDocument(kit::Kit()), 3);
  EXPECT_EQ(std::string(Kit().command.outputText), paths[0]);
  EXPECT_EQ(kit::NextBuildDocument(kit::Kit()), 3);
  EXPECT_EQ(std::string(Kit().command.outputText), paths[2]);
  EXPECT_EQ(kit::NextBuildDocument(kit::Kit()), 0);
  // Asking again after the end gives 0 once more but must not post a second message, which the
  // count of 1 below confirms.
  EXPECT_EQ(kit::NextBuildDocument(kit::Kit()), 0);
  int posted = 0;
  MSG message;
  while (PeekMessageA(&message, window, WM_APP + 7, WM_APP + 7, PM_REMOVE)) ++posted;
  EXPECT_EQ(posted, 1);
  DestroyWindow(window);
}

TEST_F(KitRecords, PopupsUrlsAndTabbedTopics) {
  RecordNode* one = Create(REC_ZEP_TOPICTEXT, 0, Project()->textOnly);
  RecordNode* two = Create(REC_ZEP_TOPICTEXT, 0, Project()->textOnly);
  EXPECT_EQ(RecordData<ZepTopicTextData>(two)->id, RecordData<ZepTopicTextData>(one)->id + 1);
  EXPECT_STREQ(RecordData<ZepTopicTextData>(one)->title, "<<untitled topic>>");
  RecordNode* url = Create(REC_ZEP_URL, 0, Project()->inToc);
  EXPECT_EQ(url->image, 14);

  NewTopic("Beta", Project()->notInToc);
  RecordNode* tab = Create(REC_ZEP_TOPICTAB, 1, Project()->notInToc);
  lstrcpyA(RecordData<ZepTopicTabData>(tab)->title, "Alpha");
  // The title was changed after the record had been placed. Sorting anew moves "Alpha" ahead of
  // "Beta"; the call takes the record and finds the folder from it.
  kit::ResortTopicFolder(tab);
  EXPECT_EQ(Labels(Project()->notInToc), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_NE(host_.table.FindProperty(tab, REC_ZEP_TABHEADER), nullptr);
  EXPECT_NE(host_.table.FindProperty(tab, REC_ZEP_TOPICINDEX), nullptr);
  // Popups, topics and tabbed topics draw on one counter: the two popups took 1 and 2, Beta 3 and
  // this tab 4. The URL created in between took none.
  EXPECT_EQ(RecordData<ZepTopicTabData>(tab)->id, 4);

  // For a file address the scheme becomes "file:" in small letters, the slashes after it go, a bar
  // after the drive letter becomes a colon and the other slashes become backslashes. An http
  // address is passed through as it is.
  const struct {
    const char* typed;
    const char* written;
  } urls[] = {{"file:///C|/x/y.htm", "file:C:\\x\\y.htm"},
              {"FILE:C:/a b/c.htm", "file:C:\\a b\\c.htm"},
              {"http://example.com/a/b", "http://example.com/a/b"}};
  for (const auto& u : urls) {
    char out[300];
    kit::TabRuleFileUrl(kit::Kit(), u.typed, out, sizeof(out));
    EXPECT_STREQ(out, u.written) << u.typed;
  }
  // The record keeps the address as typed; the file has the path form.
  RecordNode* rule = Create(REC_ZEP_TABRULE, 0, host_.table.FindProperty(tab, REC_ZEP_TABHEADER));
  lstrcpyA(RecordData<ZepTabRuleData>(rule)->url, "file:///C|/x/y.htm");
  const std::string text = Written();
  EXPECT_NE(text.find("url=\"file:C:\\x\\y.htm\""), std::string::npos) << text;
  EXPECT_STREQ(RecordData<ZepTabRuleData>(rule)->url, "file:///C|/x/y.htm");
}

TEST_F(KitRecords, OtherFilesAndTheMasterSlaveRecords) {
  RecordNode* other = host_.table.FindInLinkedList(Kit().project, FindRecordType, 0, REC_ZEP_OTHERFILES);
  ASSERT_NE(other, nullptr);
  std::vector<int> children;
  for (RecordNode* r = other->child; r; r = r->next) children.push_back(r->type);
  EXPECT_EQ(children, (std::vector<int>{REC_ZEP_MASTERSLAVE, REC_ZEP_HEADERFILES, REC_ZEP_SHIPPINGFILES, REC_STYLESHEET_FILES}));
  // A lost child comes back when the folder is verified.
  host_.table.DeleteFromLinkedList(&other->child, Project()->headerFiles, Project()->headerFiles, 0);
  SendRecordMessage(host_.table.GetRecordHandlerPntr(REC_ZEP_OTHERFILES), other, RECM_VERIFY, 0, 0);
  children.clear();
  for (RecordNode* r = other->child; r; r = r->next) children.push_back(r->type);
  // The restored folder is appended at the end and does not return to its old second place.
  EXPECT_EQ(children, (std::vector<int>{REC_ZEP_MASTERSLAVE, REC_ZEP_SHIPPINGFILES, REC_STYLESHEET_FILES, REC_ZEP_HEADERFILES}));

  RecordNode* baggage = Create(REC_ZEP_BAGGAGEFILE, reinterpret_cast<WPARAM>("C:\\files\\data.pdf"), Project()->shippingFiles);
  EXPECT_STREQ(RecordData<ZepBaggageFileData>(baggage)->dir, "Images");
  EXPECT_EQ(Label(baggage), "data.pdf");

  RecordNode* masterSlave = Project()->masterSlave;
  RecordNode* head = host_.table.FindProperty(masterSlave, REC_ZEP_EXTERNAL);
  ASSERT_NE(head, nullptr);
  const std::string slavePath = folder_.file("slave.zep");
  RecordNode* slave = Create(REC_ZEP_SLAVEFILE, reinterpret_cast<WPARAM>(slavePath.c_str()), masterSlave);
  ASSERT_NE(host_.table.FindProperty(slave, REC_ZEP_EXTERNAL), nullptr);
  // Read after the slave file was created and before the external topic is, so the difference of
  // one belongs to the external topic alone.
  const int32_t top = Project()->top;
  RecordNode* external = Create(REC_ZEP_EXTERNAL, 0, host_.table.FindProperty(slave, REC_ZEP_EXTERNAL));
  EXPECT_EQ(RecordData<ZepExternalData>(external)->id, top + 1);
  // Paths of the system's projects are written relative to this one.
  lstrcpyA(RecordData<ZepMasterSlaveData>(masterSlave)->href, folder_.file("master.zep").c_str());
  const std::string text = Written();
  EXPECT_NE(text.find("<zepmasterslave href=\"./master.zep\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<zepslavefile href=\"./slave.zep\" />"), std::string::npos) << text;
}

}  // namespace
