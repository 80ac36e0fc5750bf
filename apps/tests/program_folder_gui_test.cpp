// The program folder as a user gets it: every file a program opens by name
// (the programs' own table of them) lies there or in the Options folders
// shipped inside it, nothing of the tests does, and each program a user
// starts comes up from it without a message about a file it cannot open
// and with its pictures drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "apps/designer/designer_ids.h"
#include "apps/word_locator/word_locator.h"
#include "apps/zeploader/tests/loader_fixtures.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/saved_option.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"
#include "winlib/splash_window.h"

namespace {

using tsltest::WaitUntil;

std::string ProgramFolder() { return tsltest::TestProgramFolder(); }

// The folder an Options value names in an installation made from the
// program folder alone.
std::string FolderOf(const char* option) {
  namespace rt = tsl::runtime;
  if (lstrcmpA(option, rt::kCompanyContent) == 0) return ProgramFolder() + "\\" + rt::kCompanyContentFolder;
  if (lstrcmpA(option, rt::kGlobalCatalogs) == 0) return ProgramFolder() + "\\" + rt::kGlobalCatalogsFolder;
  return ProgramFolder();
}

DWORD FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return data.nFileSizeLow;
}

TEST(ProgramFolder, HoldsEveryFileTheProgramsOpenByNameAndNothingOfTheTests) {
  for (const tsl::runtime::RuntimeFile& file : tsl::runtime::kRuntimeFiles) {
    const std::string path = FolderOf(file.option) + "\\" + file.name;
    EXPECT_GT(FileSize(path), 0u) << path << " is missing or empty";
  }
  for (const char* material :
       {"fixtures", "mapi_recorder", "mapi_without_send", "help2", "word_standin8.exe", "word_standin9.exe",
        "tslhost.exe"}) {
    const std::string path = ProgramFolder() + "\\" + material;
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path << " is test material";
  }
}

using tsltest::SavedOption;

// A program of the folder started as a user starts it; ended at the end.
class Started {
 public:
  explicit Started(const std::string& name) {
    const std::string path = ProgramFolder() + "\\" + name;
    std::string line = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, ProgramFolder().c_str(),
                              &startup, &process_) != 0;
  }
  ~Started() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 10000);
    const tsl::KernelHandle thread(process_.hThread), program(process_.hProcess);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  bool started() const { return started_; }
  DWORD id() const { return process_.dwProcessId; }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

// The text of a window of the other process.
std::string Text(HWND window) {
  char text[1024] = "";
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length);
  return text;
}

struct Boxes {
  DWORD process;
  std::string texts;  // every visible dialog box's texts, a line each
};

BOOL CALLBACK CollectBox(HWND window, LPARAM data) {
  auto* boxes = reinterpret_cast<Boxes*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  if (owner != boxes->process || !IsWindowVisible(window) || lstrcmpA(name, "#32770") != 0) return TRUE;
  boxes->texts += Text(window) + ":";
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    boxes->texts += " " + Text(child);
  boxes->texts += "\n";
  return TRUE;
}

// What the process's message boxes say about a file it could not open.
std::string MissingFileMessages(DWORD process) {
  Boxes boxes{process, {}};
  EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&boxes));
  for (const char* words : {"Can't open", "Can't execute", "Can't find", "Cannot find", "not found", "missing",
                            "does not exist"}) {
    if (boxes.texts.find(words) != std::string::npos) return boxes.texts;
  }
  return {};
}

// How many of the window's pixels differ from the button face and white it
// stands on: a picture area left empty shows none. A window not yet
// painted shows black, which counts only when `black` says so.
size_t DrawnPixels(HWND window, bool black = true) {
  const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(window);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const DWORD faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  size_t drawn = 0;
  for (DWORD pixel : shown.rgb) drawn += pixel != faceRgb && pixel != 0xFFFFFF && (black || pixel != 0);
  return drawn;
}

class ProgramStarts : public ::testing::Test {
 protected:
  tsltest::TempDir user_;
  SavedOption programDir_{"ProgramDir", ProgramFolder()};
  SavedOption content_{"CompanyContent", FolderOf(tsl::runtime::kCompanyContent)};
  SavedOption global_{"GlobalCatalogs", FolderOf(tsl::runtime::kGlobalCatalogs)};
  SavedOption company_{"CompanyCatalogs", user_.path()};
  SavedOption department_{"DepartmentCatalogs", user_.path()};
  SavedOption projects_{"CompanyProjects", user_.path()};
};

// Each program a user starts from the folder: its main window comes up
// with no message about a file it cannot open, and its Help opens the
// help file beside it.
TEST_F(ProgramStarts, EachProgramComesUpWithoutAMissingFile) {
  // Editor edits a company's catalogues: one made from the shipped global one.
  ASSERT_TRUE(CopyFileA((FolderOf(tsl::runtime::kGlobalCatalogs) + "\\" + tsl::runtime::kFirstGlobalCatalogue).c_str(),
                        user_.file("Company.tsk").c_str(), FALSE));
  struct Case {
    const char* program;
    const char* windowClass;
    UINT helpContents;  // 0: no help menu
  } cases[] = {
      {"Tessapress.exe", "TESSALINE_TESSAPRESS", 601},
      {"Developer.exe", "DD_DIALOG", IDM_HELP_CONTENTS},
      {"Editor.exe", "DD_DIALOG", IDM_HELP_CONTENTS},
      {"helpdesk.exe", "DD_TECHSUPPORT", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Started program(c.program);
    ASSERT_TRUE(program.started());
    HWND main = loadertest::WaitForWindow(program.id(), c.windowClass, nullptr, 20000);
    ASSERT_NE(main, nullptr) << "no main window";
    EXPECT_EQ(MissingFileMessages(program.id()), "");
    // The window as it comes up, drawn whole, before the help covers it.
    tsltest::SaveSettledScreenshot(main, std::string("program_folder_") + c.program + ".bmp");
    if (c.helpContents) {
      PostMessageA(main, WM_COMMAND, c.helpContents, 0);
      EXPECT_NE(loadertest::WaitForWindow(program.id(), "HH Parent", nullptr, 20000), nullptr) << "no help window";
      EXPECT_EQ(MissingFileMessages(program.id()), "");
    }
  }
}

// The designer opens on the global catalogue that ships, and a new
// catalogue made from it greets with the picture of the CompanyContent
// folder.
TEST_F(ProgramStarts, TheDesignerOffersTheShippedCatalogueAndShowsItsPictures) {
  Started developer("Developer.exe");
  ASSERT_TRUE(developer.started());
  HWND main = loadertest::WaitForWindow(developer.id(), "DD_DIALOG", nullptr, 20000);
  ASSERT_NE(main, nullptr);
  HWND tree = GetDlgItem(main, IDC_CATALOGS);
  ASSERT_NE(tree, nullptr);
  SetForegroundWindow(main);
  SetFocus(tree);
  SendMessageA(tree, WM_KEYDOWN, VK_HOME, 0);
  SendMessageA(tree, WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(main, IDC_NEXT)) != 0; }))
      << "no catalogue to choose";
  PostMessageA(GetDlgItem(main, IDC_NEXT), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(GetDlgItem(main, IDC_START)) != 0; }));
  EXPECT_TRUE(tsltest::FileExists(user_.file("Based on Tessaline.tsk")));
  HWND picture = GetDlgItem(main, IDC_START_PICTURE);
  EXPECT_TRUE(WaitUntil([&] { return DrawnPixels(picture) > 1000; }, 10000)) << "the picture area is empty";
  EXPECT_EQ(MissingFileMessages(developer.id()), "");
  tsltest::SaveSettledScreenshot(main, "program_folder_designer_start.bmp");
}

// What an installation puts beside the program folder for the two
// loaders, and what a machine with Word has: the kit's library in the
// Windows folder, Word (the tests' stand-in) registered for ".doc" with a
// startup folder that holds the global templates. Everything is put back
// at the end; the Windows folder's library only when this made it.
class LoaderInstallation {
 public:
  explicit LoaderInstallation(const tsltest::TempDir& folder)
      : classes_({".doc", loadertest::kWordProgId, ".zep", "ZEP.Document", ".trx", "Trovix.Document"}),
        word_(loadertest::InstallWord(folder)),
        startupPath_(loader::WordOptionsKey(loader::ProgramMajorVersion(word_.c_str())), "STARTUP-PATH",
                     folder.file("Word Startup")) {
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    library_ = std::string(windows) + "\\TslZep.dll";
    made_ = CopyFileA((ProgramFolder() + "\\TslZep.dll").c_str(), library_.c_str(), TRUE) != 0;
    loadertest::RegisterWord("\"" + word_ + "\" /n");
    const std::string startup = folder.file("Word Startup");
    CreateDirectoryA(startup.c_str(), nullptr);
    // Word's templates with the macros cannot be made here: files of their
    // names stand for them, as the loaders only look for them.
    ready_ = made_ && tsltest::WriteFileBytes(startup + "\\zepglobal.dot", "template") &&
             tsltest::WriteFileBytes(startup + "\\Trovix.dot", "template");
    // The Word the loaders start keeps its settings apart from this user's.
    settings_ = "Software\\TessalineTests\\program_folder_" + std::to_string(GetCurrentProcessId());
    SetEnvironmentVariableA("TSL_WORD_SETTINGS", settings_.c_str());
  }
  ~LoaderInstallation() {
    loadertest::CloseWord();
    SetEnvironmentVariableA("TSL_WORD_SETTINGS", nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, settings_.c_str());
    if (made_) DeleteFileA(library_.c_str());
  }
  LoaderInstallation(const LoaderInstallation&) = delete;
  LoaderInstallation& operator=(const LoaderInstallation&) = delete;
  // False when the Windows folder already had a library of the kit (or
  // the files could not be made): the test would not know what it runs.
  bool ready() const { return ready_; }

 private:
  loadertest::ClassKeys classes_;
  std::string word_;
  tsltest::SavedUserText startupPath_;
  std::string library_;
  std::string settings_;
  bool made_ = false;
  bool ready_ = false;
};

// zep and trovix come up from the folder on a machine where the kit is
// installed: zep shows its splash (and starts Word), trovix its loader
// window, with no message about a file either cannot open.
TEST_F(ProgramStarts, TheLoadersComeUpWithoutAMissingFile) {
  LoaderInstallation installation(user_);
  ASSERT_TRUE(installation.ready()) << "the Windows folder already holds TslZep.dll, or the installation failed";
  {
    Started zep("zep.exe");
    ASSERT_TRUE(zep.started());
    HWND splash = loadertest::WaitForWindow(zep.id(), DD_SPLASH_CLASS, nullptr, 30000);
    EXPECT_EQ(MissingFileMessages(zep.id()), "");
    ASSERT_NE(splash, nullptr) << "no splash";
    EXPECT_TRUE(WaitUntil([&] { return DrawnPixels(splash, false) > 1000; }, 10000)) << "the splash shows no picture";
    tsltest::SaveSettledScreenshot(splash, "program_folder_zep_splash.bmp");
    // The version text keeps inside the picture's frame: no letter of it
    // (orange) in the picture's outer 8 pixels, where it ran into the frame.
    const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(splash);
    size_t onFrame = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const DWORD pixel = shown.rgb[static_cast<size_t>(y) * shown.width + x];
        const bool orange = (pixel >> 16) > 200 && ((pixel >> 8) & 0xFF) > 100 && ((pixel >> 8) & 0xFF) < 200 &&
                            (pixel & 0xFF) < 80;
        onFrame += orange && (x >= shown.width - 8 || y >= shown.height - 8);
      }
    EXPECT_EQ(onFrame, 0u) << "the version text runs into the splash's frame";
    // The band across the top names the program: dark letters on its pale
    // ground, where it stood empty.
    size_t letters = 0;
    for (int y = 0; y < std::min(shown.height, 46); ++y)
      for (int x = 0; x < shown.width; ++x) {
        const DWORD pixel = shown.rgb[static_cast<size_t>(y) * shown.width + x];
        letters += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 384;
      }
    EXPECT_GT(letters, 500u) << "the splash's top band shows no name";
  }
  {
    Started trovix("trovix.exe");
    ASSERT_TRUE(trovix.started());
    HWND main = loadertest::WaitForWindow(trovix.id(), "DD_TROVIXDIALOG", nullptr, 30000);
    EXPECT_EQ(MissingFileMessages(trovix.id()), "");
    ASSERT_NE(main, nullptr) << "no loader window";
    EXPECT_TRUE(WaitUntil([&] { return DrawnPixels(main, false) > 1000; }, 10000)) << "the loader shows no picture";
    tsltest::SaveSettledScreenshot(main, "program_folder_trovix.bmp");
    PostMessageA(main, WM_COMMAND, IDCANCEL, 0);
  }
}

}  // namespace
