// The add-in's code in the test's process over folders of its own: the
// Options folders in a private registry, catalogues and projects written
// with the one catalogue writer, message boxes answered and recorded.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "common/text/text_encoding.h"
#include "addins/tslauthor/author_classes.h"
#include "addins/tslauthor/author_state.h"
#include "addins/tslauthor/project/project_model.h"
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/tests/build_log_window.h"
#include "interfaces/record_flags.h"

namespace authortest {

// Gives each test its own option folders, an empty author state and message boxes that never wait
// for a user. SetUp makes the folders, writes them as options and installs AnswerBox; TearDown
// frees the state's lists and puts the earlier hook back. MakeProject and MakeCatalogue build a
// tree in memory, write it to disk and free it, so the code under test meets it only as a file.
// The recorded boxes, the waiting answers and author::State() are shared by the whole process, so
// SetUp must reset them for every test.
inline std::vector<std::string> g_boxes;
// Button ids for the coming boxes, first in, first out. A test fills it before it runs the code
// that asks.
inline std::deque<int> g_answers;

// Records the text and returns the next waiting answer, or IDOK when none is left. A null text is
// stored as "", since a std::string cannot be made from null.
inline int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  if (g_answers.empty()) return IDOK;
  const int answer = g_answers.front();
  g_answers.pop_front();
  return answer;
}

struct DocumentEntry {
  const char* title;
  const char* file;  // inside the project's own folder
};

class AuthorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Checked before any WriteOption, so that the options are not written while the private
    // registry is not in force.
    ASSERT_TRUE(registry_.active());
    for (const char* name : {"Department", "Content", "Projects", "Program"})
      ASSERT_TRUE(CreateDirectoryA(folder_.file(name).c_str(), nullptr));
    ASSERT_TRUE(WriteOption(folder_.file("Department").c_str(), "DepartmentCatalogs"));
    ASSERT_TRUE(WriteOption(folder_.file("Content").c_str(), "CompanyContent"));
    ASSERT_TRUE(WriteOption(folder_.file("Projects").c_str(), "CompanyProjects"));
    ASSERT_TRUE(WriteOption(folder_.file("Program").c_str(), "ProgramDir"));
    g_boxes.clear();
    g_answers.clear();
    previousHook_ = SetMessageBoxHook(AnswerBox);
    author::State() = author::AuthorState{};
  }
  // Runs even when an ASSERT in SetUp failed. The lists must be freed here, because the next SetUp
  // overwrites the whole state and would lose the pointers to them.
  void TearDown() override {
    author::AuthorState& state = author::State();
    author::FreeAuthorLists(state);
    DeleteAllFromLinkedList(&state.contentItems);
    DeleteAllFromLinkedList(&state.documentPaths);
    DeleteAllFromLinkedList(&state.openDocuments);
    DeleteAllFromLinkedList(&state.bookmarkReferences);
    SetMessageBoxHook(previousHook_);
  }

  std::string Projects() const { return folder_.file("Projects"); }
  std::string Department() const { return folder_.file("Department"); }

  // A project file with its documents in its own folder (written as files).
  std::string MakeProject(const char* name, std::vector<DocumentEntry> documents,
                          void (*extra)(CatalogueTree*) = nullptr) {
    const std::string own = Projects() + "\\" + name;
    CreateDirectoryW(tsl::WidePath(own.c_str()).c_str(), nullptr);
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    lstrcpynA(tree->directory, own.c_str(), sizeof(tree->directory));
    lstrcpynA(tree->templatePath, "Sales.dot", sizeof(tree->templatePath));
    for (const DocumentEntry& entry : documents) {
      RecordNode* item = NewCatalogueItem(RECORD_MOVABLE | RECORD_ACCEPTSDROP, entry.title);
      const std::string path = own + "\\" + entry.file;
      // lstrcpynA cuts to the size given and always ends the text, so a long temporary path cannot
      // run past the field.
      lstrcpynA(RecordData<CatalogueItemData>(item)->href, path.c_str(), sizeof(CatalogueItemData::href));
      AppendToLinkedList(&tree->lists[CATALOGUE_DOCUMENTS], nullptr, item, nullptr);
      tsltest::WriteFileBytes(path, "document");
    }
    // Called after the documents are listed and before the tree is written, so whatever it adds
    // reaches the file.
    if (extra) extra(tree);
    const std::string file = Projects() + "\\" + name + ".tsp";
    // EXPECT, because ASSERT needs a function returning void; it also lets the tree be freed after
    // a failed write.
    EXPECT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, file.c_str()), 1);
    FreeCatalogueTree(&tree);
    return file;
  }

  // Writes a .tsk file in the Department folder. Unlike a project it gets no folder of its own and
  // no documents; its content comes from extra alone.
  std::string MakeCatalogue(const char* name, void (*extra)(CatalogueTree*) = nullptr) {
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    if (extra) extra(tree);
    const std::string file = Department() + "\\" + name + ".tsk";
    EXPECT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, file.c_str()), 1);
    FreeCatalogueTree(&tree);
    return file;
  }

  // Declared before folder_, so it is destroyed after it.
  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
  // Null until SetUp has installed the hook, so TearDown has a defined value to put back if SetUp
  // stopped early.
  MessageBoxHook previousHook_ = nullptr;
};

// A content section (top item of the section number) with items below.
inline RecordNode* AddSection(CatalogueTree* tree, int number) {
  RecordNode* top = NewCatalogueItem(RECORD_CONTAINER, "section");
  // The section number is kept in the level field.
  RecordData<CatalogueItemData>(top)->level = number;
  return AppendToLinkedList(&tree->lists[CATALOGUE_CONTENT], nullptr, top, nullptr);
}
inline RecordNode* AddItem(RecordNode* parent, uint32_t flags, const char* name, const char* href) {
  RecordNode* item = NewCatalogueItem(flags, name);
  lstrcpynA(RecordData<CatalogueItemData>(item)->href, href, sizeof(CatalogueItemData::href));
  // An item with children must be marked as a container, so a parent made without that flag gets
  // it with its first child.
  parent->flags |= RECORD_CONTAINER;
  return AppendToLinkedList(&parent->child, parent, item, nullptr);
}

// The build page's log.
using winlibtest::BuildLogWindow;

}  // namespace authortest
