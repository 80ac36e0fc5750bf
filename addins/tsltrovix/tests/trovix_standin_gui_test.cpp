// The add-in inside Word, with Word the suite's stand-in program: it loads
// TslTrovix.dll by name as the Trovix template does and plays its macros
// through TrovixCommand on a document that Word saved as HTML. The author
// walks the wizard over Word: the document is converted, its styles mapped,
// a window layout picked, and the document built into a help site.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "common/settings/settings.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/program_answers.h"
#include "kit/tests/standin_process.h"
#include "kit/tests/user_settings_key.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

constexpr DWORD kWaitMs = 30000;
constexpr DWORD kBuildWaitMs = 180000;

using kittest::ProgramFolder;

// The visible top-level windows from the topmost down, each with its
// process and where it stands, so a failure shows what may cover Word.
BOOL CALLBACK ListWindow(HWND window, LPARAM list) {
  if (!IsWindowVisible(window)) return TRUE;
  char name[64] = "", title[128] = "";
  GetClassNameA(window, name, sizeof(name));
  GetWindowTextA(window, title, sizeof(title));
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  RECT r{};
  GetWindowRect(window, &r);
  *reinterpret_cast<std::string*>(list) += std::string(name) + "/" + title + " (process " + std::to_string(process) +
                                           " at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
                                           std::to_string(r.right) + "," + std::to_string(r.bottom) + "); ";
  return TRUE;
}
std::string TopWindows() {
  std::string list;
  EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&list));
  return list;
}

// For a failed check of the screen: the whole screen saved as it is now,
// and the windows on it, so the failure says what was shown instead.
std::string WhatTheScreenShows(const char* name) {
  const std::string shot = tsltest::SaveWindowScreenshot(GetDesktopWindow(), name);
  return "\nscreen: " + (shot.empty() ? std::string("not saved") : shot) + "\nwindows: " + TopWindows() +
         "\nthis process: " + std::to_string(GetCurrentProcessId());
}

// How many pixels of the colour the screen shows over the window.
int ScreenPixelsOver(HWND window, COLORREF colour) {
  const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  int count = 0;
  for (DWORD pixel : tsltest::ReadScreenOver(window).rgb) count += pixel == wanted;
  return count;
}

std::string WordPages() {
  char folder[MAX_PATH] = "";
  GetEnvironmentVariableA("TSL_WORDHTML", folder, sizeof(folder));
  return folder;
}

class TrovixInWord : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(WordPages().empty()) << "TSL_WORDHTML names no folder of Word pages";
    templates_ = folder_.file("Templates");
    documents_ = folder_.file("Documents");
    ASSERT_TRUE(CreateDirectoryA(templates_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(documents_.c_str(), nullptr));
    // A window layout template of frames.
    const std::string text = trovixtest::FramesLayoutTemplate();
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(tsltest::WriteFileBytes(templates_ + "\\Frames.tsl", text));
    ASSERT_TRUE(settings_.Set("ProgramDir", ProgramFolder()));
    ASSERT_TRUE(settings_.Set("TrovixTemplates", templates_));
    ASSERT_TRUE(settings_.Set("TrovixTemplateDefault", "Frames"));
  }

  // Word's document: the real Word page it was saved as.
  std::string MakeDocument(const char* name, const std::string& page) {
    const std::string document = documents_ + "\\" + name;
    EXPECT_TRUE(tsltest::WriteFileBytes(document, page));
    return document;
  }

  bool StartWord(const std::string& document) {
    const std::string line = ProgramFolder() + "\\word_standin.exe --trovix \"" + settings_.path() + "\" \"" +
                             document + "\" \"" + answers_ + "\"";
    return word_.Start(line, ProgramFolder());
  }

  HWND WaitForWizard() {
    HWND frame = nullptr;
    tsltest::WaitUntil([&] {
      frame = FindWindowA("DD_TROVIXDIALOG", "Trovix");
      return (frame && IsWindowVisible(frame) && IsWindowEnabled(frame)) || !word_.Running();
    },
                       kWaitMs);
    return frame;
  }

  // The page shown: the wizard's step controls of each page.
  static bool Shows(HWND frame, int control) {
    HWND item = GetDlgItem(frame, control);
    return item && IsWindowVisible(item);
  }
  // The frame shows a page's controls and then its own buttons within one
  // message of Word's thread: a message sent after the controls show
  // returns once that step, buttons included, is done.
  bool WaitForPage(HWND frame, int control, DWORD ms = kWaitMs) {
    if (!tsltest::WaitUntil([&] { return (Shows(frame, control) && IsWindowEnabled(frame)) || !word_.Running(); },
                            ms))
      return false;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_BLOCK, ms, &ignored);
    return Shows(frame, control);
  }
  // Whether `colour` is among the pixels the screen shows of a window of
  // Word's process.
  static bool ScreenShows(HWND window, COLORREF colour) {
    RECT r{};
    if (!window || !GetWindowRect(window, &r)) return false;
    const tsl::WindowDc screen(nullptr);
    bool found = false;
    for (int y = r.top; y < r.bottom && !found; y += 2)
      for (int x = r.left; x < r.right && !found; x += 2) found = GetPixel(screen.get(), x, y) == colour;
    return found;
  }
  static void Click(HWND frame, int id) { PostMessageA(GetDlgItem(frame, id), BM_CLICK, 0, 0); }
  static void Screenshot(HWND frame, const char* name) {
    tsltest::SaveSettledScreenshot(frame, name);
  }
  std::map<std::string, int> Finish(HWND frame) {
    if (Shows(frame, IDC_TROVIX_FINISH)) Click(frame, IDC_TROVIX_FINISH);
    EXPECT_TRUE(tsltest::WaitUntil([&] { return tsltest::FileExists(answers_) || !word_.Running(); }, kWaitMs));
    return kittest::ReadAnswers(answers_);
  }
  void CloseWord(const std::string& document) {
    const char* name = strrchr(document.c_str(), '\\');
    HWND main = FindWindowA("OpusApp", (std::string(name + 1) + " - Word").c_str());
    if (main) PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(word_.Wait(30000), 0u);
  }

  // The finish page opens the site with the shell; this Wine prefix has
  // no program for pages, so the page says it could not show it. The box
  // names the file it tried; the author closes it. A screenshot named
  // saves the box as the reader sees it (its review fails on a cut line).
  std::string AnswerViewBox(HWND frame, const char* screenshot = nullptr) {
    HWND box = nullptr;
    tsltest::WaitUntil([&] {
      box = FindWindowA("#32770", nullptr);
      return (box && IsWindowVisible(box) && GetWindow(box, GW_OWNER) == frame) || !word_.Running();
    },
                       kWaitMs);
    if (!box) return std::string();
    if (screenshot) tsltest::SaveSettledScreenshot(box, screenshot);
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char line[1024] = "";
      GetWindowTextA(child, line, sizeof(line));
      text += line;
      text += "|";
    }
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return text;
  }

  tsltest::TempDir folder_;
  std::string templates_, documents_;
  const std::string answers_ = folder_.file("answers.txt");
  kittest::UserSettingsKey settings_{"trovix"};
  kittest::StandInProcess word_;
};

TEST_F(TrovixInWord, TheAuthorTurnsADocumentIntoAHelpSite) {
  const std::string page = tsltest::ReadFileBytes(WordPages() + "\\en_wdk_storport_readme_word14.htm");
  ASSERT_FALSE(page.empty());
  const std::string document = MakeDocument("Storport.doc", page);
  ASSERT_TRUE(StartWord(document));
  HWND frame = WaitForWizard();
  ASSERT_NE(frame, nullptr) << "no wizard; exit code " << word_.Wait(0) << "; windows: " << TopWindows();
  HWND main = FindWindowA("OpusApp", "Storport.doc - Word");
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main));

  // 201: Back and Finish are not offered on the first page.
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_ACCEPT));
  EXPECT_FALSE(Shows(frame, IDC_TROVIX_BACK));
  EXPECT_FALSE(Shows(frame, IDC_TROVIX_FINISH));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(frame, IDC_TROVIX_SHOWLAST)));
  Screenshot(frame, "trovix_201_start.bmp");
  Click(frame, IDC_TROVIX_CUSTOM);
  Click(frame, IDC_TROVIX_NEXT);

  // 202: the conversion settings; Next has Word save the document as HTML.
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_TEMPLATE));
  EXPECT_TRUE(Shows(frame, IDC_TROVIX_BACK));
  Screenshot(frame, "trovix_202_online.bmp");
  Click(frame, IDC_TROVIX_FORCE);
  Click(frame, IDC_TROVIX_NEXT);

  // 203: the style map of the document's styles.
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_STYLETREE)) << TopWindows();
  HWND tree = GetDlgItem(frame, IDC_TROVIX_STYLETREE);
  EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0) > 11, true);
  // Word's busy thread may not have come to the paint the closed dialog
  // left it: the screen is read once that paint is done.
  EXPECT_TRUE(tsltest::WaitForPaintedScreen(frame, kWaitMs));
  Screenshot(frame, "trovix_203_style_map.bmp");
  // The wait dialog of the conversion is gone, and the tree is what the
  // screen shows where it stood: none of the dialog's face, nor of the
  // session's splash, is left over the tree.
  EXPECT_EQ(FindWindowA(nullptr, "Converting document to HTML format"), nullptr);
  EXPECT_EQ(ScreenPixelsOver(tree, GetSysColor(COLOR_BTNFACE)), 0)
      << WhatTheScreenShows("trovix_203_style_map_failed_screen.bmp");
  EXPECT_EQ(ScreenPixelsOver(tree, RGB(255, 156, 0)), 0)
      << WhatTheScreenShows("trovix_203_style_map_failed_screen.bmp");
  Click(frame, IDC_TROVIX_NEXT);

  // 204: the layout template of the templates folder and its preview.
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_LAYOUTS));
  char chosen[64] = "";
  GetDlgItemTextA(frame, IDC_TROVIX_LAYOUTS, chosen, sizeof(chosen));
  EXPECT_STREQ(chosen, "Frames");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(frame, IDC_TROVIX_NEXT)));
  Screenshot(frame, "trovix_204_layout.bmp");
  Click(frame, IDC_TROVIX_NEXT);

  // 205: the project's global properties.
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_GLOBALTREE));
  EXPECT_GT(SendMessageA(GetDlgItem(frame, IDC_TROVIX_GLOBALTREE), TVM_GETCOUNT, 0, 0), 0);
  Screenshot(frame, "trovix_205_properties.bmp");
  Click(frame, IDC_TROVIX_NEXT);

  // 206: the build options; the site goes where the browser check reads it.
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_HTMLNAME));
  char name[64] = "";
  GetDlgItemTextA(frame, IDC_TROVIX_HTMLNAME, name, sizeof(name));
  EXPECT_STREQ(name, "default");
  const std::string site = tsltest::ArtifactPath("trovix_site");
  tsltest::RemoveTree(site);
  SetDlgItemTextA(frame, IDC_TROVIX_HTMLDIR, site.c_str());
  Screenshot(frame, "trovix_206_options.bmp");
  Click(frame, IDC_TROVIX_NEXT);

  // 207 builds and goes on by itself to 208 when no error was logged.
  ASSERT_TRUE(tsltest::WaitUntil([&] { return Shows(frame, IDC_TROVIX_FINISH) || !word_.Running(); }, kBuildWaitMs))
      << TopWindows();
  EXPECT_FALSE(Shows(frame, IDC_TROVIX_NEXT));
  Screenshot(frame, "trovix_208_finish.bmp");
  const std::string box = AnswerViewBox(frame, "trovix_208_no_viewer.bmp");
  EXPECT_NE(box.find("Couldn't view \"" + site + "\\default.htm\""), std::string::npos) << box;
  // This prefix has no browser for pages: the box says so and what to do.
  EXPECT_NE(box.find("No program is registered to open \".htm\" files"), std::string::npos) << box;
  // The message reads to its end, however long the path it names.
  EXPECT_NE(box.find("by hand, or register one for these files."), std::string::npos) << box;
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_FINISH)) << TopWindows() << " enabled " << IsWindowEnabled(frame);
  // The page shows the program folder's picture: its arrow's green.
  EXPECT_TRUE(ScreenShows(GetDlgItem(frame, IDC_TROVIX_FINISHPICTURE), RGB(0, 140, 0)))
      << WhatTheScreenShows("trovix_208_finish_failed_screen.bmp");
  Click(frame, IDC_TROVIX_BACK);
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_LOG));
  char log[4096] = "";
  GetDlgItemTextA(frame, IDC_TROVIX_LOG, log, sizeof(log));
  EXPECT_NE(std::string(log).find("Building of \"Storport.htm\" completed"), std::string::npos) << log;
  Screenshot(frame, "trovix_207_build.bmp");
  // The result page opens the site again each time it shows.
  Click(frame, IDC_TROVIX_NEXT);
  EXPECT_NE(AnswerViewBox(frame).find("Couldn't view"), std::string::npos);
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_FINISH));

  const std::map<std::string, int> answers = Finish(frame);
  ASSERT_TRUE(answers.count("wizard")) << "exit code " << word_.Wait(0);
  EXPECT_EQ(answers.at("wizard"), 1);
  EXPECT_EQ(answers.at("resume0"), -1);
  const std::string work = tsltest::ReadFileBytes(answers_);
  EXPECT_NE(work.find("work0=template \n"), std::string::npos) << work;
  EXPECT_NE(work.find("force 1\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=convert " + documents_ + "\\Storport.htm\n"), std::string::npos) << work;
  EXPECT_TRUE(IsWindowEnabled(main));

  // The document's settings, project and site.
  EXPECT_TRUE(tsltest::FileExists(documents_ + "\\Storport.trx"));
  EXPECT_TRUE(tsltest::FileExists(documents_ + "\\Storport.tsl"));
  ASSERT_TRUE(tsltest::FileExists(site + "\\default.htm"));
  std::string pages;
  for (const std::string& file : tsltest::ListFolder(site)) {
    if (file.size() > 4 && file.substr(file.size() - 4) == ".htm") pages += tsltest::ReadFileBytes(site + "\\" + file);
  }
  for (const char* heading : {"Sample StorPort Virtual Miniport", "The files", "Building", "Installing",
                              "Uninstalling", "Exercising the sample", "High-level logic", "Notes"}) {
    EXPECT_NE(pages.find(heading), std::string::npos) << heading;
  }
  CatalogueTree* settings = nullptr;
  ASSERT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &settings, (documents_ + "\\Storport.trx").c_str()), 1);
  EXPECT_EQ(std::string(settings->exefile), site + "\\default.htm");
  EXPECT_EQ(settings->flags & TROVIX_FORCE_STYLES, uint32_t{TROVIX_FORCE_STYLES});
  FreeCatalogueTree(&settings);
  // The document heads the recent documents of the Trovix tools.
  char recent[MAX_PATH] = "";
  const std::string key = settings_.path() + "\\Software\\Hollenbrake\\Tessaline\\Trovix";
  EXPECT_GT(ReadUserString(key.c_str(), "1", recent, sizeof(recent)), 0);
  EXPECT_EQ(std::string(recent), document);
  CloseWord(document);
}

TEST_F(TrovixInWord, DefaultsConvertOnlyLocalWordDocumentsTheDocumentReferences) {
  // Word marks the documents a master document includes as subdocument
  // links: one local Word document, a web address and a spreadsheet.
  const std::string part = MakeDocument("Part.doc", tsltest::ReadFileBytes(WordPages() + "\\en_gcam_manual_word12.htm"));
  MakeDocument("Sheet.xls", "not a document");
  std::string page = tsltest::ReadFileBytes(WordPages() + "\\en_wdk_storport_readme_word14.htm");
  ASSERT_FALSE(page.empty());
  const size_t body = page.find("<div class=WordSection1>");
  ASSERT_NE(body, std::string::npos);
  page.insert(body + strlen("<div class=WordSection1>"),
              "\r\n<p class=MsoNormal><a href=\"Part.doc\" style='mso-subdocument:yes'>Part</a></p>"
              "\r\n<p class=MsoNormal><a href=\"http://example.com/Remote.doc\" style='mso-subdocument:yes'>Remote</a></p>"
              "\r\n<p class=MsoNormal><a href=\"Sheet.xls\" style='mso-subdocument:yes'>Sheet</a></p>\r\n");
  const std::string document = MakeDocument("Master.doc", page);
  ASSERT_TRUE(StartWord(document));
  HWND frame = WaitForWizard();
  ASSERT_NE(frame, nullptr) << "no wizard; exit code " << word_.Wait(0) << "; windows: " << TopWindows();
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_ACCEPT));
  Click(frame, IDC_TROVIX_NEXT);
  // Straight through the conversion to the build and the result.
  ASSERT_TRUE(tsltest::WaitUntil([&] { return Shows(frame, IDC_TROVIX_FINISH) || !word_.Running(); }, kBuildWaitMs))
      << TopWindows();
  EXPECT_NE(AnswerViewBox(frame).find("\\Master\\default.htm"), std::string::npos);
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_FINISH));
  const std::map<std::string, int> answers = Finish(frame);
  ASSERT_TRUE(answers.count("wizard")) << "exit code " << word_.Wait(0);
  EXPECT_EQ(answers.at("wizard"), 1);
  EXPECT_EQ(answers.at("resume0"), 1);
  EXPECT_EQ(answers.at("resume1"), -1);
  const std::string work = tsltest::ReadFileBytes(answers_);
  EXPECT_NE(work.find("=convert " + documents_ + "\\Master.htm\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=convert " + documents_ + "\\Part.htm\n"), std::string::npos) << work;
  // Nothing else went to Word.
  EXPECT_EQ(work.find("Remote"), std::string::npos) << work;
  EXPECT_EQ(work.find("Sheet"), std::string::npos) << work;
  EXPECT_EQ(work.find("cannot"), std::string::npos) << work;
  // The defaults: a folder named after the document beside it.
  EXPECT_TRUE(tsltest::FileExists(documents_ + "\\Master\\default.htm"));

  (void)part;
  CloseWord(document);
}

// The dialogs of a page answered as the author does: the window of the
// caption, found while it shows.
// Dates the file two seconds after the other one, as if it had been
// saved after it (whatever the resolution the dates are compared in).
bool DateAfter(const std::string& path, const std::string& earlier) {
  WIN32_FILE_ATTRIBUTE_DATA before{};
  if (!GetFileAttributesExA(earlier.c_str(), GetFileExInfoStandard, &before)) return false;
  ULARGE_INTEGER time{};
  time.LowPart = before.ftLastWriteTime.dwLowDateTime;
  time.HighPart = before.ftLastWriteTime.dwHighDateTime;
  time.QuadPart += 2ull * 10000000ull;  // in 100 ns steps
  const FILETIME later{time.LowPart, time.HighPart};
  const tsl::FileHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  return SetFileTime(file.get(), nullptr, nullptr, &later) != FALSE;
}

HWND WaitForDialog(const char* caption, DWORD ms = 20000) {
  HWND dialog = nullptr;
  tsltest::WaitUntil([&] {
    dialog = FindWindowA("#32770", caption);
    return dialog && IsWindowVisible(dialog);
  },
                     ms);
  return dialog;
}

TEST_F(TrovixInWord, ANewLayoutIsMadeForAnEngineAndHelp2IsAskedFirst) {
  // Settings of an earlier visit name a template that is gone since.
  const std::string page = tsltest::ReadFileBytes(WordPages() + "\\en_wdk_storport_readme_word14.htm");
  ASSERT_FALSE(page.empty());
  const std::string document = MakeDocument("Notes.doc", page);
  ASSERT_TRUE(tsltest::WriteFileBytes(templates_ + "\\Alpha.tsl", tsltest::ReadFileBytes(templates_ + "\\Frames.tsl")));
  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  RecordNode* item = NewCatalogueItem(RECORD_CONTAINER, "Trovix");
  lstrcpyA(RecordData<CatalogueItemData>(item)->href, (templates_ + "\\Gone.tsl").c_str());
  AppendToLinkedList(&tree->lists[CATALOGUE_LAYOUTS], nullptr, item, nullptr);
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, (documents_ + "\\Notes.trx").c_str()), 1);
  FreeCatalogueTree(&tree);
  // Word saved the page after the document: no conversion is needed.
  ASSERT_TRUE(tsltest::WriteFileBytes(documents_ + "\\Notes.htm", page));
  ASSERT_TRUE(DateAfter(documents_ + "\\Notes.htm", document));

  ASSERT_TRUE(StartWord(document));
  HWND frame = WaitForWizard();
  ASSERT_NE(frame, nullptr) << "no wizard; exit code " << word_.Wait(0) << "; windows: " << TopWindows();
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_ACCEPT));
  Click(frame, IDC_TROVIX_CUSTOM);
  Click(frame, IDC_TROVIX_NEXT);
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_TEMPLATE));
  Click(frame, IDC_TROVIX_NEXT);
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_STYLETREE));
  Click(frame, IDC_TROVIX_NEXT);
  ASSERT_TRUE(WaitForPage(frame, IDC_TROVIX_LAYOUTS));
  // The template named is gone: the first one is chosen.
  char chosen[64] = "";
  GetDlgItemTextA(frame, IDC_TROVIX_LAYOUTS, chosen, sizeof(chosen));
  EXPECT_STREQ(chosen, "Alpha");

  Click(frame, IDC_TROVIX_NEWLAYOUT);
  HWND dialog = WaitForDialog("Properties for layout item");
  ASSERT_NE(dialog, nullptr) << TopWindows();
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  SetDlgItemTextA(dialog, IDC_TROVIX_LAYOUTNAME, "Reference");
  HWND types = GetDlgItem(dialog, IDC_TROVIX_LAYOUTTYPE);
  const LRESULT count = SendMessageA(types, CB_GETCOUNT, 0, 0);
  LRESULT help2 = CB_ERR, standard = CB_ERR;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT engine = SendMessageA(types, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (engine == 0x10005) help2 = i;
    if (engine == 0x70001) standard = i;
  }
  ASSERT_NE(help2, CB_ERR);
  ASSERT_NE(standard, CB_ERR);
  SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(help2), 0);
  Screenshot(dialog, "trovix_212_new_layout.bmp");
  Click(dialog, IDOK);
  // Help 2 is asked about first; No keeps the dialog with its name.
  HWND query = WaitForDialog("Query");
  ASSERT_NE(query, nullptr) << TopWindows();
  PostMessageA(query, WM_COMMAND, IDNO, 0);
  ASSERT_TRUE(tsltest::WaitUntil([&] { return !IsWindow(query); }));
  EXPECT_TRUE(IsWindow(dialog));
  char name[64] = "";
  GetDlgItemTextA(dialog, IDC_TROVIX_LAYOUTNAME, name, sizeof(name));
  EXPECT_STREQ(name, "Reference");
  EXPECT_FALSE(tsltest::FileExists(templates_ + "\\Reference.tsl"));
  // The standard engine makes the layout at once, and the page takes it.
  SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(standard), 0);
  Click(dialog, IDOK);
  ASSERT_TRUE(tsltest::WaitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(tsltest::FileExists(templates_ + "\\Reference.tsl"));
  ASSERT_TRUE(tsltest::WaitUntil([&] {
    GetDlgItemTextA(frame, IDC_TROVIX_LAYOUTS, chosen, sizeof(chosen));
    return strcmp(chosen, "Reference") == 0;
  }));
  Screenshot(frame, "trovix_204_new_layout.bmp");
  // A name that is taken is refused with its box, and the dialog stays.
  Click(frame, IDC_TROVIX_NEWLAYOUT);
  dialog = WaitForDialog("Properties for layout item");
  ASSERT_NE(dialog, nullptr);
  SetDlgItemTextA(dialog, IDC_TROVIX_LAYOUTNAME, "Alpha");
  Click(dialog, IDOK);
  HWND exists = WaitForDialog("Error");
  ASSERT_NE(exists, nullptr) << TopWindows();
  PostMessageA(exists, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(tsltest::WaitUntil([&] { return !IsWindow(exists); }));
  EXPECT_TRUE(IsWindow(dialog));
  Click(dialog, IDCANCEL);
  ASSERT_TRUE(tsltest::WaitUntil([&] { return !IsWindow(dialog); }));

  // Cancel keeps the changed settings; Word converted nothing.
  Click(frame, IDCANCEL);
  const std::map<std::string, int> answers = Finish(frame);
  ASSERT_TRUE(answers.count("wizard")) << "exit code " << word_.Wait(0);
  EXPECT_EQ(answers.at("wizard"), -1);
  EXPECT_EQ(tsltest::ReadFileBytes(answers_).find("convert"), std::string::npos);
  CloseWord(document);
}

}  // namespace
