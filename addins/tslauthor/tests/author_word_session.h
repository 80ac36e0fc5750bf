// A company project "Sales" with the documents Intro.doc and Guide.doc,
// and Word (the suite's stand-in program) playing the authoring templates'
// macros of a script on Intro.doc through TslAuthor.dll. The test answers
// the add-in's windows in Word's process as the author would, by messages.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/tests/support/test_support.h"
#include "kit/tests/program_answers.h"
#include "kit/tests/standin_process.h"
#include "kit/tests/user_settings_key.h"
#include "winlib/catalogue/catalogue_file.h"
#include "interfaces/record_flags.h"

namespace authortest {

constexpr DWORD kWaitMs = 20000;

// The text a window of Word's process holds.
inline std::string WindowText(HWND window) {
  char text[8192] = "";
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      &length);
  return text;
}

class WordSession {
 public:
  WordSession() : settings_("links") {
    projects_ = folder_.file("Projects");
    own_ = projects_ + "\\Sales";
    CreateDirectoryA(projects_.c_str(), nullptr);
    CreateDirectoryA(own_.c_str(), nullptr);
    CreateDirectoryA(folder_.file("Department").c_str(), nullptr);
    CreateDirectoryA(folder_.file("Catalogs").c_str(), nullptr);
    intro_ = own_ + "\\Intro.doc";
    guide_ = own_ + "\\Guide.doc";
    tsltest::WriteFileBytes(intro_, "Introduction\r\nWelcome to the product.\r\n");
    tsltest::WriteFileBytes(guide_, "Installation guide\r\nRun the setup.\r\n");
    // A setting not written would send Word's add-in to other folders: the
    // test fails here, naming the value and the system's reason.
    EXPECT_TRUE(settings_.Set("ProgramDir", kittest::ProgramFolder()));
    EXPECT_TRUE(settings_.Set("CompanyProjects", projects_));
    EXPECT_TRUE(settings_.Set("DepartmentCatalogs", folder_.file("Department")));
    EXPECT_TRUE(settings_.Set("CompanyCatalogs", folder_.file("Catalogs")));
    EXPECT_TRUE(settings_.Set("CompanyContent", folder_.file("Catalogs")));
  }

  // The project file; with a topic, Intro.doc's group holds it already.
  void WriteProject(const char* topic = nullptr, const char* bookmark = nullptr) {
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    lstrcpyA(tree->directory, own_.c_str());
    lstrcpyA(tree->templatePath, "Sales.dot");
    tree->flags = CATALOGUE_NO_COPY_NOTICE;
    for (const auto& [title, path] : {std::pair{"Intro", intro_}, std::pair{"Guide", guide_}}) {
      RecordNode* item = NewCatalogueItem(RECORD_MOVABLE | RECORD_ACCEPTSDROP, title);
      lstrcpyA(RecordData<CatalogueItemData>(item)->href, path.c_str());
      AppendToLinkedList(&tree->lists[CATALOGUE_DOCUMENTS], nullptr, item, nullptr);
    }
    if (topic) {
      RecordNode* group = NewCatalogueItem(RECORD_EXPANDED | RECORD_CONTAINER | RECORD_FIXED, "Intro");
      group->image = 4;
      lstrcpyA(RecordData<CatalogueItemData>(group)->href, intro_.c_str());
      RecordNode* entry = NewCatalogueItem(ITEM_TOPIC, topic);
      entry->image = 18;
      lstrcpyA(RecordData<CatalogueItemData>(entry)->style, bookmark);
      AppendToLinkedList(&group->child, group, entry, nullptr);
      AppendToLinkedList(&tree->lists[CATALOGUE_TOPICS], nullptr, group, nullptr);
    }
    EXPECT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, ProjectFile().c_str()), 1);
    FreeCatalogueTree(&tree);
  }

  // Starts Word on Intro.doc (or another document) with the macros of the
  // script.
  bool Start(const std::string& script, const std::string& document = "") {
    const std::string scriptPath = folder_.file("macros.txt");
    if (!tsltest::WriteFileBytes(scriptPath, script)) return false;
    answers_ = folder_.file("answers.txt");
    document_ = document.empty() ? intro_ : document;
    const std::string line = kittest::ProgramFolder() + "\\word_standin.exe --author \"" + settings_.path() + "\" \"" +
                             answers_ + "\" \"" + scriptPath + "\" \"" + document_ + "\"";
    return word_.Start(line, kittest::ProgramFolder());
  }

  // The add-in's visible window of the class (null when Word ended first).
  HWND WaitForWindow(const char* className) {
    HWND window = nullptr;
    tsltest::WaitUntil([&] {
      window = FindWindowA(className, nullptr);
      return (window && IsWindowVisible(window)) || !word_.Running();
    },
                       kWaitMs);
    return window && IsWindowVisible(window) ? window : nullptr;
  }

  // Waits for the macros to end and reads what they answered and did.
  std::string Finish() {
    tsltest::WaitUntil([&] { return tsltest::FileExists(answers_) || !word_.Running(); }, kWaitMs);
    const std::string text = tsltest::ReadFileBytes(answers_);
    const std::string caption = document_.substr(document_.find_last_of('\\') + 1) + " - Word";
    if (HWND main = FindWindowA("OpusApp", caption.c_str())) PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(word_.Wait(30000), 0u);
    return text;
  }

  CatalogueTree* ReadProject() {
    CatalogueTree* tree = nullptr;
    EXPECT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &tree, ProjectFile().c_str()), 1);
    return tree;
  }

  std::string ProjectFile() const { return projects_ + "\\Sales.tsp"; }
  const std::string& own() const { return own_; }
  const std::string& intro() const { return intro_; }
  const std::string& guide() const { return guide_; }
  const tsltest::TempDir& folder() const { return folder_; }
  bool running() const { return word_.Running(); }

 private:
  tsltest::TempDir folder_;
  kittest::UserSettingsKey settings_;
  std::string projects_, own_, intro_, guide_, answers_, document_;
  kittest::StandInProcess word_;
};

// A click on a control of the window as the button reports it.
inline void Click(HWND window, int id) {
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}
inline void Check(HWND window, int id) {
  SendMessageA(GetDlgItem(window, id), BM_SETCHECK, BST_CHECKED, 0);
  Click(window, id);
}
inline void Type(HWND window, int id, const std::string& text) {
  SendMessageA(GetDlgItem(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
inline bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; }
inline bool Visible(HWND window, int id) { return IsWindowVisible(GetDlgItem(window, id)) != FALSE; }

}  // namespace authortest
