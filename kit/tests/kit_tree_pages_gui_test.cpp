// The pages of the project tree's own records under Xvfb, with the kit's
// code and state in the test's process: the check-box trees of an index
// term and of a topic's index list, the menu of index terms, and the
// question before a record is deleted from a tree.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "winlib/record_tree.h"
#include "common/controls/color_controls.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/html_help.h"
#include "common/controls/property_grid.h"
#include "common/settings/settings.h"
#include "common/tests/support/debug_monitor.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/text/system_error_text.h"
#include "kit/tests/kit_sheet_host.h"
#include "kit/pages/tree_pages.h"
#include "kit/panel/panel_resource.h"
#include "kit/project/kit_help.h"
#include "kit/records/command_records.h"

namespace {

using kit::Kit;
using kittest::KitSheets;
using kittest::kSheetStillOpen;

// The tree item showing the record, or null when the tree leaves it out.
HTREEITEM FindItem(HWND tree, HTREEITEM item, const RecordNode* record) {
  // The search goes depth first: a record is tested before its children, and the children before
  // the next sibling. A null start item skips the loop, so an empty tree or a leaf's missing child
  // ends the recursion with null. Records are only compared by address.
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    if (GetTreeItemRecord(tree, item) == record) return item;
    if (HTREEITEM inside = FindItem(tree, TreeView_GetChild(tree, item), record)) return inside;
  }
  return nullptr;
}
// The search starts at the first root item and covers closed branches too, so a record counts as
// shown even when its parent is not expanded.
bool InTree(HWND tree, const RecordNode* record) { return FindItem(tree, TreeView_GetRoot(tree), record) != nullptr; }

// The state image index is held from bit 12 of the item state, so 0x2000 shifted right by 12 gives
// 2. The tests read 1 as an empty check box and 2 as a checked one; 0 comes back for a record the
// tree leaves out, and so fails either comparison.
UINT CheckImage(HWND tree, const RecordNode* record) {
  HTREEITEM item = FindItem(tree, TreeView_GetRoot(tree), record);
  return item ? (TreeView_GetItemState(tree, item, TVIS_STATEIMAGEMASK) >> 12) : 0;
}

// Requests meant for Word, each as "command|state|path". The list is global because the function
// that fills it is a plain function; the fixture's SetUp empties it.
std::vector<std::string> g_wordRequests;
void RecordWordRequest(kit::KitContext&, int command, int state, const char* path) {
  g_wordRequests.push_back(std::to_string(command) + "|" + std::to_string(state) + "|" + path);
}

// The help viewer: what it was asked.
std::vector<std::string> g_helpCalls;
// Returns null, as a viewer that opened no window. A null file name is noted as an empty one, so
// an entry still has its three parts: file, command and data.
HWND WINAPI RecordHelpWithFile(HWND, LPCSTR file, UINT command, DWORD_PTR data) {
  g_helpCalls.push_back(std::string(file ? file : "") + "|" + std::to_string(command) + "|" + std::to_string(data));
  return nullptr;
}
// A viewer that opens every window it is asked for.
HWND WINAPI RecordHelpOpeningWindows(HWND, LPCSTR, UINT command, DWORD_PTR data) {
  // The file is left out here, so an entry has two parts, such as "15|706". Both viewers write to
  // the same list, and a test must compare with the form of the viewer it installed.
  g_helpCalls.push_back(std::to_string(command) + "|" + std::to_string(data));
  // The handle only has to be non-null; no window stands behind it, so nothing may be sent to it.
  return reinterpret_cast<HWND>(1);
}

// Runs a kit page in a real sheet and lets each test decide how questions are answered. A test
// builds records with the helpers below, opens a record's page with RunSheet, works the controls
// in the callback and then checks the records. The answer is static because the message box hook
// has no object to reach it through, so it is shared by all tests and set again before each one.
class TreePages : public KitSheets {
 protected:
  // Message boxes are recorded as the sheet host does, and questions get
  // answer_.
  void SetUp() override {
    // The base class goes first, so that the hook saved in previous_ is the one in force after its
    // set-up and AnswerBox replaces it.
    KitSheets::SetUp();
    answer_ = IDOK;
    previous_ = SetMessageBoxHook(AnswerBox);
    g_wordRequests.clear();
  }
  void TearDown() override {
    // Undone in the opposite order of SetUp: the earlier hook is back in place before the base
    // class takes its own set-up down.
    SetMessageBoxHook(previous_);
    KitSheets::TearDown();
  }
  static int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT type) {
    // A box is noted before it is answered, with a null text kept as an empty one, so tests can
    // count boxes as well as read them.
    calls.boxes.push_back({text ? text : "", type});
    // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, and
    // 0x24 & 0x0F leaves 4, which is MB_YESNO. Only the two yes/no kinds get the test's answer;
    // any other box, one with OK and Cancel included, is answered with OK.
    const UINT buttons = type & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? answer_ : IDOK;
  }
  static inline int answer_ = IDOK;
  MessageBoxHook previous_ = nullptr;

  // Adds an index term to a folder. The text is written before the folder is sorted, because the
  // order goes by label and the label is the term's text.
  RecordNode* Term(const char* text, RecordNode* folder) {
    RecordNode* term = Create(REC_ZEP_INDEX, 0, folder);
    lstrcpyA(RecordData<ZepIndexData>(term)->index, text);
    kit::SortChildrenByLabel(folder);
    return term;
  }
  // The property record of a topic whose children are its index entries. It is also the record
  // whose page the topic index tests open.
  RecordNode* HeadOf(RecordNode* topic) { return host_.table.FindProperty(topic, REC_ZEP_TOPICINDEX); }
  // The entry points at the term record and holds no copy of its text, so a term renamed later
  // shows its new name in TermsOf without the entry being touched.
  void Index(RecordNode* topic, RecordNode* term) {
    RecordNode* entry = Create(REC_ZEP_TOPICINDEX, 0, HeadOf(topic));
    RecordData<ZepTopicIndexData>(entry)->index = term;
  }
  // The terms of a topic's entries, in their order ("-" for an entry
  // whose term is gone).
  std::string TermsOf(RecordNode* topic) {
    // A topic without the property record gives the same empty string as one without entries, so a
    // test that needs the difference must check HeadOf itself.
    std::string terms;
    RecordNode* head = HeadOf(topic);
    for (RecordNode* entry = head ? head->child : nullptr; entry; entry = entry->next) {
      RecordNode* term = RecordData<ZepTopicIndexData>(entry)->index;
      terms += (terms.empty() ? "" : ",") + (term ? Label(term) : std::string("-"));
    }
    return terms;
  }
  RecordNode* ComboStyle(int index) {
    // Counts from 0 in the folder's order, so that 1 is the second style. An index past the end
    // gives null.
    RecordNode* style = Project()->topicStyles->child;
    while (style && index-- > 0) style = style->next;
    return style;
  }
  static std::string Labels(RecordNode* folder) {
    // Joins the labels of the direct children only, in list order, which lets a single comparison
    // check both the content and the sorting of a folder.
    std::string labels;
    for (RecordNode* record = folder->child; record; record = record->next)
      labels += (labels.empty() ? "" : ",") + Label(record);
    return labels;
  }
  // Space on the record's item, as the author checks it.
  static void ToggleCheck(HWND page, HWND tree, RecordNode* record) {
    // The key notification carries the key but no item, so the record has to be selected first for
    // the page to know which one is meant.
    SelectRecordInTree(tree, record);
    NMTVKEYDOWN space{{tree, static_cast<UINT_PTR>(GetDlgCtrlID(tree)), static_cast<UINT>(TVN_KEYDOWN)}, VK_SPACE, 0};
    // The notification goes straight to the page, as the tree would send it, so the test needs
    // neither the keyboard focus nor real key strokes.
    SendMessageA(page, WM_NOTIFY, space.hdr.idFrom, reinterpret_cast<LPARAM>(&space));
  }
};

// ---- The index term page ----

TEST_F(TreePages, AnIndexTermsTopicsAreCheckedInTheContentsFolders) {
  // One topic for each situation: one indexed in the contents, one not indexed there, one out of
  // the contents, and an auto-link topic whose entry the page must not lose.
  RecordNode* intro = NewTopic("Introduction", Project()->inToc);
  RecordNode* setup = NewTopic("Setting up", Project()->inToc);
  RecordNode* notes = NewTopic("Release notes", Project()->notInToc);
  RecordNode* definition = NewTopic("Kit", Project()->autoLink);
  ASSERT_TRUE(intro && setup && notes && definition);
  RecordNode* folder = Project()->standardIndexes;
  RecordNode* term = Term("installing", folder);
  Term("kit", folder);
  Index(intro, term);
  Index(definition, term);
  // RunSheet calls back while the sheet is up. The callback applies but closes nothing, which is
  // why kSheetStillOpen is expected as the result below.
  const INT_PTR result = RunSheet(term, [&](HWND sheet, HWND page) {
    HWND tree = GetDlgItem(page, IDC_TERM_TOPICS);
    EXPECT_EQ(Text(page, IDC_TERM_TEXT), "installing");
    // Only the contents folders and their topics are offered.
    for (RecordNode* shown : {Project()->inToc, Project()->notInToc, intro, setup, notes}) {
      EXPECT_TRUE(InTree(tree, shown)) << Label(shown);
    }
    EXPECT_FALSE(InTree(tree, Project()->autoLink));
    EXPECT_FALSE(InTree(tree, definition));
    EXPECT_EQ(CheckImage(tree, intro), 2u);
    EXPECT_EQ(CheckImage(tree, setup), 1u);
    // The term is its label as it is typed.
    Type(page, IDC_TERM_TEXT, "setting up");
    EXPECT_EQ(Label(term), "setting up");
    EXPECT_GE(calls.tocUpdates, 1);
    // Each toggle turns a box over: intro goes from 2 to 1, setup and notes from 1 to 2. The two
    // entries expected after apply come from the last two.
    ToggleCheck(page, tree, intro);
    ToggleCheck(page, tree, setup);
    ToggleCheck(page, tree, notes);
    EXPECT_EQ(CheckImage(tree, intro), 1u);
    EXPECT_EQ(CheckImage(tree, notes), 2u);
    Screenshot(sheet, "kit_page_index_term.bmp");
    Apply(page);
  });
  EXPECT_EQ(result, kSheetStillOpen);
  // The entry of the unchecked topic is removed altogether; an entry merely emptied of its term
  // would read "-" here.
  EXPECT_EQ(TermsOf(intro), "");
  EXPECT_EQ(TermsOf(setup), "setting up");
  EXPECT_EQ(TermsOf(notes), "setting up");
  // A topic the tree did not offer keeps its entry.
  EXPECT_EQ(TermsOf(definition), "setting up");
  // As "installing" the term stood before "kit"; renamed to "setting up" it belongs after it, so
  // this order shows that the folder was sorted again.
  EXPECT_EQ(Labels(folder), "kit,setting up");
  // Typing, three toggles and the apply together mark the project as changed just once.
  EXPECT_EQ(calls.dirty, 1);
}

// ---- The style assignment page ----

TEST_F(TreePages, ATopicStyleIsAssignedToTheCheckedTopics) {
  // The project's first topic style serves as its default one: the assertion further down shows
  // that a new topic starts with it.
  RecordNode* defaultStyle = Project()->topicStyles->child;
  RecordNode* reference = Create(REC_ZEP_TOPICSTYLE, 0, Project()->topicStyles);
  ASSERT_TRUE(defaultStyle && reference && reference != defaultStyle);
  RecordNode* intro = NewTopic("Introduction", Project()->inToc);
  RecordNode* setup = NewTopic("Setting up", Project()->inToc);
  RecordNode* notes = NewTopic("Release notes", Project()->notInToc);
  RecordNode* popup = NewTopic("Kit", Project()->richText);
  ASSERT_TRUE(intro && setup && notes && popup);
  auto styleOf = [](RecordNode* topic) { return RecordData<ZepTopicData>(topic)->style; };
  ASSERT_EQ(styleOf(intro), defaultStyle);
  RecordData<ZepTopicData>(setup)->style = reference;
  RecordData<ZepTopicData>(notes)->style = reference;
  // The assignment page belongs to a property record of the style, not to the style itself, so the
  // sheet is opened on this record.
  RecordNode* assign = host_.table.FindProperty(reference, REC_ZEP_STYLEASSIGN);
  ASSERT_NE(assign, nullptr);
  const INT_PTR result = RunSheet(assign, [&](HWND sheet, HWND page) {
    HWND tree = GetDlgItem(page, IDC_ASSIGN_TREE);
    ASSERT_NE(tree, nullptr) << "the page is shown";
    // The popup lies in the rich-text folder and is offered here as well, unlike the index term
    // page, which lists the contents folders only.
    for (RecordNode* shown : {intro, setup, notes, popup}) EXPECT_TRUE(InTree(tree, shown)) << Label(shown);
    EXPECT_EQ(CheckImage(tree, intro), 1u);
    EXPECT_EQ(CheckImage(tree, setup), 2u);
    EXPECT_EQ(CheckImage(tree, notes), 2u);
    EXPECT_EQ(CheckImage(tree, popup), 1u);
    // The first topic that has the style is selected.
    EXPECT_EQ(GetSelectedRecord(tree), setup);
    // Each record shows its picture beside its check box, as in the
    // project tree.
    HIMAGELIST pictures = TreeView_GetImageList(tree, TVSIL_NORMAL);
    ASSERT_NE(pictures, nullptr) << "the tree shows no record pictures";
    int width = 0, height = 0;
    EXPECT_TRUE(ImageList_GetIconSize(pictures, &width, &height));
    EXPECT_EQ(height, 16);
    // Image indexes count from 0, so the list must hold more pictures than the topic's own index
    // for that index to be valid.
    EXPECT_GT(ImageList_GetImageCount(pictures), intro->image);
    // Turns intro on and notes off. Setup stays checked and popup unchecked, so after the apply
    // all four combinations of before and after have been covered.
    ToggleCheck(page, tree, intro);
    ToggleCheck(page, tree, notes);
    EXPECT_EQ(CheckImage(tree, intro), 2u);
    EXPECT_EQ(CheckImage(tree, notes), 1u);
    Screenshot(sheet, "kit_page_style_assign.bmp");
    Apply(page);
  });
  EXPECT_EQ(result, kSheetStillOpen);
  EXPECT_EQ(styleOf(intro), reference);
  EXPECT_EQ(styleOf(setup), reference);
  // Unchecked, a topic that had the style goes back to the default one;
  // one that never had it keeps its own.
  EXPECT_EQ(styleOf(notes), defaultStyle);
  EXPECT_EQ(styleOf(popup), defaultStyle);
  EXPECT_EQ(calls.dirty, 1);
}

// ---- The topic index page ----

TEST_F(TreePages, ATopicsIndexPageChecksItsTermsOnlyInTheContents) {
  // The folder is held as a pointer to a member of the project data, so one loop body can build
  // the topic in three places. Where the tree is enabled, taking alpha off and checking beta and
  // gamma gives "beta,gamma"; where it is disabled, the topic must keep "alpha".
  const struct {
    const char* where;
    RecordNode* ZepProjectData::*folder;
    bool enabled;
    const char* afterApply;
  } cases[] = {
      {"in the contents", &ZepProjectData::inToc, true, "beta,gamma"},
      {"inside a topic not in the contents", &ZepProjectData::notInToc, true, "beta,gamma"},
      {"a rich-text popup", &ZepProjectData::richText, false, "alpha"},
  };
  RecordNode* standard = Project()->standardIndexes;
  RecordNode* alpha = Term("alpha", standard);
  RecordNode* beta = Term("beta", standard);
  // Placed in another index folder than alpha and beta, so the test also covers a term checked
  // outside the standard folder.
  RecordNode* gamma = Term("gamma", Project()->helpIndexes);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    RecordNode* parent = Project()->*c.folder;
    // For this case the topic goes one level deeper, under a topic instead of directly in the
    // folder: the page must be enabled by the branch a topic lies in, not just by its direct
    // parent.
    if (c.folder == &ZepProjectData::notInToc) parent = NewTopic("Parent", parent);
    RecordNode* topic = NewTopic("Topic", parent);
    ASSERT_NE(HeadOf(topic), nullptr);
    Index(topic, alpha);
    RunSheet(HeadOf(topic), [&](HWND sheet, HWND page) {
      HWND tree = GetDlgItem(page, IDC_TOPIC_INDEX_TREE);
      EXPECT_EQ(IsWindowEnabled(tree) != FALSE, c.enabled);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, IDC_TOPIC_INDEX_LABEL)) != FALSE, c.enabled);
      // Apply is still carried out on the disabled page, because applying it must not wipe the
      // entries it would not let the author change.
      if (!c.enabled) {
        Apply(page);
        return;
      }
      for (RecordNode* shown : {standard, Project()->assocIndexes, Project()->helpIndexes, alpha, beta, gamma})
        EXPECT_TRUE(InTree(tree, shown)) << Label(shown);
      // The term the topic already has is selected when the page opens, so the author lands on it.
      EXPECT_EQ(GetSelectedRecord(tree), alpha);
      EXPECT_EQ(CheckImage(tree, alpha), 2u);
      EXPECT_EQ(CheckImage(tree, beta), 1u);
      ToggleCheck(page, tree, alpha);
      ToggleCheck(page, tree, beta);
      ToggleCheck(page, tree, gamma);
      if (c.folder == &ZepProjectData::inToc) Screenshot(sheet, "kit_page_topic_index.bmp");
      Apply(page);
    });
    EXPECT_EQ(TermsOf(topic), c.afterApply);
  }
}

TEST_F(TreePages, TermsAreRenamedInTheTopicsIndexTree) {
  RecordNode* topic = NewTopic("Topic", Project()->inToc);
  RecordNode* standard = Project()->standardIndexes;
  RecordNode* printing = Term("printing", standard);
  Term("margins", standard);
  // The cases run in this order on the same records. The last one renames the term for good, so
  // the two that expect "margins,printing" have to come before it. The folder has no typed text
  // because it must not open an editor at all.
  const struct {
    RecordNode* record;
    const char* typed;
    bool editable;
    const char* labels;
    int dirty;
  } cases[] = {
      {standard, nullptr, false, "margins,printing", 0},
      {printing, "printing", true, "margins,printing", 0},
      {printing, "a4 paper", true, "a4 paper,margins", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "a folder");
    // Set back for each case, since the count expected below is for one rename and not for the
    // whole loop.
    calls.dirty = 0;
    RunSheet(HeadOf(topic), [&](HWND, HWND page) {
      HWND tree = GetDlgItem(page, IDC_TOPIC_INDEX_TREE);
      // A tree view opens its label editor only while it has the focus.
      SetFocus(tree);
      HWND edit = TreeView_EditLabel(tree, FindItem(tree, TreeView_GetRoot(tree), c.record));
      EXPECT_EQ(edit != nullptr, c.editable);
      // Without this return the folder's case would go on to write its null text into an editor
      // that does not exist.
      if (!edit) return;
      EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 255);
      SetWindowTextA(edit, c.typed);
      // FALSE ends the edit and keeps the typed text; TRUE would throw it away.
      TreeView_EndEditLabelNow(tree, FALSE);
      tsltest::PumpPendingMessages();
      // The tree shows the folder sorted again.
      HTREEITEM first = TreeView_GetChild(tree, FindItem(tree, TreeView_GetRoot(tree), standard));
      // Takes the part of the expected list before its first comma, so "a4 paper,margins" gives
      // "a4 paper", which must now be the first item under the folder.
      EXPECT_EQ(Label(GetTreeItemRecord(tree, first)), std::string(c.labels).substr(0, std::string(c.labels).find(',')));
    });
    EXPECT_EQ(Labels(standard), c.labels);
    EXPECT_EQ(calls.dirty, c.dirty);
  }
}

TEST_F(TreePages, TheIndexMenuAddsATermAndOpensItForRenaming) {
  RecordNode* topic = NewTopic("Topic", Project()->inToc);
  RecordNode* standard = Project()->standardIndexes;
  RecordNode* zoom = Term("zoom", standard);
  Term("anchors", standard);
  RunSheet(HeadOf(topic), [&](HWND, HWND page) {
    HWND tree = GetDlgItem(page, IDC_TOPIC_INDEX_TREE);
    // From a term, the new term goes into the term's folder.
    SelectRecordInTree(tree, zoom);
    // The menu command is called directly with the record it was opened on. The new term becomes
    // the selection, which is how the test gets hold of it.
    kit::DoTopicIndexMenu(kit::Kit(), page, zoom, CMD_NEW, 0, 0);
    RecordNode* made = GetSelectedRecord(tree);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, standard);
    EXPECT_EQ(Label(made), "<<new index entry>>");
    // The tree hands out its edit control only while a label is being edited, so a non-zero answer
    // means the new term is open for its name.
    EXPECT_NE(SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0), 0);
    // TRUE cancels the edit, so the new term keeps its first label, and that label is what the
    // folder's order is checked with.
    TreeView_EndEditLabelNow(tree, TRUE);
    EXPECT_EQ(calls.dirty, 1);
  });
  EXPECT_EQ(Labels(standard), "<<new index entry>>,anchors,zoom");
}

TEST_F(TreePages, TheIndexMenuDeletesATermAndItsEntriesAfterAsking) {
  RecordNode* topic = NewTopic("Topic", Project()->inToc);
  RecordNode* other = NewTopic("Other", Project()->notInToc);
  RecordNode* standard = Project()->standardIndexes;
  RecordNode* doomed = Term("obsolete", standard);
  RecordNode* kept = Term("current", standard);
  // Both entries are on another topic than the one whose page is open, so the deletion has to
  // reach through the whole project.
  Index(other, doomed);
  Index(other, kept);
  const struct {
    int answer;
    bool deleted;
  } cases[] = {{IDCANCEL, false}, {IDYES, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    std::string question;
    RunSheet(HeadOf(topic), [&](HWND, HWND page) {
      HWND tree = GetDlgItem(page, IDC_TOPIC_INDEX_TREE);
      SelectRecordInTree(tree, doomed);
      // The dialog keeps SendMessageA from returning until it is answered, so what to do with it
      // has to be arranged before the key is sent.
      WhenWindowAppears("Please confirm", [&](HWND dialog) {
        question = Text(dialog, IDC_DELETE_REFERENCES);
        if (c.answer == IDCANCEL) Screenshot(dialog, "kit_confirm_delete_index_term.bmp");
        PostMessageA(dialog, WM_COMMAND, c.answer, 0);
      });
      // The tree's Delete key.
      NMTVKEYDOWN key{{tree, IDC_TOPIC_INDEX_TREE, static_cast<UINT>(TVN_KEYDOWN)}, VK_DELETE, 0};
      SendMessageA(page, WM_NOTIFY, IDC_TOPIC_INDEX_TREE, reinterpret_cast<LPARAM>(&key));
      tsltest::PumpPendingMessages();
      // In the second pass the record is already gone. InTree only compares its address with those
      // the tree holds and does not read through it.
      EXPECT_EQ(InTree(tree, doomed), !c.deleted);
    });
    // The text is set from inside the dialog's callback, so this also shows that the question
    // appeared in both passes.
    EXPECT_EQ(question, "The item you are about to delete is referenced by other items");
    EXPECT_EQ(Labels(standard), c.deleted ? "current" : "current,obsolete");
    // Deleting the term clears the reference but leaves the topic's entry in its place, so the
    // list reads "-,current" and not just "current".
    EXPECT_EQ(TermsOf(other), c.deleted ? "-,current" : "obsolete,current");
  }
}

TEST_F(TreePages, FoldersOfTheIndexMenuAreNeitherDeletedNorRenamed) {
  RecordNode* topic = NewTopic("Topic", Project()->inToc);
  RecordNode* standard = Project()->standardIndexes;
  std::vector<std::string>& helpCalls = g_helpCalls;
  // SetUp does not empty this list, and entries of an earlier test would upset the count below.
  helpCalls.clear();
  SetHtmlHelpFunction(RecordHelpWithFile);
  lstrcpyA(Kit().helpFile, "C:\\kit\\zep.chm");
  RunSheet(HeadOf(topic), [&](HWND, HWND page) {
    HWND tree = GetDlgItem(page, IDC_TOPIC_INDEX_TREE);
    // Both commands are sent to a folder, and neither may do anything: the folder stays in the
    // tree, no editor opens and nothing is marked as changed.
    for (int command : {CMD_DELETE, CMD_RENAME}) kit::DoTopicIndexMenu(kit::Kit(), page, standard, command, 0, 0);
    EXPECT_TRUE(InTree(tree, standard));
    EXPECT_EQ(SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0), 0);
    kit::DoTopicIndexMenu(kit::Kit(), page, standard, CMD_HELP, 0, 0);
  });
  // The viewer function outlasts the sheet and the fixture, so it is taken out again before the
  // test ends.
  SetHtmlHelpFunction(nullptr);
  ASSERT_EQ(helpCalls.size(), 1u);
  // The folder accepts this one command: the viewer is asked once, with the kit's help file, the
  // command and the number of the page.
  EXPECT_EQ(helpCalls[0], "C:\\kit\\zep.chm|15|724");
  EXPECT_EQ(calls.dirty, 0);
}

// No help file found at start (here the program folder named is too long
// to be held whole): Help says why in a box, and the viewer is asked for
// no file.
TEST_F(TreePages, HelpWithoutAHelpFileSaysWhyAndAsksTheViewerNothing) {
  // The program folder is written as a user setting below. This object keeps that value in a
  // registry of the test's own, and the assertion stops the test when it is not in force.
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  // Three characters and MAX_PATH (260) more make 263, which is over the 259 that fit beside the
  // ending zero.
  const std::string tooLong = "C:\\" + std::string(MAX_PATH, 'p');
  ASSERT_TRUE(WriteOption(tooLong.c_str(), "ProgramDir"));
  // A name is put there first, so that finding it empty afterwards shows that the failed search
  // cleared it and left no old path to be used.
  lstrcpyA(Kit().helpFile, "C:\\kit\\zep.chm");
  // The monitor has to exist before the search, because the reason is written to the debug output
  // while the search runs.
  tsltest::DebugMonitor monitor;
  kit::FindKitHelpFile(Kit());
  const std::string why = "Can't look for \"zep.chm\" in the program folder \"" + tooLong +
                          "\": its path is longer than the 259 characters a path can hold";
  EXPECT_EQ(std::string(Kit().helpFile), "");
  EXPECT_EQ(monitor.text(), "Tessaline: " + why + "\r\n");
  RecordNode* topic = NewTopic("Topic", Project()->inToc);
  g_helpCalls.clear();
  SetHtmlHelpFunction(RecordHelpWithFile);
  RunSheet(HeadOf(topic), [&](HWND, HWND page) {
    kit::DoTopicIndexMenu(kit::Kit(), page, Project()->standardIndexes, CMD_HELP, 0, 0);
  });
  SetHtmlHelpFunction(nullptr);
  EXPECT_TRUE(g_helpCalls.empty());
  // The reason found at start is kept until Help is chosen and then shown in the box, after a
  // sentence saying what failed.
  ASSERT_EQ(calls.boxes.size(), 1u);
  EXPECT_EQ(calls.boxes[0].text, "The help can't be opened.\r\n" + why);
  EXPECT_EQ(calls.boxes[0].type, UINT(MB_OK | MB_ICONWARNING));
}

// ---- The context string page ----

TEST_F(TreePages, AContextStringInvokesTheOneCheckedTopic) {
  RecordNode* intro = NewTopic("Introduction", Project()->inToc);
  RecordNode* options = NewTopic("Options", Project()->notInToc);
  RecordNode* definition = NewTopic("Kit", Project()->autoLink);
  RecordNode* popup = Create(REC_ZEP_TOPICTEXT, 0, Project()->textOnly);
  RecordNode* url = Create(REC_ZEP_URL, 0, Project()->inToc);
  ASSERT_TRUE(intro && options && definition && popup && url);
  RecordNode* file = Create(REC_ZEP_HEADERFILE, 0, Project()->headerFiles);
  RecordNode* context = Create(REC_ZEP_CONTEXTSTRING, 0, file);
  lstrcpyA(RecordData<ZepContextStringData>(context)->name, "IDH_OPTIONS");
  // What the author checks (or only selects), and the topic it gives.
  const struct {
    const char* name;
    RecordNode* check;
    RecordNode* select;
    RecordNode* topic;
  } cases[] = {
      {"another topic checked", options, nullptr, options},
      {"a text-only popup checked", popup, nullptr, popup},
      {"the check taken off, a topic selected", nullptr, intro, intro},
      {"the check taken off, a folder selected", nullptr, Project()->inToc, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from intro, because the apply of the case before has changed the stored
    // topic.
    RecordData<ZepContextStringData>(context)->topic = intro;
    RunSheet(context, [&](HWND sheet, HWND page) {
      HWND tree = GetDlgItem(page, IDC_CONTEXT_TOPICS);
      EXPECT_EQ(GetSelectedRecord(tree), intro);
      EXPECT_EQ(CheckImage(tree, intro), 2u);
      EXPECT_TRUE(InTree(tree, popup));
      // Auto-link topics and URL entries can't be invoked by a context string and are left out of
      // the tree, while the text-only popup is offered.
      EXPECT_FALSE(InTree(tree, definition));
      EXPECT_FALSE(InTree(tree, url));
      if (c.check) {
        // Only one topic can be checked: checking another takes intro's check off without a second
        // key, as the two images below show.
        ToggleCheck(page, tree, c.check);
        EXPECT_EQ(CheckImage(tree, intro), 1u);
        EXPECT_EQ(CheckImage(tree, c.check), 2u);
        if (c.check == options) Screenshot(sheet, "kit_page_context_string.bmp");
      } else {
        ToggleCheck(page, tree, intro);
        SelectRecordInTree(tree, c.select);
      }
      Apply(page);
    });
    EXPECT_EQ(RecordData<ZepContextStringData>(context)->topic, c.topic);
  }
}

// ---- URL entries and text-only popups ----

TEST_F(TreePages, AUrlEntrysTitleAndSymbolShowAtOnce) {
  RecordNode* url = Create(REC_ZEP_URL, 0, Project()->inToc);
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(url->image, 14);
  RunSheet(url, [&](HWND sheet, HWND page) {
    HWND list = GetDlgItem(page, IDC_URL_SYMBOL);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 42);
    // The selected row is the record's picture number, so a row in this list and the image field
    // are the same number.
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 14);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 18);
    Type(page, IDC_URL_TITLE, "Our web site");
    EXPECT_EQ(Label(url), "Our web site");
    SendMessageA(list, LB_SETCURSEL, 7, 0);
    // A list box sends no LBN_SELCHANGE when its selection is set by LB_SETCURSEL, so the test
    // sends the notification that a click would have caused.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_URL_SYMBOL, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(url->image, 7);
    EXPECT_GE(calls.tocUpdates, 2);
    Type(page, IDC_URL_ADDRESS, "https://example.org/");
    Screenshot(sheet, "kit_page_url.bmp");
    Apply(page);
  });
  EXPECT_STREQ(RecordData<ZepUrlData>(url)->url, "https://example.org/");
  EXPECT_EQ(calls.dirty, 1);
}

TEST_F(TreePages, ANewUrlEntryFollowsTheSelectedRecord) {
  RecordNode* folder = Project()->inToc;
  RecordNode* first = NewTopic("First", folder);
  RecordNode* open = NewTopic("Open", folder);
  RecordNode* inside = NewTopic("Inside", open);
  RecordNode* last = NewTopic("Last", folder);
  // The flag makes this topic an open one, and that alone decides whether a new entry goes inside
  // it or after it.
  open->flags |= RECORD_EXPANDED;
  // With First, Open and Last in the folder, a selected folder or no selection puts the entry
  // after Last, and First puts it after First. The open topic takes it as its first child, ahead
  // of Inside, so nothing comes before it.
  const struct {
    const char* name;
    RecordNode* selected;
    RecordNode* parent;
    RecordNode* before;  // the record it follows, none when first
  } cases[] = {
      {"the folder selected", folder, folder, last},
      {"a topic selected", first, folder, first},
      {"an open topic selected", open, open, nullptr},
      {"nothing selected", nullptr, folder, last},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int done = 0;
    calls.dirty = 0;
    RecordNode* url = kit::AddUrlRecord(Kit(), nullptr, nullptr, c.selected, &done);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(url->parent, c.parent);
    EXPECT_EQ(url->prev, c.before);
    EXPECT_EQ(calls.dirty, 1);
    // The deletion needs the address of the list's head, since the entry may be the first child.
    // It is removed so that each case finds the same tree.
    RecordNode** list = url->parent ? &url->parent->child : nullptr;
    host_.table.DeleteFromLinkedList(list, url, url, 0);
  }
  EXPECT_EQ(inside->parent, open);
}

TEST_F(TreePages, TextOnlyPopupsAreAddedOnlyInTheirFolder) {
  std::vector<std::string>& helpCalls = g_helpCalls;
  helpCalls.clear();
  SetHtmlHelpFunction(RecordHelpOpeningWindows);
  RecordNode* folder = Project()->textOnly;
  int done = 0;
  RecordNode* one = kit::AddTopicTextRecord(Kit(), nullptr, nullptr, folder, &done);
  // The selected record is a popup and not the folder; the new one must become its sibling and not
  // its child.
  RecordNode* two = kit::AddTopicTextRecord(Kit(), nullptr, nullptr, one, &done);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(two->parent, folder);
  // The second popup takes the next number after the first, so the numbers run on without a gap.
  EXPECT_EQ(RecordData<ZepTopicTextData>(two)->id, RecordData<ZepTopicTextData>(one)->id + 1);
  EXPECT_EQ(Label(one), "<<untitled topic>>");
  EXPECT_EQ(Label(two), "<<untitled topic>>");
  bool explained = false;
  // Arranged before the call, because the dialog is answered while AddTopicTextRecord is still
  // running.
  WhenWindowAppears("Adding a new topic to the project", [&](HWND dialog) {
    explained = true;
    Screenshot(dialog, "kit_add_topic_hint.bmp");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  done = 0;
  // Outside the text-only folder nothing is made: the result is null, done keeps its 0 and the
  // folder stays empty.
  EXPECT_EQ(kit::AddTopicTextRecord(Kit(), nullptr, nullptr, Project()->inToc, &done), nullptr);
  SetHtmlHelpFunction(nullptr);
  EXPECT_TRUE(explained);
  // The dialog's help pane shows how topics are added.
  EXPECT_NE(std::find(helpCalls.begin(), helpCalls.end(), "15|706"), helpCalls.end());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Project()->inToc->child, nullptr);
}

// ---- Meta tags ----

TEST_F(TreePages, MetaTagsAreAddedEditedAndDeletedOnTheirGrid) {
  RecordNode* topic = NewTopic("Topic", Project()->inToc);
  RecordNode* head = host_.table.FindProperty(topic, REC_ZEP_TOPICMETAHEADER);
  ASSERT_NE(head, nullptr);
  RecordNode* keywords = Create(REC_ZEP_TOPICMETARULE, 0, head);
  lstrcpyA(RecordData<ZepTopicMetaRuleData>(keywords)->name, "keywords");
  lstrcpyA(RecordData<ZepTopicMetaRuleData>(keywords)->content, "kit, help");
  RunSheet(head, [&](HWND sheet, HWND page) {
    HWND grid = GetDlgItem(page, IDC_META_GRID);
    EXPECT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 1);
    // The new row is selected as soon as it is made, which is how the test finds its record, and
    // its name starts as "untitled".
    SendMessageA(page, WM_COMMAND, CMD_NEW_META, 0);
    tsltest::PumpPendingMessages();
    EXPECT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 2);
    RecordNode* made = GetSelectedListRecord(grid);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(RecordData<ZepTopicMetaRuleData>(made)->name, "untitled");
    // The new row's name is open for typing.
    HWND editor = GetFocus();
    // The grid's editor holds the focus while a row is open for typing, so the focus window is the
    // field to write in.
    ASSERT_NE(editor, nullptr);
    SetWindowTextA(editor, "author");
    // Ends the edit so that the typed name reaches the record; the check that follows is made
    // before any apply.
    SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
    EXPECT_STREQ(RecordData<ZepTopicMetaRuleData>(made)->name, "author");
    Screenshot(sheet, "kit_page_meta_tags.bmp");
    // The delete command works on the selected row, so the older tag has to be selected or the new
    // one would go.
    SelectRecordInListBox(grid, keywords);
    SendMessageA(page, WM_COMMAND, CMD_DELETE, 0);
    EXPECT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 1);
    Apply(page);
  });
  ASSERT_NE(head->child, nullptr);
  EXPECT_STREQ(RecordData<ZepTopicMetaRuleData>(head->child)->name, "author");
  EXPECT_EQ(head->child->next, nullptr);
  EXPECT_GE(calls.dirty, 3);
}

// ---- Tabbed topics ----

TEST_F(TreePages, ATabbedTopicsPageStoresTitleStyleFontSizeAndColours) {
  RecordNode* folder = Project()->notInToc;
  int done = 0;
  RecordNode* zulu = kit::AddTopicTabRecord(Kit(), nullptr, nullptr, folder, &done);
  ASSERT_NE(zulu, nullptr);
  lstrcpyA(RecordData<ZepTopicTabData>(zulu)->title, "Zulu");
  RecordNode* alpha = NewTopic("Alpha", folder);
  // Puts Alpha before Zulu. The later rename to "Aardvark" has to turn this order round for the
  // last check of the folder to hold.
  kit::SortChildrenByLabel(folder);
  ASSERT_EQ(folder->child, alpha);
  auto* data = RecordData<ZepTopicTabData>(zulu);
  lstrcpyA(data->font, "Nowhere Sans");  // not installed: offered all the same
  RecordNode* second = Create(REC_ZEP_TOPICSTYLE, 0, Project()->topicStyles);
  lstrcpyA(RecordData<ZepTopicStyleData>(second)->title, "Tabs");
  // From here on only what the page does is counted, not the making of the records above.
  calls.dirty = 0;
  RunSheet(zulu, [&](HWND sheet, HWND page) {
    EXPECT_EQ(Text(page, IDC_TOPICTAB_FONT), "Nowhere Sans");
    EXPECT_EQ(Text(page, IDC_TOPICTAB_SIZE), "8");
    // No insert or delete conventions: the sheet keeps its buttons.
    EXPECT_TRUE(Shown(sheet, IDCANCEL));
    EXPECT_FALSE(Shown(sheet, IDC_SHEET_DELETE));
    // An emptied title shows the placeholder as the label, so the record stays visible in the
    // project tree.
    Type(page, IDC_TOPICTAB_TITLE, "");
    EXPECT_EQ(Label(zulu), "<<untitled topic>>");
    Type(page, IDC_TOPICTAB_TITLE, "Aardvark");
    EXPECT_EQ(Label(zulu), "Aardvark");
    // Choices count from 0: entry 4 of the sizes is the 10 expected below, and entry 1 of the
    // styles is the "Tabs" style made above.
    Choose(page, IDC_TOPICTAB_SIZE, 4);
    Choose(page, IDC_TOPICTAB_STYLE, 1);
    SendDlgItemMessageA(page, IDC_TOPICTAB_ACTIVE_BACK, COLORDLGM_SETCOLOR, 0, RGB(0, 0, 128));
    Screenshot(sheet, "kit_page_tabbed_topic.bmp");
    Apply(page);
  });
  EXPECT_STREQ(data->title, "Aardvark");
  EXPECT_EQ(data->size, 10);
  EXPECT_EQ(data->style, ComboStyle(1));
  EXPECT_EQ(data->aback, RGB(0, 0, 128));
  // This colour was not touched on the page and must pass through the apply unchanged. RGB()
  // leaves the top byte at zero, so the value can't be mistaken for a chosen colour.
  EXPECT_EQ(data->atext, 0x80000000u);
  EXPECT_STREQ(data->font, "Nowhere Sans");
  // Its folder is sorted again by the new title.
  EXPECT_EQ(folder->child, zulu);
  EXPECT_EQ(calls.dirty, 1);
}

int CALLBACK TakeFirstTextFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM found) {
  // Returning 1 asks for the next font and 0 ends the listing. Symbol fonts and faces beginning
  // with "@", the ones for vertical text, are passed over.
  if (font->lfCharSet == SYMBOL_CHARSET || font->lfFaceName[0] == '@') return 1;
  *reinterpret_cast<std::string*>(found) = font->lfFaceName;
  return 0;
}

// An installed face in lower case: the list shows it in the machine's case.
std::string InstalledFaceInLowerCase() {
  std::string face;
  LOGFONTA wanted{};
  // With DEFAULT_CHARSET and no face name, fonts of every character set are listed. The result
  // stays empty if none of them is suitable, and the test using it checks for that.
  wanted.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExA(screen, &wanted, reinterpret_cast<FONTENUMPROCA>(TakeFirstTextFace),
                      reinterpret_cast<LPARAM>(&face), 0);
  ReleaseDC(nullptr, screen);
  // The cast matters for bytes above 127: as a signed char they would be negative, and tolower is
  // not defined for those.
  for (char& c : face) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return face;
}

TEST_F(TreePages, ATabbedTopicKeepsItsFaceAsItWasWrittenWhenNoOtherIsChosen) {
  int done = 0;
  RecordNode* tabs = kit::AddTopicTabRecord(Kit(), nullptr, nullptr, Project()->notInToc, &done);
  ASSERT_NE(tabs, nullptr);
  auto* data = RecordData<ZepTopicTabData>(tabs);
  const std::string installed = InstalledFaceInLowerCase();
  ASSERT_FALSE(installed.empty());
  const struct {
    std::string face;
    bool listed;  // shown selected (in any case); else nothing is selected
  } cases[] = {
      {"", false},        // none: no installed face is taken for it
      {installed, true},  // kept in its own case
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    lstrcpyA(data->font, c.face.c_str());
    RunSheet(tabs, [&](HWND, HWND page) {
      const LRESULT chosen = SendDlgItemMessageA(page, IDC_TOPICTAB_FONT, CB_GETCURSEL, 0, 0);
      EXPECT_EQ(chosen != CB_ERR, c.listed);
      // The list may write the face in another case than the record does, so this comparison
      // ignores case, while the one after the apply is exact.
      EXPECT_EQ(lstrcmpiA(Text(page, IDC_TOPICTAB_FONT).c_str(), c.face.c_str()), 0);
      Apply(page);
    });
    // The page must not write the list's spelling back: a face stored in lower case stays in lower
    // case as long as no other is chosen.
    EXPECT_EQ(std::string(data->font), c.face);
  }
}

TEST_F(TreePages, ANewTabbedTopicLandsByTheSelectedRecord) {
  RecordNode* inToc = Project()->inToc;
  RecordNode* notInToc = Project()->notInToc;
  RecordNode* chapter = NewTopic("Chapter", inToc);
  RecordNode* end = NewTopic("End", inToc);
  RecordNode* mango = NewTopic("Mango", notInToc);
  // In the contents the author sets the order, so the new record follows the selected one, or
  // comes last when the folder is selected. Out of the contents the folder is sorted, and the
  // selected topic has no say in the place.
  const struct {
    const char* name;
    RecordNode* selected;
    RecordNode* parent;
    RecordNode* before;
  } cases[] = {
      {"a topic in the contents", chapter, inToc, chapter},
      {"the contents folder", inToc, inToc, end},
      {"the folder out of the contents: sorted", notInToc, notInToc, nullptr},
      {"a topic out of the contents: sorted", mango, notInToc, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int done = 0;
    RecordNode* tab = kit::AddTopicTabRecord(Kit(), nullptr, nullptr, c.selected, &done);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tab->parent, c.parent);
    EXPECT_EQ(tab->prev, c.before);  // "<<untitled topic>>" sorts first
    // A tabbed topic is of use only with the records for its tabs and index entries, so both must
    // exist as soon as it is made.
    EXPECT_NE(host_.table.FindProperty(tab, REC_ZEP_TABHEADER), nullptr);
    EXPECT_NE(host_.table.FindProperty(tab, REC_ZEP_TOPICINDEX), nullptr);
    host_.table.DeleteFromLinkedList(&tab->parent->child, tab, tab, 0);
  }
}

// What the tabs grid shows in a column of the row of `tab`.
std::string GridCell(HWND page, RecordNode* tab, int column) {
  // Asks the page for a cell as a list view does when it draws one. The record travels in lParam,
  // and the page answers by setting the text pointer.
  NMLVDISPINFOA info{};
  info.hdr.hwndFrom = GetDlgItem(page, IDC_TABS_GRID);
  info.hdr.idFrom = IDC_TABS_GRID;
  info.hdr.code = LVN_GETDISPINFOA;
  info.item.mask = LVIF_TEXT;
  info.item.iSubItem = column;
  info.item.lParam = reinterpret_cast<LPARAM>(tab);
  SendMessageA(page, WM_NOTIFY, IDC_TABS_GRID, reinterpret_cast<LPARAM>(&info));
  // The structure starts zeroed, so the pointer stays null if the page gives no text and an empty
  // string results. The text is copied before the structure goes out of scope.
  return info.item.pszText ? info.item.pszText : "";
}

void EndCellEdit(HWND page, RecordNode* tab, int column, const char* text) {
  // Reports a finished cell edit to the page directly, so no editor has to be open. The page gets
  // the record, the column and the new text in the notification.
  NMLVDISPINFOA info{};
  info.hdr.hwndFrom = GetDlgItem(page, IDC_TABS_GRID);
  info.hdr.idFrom = IDC_TABS_GRID;
  info.hdr.code = LVN_ENDLABELEDITA;
  info.item.mask = LVIF_TEXT;
  info.item.iSubItem = column;
  info.item.lParam = reinterpret_cast<LPARAM>(tab);
  // The structure has no const pointer for the text. The tests pass string literals, so the page
  // may only read it.
  info.item.pszText = const_cast<char*>(text);
  SendMessageA(page, WM_NOTIFY, IDC_TABS_GRID, reinterpret_cast<LPARAM>(&info));
}

TEST_F(TreePages, ATabShowsAnAddressTypedInOrATopicChosen) {
  RecordNode* intro = NewTopic("Introduction", Project()->inToc);
  RecordNode* options = NewTopic("Options", Project()->inToc);
  int done = 0;
  RecordNode* tabbed = kit::AddTopicTabRecord(Kit(), nullptr, nullptr, Project()->inToc, &done);
  RecordNode* head = host_.table.FindProperty(tabbed, REC_ZEP_TABHEADER);
  ASSERT_NE(head, nullptr);
  // Typed into the second column: (text, url kept, topic kept).
  const struct {
    const char* typed;
    const char* url;
    bool topicKept;
    const char* shown;
  } typing[] = {
      {"http://example.org/a.htm", "http://example.org/a.htm", false, "http://example.org/a.htm"},
      {"Introduction", "", true, "Introduction"},
      {"FILE:///C|/help/b.htm", "FILE:///C|/help/b.htm", false, "FILE:///C|/help/b.htm"},
      {"https://example.org/", "https://example.org/", false, "https://example.org/"},
  };
  RunSheet(head, [&](HWND sheet, HWND page) {
    HWND grid = GetDlgItem(page, IDC_TABS_GRID);
    SendMessageA(page, WM_COMMAND, CMD_NEW_TAB, 0);
    tsltest::PumpPendingMessages();
    // Closes the editor that the new tab opens. Nothing was typed, so the tab keeps the name
    // "untitled".
    SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
    RecordNode* tab = GetSelectedListRecord(grid);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(GridCell(page, tab, 0), "untitled");
    EXPECT_EQ(GridCell(page, tab, 1), "");
    EndCellEdit(page, tab, 0, "Start");
    for (const auto& t : typing) {
      SCOPED_TRACE(t.typed);
      // The topic is set before each entry, so that a null afterwards shows the typed address
      // dropped it. "Introduction" is what the cell shows for that topic, so typing it keeps the
      // link and stores no address.
      RecordData<ZepTabRuleData>(tab)->topic = intro;
      EndCellEdit(page, tab, 1, t.typed);
      EXPECT_STREQ(RecordData<ZepTabRuleData>(tab)->url, t.url);
      EXPECT_EQ(RecordData<ZepTabRuleData>(tab)->topic, t.topicKept ? intro : nullptr);
      EXPECT_EQ(GridCell(page, tab, 1), t.shown);
    }
    // The editor's button chooses a topic, which drops the address.
    WhenWindowAppears("Check topic to link to", [&](HWND chooser) {
      HWND tree = GetDlgItem(chooser, IDC_CHECK_TOPIC_TREE);
      SelectRecordInTree(tree, options);
      PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    });
    // The low word names the grid and the high word the column whose button is pressed, here the
    // second one.
    SendMessageA(page, GENERICEDITM_PRESSBUTTON, MAKEWPARAM(IDC_TABS_GRID, 1), 0);
    tsltest::PumpPendingMessages();
    EXPECT_EQ(RecordData<ZepTabRuleData>(tab)->topic, options);
    EXPECT_STREQ(RecordData<ZepTabRuleData>(tab)->url, "");
    EXPECT_EQ(GridCell(page, tab, 1), "Options");
    Screenshot(sheet, "kit_page_tabs.bmp");
    Apply(page);
  });
  ASSERT_NE(head->child, nullptr);
  EXPECT_STREQ(RecordData<ZepTabRuleData>(head->child)->name, "Start");
}

// ---- Program header files ----

struct Report {
  int level;
  UINT id;
};
std::vector<Report> g_reports;
int __cdecl RecordReport(int level, HINSTANCE, LPCSTR text, ...) {
  // The message is passed as a string resource number in place of a text pointer, so the pointer
  // is turned back into a number and must not be read as text. The values for the message's
  // placeholders are ignored.
  g_reports.push_back({level, static_cast<UINT>(reinterpret_cast<uintptr_t>(text))});
  return 0;
}

std::string ContextNames(RecordNode* file) {
  std::string names;
  for (RecordNode* context = file->child; context; context = context->next)
    names += (names.empty() ? "" : ",") + std::string(RecordData<ZepContextStringData>(context)->name);
  return names;
}

// A quoted name, control and high bytes, a define without a name, a line
// of "=" only and a zero byte inside a line.
const char kOddBytes[] = "#define \"IDH Q\" 7\n\x01\xff#define\n=\n#define IDH_B\0AD 9\n";

TEST_F(TreePages, HeaderFilesGiveTheirContextIdsAndKeepTheirTopics) {
  // Each case holds lines that count and lines that don't. Among the C defines, 0x10 and 12 are
  // taken, while a value of 0, a word and a line without "#define" are not. In the third case 5,
  // &H1F (31) and $ff (255) are taken, and "abc" and -3 are not. The expected names are sorted,
  // not in file order.
  const struct {
    const char* name;
    std::string text;
    const char* contexts;
  } cases[] = {
      {"C defines",
       "#define IDH_START 0x10\r\n#define IDH_ZERO 0\r\n  #DEFINE\tIDH_TAB   12 // tab\r\n"
       "#define IDH_WORD abc\r\nconst IDH_IGNORED=4;\r\n",
       "IDH_START,IDH_TAB"},
      {"dataFlex", "DEFINE IDH_FLEX FOR 12\nDEFINE IDH_NOT_FOR 12\n", "IDH_FLEX"},
      {"Pascal and Basic",
       "const\n  IDH_PAS = 5;\nGlobal Const IDH_VB = &H1F ' vb\nPublic Const IDH_HEX=$ff\n"
       "IDH_BAD = abc\nIDH_NEG = -3\n",
       "IDH_HEX,IDH_PAS,IDH_VB"},
      {"quoted and odd bytes", std::string(kOddBytes, sizeof(kOddBytes) - 1), "IDH Q"},
  };
  RecordNode* topic = NewTopic("Start", Project()->inToc);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.file("app.h");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.text));
    RecordNode* file = Create(REC_ZEP_HEADERFILE, 0, Project()->headerFiles);
    lstrcpyA(RecordData<ZepHeaderFileData>(file)->href, path.c_str());
    // A string from an earlier reading, with a topic and its name in lower case. Reading the file
    // again must hand the topic on to IDH_START, whatever the case, and drop the old string where
    // the file has no such name.
    RecordNode* old = Create(REC_ZEP_CONTEXTSTRING, 0, file);
    lstrcpyA(RecordData<ZepContextStringData>(old)->name, "idh_start");
    RecordData<ZepContextStringData>(old)->topic = topic;
    kit::ReadHeaderFileContexts(kit::Kit(), file);
    EXPECT_EQ(ContextNames(file), c.contexts);
    for (RecordNode* context = file->child; context; context = context->next) {
      const bool renamedFromOld = lstrcmpiA(RecordData<ZepContextStringData>(context)->name, "idh_start") == 0;
      // Only the string that matches the old one may have a topic; a new name starts without one.
      EXPECT_EQ(RecordData<ZepContextStringData>(context)->topic, renamedFromOld ? topic : nullptr);
      EXPECT_EQ(context->parent, file);
    }
    host_.table.DeleteFromLinkedList(&Project()->headerFiles->child, file, file, 0);
  }
}

TEST_F(TreePages, AHostileHeaderFileIsCutAndReported) {
  kit::g_table.ReportMessage = RecordReport;
  g_reports.clear();
  // One name of 604 characters and one line of 3000 "=" signs, to pass the limits on a name and on
  // a line.
  std::string text = "#define IDH_" + std::string(600, 'L') + " 1\n" + std::string(3000, '=') + "\n";
  // With the long name above this makes eleven more than the limit. The values start at 1, because
  // a define with the value 0 is not taken and would spoil the count.
  for (int i = 0; i < kit::kMaxHeaderContexts + 10; ++i) text += "#define IDH_" + std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  const std::string path = folder_.file("huge.h");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, text));
  // Making the record with a path already reads the file, so the strings are there without a call
  // of ReadHeaderFileContexts.
  RecordNode* file = Create(REC_ZEP_HEADERFILE, reinterpret_cast<WPARAM>(path.c_str()), Project()->headerFiles);
  int count = 0;
  size_t longest = 0;
  for (RecordNode* context = file->child; context; context = context->next) {
    ++count;
    longest = std::max(longest, strlen(RecordData<ZepContextStringData>(context)->name));
  }
  EXPECT_EQ(count, kit::kMaxHeaderContexts);
  EXPECT_EQ(longest, static_cast<size_t>(kit::kHeaderContextNameChars));
  // One warning covers all the defines left out, not one for each.
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].level, REPORT_WARNING);
  EXPECT_EQ(g_reports[0].id, static_cast<UINT>(IDS_HEADER_TOO_MANY));

  // A file that is gone leaves the strings as they were, reported.
  g_reports.clear();
  lstrcpyA(RecordData<ZepHeaderFileData>(file)->href, folder_.file("gone.h").c_str());
  // The result 0 and the strings still in place go together: the old ones may be dropped only
  // after the file has been read.
  EXPECT_EQ(kit::ReadHeaderFileContexts(kit::Kit(), file), 0);
  EXPECT_NE(file->child, nullptr);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].id, static_cast<UINT>(IDS_HEADER_UNREADABLE));
}

// ---- Documents ----

void SetMacroTemplates(const std::string& folder) {
  HKEY key;
  // This is the key where Visual Basic's SaveSetting keeps a program's values, so the test writes
  // the setting as a Word macro would.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\Tessaline\\Options", 0,
                            nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size includes the ending zero, as the registry expects it for a REG_SZ value.
  RegSetValueExA(key, "ZepTemplates", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 static_cast<DWORD>(folder.size() + 1));
  RegCloseKey(key);
}

TEST_F(TreePages, ANewDocumentIsRecordedOnlyWhenWordCanMakeIt) {
  const std::string templates = folder_.file("templates");
  CreateDirectoryA(templates.c_str(), nullptr);
  // A folder with a template's name, a "~$" file such as Word keeps beside an open document, and a
  // text file must all stay out of the list, which leaves two entries.
  CreateDirectoryA((templates + "\\folder.dot").c_str(), nullptr);
  for (const char* name : {"manual.dot", "~$manual.dot", "letter.dot", "notes.txt"})
    ASSERT_TRUE(tsltest::WriteFileBytes(templates + "\\" + name, "template"));
  SetMacroTemplates(templates);
  lstrcpyA(Project()->templatePath, "letter.dot");
  const std::string documents = folder_.file("Documents");
  RecordNode* existing = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>((documents + "\\Guide.doc").c_str()),
                                Project()->documents);
  ASSERT_NE(existing, nullptr);
  // Index 1 is manual.dot and index 0 letter.dot. The first three cases are refused with a box and
  // leave the sheet open. The last one loses the typed folder and extension: "drafts\Chapter
  // one.txt" is recorded as "Chapter one.doc" in Documents.
  const struct {
    const char* name;
    const char* typed;
    int templateIndex;  // in the sorted list; -1 none
    const char* box;    // the error shown; null when the document is made
  } cases[] = {
      {"no name", "", 1, "You must specify the name of the new document"},
      {"a document of the project in other case", "guide", 1, "The document guide.doc is already in the project!"},
      {"no template chosen", "chapter", -1, "The document template \"%T\\\" does not exist"},
      {"a folder and another extension", "drafts\\Chapter one.txt", 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.boxes.clear();
    // Cleared for each case, since the page reports an accepted document through this field and an
    // older one would look like success.
    Kit().commandRecords.currentDocument = nullptr;
    // The draft has no path and lies in no folder. It only carries the page; the record kept in
    // the project is another one, so the draft is deleted after each case.
    RecordNode* draft = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(""), nullptr);
    const INT_PTR result = RunSheet(draft, [&](HWND sheet, HWND page) {
      HWND list = GetDlgItem(page, IDC_DOCUMENT_TEMPLATE);
      EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);   // letter.dot, manual.dot
      EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);  // the project's template
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(c.templateIndex), 0);
      Type(page, IDC_DOCUMENT_NAME, c.typed);
      if (!c.box) Screenshot(sheet, "kit_page_new_document.bmp");
      Click(sheet, IDOK);
    });
    RecordNode* head = draft;
    host_.table.DeleteAllFromLinkedList(&head);
    if (c.box) {
      EXPECT_EQ(result, kSheetStillOpen);
      ASSERT_EQ(calls.boxes.size(), 1u);
      std::string expected = c.box;
      // The templates folder is known only while the test runs, so "%T" in the table stands for
      // it.
      if (size_t at = expected.find("%T"); at != std::string::npos) expected.replace(at, 2, templates);
      EXPECT_EQ(calls.boxes[0].text, expected);
      EXPECT_EQ(Kit().commandRecords.currentDocument, nullptr);
      continue;
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(calls.boxes.empty());
    ASSERT_NE(Kit().commandRecords.currentDocument, nullptr);
    EXPECT_EQ(std::string(RecordData<ZepDocumentData>(Kit().commandRecords.currentDocument)->href), documents + "\\Chapter one.doc");
    EXPECT_EQ(Kit().commandRecords.currentDocument->parent, Project()->documents);
    // The project began with letter.dot. The template chosen for an accepted document becomes the
    // project's own, and its full path is kept for making the file.
    EXPECT_STREQ(Project()->templatePath, "manual.dot");
    EXPECT_EQ(std::string(Kit().commandRecords.newDocumentTemplate), templates + "\\manual.dot");
    // Word makes the file; the page only proved it could be written.
    EXPECT_EQ(GetFileAttributesA((documents + "\\Chapter one.doc").c_str()), INVALID_FILE_ATTRIBUTES);
  }
  SetMacroTemplates("");
}

// A templates folder the system stops listing midway (a share dropped) is
// named with the reason: the page offers the templates found before that,
// not a shorter list as if it were all.
TEST_F(TreePages, ATemplatesFolderNotListedToItsEndIsNamedWithTheReason) {
  const std::string templates = folder_.file("templates");
  CreateDirectoryA(templates.c_str(), nullptr);
  for (const char* name : {"letter.dot", "unlisted.doc", "zebra.dot"})
    ASSERT_TRUE(tsltest::WriteFileBytes(templates + "\\" + name, "template"));
  SetMacroTemplates(templates);
  calls.boxes.clear();
  RecordNode* draft = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(""), nullptr);
  {
    // The listing fails only within this block, so removing the draft and setting the folder back
    // run as usual.
    const tsltest::ListingStopsShort stops;
    // The sheet is cancelled at once: the message has to come from opening the page, not from
    // accepting it.
    RunSheet(draft, [&](HWND sheet, HWND) { Click(sheet, IDCANCEL); });
  }
  RecordNode* head = draft;
  host_.table.DeleteAllFromLinkedList(&head);
  SetMacroTemplates("");
  ASSERT_EQ(calls.boxes.size(), 1u);
  EXPECT_EQ(calls.boxes[0].text, "The templates folder \"" + templates + "\" (" +
                                     tsl::SystemErrorText(tsltest::kListingFault) +
                                     ") could not be read to its end: only the templates found before that are offered.");
}

TEST_F(TreePages, AnUntitledProjectTakesNoDocuments) {
  Kit().untitled = 1;
  // The refusal comes as one box and a null result, and no sheet is opened for the document.
  EXPECT_EQ(kit::AddNewDocument(kit::Kit(), nullptr, nullptr), nullptr);
  ASSERT_EQ(calls.boxes.size(), 1u);
  EXPECT_EQ(calls.boxes[0].text, "Can't add documents while the project is untitled.\r\nPlease save the project first");
}

RecordNode* g_madeDocument = nullptr;
std::string g_sheetTitle;
// The sheet as the new document's page leaves it after OK.
INT_PTR TSL_API MakeDocumentSheet(RecordNode*, LPCSTR title) {
  g_sheetTitle = title;
  ZepProjectData* project = kit::OpenProjectData(kit::Kit());
  // Makes the record under the project's documents and leaves it in currentDocument, where
  // AddNewDocument finds it once the sheet returns IDOK.
  kit::Kit().commandRecords.currentDocument = kit::CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>("C:\\p\\Documents\\new.doc"),
                                                                reinterpret_cast<LPARAM>(project->documents));
  g_madeDocument = kit::Kit().commandRecords.currentDocument;
  return IDOK;
}

TEST_F(TreePages, AnAcceptedNewDocumentIsAskedOfWord) {
  const kit::KitWordSeam seam{RecordWordRequest, nullptr, nullptr};
  // The seam is a local object, so it is taken out again below, before the test's end destroys it.
  kit::SetKitWordSeam(Kit(), &seam);
  kit::g_table.ShowGenericProperties = MakeDocumentSheet;
  // Set on purpose, so that the null found afterwards shows that a new document clears the field.
  Kit().commandRecords.currentField = Project()->documents;
  Kit().untitled = 0;
  RecordNode* made = kit::AddNewDocument(kit::Kit(), nullptr, nullptr);
  kit::SetKitWordSeam(Kit(), nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made, g_madeDocument);
  EXPECT_EQ(g_sheetTitle, "Properties for the new document");
  EXPECT_EQ(Kit().commandRecords.currentField, nullptr);
  EXPECT_EQ(calls.dirty, 1);
  // One request is made, with the path of the new record: command 300 and state 1.
  EXPECT_EQ(g_wordRequests, std::vector<std::string>{"300|1|C:\\p\\Documents\\new.doc"});
}

TEST_F(TreePages, AMovedFileKeepsItsNameOrExtension) {
  const std::string from = folder_.file("manual.doc");
  const std::string archive = folder_.file("archive");
  CreateDirectoryA(archive.c_str(), nullptr);
  // A typed folder gets the old file name added, and a name without extension gets ".doc". Moving
  // to the same path changes nothing. When a move fails, the author is asked whether the record
  // should take the new path all the same: yes stores it, no keeps the old one.
  const struct {
    const char* name;
    std::string typed;
    int answer;  // to a failed move
    INT_PTR result;
    std::string path;  // the record's path afterwards
    bool moved;
  } cases[] = {
      {"to a folder", archive, IDYES, IDOK, archive + "\\manual.doc", true},
      {"to a name without extension", folder_.file("handbook"), IDYES, IDOK, folder_.file("handbook.doc"), true},
      {"to the same path", from, IDYES, IDCANCEL, from, false},
      {"failed, re-pointed anyway", folder_.file("nowhere\\x.doc"), IDYES, IDOK, folder_.file("nowhere\\x.doc"), false},
      {"failed, kept", folder_.file("nowhere\\x.doc"), IDNO, IDCANCEL, from, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, because a case that moved the file has taken it away from this
    // path.
    ASSERT_TRUE(tsltest::WriteFileBytes(from, "document"));
    RecordNode* document = Create(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(from.c_str()), Project()->documents);
    answer_ = c.answer;
    calls.boxes.clear();
    INT_PTR result = 0;
    WhenWindowAppears("Move \"manual.doc\" to", [&](HWND dialog) {
      EXPECT_EQ(Text(dialog, IDC_MOVE_PATH), from);
      SetDlgItemTextA(dialog, IDC_MOVE_PATH, c.typed.c_str());
      if (c.moved && c.typed == archive) Screenshot(dialog, "kit_move_file.bmp");
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      // A refused move leaves the dialog up; it is cancelled then.
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    calls.dirty = 0;
    kit::MoveDocumentFile(kit::Kit(), nullptr, nullptr, document);
    // MoveDocumentFile's outcome is read from whether the project was marked as changed, so dirty
    // has to be set to 0 just before the call.
    result = calls.dirty ? IDOK : IDCANCEL;
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(std::string(RecordData<ZepDocumentData>(document)->href), c.path);
    // After a move, or when the record kept its old path, the file must exist there. Only the
    // record pointed at "nowhere" names a file that is missing.
    EXPECT_EQ(GetFileAttributesA(c.path.c_str()) != INVALID_FILE_ATTRIBUTES, c.moved || c.path == from);
    const bool failed = c.path != from && !c.moved;
    // A failed move asks once. In the last case the record keeps its old path, so "failed" comes
    // out false although the question was asked; the IDNO answer covers that case.
    EXPECT_EQ(calls.boxes.size(), failed || c.answer == IDNO ? 1u : 0u);
    // Brings the file back to its first path, so that the archive folder and the other names are
    // free again.
    if (c.moved) MoveFileA(c.path.c_str(), from.c_str());
    host_.table.DeleteFromLinkedList(&Project()->documents->child, document, document, 0);
  }
}

// ---- Master and slave projects ----

TEST_F(TreePages, ChangingTheMasterDropsTheLinksIntoItOnlyWhenAgreed) {
  RecordNode* master = Project()->masterSlave;
  ASSERT_NE(master, nullptr);
  RecordNode* head = host_.table.FindProperty(master, REC_ZEP_EXTERNAL);
  ASSERT_NE(head, nullptr);
  // The question is only about links that point into the old master. Without any, the new path is
  // stored unasked, even though the answer waiting is no.
  const struct {
    const char* name;
    bool linked;
    int answer;
    const char* stored;
    bool linkKept;
  } cases[] = {
      {"no links: nothing asked", false, IDNO, "C:\\system\\main.zep", false},
      {"links, the author says no", true, IDNO, "C:\\old\\master.zep", true},
      {"links, the author says yes", true, IDYES, "C:\\system\\main.zep", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lstrcpyA(RecordData<ZepMasterSlaveData>(master)->href, "C:\\old\\master.zep");
    RecordNode* external = c.linked ? Create(REC_ZEP_EXTERNAL, 0, head) : nullptr;
    RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
    RecordData<ZepLinkData>(link)->topic = external;
    answer_ = c.answer;
    calls.boxes.clear();
    RunSheet(master, [&](HWND sheet, HWND page) {
      EXPECT_EQ(Text(page, IDC_MASTER_PATH), "C:\\old\\master.zep");
      // The same path in other case is no change.
      Type(page, IDC_MASTER_PATH, "c:\\OLD\\master.zep");
      // Paths are compared without regard to case, so retyping the same one in other letters must
      // not put the links at risk.
      EXPECT_TRUE(calls.boxes.empty());
      Type(page, IDC_MASTER_PATH, "C:\\system\\main.zep");
      // After a no the field shows the old path again, so the page and the record don't differ.
      EXPECT_EQ(Text(page, IDC_MASTER_PATH), c.stored);
      if (c.linked && c.answer == IDYES) Screenshot(sheet, "kit_page_master.bmp");
    });
    // The callback did not press Apply, so the path was stored as soon as it was typed and agreed
    // to.
    EXPECT_STREQ(RecordData<ZepMasterSlaveData>(master)->href, c.stored);
    EXPECT_EQ(calls.boxes.size(), c.linked ? 1u : 0u);
    EXPECT_EQ(head->child != nullptr, c.linkKept);
    EXPECT_EQ(RecordData<ZepLinkData>(link)->topic != nullptr, c.linkKept);
    // Takes away what the refusal left behind, so that the next case starts with no external
    // topics.
    host_.table.DeleteAllFromLinkedList(&head->child);
  }
}

TEST_F(TreePages, TheLinksPageSaysWhetherThisIsTheMaster) {
  RecordNode* master = Project()->masterSlave;
  RecordNode* head = host_.table.FindProperty(master, REC_ZEP_EXTERNAL);
  RecordNode* slave = Create(REC_ZEP_SLAVEFILE, reinterpret_cast<WPARAM>("C:\\system\\slave.zep"), master);
  ASSERT_TRUE(head && slave);
  // A slave record has its own list of external topics, separate from that of the master record
  // above it.
  RecordNode* slaveHead = host_.table.FindProperty(slave, REC_ZEP_EXTERNAL);
  ASSERT_NE(slaveHead, nullptr);
  RecordNode* topic = Create(REC_ZEP_EXTERNAL, 0, slaveHead);
  lstrcpyA(RecordData<ZepExternalData>(topic)->title, "Slave topic");
  // The first two cases open the same list and differ only in the master's path, so the text must
  // follow that path. The third opens the slave's list, the only one that holds the topic.
  const struct {
    RecordNode* head;
    const char* masterPath;
    const char* text;
  } cases[] = {
      {head, "", "This is the master system,  links to it from this project are internal."},
      {head, "C:\\system\\main.zep", "Topics being linked to by this project:"},
      {slaveHead, "", "Topics being linked to by this project:"},
  };
  for (const auto& c : cases) {
    lstrcpyA(RecordData<ZepMasterSlaveData>(master)->href, c.masterPath);
    RunSheet(c.head, [&](HWND sheet, HWND page) {
      EXPECT_EQ(Text(page, IDC_EXTERNAL_TEXT), c.text);
      HWND tree = GetDlgItem(page, IDC_EXTERNAL_TREE);
      EXPECT_EQ(InTree(tree, topic), c.head == slaveHead);
      if (c.head == slaveHead) Screenshot(sheet, "kit_page_external_topics.bmp");
    });
  }
}

// ---- Deleting a record from a tree ----

TEST_F(TreePages, TheDeleteQuestionSaysWhatIsReferencedAndDropsIt) {
  // Yes deletes the item with its children and drops the references to them. With children there
  // is also a no, which deletes the item alone: "children stay" drops the topic's reference and
  // keeps the child's. Cancel drops nothing.
  const struct {
    const char* name;
    bool children;
    bool referenced;
    bool childReferenced;
    int answer;
    INT_PTR result;
    bool topicDropped, childDropped;
  } cases[] = {
      {"a lone topic, no", false, true, false, IDCANCEL, IDCANCEL, false, false},
      {"a lone topic, yes", false, true, false, IDYES, IDYES, true, false},
      {"children go too", true, false, true, IDYES, IDYES, false, true},
      {"children stay", true, true, true, IDNO, IDNO, true, false},
      {"cancelled", true, true, true, IDCANCEL, IDCANCEL, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordNode* topic = NewTopic("Parent", Project()->inToc);
    RecordNode* child = c.children ? NewTopic("Child", topic) : nullptr;
    RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
    // The child is referenced from a context string and the parent from a link, so that each
    // reference can be checked on its own.
    RecordNode* context = Create(REC_ZEP_CONTEXTSTRING, 0, Create(REC_ZEP_HEADERFILE, 0, Project()->headerFiles));
    RecordData<ZepLinkData>(link)->topic = c.referenced ? topic : nullptr;
    RecordData<ZepContextStringData>(context)->topic = c.childReferenced ? child : nullptr;
    std::string lines[2];
    bool threeButtons = false;
    WhenWindowAppears("Please confirm", [&](HWND dialog) {
      lines[0] = Text(dialog, IDC_DELETE_REFERENCES);
      lines[1] = Text(dialog, IDC_DELETE_CHILD_REFERENCES);
      // The no button exists only in the form of the question used for an item with children.
      threeButtons = GetDlgItem(dialog, IDNO) != nullptr;
      if (c.children && c.answer == IDNO) Screenshot(dialog, "kit_confirm_delete_children.bmp");
      if (!c.children && c.answer == IDCANCEL) Screenshot(dialog, "kit_confirm_delete.bmp");
      PostMessageA(dialog, WM_COMMAND, c.answer, 0);
    });
    EXPECT_EQ(kit::ConfirmDeleteRecord(Kit(), nullptr, topic), c.result);
    EXPECT_EQ(threeButtons, c.children);
    EXPECT_EQ(lines[0], c.referenced ? "The item you are about to delete is referenced by other items"
                                     : "The item you are about to delete is not referenced by any other items");
    EXPECT_EQ(lines[1], !c.children ? ""
                        : c.childReferenced
                            ? "The child items of the item you are about to delete are referenced by other items"
                            : "The child items of the item you are about to delete are not referenced by any other items");
    // A link that had no topic from the start would read as dropped, so only references that were
    // set are checked.
    if (c.referenced) {
      EXPECT_EQ(RecordData<ZepLinkData>(link)->topic == nullptr, c.topicDropped);
    }
    if (c.childReferenced) {
      EXPECT_EQ(RecordData<ZepContextStringData>(context)->topic == nullptr, c.childDropped);
    }
  }
}

TEST_F(TreePages, ADeletedStyleGivesWayToTheFirstOther) {
  RecordNode* first = Project()->topicStyles->child;
  RecordNode* second = Create(REC_ZEP_TOPICSTYLE, 0, Project()->topicStyles);
  RecordNode* topic = NewTopic("Styled", Project()->inToc);
  RecordData<ZepTopicData>(topic)->style = first;
  EXPECT_GE(kit::CountRecordReferences(Kit().project, first), 1);
  // The style being dropped is still in the folder, and stands first in it. The replacement
  // therefore has to be the first style other than this one, or the topic would point back at it.
  kit::DropRecordReferences(Kit().project, first);
  EXPECT_EQ(RecordData<ZepTopicData>(topic)->style, second);
  // The topic was moved to another style rather than cleared, and nothing in the project refers to
  // the old style any more.
  EXPECT_EQ(kit::CountRecordReferences(Kit().project, first), 0);
}

// ---- The kit's message boxes ----

TEST_F(TreePages, AMessageNamingALongPathShowsItWhole) {
  // Longer than any buffer a message was once made in, with the string's
  // own text after the path.
  std::string path = "C:\\Projects";
  while (path.size() < 1500) path += "\\A folder of the company's manuals";
  path += "\\Guide.zep";
  // The path fills the place in the string resource. The box has only an OK button, so the hook
  // answers IDOK, and that answer is handed back to the caller.
  EXPECT_EQ(kit::KitMessageBox(nullptr, IDS_CANT_READ_PROJECT, path.c_str(), MB_OK | MB_ICONERROR), IDOK);
  ASSERT_EQ(calls.boxes.size(), 1u);
  // The text after the path must be there as well: a message cut at some length would lose it
  // first.
  EXPECT_EQ(calls.boxes[0].text, "Can't read " + path + "\r\nInvalid format or corrupted file");
}

}  // namespace
