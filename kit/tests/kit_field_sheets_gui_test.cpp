// The first pages of the field records' sheets under Xvfb, with the kit's
// code and state in the test's process: what a page does to the sheet
// around it (the buttons of a new record or of one opened from its Word
// field, OK, Delete, the tutorial topic), what it stores on apply, and
// what it keeps live as it is typed.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/tests/support/combo_font_check.h"
#include "common/tests/support/tree_item_text.h"
#include "kit/pages/kit_pages.h"
#include "kit/tests/kit_fixtures.h"
#include "kit/tests/kit_sheet_host.h"
#include "kit/project/kit_options.h"
#include "kit/panel/command_in_progress.h"
#include "kit/records/command_records.h"

namespace {

using kit::Kit;
using kittest::KitSheets;
using kittest::kSheetStillOpen;

ZepTopicData* TopicData(RecordNode* topic) { return RecordData<ZepTopicData>(topic); }

// ---- Topics ----

TEST_F(KitSheets, TheSheetShowsTheButtonsOfWhatItEdits) {
  // The help topic needs the tutorial: a new record with it on expects 800, an existing one in a
  // command 801, and an existing one outside a command none (0).
  const struct {
    bool isNew;
    int inCommand;
    int tutorial;
    bool cancel, secondCancel, remove;
    int helpTopic;
  } cases[] = {
      {true, 1, 0, false, true, false, 0},
      {false, 1, 0, true, false, true, 0},
      {false, 0, 0, true, false, false, 0},
      {true, 0, 1, false, true, false, 800},
      {false, 1, 1, true, false, true, 801},
      {false, 0, 1, true, false, false, 0},
  };
  // One filed topic serves all the rows for existing records, while the rows for new ones each
  // create their own with no folder.
  RecordNode* existing = NewTopic("Getting started", Project()->inToc);
  for (const auto& c : cases) {
    RecordNode* topic = c.isNew ? Create(REC_ZEP_TOPIC, 0, nullptr) : existing;
    ASSERT_NE(topic, nullptr);
    Kit().command.inCommand = c.inCommand;
    Kit().tutorial = c.tutorial;
    // Cleared for each row, since the last row expects 0 straight after a row that leaves 801
    // here.
    calls.helpTopic = 0;
    const INT_PTR result = RunSheet(topic, [&](HWND sheet, HWND) {
      SCOPED_TRACE(testing::Message() << "new " << c.isNew << " in command " << c.inCommand << " tutorial "
                                      << c.tutorial);
      EXPECT_EQ(Shown(sheet, IDCANCEL), c.cancel);
      EXPECT_EQ(Shown(sheet, IDC_SHEET_CANCEL), c.secondCancel);
      EXPECT_EQ(Shown(sheet, IDC_SHEET_DELETE), c.remove);
      EXPECT_TRUE(Shown(sheet, IDOK));
      EXPECT_EQ(calls.helpTopic, c.helpTopic);
    });
    // The script closes nothing, so the sheet must still be open when it ends.
    EXPECT_EQ(result, kSheetStillOpen);
    if (c.isNew) {
      // The topic was created outside any folder, so the test deletes it itself. The call takes
      // the address of a list head, hence the local pointer instead of the outer variable.
      RecordNode* head = topic;
      host_.table.DeleteAllFromLinkedList(&head);
    }
  }
}

// The same draft goes through the sheet twice. OK without a title must raise one warning and leave
// the sheet open; OK with a title must close it and store the title.
TEST_F(KitSheets, ANewTopicIsNotKeptWithoutATitle) {
  RecordNode* draft = Create(REC_ZEP_TOPIC, 0, nullptr);
  ASSERT_NE(draft, nullptr);
  RecordNode* firstStyle = Project()->topicStyles->child;
  // Cleared so that the style seen in the combo, and stored in the end, can come from nowhere but
  // the page's own choice.
  TopicData(draft)->style = nullptr;
  Kit().command.inCommand = 1;
  const INT_PTR refused = RunSheet(draft, [&](HWND sheet, HWND page) {
    // A record without a style gets the first one when the page opens.
    EXPECT_EQ(ComboRecord(page, IDC_TOPIC_STYLE), firstStyle);
    EXPECT_EQ(Text(page, IDC_TOPIC_TITLE), "");
    Click(sheet, IDOK);
  });
  EXPECT_EQ(refused, kSheetStillOpen);
  ASSERT_EQ(calls.boxes.size(), 1u);
  EXPECT_EQ(calls.boxes[0].text, "You need to enter the title text for this new topic");
  // The type also carries the box's button bits, so the icon is masked out before it is compared.
  EXPECT_EQ(calls.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));

  const INT_PTR accepted = RunSheet(draft, [&](HWND sheet, HWND page) {
    Type(page, IDC_TOPIC_TITLE, "Installing the kit");
    Screenshot(sheet, "kit_page_topic_new.bmp");
    Click(sheet, IDOK);
  });
  EXPECT_EQ(accepted, IDOK);
  // The count runs on from the refused attempt, so a total still at 1 means that the accepted one
  // raised no box.
  EXPECT_EQ(calls.boxes.size(), 1u);
  EXPECT_STREQ(TopicData(draft)->title, "Installing the kit");
  // Nobody touched the style combo, so this shows that OK also stores the style the page picked by
  // itself.
  EXPECT_EQ(TopicData(draft)->style, firstStyle);
  RecordNode* head = draft;
  host_.table.DeleteAllFromLinkedList(&head);
}

// Three things happen at different times: the label follows each edit at once, while the stored
// data and the topic's place in the folder are checked after the apply.
TEST_F(KitSheets, ATopicsTitleIsItsLabelAsItIsTypedAndItsFolderStaysSorted) {
  RecordNode* folder = Project()->notInToc;
  RecordNode* alpha = NewTopic("Alpha", folder);
  RecordNode* gamma = NewTopic("Gamma", folder);
  ASSERT_TRUE(alpha && gamma);
  ASSERT_EQ(folder->child, alpha);
  // Added behind the existing style, this one becomes entry 1 of the style combo, which is the
  // entry chosen further down.
  RecordNode* second = Create(REC_ZEP_TOPICSTYLE, 0, Project()->topicStyles);
  ASSERT_NE(second, nullptr);
  lstrcpyA(RecordData<ZepTopicStyleData>(second)->title, "Reference");
  // The two options start at opposite values, so that one click on each box proves both
  // directions: close goes from 1 to 0 and delete from 0 to 1.
  Kit().options.autoClose = 1;
  Kit().options.autoDelete = 0;
  const INT_PTR result = RunSheet(gamma, [&](HWND sheet, HWND page) {
    EXPECT_TRUE(Checked(page, IDC_OPT_AUTOCLOSE));
    EXPECT_FALSE(Checked(page, IDC_OPT_AUTOINSERT));
    Type(page, IDC_TOPIC_TITLE, "");
    EXPECT_EQ(Label(gamma), "<<untitled topic>>");
    Type(page, IDC_TOPIC_TITLE, "About");
    EXPECT_EQ(Label(gamma), "About");
    // Two texts were typed, so at least two updates are due. It is a lower bound because one edit
    // may report more than one change.
    EXPECT_GE(calls.tocUpdates, 2);
    Choose(page, IDC_TOPIC_STYLE, 1);
    Click(page, IDC_OPT_AUTOCLOSE);
    Click(page, IDC_OPT_AUTODELETE);
    Screenshot(sheet, "kit_page_topic.bmp");
    // Typing may already have marked the project, so the count restarts here. The first apply
    // takes it to 1, and the second must leave it there because the page and the record agree by
    // then.
    calls.dirty = 0;
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);  // nothing left to store
  });
  EXPECT_EQ(result, kSheetStillOpen);
  EXPECT_EQ(TopicData(gamma)->style, second);
  EXPECT_EQ(Kit().options.autoClose, 0);
  EXPECT_EQ(Kit().options.autoDelete, 1);
  // "About" sorts before "Alpha" once applied.
  EXPECT_EQ(folder->child, gamma);

  // An existing topic emptied and applied is untitled, not empty.
  RunSheet(alpha, [&](HWND, HWND page) {
    Type(page, IDC_TOPIC_TITLE, "");
    Apply(page);
  });
  // The placeholder that was just a label while typing is now the stored title. This differs from
  // a new record, where OK with an empty title is refused.
  EXPECT_STREQ(TopicData(alpha)->title, "<<untitled topic>>");
}

TEST_F(KitSheets, DeletingATopicFromItsFieldAsksNothingHere) {
  RecordNode* topic = NewTopic("Obsolete", Project()->inToc);
  Kit().command.inCommand = 1;
  const INT_PTR result = RunSheet(topic, [&](HWND sheet, HWND) { Click(sheet, IDC_SHEET_DELETE); });
  // Delete ends the sheet with 7, the same result that a link's sheet gives once its question has
  // been answered with Yes.
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(calls.boxes.empty());
}

// Each row opens one page, makes sure that its combo shows a record, and then compares the drawing
// of the closed combo and of its dropped list with the page's font.
TEST_F(KitSheets, TheStyleAndTargetChoicesReadInThePagesFont) {
  // The WPARAM carries a pointer to the name here, where most other calls pass 0.
  RecordNode* target = Create(REC_ZEP_TARGET, reinterpret_cast<WPARAM>("Side window"), Project()->targets);
  ASSERT_NE(target, nullptr);
  // Every page with a record combo; `chosen` null: the combo keeps the
  // record the page chose itself.
  const struct {
    const char* page;
    int type;
    RecordNode* folder;
    int combo;
    RecordNode* chosen;
  } cases[] = {
      {"topic, style", REC_ZEP_TOPIC, Project()->inToc, IDC_TOPIC_STYLE, nullptr},
      {"tabbed topic, style", REC_ZEP_TOPICTAB, Project()->inToc, IDC_TOPICTAB_STYLE, nullptr},
      {"link, style", REC_ZEP_LINK, Project()->links, IDC_LINK_STYLE, nullptr},
      {"link, target", REC_ZEP_LINK, Project()->links, IDC_LINK_TARGET, target},
      {"picture, target", REC_ZEP_PICTURE, Project()->pictures, IDC_ACTION_TARGET, target},
      {"button, target", REC_ZEP_BUTTON, Project()->buttons, IDC_ACTION_TARGET, target},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    RecordNode* record = c.type == REC_ZEP_TOPIC ? NewTopic("Getting started", c.folder) : Create(c.type, 0, c.folder);
    ASSERT_NE(record, nullptr);
    RunSheet(record, [&](HWND, HWND page) {
      if (c.chosen) {
        if (c.type == REC_ZEP_LINK) Choose(page, IDC_LINK_ACTION, 1);  // a topic in a target window
        // The target's position in the list is not known in advance. Each entry keeps its record's
        // pointer as item data, so the loop looks for the entry whose data is the target and
        // chooses that index.
        const LRESULT count = SendDlgItemMessageA(page, c.combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
          if (SendDlgItemMessageA(page, c.combo, CB_GETITEMDATA, i, 0) == reinterpret_cast<LRESULT>(c.chosen))
            Choose(page, c.combo, static_cast<int>(i));
        }
      }
      RecordNode* shown = ComboRecord(page, c.combo);
      // A failed ASSERT in this lambda leaves the lambda and not the test, so the sheet is still
      // wound up and the loop goes on to the next row.
      ASSERT_NE(shown, nullptr) << "the combo shows a record";
      if (c.chosen) {
        // Had the search found no entry, the combo would still show the page's own choice and the
        // font check would run on the wrong text.
        ASSERT_EQ(shown, c.chosen);
      }
      tsltest::ExpectComboDrawnInThePagesFont(page, c.combo, Label(shown));
      tsltest::ExpectDroppedListInThePagesFont(page, c.combo, [&](int entry) {
        const LRESULT data = SendDlgItemMessageA(page, c.combo, CB_GETITEMDATA, entry, 0);
        // An entry may have no record behind it. Both 0 and CB_ERR (-1) give an empty text,
        // because either one would be an invalid pointer if passed on to Label.
        return data == 0 || data == CB_ERR ? std::string() : Label(reinterpret_cast<RecordNode*>(data));
      });
    });
  }
}

// ---- Links ----

ZepLinkData* LinkData(RecordNode* link) { return RecordData<ZepLinkData>(link); }

// One page stays open for all the rows, so each choice must also hide what the previous one
// showed. Going from kind 4 to 5, for example, the topic field has to go as the file field
// appears.
TEST_F(KitSheets, TheLinksActionShowsWhatItNeeds) {
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  const struct {
    // Used directly as the index in the action combo, so the combo's order and the stored kinds
    // must stay in step.
    int kind;
    const char* label;  // "" when hidden
    bool topic, url, file, index, images;
    const char* targetLabel;  // "" when hidden
    // Separate from the label, because kinds 8 and 9 reuse the target's label as "&Hidden" for the
    // second image field while the target combo itself is hidden.
    bool targetCombo;
  } cases[] = {
      {0, "", false, false, false, false, false, "", false},
      {1, "&Topic", true, false, false, false, false, "Ta&rget", true},
      {3, "&Topic", true, false, false, false, false, "Ta&rget", true},
      {4, "&Topic", true, false, false, false, false, "Ta&rget", true},
      {5, "&File", false, false, true, false, false, "Ta&rget", true},
      {6, "&URL", false, true, false, false, false, "Ta&rget", true},
      {7, "&Index", false, false, false, true, false, "Ta&rget", true},
      {8, "&Visible", false, false, false, false, true, "&Hidden", false},
      {9, "&Visible", false, false, false, false, true, "&Hidden", false},
      {10, "", false, false, false, false, false, "", false},
  };
  RunSheet(link, [&](HWND sheet, HWND page) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.kind);
      Choose(page, IDC_LINK_ACTION, c.kind);
      EXPECT_EQ(Shown(page, IDC_LINK_WHAT_LABEL), c.label[0] != 0);
      // The text is compared just for a visible label; a hidden one may hold any text.
      if (c.label[0]) {
        EXPECT_EQ(Text(page, IDC_LINK_WHAT_LABEL), c.label);
      }
      EXPECT_EQ(Shown(page, IDC_LINK_TOPIC), c.topic);
      EXPECT_EQ(Shown(page, IDC_LINK_URL), c.url);
      EXPECT_EQ(Shown(page, IDC_LINK_FILE), c.file);
      EXPECT_EQ(Shown(page, IDC_LINK_INDEX), c.index);
      EXPECT_EQ(Shown(page, IDC_LINK_SHOW), c.images);
      EXPECT_EQ(Shown(page, IDC_LINK_HIDE), c.images);
      EXPECT_EQ(Shown(page, IDC_LINK_TARGET_LABEL), c.targetLabel[0] != 0);
      if (c.targetLabel[0]) {
        EXPECT_EQ(Text(page, IDC_LINK_TARGET_LABEL), c.targetLabel);
      }
      EXPECT_EQ(Shown(page, IDC_LINK_TARGET), c.targetCombo);
      if (c.kind == 8) Screenshot(sheet, "kit_page_link_block.bmp");
    }
  });
}

// Both topics begin with "Install", and the longer title is created first and in the other folder.
// A match on the beginning alone could take the wrong one; the page must find the title that is
// equal to the selected text.
TEST_F(KitSheets, ANewLinkTakesTheTopicItsTextNamesAndTheLastStyle) {
  NewTopic("Installing the kit", Project()->inToc);
  RecordNode* exact = NewTopic("Install", Project()->notInToc);
  RecordNode* special = Create(REC_ZEP_LINKSTYLE, 0, Project()->linkStyles);
  ASSERT_TRUE(exact && special);
  lstrcpyA(RecordData<ZepLinkStyleData>(special)->title, "Special");
  lstrcpyA(Kit().commandRecords.lastLinkStyle, "Special");
  Kit().options.linkSmart = 1;
  Kit().options.linkStyle = 1;
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  LinkData(link)->id = 0;  // new, as the insert sheet shows it
  // The scope object lives to the end of the test, so it covers both the sheet's run and the
  // reading of the field text after it.
  kit::CommandInputScope input(Kit(), "Install");
  const INT_PTR result = RunSheet(link, [&](HWND sheet, HWND page) {
    EXPECT_EQ(Text(page, IDC_LINK_TEXT), "Install");
    EXPECT_EQ(ComboRecord(page, IDC_LINK_STYLE), special);
    // Entry 2 is kind 2, the one whose field shows the topic's title. The flags are checked for
    // the same number after OK.
    EXPECT_EQ(static_cast<int>(SendDlgItemMessageA(page, IDC_LINK_ACTION, CB_GETCURSEL, 0, 0)), 2);
    // The topic field is no combo: it hands out its record through its own message, and the text
    // is checked separately because the two could disagree.
    EXPECT_EQ(reinterpret_cast<RecordNode*>(SendDlgItemMessageA(page, IDC_LINK_TOPIC, GENERICEDITM_GETITEM, 0, 0)),
              exact);
    EXPECT_EQ(Text(page, IDC_LINK_TOPIC), "Install");
    Screenshot(sheet, "kit_page_link_new.bmp");
    // Different from the title on purpose. If the typed text were used, the field would read
    // "Install now" and not "<Install>".
    Type(page, IDC_LINK_TEXT, "Install now");
    Click(sheet, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(LinkData(link)->topic, exact);
  EXPECT_EQ(LinkData(link)->flags & ZEPLINK_KIND_MASK, 2u);
  EXPECT_EQ(LinkData(link)->style, special);
  EXPECT_STREQ(Kit().commandRecords.lastLinkStyle, "Special");
  // Kind 2 shows the topic's title in angle brackets whatever was typed.
  EXPECT_STREQ(Kit().command.fieldText, "<Install>");
}

// An address the author selected for a new link is its text whole, however
// much longer than can be typed into the page.
TEST_F(KitSheets, ASelectedLongAddressIsTheLinksTextWhole) {
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  LinkData(link)->id = 0;  // new, as the insert sheet shows it
  // 28 characters before the filler, 300 in it and 10 after it make 338, so a cut anywhere between
  // the selection, the page and the field's text would show in the comparisons.
  const std::string address = "https://example.com/manuals/" + std::string(300, 'x') + "/index.htm";
  kit::CommandInputScope input(Kit(), address.c_str());
  const INT_PTR result = RunSheet(link, [&](HWND sheet, HWND page) {
    EXPECT_EQ(Text(page, IDC_LINK_TEXT), address);
    Click(sheet, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(std::string(Kit().command.fieldText), address);
}

// Three applies in one sheet: one without a change, which must not mark the project, then one for
// the alternative text and one for the address. What the page was not asked to change, the target
// and the kind, must come out as it went in.
TEST_F(KitSheets, ALinkStoresWhatWasChangedAndNothingElse) {
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  // Replaces just the kind bits and keeps the link's other flags. Kind 6 is the one that shows the
  // address field.
  LinkData(link)->flags = (LinkData(link)->flags & ~ZEPLINK_KIND_MASK) | 6;
  lstrcpyA(LinkData(link)->href, "http://example.com/");
  RecordNode* target = LinkData(link)->target;
  RunSheet(link, [&](HWND, HWND page) {
    char label[16];
    // An existing link's text is built from its id as eight hexadecimal digits: id 26 gives
    // LNK0000001A. That is 11 characters and the terminator, within the buffer's 16.
    snprintf(label, sizeof(label), "LNK%08X", static_cast<unsigned>(LinkData(link)->id));
    EXPECT_EQ(Text(page, IDC_LINK_TEXT), label);
    EXPECT_EQ(Text(page, IDC_LINK_URL), "http://example.com/");
    calls.dirty = 0;
    Apply(page);
    EXPECT_EQ(calls.dirty, 0);  // nothing changed
    Type(page, IDC_LINK_ALT, "Our site");
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);
    Type(page, IDC_LINK_URL, "https://example.org/help");
    Apply(page);
  });
  EXPECT_STREQ(LinkData(link)->alt, "Our site");
  EXPECT_STREQ(LinkData(link)->href, "https://example.org/help");
  EXPECT_EQ(LinkData(link)->target, target);
  EXPECT_EQ(LinkData(link)->flags & ZEPLINK_KIND_MASK, 6u);
}

TEST_F(KitSheets, DeletingALinkFromItsFieldIsAskedFirst) {
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  Kit().command.inCommand = 1;
  // Both rows use the same link, so No comes first: it leaves the record and the sheet as they
  // were, and Yes then ends the sheet.
  const struct {
    int answer;
    INT_PTR result;
  } cases[] = {{IDNO, kSheetStillOpen}, {IDYES, 7}};
  for (const auto& c : cases) {
    std::string asked;
    // Registered before the sheet runs, because the click on Delete does not get past the question
    // until something has answered it.
    WhenWindowAppears("Please confirm", [&](HWND question) {
      char text[128] = "";
      GetWindowTextA(FindWindowExA(question, nullptr, "Static", nullptr), text, sizeof text);
      asked = text;
      if (c.answer == IDNO) Screenshot(question, "kit_confirm_delete_link.bmp");
      // Stands in for a press of the button with that id. It is posted, not sent, so this handler
      // can return before the question closes.
      PostMessageA(question, WM_COMMAND, c.answer, 0);
    });
    EXPECT_EQ(RunSheet(link, [&](HWND sheet, HWND) { Click(sheet, IDC_SHEET_DELETE); }), c.result);
    EXPECT_EQ(asked, "Do you wish to remove this item? ");
  }
}

// ---- The topic chooser ----

TEST_F(KitSheets, TheCheckedTopicIsTheOnlyOneAndBecomesTheLinksTopic) {
  RecordNode* first = NewTopic("Overview", Project()->inToc);
  RecordNode* second = NewTopic("Glossary", Project()->notInToc);
  RecordNode* defined = NewTopic("Definition", Project()->autoLink);
  ASSERT_TRUE(first && second && defined);
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  LinkData(link)->topic = first;
  const struct {
    uint32_t flags;  // of the link
    bool definitionsShown;
  } cases[] = {{0, true}, {ZEPLINK_OF_SETTING, false}};
  for (const auto& c : cases) {
    LinkData(link)->flags = (LinkData(link)->flags & ~ZEPLINK_OF_SETTING) | c.flags | 1;
    // The round before ended with the link on the second topic, so the starting point is set up
    // again.
    LinkData(link)->topic = first;
    defined->user = 0;  // the item an earlier tree gave it
    RunSheet(link, [&](HWND, HWND page) {
      WhenWindowAppears("Check topic to link to", [&](HWND chooser) {
        HWND tree = GetDlgItem(chooser, IDC_CHECK_TOPIC_TREE);
        // Opened with the link's topic checked and selected.
        EXPECT_EQ(GetSelectedRecord(tree), first);
        EXPECT_TRUE(first->flags & RECORD_CHECKED);
        // A record's user field holds its item in the tree. It was zeroed before the sheet opened,
        // so a value here means that this chooser listed the definition; without the reset, the
        // second round would read the handle left by the first.
        EXPECT_EQ(defined->user != 0, c.definitionsShown);
        char label[64] = "";
        TVITEMA item{};
        item.mask = TVIF_TEXT;
        item.hItem = reinterpret_cast<HTREEITEM>(first->user);
        item.pszText = label;
        item.cchTextMax = sizeof(label);
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(label, "Overview");
        // The author checks another topic: the first loses its check.
        SelectRecordInTree(tree, second);
        // The notification that the tree sends its parent for a pressed key, built by hand and
        // sent straight to the chooser, so the test needs no keyboard focus.
        NMTVKEYDOWN space{{tree, IDC_CHECK_TOPIC_TREE, static_cast<UINT>(TVN_KEYDOWN)}, VK_SPACE, 0};
        SendMessageA(chooser, WM_NOTIFY, IDC_CHECK_TOPIC_TREE, reinterpret_cast<LPARAM>(&space));
        EXPECT_TRUE(second->flags & RECORD_CHECKED);
        EXPECT_FALSE(first->flags & RECORD_CHECKED);
        if (!c.flags) {
          ShowWindow(chooser, SW_SHOW);
          Screenshot(chooser, "kit_topic_chooser.bmp");
        }
        // Closing with IDCANCEL does not discard the check: the topic field shows "Glossary"
        // afterwards.
        PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
      });
      // Pressing the field's button opens the chooser, which is why its handler had to be
      // registered first.
      SendDlgItemMessageA(page, IDC_LINK_TOPIC, GENERICEDITM_PRESSBUTTON, 1, 0);
      tsltest::PumpPendingMessages();
      EXPECT_EQ(Text(page, IDC_LINK_TOPIC), "Glossary");
      // The link keeps its topic until the page is applied.
      EXPECT_EQ(LinkData(link)->topic, first);
      Apply(page);
    });
    EXPECT_EQ(LinkData(link)->topic, second);
    // The project's folders have their own lists back.
    EXPECT_EQ(Project()->inToc->child, first);
    EXPECT_EQ(Project()->notInToc->child, second);
  }
}

// ---- The chooser's other projects of a master/slave system ----
// fixtures/system: master.zep lists slave.zep, sibling.zep and
// unreadable.zep (not a project file); slave.zep keeps external topics of
// the master, of the sibling, of the unreadable slave and of a project the
// master no longer lists.

class SystemChooser : public KitSheets {
 protected:
  // The system is copied into the test's folder, where records made while
  // it is open may put their files.
  void Open(const char* name) {
    // A failed ASSERT here leaves Open alone, so the tests call it inside ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    for (const char* file : {"master.zep", "slave.zep", "sibling.zep", "unreadable.zep"}) {
      const std::string fixture = kittest::FixturePath(std::string("system/") + file);
      ASSERT_TRUE(CopyFileA(fixture.c_str(), folder_.file(file).c_str(), FALSE)) << fixture;
    }
    const std::string path = folder_.file(name);
    ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, path.c_str(), &Kit().project, 0), 1) << path << "\n"
                                                                                           << Reports();
    lstrcpynA(Kit().projectPath, path.c_str(), sizeof(Kit().projectPath));
    kit::SetCurrentZepPath(kit::Kit(), path.c_str());
  }
  // Joins the host's log lines, so that a project that fails to open explains itself in the test's
  // message.
  std::string Reports() const {
    std::string text;
    for (const std::string& line : host_.log) text += line + "\n";
    return text;
  }
  // Every external topic of the open project, master's first.
  std::vector<RecordNode*> Externals() {
    std::vector<RecordNode*> found;
    RecordNode* masterSlave = Project()->masterSlave;
    // The external topics hang under a property record of their owner, so from any of them
    // parent->parent is the owner. An owner without that property gives a null head and adds
    // nothing.
    auto collect = [&](RecordNode* owner) {
      RecordNode* head = host_.table.FindProperty(owner, REC_ZEP_EXTERNAL);
      for (RecordNode* external = head ? head->child : nullptr; external; external = external->next)
        found.push_back(external);
    };
    collect(masterSlave);
    for (RecordNode* slave = masterSlave->child; slave; slave = slave->next) collect(slave);
    return found;
  }
  // Looks up by the external topic's own id in the open project, not by the id that the topic has
  // in the project it comes from. Null when there is none.
  RecordNode* External(int32_t id) {
    for (RecordNode* external : Externals()) {
      if (RecordData<ZepExternalData>(external)->id == id) return external;
    }
    return nullptr;
  }
  static std::string ItemText(HWND tree, HTREEITEM item) { return tsltest::TreeItemText(tree, item); }
  static HTREEITEM Next(HWND tree, HTREEITEM item, UINT how) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  }
  // The labels of the items under parent (the roots with null).
  static std::vector<std::string> Labels(HWND tree, HTREEITEM parent) {
    // One level only, in the tree's order, so a test can compare the whole list at once.
    std::vector<std::string> labels;
    HTREEITEM item = parent ? Next(tree, parent, TVGN_CHILD) : Next(tree, nullptr, TVGN_ROOT);
    for (; item; item = Next(tree, item, TVGN_NEXT)) labels.push_back(ItemText(tree, item));
    return labels;
  }
  // The item with the label at any depth under parent (the roots with null).
  static HTREEITEM Find(HWND tree, HTREEITEM parent, const std::string& label) {
    // Goes depth first and returns the first match, so the parent matters where projects share
    // labels. "In table of contents" is both a root and a child of master.zep: searched from null
    // it gives the open project's folder, searched from master.zep the master's.
    HTREEITEM item = parent ? Next(tree, parent, TVGN_CHILD) : Next(tree, nullptr, TVGN_ROOT);
    for (; item; item = Next(tree, item, TVGN_NEXT)) {
      if (ItemText(tree, item) == label) return item;
      if (HTREEITEM inner = Find(tree, item, label)) return inner;
    }
    return nullptr;
  }
  // The labels of the checked items at any depth under parent.
  static std::vector<std::string> CheckedLabels(HWND tree, HTREEITEM parent) {
    std::vector<std::string> labels;
    HTREEITEM item = parent ? Next(tree, parent, TVGN_CHILD) : Next(tree, nullptr, TVGN_ROOT);
    for (; item; item = Next(tree, item, TVGN_NEXT)) {
      // Reads the flag of the record and not the item's picture, so each item in the tree must
      // have a record behind it.
      if (GetTreeItemRecord(tree, item)->flags & RECORD_CHECKED) labels.push_back(ItemText(tree, item));
      for (const std::string& inner : CheckedLabels(tree, item)) labels.push_back(inner);
    }
    return labels;
  }
  // Accepts the null that Find returns for a missing label, so that a comparison fails instead of
  // the lookup.
  static RecordNode* RecordOf(HWND tree, HTREEITEM item) { return item ? GetTreeItemRecord(tree, item) : nullptr; }
  // As the author opens a node: the keyboard's right arrow on it.
  static void Expand(HWND tree, HTREEITEM item) {
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    SendMessageA(tree, WM_KEYDOWN, VK_RIGHT, 0);
    // Lets whatever the key press has queued run, so that callers see the opened node's children
    // at once.
    tsltest::PumpPendingMessages();
  }
  // As the author checks an item: Space on the selected item.
  static void Check(HWND chooser, HWND tree, HTREEITEM item) {
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    NMTVKEYDOWN space{{tree, IDC_CHECK_TOPIC_TREE, static_cast<UINT>(TVN_KEYDOWN)}, VK_SPACE, 0};
    SendMessageA(chooser, WM_NOTIFY, IDC_CHECK_TOPIC_TREE, reinterpret_cast<LPARAM>(&space));
  }
  // Sets the flags to the bare kind, dropping any others that a new link starts with.
  RecordNode* NewLink(uint32_t kind, RecordNode* topic) {
    RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
    LinkData(link)->flags = kind;
    LinkData(link)->topic = topic;
    return link;
  }
  // Runs the chooser for the record with the script inside it.
  static void Choose(RecordNode* record, std::function<void(HWND chooser, HWND tree)> script) {
    // This two-argument Choose hides, inside the class, the one the other tests use on combos. The
    // handler is registered first because ChooseTopic returns after the chooser has closed; the
    // close is posted once the script is through.
    WhenWindowAppears("Check topic to link to", [&](HWND chooser) {
      script(chooser, GetDlgItem(chooser, IDC_CHECK_TOPIC_TREE));
      PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    });
    kit::ChooseTopic(nullptr, record);
  }
};

// The link starts on an external topic and the script chooses nothing. If the topic can still be
// found in its project, it is shown checked there and the link keeps its external; if not, closing
// leaves the link without a topic.
TEST_F(SystemChooser, AnExternalTopicIsCheckedInItsProjectAndKeptWhenNothingElseIsChosen) {
  ASSERT_NO_FATAL_FAILURE(Open("slave.zep"));
  // Opening and closing the chooser must neither add nor remove external topics, so the count is
  // compared after each row.
  const size_t externals = Externals().size();
  const struct {
    const char* name;
    int32_t external;     // id of the link's external topic
    const char* checked;  // the item checked and selected, or null
    bool siblingRead;     // sibling.zep read when the chooser opens
    bool kept;            // the link keeps the external after closing
  } cases[] = {
      {"a topic of the master", 20, "Licence terms", false, true},
      {"a topic of another slave", 21, "Sibling topic", true, true},
      {"a topic the master no longer has", 22, nullptr, false, false},
      {"a topic of a slave that cannot be read", 23, nullptr, false, false},
      {"a topic of a project the master no longer lists", 24, nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordNode* external = External(c.external);
    ASSERT_NE(external, nullptr);
    RecordNode* link = NewLink(1, external);
    Choose(link, [&](HWND chooser, HWND tree) {
      // The master and its other slaves, never this project itself.
      EXPECT_EQ(Labels(tree, nullptr), (std::vector<std::string>{"In table of contents", "Not in table of contents",
                                                                 "Auto-linked definitions", "Rich text popups",
                                                                 "master.zep", "sibling.zep", "unreadable.zep"}));
      HTREEITEM master = Find(tree, nullptr, "master.zep");
      EXPECT_EQ(Labels(tree, master), (std::vector<std::string>{"In table of contents", "Not in table of contents",
                                                                "Auto-linked definitions", "Rich text popups"}));
      EXPECT_EQ(Find(tree, master, "Master popup"), nullptr);  // text-only popups are not linked to
      // A project's item has children once its file has been read. sibling.zep is read on opening
      // just for external 21, whose topic has to be found in it.
      EXPECT_EQ(Next(tree, Find(tree, nullptr, "sibling.zep"), TVGN_CHILD) != nullptr, c.siblingRead);
      EXPECT_EQ(CheckedLabels(tree, nullptr),
                c.checked ? std::vector<std::string>{c.checked} : std::vector<std::string>{});
      if (c.checked) {
        RecordNode* selected = GetSelectedRecord(tree);
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected, RecordOf(tree, Find(tree, nullptr, c.checked)));
        // The selection is the real topic from the other project's file, not the open project's
        // external record that refers to it.
        EXPECT_NE(selected->type, REC_ZEP_EXTERNAL);
      }
      if (c.external == 20) {
        Expand(tree, Find(tree, master, "Licence"));
        ShowWindow(chooser, SW_SHOW);
        Screenshot(chooser, "kit_topic_chooser_master.bmp");
      }
    });
    // Externals 20 and 21 are found again and kept; 22, 23 and 24 lead nowhere and leave the
    // link's topic null.
    EXPECT_EQ(LinkData(link)->topic, c.kept ? external : nullptr);
    EXPECT_EQ(Externals().size(), externals);
  }
  // The project's own lists are its own again.
  ASSERT_NE(Project()->inToc->child, nullptr);
  EXPECT_STREQ(RecordData<ZepTopicData>(Project()->inToc->child)->title, "Local topic");
  // The way back up is checked too, since a list returned to its folder is of no use if its
  // records still name another parent.
  EXPECT_EQ(Project()->inToc->child->parent, Project()->inToc);
}

// The rows build on each other and must keep their order: the first makes an external topic with
// id 25, and the second has to find that one instead of making another.
TEST_F(SystemChooser, ATopicOfAnotherProjectIsLinkedThroughOneExternalTopic) {
  ASSERT_NO_FATAL_FAILURE(Open("slave.zep"));
  RecordNode* local = Project()->inToc->child;
  const struct {
    const char* name;
    const char* project;
    const char* topic;
    int32_t external;  // the topic's id in its project
    int32_t reused;    // id of the external topic expected, 0 for a new one
    bool underMaster;  // owned by the master/slave record, else by the slave file
  } cases[] = {
      {"a master's topic for the first time", "master.zep", "Welcome", 1, 0, true},
      {"the same topic again", "master.zep", "Welcome", 1, 25, true},
      {"a subtopic already linked to", "master.zep", "Licence terms", 3, 20, true},
      {"a tabbed topic of a slave read when opened", "sibling.zep", "Sibling tabs", 8, 0, false},
      {"a definition of the master", "master.zep", "Master glossary", 5, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts on a local topic, so the script can see that topic lose its check when one from
    // another project is checked.
    RecordNode* link = NewLink(2, local);
    Choose(link, [&](HWND chooser, HWND tree) {
      HTREEITEM project = Find(tree, nullptr, c.project);
      ASSERT_NE(project, nullptr);
      // The master's topics are in the tree from the start, but sibling.zep stays empty until it
      // is opened, and its topics cannot be found before that.
      if (!Next(tree, project, TVGN_CHILD)) Expand(tree, project);
      HTREEITEM topic = Find(tree, project, c.topic);
      ASSERT_NE(topic, nullptr);
      Check(chooser, tree, topic);
      EXPECT_FALSE(local->flags & RECORD_CHECKED);
    });
    RecordNode* chosen = LinkData(link)->topic;
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->type, REC_ZEP_EXTERNAL);
    const auto* data = RecordData<ZepExternalData>(chosen);
    // Two ids are in play: external is the topic's id in its own project, while id belongs to the
    // record that the open project keeps for it.
    EXPECT_EQ(data->external, c.external);
    EXPECT_STREQ(data->title, c.topic);
    if (c.reused) {
      EXPECT_EQ(data->id, c.reused);
    } else {
      // The file's own external topics go up to id 24, so a higher one is newly made.
      EXPECT_GT(data->id, 24);
    }
    // Up from the external topic to its list, then to the list's owner: the master/slave record
    // for the master's topics, the slave file's record for a slave's.
    RecordNode* owner = chosen->parent->parent;
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->type, c.underMaster ? REC_ZEP_MASTERSLAVE : REC_ZEP_SLAVEFILE);
    if (!c.underMaster) {
      EXPECT_EQ(Label(owner), c.project);
    }
  }
  EXPECT_EQ(Externals().size(), 8u);  // five in the file, three made
}

TEST_F(SystemChooser, AMasterOffersItsSlavesToRecordsThatJumpToOneTopic) {
  ASSERT_NO_FATAL_FAILURE(Open("master.zep"));
  const struct {
    const char* name;
    int type;
    uint32_t kind;  // of a link
    bool offered;
  } cases[] = {
      {"a link to a topic", REC_ZEP_LINK, 1, true},
      {"a link showing its topic's title", REC_ZEP_LINK, 2, true},
      {"a link to a topic's children", REC_ZEP_LINK, 3, false},
      {"a picture", REC_ZEP_PICTURE, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordNode* record = c.type == REC_ZEP_LINK ? NewLink(c.kind, nullptr) : Create(c.type, 0, Project()->pictures);
    ASSERT_NE(record, nullptr);
    Choose(record, [&](HWND, HWND tree) {
      const std::vector<std::string> roots = Labels(tree, nullptr);
      // The first four roots are the project's own folders, so what follows them is the list of
      // slaves, empty when none are offered.
      const std::vector<std::string> slaves(roots.begin() + 4, roots.end());
      EXPECT_EQ(slaves, c.offered ? (std::vector<std::string>{"slave.zep", "sibling.zep", "unreadable.zep"})
                                  : std::vector<std::string>{});
      // Leaves the script alone; Choose still posts the close afterwards.
      if (!c.offered) return;
      // Slaves are read only when opened; one that cannot be read stays empty.
      HTREEITEM unreadable = Find(tree, nullptr, "unreadable.zep");
      Expand(tree, unreadable);
      EXPECT_EQ(Next(tree, unreadable, TVGN_CHILD), nullptr);
      TVITEMA item{};
      item.mask = TVIF_CHILDREN;
      item.hItem = unreadable;
      SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      // The item's child count decides whether the tree draws a button to open it, so 0 means that
      // the unreadable slave no longer offers one.
      EXPECT_EQ(item.cChildren, 0);
      HTREEITEM slave = Find(tree, nullptr, "slave.zep");
      Expand(tree, slave);
      HTREEITEM topic = Find(tree, slave, "Local topic");
      ASSERT_NE(topic, nullptr);
      // Selects without checking, unlike Check, to reach the case where closing has to fall back
      // on the selection.
      SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(topic));
    });
    // The selected topic is taken when none is checked.
    RecordNode* chosen = RecordData<ZepLinkData>(record)->topic;
    if (!c.offered) {
      EXPECT_EQ(chosen, nullptr);
      continue;
    }
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->type, REC_ZEP_EXTERNAL);
    // 10 is the id of "Local topic" within slave.zep; the two lines below confirm that the
    // external is filed under that slave of this master.
    EXPECT_EQ(RecordData<ZepExternalData>(chosen)->external, 10);
    EXPECT_EQ(Label(chosen->parent->parent), "slave.zep");
    EXPECT_EQ(chosen->parent->parent->parent, Project()->masterSlave);
  }
}

}  // namespace
