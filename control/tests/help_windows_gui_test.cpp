// The model filling real windows: the contents tree view with its items'
// images and entry numbers, the sorted title and word lists with their
// item data, and the tables combo box with its first list selected.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "control/help_data.h"
#include "control/help_windows.h"
#include "control/tests/help_files.h"
#include "control/tests/help_model_double.h"

namespace {

using helpfiles::Contents;
using helpfiles::Entry;
using helpfiles::Named;

// Lets the model fill real Windows controls from files held in memory, then reads the controls
// back through window messages. CollectTree and ListItems turn a control's content into plain
// vectors, so one comparison covers texts, order and item numbers. The windows must exist before
// HelpWindows gets their handles, and the help is opened and bound before its words and lists are
// loaded.
struct TreeItemState {
  std::string text;
  int image;
  LPARAM entry;
  int level;
  bool operator==(const TreeItemState&) const = default;
};

// Walks in pre-order and passes the level down the recursion. A leaf has no child item, so the
// null handle ends the inner call at once.
void CollectTree(HWND tree, HTREEITEM item, int level, std::vector<TreeItemState>* out) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    char text[256] = "";
    TVITEMA data{};
    // The mask names the fields the tree view is to fill in. The level is not among them.
    data.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    out->push_back(TreeItemState{text, data.iImage, data.lParam, level});
    CollectTree(tree, TreeView_GetChild(tree, item), level + 1, out);
  }
}

// List boxes and combo boxes have separate message numbers but take the same arguments, so the
// caller passes the three messages.
std::vector<std::pair<std::string, LPARAM>> ListItems(HWND list, UINT getCount, UINT getText, UINT getData) {
  std::vector<std::pair<std::string, LPARAM>> items;
  const LRESULT count = SendMessageA(list, getCount, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = "";
    // The message carries no buffer size, so every text must fit in 256 bytes with its zero.
    SendMessageA(list, getText, i, reinterpret_cast<LPARAM>(text));
    items.emplace_back(text, SendMessageA(list, getData, i, 0));
  }
  return items;
}

TEST(HelpWindows, TheModelFillsTheTreeAndTheSortedLists) {
  // Registers the tree view's window class, which must happen before a tree view is created.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&init);
  HWND frame = CreateWindowExA(0, "STATIC", "contents", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 520, 320,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  tsl::HelpWindowHandles handles;
  handles.tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0, 250, 280, frame, nullptr, nullptr, nullptr);
  // LBS_SORT makes an item's position differ from the order of adding, so only the item data leads
  // back to the entry or word.
  const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_SORT | LBS_NOTIFY;
  handles.titles = CreateWindowExA(0, "LISTBOX", "", listStyle, 255, 0, 120, 140, frame, nullptr, nullptr, nullptr);
  handles.words = CreateWindowExA(0, "LISTBOX", "", listStyle, 380, 0, 120, 140, frame, nullptr, nullptr, nullptr);
  handles.tablesCombo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT,
                                        255, 150, 245, 200, frame, nullptr, nullptr, nullptr);

  helptest::MemoryFetcher fetcher;
  Contents contents;
  // Entries are numbered in pre-order: Start 0, Install 1, Deep 2, About 3, Changes 4.
  contents.trees = {Entry{"Start", 1, "start", tsl::kEntryInContents, {Entry{"Install", 2, "install", tsl::kEntryInContents, {Entry{"Deep", 5, "deep"}}}, Entry{"About", 6, "about"}}},
                    Entry{"Changes", 3, "changes"}};
  // The fetcher looks up whole URLs, so these keys must equal the folder passed to OpenHelp plus
  // the file name.
  fetcher.files["http://help/kytctnts.gif"] = contents.Bytes();
  // The names are out of alphabetical order, here and in the lists file, so that the sorting
  // shows.
  fetcher.files["http://help/kytftsu.gif"] = helpfiles::FindBytes({Named{"zeta", {1}}, Named{"alpha", {2}}});
  fetcher.files["http://help/kytlists.gif"] = helpfiles::ListsBytes({Named{"Tables", {1}}, Named{"Figures", {2}}});
  tsl::HelpWindows windows(handles);
  tsl::HelpData help(fetcher, windows);
  help.OpenHelp("http://help/");
  help.BindWindows();
  help.LoadWords();
  help.LoadLists();
  HTREEITEM root = TreeView_GetRoot(handles.tree);
  // Each item is expanded before the next visible one is asked for, so its children come next in
  // the walk. This opens the tree for the screenshot; CollectTree also reaches collapsed items.
  for (HTREEITEM item = root; item; item = TreeView_GetNextItem(handles.tree, item, TVGN_NEXTVISIBLE)) {
    TreeView_Expand(handles.tree, item, TVE_EXPAND);
  }
  UpdateWindow(frame);

  std::vector<TreeItemState> tree;
  CollectTree(handles.tree, root, 0, &tree);
  // Entries with children show an image that depends on their level, 0 for Start and 2 for
  // Install. Entries without children show 14 at any level.
  EXPECT_EQ(tree, (std::vector<TreeItemState>{{"Start", 0, 0, 0},
                                              {"Install", 2, 1, 1},
                                              {"Deep", 14, 2, 2},
                                              {"About", 14, 3, 1},
                                              {"Changes", 14, 4, 0}}));
  // The sorted windows keep the entry and word numbers with their items.
  using Items = std::vector<std::pair<std::string, LPARAM>>;
  EXPECT_EQ(ListItems(handles.titles, LB_GETCOUNT, LB_GETTEXT, LB_GETITEMDATA),
            (Items{{"About", 3}, {"Changes", 4}, {"Deep", 2}, {"Install", 1}, {"Start", 0}}));
  // The stop-word item is number 0, so the file's words count from 1. It sorts between the two
  // words because the list box ignores case.
  EXPECT_EQ(ListItems(handles.words, LB_GETCOUNT, LB_GETTEXT, LB_GETITEMDATA),
            (Items{{"alpha", 2}, {"Stop words", 0}, {"zeta", 1}}));
  EXPECT_EQ(ListItems(handles.tablesCombo, CB_GETCOUNT, CB_GETLBTEXT, CB_GETITEMDATA),
            (Items{{"Figures", 1}, {"Tables", 0}}));
  // Position 0 in the sorted combo box is Figures, the second list in the file. Without a
  // selection the answer would be -1.
  EXPECT_EQ(SendMessageA(handles.tablesCombo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(frame, "help_windows_filled.bmp").empty());
  // Destroys the child windows too, so it comes after the last read and the screenshot.
  DestroyWindow(frame);
}

}  // namespace
