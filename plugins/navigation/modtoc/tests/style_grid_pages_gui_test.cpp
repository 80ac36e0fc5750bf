// The toolbar contents' link and heading style pages: the CSS rule grid
// with its rows from modtoc's strings. Each row is a css-rule child of the
// record while the page is open; the value a row takes is what the list
// pages' CSS gets, the link rules per pseudo-class without their prefix.
#include <map>
#include <string>

#include "common/controls/property_grid_state.h"
#include "record_page_double.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/style_grid_page_ids.h"

namespace {

// CollectDeclaration gets no context argument that could name a destination, so the collected
// pairs go to this global. DeclarationsFor clears it before each collection, and a property set
// twice keeps its last value.
std::map<std::string, std::string> g_declarations;
void TSL_API CollectDeclaration(RecordNode*, const char* name, const char* value) { g_declarations[name] = value; }

// Drives an open page through messages to its grid: a row is found by its css-rule name, edited in
// the grid's own editor, and read back as the declarations the record gives for a selector.
// OpenDefault comes first, since the other helpers use the page_, record_ and proc_ it sets.
class StyleGridPage : public pagetest::PluginPageTest {
 public:
  // Hides the base class's template and returns void, which the ASSERT macros need. The record is
  // in record_ before the page opens, so TearDown frees it even when opening fails.
  void OpenDefault(int dialog, DLGPROC proc) {
    proc_ = proc;
    record_ = reinterpret_cast<RecordNode*>(proc(nullptr, RECM_CREATE, 0, 0));
    ASSERT_NE(record_, nullptr);
    ASSERT_NE(Open(dialog, proc, record_), nullptr);
  }
  HWND Grid() { return GetDlgItem(page_, IDC_STYLE_GRID); }
  int Rows() { return static_cast<int>(SendMessageA(Grid(), LB_GETCOUNT, 0, 0)); }
  RecordNode* Rule(int row) {
    // A row's item data is the pointer to its rule record, so the row must exist in the grid; the
    // -1 of RowNamed must not reach here.
    return reinterpret_cast<RecordNode*>(SendMessageA(Grid(), LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  }
  int RowNamed(const char* name) {
    for (int row = 0; row < Rows(); ++row) {
      // Compares the record's full name, "hover:color", and not the shown "color", which several
      // groups may share.
      if (strcmp(RecordData<CssRuleData>(Rule(row))->name, name) == 0) return row;
    }
    return -1;
  }
  PropertyRow* GridRow(int row) {
    PropertyRow* found = GridState(Grid())->rows;
    // Rows form a linked list, so the index is reached by walking; a list that is too short gives
    // null.
    for (int i = 0; found && i < row; ++i) found = found->next;
    return found;
  }
  std::string Shown(int row, int column) { return GridCellText(Grid(), GridRow(row), column); }
  // The editor the grid opens on the row's value; empty when refused.
  std::string EditorOf(int row) {
    SendMessageA(Grid(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(Grid(), PROPERTYM_BEGINEDIT, 1, 0);
    tsltest::PumpPendingMessages();
    for (HWND child = GetWindow(Grid(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[32] = "";
      GetClassNameA(child, name, sizeof name);
      // The scroll bar can also be a visible child of the grid, so it is passed over; the next
      // visible child is the editor.
      if (IsWindowVisible(child) && strcmp(name, "ScrollBar") != 0) return name;
    }
    return "";
  }
  void SetValue(int row, const char* text) {
    SendMessageA(Grid(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(Grid(), PROPERTYM_BEGINEDIT, 1, 0);
    for (HWND child = GetWindow(Grid(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (IsWindowVisible(child)) SetWindowTextA(child, text);
    }
    // The edit is ended before the messages are pumped, so the row's new value is in place when
    // the test reads it.
    SendMessageA(Grid(), PROPERTYM_ENDEDIT, 0, 0);
    tsltest::PumpPendingMessages();
  }
  // What the list pages' CSS gets for the selector.
  std::map<std::string, std::string> DeclarationsFor(const char* selector) {
    g_declarations.clear();
    // A zeroed string serves as the storage of the receiving node, header and tag data together,
    // and frees it on return.
    std::string record(sizeof(RecordNode) + sizeof(TagRecord), '\0');
    auto* node = reinterpret_cast<RecordNode*>(record.data());
    lstrcpynA(RecordData<TagRecord>(node)->name, selector, sizeof RecordData<TagRecord>(node)->name);
    BuildContext context{};
    context.services.SetTagValue = CollectDeclaration;
    // Record messages carry the record in the window parameter, hence the cast; the receiving node
    // and the build context follow.
    proc_(reinterpret_cast<HWND>(record_), RECM_ADDCSS, reinterpret_cast<WPARAM>(node),
          reinterpret_cast<LPARAM>(&context));
    return g_declarations;
  }

  DLGPROC proc_ = nullptr;
};

using Declarations = std::map<std::string, std::string>;

TEST_F(StyleGridPage, TheLinkGridShowsFourGroupsAndGivesEachPseudoClassItsRules) {
  OpenDefault(IDD_LINK_STYLE, reinterpret_cast<DLGPROC>(DoTslTocLinkMsgs));
  // Four groups of seven rows, a heading and six properties each: Hover's heading is row 14 and
  // its color, the last of the group, row 20.
  ASSERT_EQ(Rows(), 28);
  for (int heading : {0, 7, 14, 21}) EXPECT_TRUE(Rule(heading)->flags & PRF_BOLD) << heading;
  EXPECT_EQ(Shown(14, 0), "Hover");
  const int hoverColor = RowNamed("hover:color");
  ASSERT_EQ(hoverColor, 20);
  EXPECT_EQ(Shown(hoverColor, 0), "color") << "the pseudo-class is the group's";
  EXPECT_EQ(EditorOf(hoverColor), "DD_COLORDLG");
  SendMessageA(Grid(), PROPERTYM_ENDEDIT, 0, 0);
  EXPECT_FALSE(Screenshot("link_style_page.bmp").empty());

  // Restarts the count so that it covers the two edits below and nothing from opening the page or
  // its editor.
  dirty_ = 0;
  SetValue(hoverColor, "#FF0000");
  SetValue(RowNamed("link:text-decoration"), "none");
  EXPECT_EQ(dirty_, 2);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(Rows(), 28) << "the open page keeps a row for every property";
  EXPECT_EQ(DeclarationsFor("a.TslToolbarLink:hover"), (Declarations{{"color", "#FF0000"}}));
  EXPECT_EQ(DeclarationsFor("a.TslToolbarLink:link"), (Declarations{{"text-decoration", "none"}}));
  // No visited row was given a value, so its selector gets no declarations at all.
  EXPECT_EQ(DeclarationsFor("a.TslToolbarLink:visited"), Declarations{});
}

TEST_F(StyleGridPage, TheHeadingGridOffersEachPropertysEditor) {
  OpenDefault(IDD_HEAD_STYLE, reinterpret_cast<DLGPROC>(DoTslTocHeadMsgs));
  ASSERT_EQ(Rows(), 91);
  EXPECT_EQ(Shown(0, 0), "Font");
  EXPECT_FALSE(Screenshot("head_style_page.bmp").empty());
  const struct {
    const char* property;
    const char* editor;
  } cases[] = {
      {"text-indent", "Edit"},
      {"list-style-image", "DD_FILE"},
      {"background-color", "DD_COLORDLG"},
      {"text-align", "DD_COMBOEX"},
  };
  for (const auto& c : cases) {
    const int row = RowNamed(c.property);
    ASSERT_GE(row, 0) << c.property;
    EXPECT_EQ(EditorOf(row), c.editor) << c.property;
    // Closes this editor before the next row's is opened, because EditorOf answers with the first
    // visible child it meets.
    SendMessageA(Grid(), PROPERTYM_ENDEDIT, 0, 0);
  }
  EXPECT_EQ(EditorOf(0), "") << "a group heading is no property";

  SetValue(RowNamed("text-indent"), "2em");
  ASSERT_TRUE(Apply());
  EXPECT_EQ(DeclarationsFor("h2.TslToolbarHead"), (Declarations{{"text-indent", "2em"}}));
  // Opening and closing the four editors without a change marks nothing; the one mark is from
  // text-indent.
  EXPECT_EQ(dirty_, 1);
}

}  // namespace
