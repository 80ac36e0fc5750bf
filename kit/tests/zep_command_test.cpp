// The macros' entry point, headless: every command with the state it
// finds, what it answers and what it leaves in the macro's buffer; the
// request and report exchange; field codes and the way back to their
// records; the trace lines. The kit's code runs in the test's own process;
// the panel and Word's side of the bridge are stand-ins that record calls.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/controls/splitter_bar.h"
#include "common/dialogs/message_box.h"
#include "common/settings/modbase_binding.h"
#include "interfaces/record_types.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/tree_items.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"
#include "kit/panel/build_conversion.h"
#include "kit/panel/panel_windows.h"
#include "kit/word/macro_requests.h"
#include "kit/panel/command_in_progress.h"
#include "kit/records/command_records.h"

namespace {

using kit::Kit;

// A message of the test's own that a continuation asks to be posted.
constexpr UINT kContinuationMessage = WM_USER + 7;

// What the stand-ins saw.
struct Seen {
  std::vector<std::string> calls;
  std::vector<std::string> boxes;
  std::vector<UINT> posted;  // messages that reached the test's window
  int inCommandDuringCall = -1;
  int buildingDuringCall = -1;
  std::string importPath;
  HWND importPage = nullptr;
  int answer = 0;  // what a stand-in service answers
} g_seen;

void Call(const std::string& what) {
  g_seen.calls.push_back(what);
  g_seen.inCommandDuringCall = Kit().command.inCommand;
  g_seen.buildingDuringCall = Kit().buildConversion.building;
}

INT_PTR TSL_API AcceptingSheet(RecordNode* record, LPCSTR) {
  // The user types a title into a topic's sheet and presses OK.
  if (record->type == REC_ZEP_TOPIC) lstrcpynA(RecordData<ZepTopicData>(record)->title, "Edited", 129);
  return IDOK;
}

int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_seen.boxes.push_back(text ? text : "");
  return IDOK;
}

const kit::KitPanelServices kPanel = {
    [](HWND) { Call("about"); },
    [](const kit::KitContext&, HWND) { Call("gallery insert"); return 5; },
    [](const kit::KitContext&, HWND) { Call("gallery replace"); return g_seen.answer; },
    [](kit::KitContext&, const char* input) { Call(std::string("test page ") + input); },
    [] { Call("kyt field"); return g_seen.answer; },
    [](kit::KitContext&) { Call("convert next"); return g_seen.answer; },
    [] { Call("kyt document"); return g_seen.answer; },
    [](kit::KitContext&, HWND) { Call("save project"); return 1; },
    [](const kit::KitContext&, const char** path) {
      *path = g_seen.importPath.c_str();
      return g_seen.importPage;
    },
    nullptr,  // no panel window
    nullptr,  // nothing to save
};

const kit::KitWordSeam kWord = {
    [](kit::KitContext&, int command, int state, const char* path) {
      Call("journal " + std::to_string(command) + " " + std::to_string(state) + " " + path);
    },
    [](kit::KitContext&) { Call("undock"); },
    [](kit::KitContext&, HWND) { Call("dock"); },
};

LRESULT CALLBACK RecordPosted(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER) g_seen.posted.push_back(message);
  if (message == WM_COMMAND) g_seen.posted.push_back(static_cast<UINT>(LOWORD(wParam)));
  return DefWindowProcA(window, message, wParam, lParam);
}

class ZepCommandTest : public ::testing::Test {
 public:
  // The rows of the command table reach the fixture's state.
  void SetUp() override {
    project_ = folder_.file("manual.zep");
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), project_, AcceptingSheet));
    Kit().untitled = 0;  // the project has its file
    kit::SetKitWordSeam(Kit(), &kWord);
    kit::SetKitPanelServices(Kit(), &kPanel);
    previousBox_ = SetMessageBoxHook(RecordBox);
    g_seen = Seen{};

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecordPosted;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZepCommandTestWindow";
    RegisterClassA(&windowClass);
    window_ = CreateWindowA("ZepCommandTestWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            windowClass.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);

    // Topic 42 ("Intro") in the contents, with its document on disk.
    Data()->top = 41;
    document_ = folder_.file("Documents\\intro.doc");
    CreateDirectoryA(folder_.file("Documents").c_str(), nullptr);
    tsltest::WriteFileBytes(document_, "document");
    documentRecord_ = kit::NewFieldRecord(kit::Kit(), REC_ZEP_DOCUMENT, Data()->documents);
    lstrcpynA(RecordData<ZepDocumentData>(documentRecord_)->href, document_.c_str(), 261);
    {
      kit::CommandInputScope input(Kit(), "Intro");
      topic_ = kit::CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(Data()->inToc));
    }
    ASSERT_NE(topic_, nullptr);
    ASSERT_EQ(RecordData<ZepTopicData>(topic_)->id, 42);
    Data()->lnk = 6;
    link_ = kit::NewFieldRecord(kit::Kit(), REC_ZEP_LINK, Data()->links);
    ASSERT_EQ(RecordData<ZepLinkData>(link_)->id, 7);
  }
  void TearDown() override {
    SetMessageBoxHook(previousBox_);
    kit::SetKitPanelServices(Kit(), nullptr);
    kit::SetKitWordSeam(Kit(), nullptr);
    if (window_) DestroyWindow(window_);
    kittest::StopKitInProcess();
  }

  ZepProjectData* Data() { return RecordData<ZepProjectData>(Kit().project); }
  void DeliverPosted() {
    MSG message;
    while (PeekMessageA(&message, window_, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  RecordNode* Add(int type, RecordNode* folder) { return kit::NewFieldRecord(kit::Kit(), type, folder); }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  MessageBoxHook previousBox_ = nullptr;
  std::string project_, document_;
  RecordNode* topic_ = nullptr;
  RecordNode* link_ = nullptr;
  RecordNode* documentRecord_ = nullptr;
  HWND window_ = nullptr;
};

// One row: the state a command finds, its call, and what it must leave.
struct CommandCase {
  const char* name;
  int kind;
  const char* input;
  std::function<void(ZepCommandTest&)> state;
  int result;
  std::function<std::string(ZepCommandTest&)> output;  // null: empty output
  std::function<void(ZepCommandTest&)> after;          // further checks
};

using Rows = std::vector<CommandCase>;

Rows CommandTable() {
  auto calls = [](std::vector<std::string> expected) {
    return [expected](ZepCommandTest&) { EXPECT_EQ(g_seen.calls, expected); };
  };
  auto text = [](std::string value) { return [value](ZepCommandTest&) { return value; }; };
  auto field = [](const char* prefix, int id, const std::string& display) {
    char code[32];
    snprintf(code, sizeof(code), "%s%08X", prefix, static_cast<unsigned>(id));
    return "MACROBUTTON ZepField " + std::string(code) + display;
  };
  return {
      // ---- report (kind 1) ----
      {"ReportNothingWaiting", kit::ZEP_REPORT_RESULT, "", nullptr, 0, nullptr, calls({})},
      {"ReportUnknownState", kit::ZEP_REPORT_RESULT, "", [](auto&) { Kit().macroRequests.nextResult = 42; }, 42, nullptr,
       [](auto&) { EXPECT_EQ(Kit().macroRequests.nextResult, 0); }},
      {"ReportBuildDocumentGivesTheNext", kit::ZEP_REPORT_RESULT, "",
       [](auto& t) { Kit().macroRequests.nextResult = kit::WORD_BUILD_DOCUMENT; Kit().commandRecords.currentDocument = t.documentRecord_; }, kit::WORD_BUILD_DOCUMENT,
       [](auto& t) { return t.document_; }, nullptr},
      {"ReportSavedAsHtmlContinuesTheConversion", kit::ZEP_REPORT_RESULT, "",
       [](auto&) { Kit().macroRequests.nextResult = kit::WORD_SAVE_AS_PAGE; g_seen.answer = kit::WORD_SAVE_AS_PAGE; }, kit::WORD_SAVE_AS_PAGE, nullptr,
       [](auto&) {
         EXPECT_EQ(g_seen.calls, std::vector<std::string>{"convert next"});
         EXPECT_EQ(Kit().buildConversion.building, 1) << "the build goes on";
       }},
      {"ReportSavedAsHtmlDuringAnImport", kit::ZEP_REPORT_RESULT, "",
       [](auto& t) { Kit().macroRequests.nextResult = kit::WORD_SAVE_AS_PAGE; g_seen.importPage = t.window_; }, 0, nullptr,
       [](auto& t) {
         t.DeliverPosted();
         EXPECT_EQ(g_seen.posted, std::vector<UINT>{kit::PROJECTM_IMPORTSAVED});
         EXPECT_EQ(g_seen.calls, std::vector<std::string>{});
       }},
      {"ReportKytDocument", kit::ZEP_REPORT_RESULT, "", [](auto&) { Kit().macroRequests.nextResult = kit::WORD_CONVERT_KYT_DOCUMENT; g_seen.answer = kit::WORD_CONVERT_KYT_DOCUMENT; }, kit::WORD_CONVERT_KYT_DOCUMENT, nullptr,
       calls({"kyt document"})},
      {"ReportBackInWordFinishesTheImport", kit::ZEP_REPORT_RESULT, "",
       [](auto& t) { Kit().macroRequests.nextResult = kit::WORD_CONVERT_TO_WORD; g_seen.importPage = t.window_; }, 0, nullptr,
       [](auto& t) {
         t.DeliverPosted();
         EXPECT_EQ(g_seen.posted, std::vector<UINT>{kit::PROJECTM_IMPORTDONE});
       }},
      {"ReportContinuationPostsItsMessage", kit::ZEP_REPORT_RESULT, "",
       [](auto& t) {
         Kit().macroRequests.nextResult = kit::WORD_CONTINUE;
         Kit().macroRequests.continuationWindow = t.window_;
         Kit().macroRequests.continuationMessage = kContinuationMessage;
       },
       0, nullptr,
       [](auto& t) {
         t.DeliverPosted();
         EXPECT_EQ(g_seen.posted, std::vector<UINT>{kContinuationMessage});
       }},
      {"ReportFieldsRemovedWithNoQueue", kit::ZEP_REPORT_RESULT, "", [](auto&) { Kit().macroRequests.nextResult = kit::WORD_REMOVE_TOPIC_FIELDS; }, 0, nullptr, nullptr},
      // ---- fetch (kind 2) ----
      {"FetchNothingWaitingDocks", kit::ZEP_FETCH_REQUEST, "", nullptr, 0, nullptr, calls({"dock"})},
      {"FetchUnknownRequestDocks", kit::ZEP_FETCH_REQUEST, "", [](auto&) { Kit().macroRequests.nextCommand = 999; }, 0, nullptr,
       [](auto&) {
         EXPECT_EQ(g_seen.calls, std::vector<std::string>{"dock"});
         EXPECT_EQ(Kit().macroRequests.nextCommand, 0);
       }},
      {"FetchTakePath", kit::ZEP_FETCH_REQUEST, "",
       [](auto&) {
         Kit().macroRequests.nextCommand = kit::MACRO_TAKEPATH;
         Kit().macroRequests.nextResult = kit::WORD_OPEN_DOCUMENT;
         lstrcpyA(Kit().macroRequests.nextOutput, "C:\\help\\Documents\\intro.doc");
       },
       kit::WORD_OPEN_DOCUMENT, text("C:\\help\\Documents\\intro.doc"),
       [](auto&) {
         EXPECT_EQ(Kit().macroRequests.nextCommand, 0);
         EXPECT_EQ(Kit().macroRequests.nextResult, 0);
         EXPECT_STREQ(Kit().macroRequests.nextOutput, "");
         char output[kit::kZepOutputBytes];
         EXPECT_EQ(ZepCommand(kit::ZEP_FETCH_REQUEST, "", output), 0) << "a second fetch finds nothing";
         EXPECT_EQ(g_seen.calls, std::vector<std::string>{"dock"});
       }},
      {"FetchConvertDuringAnImport", kit::ZEP_FETCH_REQUEST, "",
       [](auto& t) {
         Kit().macroRequests.nextCommand = kit::MACRO_CONVERTTOHTML;
         g_seen.importPage = t.window_;
         g_seen.importPath = "C:\\import\\guide.doc";
       },
       kit::WORD_SAVE_AS_PAGE, text("C:\\import\\guide.doc"), [](auto&) { EXPECT_EQ(Kit().macroRequests.nextResult, kit::WORD_SAVE_AS_PAGE); }},
      {"FetchConvertRunsTheQueueWhileBuilding", kit::ZEP_FETCH_REQUEST, "",
       [](auto&) { Kit().macroRequests.nextCommand = kit::MACRO_CONVERTTOHTML; g_seen.answer = kit::WORD_SAVE_AS_PAGE; }, kit::WORD_SAVE_AS_PAGE, nullptr,
       [](auto&) {
         EXPECT_EQ(g_seen.calls, std::vector<std::string>{"convert next"});
         EXPECT_EQ(g_seen.buildingDuringCall, 1);
         EXPECT_EQ(Kit().buildConversion.building, 0);
       }},
      {"FetchRemoveFieldsWithNoQueue", kit::ZEP_FETCH_REQUEST, "", [](auto&) { Kit().macroRequests.nextCommand = kit::MACRO_REMOVEFIELD; }, 0, nullptr, calls({})},
      {"FetchKytDocument", kit::ZEP_FETCH_REQUEST, "", [](auto&) { Kit().macroRequests.nextCommand = kit::MACRO_KYTDOCUMENT; g_seen.answer = kit::WORD_CONVERT_KYT_DOCUMENT; }, kit::WORD_CONVERT_KYT_DOCUMENT, nullptr,
       calls({"kyt document"})},
      {"FetchBuildDocument", kit::ZEP_FETCH_REQUEST, "",
       [](auto& t) { Kit().macroRequests.nextCommand = kit::MACRO_BUILDDOCUMENT; Kit().commandRecords.currentDocument = t.documentRecord_; }, kit::WORD_BUILD_DOCUMENT,
       [](auto& t) { return t.document_; }, nullptr},
      {"FetchConvertToWord", kit::ZEP_FETCH_REQUEST, "",
       [](auto& t) { Kit().macroRequests.nextCommand = kit::MACRO_CONVERTTOWORD; Kit().commandRecords.currentDocument = t.documentRecord_; }, kit::WORD_CONVERT_TO_WORD,
       [](auto& t) { return t.document_; }, [](auto&) { EXPECT_EQ(Kit().macroRequests.nextResult, kit::WORD_CONVERT_TO_WORD); }},
      {"FetchContinue", kit::ZEP_FETCH_REQUEST, "", [](auto&) { Kit().macroRequests.nextCommand = kit::MACRO_CONTINUE; }, kit::WORD_CONTINUE, nullptr,
       [](auto&) { EXPECT_EQ(Kit().macroRequests.nextResult, kit::WORD_CONTINUE); }},
      // ---- panel and dialogs ----
      {"HidePanel", kit::ZEP_UNDOCK_PANEL, "", nullptr, 0, nullptr, calls({"undock"})},
      {"About", kit::ZEP_ABOUT, "", nullptr, 0, nullptr,
       [](auto&) {
         EXPECT_EQ(g_seen.calls, std::vector<std::string>{"about"});
         EXPECT_EQ(g_seen.inCommandDuringCall, 1);
         EXPECT_EQ(Kit().command.inCommand, 0);
       }},
      {"BuildDocksAndStartsTheBuild", kit::ZEP_BUILD, "", [](auto& t) { Kit().panelWindows.panel = t.window_; }, 0, nullptr,
       [](auto& t) {
         t.DeliverPosted();
         EXPECT_EQ(g_seen.calls, std::vector<std::string>{"dock"});
         EXPECT_EQ(g_seen.posted, std::vector<UINT>{3704});
       }},
      {"GalleryInsertAnswersNothing", kit::ZEP_GALLERY_INSERT, "", nullptr, 0, nullptr, calls({"gallery insert"})},
      {"GalleryReplaceAnswersItsResult", kit::ZEP_GALLERY_REPLACE, "", [](auto&) { g_seen.answer = 6; }, 6, nullptr,
       calls({"gallery replace"})},
      {"TestPage", kit::ZEP_BUILD_TEST_PAGE, "TOP0000002A", nullptr, 0, nullptr, calls({"test page TOP0000002A"})},
      {"KytField", kit::ZEP_RESOLVE_KYT_FIELD, "x", [](auto&) { g_seen.answer = 5; }, 5, nullptr, calls({"kyt field"})},
      // ---- inserting fields ----
      {"NewTopicWithAutoInsert", kit::ZEP_INSERT_TOPIC, "Getting started", [](auto&) { Kit().options.autoInsert = 1; }, 5, nullptr,
       [](auto&) {
         ASSERT_NE(Kit().commandRecords.currentField, nullptr);
         EXPECT_STREQ(RecordData<ZepTopicData>(Kit().commandRecords.currentField)->title, "Getting started");
         EXPECT_EQ(RecordData<ZepTopicData>(Kit().commandRecords.currentField)->id, 43);
       }},
      {"NewLink", kit::ZEP_INSERT_LINK, "see also", nullptr, 8, nullptr,
       [](auto&) { EXPECT_EQ(RecordData<ZepLinkData>(Kit().commandRecords.currentLink)->id, 8); }},
      {"NewPicture", kit::ZEP_INSERT_PICTURE, "", nullptr, 11, nullptr, nullptr},
      {"NewButton", kit::ZEP_INSERT_BUTTON, "", nullptr, 11, nullptr, nullptr},
      {"NewTabBar", kit::ZEP_INSERT_TAB_BAR, "", nullptr, 20, nullptr, nullptr},
      {"NewColumn", kit::ZEP_INSERT_COLUMN, "", nullptr, 23, nullptr, nullptr},
      {"NewAddon", kit::ZEP_INSERT_ADDON, "", nullptr, 26, nullptr, nullptr},
      // ---- editing a field found by its code ----
      {"EditTopicField", kit::ZEP_EDIT_FIELD, "MACROBUTTON ZepField TOP0000002AIntro", nullptr, 6, nullptr,
       [](auto& t) {
         EXPECT_STREQ(RecordData<ZepTopicData>(t.topic_)->title, "Edited");
         EXPECT_EQ(Kit().commandRecords.currentField, t.topic_);
         EXPECT_TRUE(g_seen.boxes.empty());
       }},
      // The sheet is closed without a change: nothing to update in Word.
      {"EditLinkFieldSkipsTheMarkAndBlank", kit::ZEP_EDIT_FIELD, "MACROBUTTON ZepField LNK00000007\x01 see the intro", nullptr, 0,
       nullptr,
       [](auto& t) {
         EXPECT_EQ(Kit().commandRecords.currentLink, t.link_);
         EXPECT_STREQ(Kit().command.fieldText, "see the intro");
         EXPECT_TRUE(g_seen.boxes.empty());
       }},
      {"EditLowerCasePrefixIsNotFound", kit::ZEP_EDIT_FIELD, "MACROBUTTON ZepField top0000002AIntro", nullptr, 0, nullptr,
       [](auto&) {
         ASSERT_EQ(g_seen.boxes.size(), 1u);
         EXPECT_EQ(g_seen.boxes[0].rfind("The record \"top0000002A\" was not found in the project.\r\n", 0), 0u)
             << g_seen.boxes[0];
       }},
      {"EditUnknownIdIsNotFound", kit::ZEP_EDIT_FIELD, "MACROBUTTON ZepField PIC00000063[graphic]", nullptr, 0, nullptr,
       [](auto&) {
         ASSERT_EQ(g_seen.boxes.size(), 1u);
         EXPECT_NE(g_seen.boxes[0].find("\"PIC00000063\""), std::string::npos);
       }},
      {"EditCodeWithOneBlankIsNotFound", kit::ZEP_EDIT_FIELD, "MACROBUTTON TOP0000002A", nullptr, 0, nullptr,
       [](auto&) { EXPECT_EQ(g_seen.boxes.size(), 1u); }},
      // ---- texts for the macros ----
      {"Template", kit::ZEP_NEW_DOCUMENT_TEMPLATE, "", [](auto&) { lstrcpyA(Kit().commandRecords.newDocumentTemplate, "C:\\tpl\\zep.dot"); }, 14,
       text("C:\\tpl\\zep.dot"), nullptr},
      {"CheckTitleOfALink", kit::ZEP_CHECK_TITLE, "LNKtab\there", nullptr, 4, nullptr, nullptr},
      {"CheckTitleOfATopic", kit::ZEP_CHECK_TITLE, "TOPline\rbreak", nullptr, 3, nullptr, nullptr},
      {"CheckTitleGood", kit::ZEP_CHECK_TITLE, "COLName", nullptr, 0, nullptr, nullptr},
      {"CheckTitleOtherPrefixIsNotChecked", kit::ZEP_CHECK_TITLE, "PICtab\there", nullptr, 0, nullptr, nullptr},
      {"CheckTitlePrefixCaseCounts", kit::ZEP_CHECK_TITLE, "lnktab\there", nullptr, 0, nullptr, nullptr},
      {"RegisterKnownDocumentIgnoringCase", kit::ZEP_REGISTER_DOCUMENT, "c:\\help\\documents\\INTRO.DOC",
       [](auto& t) { lstrcpyA(RecordData<ZepDocumentData>(t.documentRecord_)->href, "C:\\Help\\Documents\\Intro.doc"); },
       1, nullptr,
       [](auto& t) { EXPECT_EQ(Kit().commandRecords.currentDocument, t.documentRecord_); }},
      {"RegisterUnknownDocument", kit::ZEP_REGISTER_DOCUMENT, "C:\\elsewhere\\other.doc",
       [](auto& t) { Kit().commandRecords.currentDocument = t.documentRecord_; }, 0, nullptr,
       [](auto&) { EXPECT_EQ(Kit().commandRecords.currentDocument, nullptr); }},
      {"RegisterNothingOnATitledProject", kit::ZEP_REGISTER_DOCUMENT, "", nullptr, 1, nullptr, nullptr},
      {"RegisterNothingOnAnUntitledProject", kit::ZEP_REGISTER_DOCUMENT, "", [](auto&) { Kit().untitled = 1; }, 0, nullptr, nullptr},
      {"TopicFieldCode", kit::ZEP_TOPIC_FIELD_CODE, "", [](auto& t) { Kit().commandRecords.currentField = t.topic_; }, 5,
       [field](auto&) { return field("TOP", 42, "Intro"); }, nullptr},
      {"TopicFieldCodeWithoutATopic", kit::ZEP_TOPIC_FIELD_CODE, "", nullptr, 0, nullptr, nullptr},
      {"LinkFieldCode", kit::ZEP_LINK_FIELD_CODE, "",
       [](auto& t) {
         Kit().commandRecords.currentLink = t.link_;
         kit::SetFieldText(Kit(), "the intro");
       },
       9, [field](auto&) { return field("LNK", 7, "the intro"); }, nullptr},
      {"LinkFieldCodeWithoutALink", kit::ZEP_LINK_FIELD_CODE, "", nullptr, 0, nullptr, nullptr},
      {"PictureShowingItsFile", kit::ZEP_OBJECT_FIELD_CODE, "",
       [](auto& t) {
         RecordNode* picture = t.Add(REC_ZEP_PICTURE, t.Data()->pictures);
         auto* data = RecordData<ZepPictureData>(picture);
         data->flags = (data->flags & ~ZEPPICTURE_DISPLAY_MASK) | ZEPPICTURE_SHOWS_FIELD;
         lstrcpyA(data->file, "C:\\help\\Images\\logo.gif");
         Kit().commandRecords.currentObject = picture;
         kit::SetFieldText(Kit(), "old");
       },
       10, [field](auto&) { return field("PIC", 1, "[logo.gif]"); },
       [](auto&) { EXPECT_STREQ(Kit().command.fieldText, "") << "a text made from a string empties the buffer"; }},
      {"PictureShownAsAGraphic", kit::ZEP_OBJECT_FIELD_CODE, "",
       [](auto& t) {
         RecordNode* picture = t.Add(REC_ZEP_PICTURE, t.Data()->pictures);
         RecordData<ZepPictureData>(picture)->flags &= ~ZEPPICTURE_DISPLAY_MASK;
         Kit().commandRecords.currentObject = picture;
         kit::SetFieldText(Kit(), "kept");
       },
       9, [field](auto&) { return field("PIC", 1, "[graphic]"); },
       [](auto&) { EXPECT_STREQ(Kit().command.fieldText, "kept"); }},
      {"TabBar", kit::ZEP_OBJECT_FIELD_CODE, "",
       [](auto& t) {
         RecordNode* bar = t.Add(REC_ZEP_TABBAR, t.Data()->tabBars);
         lstrcpyA(RecordData<ZepTabBarData>(bar)->text, "One|Two");
         Kit().commandRecords.currentObject = bar;
       },
       9, [field](auto&) { return field("TAB", 1, "|One|Two|"); }, nullptr},
      {"Column", kit::ZEP_OBJECT_FIELD_CODE, "",
       [](auto& t) {
         RecordNode* column = t.Add(REC_ZEP_COLUMN, t.Data()->columns);
         lstrcpyA(RecordData<ZepColumnData>(column)->caption, "Name");
         Kit().commandRecords.currentObject = column;
       },
       6, [field](auto&) { return field("COL", 1, "(Name)"); }, nullptr},
      {"AddonOfAMissingModule", kit::ZEP_OBJECT_FIELD_CODE, "",
       [](auto& t) {
         RecordNode* addon = t.Add(REC_ZEP_ADDON, t.Data()->addons);
         RecordData<ZepAddonData>(addon)->module = 10;
         RecordData<ZepAddonData>(addon)->sub = 1;
         Kit().commandRecords.currentObject = addon;
       },
       38, [field](auto&) { return field("ADD", 1, "[Unknown addon - module 10, subitem 1]"); }, nullptr},
      {"ObjectWithoutARecord", kit::ZEP_OBJECT_FIELD_CODE, "", nullptr, 0, nullptr, nullptr},
      {"FieldText", kit::ZEP_FIELD_TEXT, "", [](auto&) { kit::SetFieldText(Kit(), "C:\\pics\\a.gif"); }, 13, text("C:\\pics\\a.gif"),
       nullptr},
      {"DocumentSavedAsSavesAModifiedProject", kit::ZEP_DOCUMENT_SAVED, "", [](auto&) { Kit().modified = 1; }, 0, nullptr,
       calls({"save project"})},
      {"DocumentSavedAsLeavesAnUnmodifiedProject", kit::ZEP_DOCUMENT_SAVED, "", nullptr, 0, nullptr, calls({})},
      {"LinkTargetShown", kit::ZEP_LINK_TARGET_IMAGE, "",
       [](auto& t) {
         auto* data = RecordData<ZepLinkData>(t.link_);
         data->flags = ZEPLINK_SECTION_SHOWN;
         lstrcpyA(data->show, "show.gif");
         lstrcpyA(data->hide, "hide.gif");
         Kit().commandRecords.currentLink = t.link_;
       },
       1, text("show.gif"), nullptr},
      {"LinkTargetHidden", kit::ZEP_LINK_TARGET_IMAGE, "",
       [](auto& t) {
         auto* data = RecordData<ZepLinkData>(t.link_);
         data->flags = ZEPLINK_SECTION_HIDDEN;
         lstrcpyA(data->hide, "hide.gif");
         Kit().commandRecords.currentLink = t.link_;
       },
       1, text("hide.gif"), nullptr},
      {"LinkTargetInlineWritesNothing", kit::ZEP_LINK_TARGET_IMAGE, "",
       [](auto& t) {
         RecordData<ZepLinkData>(t.link_)->flags = ZEPLINK_INLINE;
         Kit().commandRecords.currentLink = t.link_;
       },
       1, nullptr, nullptr},
      {"LinkTargetOfATopicLink", kit::ZEP_LINK_TARGET_IMAGE, "",
       [](auto& t) {
         RecordData<ZepLinkData>(t.link_)->flags = ZEPLINK_TOPIC_TEXT;
         Kit().commandRecords.currentLink = t.link_;
       },
       0, nullptr, nullptr},
      {"CurrentFieldDocument", kit::ZEP_CURRENT_FIELD_TEXT, "",
       [](auto& t) {
         lstrcpyA(RecordData<ZepDocumentData>(t.documentRecord_)->href, "C:\\help\\a.doc");
         Kit().commandRecords.currentField = t.documentRecord_;
       },
       13, text("C:\\help\\a.doc"), nullptr},
      {"CurrentFieldTopic", kit::ZEP_CURRENT_FIELD_TEXT, "", [](auto& t) { Kit().commandRecords.currentField = t.topic_; }, 11, text("TOP0000002A"),
       nullptr},
      {"CurrentFieldOtherType", kit::ZEP_CURRENT_FIELD_TEXT, "", [](auto& t) { Kit().commandRecords.currentField = t.Data()->inToc; }, 0, nullptr,
       nullptr},
      {"CurrentFieldNone", kit::ZEP_CURRENT_FIELD_TEXT, "", nullptr, 0, nullptr, nullptr},
      {"TemplateFolder", kit::ZEP_TEMPLATE_FOLDER, "", [](auto&) { lstrcpyA(Kit().options.templates, "C:\\Templates"); }, 20,
       text("C:\\Templates\\zep.dot"), nullptr},
      {"FindTopicAnyCasePrefix", kit::ZEP_FIND_TOPIC, "top0000002A", nullptr, 0, nullptr,
       [](auto& t) { EXPECT_EQ(Kit().commandRecords.foundTopic, t.topic_); }},
      {"FindTopicLowerCaseDigitEndsTheNumber", kit::ZEP_FIND_TOPIC, "TOP0000002a",
       [](auto& t) { Kit().commandRecords.foundTopic = t.topic_; }, 0, nullptr,
       [](auto&) { EXPECT_EQ(Kit().commandRecords.foundTopic, nullptr) << "reads 2, and no topic 2 exists"; }},
      {"FindTopicOtherPrefix", kit::ZEP_FIND_TOPIC, "LNK0000002A", [](auto& t) { Kit().commandRecords.foundTopic = t.topic_; }, 0, nullptr,
       [](auto&) { EXPECT_EQ(Kit().commandRecords.foundTopic, nullptr); }},
      {"PageFormatDefault", kit::ZEP_PAGE_FORMAT, "", nullptr, 8, text(".htm"), nullptr},
      {"PageFormatOfTheEngine", kit::ZEP_PAGE_FORMAT, "",
       [](auto&) {
         lstrcpyA(Kit().buildConversion.pageExtension, ".html");
         Kit().buildConversion.saveFormat = 10;
       },
       10, text(".html"), nullptr},
      // ---- kinds outside the table ----
      {"KindZero", 0, "x", nullptr, 0, nullptr, calls({})},
      {"Kind10", 10, "x", nullptr, 0, nullptr, calls({})},
      {"Kind17", 17, "x", nullptr, 0, nullptr, calls({})},
      {"Kind65", 65, "x", nullptr, 0, nullptr, calls({})},
      {"Kind301", 301, "x", nullptr, 0, nullptr, calls({})},
  };
}

TEST_F(ZepCommandTest, CommandTable) {
  for (const CommandCase& row : CommandTable()) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    if (row.state) row.state(*this);
    char output[kit::kZepOutputBytes];
    memset(output, 'x', sizeof(output));
    const int result = ZepCommand(row.kind, row.input, output);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(std::string(output), row.output ? row.output(*this) : std::string());
    EXPECT_EQ(Kit().command.inCommand, 0);
    EXPECT_EQ(Kit().command.input, nullptr) << "no text of the macros is kept after the call";
    if (row.after) row.after(*this);
  }
}

// The macros' buffer holds kZepOutputBytes bytes: a field code around the
// longest field text is cut there, never written past it.
TEST_F(ZepCommandTest, OutputIsCutToTheMacrosBuffer) {
  Kit().commandRecords.currentLink = link_;
  kit::SetFieldText(Kit(), std::string(kit::kFieldTextBytes - 1, 'a').c_str());
  std::vector<char> output(kit::kZepOutputBytes + 64, '#');
  EXPECT_EQ(ZepCommand(kit::ZEP_LINK_FIELD_CODE, "", output.data()), kit::kFieldTextBytes - 1);
  EXPECT_EQ(strlen(output.data()), static_cast<size_t>(kit::kZepOutputBytes - 1));
  EXPECT_EQ(std::string(output.data(), 32), "MACROBUTTON ZepField LNK00000007");
  EXPECT_EQ(std::string(output.begin() + kit::kZepOutputBytes, output.end()), std::string(64, '#'));
}

// A path as long as the platform allows survives the wait for the macros.
TEST_F(ZepCommandTest, LongestPathWaitsWhole) {
  std::string path = "C:\\" + std::string(MAX_PATH - 4, 'p');
  ASSERT_EQ(path.size(), static_cast<size_t>(MAX_PATH - 1));
  Kit().macroRequests.nextCommand = kit::MACRO_TAKEPATH;
  Kit().macroRequests.nextResult = kit::WORD_OPEN_DOCUMENT;
  lstrcpynA(Kit().macroRequests.nextOutput, path.c_str(), sizeof(Kit().macroRequests.nextOutput));
  char output[kit::kZepOutputBytes];
  EXPECT_EQ(ZepCommand(kit::ZEP_FETCH_REQUEST, "", output), kit::WORD_OPEN_DOCUMENT);
  EXPECT_EQ(std::string(output), path);
}

TEST(ZepCommandTrace, Lines) {
  const struct {
    int kind, state, command;
    const char* input;
    const char* before;
  } cases[] = {
      {kit::ZEP_REPORT_RESULT, 4, 0, "", "ZepCommand(1,\"\",sOutput) - nextResult = 4"},
      {kit::ZEP_FETCH_REQUEST, 0, 301, "", "ZepCommand(2,\"\",sOutput) - nextCommand = 301"},
      {kit::ZEP_CHECK_TITLE, 3, 300, "TOPTitle", "ZepCommand(51,\"TOPTitle\",sOutput)"},
      {kit::ZEP_EDIT_FIELD, 0, 0, nullptr, "ZepCommand(9,\"\",sOutput)"},
  };
  for (const auto& c : cases) {
    Kit().macroRequests.nextResult = c.state;
    Kit().macroRequests.nextCommand = c.command;
    EXPECT_EQ(kit::ZepTraceBefore(Kit(), c.kind, c.input), c.before);
  }
  EXPECT_EQ(kit::ZepTraceAfter(kit::ZEP_PAGE_FORMAT, ".htm", 8), "ZepCommand(64,sInput,\".htm\") = 8");
  EXPECT_EQ(kit::ZepTraceAfter(kit::ZEP_FETCH_REQUEST, "", -1), "ZepCommand(2,sInput,\"\") = -1");
  Kit().macroRequests.nextResult = Kit().macroRequests.nextCommand = 0;
}

// Codes name their records in the open project only by an upper-case
// prefix and upper-case digits.
TEST_F(ZepCommandTest, FieldCodesAndTheirRecords) {
  char code[64];
  kit::KitFieldCode(Kit(), code, sizeof(code), "TOP", 42, "Intro");
  EXPECT_STREQ(code, "MACROBUTTON ZepField TOP0000002AIntro");
  EXPECT_EQ(kit::FindFieldRecord(Kit(), nullptr, code), topic_);
  Kit().fieldMacro = "TslField";
  kit::KitFieldCode(Kit(), code, sizeof(code), "LNK", 7, "");
  EXPECT_STREQ(code, "MACROBUTTON TslField LNK00000007");
  EXPECT_EQ(kit::FindFieldRecord(Kit(), nullptr, code), link_);
  EXPECT_TRUE(g_seen.boxes.empty());
  const struct {
    const char* text;
    int32_t value;
  } numbers[] = {{"0000002A", 42}, {"0000002a", 2}, {"FFFFFFFF", -1}, {"", 0}, {"12 34", 0x12}};
  for (const auto& n : numbers) EXPECT_EQ(kit::ReadUpperHex(n.text), n.value) << n.text;
}

// The kit bound inside Word as its start-up binds it, and a Trovix wizard
// bound after it, which holds modbase between its steps while Word
// converts the document; both leave at the end, the wizard first.
class KitAndWizardBound {
 public:
  KitAndWizardBound() {
    // The kit's strings and version block are the test program's
    // (tests.rc): a project of this release is read as the kit's own.
    kit::g_instance = GetModuleHandleA(nullptr);
    kit::g_table = CallbackTable{};
    kit::g_table.ShowGenericProperties = AcceptingSheet;
    kittest::ClearKitProject(Kit());
    Kit().fieldMacro = "ZepField";
    Kit().options = kit::KitOptions{};
    Kit().command = kit::CommandInProgress{};
    Kit().commandRecords = kit::CommandRecords{};
    const HINSTANCE host = GetModuleHandleA(nullptr);
    kitBound = tsl::BindModbase(host, &kit::g_table, &kit::g_modbase) == tsl::ModbaseBinding::kBound;
    if (!kitBound) return;
    kit::g_table.LoadExternalModules();
    ZepRegisterAllRecordHandlers(&kit::g_table);
    kit::CreateNewProject(kit::Kit(), &Kit().project);
    wizardBound = tsl::BindModbase(host, &Wizard(), &wizardModbase_) == tsl::ModbaseBinding::kBound;
    if (wizardBound) Wizard().LoadExternalModules();
  }
  ~KitAndWizardBound() {
    const HINSTANCE host = GetModuleHandleA(nullptr);
    if (wizardBound) {
      tsl::TakeModbaseBack(wizardModbase_, &Wizard(), host);
      Wizard().UnregisterAllRecordHandlers();
      Wizard().UnloadExternalModules();
      tsl::LeaveModbase(wizardModbase_, &Wizard());
      FreeLibrary(wizardModbase_);
    }
    if (kitBound) {
      tsl::TakeModbaseBack(kit::g_modbase, &kit::g_table, host);
      kit::FreeProject(kit::Kit(), &Kit().project);
      kit::g_table.UnregisterAllRecordHandlers();
      kit::g_table.UnloadExternalModules();
      tsl::LeaveModbase(kit::g_modbase, &kit::g_table);
      FreeLibrary(kit::g_modbase);
    }
    kit::g_modbase = nullptr;
    kit::g_instance = nullptr;
  }
  KitAndWizardBound(const KitAndWizardBound&) = delete;
  KitAndWizardBound& operator=(const KitAndWizardBound&) = delete;

  // The wizard's table lives as long as the process, as a session's does.
  static CallbackTable& Wizard() {
    static CallbackTable table;
    return table;
  }

  bool kitBound = false;
  bool wizardBound = false;

 private:
  HMODULE wizardModbase_ = nullptr;
};

// Word runs the kit's macros while the wizard holds modbase. The kit's
// call finds the kit's record types, and the wizard has modbase and its
// modules back after it. Before, the call went through the wizard's table:
// the kit's types were not there, and no topic was made.
TEST(ZepCommandBesideAWizard, TheKitsMacroMakesItsTopicAndTheWizardKeepsModbase) {
  KitAndWizardBound bound;
  ASSERT_TRUE(bound.kitBound);
  ASSERT_TRUE(bound.wizardBound);
  CallbackTable& wizard = KitAndWizardBound::Wizard();
  ASSERT_EQ(wizard.GetRecordHandlerPntr(REC_ZEP_TOPIC), nullptr) << "the wizard holds modbase";
  Kit().options.autoInsert = 1;

  char output[kit::kZepOutputBytes];
  EXPECT_EQ(ZepCommand(kit::ZEP_INSERT_TOPIC, "Getting started", output), 5);
  RecordNode* topic = Kit().commandRecords.currentField;
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->type, REC_ZEP_TOPIC);
  EXPECT_STREQ(RecordData<ZepTopicData>(topic)->title, "Getting started");
  EXPECT_EQ(topic->parent, RecordData<ZepProjectData>(Kit().project)->inToc);

  EXPECT_EQ(wizard.GetModulePntr(-1, 0), wizard.ModuleList);
  EXPECT_EQ(wizard.GetRecordHandlerPntr(REC_ZEP_TOPIC), nullptr);
}

// Another host in the same Word reads a kit project through TslZep with
// the table it bound. The kit reads it with its own record types and
// keeps its own table. Before, the caller's table was copied over the
// kit's: the kit lost the heads of its module list, record types and
// project lists, and the read, made with the caller's record types, read
// nothing.
TEST(ZepCommandBesideAWizard, AnotherHostsReadOfAKitProjectKeepsTheKitsTable) {
  tsltest::TempDir folder;
  const std::string fixture = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/every_type.zep");
  ASSERT_FALSE(fixture.empty()) << "fixture every_type.zep";
  const std::string path = folder.file("every_type.zep");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, fixture));
  KitAndWizardBound bound;
  ASSERT_TRUE(bound.kitBound);
  ASSERT_TRUE(bound.wizardBound);
  CallbackTable& wizard = KitAndWizardBound::Wizard();
  const CallbackTable kitBefore = kit::g_table;

  RecordNode* project = nullptr;
  const int read = ZepReadProject(&wizard, &project, path.c_str());
  EXPECT_EQ(kit::g_table.ModuleList, kitBefore.ModuleList);
  EXPECT_EQ(kit::g_table.HandlerList, kitBefore.HandlerList);
  EXPECT_EQ(kit::g_table.ShowGenericProperties, kitBefore.ShowGenericProperties);
  EXPECT_EQ(wizard.GetModulePntr(-1, 0), wizard.ModuleList) << "the wizard has modbase back";
  EXPECT_EQ(read, 1);
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->type, REC_ZEP_PROJECT);
  EXPECT_NE(RecordData<ZepProjectData>(project)->inToc, nullptr);
  kit::FreeProject(kit::Kit(), &project);
}

// The labels of the top items of a tree control.
std::vector<std::string> TopItemLabels(HWND tree) {
  std::vector<std::string> labels;
  for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item))
    labels.push_back(kittest::TreeItemText(tree, item));
  return labels;
}

// Word docks the kit's panel while the wizard holds modbase. The panel's
// project page shows the kit's project by the kit's record types, and the
// wizard has modbase back once the panel is made. Before, the page went
// through the wizard's table, which has none of the kit's types: every
// folder of the project stood in the tree without a label.
TEST(ZepCommandBesideAWizard, ThePanelShowsTheKitsProjectAndTheWizardKeepsModbase) {
  KitAndWizardBound bound;
  ASSERT_TRUE(bound.kitBound);
  ASSERT_TRUE(bound.wizardBound);
  CallbackTable& wizard = KitAndWizardBound::Wizard();
  // The panel's dialogs are the library's.
  const HMODULE library = LoadLibraryExA("TslZep.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(library, nullptr);
  kit::g_instance = library;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  ASSERT_TRUE(RegisterBarClasses(GetModuleHandleA(nullptr), TRUE));
  ASSERT_TRUE(kit::RegisterKitWindowClasses(kit::g_instance));
  kit::InstallKitPanel(Kit());
  HWND frame = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  SetLastError(0);
  HWND panel = kit::PanelServices(Kit()).createPanel(frame);
  ASSERT_NE(panel, nullptr) << GetLastError();
  const std::vector<std::string> labels = TopItemLabels(GetDlgItem(kit::PanelPage(Kit(), IDD_PROJECT_PAGE), IDC_PROJECT_TREE));
  DestroyWindow(frame);
  kit::SetKitPanelServices(Kit(), nullptr);
  kit::UnregisterKitWindowClasses(kit::g_instance);
  kit::g_instance = GetModuleHandleA(nullptr);
  FreeLibrary(library);
  ASSERT_FALSE(labels.empty());
  std::string shown;
  for (const std::string& label : labels) shown += "[" + label + "]";
  for (const std::string& label : labels) EXPECT_FALSE(label.empty()) << shown;
  EXPECT_EQ(wizard.GetModulePntr(-1, 0), wizard.ModuleList) << "the wizard has modbase back";
}

}  // namespace
