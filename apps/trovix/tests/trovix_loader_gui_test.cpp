// The trovix loader against the kit's Word stand-in: its checks, Word
// started by its quoted path with the document of a settings file, and
// the loader dialog with its task pane of recent documents, clicked as a
// user clicks it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "apps/trovix/trovix_ids.h"
#include "apps/trovix/trovix_loader.h"
#include "apps/word_locator/word_locator.h"
#include "apps/zeploader/tests/loader_fixtures.h"
#include "common/controls/task_pane.h"
#include "common/dialogs/message_box.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/script_names.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/text/text_encoding.h"

namespace {

using loadertest::kWordProgId;

// The white pixels of the picture's green band (the rows that are mostly
// the band's colour), read from the screen.
int WhiteOnTheBand(HWND picture) {
  // The bytes run red, green, blue from the high end, the reverse of a COLORREF: RGB(0, 120, 60)
  // is 0x3C7800 and would match nothing here.
  constexpr DWORD kBand = 0x00783C;  // red 0, green 120, blue 60
  const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(picture);
  int white = 0;
  for (int y = 0; y < shown.height; ++y) {
    const DWORD* row = shown.rgb.data() + static_cast<size_t>(y) * shown.width;
    const auto band = std::count(row, row + shown.width, kBand);
    // A row counts only when at least 100 of its pixels are the band's colour, so white elsewhere
    // in the picture adds nothing. A row with 250 band pixels and 30 white ones adds 30.
    if (band < 100) continue;
    white += static_cast<int>(std::count(row, row + shown.width, DWORD{0xFFFFFF}));
  }
  return white;
}

constexpr char kRecentKey[] = "Software\\Hollenbrake\\Tessaline\\Trovix";

// The hook is a plain function without a context argument, so what it records goes to a global,
// which SetUp empties for each test.
std::vector<std::string> g_boxes;
// Answers in place of the user, so no modal box holds up the test. An entry is "caption: text",
// with null taken as empty, and the tests compare it whole.
int CALLBACK RecordBox(HWND, const char* text, const char* caption, UINT) {
  g_boxes.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
  return IDOK;
}

// What the test does once the loader dialog is up (in the dialog's loop).
std::function<void(HWND)> g_onDialog;
// Lets the action run once per run of the loader. A test that runs the loader again has to set it
// back to false first.
bool g_dialogSeen = false;
DWORD g_seenAt = 0;
bool g_forcedOut = false;
// A timer callback without a window: it is called only while the test's thread dispatches
// messages, which the dialog's own loop does.
void CALLBACK WatchForDialog(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = FindWindowA("DD_TROVIXDIALOG", "Trovix Desktop Loader");
  // The unsigned difference stays right when the tick count wraps: seen at 0xFFFFFFF0 and now at
  // 0x10 gives 32 milliseconds.
  if (dialog && g_dialogSeen && GetTickCount() - g_seenAt > 15000 && !g_forcedOut) {
    // What the test did left the dialog open: it ends, and the test fails.
    g_forcedOut = true;
    // Posted, so the dialog's loop handles the cancel after this callback has returned.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  // A dialog that exists but is still hidden is left for the next tick, 200 milliseconds later.
  if (!dialog || g_dialogSeen || !IsWindowVisible(dialog)) return;
  // Set before the action runs: should the action dispatch messages itself, a nested tick finds
  // the flag and returns instead of starting the action again.
  g_dialogSeen = true;
  g_seenAt = GetTickCount();
  // RDW_UPDATENOW paints the dialog and its children before the call returns, so the action finds
  // them drawn when it reads the screen.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (g_onDialog) g_onDialog(dialog);
}

// A click on the task pane's line at y, as the pane's user clicks it.
void ClickPane(HWND dialog, int y) {
  // The messages go straight to the pane with client coordinates, so the real cursor's place does
  // not matter. The x of 40 is the same for each line; y alone picks one.
  HWND pane = GetDlgItem(dialog, IDC_TROVIX_TASKS);
  SendMessageA(pane, WM_MOUSEMOVE, 0, MAKELPARAM(40, y));
  SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(40, y));
}
// The pane's lines: a heading of 24 pixels, then lines of 18.
constexpr int kNewLineY = 24 + 9;
// Above the recent documents lie a heading, the line for a new document and a second heading: 24 +
// 18 + 24 = 66. The 9 aims at the middle of a line, so index 0 is at 75 and index 1 at 93.
int RecentLineY(int index) { return 24 + 18 + 24 + 18 * index + 9; }

class TrovixLoader : public testing::Test {
 protected:
  void SetUp() override {
    // Checked before the first registry value is written; a failed ASSERT in SetUp also keeps the
    // test's body from running.
    ASSERT_TRUE(user_.active());
    previous_ = SetMessageBoxHook(RecordBox);
    g_boxes.clear();
    g_onDialog = nullptr;
    g_dialogSeen = false;
    g_forcedOut = false;
    word_ = loadertest::InstallWord(folder_);
    ASSERT_TRUE(CopyFileA(word_.c_str(), folder_.file("Office.exe").c_str(), FALSE));
    // The registered command has a switch after the quoted path. The command lines the tests
    // expect lack it, because StartWord builds its own from the program's path alone.
    loadertest::RegisterWord("\"" + word_ + "\" /n");
    environment_.windowsFolder = folder_.file("Windows");
    CreateDirectoryA(environment_.windowsFolder.c_str(), nullptr);
    ASSERT_TRUE(tsltest::WriteFileBytes(environment_.windowsFolder + "\\TslZep.dll", "installed"));
    // The folder name has a blank in it, so the registered open command is right only with its
    // quotes.
    environment_.loaderPath = folder_.file("Tessaline Programs\\trovix.exe");
    startup_ = folder_.file("Word Startup");
    CreateDirectoryA(startup_.c_str(), nullptr);
    ASSERT_TRUE(tsltest::WriteFileBytes(startup_ + "\\Trovix.dot", "template"));
    ASSERT_TRUE(loadertest::SetUserText(loader::WordOptionsKey(11), "STARTUP-PATH", startup_ + "\\"));
    SetEnvironmentVariableA("TSL_WORD_LOG", log_.c_str());
    ASSERT_TRUE(trovix::RegisterLoaderClasses(GetModuleHandleA(nullptr)));
  }
  // GoogleTest calls this even when SetUp stopped at a failed ASSERT, so each step has to cope
  // with a setup that is only partly done.
  void TearDown() override {
    loadertest::CloseWord();
    trovix::UnregisterLoaderClasses(GetModuleHandleA(nullptr));
    SetEnvironmentVariableA("TSL_WORD_LOG", nullptr);
    SetMessageBoxHook(previous_);
  }
  trovix::LoaderEnd Run(const std::string& commandLine) {
    // Without a window SetTimer ignores the id passed and returns a new one, which KillTimer needs
    // below.
    const UINT_PTR watching = SetTimer(nullptr, 0, 200, WatchForDialog);
    const trovix::LoaderEnd end =
        trovix::RunTrovixLoader(GetModuleHandleA(nullptr), commandLine.c_str(), environment_);
    KillTimer(nullptr, watching);
    EXPECT_FALSE(g_forcedOut) << "the dialog stayed open";
    return end;
  }
  // How Word was started ("" when it was not).
  std::string Started() { return tsltest::ReadFileBytes(log_); }
  // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. The
  // file has to exist because the recent list leaves out missing ones.
  std::string Document(const char* name) {
    const std::string path = folder_.file(name);
    EXPECT_TRUE(tsltest::WriteFileBytes(path, "document"));
    return path;
  }

  loadertest::ClassKeys classes_{{".doc", kWordProgId, ".trx", "Trovix.Document"}};
  loadertest::UserKey user_;
  tsltest::TempDir folder_;
  // Members are built in the order of their declaration and this one is computed from folder_, so
  // it has to stay below it.
  const std::string log_ = folder_.file("word starts.log");
  std::string word_, startup_;
  trovix::LoaderEnvironment environment_;
  MessageBoxHook previous_ = nullptr;
};

// The faults are made in the reverse of the order in which the loader checks, apart from the
// version, which needs a program of its own.
TEST_F(TrovixLoader, TheChecksNameWhatIsMissingAndPassingOnesRegisterSettingsFiles) {
  // Empties the record first, so each expectation sees the message of its own call and would
  // notice a second one.
  auto check = [&](const std::string& word) {
    g_boxes.clear();
    return trovix::CheckTrovixInstallation(GetModuleHandleA(nullptr), word.c_str(), environment_);
  };
  const std::string old = folder_.file("word_standin8.exe");
  ASSERT_TRUE(CopyFileA((tsltest::WordStandinFolder() + "\\word_standin8.exe").c_str(), old.c_str(), FALSE));
  EXPECT_FALSE(check(old));
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Trovix loading error!: Trovix requires Microsoft Word 2000 or "
                                              "higher\r\nPlease upgrade Microsoft Word and reinstall Trovix"});

  // The whole key is gone, yet the message names the value STARTUP-PATH: the check calls
  // ReadWordStartupFolder with reportMissingKey false.
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\11.0");
  EXPECT_FALSE(check(word_));
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Trovix loading error!: Can't read registry key \"HKEY_CURRENT_USER\\"
                                              "Software\\Microsoft\\Office\\11.0\\Word\\Options\\STARTUP-PATH\"\r\n"
                                              "Please reinstall Microsoft Word"});
  ASSERT_TRUE(loadertest::SetUserText(loader::WordOptionsKey(11), "STARTUP-PATH", startup_));
  DeleteFileA((startup_ + "\\Trovix.dot").c_str());
  EXPECT_FALSE(check(word_));
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Trovix loading error!: Can't find \"" + startup_ +
                                              "\\Trovix.dot\"\r\nPlease reinstall Trovix"});
  // The template is still missing at this point, so the message about the library shows that the
  // library is checked before it.
  DeleteFileA((environment_.windowsFolder + "\\TslZep.dll").c_str());
  EXPECT_FALSE(check(word_));
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Trovix loading error!: Can't find \"" + environment_.windowsFolder +
                                              "\\TslZep.dll\"\r\nPlease reinstall Trovix"});

  // With both files back all the checks pass, and only then is the document type registered.
  ASSERT_TRUE(tsltest::WriteFileBytes(environment_.windowsFolder + "\\TslZep.dll", "installed"));
  ASSERT_TRUE(tsltest::WriteFileBytes(startup_ + "\\Trovix.dot", "template"));
  EXPECT_TRUE(check(word_));
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(loadertest::ReadClassDefault(".trx"), "Trovix.Document");
  EXPECT_EQ(loadertest::ReadClassDefault("Trovix.Document"), "Trovix project");
  EXPECT_EQ(loadertest::ReadClassDefault("Trovix.Document\\shell\\open\\command"),
            "\"" + environment_.loaderPath + "\" \"%1\"");
}

// Only the .trx file is created. The loader derives the .doc path from its name and passes it on
// without looking for the file.
TEST_F(TrovixLoader, ASettingsFileStartsWordWithItsDocumentQuoted) {
  const std::string settings = Document("Annual Report.trx");
  EXPECT_EQ(Run("\"" + settings + "\""), trovix::LoaderEnd::kWordStarted);
  EXPECT_FALSE(g_dialogSeen);
  // A log line is the program, a bar and the command line. Comparing the whole log also shows that
  // Word was started just once.
  EXPECT_EQ(Started(), word_ + "|\"" + word_ + "\" \"" + folder_.file("Annual Report.doc") + "\"\n");
  EXPECT_NE(loadertest::WaitForWindow(0, "OpusApp", "Annual Report.doc - Word", 20000), nullptr);
}

TEST_F(TrovixLoader, WithoutAFileTheDialogOffersTheRecentDocumentsAndExitStartsNothing) {
  const std::string first = Document("first.doc");
  const std::string second = Document("second.doc");
  const std::string afterGap = Document("after gap.doc");
  ASSERT_TRUE(loadertest::SetUserText(kRecentKey, "1", first));
  ASSERT_TRUE(loadertest::SetUserText(kRecentKey, "2", folder_.file("deleted.doc")));
  ASSERT_TRUE(loadertest::SetUserText(kRecentKey, "3", second));
  // Value "4" is left out on purpose: reading ends at the gap, so this existing document is not
  // listed, while the deleted one at "2" is merely skipped.
  ASSERT_TRUE(loadertest::SetUserText(kRecentKey, "5", afterGap));
  // Stays -1 if the action never ran, which tells that case from a band measured without any
  // white.
  int bandLetters = -1;
  g_onDialog = [&](HWND dialog) {
    tsltest::SaveScreenshotAfterPaint(dialog, "trovix_loader_dialog.bmp");
    bandLetters = WhiteOnTheBand(GetDlgItem(dialog, IDC_TROVIX_PICTURE));
    // The same message a click on the Exit button sends, posted so that the dialog ends after this
    // action has returned.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  };
  EXPECT_EQ(Run(""), trovix::LoaderEnd::kLeft);
  EXPECT_TRUE(g_dialogSeen) << "the dialog did not show";
  // The picture's band across the top names the program, where it stood
  // empty.
  EXPECT_GT(bandLetters, 100) << "the picture's band shows no name";
  EXPECT_EQ(Started(), "");
  EXPECT_EQ(trovix::ReadRecentDocuments(), (std::vector<std::string>{first, second}));
}

TEST_F(TrovixLoader, ARecentDocumentClickedStartsWordWithIt) {
  const std::string first = Document("first.doc");
  const std::string second = Document("second.doc");
  ASSERT_TRUE(loadertest::SetUserText(kRecentKey, "1", first));
  ASSERT_TRUE(loadertest::SetUserText(kRecentKey, "2", folder_.file("deleted.doc")));
  ASSERT_TRUE(loadertest::SetUserText(kRecentKey, "3", second));
  // Lines count the documents shown, not the registry values: the deleted one has no line, so
  // index 1, at y 93, is the document stored as "3".
  g_onDialog = [](HWND dialog) { ClickPane(dialog, RecentLineY(1)); };
  EXPECT_EQ(Run(""), trovix::LoaderEnd::kWordStarted);
  EXPECT_EQ(Started(), word_ + "|\"" + word_ + "\" \"" + second + "\"\n");
  // The list keeps its order.
  EXPECT_EQ(trovix::ReadRecentDocuments(), (std::vector<std::string>{first, second}));
}

TEST_F(TrovixLoader, NewDocumentStartsWordWithoutOne) {
  g_onDialog = [](HWND dialog) { ClickPane(dialog, kNewLineY); };
  EXPECT_EQ(Run(""), trovix::LoaderEnd::kWordStarted);
  // Without a document the command line is the quoted program alone, with no blank or empty quotes
  // after it.
  EXPECT_EQ(Started(), word_ + "|\"" + word_ + "\"\n");
}

TEST_F(TrovixLoader, ADocumentAddedComesFirstWithoutDuplicatesOrMissingFiles) {
  std::vector<std::string> documents;
  for (int i = 0; i < 10; ++i) documents.push_back(Document(("doc" + std::to_string(i) + ".doc").c_str()));
  // Added from the last to the first, so doc0 is the newest and the list reads in rising order.
  for (int i = 9; i >= 0; --i) EXPECT_TRUE(trovix::AddToRecentDocuments(documents[static_cast<size_t>(i)]));
  // Nine stay: the oldest, doc9, fell off.
  EXPECT_EQ(trovix::ReadRecentDocuments(),
            (std::vector<std::string>{documents[0], documents[1], documents[2], documents[3], documents[4],
                                      documents[5], documents[6], documents[7], documents[8]}));
  // doc5 again, in other letters: it moves to the front, not in twice; a
  // deleted document drops out.
  std::string upper = documents[5];
  // The whole path is changed, not just the name. The cast to unsigned char is needed because
  // toupper is undefined for negative values, which bytes outside ASCII can be.
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(trovix::AddToRecentDocuments(upper));
  DeleteFileA(documents[2].c_str());
  EXPECT_TRUE(trovix::AddToRecentDocuments(documents[9]));
  // Traced: after the upper-case doc5 the list is 5, 0, 1, 2, 3, 4, 6, 7, 8. Adding doc9 puts it
  // in front and doc2 drops out as deleted, which leaves nine again, so doc8 stays.
  EXPECT_EQ(trovix::ReadRecentDocuments(),
            (std::vector<std::string>{documents[9], upper, documents[0], documents[1], documents[3], documents[4],
                                      documents[6], documents[7], documents[8]}));
}

// Documents named in German, Russian and Japanese: the list keeps them
// wide in the registry, the pane offers each (its tooltip the whole path)
// and a click starts Word with the path as it is.
TEST_F(TrovixLoader, RecentDocumentsNamedInAnyScriptAreKeptOfferedAndStarted) {
  std::vector<std::string> documents;
  for (const tsltest::ScriptName& name : tsltest::kScriptNames)
    documents.push_back(Document((std::string(name.name) + ".doc").c_str()));
  // Counts down with an unsigned index: the test comes before the decrement, so the pass for 0 is
  // the last and an empty list has none. Added backwards, the list ends up in the order of
  // documents.
  for (size_t i = documents.size(); i-- > 0;) ASSERT_TRUE(trovix::AddToRecentDocuments(documents[i]));
  EXPECT_EQ(trovix::ReadRecentDocuments(), documents);
  wchar_t kept[MAX_PATH] = L"";
  // RegGetValueW takes the size in bytes, not in characters.
  DWORD size = sizeof kept;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, tsl::Utf8ToWide(kRecentKey).c_str(), L"1", RRF_RT_REG_SZ, nullptr, kept,
                         &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(kept), tsl::Utf8ToWide(documents[0]));

  for (size_t i = 0; i < documents.size(); ++i) {
    SCOPED_TRACE(tsltest::kScriptNames[i].script);
    // Each pass begins without a log, so Started reports the start of this pass alone.
    DeleteFileA(log_.c_str());
    // SetUp resets this only once per test. Left true, the next dialog would get no action and be
    // cancelled as overdue.
    g_dialogSeen = false;
    std::string tooltip;
    g_onDialog = [&](HWND dialog) {
      if (i == 0) tsltest::SaveScreenshotAfterPaint(dialog, "trovix_loader_scripts.bmp");
      char text[kTaskPaneTextBytes] = "";
      // The pane asks its owner for a tooltip with this message: the buffer in wParam, the line's
      // command in the low word and the query code in the high word. The buffer starts empty, so a
      // query without an answer fails the comparison.
      SendMessageA(dialog, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(text),
                   MAKELPARAM(ID_TROVIX_RECENT + i, TASKPANE_TOOLTIPQUERY));
      tooltip = text;
      ClickPane(dialog, RecentLineY(static_cast<int>(i)));
    };
    EXPECT_EQ(Run(""), trovix::LoaderEnd::kWordStarted);
    EXPECT_EQ(tooltip, documents[i]);
    EXPECT_EQ(Started(), word_ + "|\"" + word_ + "\" \"" + documents[i] + "\"\n");
    loadertest::CloseWord();
  }
}

}  // namespace
