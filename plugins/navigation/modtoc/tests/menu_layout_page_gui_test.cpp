// The menu bar's layout page shown for a menu-layout record: the flat list
// as a tree of menus and their items, the fields each kind of entry may
// change, the insert and delete commands of its context menu, and Apply
// putting exactly the edited list back into the record.
#include <string>
#include <vector>

#include "common/tests/support/record_builders.h"
#include "common/tests/support/tree_item_text.h"
#include "menu_layout_builder.h"
#include "record_page_double.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/menu_layout_page_ids.h"

namespace {

int g_dirty = 0;
std::vector<std::string> g_shownLinks;  // the URL of each link the page showed

void TSL_API CountDirty() { ++g_dirty; }

// The link selector as far as the page needs it: the kind in the first
// control, the URL in the fifth; a typed URL makes a URL link.
void TSL_API InitLinkDouble(HWND dialog, int first) {
  for (const char* kind : {"<<not linked>>", "Link to URL", "Link to file"}) {
    SendDlgItemMessageA(dialog, first, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
  }
}
void TSL_API ShowLinkDouble(HWND dialog, int first, LinkFields* link) {
  g_shownLinks.push_back(link->url);
  SendDlgItemMessageA(dialog, first, CB_SETCURSEL, static_cast<WPARAM>(link->kind), 0);
  SetDlgItemTextA(dialog, first + 4, link->url);
}
int TSL_API HandleLinkDouble(HWND dialog, WPARAM command, HWND, int first, LinkFields* link, int store) {
  if (store && LOWORD(command) == first + 4 && HIWORD(command) == EN_CHANGE) {
    GetDlgItemTextA(dialog, first + 4, link->url, sizeof link->url);
    link->kind = 1;
  }
  return 0;
}

class MenuLayoutPage : public pagetest::RecordPageTest {
 public:
  void SetUp() override {
    g_dirty = 0;
    g_shownLinks.clear();
    table_.AllocateMemory = ::AllocateMemory;
    table_.AppendToLinkedList = ::AppendToLinkedList;
    table_.DeleteAllFromLinkedList = ::DeleteAllFromLinkedList;
    table_.SetDirtyFlag = CountDirty;
    table_.InitLinkControls = InitLinkDouble;
    table_.ShowLinkControls = ShowLinkDouble;
    table_.HandleLinkCommand = HandleLinkDouble;
    FooterMenuBarProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&table_), 0);
    record_ = reinterpret_cast<RecordNode*>(DoMenuLayoutMsgs(nullptr, RECM_CREATE, 0, 0));
    ASSERT_NE(record_, nullptr);
    Add(MENU_ENTRY_TABLE, "File");
    Add(MENU_ENTRY_ITEM, "New", "new.htm");
    Add(MENU_ENTRY_ITEM, "Open", "open.htm");
    Add(MENU_ENTRY_TABLE, "Help");
    Add(MENU_ENTRY_ITEM, "Contents", "toc.htm");
    Add(MENU_ENTRY_SEPARATOR, "--- separator ---");
    Add(MENU_ENTRY_ITEM, "About", "about.htm");
    ASSERT_NE(Open(IDD_MENU_LAYOUT, reinterpret_cast<DLGPROC>(DoMenuLayoutMsgs), record_), nullptr);
  }
  void TearDown() override {
    RecordPageTest::TearDown();
    FooterMenuBarProc(0, EXTM_UNLOAD, 0, 0);
    modtoc::SetTable(nullptr);
  }

  void Add(int kind, const char* text, const char* url = "") {
    menutest::AppendMenuEntry(record_, kind, text, *url ? 1 : 0, url);
  }

  HWND Tree() { return GetDlgItem(page_, IDC_MENU_TREE); }
  std::string ItemText(HTREEITEM item) { return tsltest::TreeItemText(Tree(), item); }
  HTREEITEM Next(HTREEITEM item, UINT how) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(Tree(), TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  }
  // The tree as "Menu[item,item] Menu[...]".
  std::string TreeText() {
    std::string text;
    for (HTREEITEM menu = Next(nullptr, TVGN_ROOT); menu; menu = Next(menu, TVGN_NEXT)) {
      text += (text.empty() ? "" : " ") + ItemText(menu) + "[";
      for (HTREEITEM item = Next(menu, TVGN_CHILD); item; item = Next(item, TVGN_NEXT)) {
        text += ItemText(item) + (Next(item, TVGN_NEXT) ? "," : "");
      }
      text += "]";
    }
    return text;
  }
  HTREEITEM Find(const std::string& text) {
    for (HTREEITEM menu = Next(nullptr, TVGN_ROOT); menu; menu = Next(menu, TVGN_NEXT)) {
      if (ItemText(menu) == text) return menu;
      for (HTREEITEM item = Next(menu, TVGN_CHILD); item; item = Next(item, TVGN_NEXT)) {
        if (ItemText(item) == text) return item;
      }
    }
    return nullptr;
  }
  int ImageOf(HTREEITEM item) {
    TVITEMA data{};
    data.mask = TVIF_IMAGE;
    data.hItem = item;
    SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return data.iImage;
  }
  std::string SelectedText() { return ItemText(Next(nullptr, TVGN_CARET)); }
  void Select(const std::string& text) {
    HTREEITEM item = Find(text);
    ASSERT_NE(item, nullptr) << text;
    SendMessageA(Tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    tsltest::PumpPendingMessages();
  }
  void Command(int id) {
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    tsltest::PumpPendingMessages();
  }
  // The record's flat list as "kind:text" entries.
  std::vector<std::string> Stored() {
    std::vector<std::string> entries;
    for (RecordNode* child = record_->child; child; child = child->next) {
      const MenuLayoutData* d = RecordData<MenuLayoutData>(child);
      entries.push_back(std::to_string(d->attr) + ":" + d->text);
    }
    return entries;
  }

  CallbackTable table_{};
  RecordNode* record_ = nullptr;
};

TEST_F(MenuLayoutPage, ShowsTheMenusWithTheirItemsAndTheFieldsOfEachKind) {
  EXPECT_EQ(TreeText(), "File[New,Open] Help[Contents,--- separator ---,About]");
  EXPECT_EQ(SelectedText(), "File");
  EXPECT_EQ(Text(IDC_MENU_TEXT), "File");
  // Menus and items carry their own pictures.
  EXPECT_EQ(ImageOf(Find("File")), 18);
  EXPECT_EQ(ImageOf(Find("Open")), 19);
  auto* pictures = reinterpret_cast<HIMAGELIST>(SendMessageA(Tree(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  ASSERT_NE(pictures, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(pictures), 20);
  // A menu has a text but no icon or link.
  EXPECT_TRUE(Enabled(IDC_MENU_TEXT));
  EXPECT_FALSE(Enabled(IDC_MENU_ICON));
  EXPECT_FALSE(Enabled(IDC_MENU_LINK));
  Select("Open");
  EXPECT_EQ(Text(IDC_MENU_TEXT), "Open");
  EXPECT_TRUE(Enabled(IDC_MENU_ICON));
  EXPECT_TRUE(Enabled(IDC_MENU_LINK_URL));
  EXPECT_EQ(g_shownLinks.back(), "open.htm");
  EXPECT_EQ(Text(IDC_MENU_LINK_URL), "open.htm");
  // The link selector shows the file field only for file links.
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_, IDC_MENU_LINK_FILE)));
  // A separator has nothing to edit.
  Select("--- separator ---");
  EXPECT_FALSE(Enabled(IDC_MENU_TEXT));
  EXPECT_FALSE(Enabled(IDC_MENU_LINK));
  Select("Contents");
  const std::string shot = Screenshot("menu_layout_page.bmp");
  EXPECT_FALSE(shot.empty());
}

TEST_F(MenuLayoutPage, ApplyStoresTheEditedTextIconAndLinkOfAnItem) {
  Select("Open");
  Type(IDC_MENU_TEXT, "Open file");
  EXPECT_EQ(TreeText(), "File[New,Open file] Help[Contents,--- separator ---,About]");
  Type(IDC_MENU_ICON, "C:\\icons\\open.gif");
  Type(IDC_MENU_LINK_URL, "http://example.com/open");
  // Nothing reaches the record before Apply.
  EXPECT_STREQ(RecordData<MenuLayoutData>(record_->child->next->next)->text, "Open");
  ASSERT_TRUE(Apply());
  const MenuLayoutData* open = RecordData<MenuLayoutData>(record_->child->next->next);
  EXPECT_STREQ(open->text, "Open file");
  EXPECT_STREQ(open->img, "C:\\icons\\open.gif");
  EXPECT_STREQ(open->link.url, "http://example.com/open");
  EXPECT_EQ(open->link.kind, 1);
  EXPECT_STREQ(RecordData<MenuLayoutData>(record_->child->next)->link.url, "new.htm");
  EXPECT_EQ(g_dirty, 1);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(g_dirty, 1);
}

TEST_F(MenuLayoutPage, InsertAndDeleteKeepEachItemInItsMenu) {
  Select("File");
  Command(IDM_MENU_INSERT_ITEM);
  EXPECT_EQ(SelectedText(), "<<new menu item>>");
  Command(IDM_MENU_INSERT_SEPARATOR);
  EXPECT_EQ(TreeText(),
            "File[New,Open,<<new menu item>>,--- separator ---] Help[Contents,--- separator ---,About]");
  Select("Help");
  Command(IDM_MENU_INSERT_TABLE);
  EXPECT_EQ(SelectedText(), "<<new menu table>>");
  // Deleting a menu takes its items along; the next menu is selected.
  Select("File");
  Command(IDM_MENU_DELETE);
  EXPECT_EQ(TreeText(), "Help[Contents,--- separator ---,About] <<new menu table>>[]");
  EXPECT_EQ(SelectedText(), "Help");
  // Deleting the last item selects the one before it.
  Select("About");
  Command(IDM_MENU_DELETE);
  EXPECT_EQ(SelectedText(), "--- separator ---");
  ASSERT_TRUE(Apply());
  EXPECT_EQ(Stored(), (std::vector<std::string>{"1:Help", "2:Contents", "3:--- separator ---",
                                                "1:<<new menu table>>"}));
  EXPECT_EQ(g_dirty, 1);
}

}  // namespace
