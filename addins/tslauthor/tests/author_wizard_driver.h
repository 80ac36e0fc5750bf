// What the tests of the wizards inside the stand-in Word share: the
// department catalogue a project is made from, and the author's hand on
// the wizard's frame (its pages waited for, its buttons clicked, its
// message boxes answered, its pages screenshotted).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "addins/tslauthor/tests/author_in_word.h"
#include "addins/tslauthor/tests/author_word_session.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/standin_process.h"
#include "winlib/catalogue/catalogue_file.h"
#include "interfaces/record_flags.h"

namespace authortest {

constexpr DWORD kWizardWaitMs = 30000;
constexpr DWORD kBuildWaitMs = 120000;

// The department catalogue "Manuals": its window layout (the example's
// settings without documents), a style layout, a property and a gallery
// item for new documents.
inline void WriteCatalogue(const std::string& file, const std::string& layout) {
  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  authortest::AddLayouts(tree, layout);
  RecordNode* gallery = NewCatalogueItem(RECORD_CONTAINER, "Gallery");
  RecordData<CatalogueItemData>(gallery)->level = SECTION_GALLERY;
  AppendToLinkedList(&tree->lists[CATALOGUE_CONTENT], nullptr, gallery, nullptr);
  // Checked in the catalogue: authors may start documents with it.
  RecordNode* greeting = NewCatalogueItem(uint32_t{ITEM_GALLERY_LIST} | RECORD_CHECKED, "Greeting");
  lstrcpyA(RecordData<CatalogueItemData>(greeting)->style, "Welcome to the sales guide.");
  AppendToLinkedList(&gallery->child, gallery, greeting, nullptr);
  EXPECT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, file.c_str()), 1);
  FreeCatalogueTree(&tree);
}

// The folders of the Options in the test's folder ("Projects",
// "Department", "Content") and the department catalogue "Manuals" with
// the example project's window layout.
inline ::testing::AssertionResult MakeDepartment(const tsltest::TempDir& folder) {
  for (const char* name : {"Projects", "Department", "Content"}) {
    if (!CreateDirectoryA(folder.file(name).c_str(), nullptr)) return ::testing::AssertionFailure() << name;
  }
  const std::string layout =
      WriteExampleLayout(folder.file("Frames.tsl"), TSL_SOURCE_DIR "/examples/manual/manual.tsl");
  if (layout.empty()) return ::testing::AssertionFailure() << "the example project is missing";
  WriteCatalogue(folder.file("Department") + "\\Manuals.tsk", layout);
  return ::testing::AssertionSuccess();
}

class WizardDriver {
 public:
  explicit WizardDriver(kittest::StandInProcess& word) : word_(word) {}

  // The wizard's frame of the title, once it shows the control of a page.
  HWND WaitForPage(const char* title, int control, DWORD timeout = kWizardWaitMs) {
    HWND frame = nullptr;
    tsltest::WaitUntil([&] {
      frame = FindWindowA("DD_AUTHORDIALOG", title);
      HWND item = frame ? GetDlgItem(frame, control) : nullptr;
      return (item && IsWindowVisible(item)) || !word_.Running();
    },
                       timeout);
    HWND item = frame ? GetDlgItem(frame, control) : nullptr;
    return item && IsWindowVisible(item) ? frame : nullptr;
  }
  // Picks the tree's first item (as the author clicks it).
  static void PickFirst(HWND tree) {
    auto root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
  }
  static void Click(HWND frame, int id) {
    // The frame makes a page's controls and sets its buttons just after
    // showing it, in Word's process, and takes the last page's away after
    // that: the button is looked up anew at each look, so that a control
    // of the page before, or none yet, is never the one waited for.
    HWND button = nullptr;
    ASSERT_TRUE(tsltest::WaitUntil(
        [&] {
          button = GetDlgItem(frame, id);
          return button && IsWindowVisible(button) && IsWindowEnabled(button);
        },
        kWizardWaitMs))
        << id << (!button ? " is not there" : IsWindowVisible(button) ? " is disabled"
                                                                      : " is hidden");
    PostMessageA(button, BM_CLICK, 0, 0);
  }
  // Answers the next message box of the caption with the button.
  std::string Answer(const char* caption, int button) {
    HWND box = nullptr;
    tsltest::WaitUntil([&] {
      box = FindWindowA("#32770", caption);
      return (box && IsWindowVisible(box)) || !word_.Running();
    },
                       kWizardWaitMs);
    if (!box) return "no box; windows: " + TopWindows();
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[16] = "";
      GetClassNameA(child, name, sizeof(name));
      if (lstrcmpiA(name, "Static") == 0) text += WindowText(child);
    }
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return text;
  }
  static void Shot(HWND frame, const char* name) {
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    tsltest::SaveSettledScreenshot(frame, name);
  }

 private:
  kittest::StandInProcess& word_;
};

}  // namespace authortest
