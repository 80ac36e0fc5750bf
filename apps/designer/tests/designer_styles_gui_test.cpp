// Page 205, the catalogue's style layouts, and dialog 215 that makes and
// edits one: a new layout starts with the default style mapping, its tabs
// refuse an incomplete layout, the mapping's styles are added, renamed and
// deleted in the Online TOC tab (groups stay), and the chosen layout bounds
// the heading levels the catalogue asks for.
#include "apps/designer/tests/designer_fixture.h"

#include "apps/designer/style_mapping.h"
#include "common/controls/control_font.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/dialog_pages.h"
#include "common/tests/support/tree_item_text.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"

namespace {

using designertest::DesignerTest;
using designertest::DialogDriver;

// The caption that the tests hand to DialogDriver to name the dialog its callback works in.
constexpr char kStyleDialog[] = "Properties for a document style";

// The expected table and the mapping's sibling list are walked in step, so the order of the groups
// is checked along with their contents.
TEST(StyleMappingTest, ANewLayoutMapsTheHeadingsPopupsAndGlossaryToTheirGroups) {
  RecordNode* mapping = designer::NewDefaultStyleMapping(GetModuleHandleA(nullptr));
  ASSERT_NE(mapping, nullptr);
  // One row of the table. The flags are compared as a whole, so an extra bit fails the test as
  // surely as a missing one.
  struct Group {
    const char* name;
    uint32_t flags;
    int level;
    const char* style;  // null: no style
  };
  // The levels run on without a gap past the eight groups of the contents table: 9 is the excluded
  // pages, 10 the popups, 11 the glossary. Level 0 is left to the font overrides, the one group
  // without a style.
  const Group expected[] = {
      {"(font overrides)", 0x1406, 0, nullptr},
      {"Page styles included in the table of contents at level 1", 0x446, 1, "Heading 1"},
      {"Page styles included in the table of contents at level 2", 0x446, 2, "Heading 2"},
      {"Page styles included in the table of contents at level 3", 0x446, 3, "Heading 3"},
      {"Page styles included in the table of contents at level 4", 0x446, 4, "Heading 4"},
      {"Page styles included in the table of contents at level 5", 0x446, 5, "Heading 5"},
      {"Page styles included in the table of contents at level 6", 0x446, 6, "Heading 6"},
      {"Page styles included in the table of contents at level 7", 0x446, 7, "Heading 7"},
      {"Page styles included in the table of contents at level 8", 0x446, 8, "Heading 8"},
      {"Page styles excluded from the table of contents", 0x446, 9, "Heading 9"},
      {"Page styles that become popup topics", 0x446, 10, "Popup"},
      {"Page styles that become automatically linked definitions", 0x446, 11, "Glossary"},
  };
  // The pointer moves on once for each row. A list that is too short stops at the null check in
  // the loop, before anything is read through the pointer.
  RecordNode* group = mapping;
  for (const Group& want : expected) {
    SCOPED_TRACE(want.name);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->type, REC_CATALOGUE_ITEM);
    EXPECT_EQ(group->image, CATALOGUE_IMAGE_SECTION);
    EXPECT_STREQ(RecordData<CatalogueItemData>(group)->name, want.name);
    EXPECT_EQ(group->flags, want.flags);
    EXPECT_EQ(RecordData<CatalogueItemData>(group)->level, want.level);
    // A group with a style holds exactly one: the child has no sibling, and its parent link leads
    // back to the group.
    if (want.style) {
      ASSERT_NE(group->child, nullptr);
      EXPECT_EQ(group->child->type, REC_CATALOGUE_STYLE);
      EXPECT_STREQ(RecordData<CatalogueStyleData>(group->child)->name, want.style);
      EXPECT_EQ(group->child->flags, RECORD_MOVABLE | RECORD_ACCEPTSDROP);
      EXPECT_EQ(group->child->next, nullptr);
      EXPECT_EQ(group->child->parent, group);
    } else {
      EXPECT_EQ(group->child, nullptr);
    }
    group = group->next;
  }
  // After twelve rows the list must be used up; a thirteenth group would show here.
  EXPECT_EQ(group, nullptr);

  // A copy is a deep one: editing it leaves the original alone.
  RecordNode* copy = designer::CopyStyleMapping(mapping, nullptr);
  ASSERT_NE(copy, nullptr);
  // The second group is used because the first, the font overrides, has no child to rename.
  lstrcpyA(RecordData<CatalogueStyleData>(copy->next->child)->name, "Title");
  EXPECT_STREQ(RecordData<CatalogueStyleData>(mapping->next->child)->name, "Heading 1");
  // The parent links must lead into the copy. A link still set to the original's group would have
  // the same contents but another address.
  EXPECT_EQ(copy->next->child->parent, copy->next);
  // Each list is freed through its own head, which only works because the two share no record.
  DeleteAllFromLinkedList(&copy);
  DeleteAllFromLinkedList(&mapping);
}

// Helpers for the page and its dialog. The dialog's fields sit on child pages of its tab control,
// so a field is looked up in NamePage or TocPage and not in the dialog itself.
class StylesPageTest : public DesignerTest {
 protected:
  // The head of the open catalogue's layout list, null while it has no layout.
  RecordNode* Styles() const { return designer::State().tree->lists[CATALOGUE_STYLES]; }
  static HWND NamePage(HWND dialog) { return TabPage(GetDlgItem(dialog, IDC_STYLE_TABS), 0); }
  static HWND TocPage(HWND dialog) { return TabPage(GetDlgItem(dialog, IDC_STYLE_TABS), 1); }
  // The number of levels is passed as text, as a user types it, so that a refused value such as
  // "0" can be entered too.
  static void Fill(HWND dialog, const char* name, const char* templatePath, const char* levels) {
    HWND page = NamePage(dialog);
    SetDlgItemTextA(page, IDC_ITEM_NAME, name);
    SetDlgItemTextA(page, IDC_ITEM_TEMPLATE, templatePath);
    SetDlgItemTextA(page, IDC_STYLE_LEVELS, levels);
  }
  // TabCtrl_SetCurSel moves the selection without sending TCN_SELCHANGE, so the notification that
  // a click would cause is sent by hand; without it the dialog would not hear of the change.
  static void ShowTab(HWND dialog, int index) {
    HWND tabs = GetDlgItem(dialog, IDC_STYLE_TABS);
    TabCtrl_SetCurSel(tabs, index);
    NMHDR change{tabs, IDC_STYLE_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(dialog, WM_NOTIFY, IDC_STYLE_TABS, reinterpret_cast<LPARAM>(&change));
  }
  // The labels of the tree's top-level items.
  static std::vector<std::string> TopLabels(HWND tree) {
    // Only siblings of the root are followed, so the styles below the groups are left out of the
    // labels.
    std::vector<std::string> labels;
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item))
      labels.push_back(tsltest::TreeItemText(tree, item));
    return labels;
  }
  // Expects a catalogue named Sales to exist already, and gets to the page by the Next button,
  // past the gallery page.
  void GoToStyles() {
    OpenPropertiesPage("Developer.exe", "Sales");
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), IDD_PAGE_GALLERY);
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), IDD_PAGE_STYLES);
  }
};

// A catalogue without style layouts.
void RemoveStyles(const std::string& path) {
  // Works on the file, so it has to run before the program opens the catalogue.
  CatalogueTree* tree = nullptr;
  CatalogueReadProblem problem;
  ASSERT_EQ(ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &tree, path.c_str(), &problem), 1);
  DeleteAllFromLinkedList(&tree->lists[CATALOGUE_STYLES]);
  // The name of the chosen layout goes with the list; left in place, it would name a layout that
  // is no longer there.
  tree->styleLayout[0] = 0;
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
  FreeCatalogueTree(&tree);
}

TEST_F(StylesPageTest, ANewLayoutGetsTheDefaultMappingAndBoundsTheHeadingLevels) {
  RemoveStyles(MakeCatalog("Company", "Sales"));
  GoToStyles();
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_NEXT)));  // no style layout yet
  {
    // The empty list's hint shows whole in the list's closed field.
    COMBOBOXINFO combo{};
    // GetComboBoxInfo fails unless the size is filled in first.
    combo.cbSize = sizeof combo;
    ASSERT_TRUE(GetComboBoxInfo(Item(IDC_STYLE_LAYOUTS), &combo));
    const tsl::WindowDc dc(main_);
    const tsl::FontHandle font(CreateControlFont("MS Sans Serif", 14, FW_NORMAL));
    const char hint[] = "<<right click to add new style>>";
    SIZE extent{};
    {
      // The text is measured in the font selected here. The inner block ends the selection while
      // both the font and the device context still exist.
      const tsl::SelectedObject selected(dc.get(), font.get());
      GetTextExtentPoint32A(dc.get(), hint, lstrlenA(hint), &extent);
    }
    // The field must be at least two pixels wider than the text: a hint of 150 pixels needs a
    // field of 152.
    EXPECT_LE(extent.cx + 2, combo.rcItem.right - combo.rcItem.left);
    Screenshot("designer_style_layouts_empty.bmp");
  }
  // The starting value for the bound checked further down: 4 levels while there is no layout to
  // limit them.
  EXPECT_EQ(GetDlgItemInt(main_, IDC_HEADING_LEVELS, nullptr, FALSE), 4u);
  // The full path is kept in a variable because the layout's href must hold exactly the text typed
  // into the dialog.
  const std::string dot = folder_.file("Content\\letters.dot");
  ASSERT_TRUE(tsltest::WriteFileBytes(dot, "template"));

  // Filled while the dialog is open and checked after it has closed, when its tree can no longer
  // be asked.
  std::vector<std::string> groups;
  {
    // The driver has to exist before the command below opens the dialog, since its callback is
    // what fills in the fields and presses OK.
    DialogDriver driver(kStyleDialog, [&](HWND dialog) {
      Fill(dialog, "Letters", dot.c_str(), "2");
      designertest::SnapDialog(dialog, "designer_style_dialog_name.bmp");
      ShowTab(dialog, 1);
      groups = TopLabels(GetDlgItem(TocPage(dialog), IDC_STYLE_TREE));
      designertest::SnapDialog(dialog, "designer_style_dialog_toc.bmp");
      // Posted, not sent, so the call returns without waiting for the dialog to act on OK.
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_CONTENT_NEW);
    ASSERT_TRUE(DialogDriver::done());
  }
  // The hidden font overrides are not shown.
  ASSERT_EQ(groups.size(), 11u);
  // With the first of the twelve groups hidden, each index is one lower than in the stored
  // mapping: index 0 is level 1 and index 10 the glossary.
  EXPECT_EQ(groups[0], "Page styles included in the table of contents at level 1");
  EXPECT_EQ(groups[10], "Page styles that become automatically linked definitions");

  RecordNode* layout = Styles();
  ASSERT_NE(layout, nullptr);
  const auto* data = RecordData<CatalogueItemData>(layout);
  EXPECT_STREQ(data->name, "Letters");
  EXPECT_STREQ(data->href, dot.c_str());
  EXPECT_EQ(data->level, 2);
  // Only the container bits are compared here; other flags of the layout may be set or clear.
  EXPECT_EQ(layout->flags & RECORD_CONTAINER, RECORD_CONTAINER);
  int count = 0;
  // The stored mapping has all twelve groups, one more than the tree showed, so hiding the font
  // overrides must not drop them on OK.
  for (RecordNode* group = layout->child; group; group = group->next) {
    EXPECT_EQ(group->parent, layout);
    ++count;
  }
  EXPECT_EQ(count, 12);
  // A new layout is also the chosen one, without a selection in the list.
  EXPECT_STREQ(designer::State().tree->styleLayout, "Letters");
  EXPECT_TRUE(designer::State().modified);

  // The catalogue asked for 4 levels; the layout has 2.
  EXPECT_EQ(GetDlgItemInt(main_, IDC_HEADING_LEVELS, nullptr, FALSE), 2u);
  // A value above the bound is cut to it: 5 is asked for, 2 stays in the field and in the prompt
  // that is saved with the catalogue.
  SendMessageA(Item(IDC_HEADING_LEVELS), EDITSPINM_SETVALUE, 5, 0);
  EXPECT_EQ(GetDlgItemInt(main_, IDC_HEADING_LEVELS, nullptr, FALSE), 2u);
  EXPECT_STREQ(RecordData<CataloguePromptData>(designer::FindPrompt(IDC_PROMPT_LEVELS))->value, "2");
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_NEXT)));
  Screenshot("designer_style_layouts.bmp");

  // Saved and read again, the layout keeps its mapping.
  designertest::g_answers = {IDNO};
  // Three steps lead from here over the headers and windows pages to the finish page.
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  ASSERT_EQ(Page(), IDD_PAGE_FINISH);
  Click(IDC_FINISH);
  // A second tree, read from the file and separate from the designer's own, so the checks see what
  // was written and not what is still in memory. The test has to free it.
  CatalogueTree* saved = nullptr;
  CatalogueReadProblem problem;
  ASSERT_EQ(ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &saved,
                                     folder_.file("Company\\Sales.tsk").c_str(), &problem),
            1);
  EXPECT_STREQ(saved->styleLayout, "Letters");
  ASSERT_NE(saved->lists[CATALOGUE_STYLES], nullptr);
  RecordNode* group = saved->lists[CATALOGUE_STYLES]->child;
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->next, nullptr);
  ASSERT_NE(group->next->child, nullptr);
  // Heading 1 is in the second group, as the font overrides come first in the file too.
  EXPECT_STREQ(RecordData<CatalogueStyleData>(group->next->child)->name, "Heading 1");
  FreeCatalogueTree(&saved);
}

// Each case leaves out one field and fills the others, so the message can only come from that
// field. One dialog serves all the cases, which also shows that a refusal leaves it usable.
TEST_F(StylesPageTest, AnIncompleteLayoutIsRefusedWithTheFieldItLacks) {
  RemoveStyles(MakeCatalog("Company", "Sales"));
  GoToStyles();
  struct Case {
    const char* name;
    const char* templatePath;
    const char* levels;
    const char* message;
    int focused;
  };
  const Case cases[] = {
      {"", "letters.dot", "3", "Please specify a name for this style", IDC_ITEM_NAME},
      {"Letters", "", "3", "Please specify the Word template that defines this style layout", IDC_ITEM_TEMPLATE},
      {"Letters", "letters.dot", "0",
       "Please enter a number between 1 and 9 representing the number of heading levels in the Word template",
       IDC_STYLE_LEVELS},
  };
  std::vector<std::string> seen;
  std::vector<bool> stayed;
  std::vector<int> tabs;
  {
    DialogDriver driver(kStyleDialog, [&](HWND dialog) {
      for (const Case& c : cases) {
        // Every case starts on the other tab; otherwise finding tab 0 selected afterwards would
        // not show that the dialog had switched to it.
        ShowTab(dialog, 1);
        Fill(dialog, c.name, c.templatePath, c.levels);
        // Cleared for each case, so that a refusal without a message is recorded as an empty text
        // and not as the message of the case before.
        designertest::g_boxes.clear();
        // Sent, not posted: the message box and the change of tab must be over before the next
        // lines record them.
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        seen.push_back(designertest::g_boxes.empty() ? "" : designertest::g_boxes.back());
        stayed.push_back(IsWindow(dialog) != FALSE);
        tabs.push_back(TabCtrl_GetCurSel(GetDlgItem(dialog, IDC_STYLE_TABS)));
      }
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_CONTENT_NEW);
    ASSERT_TRUE(DialogDriver::done());
  }
  // The results are matched to the cases by index, so the counts must agree first.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(cases[i].message);
    EXPECT_EQ(seen[i], cases[i].message);
    EXPECT_TRUE(stayed[i]);
    EXPECT_EQ(tabs[i], 0);  // back on the tab with the field
  }
  // Neither the refused attempts nor the final Cancel may add a layout or mark the catalogue as
  // changed.
  EXPECT_EQ(Styles(), nullptr);
  EXPECT_FALSE(designer::State().modified);
}

TEST_F(StylesPageTest, TheOnlineTocTabEditsTheMappingOnlyWhenOkIsPressed) {
  RemoveStyles(MakeCatalog("Company", "Sales"));
  GoToStyles();
  {
    DialogDriver driver(kStyleDialog, [&](HWND dialog) {
      Fill(dialog, "Letters", "letters.dot", "4");
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_CONTENT_NEW);
    ASSERT_TRUE(DialogDriver::done());
  }
  // This record is kept through both edits below; only the mapping under it is expected to change.
  RecordNode* layout = Styles();
  ASSERT_NE(layout, nullptr);

  // A new style under level 1, named by typing; deleting a group does nothing.
  auto editMapping = [&](int answer) {
    DialogDriver driver(kStyleDialog, [&](HWND dialog) {
      ShowTab(dialog, 1);
      HWND page = TocPage(dialog);
      HWND tree = GetDlgItem(page, IDC_STYLE_TREE);
      // The root item is the level 1 group, since the font overrides before it are not shown.
      RecordNode* level1 = GetTreeItemRecord(tree, TreeView_GetRoot(tree));
      SelectRecordInTree(tree, level1);
      // Delete comes first and New relies on its having no effect: the new style goes under the
      // group that is still selected.
      SendMessageA(page, WM_COMMAND, IDM_STYLE_DELETE, 0);
      SendMessageA(page, WM_COMMAND, IDM_STYLE_NEW, 0);
      // The edit control exists only while a label is being edited, so finding one means that New
      // has opened the label for typing.
      HWND edit = TreeView_GetEditControl(tree);
      if (edit) {
        SetWindowTextA(edit, "Chapter Title");
        // FALSE keeps the typed text; TRUE would cancel the edit and drop it.
        TreeView_EndEditLabelNow(tree, FALSE);
      }
      designertest::SnapDialog(dialog, "designer_style_dialog_new_style.bmp");
      PostMessageA(dialog, WM_COMMAND, answer, 0);
    });
    SendMessageA(Item(IDC_STYLE_LAYOUTS), CB_SETCURSEL, 0, 0);
    Command(IDM_CONTENT_PROPERTIES);
    EXPECT_TRUE(DialogDriver::done());
  };
  // Lists the level 1 styles, joined by commas. It starts from the layout on every call, because
  // OK replaces the groups and an old pointer to one would no longer do.
  auto styles = [&]() {
    std::string names;
    for (RecordNode* style = layout->child->next->child; style; style = style->next)
      names += (names.empty() ? "" : ",") + std::string(RecordData<CatalogueStyleData>(style)->name);
    return names;
  };
  // Cancel goes first, while the mapping is still the default one: the same edit must leave no
  // trace now and add one style on the second run.
  editMapping(IDCANCEL);
  EXPECT_EQ(styles(), "Heading 1");
  editMapping(IDOK);
  EXPECT_EQ(styles(), "Heading 1,Chapter Title");
  // Two attempts to delete the level 1 group have been made by now, and the count is still that of
  // a new layout.
  int groups = 0;
  for (RecordNode* group = layout->child; group; group = group->next) ++groups;
  EXPECT_EQ(groups, 12);
}

// The dialog edits a copy of the layout's style mapping, which takes the
// mapping's place on OK: attributes a newer build wrote on the mapping's
// groups and styles come along, and the saved catalogue still holds them.
TEST_F(StylesPageTest, AnEditedMappingKeepsTheAttributesThisBuildDoesNotKnow) {
  const std::string path = MakeCatalog("Company", "Sales");
  {
    CatalogueTree* tree = nullptr;
    CatalogueReadProblem problem;
    ASSERT_EQ(ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &tree, path.c_str(), &problem), 1);
    RecordNode* layout = tree->lists[CATALOGUE_STYLES];
    RecordNode* group = NewCatalogueItem(RECORD_FIXED | RECORD_EXPANDED | RECORD_CONTAINER, "Chapters");
    RecordData<CatalogueItemData>(group)->level = 1;
    AppendToLinkedList(&layout->child, layout, group, nullptr);
    AppendToLinkedList(&group->child, group, designer::NewMappedStyle("Chapter Title"), nullptr);
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
    FreeCatalogueTree(&tree);
  }
  // The attributes are put into the file's text by hand. For example, name="Chapters" becomes
  // name="Chapters" tone="warm".
  std::string text = tsltest::ReadFileBytes(path);
  for (const auto& [after, attribute] : {std::pair<std::string, std::string>{"name=\"Chapters\"", " tone=\"warm\""},
                                         {"style=\"Chapter Title\"", " accent=\"gold\""}}) {
    const size_t at = text.find(after);
    // The position must be valid before the insertion point is worked out from it.
    ASSERT_NE(at, std::string::npos) << after << " in " << text;
    text.insert(at + after.size(), attribute);
  }
  ASSERT_TRUE(tsltest::WriteFileBytes(path, text));
  GoToStyles();
  {
    DialogDriver driver(kStyleDialog, [&](HWND dialog) {
      // Only the fields of the first tab change. The mapping is not touched, yet OK still puts the
      // copy in its place, which is the step under test.
      Fill(dialog, "Plain", "plain.dot", "4");
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    SendMessageA(Item(IDC_STYLE_LAYOUTS), CB_SETCURSEL, 0, 0);
    Command(IDM_CONTENT_PROPERTIES);
    ASSERT_TRUE(DialogDriver::done());
  }
  ASSERT_TRUE(designer::State().modified) << "the dialog's OK changed nothing";
  ASSERT_EQ(designer::SaveCatalog(main_, true), 1) << ::testing::PrintToString(designertest::g_boxes);
  // The saved text is searched, not the records, and each attribute must still directly follow the
  // one it was inserted after.
  const std::string saved = tsltest::ReadFileBytes(path);
  EXPECT_NE(saved.find("name=\"Chapters\" tone=\"warm\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("style=\"Chapter Title\" accent=\"gold\""), std::string::npos) << saved;
}

// The same page is judged twice, with only the levels prompt's flag changed in between, so the
// flag alone accounts for the different answer.
TEST_F(StylesPageTest, EditorSkipsThePageWhenItsOnlyLayoutIsChosenAndItsLevelsAreHidden) {
  // A department catalogue whose one style layout is chosen.
  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  RecordNode* layout = NewCatalogueItem(RECORD_CONTAINER | RECORD_HASMENU, "Letters");
  RecordData<CatalogueItemData>(layout)->level = 3;
  AppendToLinkedList(&tree->lists[CATALOGUE_STYLES], nullptr, layout, nullptr);
  lstrcpyA(tree->styleLayout, "Letters");
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree,
                               folder_.file("Department\\Letters.tsk").c_str()),
            1);
  FreeCatalogueTree(&tree);
  ASSERT_TRUE(Start("Editor.exe"));
  ASSERT_TRUE(SelectCatalog("Letters"));
  Click(IDC_NEXT);
  // The levels prompt is shown: the page stays, its list narrowed before the label.
  EXPECT_FALSE(designer::IsPageTrivial(designer::State().tree->lists[CATALOGUE_STYLES], "Letters", IDC_PROMPT_LEVELS));
  // NextPageFrom is asked directly, so the test learns where the walk would lead without leaving
  // the current page.
  EXPECT_EQ(designer::NextPageFrom(IDD_PAGE_GALLERY), IDD_PAGE_STYLES);
  RecordNode* levels = designer::FindPrompt(IDC_PROMPT_LEVELS);
  ASSERT_NE(levels, nullptr);
  // Set on the prompt of the open catalogue, in memory only; the file keeps the prompt as it was.
  levels->flags |= PROMPT_HIDDEN_IN_EDITING;
  EXPECT_TRUE(designer::IsPageTrivial(designer::State().tree->lists[CATALOGUE_STYLES], "Letters", IDC_PROMPT_LEVELS));
  // It matters only that the styles page is passed over, not which page comes instead.
  EXPECT_NE(designer::NextPageFrom(IDD_PAGE_GALLERY), IDD_PAGE_STYLES);
}

}  // namespace
