// The link selector as a page uses it: seven controls with consecutive ids,
// driven through the callback table's slots. The kind decides which
// controls show; values reach the link block only when they differ.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/controls/edit_fields.h"
#include "prop_page_host.h"

namespace {

// Checks the link selector's round trip between a LinkFields block and the controls on the suite's
// host window. SetUp creates the controls, installs a handler that passes WM_COMMAND to
// HandleLinkCommand, and then calls InitLinkControls. A test fills link_, calls ShowLink, acts
// through Choose or TypeInto, and checks the block, the controls and the dirty count. The handler
// reads store_ at each command, so a test switches between storing at once and waiting for
// ReadLinkControls by changing that one field.
constexpr int F = 3000;  // the page's first id

class LinkSelector : public proptest::PageHost {
 public:
  void SetUp() override {
    PageHost::SetUp();
    // The controls stand on the host window itself, which routes their
    // commands; the page sheet would hide them.
    ShowWindow(sheet_, SW_HIDE);
    HWND host = window_->hwnd();
    HINSTANCE self = GetModuleHandleA(nullptr);
    // Window classes are looked up by name and module, so CreateWindowExA needs the handle of the
    // module that registers the class; the system classes are found from either.
    HINSTANCE modbase = Modbase();  // DD_FILE is modbase's class
    auto make = [&](const char* cls, DWORD style, int x, int y, int w, int h, int id) {
      controls_.push_back(CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, host,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                          lstrcmpA(cls, "DD_FILE") == 0 ? modbase : self, nullptr));
    };
    make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 8, 8, 200, 120, F);
    make("STATIC", 0, 8, 40, 60, 16, F + 1);
    make("EDIT", WS_BORDER, 8, 200, 100, 20, F + 2);
    make("DD_FILE", WS_TABSTOP | EFS_BROWSE | EFS_CLEAR, 72, 38, 300, 22, F + 3);
    // This edit shares its place with the file field, since no kind shows both at once.
    make("EDIT", WS_BORDER | ES_AUTOHSCROLL, 72, 38, 300, 20, F + 4);
    make("STATIC", 0, 8, 72, 60, 16, F + 5);
    make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 72, 70, 120, 120, F + 6);
    SetDlgItemTextA(host, F + 5, "Target:");
    // A fatal failure here skips the test body, but gtest still runs TearDown.
    for (HWND control : controls_) ASSERT_NE(control, nullptr);
    window_->handler = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_COMMAND) return std::nullopt;
      return Table().HandleLinkCommand(window, wParam, reinterpret_cast<HWND>(lParam), F, &link_, store_);
    };
    Table().InitLinkControls(host, F);
  }
  void TearDown() override {
    // The window outlives the test while the handler captures this fixture, so the handler goes
    // before anything is destroyed.
    window_->handler = nullptr;
    for (HWND control : controls_) DestroyWindow(control);
    controls_.clear();
    ShowWindow(sheet_, SW_SHOW);
    PageHost::TearDown();
  }

  HWND Host() { return window_->hwnd(); }
  // Reads the style bit itself; IsWindowVisible would also answer false for a hidden parent.
  bool Shown(int offset) { return (GetWindowLongA(GetDlgItem(Host(), F + offset), GWL_STYLE) & WS_VISIBLE) != 0; }
  std::string TextOf(int offset) {
    char text[300] = "";
    GetDlgItemTextA(Host(), F + offset, text, sizeof(text));
    return text;
  }
  std::vector<std::string> Entries(int offset) {
    std::vector<std::string> entries;
    HWND combo = GetDlgItem(Host(), F + offset);
    for (LRESULT i = 0, n = SendMessageA(combo, CB_GETCOUNT, 0, 0); i < n; ++i) {
      char text[64] = "";
      // CB_GETLBTEXT takes no buffer size, so an entry must fit in 64 bytes with its null.
      SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }
  int Selection(int offset) { return static_cast<int>(SendDlgItemMessageA(Host(), F + offset, CB_GETCURSEL, 0, 0)); }
  // A choice as the user makes it: the combo box tells its parent.
  void Choose(int offset, int index) {
    SendDlgItemMessageA(Host(), F + offset, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand.
    SendMessageA(Host(), WM_COMMAND, MAKEWPARAM(F + offset, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(Host(), F + offset)));
    tsltest::PumpPendingMessages();
  }
  void TypeInto(int offset, const char* text) {
    // An edit control reports text set this way with EN_CHANGE, so no command is sent by hand.
    SetDlgItemTextA(Host(), F + offset, text);
    tsltest::PumpPendingMessages();
  }
  void ShowLink() {
    store_ = 0;  // the page's own loading is not an edit
    Table().ShowLinkControls(Host(), F, &link_);
    tsltest::PumpPendingMessages();
    // Storing is on again after every ShowLink; a test that wants it off clears store_ afterwards.
    store_ = 1;
  }

  LinkFields link_{};
  int store_ = 1;
  std::vector<HWND> controls_;
};

LinkFields MakeLink(int kind, const char* url, const char* file, const char* target) {
  LinkFields link{};
  link.kind = kind;
  // lstrcpynA cuts to the field and ends it with a null; the zeroed block keeps the rest of each
  // field defined for memcmp.
  lstrcpynA(link.url, url, sizeof(link.url));
  lstrcpynA(link.file, file, sizeof(link.file));
  lstrcpynA(link.target, target, sizeof(link.target));
  memset(link.reserved, 0xA5, sizeof(link.reserved));
  return link;
}

TEST_F(LinkSelector, InitFillsTheListsAndHidesTheSpareEdit) {
  EXPECT_EQ(Entries(0), (std::vector<std::string>{"<<not linked>>", "Link to URL", "Link to file"}));
  EXPECT_EQ(Entries(6), (std::vector<std::string>{"<<none>>", "_blank", "_self", "_parent", "_top"}));
  EXPECT_FALSE(Shown(2));
  EXPECT_EQ(SendDlgItemMessageA(Host(), F + 4, EM_GETLIMITTEXT, 0, 0), MAX_PATH);
  EXPECT_EQ(SendDlgItemMessageA(Host(), F + 2, EM_GETLIMITTEXT, 0, 0), 128);
}

TEST_F(LinkSelector, TheKindShowsOnlyTheControlsItUses) {
  struct Case {
    int kind;
    bool label, file, url, targetLabel, target;
    const char* labelText;
  } cases[] = {
      {1, true, false, true, true, true, "&Url:"},
      {0, false, false, false, false, false, nullptr},
      {2, true, true, false, true, true, "&File:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The same texts go in for each kind, and the checks below expect them in the controls even
    // while hidden. With kind 0 in the middle, kind 2 must bring back what was hidden.
    link_ = MakeLink(c.kind, "http://example.com/", "C:\\docs\\a.pdf", "_top");
    ShowLink();
    EXPECT_EQ(Selection(0), c.kind);
    EXPECT_EQ(Shown(1), c.label);
    EXPECT_EQ(Shown(3), c.file);
    EXPECT_EQ(Shown(4), c.url);
    EXPECT_EQ(Shown(5), c.targetLabel);
    EXPECT_EQ(Shown(6), c.target);
    EXPECT_FALSE(Shown(2));
    if (c.labelText) {
      EXPECT_EQ(TextOf(1), c.labelText);
    }
    EXPECT_EQ(TextOf(4), "http://example.com/");
    EXPECT_EQ(TextOf(3), "C:\\docs\\a.pdf");
    tsltest::SaveScreenshotAfterPaint(Host(), "link_selector_kind" + std::to_string(c.kind) + ".bmp");
  }
}

TEST_F(LinkSelector, TheTargetIsSelectedByItsExactText) {
  struct Case {
    const char* target;
    int selected;
  } cases[] = {{"_top", 4}, {"_blank", 1}, {"_TOP", 0}, {"", 0}, {"sidebar", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    link_ = MakeLink(1, "x.htm", "", c.target);
    ShowLink();
    EXPECT_EQ(Selection(6), c.selected);
  }
}

TEST_F(LinkSelector, RereadingUnchangedControlsLeavesTheProjectClean) {
  link_ = MakeLink(2, "http://example.com/", "C:\\docs\\a.pdf", "_parent");
  const LinkFields before = link_;
  ShowLink();
  // Cleared after loading, so only the read is counted.
  proptest::g_calls.dirty = 0;
  Table().ReadLinkControls(Host(), F, &link_);
  EXPECT_EQ(proptest::g_calls.dirty, 0);
  EXPECT_EQ(memcmp(&before, &link_, sizeof(link_)), 0);
}

TEST_F(LinkSelector, ReadingStoresEachChangedValueAndLeavesTheOpaqueBytes) {
  link_ = MakeLink(1, "http://example.com/", "", "_top");
  ShowLink();
  store_ = 0;  // edits only reach the block when the page reads
  TypeInto(4, "http://example.org/help/");
  Choose(6, 0);
  EXPECT_STREQ(link_.url, "http://example.com/");
  proptest::g_calls.dirty = 0;
  Table().ReadLinkControls(Host(), F, &link_);
  EXPECT_STREQ(link_.url, "http://example.org/help/");
  EXPECT_STREQ(link_.target, "");
  EXPECT_EQ(link_.kind, 1);
  EXPECT_STREQ(link_.file, "");
  // One count for the address and one for the target; kind and file are equal and add none.
  EXPECT_EQ(proptest::g_calls.dirty, 2);
  for (unsigned char byte : link_.reserved) ASSERT_EQ(byte, 0xA5);
}

TEST_F(LinkSelector, CommandsStoreAtOnceOnlyWhenThePageAsks) {
  link_ = MakeLink(0, "", "", "");
  ShowLink();
  proptest::g_calls.dirty = 0;
  Choose(0, 2);
  EXPECT_EQ(link_.kind, 2);
  EXPECT_TRUE(Shown(3));
  EXPECT_FALSE(Shown(4));
  TypeInto(3, "C:\\tools\\setup.exe");
  EXPECT_STREQ(link_.file, "C:\\tools\\setup.exe");
  Choose(6, 1);
  EXPECT_STREQ(link_.target, "_blank");
  // Kind, file and target, one count each.
  EXPECT_EQ(proptest::g_calls.dirty, 3);
  tsltest::SaveScreenshotAfterPaint(Host(), "link_selector_file.bmp");

  // Without the store flag the controls follow the choice, the block not.
  store_ = 0;
  Choose(0, 1);
  TypeInto(4, "http://example.com/");
  EXPECT_EQ(link_.kind, 2);
  EXPECT_STREQ(link_.url, "");
  EXPECT_TRUE(Shown(4));
  EXPECT_FALSE(Shown(3));
  EXPECT_EQ(proptest::g_calls.dirty, 3);
}

}  // namespace
