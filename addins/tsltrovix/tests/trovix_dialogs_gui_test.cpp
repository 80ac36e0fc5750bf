// The tool's small dialogs as the reader sees them. The question before a
// record leaves a tree page: a record with children asks whether they go
// too (Yes, No, Cancel); a record without children, or one whose drops go
// beside it, only asks Yes or No. The splash, and the message that the
// built output cannot be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

#include "addins/tsltrovix/finish_page.h"
#include "addins/tsltrovix/small_dialogs.h"
#include "addins/tsltrovix/style_map.h"
#include "addins/tsltrovix/style_map_page.h"
#include "addins/tsltrovix/trovix_command.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "common/controls/control_class.h"
#include "common/controls/wizard_chart.h"
#include "common/settings/module_version.h"
#include "common/text/system_error_text.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"
#include "winlib/splash_window.h"
#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"

namespace {

using trovixtest::TrovixTest;

struct Seen {
  std::string text;
  bool hasNo = false;
  int answer = IDCANCEL;
};
Seen g_seen;

BOOL CALLBACK CollectText(HWND child, LPARAM) {
  char text[256] = "";
  GetWindowTextA(child, text, sizeof(text));
  g_seen.text += std::string(text) + "|";
  return TRUE;
}

// Answers the confirmation once it shows, as the author would.
void CALLBACK AnswerConfirmation(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA("#32770", "Please confirm");
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  EnumChildWindows(dialog, CollectText, 0);
  g_seen.hasNo = GetDlgItem(dialog, IDNO) != nullptr;
  tsltest::SaveScreenshotAfterPaint(dialog, g_seen.hasNo ? "trovix_218_confirm.bmp" : "trovix_219_confirm.bmp");
  PostMessageA(dialog, WM_COMMAND, g_seen.answer, 0);
}

INT_PTR Ask(RecordNode* record, int answer) {
  g_seen = Seen{};
  g_seen.answer = answer;
  SetTimer(nullptr, 0, 100, AnswerConfirmation);
  return trovix::ConfirmRemoveItem(nullptr, record);
}

class ConfirmTest : public TrovixTest {};

TEST_F(ConfirmTest, TheQuestionFitsTheRecord) {
  RecordNode* list = nullptr;
  RecordNode* folder = AppendToLinkedList(&list, nullptr, NewCatalogueItem(RECORD_CONTAINER, "Folder"), nullptr);
  AppendToLinkedList(&folder->child, folder, NewCatalogueItem(0, "Inside"), nullptr);
  RecordNode* single = AppendToLinkedList(&list, nullptr, NewCatalogueItem(0, "Single"), nullptr);
  RecordNode* beside = AppendToLinkedList(&list, nullptr, NewCatalogueItem(RECORD_SIBLINGSONLY, "Beside"), nullptr);
  AppendToLinkedList(&beside->child, beside, NewCatalogueItem(0, "Under"), nullptr);

  EXPECT_EQ(Ask(folder, IDNO), IDNO);
  EXPECT_TRUE(g_seen.hasNo);
  EXPECT_NE(g_seen.text.find("Do you wish to remove all children of this item?"), std::string::npos) << g_seen.text;
  EXPECT_EQ(Ask(folder, IDYES), IDYES);
  EXPECT_EQ(Ask(folder, IDCANCEL), IDCANCEL);

  // "No" of the short question keeps the record.
  EXPECT_EQ(Ask(single, IDCANCEL), IDCANCEL);
  EXPECT_FALSE(g_seen.hasNo);
  EXPECT_NE(g_seen.text.find("Do you wish to remove this item?"), std::string::npos) << g_seen.text;
  EXPECT_EQ(Ask(single, IDYES), IDYES);
  EXPECT_EQ(Ask(beside, IDYES), IDYES);
  EXPECT_FALSE(g_seen.hasNo);
  DeleteAllFromLinkedList(&list);
}

// The About box names the tool with its version and the user and company
// it is licensed to.
struct AboutShown {
  std::string version, user, company;
};
AboutShown g_about;

std::string ItemText(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemTextA(dialog, id, text, sizeof(text));
  return text;
}

void CALLBACK ReadAbout(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA("#32770", "About Trovix");
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  g_about = {ItemText(dialog, IDC_TROVIX_VERSION), ItemText(dialog, IDC_TROVIX_USER),
             ItemText(dialog, IDC_TROVIX_COMPANY)};
  tsltest::SaveScreenshotAfterPaint(dialog, "trovix_about_220.bmp");
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// The new-style choice lists the document's paragraph styles that the map
// does not hold yet; the one the author picks becomes the new style.
std::vector<std::string> g_offered;

void CALLBACK PickSecondStyle(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA("#32770", "Select document style");
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  HWND list = GetDlgItem(dialog, IDC_TROVIX_STYLELIST);
  g_offered.clear();
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[128] = "";
    if (SendMessageA(list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof(text)))
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    g_offered.emplace_back(text);
  }
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  tsltest::SaveScreenshotAfterPaint(dialog, "trovix_217_select_style.bmp");
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

RecordNode* ScannedStyle(const char* tag, const char* style) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(ClassData)));
  record->type = REC_CLASS;
  lstrcpyA(RecordData<ClassData>(record)->tag, tag);
  lstrcpyA(RecordData<ClassData>(record)->wordStyle, style);
  return record;
}

class StyleChoiceTest : public TrovixTest {
 protected:
  void SetUp() override {
    TrovixTest::SetUp();
    ASSERT_NE(CreateCatalogueTree(&trovix::State().settings), nullptr);
  }
};

TEST_F(StyleChoiceTest, OffersTheUnmappedParagraphStylesAndTakesTheOneChosen) {
  trovix::EnsureStyleLayout(trovix::State().settings, true);
  RecordNode* scanned = nullptr;
  for (const auto& [tag, style] : {std::pair{"p", "Note"}, {"h1", "Heading 1"}, {"span", "Strong"}, {"p", "Warning"}})
    AppendToLinkedList(&scanned, nullptr, ScannedStyle(tag, style), nullptr);
  trovix::State().scannedStyles = scanned;
  g_offered.clear();
  SetTimer(nullptr, 0, 100, PickSecondStyle);
  RecordNode* chosen = trovix::SelectDocumentStyle(nullptr);
  trovix::State().scannedStyles = nullptr;
  DeleteAllFromLinkedList(&scanned);
  EXPECT_EQ(g_offered, (std::vector<std::string>{"Note", "Warning"}));
  ASSERT_NE(chosen, nullptr);
  EXPECT_STREQ(RecordData<CatalogueStyleData>(chosen)->name, "Warning");
  DeleteAllFromLinkedList(&chosen);
}

class AboutTest : public TrovixTest {};

TEST_F(AboutTest, NamesTheToolAndWhomItIsLicensedTo) {
  ASSERT_TRUE(WriteOption("Ann Author", "User"));
  ASSERT_TRUE(WriteOption("Hollenbrake Docs", "Company"));
  g_about = {};
  SetTimer(nullptr, 0, 100, ReadAbout);
  trovix::ShowTrovixAbout(nullptr);
  char version[256] = "";
  ReadGeneratorText(GetModuleHandleA(nullptr), version, sizeof(version));
  ASSERT_NE(version[0], 0);
  EXPECT_EQ(g_about.version, version);
  EXPECT_EQ(g_about.user, "Ann Author");
  EXPECT_EQ(g_about.company, "Hollenbrake Docs");
}

}  // namespace

namespace {

// The splash draws the tool's name and version into its lower right
// corner: the whole text fits the picture, inside its frame.
TEST(TrovixSplash, TheVersionTextFitsThePicture) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  ASSERT_TRUE(winlib::RegisterSplashClass(self));
  HWND splash = CreateWindowExA(WS_EX_TOPMOST, DD_SPLASH_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                nullptr, self, reinterpret_cast<LPVOID>(static_cast<INT_PTR>(IDB_TROVIX_SPLASH)));
  ASSERT_NE(splash, nullptr);
  RECT client{};
  GetClientRect(splash, &client);
  char text[256] = "";
  ReadGeneratorText(self, text, sizeof(text));
  ASSERT_NE(text[0], 0);
  SIZE extent{};
  {
    const tsl::WindowDc dc(splash);
    const tsl::FontHandle font(CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                           "Arial"));
    const tsl::SelectedObject selected(dc.get(), font.get());
    GetTextExtentPoint32A(dc.get(), text, lstrlenA(text), &extent);
  }
  EXPECT_LE(extent.cx + winlib::kSplashTextInset, client.right) << text;
  tsltest::SaveScreenshotAfterPaint(splash, "trovix_splash.bmp");
  // The band across the top names the tool: dark letters on its pale
  // ground, where it stood empty.
  const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(splash);
  int letters = 0;
  for (int y = 0; y < std::min(shown.height, 46); ++y)
    for (int x = 0; x < shown.width; ++x) {
      const DWORD pixel = shown.rgb[static_cast<size_t>(y) * shown.width + x];
      letters += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 384;
    }
  EXPECT_GT(letters, 500) << "the splash's top band shows no name";
  DestroyWindow(splash);
  winlib::UnregisterSplashClass(self);
}

}  // namespace

namespace {

// What the reader saw of the message that the output could not be shown:
// its texts, and the texts that do not lie whole inside the box.
struct ViewFailureSeen {
  bool shown = false;
  std::string text, outside;
  RECT frame{}, workArea{};
  std::string screenshot;
};
ViewFailureSeen g_viewFailure;

BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  if (!IsWindowVisible(window) || strcmp(name, "#32770") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Reads the message once it shows and closes it, as the reader would.
void CALLBACK AnswerViewFailure(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  KillTimer(nullptr, timer);
  ViewFailureSeen& seen = g_viewFailure;
  seen.shown = true;
  RECT client{};
  GetClientRect(dialog, &client);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[1024] = "";
    GetWindowTextA(child, text, sizeof text);
    if (!text[0] || !IsWindowVisible(child)) continue;
    seen.text += std::string(text) + "|";
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    if (place.left < 0 || place.top < 0 || place.right > client.right || place.bottom > client.bottom)
      seen.outside += std::string(text) + "|";
  }
  GetWindowRect(dialog, &seen.frame);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &seen.workArea, 0);
  // The screenshot's review fails the test on text cut at a control's edge.
  tsltest::SaveScreenshotAfterPaint(dialog, seen.screenshot);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

HINSTANCE WINAPI NoProgramForPages(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT) {
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
}
HINSTANCE WINAPI AccessDenied(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT) {
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_ACCESSDENIED));
}

class ViewFailureTest : public TrovixTest {};

// The result page cannot show the built output: the message names the
// whole path, however long, and what to do, every line of it inside the
// box.
TEST_F(ViewFailureTest, TheMessageShowsTheLongPathAndTheWholeAdvice) {
  // A long output folder, as a project deep in a company's folders has: a
  // name with spaces and one no line can hold.
  std::string folder = folder_.file("Company help projects of the storage group");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  folder += "\\StorportVirtualMiniportSampleReadmeOutputForTheReviewersOfTheDriverKit";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string site = folder + "\\default.htm";
  ASSERT_TRUE(tsltest::WriteFileBytes(site, "<html></html>"));
  const std::string gone = folder + "\\removed since the build.htm";
  struct Case {
    const char* name;
    trovix::ShellOpenFunction shell;
    std::string output;
    std::vector<std::string> lines;  // each whole in the message
  } cases[] = {
      {"no_viewer", NoProgramForPages, site, {"Couldn't view \"" + site + "\"", "No program is registered to open \".htm\" files: a Web browser does.", "Open the file in a Web browser by hand, or register one for these files."}},
      {"cant_view", AccessDenied, site, {"Couldn't view \"" + site + "\"", "Windows return a error code of 5"}},
      {"output_gone", NoProgramForPages, gone, {"The file \"" + gone + "\" is no longer present", "Please build the project again"}},
  };
  ASSERT_NE(CreateCatalogueTree(&trovix::State().settings), nullptr);
  // The box the reader sees, not the test's recorder of boxes.
  SetMessageBoxHook(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lstrcpynA(trovix::State().settings->exefile, c.output.c_str(), sizeof trovix::State().settings->exefile);
    ASSERT_EQ(std::string(trovix::State().settings->exefile), c.output);
    trovix::SetShellOpen(c.shell);
    g_viewFailure = ViewFailureSeen{};
    g_viewFailure.screenshot = std::string("trovix_208_view_failed_") + c.name + ".bmp";
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerViewFailure);
    trovix::FinishPageProc(nullptr, WM_COMMAND, IDC_TROVIX_VIEW, 0);
    KillTimer(nullptr, timer);
    const ViewFailureSeen& seen = g_viewFailure;
    ASSERT_TRUE(seen.shown) << "no message showed";
    for (const std::string& line : c.lines)
      EXPECT_NE(seen.text.find(line), std::string::npos) << line << "\n"
                                                         << seen.text;
    EXPECT_EQ(seen.outside, "");
    EXPECT_GE(seen.frame.left, seen.workArea.left);
    EXPECT_LE(seen.frame.right, seen.workArea.right);
  }
}

class MissingClassTest : public TrovixTest {};

// The wizard's frame cannot be made without its own class or the chart's:
// the user is told which of them it lacks and why, and Word gets its
// window back. The class is taken away after another of the module's
// registrations failed (a name longer than any class may have), which is
// not the one to name.
TEST_F(MissingClassTest, AWizardWhoseClassIsMissingSaysWhichAndGivesWordBack) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  const std::string unregistrable(300, 'v');
  ASSERT_EQ(RegisterDialogClassCopy(self, unregistrable.c_str(), nullptr, nullptr), 0);
  const std::string document = folder_.file("Guide.doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(document, "document"));
  tsltest::TestWindow word(300, 200);
  for (const char* missing : {"DD_TROVIXDIALOG", WIZARD_CLASS_NAME}) {
    SCOPED_TRACE(missing);
    trovixtest::g_boxes.clear();
    StartSession();
    ASSERT_TRUE(UnregisterClassA(missing, self));
    SetActiveWindow(word.hwnd());
    ASSERT_EQ(GetActiveWindow(), word.hwnd());
    char output[trovix::kOutputBytes] = "";
    (void)trovix::RunTrovixCommand(trovix::TCMD_WIZARD, document.c_str(), output);
    EXPECT_EQ(trovix::State().wizard, nullptr);
    EXPECT_TRUE(IsWindowEnabled(word.hwnd()));
    ASSERT_EQ(trovixtest::g_boxes.size(), 1u);
    EXPECT_EQ(trovixtest::g_boxes[0], std::string("This window cannot be opened: the control class \"") + missing +
                                          "\" it needs could not be registered: " +
                                          tsl::SystemErrorText(ERROR_CANNOT_FIND_WND_CLASS));
    trovix::EndTrovixSession();
  }
}

}  // namespace
