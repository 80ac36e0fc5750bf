// The link selector inside the kit: a host record's link block names a
// zeplink of the open project, which the selector's controls edit. The
// kit's code runs in the test's own process, the controls in a test window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/edit_fields.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "kit/field_records.h"
#include "kit/link_selector.h"
#include "kit/tests/kit_in_process.h"

namespace {

using kit::rZP;

constexpr int kBase = 3000;
int g_dirty = 0;

void TSL_API CountDirty() { ++g_dirty; }
INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

class LinkSelector : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterGenericEditClass(GetModuleHandleA(nullptr), TRUE);
    window_ = new tsltest::TestWindow(420, 200);
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    window_->Reset();
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), NoSheet));
    kit::g_table.SetDirtyFlag = CountDirty;
    g_dirty = 0;
    HWND parent = window_->hwnd();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    auto make = [&](const char* cls, DWORD style, int offset, int x, int y, int w, int h) {
      CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBase + offset)), instance, nullptr);
    };
    make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0, 10, 10, 150, 200);
    make("STATIC", 0, 1, 10, 45, 60, 20);
    make("DD_GENERICEDIT", EFS_READONLY, 2, 80, 45, 300, 22);
    make("EDIT", WS_BORDER, 3, 80, 45, 300, 22);
    make("EDIT", WS_BORDER, 4, 80, 45, 300, 22);
    make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 6, 10, 80, 150, 200);
    // A target whose name sorts before "<<none>>".
    RecordNode* targets = RecordData<ZepProjectData>(rZP.pPrj)->targets;
    kit::CreateRecord(REC_ZEP_TARGET, reinterpret_cast<WPARAM>("1main"), reinterpret_cast<LPARAM>(targets));
    kit::InitZepLinkControls(parent, kBase);
  }
  void TearDown() override {
    for (int offset : {0, 1, 2, 3, 4, 6}) DestroyWindow(Control(offset));
    kittest::StopKitInProcess();
  }

  static HWND Control(int offset) { return GetDlgItem(window_->hwnd(), kBase + offset); }
  static std::string Text(HWND window) {
    char text[300] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
  }
  static void Choose(int offset, int entry) {
    SendMessageA(Control(offset), CB_SETCURSEL, entry, 0);
  }
  static int EntryNamed(const char* name) {
    return static_cast<int>(SendMessageA(Control(6), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(name)));
  }
  RecordNode* Target(const char* name) {
    for (RecordNode* t = RecordData<ZepProjectData>(rZP.pPrj)->targets->child; t; t = t->next)
      if (strcmp(RecordData<ZepTargetData>(t)->name, name) == 0) return t;
    return nullptr;
  }

  static inline tsltest::TestWindow* window_ = nullptr;
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

TEST_F(LinkSelector, AHostLinkSeenFirstGetsItsOwnZeplink) {
  const struct {
    int32_t blockKind;
    uint32_t linkKind;
    int entry;
    int shown;
    const char* label;
  } cases[] = {{2, kit::LINK_FILE, 1, 3, "&File"}, {1, kit::LINK_URL, 2, 4, "&URL"}, {0, kit::LINK_TOPIC, 0, 2, "&Topic"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blockKind);
    LinkFields block{};
    block.kind = c.blockKind;
    g_dirty = 0;
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    RecordNode* link = kit::ZepLinkOf(&block);
    ASSERT_NE(link, nullptr);
    const auto* data = RecordData<ZepLinkData>(link);
    EXPECT_EQ(data->flags & kit::kLinkKindMask, c.linkKind);
    EXPECT_TRUE(data->flags & kit::kLinkOfSetting);
    EXPECT_EQ(g_dirty, 1);
    EXPECT_EQ(SendMessageA(Control(0), CB_GETCURSEL, 0, 0), c.entry);
    for (int field : {2, 3, 4}) EXPECT_EQ(IsWindowVisible(Control(field)) != 0, field == c.shown) << field;
    EXPECT_EQ(Text(Control(1)), c.label);
    // Shown again: the same zeplink, nothing changed.
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    kit::ReadZepLinkControls(window_->hwnd(), kBase, &block);
    EXPECT_EQ(kit::ZepLinkOf(&block), link);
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
  auto* data = RecordData<ZepLinkData>(kit::ZepLinkOf(&block));
  const struct {
    const char* choose;
    const char* target;
  } cases[] = {{"1main", "1main"}, {"_blank", "_blank"}, {"<<none>>", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choose);
    Choose(6, EntryNamed(c.choose));
    const int before = g_dirty;
    kit::ReadZepLinkControls(window_->hwnd(), kBase, &block);
    EXPECT_EQ(data->target, Target(c.target ? c.target : "<<none>>"));
    EXPECT_EQ(g_dirty, before + 1);
    kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
    EXPECT_EQ(SendMessageA(Control(6), CB_GETCURSEL, 0, 0), EntryNamed(c.choose));
  }
}

TEST_F(LinkSelector, CommandsStoreOnlyWhenAsked) {
  LinkFields block{};
  block.kind = 1;
  kit::ShowZepLinkControls(window_->hwnd(), kBase, &block);
  auto* data = RecordData<ZepLinkData>(kit::ZepLinkOf(&block));
  Choose(0, 0);
  kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase, CBN_SELCHANGE), Control(0), kBase, &block, 0);
  EXPECT_EQ(data->flags & kit::kLinkKindMask, kit::LINK_URL) << "shown, not stored";
  EXPECT_TRUE(IsWindowVisible(Control(2)));
  kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase, CBN_SELCHANGE), Control(0), kBase, &block, 1);
  EXPECT_EQ(data->flags & kit::kLinkKindMask, kit::LINK_TOPIC);

  Choose(0, 2);
  SetWindowTextA(Control(4), "HTTP://example.com/");
  lstrcpyA(data->href, "http://example.com/");
  const int before = g_dirty;
  kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase + 4, EN_CHANGE), Control(4), kBase, &block, 1);
  EXPECT_EQ(g_dirty, before) << "a change of case only is no change";
  SetWindowTextA(Control(4), "http://example.org/");
  kit::HandleZepLinkCommand(window_->hwnd(), MAKEWPARAM(kBase + 4, EN_CHANGE), Control(4), kBase, &block, 1);
  EXPECT_STREQ(data->href, "http://example.org/");
  EXPECT_EQ(g_dirty, before + 1);
}

}  // namespace
