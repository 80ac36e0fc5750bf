// What the panel's Project page decides from a record alone, one table
// each: the toolbar buttons enabled for a record, the context menu shown
// for it, and whether a dragged record may be dropped onto another.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "winlib/record_tree.h"
#include "kit/records/field_records.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/tests/kit_in_process.h"
#include "interfaces/record_flags.h"

namespace {

using kit::Kit;

// Answers IDCANCEL without opening a window, so anything that asks for a property sheet through
// this callback is told the user cancelled and the tests never wait on a dialog.
INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

// Gives each test a freshly started kit whose project holds the same ten records. The tables
// compare against fixed answers that depend on where these records sit, so moving or adding one in
// SetUp can change the expected bits, menus and drops of several cases.
class ProjectPageTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to succeed before Project() is used, since that reads the record of the running kit. A
    // failed ASSERT here leaves SetUp and the test body is skipped.
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), NoSheet));
    ZepProjectData* p = Project();
    first_ = Make(REC_ZEP_TOPIC, p->inToc, "First");
    // Needs first_ to exist already. This child makes "First" a topic with children, which the
    // toolbar, menu and drop tables all rely on.
    child_ = Make(REC_ZEP_TOPIC, first_, "Child");
    second_ = Make(REC_ZEP_TOPIC, p->inToc, "Second");
    url_ = Make(REC_ZEP_URL, p->inToc, "Site");
    outside_ = Make(REC_ZEP_TOPIC, p->notInToc, "Outside");
    glossary_ = Make(REC_ZEP_TOPIC, p->autoLink, "Glossary");
    popup_ = Make(REC_ZEP_TOPICTEXT, p->textOnly, "Popup");
    tabbed_ = Make(REC_ZEP_TOPICTAB, p->notInToc, "Tour");
    slave_ = Make(REC_ZEP_SLAVEFILE, p->masterSlave, "a.zep");
    other_ = Make(REC_ZEP_SLAVEFILE, p->masterSlave, "b.zep");
    ASSERT_NE(first_, nullptr);
    ASSERT_NE(child_, nullptr);
    ASSERT_NE(popup_, nullptr);
  }
  void TearDown() override { kittest::StopKitInProcess(); }

  ZepProjectData* Project() { return RecordData<ZepProjectData>(Kit().project); }
  // Creates a record of the type under the given parent, with the text as the command's input in
  // place of what a user would enter. Returns null when the kit creates nothing, so callers must
  // check before they use the result.
  RecordNode* Make(int type, RecordNode* parent, const char* text) {
    // Stays in scope until Make returns, so the text is in place for the whole of CreateRecord.
    kit::CommandInputScope input(Kit(), text);
    // A slave file is made from its file's name, as the panel makes it.
    const WPARAM how = type == REC_ZEP_SLAVEFILE ? reinterpret_cast<WPARAM>(text) : 1;
    RecordNode* made = kit::CreateRecord(type, how, reinterpret_cast<LPARAM>(parent));
    // A record already under the wanted parent is left as it is; only one filed elsewhere is
    // relinked. It leaves its old list before it joins the new one, because a node has one parent
    // and one place in a list.
    if (made && made->parent != parent) {
      // Records whose handler files them elsewhere are moved where the
      // case needs them.
      host_.table.UnlinkFromLinkedList(made->parent ? &made->parent->child : &made, made, made, 0);
      host_.table.AppendToLinkedList(&parent->child, parent, made, nullptr);
      // The parent now has at least this one child, so its flags have to say so too.
      parent->flags |= RECORD_CONTAINER;
    }
    return made;
  }
  // The menu's commands in order, 0 for a separator; {-1} for no menu.
  static std::vector<int> MenuOf(RecordNode* record) {
    HMENU menu = kit::ProjectRecordMenu(record);
    // Keeps "no menu" apart from a menu without items, which would give an empty vector.
    if (!menu) return {-1};
    std::vector<int> items;
    // GetMenuItemID also gives -1 for an item that opens a submenu, so a -1 among other values
    // means a submenu and not a missing menu.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) items.push_back(static_cast<int>(GetMenuItemID(menu, i)));
    // The menu belongs to the caller and is attached to no window, so nothing else would free it.
    DestroyMenu(menu);
    return items;
  }

  // Declared before host_ and therefore destroyed after it: the folder with the project file
  // outlasts the host binding.
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  // Plain pointers to records in the project's tree; the fixture never frees them.
  RecordNode *first_ = nullptr, *child_ = nullptr, *second_ = nullptr, *url_ = nullptr, *outside_ = nullptr,
             *glossary_ = nullptr, *popup_ = nullptr, *tabbed_ = nullptr, *slave_ = nullptr, *other_ = nullptr;
};

// Short names for the table below. The bits are compared for equality, so a button too many fails
// a case just as a missing one does.
constexpr unsigned N = kit::TOOL_NEW, P = kit::TOOL_PROPERTIES, D = kit::TOOL_DELETE, UP = kit::TOOL_MOVEUP,
                   DOWN = kit::TOOL_MOVEDOWN, PRO = kit::TOOL_PROMOTE, DEM = kit::TOOL_DEMOTE;

TEST_F(ProjectPageTables, ToolbarButtonsFollowTheRecord) {
  ZepProjectData* p = Project();
  const struct {
    const char* name;
    RecordNode* record;
    unsigned bits;
  } cases[] = {
      {"documents folder", p->documents, N},
      {"topics folder", p->topics, 0},
      {"contents folder", p->inToc, N},
      {"compilers", p->compilers, P},
      {"master and slaves", p->masterSlave, N | P},
      {"header files", p->headerFiles, N},
      {"first topic of the contents", first_, N | P | D},
      {"a topic below another", child_, N | P | D | PRO | UP | DOWN},
      {"a topic after a topic with children", second_, N | P | D | DEM | UP},
      {"a link after a topic", url_, N | P | D | DEM | UP},
      {"a topic outside the contents", outside_, N | P | D},
      {"a text-only popup", popup_, N | P | D},
      {"nothing selected", nullptr, 0},
  };
  // There is no null check here because null is itself a case, "nothing selected", with 0 bits.
  // Each fixture record in the table expects at least one bit, so one that could not be made still
  // fails.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::ProjectToolbarBits(kit::Kit(), c.record), c.bits);
  }
}

// Compares whole menus, including order and separators. For example, first_ has a child in the
// contents and offers CMD_SORT, while outside_ has neither CMD_SORT nor CMD_NEW_URL.
TEST_F(ProjectPageTables, TheContextMenuFollowsTheRecord) {
  ZepProjectData* p = Project();
  const struct {
    const char* name;
    RecordNode* record;
    std::vector<int> items;
  } cases[] = {
      {"documents folder", p->documents, {CMD_NEW_DOCUMENT, CMD_IMPORT_DOCUMENT, 0, CMD_HELP}},
      {"topics folder", p->topics, {CMD_HELP}},
      {"contents folder", p->inToc, {CMD_NEW_TEXT_POPUP, CMD_NEW_URL, CMD_NEW_TAB_TOPIC, 0, CMD_SORT, 0, CMD_HELP}},
      // Folders the kit gives no menu of their own (no flag 0x100).
      {"folder out of the contents", p->notInToc, {-1}},
      {"text-only folder", p->textOnly, {-1}},
      {"topic with children", first_, {CMD_VIEW_IN_WORD, CMD_VIEW_RECORD_OUTPUT, 0, CMD_TOPIC_PROPERTIES, CMD_DELETE_TOPIC, CMD_NEW_URL, CMD_NEW_TAB_TOPIC, 0, CMD_SORT, 0, CMD_HELP}},
      {"topic out of the contents", outside_, {CMD_VIEW_IN_WORD, CMD_VIEW_RECORD_OUTPUT, 0, CMD_TOPIC_PROPERTIES, CMD_DELETE_TOPIC, CMD_NEW_TAB_TOPIC, 0, CMD_HELP}},
      {"definition topic", glossary_, {CMD_VIEW_IN_WORD, 0, CMD_TOPIC_PROPERTIES, CMD_DELETE_TOPIC, 0, CMD_HELP}},
      {"link", url_, {CMD_TOPIC_PROPERTIES, CMD_DELETE_TOPIC, CMD_NEW_URL, CMD_NEW_TAB_TOPIC, 0, CMD_HELP}},
      {"text-only popup", popup_, {CMD_VIEW_RECORD_OUTPUT, 0, CMD_TOPIC_PROPERTIES, CMD_DELETE_TOPIC, 0, CMD_HELP}},
      {"tabbed topic", tabbed_, {CMD_VIEW_RECORD_OUTPUT, 0, CMD_TOPIC_PROPERTIES, CMD_DELETE_TOPIC, CMD_NEW_TAB_TOPIC, 0, CMD_HELP}},
      {"compilers", p->compilers, {CMD_PROPERTIES, 0, CMD_HELP}},
      {"master and slaves without a master", p->masterSlave, {CMD_ADD_SLAVE_PROJECTS, 0, CMD_HELP}},
      {"a slave", slave_, {CMD_OPEN_SLAVE, CMD_DELETE, 0, CMD_HELP}},
      {"header files", p->headerFiles, {-1}},
      {"the project itself", Kit().project, {-1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the test at a record that could not be made, before it is passed on to the menu code.
    ASSERT_NE(c.record, nullptr);
    EXPECT_EQ(MenuOf(c.record), c.items);
  }
}

// Headers and footers offer one "New <footer> ..." per footer module of
// the module list; a header or footer itself can also be deleted (unless
// fixed) and edited.
TEST_F(ProjectPageTables, HeaderAndFooterMenusListTheFooterModules) {
  // Must come before FooterModules() and the menus below, which are to reflect the host's modules.
  kit::g_table.ModuleList = host_.table.ModuleList;
  const std::vector<ModuleEntry*> footers = kit::FooterModules();
  ASSERT_GE(footers.size(), 2u) << "modbase brings its footer modules";
  std::vector<int> news;
  // A module's place in the list is its command's offset: the second module has
  // CMD_NEW_FOOTER_FIRST + 1.
  for (size_t k = 0; k < footers.size(); ++k) news.push_back(CMD_NEW_FOOTER_FIRST + static_cast<int>(k));
  // Puts the commands of all footer modules before the given tail. With two modules, with({0,
  // CMD_HELP}) gives first, first + 1, 0, CMD_HELP.
  auto with = [&](std::vector<int> tail) {
    std::vector<int> items = news;
    items.insert(items.end(), tail.begin(), tail.end());
    return items;
  };
  // Zeroed records on the stack, linked into no tree: type and flags are all these cases set, and
  // nothing needs deleting.
  RecordNode headers{}, footerFolder{}, footer{}, fixedFooter{};
  headers.type = REC_HEADERS;
  footerFolder.type = REC_FOOTERS;
  footer.type = fixedFooter.type = REC_HEADFOOT;
  headers.flags = footerFolder.flags = footer.flags = RECORD_HASMENU;
  fixedFooter.flags = RECORD_HASMENU | RECORD_FIXED;
  // Copied after type and flags are set, so the cleared flags are its only difference from footer
  // and must account for the missing menu.
  RecordNode plainFooter = footer;
  plainFooter.flags = 0;
  const struct {
    const char* name;
    RecordNode* record;
    std::vector<int> items;
  } cases[] = {
      {"headers", &headers, with({0, CMD_HELP})},
      {"footers", &footerFolder, with({0, CMD_HELP})},
      {"a footer", &footer, with({0, CMD_DELETE, CMD_PROPERTIES, 0, CMD_HELP})},
      {"a fixed footer", &fixedFooter, with({0, CMD_PROPERTIES, 0, CMD_HELP})},
      {"a footer without a menu", &plainFooter, {-1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MenuOf(c.record), c.items);
  }
  // Each item names its module.
  HMENU menu = kit::ProjectRecordMenu(&headers);
  ASSERT_NE(menu, nullptr);
  for (size_t k = 0; k < footers.size(); ++k) {
    // One byte more than the 128 passed to the module, and an item buffer with ample room for the
    // name plus "New " and " ...".
    char name[129] = "", item[300] = "";
    footers[k]->proc(0, EXTM_GETNAME, 128, reinterpret_cast<LPARAM>(name));
    // Looked up by position, which works because the footer items come first: position k is module
    // k.
    GetMenuStringA(menu, static_cast<UINT>(k), item, sizeof(item), MF_BYPOSITION);
    EXPECT_EQ(std::string(item), "New " + std::string(name) + " ...");
  }
  char help[32] = "";
  // Looked up by command, since the position of Help shifts with the number of modules.
  GetMenuStringA(menu, CMD_HELP, help, sizeof(help), MF_BYCOMMAND);
  EXPECT_STREQ(help, "Help");
  DestroyMenu(menu);
}

// Expects 0 where the drop is allowed and 1 where it is refused. The exact target matters: slave_
// may go onto other_ but not onto the folder that holds both, and first_ may not go onto child_,
// which would put it below itself.
TEST_F(ProjectPageTables, DropsFollowTheFolders) {
  ZepProjectData* p = Project();
  const struct {
    const char* name;
    RecordNode* dragged;
    RecordNode* target;
    int refused;
  } cases[] = {
      {"topic into the contents", outside_, first_, 0},
      {"topic out of the contents", second_, p->notInToc, 0},
      {"topic among the popups", second_, popup_, 1},
      {"topic onto its own child", first_, child_, 1},
      {"topic onto the documents", second_, p->documents, 1},
      {"link inside the contents", url_, child_, 0},
      {"link out of the contents", url_, outside_, 1},
      {"tabbed topic into the contents", tabbed_, second_, 0},
      {"tabbed topic among the definitions", tabbed_, glossary_, 1},
      {"slave onto a slave", slave_, other_, 0},
      {"slave onto the folder", slave_, p->masterSlave, 1},
      {"text-only popup anywhere", popup_, p->textOnly, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.dragged, nullptr);
    ASSERT_NE(c.target, nullptr);
    // The loop only asks and relinks nothing itself, so the cases share the tree that SetUp built.
    EXPECT_EQ(kit::ProjectDropRefused(c.dragged, c.target), c.refused);
  }
}

}  // namespace
