// The first pages of the field records' sheets under Xvfb, with the kit's
// code and state in the test's process: what a page does to the sheet
// around it (the buttons of a new record or of one opened from its Word
// field, OK, Delete, the tutorial topic), what it stores on apply, and
// what it keeps live as it is typed.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "kit/tests/kit_sheet_host.h"

namespace {

using kit::rZP;
using kittest::KitSheets;
using kittest::kSheetStillOpen;

ZepTopicData* TopicData(RecordNode* topic) { return RecordData<ZepTopicData>(topic); }

// ---- Topics ----

TEST_F(KitSheets, TheSheetShowsTheButtonsOfWhatItEdits) {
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
  RecordNode* existing = NewTopic("Getting started", Project()->inToc);
  for (const auto& c : cases) {
    RecordNode* topic = c.isNew ? Create(REC_ZEP_TOPIC, 0, nullptr) : existing;
    ASSERT_NE(topic, nullptr);
    rZP.inCommand = c.inCommand;
    rZP.tutorial = c.tutorial;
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
    EXPECT_EQ(result, kSheetStillOpen);
    if (c.isNew) {
      RecordNode* head = topic;
      host_.table.DeleteAllFromLinkedList(&head);
    }
  }
}

TEST_F(KitSheets, ANewTopicIsNotKeptWithoutATitle) {
  RecordNode* draft = Create(REC_ZEP_TOPIC, 0, nullptr);
  ASSERT_NE(draft, nullptr);
  RecordNode* firstStyle = Project()->topicStyles->child;
  TopicData(draft)->style = nullptr;
  rZP.inCommand = 1;
  const INT_PTR refused = RunSheet(draft, [&](HWND sheet, HWND page) {
    // A record without a style gets the first one when the page opens.
    EXPECT_EQ(ComboRecord(page, IDC_TOPIC_STYLE), firstStyle);
    EXPECT_EQ(Text(page, IDC_TOPIC_TITLE), "");
    Click(sheet, IDOK);
  });
  EXPECT_EQ(refused, kSheetStillOpen);
  ASSERT_EQ(calls.boxes.size(), 1u);
  EXPECT_EQ(calls.boxes[0].text, "You need to enter the title text for this new topic");
  EXPECT_EQ(calls.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));

  const INT_PTR accepted = RunSheet(draft, [&](HWND sheet, HWND page) {
    Type(page, IDC_TOPIC_TITLE, "Installing the kit");
    Screenshot(sheet, "kit_page_topic_new.bmp");
    Click(sheet, IDOK);
  });
  EXPECT_EQ(accepted, IDOK);
  EXPECT_EQ(calls.boxes.size(), 1u);
  EXPECT_STREQ(TopicData(draft)->title, "Installing the kit");
  EXPECT_EQ(TopicData(draft)->style, firstStyle);
  RecordNode* head = draft;
  host_.table.DeleteAllFromLinkedList(&head);
}

TEST_F(KitSheets, ATopicsTitleIsItsLabelAsItIsTypedAndItsFolderStaysSorted) {
  RecordNode* folder = Project()->notInToc;
  RecordNode* alpha = NewTopic("Alpha", folder);
  RecordNode* gamma = NewTopic("Gamma", folder);
  ASSERT_TRUE(alpha && gamma);
  ASSERT_EQ(folder->child, alpha);
  RecordNode* second = Create(REC_ZEP_TOPICSTYLE, 0, Project()->topicStyles);
  ASSERT_NE(second, nullptr);
  lstrcpyA(RecordData<ZepTopicStyleData>(second)->title, "Reference");
  rZP.autoClose = 1;
  rZP.autoDelete = 0;
  const INT_PTR result = RunSheet(gamma, [&](HWND sheet, HWND page) {
    EXPECT_TRUE(Checked(page, IDC_OPT_AUTOCLOSE));
    EXPECT_FALSE(Checked(page, IDC_OPT_AUTOINSERT));
    Type(page, IDC_TOPIC_TITLE, "");
    EXPECT_EQ(Label(gamma), "<<untitled topic>>");
    Type(page, IDC_TOPIC_TITLE, "About");
    EXPECT_EQ(Label(gamma), "About");
    EXPECT_GE(calls.tocUpdates, 2);
    Choose(page, IDC_TOPIC_STYLE, 1);
    Click(page, IDC_OPT_AUTOCLOSE);
    Click(page, IDC_OPT_AUTODELETE);
    Screenshot(sheet, "kit_page_topic.bmp");
    calls.dirty = 0;
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);  // nothing left to store
  });
  EXPECT_EQ(result, kSheetStillOpen);
  EXPECT_EQ(TopicData(gamma)->style, second);
  EXPECT_EQ(rZP.autoClose, 0);
  EXPECT_EQ(rZP.autoDelete, 1);
  // "About" sorts before "Alpha" once applied.
  EXPECT_EQ(folder->child, gamma);

  // An existing topic emptied and applied is untitled, not empty.
  RunSheet(alpha, [&](HWND, HWND page) {
    Type(page, IDC_TOPIC_TITLE, "");
    Apply(page);
  });
  EXPECT_STREQ(TopicData(alpha)->title, "<<untitled topic>>");
}

TEST_F(KitSheets, DeletingATopicFromItsFieldAsksNothingHere) {
  RecordNode* topic = NewTopic("Obsolete", Project()->inToc);
  rZP.inCommand = 1;
  const INT_PTR result = RunSheet(topic, [&](HWND sheet, HWND) { Click(sheet, IDC_SHEET_DELETE); });
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(calls.boxes.empty());
}


// ---- Links ----

ZepLinkData* LinkData(RecordNode* link) { return RecordData<ZepLinkData>(link); }

TEST_F(KitSheets, TheLinksActionShowsWhatItNeeds) {
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  const struct {
    int kind;
    const char* label;  // "" when hidden
    bool topic, url, file, index, images;
    const char* targetLabel;  // "" when hidden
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
      if (c.label[0]) EXPECT_EQ(Text(page, IDC_LINK_WHAT_LABEL), c.label);
      EXPECT_EQ(Shown(page, IDC_LINK_TOPIC), c.topic);
      EXPECT_EQ(Shown(page, IDC_LINK_URL), c.url);
      EXPECT_EQ(Shown(page, IDC_LINK_FILE), c.file);
      EXPECT_EQ(Shown(page, IDC_LINK_INDEX), c.index);
      EXPECT_EQ(Shown(page, IDC_LINK_SHOW), c.images);
      EXPECT_EQ(Shown(page, IDC_LINK_HIDE), c.images);
      EXPECT_EQ(Shown(page, IDC_LINK_TARGET_LABEL), c.targetLabel[0] != 0);
      if (c.targetLabel[0]) EXPECT_EQ(Text(page, IDC_LINK_TARGET_LABEL), c.targetLabel);
      EXPECT_EQ(Shown(page, IDC_LINK_TARGET), c.targetCombo);
      if (c.kind == 8) Screenshot(sheet, "kit_page_link_block.bmp");
    }
  });
}

TEST_F(KitSheets, ANewLinkTakesTheTopicItsTextNamesAndTheLastStyle) {
  NewTopic("Installing the kit", Project()->inToc);
  RecordNode* exact = NewTopic("Install", Project()->notInToc);
  RecordNode* special = Create(REC_ZEP_LINKSTYLE, 0, Project()->linkStyles);
  ASSERT_TRUE(exact && special);
  lstrcpyA(RecordData<ZepLinkStyleData>(special)->title, "Special");
  lstrcpyA(rZP.lastLinkStyle, "Special");
  rZP.linkSmart = 1;
  rZP.linkStyle = 1;
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  LinkData(link)->id = 0;  // new, as the insert sheet shows it
  kit::CommandInputScope input("Install");
  const INT_PTR result = RunSheet(link, [&](HWND sheet, HWND page) {
    EXPECT_EQ(Text(page, IDC_LINK_TEXT), "Install");
    EXPECT_EQ(ComboRecord(page, IDC_LINK_STYLE), special);
    EXPECT_EQ(static_cast<int>(SendDlgItemMessageA(page, IDC_LINK_ACTION, CB_GETCURSEL, 0, 0)), 2);
    EXPECT_EQ(reinterpret_cast<RecordNode*>(SendDlgItemMessageA(page, IDC_LINK_TOPIC, GENERICEDITM_GETITEM, 0, 0)),
              exact);
    EXPECT_EQ(Text(page, IDC_LINK_TOPIC), "Install");
    Screenshot(sheet, "kit_page_link_new.bmp");
    Type(page, IDC_LINK_TEXT, "Install now");
    Click(sheet, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(LinkData(link)->topic, exact);
  EXPECT_EQ(LinkData(link)->flags & kit::kLinkKindMask, 2u);
  EXPECT_EQ(LinkData(link)->style, special);
  EXPECT_STREQ(rZP.lastLinkStyle, "Special");
  // Kind 2 shows the topic's title in angle brackets whatever was typed.
  EXPECT_STREQ(rZP.fieldText, "<Install>");
}

TEST_F(KitSheets, ALinkStoresWhatWasChangedAndNothingElse) {
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  LinkData(link)->flags = (LinkData(link)->flags & ~kit::kLinkKindMask) | 6;
  lstrcpyA(LinkData(link)->href, "http://example.com/");
  RecordNode* target = LinkData(link)->target;
  RunSheet(link, [&](HWND, HWND page) {
    char label[16];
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
  EXPECT_EQ(LinkData(link)->flags & kit::kLinkKindMask, 6u);
}

TEST_F(KitSheets, DeletingALinkFromItsFieldIsAskedFirst) {
  RecordNode* link = Create(REC_ZEP_LINK, 0, Project()->links);
  ASSERT_NE(link, nullptr);
  rZP.inCommand = 1;
  const struct {
    int answer;
    INT_PTR result;
  } cases[] = {{IDNO, kSheetStillOpen}, {IDYES, 7}};
  for (const auto& c : cases) {
    WhenWindowAppears("Please confirm", [&](HWND question) { PostMessageA(question, WM_COMMAND, c.answer, 0); });
    EXPECT_EQ(RunSheet(link, [&](HWND sheet, HWND) { Click(sheet, IDC_SHEET_DELETE); }), c.result);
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
    uint32_t flags;       // of the link
    bool definitionsShown;
  } cases[] = {{0, true}, {kit::kLinkOfSetting, false}};
  for (const auto& c : cases) {
    LinkData(link)->flags = (LinkData(link)->flags & ~kit::kLinkOfSetting) | c.flags | 1;
    LinkData(link)->topic = first;
    defined->user = 0;  // the item an earlier tree gave it
    RunSheet(link, [&](HWND, HWND page) {
      WhenWindowAppears("Check topic to link to", [&](HWND chooser) {
        HWND tree = GetDlgItem(chooser, IDC_CHECK_TOPIC_TREE);
        // Opened with the link's topic checked and selected.
        EXPECT_EQ(GetSelectedRecord(tree), first);
        EXPECT_TRUE(first->flags & RECORD_CHECKED);
        EXPECT_EQ(defined->user != 0, c.definitionsShown);
        char label[64] = "";
        TVITEMA item{TVIF_TEXT, reinterpret_cast<HTREEITEM>(first->user), 0, 0, label, sizeof(label)};
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(label, "Overview");
        // The author checks another topic: the first loses its check.
        SelectRecordInTree(tree, second);
        NMTVKEYDOWN space{{tree, IDC_CHECK_TOPIC_TREE, static_cast<UINT>(TVN_KEYDOWN)}, VK_SPACE, 0};
        SendMessageA(chooser, WM_NOTIFY, IDC_CHECK_TOPIC_TREE, reinterpret_cast<LPARAM>(&space));
        EXPECT_TRUE(second->flags & RECORD_CHECKED);
        EXPECT_FALSE(first->flags & RECORD_CHECKED);
        if (!c.flags) {
          ShowWindow(chooser, SW_SHOW);
          Screenshot(chooser, "kit_topic_chooser.bmp");
        }
        PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
      });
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

}  // namespace
