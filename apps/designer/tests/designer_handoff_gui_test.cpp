// The hand-off between Word and the designer: the designer has a
// catalogue open in this process while Word (the suite's stand-in program)
// runs the authoring templates' macros through TslAuthor.dll. Word adds two
// pieces of the document to the catalogue's gallery (Rich Text Format and a
// picture of each, saved beside the company catalogues), then opens the
// designer-properties page, where the author deletes a property of the
// open catalogue and inserts another into the document: the designer's
// catalogue loses the deleted one.
#include "apps/designer/tests/designer_fixture.h"
#include "common/tests/support/settled_waits.h"

#include <optional>

#include "common/win/handles.h"
#include "kit/tests/standin_process.h"
#include "kit/tests/user_settings_key.h"
#include "interfaces/record_flags.h"

namespace {

using designertest::DesignerTest;

constexpr DWORD kWaitMs = 30000;

// TslAuthor's ids on its designer-properties page (the add-ins stand beside
// the programs, so this test may not include their resource header).
constexpr int kDesignerCatalogues = 1118;  // IDC_DESIGNER_CATALOGUES
constexpr int kDesignerGrid = 1123;        // IDC_DESIGNER_GRID
constexpr int kAuthorFinish = 1022;        // IDC_AUTHOR_FINISH
constexpr int kDesignerDelete = 40016;     // IDM_DESIGNER_DELETE

std::string Names(const RecordNode* first) {
  std::string names;
  for (const RecordNode* record = first; record; record = record->next) {
    if (!names.empty()) names += ",";
    names += RecordData<CatalogueItemData>(record)->name;
    if (record->child) names += "[" + Names(record->child) + "]";
  }
  return names;
}

class HandoffTest : public DesignerTest {
 protected:
  // Word takes a key of the user's own as its HKEY_CURRENT_USER; this
  // process reads its Options from the same key, so both sides see the
  // same folders.
  void SetUp() override {
    tsl::RegKey redirected;
    RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, KEY_ALL_ACCESS, redirected.out());
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    settings_.emplace("handoff");
    tsl::RegKey own;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, settings_->path().c_str(), 0, KEY_ALL_ACCESS, own.out()), ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, own.get()), ERROR_SUCCESS);
    own.reset();
    redirected.reset();
    DesignerTest::SetUp();
    ASSERT_TRUE(WriteOption(kittest::ProgramFolder().c_str(), "ProgramDir"));
  }
  void TearDown() override {
    DesignerTest::TearDown();
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    settings_.reset();
  }

  // Keeps answering the designer's messages until `done` holds.
  template <typename Done>
  bool PumpUntil(Done done) {
    const DWORD start = GetTickCount();
    while (!done()) {
      if (GetTickCount() - start > kWaitMs) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      tsltest::PumpPendingMessages();
    }
    return true;
  }

  std::optional<kittest::UserSettingsKey> settings_;
};

TEST_F(HandoffTest, WordAddsGalleryItemsAndEditsTheOpenCataloguesProperties) {
  MakeCatalog("Company", "Sales");
  OpenPropertiesPage("Developer.exe", "Sales");
  RecordNode* obsolete = NewCatalogueItem(ITEM_AUTHOR_PROPERTY | RECORD_HASMENU, "Obsolete");
  AppendToLinkedList(&designer::State().tree->lists[CATALOGUE_PROPERTIES], nullptr, obsolete, nullptr);

  const std::string document = folder_.file("Intro.doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(document, "Introduction\r\n"));
  const std::string script = folder_.file("macros.txt");
  ASSERT_TRUE(tsltest::WriteFileBytes(script,
                                      "designer 1 Greeting|Hello world\n"
                                      "designer 2 Detail|More of it\n"
                                      "83\n"
                                      "21 " +
                                          document + "\n"));
  const std::string answers = folder_.file("answers.txt");
  kittest::StandInProcess word;
  ASSERT_TRUE(word.Start(kittest::ProgramFolder() + "\\word_standin.exe --author \"" + settings_->path() + "\" \"" +
                             answers + "\" \"" + script + "\" \"" + document + "\"",
                         kittest::ProgramFolder()));

  // The properties page in Word lists the designer's open catalogue first.
  HWND frame = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    frame = FindWindowA("DD_AUTHORDIALOG", nullptr);
    return (frame && IsWindowVisible(frame) && IsWindowVisible(GetDlgItem(frame, kDesignerGrid))) || !word.Running();
  }));
  ASSERT_TRUE(word.Running());
  HWND combo = GetDlgItem(frame, kDesignerCatalogues);
  ASSERT_GE(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 0, 0),
            static_cast<LRESULT>(strlen("<<active catalogue open in developer>>")));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kDesignerCatalogues, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  HWND grid = GetDlgItem(frame, kDesignerGrid);
  ASSERT_TRUE(PumpUntil([&] { return SendMessageA(grid, LB_GETCOUNT, 0, 0) == 2; }));
  // The author deletes the second property, then inserts the first.
  SendMessageA(grid, LB_SETCURSEL, 1, 0);
  PostMessageA(frame, WM_COMMAND, kDesignerDelete, 0);
  ASSERT_TRUE(PumpUntil([&] { return SendMessageA(grid, LB_GETCOUNT, 0, 0) == 1; }));
  SendMessageA(grid, LB_SETCURSEL, 0, 0);
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kDesignerGrid, LBN_SELCHANGE), reinterpret_cast<LPARAM>(grid));
  ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(GetDlgItem(frame, kAuthorFinish)) != FALSE; }));
  tsltest::SaveSettledScreenshot(frame, "author_designer_properties_218.bmp");
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kAuthorFinish, BN_CLICKED), 0);

  ASSERT_TRUE(PumpUntil([&] { return tsltest::FileExists(answers) || !word.Running(); }));
  const std::string done = tsltest::ReadFileBytes(answers);
  if (HWND main = FindWindowA("OpusApp", "Intro.doc - Word")) PostMessageA(main, WM_CLOSE, 0, 0);
  PumpUntil([&] { return !word.Running(); });
  EXPECT_EQ(word.Wait(5000), 0u);

  // Both items reached the gallery; the first became a section holding a
  // copy of itself and the second.
  RecordNode* general = designer::FindFixedSection(SECTION_GALLERY);
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(Names(general->child), "Untitled section[Greeting,Detail]") << done;
  ASSERT_NE(general->child, nullptr);
  const RecordNode* greeting = general->child->child;
  ASSERT_NE(greeting, nullptr);
  const std::string content = RecordData<CatalogueItemData>(greeting)->href;
  const std::string preview = RecordData<CatalogueItemData>(greeting)->image;
  EXPECT_EQ(content.rfind(folder_.file("Company\\content\\"), 0), 0u) << content;
  EXPECT_NE(tsltest::ReadFileBytes(content).find("Hello world"), std::string::npos) << content;
  EXPECT_EQ(preview.substr(preview.size() - 4), ".emf");
  EXPECT_TRUE(tsltest::FileExists(preview)) << preview;
  // Back in the designer: the deleted property is gone.
  EXPECT_EQ(Names(designer::State().tree->lists[CATALOGUE_PROPERTIES]), "Owner");
  EXPECT_NE(done.find("=property Owner|Sales team\n"), std::string::npos) << done;
  EXPECT_NE(done.find("call0=1\n"), std::string::npos) << done;
  // The content went through the clipboard, which the hand-off leaves empty.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(CountClipboardFormats(), 0);
  CloseClipboard();
}

}  // namespace
