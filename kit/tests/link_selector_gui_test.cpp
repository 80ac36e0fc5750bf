// The link selector inside the kit: a host record's link block names a
// zeplink of the open project, which the selector's controls edit. The
// kit's code runs in the test's own process, the controls in a test window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/controls/edit_fields.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "kit/records/field_records.h"
#include "kit/pages/link_selector.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/topic_chooser_answer.h"
#include "kit/tests/window_waiter.h"
#include "winlib/record_tree.h"
#include "common/text/small_html_tag_reader.h"

namespace {

using kit::Kit;

// Drives the kit's link selector through real window controls and checks both the controls and the
// zeplink records behind them. The fixture starts the kit for each test and gives every control
// the id kBase plus an offset, by which the kit and the tests find it. A test shows a LinkFields
// block, changes a control or a record, lets the kit read or handle it, and compares the record
// and the count in g_dirty. ResolveLink reuses that setup for build-time resolving, and the last
// test adds files through a replaced open dialog.
constexpr int kBase = 3000;
// Counts the kit's calls to mark the project as changed. Tests set it to zero or remember its
// value first, then look at the difference.
int g_dirty = 0;

void TSL_API CountDirty() { ++g_dirty; }
// Answers with cancel at once and shows nothing, whatever record it is given.
INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

class LinkSelector : public ::testing::Test {
 protected:
  // The edit class has to be registered before SetUp creates a control of it. The window is made
  // once and shared by the tests of the suite.
  static void SetUpTestSuite() {
    ASSERT_NE(RegisterGenericEditClass(GetModuleHandleA(nullptr), TRUE), 0);
    window_ = new tsltest::TestWindow(420, 200);
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    window_->Reset();
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), NoSheet));
    // Installed and zeroed after the kit has started, so that marks made while starting are not
    // counted.
    kit::g_table.SetDirtyFlag = CountDirty;
    g_dirty = 0;
    HWND parent = window_->hwnd();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // The offset becomes part of the child id, which Control later passes to GetDlgItem. Offset 5
    // is not created here.
    auto make = [&](const char* cls, DWORD style, int offset, int x, int y, int w, int h) {
      CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBase + offset)), instance, nullptr);
    };
    make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0, 10, 10, 150, 200);
    make("STATIC", 0, 1, 10, 45, 60, 20);
    // The fields at offsets 2, 3 and 4 share one rectangle. The kind of the link decides which of
    // them is visible.
    make("DD_GENERICEDIT", EFS_READONLY, 2, 80, 45, 300, 22);
    make("EDIT", WS_BORDER, 3, 80, 45, 300, 22);
    make("EDIT", WS_BORDER, 4, 80, 45, 300, 22);
    // Made without CBS_SORT, so the entries stay in the order in which the kit adds them.
    make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 6, 10, 80, 150, 200);
    // A target whose name sorts before "<<none>>".
    RecordNode* targets = RecordData<ZepProjectData>(Kit().project)->targets;
    kit::CreateRecord(REC_ZEP_TARGET, reinterpret_cast<WPARAM>("1main"), reinterpret_cast<LPARAM>(targets));
    kit::InitZepLinkControls(parent, kBase);
  }
  void TearDown() override {
    // The window outlives the test. Controls left in it would share their ids with those of the
    // next SetUp, and GetDlgItem could return an old one.
    for (int offset : {0, 1, 2, 3, 4, 6}) DestroyWindow(Control(offset));
    kittest::StopKitInProcess();
  }

  static HWND Control(int offset) { return GetDlgItem(window_->hwnd(), kBase + offset); }
  static std::string Text(HWND window) {
    char text[300] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so after this a test has to read the controls or send the
  // command itself.
  static void Choose(int offset, int entry) {
    SendMessageA(Control(offset), CB_SETCURSEL, entry, 0);
  }
  // The start index of -1 searches the whole list. The match ignores case, and a missing name
  // gives CB_ERR, which is -1.
  static int EntryNamed(const char* name) {
    return static_cast<int>(SendMessageA(Control(6), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(name)));
  }
  // Walks the project's target records and compares names with their case; null when none matches.
  RecordNode* Target(const char* name) {
    for (RecordNode* t = RecordData<ZepProjectData>(Kit().project)->targets->child; t; t = t->next)
      if (strcmp(RecordData<ZepTargetData>(t)->name, name) == 0) return t;
    return nullptr;
  }

  static inline tsltest::TestWindow* window_ = nullptr;
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

TEST_F(LinkSelector, AHostLinkSeenFirstGetsItsOwnZeplink) {
  // Each row pairs a block's kind with the kind of zeplink expected for it, the entry in the kind
  // list, the offset of the one visible field and the label beside it.
  const struct {
    int32_t blockKind;
    uint32_t linkKind;
    int entry;
    int shown;
    const char* label;
  } cases[] = {{2, ZEPLINK_FILE, 1, 3, "&File"}, {1, ZEPLINK_URL, 2, 4, "&URL"}, {0, ZEPLINK_TOPIC_TEXT, 0, 2, "&Topic"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blockKind);
    // A zeroed block names no zeplink yet. Showing it is what creates one, and that marks the
    // project exactly once.
    LinkFields block{};
    block.kind = c.blockKind;
    g_dirty = 0;
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    RecordNode* link = kit::ZepLinkOf(kit::Kit(), &block);
    ASSERT_NE(link, nullptr);
    const auto* data = RecordData<ZepLinkData>(link);
    EXPECT_EQ(data->flags & ZEPLINK_KIND_MASK, c.linkKind);
    EXPECT_TRUE(data->flags & ZEPLINK_OF_SETTING);
    EXPECT_EQ(g_dirty, 1);
    EXPECT_EQ(SendMessageA(Control(0), CB_GETCURSEL, 0, 0), c.entry);
    // Checks the hidden fields too, since they lie on top of each other.
    for (int field : {2, 3, 4}) EXPECT_EQ(IsWindowVisible(Control(field)) != 0, field == c.shown) << field;
    EXPECT_EQ(Text(Control(1)), c.label);
    // Shown again: the same zeplink, nothing changed.
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    kit::ReadZepLinkControls(window_->hwnd(), kBase, &block);
    // Had the second showing made another zeplink, the pointer would differ and the first record
    // would be left behind in the project.
    EXPECT_EQ(kit::ZepLinkOf(kit::Kit(), &block), link);
    EXPECT_EQ(g_dirty, 1) << "applying without a change leaves the project unmodified";
  }
}

// "No target" is the first entry whatever the targets' names sort as.
TEST_F(LinkSelector, TheNoTargetEntryComesFirstAndRemovesTheTarget) {
  EXPECT_EQ(SendMessageA(Control(6), CB_GETCOUNT, 0, 0), 6);
  char first[64] = "";
  SendMessageA(Control(6), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ(first, "<<none>>");
  LinkFields block{};
  block.kind = 1;
  kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
  auto* data = RecordData<ZepLinkData>(kit::ZepLinkOf(kit::Kit(), &block));
  const struct {
    const char* choose;
    const char* target;
  } cases[] = {{"1main", "1main"}, {"_blank", "_blank"}, {"<<none>>", nullptr}};
  // The cases work on one zeplink in turn, so each choice differs from the target stored before it
  // and must mark the project once. The last one goes from "_blank" to no target.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choose);
    Choose(6, EntryNamed(c.choose));
    const int before = g_dirty;
    kit::ReadZepLinkControls(window_->hwnd(), kBase, &block);
    EXPECT_EQ(data->target, Target(c.target ? c.target : "<<none>>"));
    EXPECT_EQ(g_dirty, before + 1);
    // Showing the block again checks the way back, from the stored target to the selected entry.
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    EXPECT_EQ(SendMessageA(Control(6), CB_GETCURSEL, 0, 0), EntryNamed(c.choose));
  }
}

TEST_F(LinkSelector, CommandsStoreOnlyWhenAsked) {
  LinkFields block{};
  block.kind = 1;
  kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
  auto* data = RecordData<ZepLinkData>(kit::ZepLinkOf(kit::Kit(), &block));
  Choose(0, 0);
  // The last argument decides about storing. With 0 the topic field appears but the zeplink stays
  // a URL link; with 1 the same command writes the new kind.
  kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase, CBN_SELCHANGE), Control(0), kBase, &block, 0);
  EXPECT_EQ(data->flags & ZEPLINK_KIND_MASK, ZEPLINK_URL) << "shown, not stored";
  EXPECT_TRUE(IsWindowVisible(Control(2)));
  kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase, CBN_SELCHANGE), Control(0), kBase, &block, 1);
  EXPECT_EQ(data->flags & ZEPLINK_KIND_MASK, ZEPLINK_TOPIC_TEXT);

  Choose(0, 2);
  SetWindowTextA(Control(4), "HTTP://example.com/");
  // Written straight into the record, so that the field and the stored address differ only in the
  // case of "HTTP".
  lstrcpyA(data->href, "http://example.com/");
  // Taken after the direct write, so both comparisons below start from the same count.
  const int before = g_dirty;
  kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase + 4, EN_CHANGE), Control(4), kBase, &block, 1);
  EXPECT_EQ(g_dirty, before) << "a change of case only is no change";
  SetWindowTextA(Control(4), "http://example.org/");
  kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase + 4, EN_CHANGE), Control(4), kBase, &block, 1);
  EXPECT_STREQ(data->href, "http://example.org/");
  EXPECT_EQ(g_dirty, before + 1);
}

// The topic button opens the chooser on the field's topic; the choice
// goes into the zeplink and back into the field.
TEST_F(LinkSelector, TheTopicButtonChoosesTheTopicInTheChooser) {
  RecordNode* inToc = RecordData<ZepProjectData>(Kit().project)->inToc;
  RecordNode* overview;
  RecordNode* glossary;
  {
    // Each topic is created inside its own input scope, which closes before the next one opens.
    kit::CommandInputScope input(Kit(), "Overview");
    overview = kit::CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(inToc));
  }
  {
    kit::CommandInputScope input(Kit(), "Glossary");
    glossary = kit::CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(inToc));
  }
  ASSERT_TRUE(overview && glossary);
  // Three ways through the chooser: a new topic with storing, a new topic without it, and the
  // chooser left as it opened.
  const struct {
    int store;
    bool check;  // the author checks Glossary
    RecordNode* chosen;
    bool dirty;
  } cases[] = {{1, true, glossary, true}, {0, true, glossary, false}, {1, false, overview, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "store " << c.store << " check " << c.check);
    // A fresh block gets a fresh zeplink, so a choice made in one case is not the starting topic
    // of the next.
    LinkFields block{};
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    auto* data = RecordData<ZepLinkData>(kit::ZepLinkOf(kit::Kit(), &block));
    data->topic = overview;
    // The topic is put into both the record and the field, because the chooser is expected to open
    // on what the field holds.
    SendMessageA(Control(2), GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(overview));
    bool shown = false;
    RecordNode* checkedFirst = nullptr;
    // Arranged before the command is sent, because the chooser has to be answered while
    // HandleZepLinkCommand is still running. Should it not appear, shown stays false and the check
    // below fails.
    kittest::WhenWindowAppears("Check topic to link to", [&](HWND chooser) {
      shown = true;
      checkedFirst = kittest::AnswerTopicChooser(chooser, c.check ? glossary : nullptr);
    });
    const int before = g_dirty;
    kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase + 2, GENERICEDITM_PRESSBUTTON), Control(2), kBase,
                              &block, c.store);
    EXPECT_TRUE(shown);
    EXPECT_EQ(checkedFirst, overview) << "the chooser opens on the field's topic";
    // The zeplink takes the chosen topic even when store is 0. In this test store changes only the
    // number of marks.
    EXPECT_EQ(data->topic, c.chosen);
    EXPECT_EQ(reinterpret_cast<RecordNode*>(SendMessageA(Control(2), GENERICEDITM_GETITEM, 0, 0)), c.chosen);
    // The chooser marks the project whenever it closes; the selector adds
    // its own mark only when storing a changed topic.
    EXPECT_EQ(g_dirty - before, 1 + (c.dirty ? 1 : 0));
  }
}

// Resolving a link block at build time: the build writes the block's
// zeplink into a scratch element and the selector reads back its href and
// target.
class ResolveLink : public LinkSelector {
 protected:
  // These three pass the build's tag services on to the tag functions, so the scratch element is
  // written and read by the real attribute code.
  static void TSL_API SetValue(RecordNode* tag, const char* name, const char* value) {
    AddTagAttribute(tag, name, value);
  }
  static void TSL_API RemoveValue(RecordNode* tag, const char* name) { RemoveTagAttribute(tag, name); }
  static int TSL_API GetValue(RecordNode* tag, const char* name, char* out, int size) {
    return GetTagAttribute(tag, name, out, size);
  }
  // A kit build's context with the services the resolver calls; null when
  // they are not all there. The caller frees it.
  BuildContext* NewBuildContext() {
    // calloc leaves every field not set below at zero. As the memory comes from calloc, callers
    // release it with free, not delete.
    auto* context = static_cast<BuildContext*>(calloc(1, sizeof(BuildContext)));
    if (!context) return nullptr;
    context->kitProject = Kit().project;
    // Taken from the host's exports by name. Without it the resolver cannot be tested, so the
    // context is released and null returned.
    context->services.WriteLinkField = host_.Export<WriteLinkFieldProc>("WriteLinkField");
    context->services.SetTagValue = SetValue;
    context->services.RemoveTagValue = RemoveValue;
    context->services.GetTagValue = GetValue;
    if (context->services.WriteLinkField) return context;
    free(context);
    return nullptr;
  }
};

TEST_F(ResolveLink, TheBuildGivesTheZeplinksHrefAndTarget) {
  BuildContext* context = NewBuildContext();
  ASSERT_NE(context, nullptr);
  // A mail address is expected to gain "mailto:", while a full URL passes unchanged. A result of 0
  // goes with two empty strings.
  const struct {
    uint32_t kind;
    const char* href;
    const char* target;  // null: none
    bool known;          // the block names a zeplink of the project
    int result;
    const char* resolvedHref;
    const char* resolvedTarget;
  } cases[] = {
      {ZEPLINK_URL, "http://example.com/a.htm", "1main", true, 1, "http://example.com/a.htm", "1main"},
      {ZEPLINK_URL, "http://example.com/b.htm", nullptr, true, 1, "http://example.com/b.htm", ""},
      {ZEPLINK_URL, "help@example.com", nullptr, true, 1, "mailto:help@example.com", ""},
      // A URL link without its URL, and a topic link whose topic this
      // build did not make, give no href.
      {ZEPLINK_URL, "", nullptr, true, 0, "", ""},
      {ZEPLINK_TOPIC_TEXT, "", nullptr, true, 0, "", ""},
      {ZEPLINK_URL, "http://example.com/c.htm", nullptr, false, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.href);
    LinkFields block{};
    block.kind = 1;
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    auto* data = RecordData<ZepLinkData>(kit::ZepLinkOf(kit::Kit(), &block));
    // Replaces only the kind bits; the zeplink's other flags keep the values they got when it was
    // created.
    data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | c.kind;
    lstrcpyA(data->href, c.href);
    data->target = c.target ? Target(c.target) : nullptr;
    // The zeplink is still there, but with these four bytes overwritten the block no longer names
    // it or any other in the project.
    if (!c.known) memset(block.reserved, 0x7F, 4);
    // Filled beforehand so that a resolver which returned 0 without clearing its outputs would be
    // noticed. The sizes leave room for 260 and 32 characters and the closing zero.
    char href[261] = "stale";
    char target[33] = "stale";
    EXPECT_EQ(kit::ResolveZepLinkTarget(context, &block, reinterpret_cast<LPARAM>("Read more"), href, target),
              c.result);
    EXPECT_STREQ(href, c.resolvedHref);
    EXPECT_STREQ(target, c.resolvedTarget);
  }
  free(context);
}

// The callers of the resolver hold a link field's worth: an href the build
// writes longer than that (a mail address gains "mailto:") is not handed
// out cut, where it would lead elsewhere; the link is left out and said.
TEST_F(ResolveLink, AnHrefLongerThanTheCallersFieldIsLeftOutAndReported) {
  BuildContext* context = NewBuildContext();
  ASSERT_NE(context, nullptr);
  const std::string domain = "@example.com";
  // "mailto:" and the address fill the 260 characters of the field, or pass them by one.
  const std::string fits = std::string(260 - 7 - domain.size(), 'f') + domain;
  // One letter more: an address of 254 and an href of 261, one past what the field holds.
  const std::string tooLong = std::string(261 - 7 - domain.size(), 'l') + domain;
  const struct {
    std::string address;
    int result;
    std::string resolvedHref;
    bool reported;
  } cases[] = {
      {fits, 1, "mailto:" + fits, false},
      {tooLong, 0, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address.size());
    // Emptied for each case, so that the warnings counted below belong to this link alone.
    host_.log.clear();
    LinkFields block{};
    block.kind = 1;
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    auto* data = RecordData<ZepLinkData>(kit::ZepLinkOf(kit::Kit(), &block));
    data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | ZEPLINK_URL;
    lstrcpynA(data->href, c.address.c_str(), sizeof(data->href));
    // lstrcpynA shortens without saying so. This makes sure the record holds the whole address and
    // the limit under test is the caller's field, not the record's.
    ASSERT_EQ(c.address, data->href);
    data->target = Target("1main");
    char href[261] = "stale";
    char target[33] = "stale";
    EXPECT_EQ(kit::ResolveZepLinkTarget(context, &block, reinterpret_cast<LPARAM>("Write"), href, target),
              c.result);
    EXPECT_EQ(std::string(href), c.resolvedHref);
    // A link that is left out must not hand back its target either, although the zeplink has one.
    EXPECT_STREQ(target, c.result ? "1main" : "");
    const std::vector<std::string> warnings = host_.Lines("WARNING: ");
    if (c.reported) {
      ASSERT_EQ(warnings.size(), 1u);
      // The warning has to quote the whole href, including the part that did not fit.
      EXPECT_NE(warnings[0].find("mailto:" + c.address), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty());
    }
  }
  free(context);
}

// Adding files to a folder record through the open dialog.
namespace addfiles {
OPENFILENAMEA g_asked;
std::string g_title, g_chosen;
WORD g_offset = 0;
bool g_accept = true;
// Plays the user in the open dialog: it records what the kit asked for, then declines or returns
// the prepared choice.
BOOL WINAPI AnswerOpenDialog(OPENFILENAMEA* dialog) {
  g_asked = *dialog;
  // Copied as text, because g_asked keeps only the pointer, and the title's memory may be gone
  // when the test looks at it.
  g_title = dialog->lpstrTitle ? dialog->lpstrTitle : "";
  if (!g_accept) return FALSE;
  // The extra one is for the closing zero. A choice that does not fit is answered like a cancelled
  // dialog.
  if (g_chosen.size() + 1 > dialog->nMaxFile) return FALSE;
  // Copied by length, because a choice of several files has zero bytes between its parts, where a
  // string copy would stop.
  memcpy(dialog->lpstrFile, g_chosen.data(), g_chosen.size());
  dialog->lpstrFile[g_chosen.size()] = 0;
  dialog->nFileOffset = g_offset;
  return TRUE;
}
}  // namespace addfiles

TEST_F(LinkSelector, AddingFilesAddsEachNewFileOnceAndSelectsTheLast) {
  using namespace addfiles;
  HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES, 10, 110, 300, 80,
                              window_->hwnd(), nullptr, nullptr, nullptr);
  ASSERT_NE(tree, nullptr);
  kit::SetOpenFilesDialog(Kit(), AnswerOpenDialog);
  RecordNode* folder = RecordData<ZepProjectData>(Kit().project)->shippingFiles;
  ASSERT_NE(folder, nullptr);
  // Joins the folder's files in their stored order, so a comparison also checks the order: a.gif,
  // added after b.gif, must come before it.
  auto names = [&] {
    std::string all;
    for (RecordNode* file = folder->child; file; file = file->next)
      all += std::string(RecordData<ZepBaggageFileData>(file)->href) + ";";
    return all;
  };
  // Offset 8 is the first letter of a file name in both forms. Byte 7 tells them apart: a
  // backslash when one whole path was chosen, a zero when the folder stands alone before the
  // names. The length of 21 takes in the literal's own closing zero, so the list ends with two
  // zeros, as the Explorer style dialog returns it.
  const struct {
    std::string chosen;
    WORD offset;
    bool accept;
    std::string files;     // the folder afterwards
    const char* selected;  // the record selected in the tree
    bool dirty;
  } cases[] = {
      // One file comes whole, its name after the offset.
      {std::string("C:\\docs\\b.gif"), 8, true, "C:\\docs\\b.gif;", "C:\\docs\\b.gif", true},
      // Several come as the folder and the names.
      {std::string("C:\\docs\0a.gif\0c.gif\0", 21), 8, true, "C:\\docs\\a.gif;C:\\docs\\b.gif;C:\\docs\\c.gif;",
       "C:\\docs\\c.gif", true},
      // A file the folder lists already (its case aside) is only selected.
      {std::string("C:\\DOCS\\A.GIF"), 8, true, "C:\\docs\\a.gif;C:\\docs\\b.gif;C:\\docs\\c.gif;",
       "C:\\docs\\a.gif", false},
      {std::string("C:\\docs\\d.gif"), 8, false, "C:\\docs\\a.gif;C:\\docs\\b.gif;C:\\docs\\c.gif;", nullptr,
       false},
  };
  // The cases build on each other in one folder, so their order matters: the third needs the a.gif
  // that the second added.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files);
    g_chosen = c.chosen;
    g_offset = c.offset;
    g_accept = c.accept;
    const int before = g_dirty;
    // Clears the selection first, so that whatever is selected afterwards was selected by this
    // call. After a declined dialog nothing may be.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, 0);
    kit::AddFilesToFolder(Kit(), window_->hwnd(), tree, folder, REC_ZEP_BAGGAGEFILE, IDS_TIP_BROWSE_LINK_FILE,
                          IDS_TIP_BROWSE_LINK_FILE);
    EXPECT_EQ(g_title, "Browse for file to link to");
    const DWORD wanted = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER |
                         OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_HIDEREADONLY;
    EXPECT_EQ(g_asked.Flags & wanted, wanted);
    // Several names share one buffer, so it must be far larger than a single path needs.
    EXPECT_GE(g_asked.nMaxFile, 4096u);
    EXPECT_NE(g_asked.lpfnHook, nullptr);
    EXPECT_EQ(names(), c.files);
    // Checks only whether the project was marked, not how often, as one call can add several
    // files.
    EXPECT_EQ(g_dirty > before, c.dirty);
    RecordNode* selected = GetSelectedRecord(tree);
    if (c.selected) {
      ASSERT_NE(selected, nullptr);
      EXPECT_STREQ(RecordData<ZepBaggageFileData>(selected)->href, c.selected);
    } else {
      EXPECT_EQ(selected, nullptr);
    }
  }
  // Given one of the folder's files, the dialog adds to its folder.
  g_chosen = "C:\\docs\\e.gif";
  g_offset = 8;
  g_accept = true;
  // Also runs without a tree: the null window means there is nothing to select in, and the file
  // must still be added.
  kit::AddFilesToFolder(Kit(), window_->hwnd(), nullptr, folder->child, REC_ZEP_BAGGAGEFILE, IDS_TIP_BROWSE_LINK_FILE,
                        IDS_TIP_BROWSE_LINK_FILE);
  EXPECT_EQ(names(), "C:\\docs\\a.gif;C:\\docs\\b.gif;C:\\docs\\c.gif;C:\\docs\\e.gif;");
  // Takes the test's function away from the kit again before the test ends.
  kit::SetOpenFilesDialog(Kit(), nullptr);
  DestroyWindow(tree);
}

}  // namespace
