// The first pages of the field records' sheets under Xvfb, with the kit's
// code and state in the test's process: what a page does to the sheet
// around it (the buttons of a new record or of one opened from its Word
// field, OK, Delete, the tutorial topic), what it stores on apply, and
// what it keeps live as it is typed.
#include <gtest/gtest.h>

#include <windows.h>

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

}  // namespace
