// The author's model: paths relative to a project, display shortening,
// project and document markers, document tests, content collection, topic
// groups, new projects from catalogues and project deletion.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/project/document_deletion.h"
#include "addins/tslauthor/project/project_deletion.h"
#include "addins/tslauthor/project/path_display.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/tests/author_fixture.h"
#include "common/files/folder_clearing.h"
#include "common/text/system_error_text.h"
#include "common/tests/support/author_files.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/writer_targets.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"

namespace {

using namespace author;
using authortest::AuthorTest;
using authortest::g_boxes;

TEST(ResolveProjectPath, Table) {
  struct Case {
    const char* path;
    const char* expected;
    bool changed;
  };
  const Case cases[] = {
      {"pic.gif", "C:\\P\\Sales\\pic.gif", true},
      {"Images\\a%20b.gif", "C:\\P\\Sales\\Images\\a b.gif", true},
      {".\\Images\\a.gif", "C:\\P\\Sales\\Images\\a.gif", true},
      {"file:///D|/x/y.gif", "D:/x/y.gif", true},
      {"\\\\server\\share\\a.gif", "\\\\server\\share\\a.gif", false},
      {"//server/share/a.gif", "//server/share/a.gif", false},
      {"http://example.org/a.gif", "http://example.org/a.gif", false},
      {"E:\\pictures\\a.gif", "E:\\pictures\\a.gif", false},
  };
  for (const Case& c : cases) {
    char path[MAX_PATH];
    lstrcpyA(path, c.path);
    EXPECT_EQ(ResolveProjectPath("C:\\P\\Sales.tsp", path, sizeof(path)), c.changed) << c.path;
    EXPECT_STREQ(path, c.expected) << c.path;
  }
}

TEST(ShortenPathForDisplay, Table) {
  const std::string path = "C:\\one\\two\\three\\file.txt";  // 25 characters
  struct Case {
    std::string text;
    size_t n;
    const char* expected;
  };
  const Case cases[] = {
      {path, 25, "C:\\one\\two\\three\\file.txt"},
      {path, 21, "C:\\...\\three\\file.txt"},
      {path, 16, "C:\\...\\file.txt"},
      {path, 15, "C:\\...\\file.txt"},
      {path, 10, "C:\\...\\..."},
      {"C:\\averyveryverylongfilename.txt", 12, "C:\\averyv..."},
      {"nofolders-at-all.txt", 10, "nofolde..."},
  };
  for (const Case& c : cases) {
    const std::string shown = ShortenPathForDisplay(c.text, c.n);
    EXPECT_EQ(shown, c.expected) << c.text << " to " << c.n;
    EXPECT_LE(shown.size(), c.n);
  }
}

TEST(FieldPaths, ImagesPartDoubled) {
  EXPECT_EQ(ImagesFieldPath("C:\\P\\Sales\\Images\\a.gif"), ".\\\\Images\\\\a.gif");
  EXPECT_EQ(ImagesFieldPath("C:\\other\\a.gif"), "C:\\\\other\\\\a.gif");
}

TEST_F(AuthorTest, OwnProjectMarkerStillRefusesUntilUnlocked) {
  const std::string file = MakeProject("Sales", {{"Intro", "Intro.doc"}});
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  ASSERT_NE(state.projects, nullptr);
  LockProject(state, state.projects);
  EXPECT_EQ(state.projectLocked, 1);
  EXPECT_EQ(GetFileAttributesA(MarkerPathOf(file).c_str()) & FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(IsProjectLocked(nullptr, state.projects), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("The project \"Sales\" is currently locked by "), std::string::npos) << g_boxes[0];
  char output[kOutputBytes];
  RunTessalineCommand(state, ACMD_UNLOCKPROJECT, "Sales", output);
  EXPECT_EQ(state.projectLocked, 0);
  EXPECT_EQ(IsProjectLocked(nullptr, state.projects), 0);
}

TEST_F(AuthorTest, MarkerWithoutEndIsReadBounded) {
  const std::string file = MakeProject("Sales", {});
  // A marker from a shared folder: 600 letters and no zero byte.
  ASSERT_TRUE(tsltest::WriteFileBytes(MarkerPathOf(file), std::string(600, 'A')));
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, false);
  EXPECT_EQ(IsProjectLocked(nullptr, state.projects), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find(std::string(260, 'A') + "\r\n"), std::string::npos);
  EXPECT_EQ(g_boxes[0].find(std::string(261, 'A')), std::string::npos);
}

TEST_F(AuthorTest, CheckInNeedsTheSameUserInTheSameCase) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string out = folder_.file("Out");
  CreateDirectoryA(out.c_str(), nullptr);
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  RecordNode* document = state.projects->child;
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(CheckOutDocument(nullptr, state, document, out.c_str(), "Ann"), 1);
  EXPECT_TRUE(tsltest::FileExists(out + "\\Intro.doc"));
  // Checked out: every other test refuses now.
  EXPECT_EQ(IsDocumentCheckedOut(nullptr, document), 1);
  ASSERT_TRUE(tsltest::WriteFileBytes(out + "\\Intro.doc", "edited"));
  g_boxes.clear();
  EXPECT_EQ(CheckInDocument(nullptr, state, document, out.c_str(), "ann"), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "This document was checked out by user \"Ann\"\r\nOnly they can check it in");
  EXPECT_EQ(CheckInDocument(nullptr, state, document, out.c_str(), "Ann"), 1);
  EXPECT_EQ(tsltest::ReadFileBytes(Projects() + "\\Sales\\Intro.doc"), "edited");
  EXPECT_EQ(IsDocumentCheckedOut(nullptr, document), 0);
  EXPECT_EQ(CheckInDocument(nullptr, state, document, out.c_str(), "Ann"), 0);
  EXPECT_EQ(g_boxes.back(), "The document \"Intro\" is already checked in");
}

// Check-out copies the document over the file of its name in the chosen
// folder, and check-in copies that file back over the project's document:
// each replaces its target whole or not at all. A target marked read-only
// keeps its bytes, the author learns which file and why, and the document
// stays as it was (checked in, or still checked out).
TEST_F(AuthorTest, CheckOutAndInNeverSaveOverAReadOnlyFile) {
  for (const bool checkIn : {false, true}) {
    for (const tsltest::WriterTarget& t : tsltest::kWriterTargets) {
      if (checkIn && t.kind == tsltest::TargetKind::kMissing) continue;  // check-in always has the project's document
      SCOPED_TRACE(std::string(checkIn ? "check-in, " : "check-out, ") + t.name);
      tsltest::TempDir out;
      const std::string project = MakeProject("Sales", {{"Intro", "Intro.doc"}});
      const std::string document = Projects() + "\\Sales\\Intro.doc";
      const std::string copy = out.file("Intro.doc");
      AuthorState& state = State();
      ScanCataloguesAndProjects(nullptr, state, true);
      ASSERT_NE(state.projects, nullptr);
      RecordNode* record = state.projects->child;
      ASSERT_NE(record, nullptr);
      if (checkIn) {
        ASSERT_EQ(CheckOutDocument(nullptr, state, record, out.path().c_str(), "Ann"), 1);
        ASSERT_TRUE(tsltest::WriteFileBytes(copy, "edited"));
      }
      const std::string target = checkIn ? document : copy;
      // Check-in's target is the project's document itself.
      ASSERT_TRUE(tsltest::PlaceTarget(target, t.kind, checkIn ? tsltest::ReadFileBytes(document) : "author's own"));
      const std::string before = tsltest::ReadFileBytes(target);
      g_boxes.clear();
      // Check-out asks before it replaces a file of the document's name;
      // the author says yes here.
      const bool asked = !checkIn && t.kind != tsltest::TargetKind::kMissing;
      std::vector<std::string> boxes;
      if (asked) {
        boxes.push_back("The folder already holds a file \"" + copy +
                        "\" that differs from the document \"Intro\"\r\nDo you want to replace that file with the "
                        "document? No keeps the file, and the document is not checked out.");
        authortest::g_answers = {IDYES};
      }
      const int done = checkIn ? CheckInDocument(nullptr, state, record, out.path().c_str(), "Ann")
                               : CheckOutDocument(nullptr, state, record, out.path().c_str(), "Ann");
      if (t.kind == tsltest::TargetKind::kReadOnly) {
        EXPECT_EQ(done, 0);
        EXPECT_EQ(tsltest::ReadFileBytes(target), before);
        const std::string source = checkIn ? copy : document;
        boxes.push_back("Can't copy the document \"" + source + "\" to \"" + target +
                        "\": the file is marked read-only\r\nThe file that was there is left as it is.");
        EXPECT_EQ(g_boxes, boxes);
        // Check-in keeps the document checked out; a refused check-out
        // marks nothing.
        EXPECT_EQ(tsltest::FileExists(MarkerPathOf(document)), checkIn);
      } else {
        EXPECT_EQ(done, 1);
        EXPECT_EQ(!g_boxes.empty() && g_boxes[0] == (boxes.empty() ? "" : boxes[0]), asked);
        EXPECT_EQ(tsltest::ReadFileBytes(target), checkIn ? "edited" : "document");
        EXPECT_EQ(tsltest::FileExists(MarkerPathOf(document)), !checkIn);
      }
      EXPECT_EQ(tsltest::ListFolder(out.path()), std::vector<std::string>{"Intro.doc"}) << "nothing beside it";
      tsltest::ReleaseTarget(target);
      tsltest::ReleaseTarget(MarkerPathOf(document));
      (void)DeleteFileA(MarkerPathOf(document).c_str());
      FreeAuthorLists(state);
      (void)DeleteFileA(project.c_str());
    }
  }
  // A marker marked read-only is someone's on purpose: it is not saved
  // over, and the check-out that would mark the document says why.
  const std::string project = MakeProject("Sales", {{"Intro", "Intro.doc"}});
  (void)project;
  const std::string marker = MarkerPathOf(Projects() + "\\Sales\\Intro.doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(marker, std::string("Bob\0", 4)));
  ASSERT_TRUE(SetFileAttributesA(marker.c_str(), FILE_ATTRIBUTE_READONLY));
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(WriteMarker(marker, "Ann", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_READ_ONLY));
  EXPECT_EQ(tsltest::ReadFileBytes(marker), std::string("Bob\0", 4));
  EXPECT_EQ(GetFileAttributesA(marker.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  (void)SetFileAttributesA(marker.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file of the document's name in the chosen folder is replaced only when
// the author says so; one holding the document's own bytes is the copy
// already and asks nothing.
TEST_F(AuthorTest, CheckOutReplacesAFileOfTheDocumentsNameOnlyWhenTheAuthorSaysSo) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string out = folder_.file("Out");
  ASSERT_TRUE(CreateDirectoryA(out.c_str(), nullptr));
  const std::string source = Projects() + "\\Sales\\Intro.doc";
  const std::string documentBytes = tsltest::ReadFileBytes(source);
  const std::string theirs = out + "\\Intro.doc";
  const std::string question = "The folder already holds a file \"" + theirs +
                               "\" that differs from the document \"Intro\"\r\nDo you want to replace that file with "
                               "the document? No keeps the file, and the document is not checked out.";
  struct Case {
    const char* what;
    const char* inFolder;  // null: no file there
    int answer;
    bool asked;
    int result;
    std::string after;
  } cases[] = {
      {"no file there", nullptr, IDNO, false, 1, documentBytes},
      {"the document's own bytes", documentBytes.c_str(), IDNO, false, 1, documentBytes},
      {"another file, No", "the author's own", IDNO, true, 0, "the author's own"},
      {"another file, Yes", "the author's own", IDYES, true, 1, documentBytes},
  };
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  RecordNode* document = state.projects->child;
  ASSERT_NE(document, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)DeleteFileA(theirs.c_str());
    if (c.inFolder) {
      ASSERT_TRUE(tsltest::WriteFileBytes(theirs, c.inFolder));
    }
    g_boxes.clear();
    authortest::g_answers = {c.answer};
    EXPECT_EQ(CheckOutDocument(nullptr, state, document, out.c_str(), "Ann"), c.result);
    EXPECT_EQ(!g_boxes.empty() && g_boxes[0] == question, c.asked) << (g_boxes.empty() ? "" : g_boxes[0]);
    EXPECT_EQ(tsltest::ReadFileBytes(theirs), c.after);
    EXPECT_EQ(tsltest::ReadFileBytes(source), documentBytes);
    // Checked out only when copied; the next case starts checked in.
    EXPECT_EQ(tsltest::FileExists(MarkerPathOf(source)), c.result == 1);
    (void)DeleteFileA(MarkerPathOf(source).c_str());
  }
}

TEST_F(AuthorTest, MissingDocumentLeavesItsProject) {
  const std::string file = MakeProject("Sales", {{"Intro", "Intro.doc"}, {"Usage", "Usage.doc"}});
  ASSERT_TRUE(DeleteFileA((Projects() + "\\Sales\\Intro.doc").c_str()));
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  EXPECT_EQ(AreProjectDocumentsFree(nullptr, state, state.projects, false), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "The document \"Intro\" is no longer present\r\nIt will now be removed from the project");
  CatalogueTree* tree = nullptr;
  ASSERT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &tree, file.c_str()), 1);
  ASSERT_NE(tree->lists[CATALOGUE_DOCUMENTS], nullptr);
  EXPECT_STREQ(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_DOCUMENTS])->name, "Usage");
  EXPECT_EQ(tree->lists[CATALOGUE_DOCUMENTS]->next, nullptr);
  FreeCatalogueTree(&tree);
}

TEST_F(AuthorTest, DocumentOpenByAnotherAuthorIsRefused) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string path = Projects() + "\\Sales\\Intro.doc";
  tsl::FileHandle held(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  EXPECT_EQ(IsDocumentFree(nullptr, state, state.projects->child, false), 1);
  // Open in this Word (commands 70/71) it is free where the caller allows it.
  AppendPathItem(&state.openDocuments, path.c_str());
  EXPECT_EQ(IsDocumentFree(nullptr, state, state.projects->child, true), 0);
  held.reset();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("is currently open by another author"), std::string::npos);
}

void ContentSections(CatalogueTree* tree) {
  using authortest::AddItem;
  using authortest::AddSection;
  tree->flags = CATALOGUE_NO_COPY_NOTICE;
  AddItem(AddSection(tree, SECTION_FIRST_DOCUMENT), ITEM_GALLERY_LIST, "First", "");
  lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_CONTENT]->child)->style, "Title");
  AddItem(AddSection(tree, SECTION_LATER_DOCUMENT), ITEM_GALLERY_LIST | ITEM_FORCED_ONLY, "Later", "");
  lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_CONTENT]->next->child)->style, "Subtitle");
  AddItem(AddSection(tree, SECTION_NEW_DOCUMENT), 0, "Footer", ".\\\\footer.doc");
  RecordNode* gallery = AddSection(tree, SECTION_GALLERY);
  AddItem(gallery, RECORD_CHECKED, "Chosen", ".\\\\chosen.doc");
  AddItem(gallery, 0, "Left", ".\\\\left.doc");
  RecordNode* group = AddItem(gallery, RECORD_CHECKED, "Group", "");
  AddItem(group, 0, "In group", ".\\\\group.doc");
  AddItem(group, ITEM_FORCED_ONLY, "Forced only", ".\\\\forced.doc");
}

std::vector<std::string> TakeAll(AuthorState& state) {
  std::vector<std::string> taken;
  char output[kOutputBytes];
  for (int i = 0; i < 20; ++i) {
    const int result = RunTessalineCommand(state, ACMD_NEXTCONTENT, "", output);
    if (!result) break;
    taken.push_back(std::string(result < 0 ? "text:" : "file:") + output);
  }
  return taken;
}

TEST_F(AuthorTest, NewDocumentContentComesInSectionOrder) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, ContentSections);
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  state.selectedProject = state.projects;
  state.section = FindContentSection(state, SECTION_GALLERY);
  CollectDocumentContent(state, true);
  // A checked group collects its children by force, the forced-only one too.
  EXPECT_EQ(TakeAll(state), (std::vector<std::string>{"text:Title", "file:.\\\\footer.doc", "file:.\\\\chosen.doc",
                                                      "file:.\\\\group.doc", "file:.\\\\forced.doc"}));
  CollectDocumentContent(state, false);
  EXPECT_EQ(TakeAll(state), (std::vector<std::string>{"text:Subtitle", "file:.\\\\footer.doc",
                                                      "file:.\\\\chosen.doc", "file:.\\\\group.doc",
                                                      "file:.\\\\forced.doc"}));
}

TEST_F(AuthorTest, NextContentSkipsMissingFilesAndMarksPictures) {
  AuthorState& state = State();
  const std::string present = folder_.file("present.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(present, "GIF89a"));
  RecordNode* gone = AppendPathItem(&state.contentItems, folder_.file("gone.doc").c_str());
  RecordNode* picture = AppendPathItem(&state.contentItems, present.c_str());
  picture->flags = ITEM_GALLERY_IMAGE;
  ASSERT_NE(gone, nullptr);
  char output[kOutputBytes];
  const int result = RunTessalineCommand(state, ACMD_NEXTCONTENT, "", output);
  EXPECT_EQ(result, static_cast<int>(present.size()) | 0x40000000);
  EXPECT_EQ(output, present);
  EXPECT_EQ(RunTessalineCommand(state, ACMD_NEXTCONTENT, "", output), 0);
}

TEST_F(AuthorTest, PicturesGoIntoTheProjectsImagesFolder) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, ContentSections);
  const std::string picture = folder_.file("logo.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  AuthorState& state = State();
  char output[kOutputBytes];
  const std::string document = Projects() + "\\Sales\\Intro.doc";
  EXPECT_EQ(RunTessalineCommand(state, ACMD_COPYIMAGE, (document + "|" + picture).c_str(), output), 14);
  EXPECT_STREQ(output, ".\\\\Images\\\\logo.gif");
  EXPECT_EQ(tsltest::ReadFileBytes(Projects() + "\\Sales\\Images\\logo.gif"), "GIF89a");
  // A picture already there is taken as it is.
  const std::string inside = Projects() + "\\Sales\\Images\\logo.gif";
  EXPECT_EQ(RunTessalineCommand(state, ACMD_COPYIMAGE, (document + "|" + inside).c_str(), output), 14);
  EXPECT_STREQ(output, ".\\\\Images\\\\logo.gif");
  // Outside every project the given path comes back for a field code.
  EXPECT_EQ(RunTessalineCommand(state, ACMD_COPYIMAGE, ("C:\\loose\\x.doc|" + picture).c_str(), output), 14);
  EXPECT_EQ(std::string(output), FieldCodePath(picture));
  // A field path longer than the macro's buffer is not cut short.
  std::string deep = "C:";
  for (int i = 0; i < 100; ++i) deep += "\\d";
  deep += "\\x.gif";
  EXPECT_EQ(RunTessalineCommand(state, ACMD_COPYIMAGE, ("C:\\loose\\x.doc|" + deep).c_str(), output), 0);
  EXPECT_STREQ(output, "");
}

// A picture copied into the project never replaces a file of its name
// there: one with the same bytes is the copy already, any other is the
// author's and stays, and the field names the copy actually made.
TEST_F(AuthorTest, APictureCopyNeverReplacesAnAuthorsFileOfItsName) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> there;  // Images files before: name, bytes
    const char* field;
  } cases[] = {
      {"nothing of its name", {}, ".\\\\Images\\\\logo.gif"},
      {"an earlier copy", {{"logo.gif", "GIF89a"}}, ".\\\\Images\\\\logo.gif"},
      {"the author's picture", {{"logo.gif", "author's logo"}}, ".\\\\Images\\\\logo (2).gif"},
      {"the author's pictures under both names",
       {{"logo.gif", "author's logo"}, {"logo (2).gif", "another"}},
       ".\\\\Images\\\\logo (3).gif"},
      {"the author's picture and an earlier copy beside it",
       {{"logo.gif", "author's logo"}, {"logo (2).gif", "GIF89a"}},
       ".\\\\Images\\\\logo (2).gif"},
  };
  const std::string picture = folder_.file("logo.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Shop" + std::to_string(&c - cases);
    MakeProject(name.c_str(), {{"Intro", "Intro.doc"}}, ContentSections);
    const std::string images = Projects() + "\\" + name + "\\Images";
    ASSERT_TRUE(CreateDirectoryA(images.c_str(), nullptr));
    for (const auto& [file, bytes] : c.there) ASSERT_TRUE(tsltest::WriteFileBytes(images + "\\" + file, bytes));
    char output[kOutputBytes];
    const std::string document = Projects() + "\\" + name + "\\Intro.doc";
    EXPECT_EQ(RunTessalineCommand(State(), ACMD_COPYIMAGE, (document + "|" + picture).c_str(), output), 14);
    EXPECT_STREQ(output, c.field);
    for (const auto& [file, bytes] : c.there) EXPECT_EQ(tsltest::ReadFileBytes(images + "\\" + file), bytes) << file;
    std::string copy = c.field + 3;  // after ".\\"
    for (size_t at; (at = copy.find("\\\\")) != std::string::npos;) copy.erase(at, 1);
    EXPECT_EQ(tsltest::ReadFileBytes(Projects() + "\\" + name + "\\" + copy), "GIF89a");
    FreeAuthorLists(State());
  }
}

void CatalogueLayouts(CatalogueTree* tree) {
  for (const char* name : {"Plain", "Fancy"}) {
    AppendToLinkedList(&tree->lists[CATALOGUE_STYLES], nullptr, NewCatalogueItem(0, name), nullptr);
  }
  lstrcpyA(tree->styleLayout, "Fancy");
  AppendToLinkedList(&tree->lists[CATALOGUE_LAYOUTS], nullptr, NewCatalogueItem(0, "Frames"), nullptr);
  RecordNode* prompt = NewCataloguePrompt(4009);
  lstrcpyA(RecordData<CataloguePromptData>(prompt)->value, "5");
  AppendToLinkedList(&tree->lists[CATALOGUE_PROMPTS], nullptr, prompt, nullptr);
}

TEST_F(AuthorTest, NewProjectKeepsOnlyTheSelectedLayouts) {
  MakeCatalogue("Sales", CatalogueLayouts);
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, false);
  ASSERT_NE(state.catalogues, nullptr);
  RecordNode* project = NewProjectFromCatalogue(nullptr, state.catalogues);
  ASSERT_NE(project, nullptr);
  CatalogueTree* tree = EntryOf(project)->catalogue;
  ASSERT_NE(tree->lists[CATALOGUE_STYLES], nullptr);
  EXPECT_STREQ(ItemOf(tree->lists[CATALOGUE_STYLES])->name, "Fancy");
  EXPECT_EQ(tree->lists[CATALOGUE_STYLES]->next, nullptr);
  EXPECT_EQ(ItemOf(tree->lists[CATALOGUE_STYLES])->level, 5);
  EXPECT_EQ(tree->lists[CATALOGUE_LAYOUTS], nullptr);
  EXPECT_EQ(tree->lists[CATALOGUE_PROMPTS], nullptr);
  EXPECT_STREQ(EntryOf(project)->name, "Based on Sales");
  EXPECT_STREQ(tree->templatePath, "Sales.dot");
  EXPECT_EQ(Projects(), tree->directory);
  DeleteAllFromLinkedList(&project);
}

// A new project's name ("Based on " and the catalogue's) is kept whole or
// refused with a box naming it and the limit: cut, it would be another
// project's name.
TEST_F(AuthorTest, ANewProjectsNameIsKeptWholeOrRefused) {
  MakeCatalogue("Sales");
  const std::string accented = "\xC3\xA9";  // one letter, two bytes
  std::string accentedFits, accentedLonger;
  for (int i = 0; i < 123; ++i) accentedFits += accented;
  accentedLonger = accentedFits + accented;
  accentedFits += "x";
  const struct {
    const char* what;
    std::string catalogue;  // its name; "Based on " takes 9 bytes more
    bool kept;
  } cases[] = {
      {"as long as a project keeps", std::string(kEntryNameBytes - 9, 'x'), true},
      {"a byte longer", std::string(kEntryNameBytes - 8, 'x'), false},
      {"two-byte letters filling it", accentedFits, true},
      {"two-byte letters a byte beyond it", accentedLonger, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_boxes.clear();
    AuthorState& state = State();
    ScanCataloguesAndProjects(nullptr, state, false);
    ASSERT_NE(state.catalogues, nullptr);
    lstrcpyA(EntryOf(state.catalogues)->name, c.catalogue.c_str());
    RecordNode* project = NewProjectFromCatalogue(nullptr, state.catalogues);
    const std::string name = "Based on " + c.catalogue;
    if (c.kept) {
      ASSERT_NE(project, nullptr);
      EXPECT_EQ(std::string(EntryOf(project)->name), name);
      EXPECT_TRUE(g_boxes.empty());
      DeleteAllFromLinkedList(&project);
      continue;
    }
    EXPECT_EQ(project, nullptr);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find("\"" + name + "\""), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find("(256 bytes"), std::string::npos) << g_boxes[0];
  }
}

// A catalogue whose path is longer than an entry keeps is not listed cut
// (naming another file): the author is told which file is missing and why.
TEST_F(AuthorTest, ACatalogueWhosePathCannotBeKeptIsNamedNotCut) {
  MakeCatalogue("Sales");
  std::string name;
  while (Department().size() + 1 + name.size() + 4 <= kEntryPathBytes) name += "\xC3\xA9";
  const std::string longPath = Department() + "\\" + name + ".tsk";
  ASSERT_TRUE(tsltest::WriteFileBytes(longPath, "not read"));
  ScanCataloguesAndProjects(nullptr, State(), false);
  ASSERT_NE(State().catalogues, nullptr);
  EXPECT_STREQ(EntryOf(State().catalogues)->name, "Sales");
  EXPECT_EQ(State().catalogues->next, nullptr);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("\"" + longPath + "\""), std::string::npos) << g_boxes[0];
  EXPECT_NE(g_boxes[0].find("(259 bytes"), std::string::npos) << g_boxes[0];
}

void TopicGroups(CatalogueTree* tree) {
  for (const char* file : {"Usage.doc", "Gone.doc"}) {
    RecordNode* group = NewCatalogueItem(kTopicGroupFlags, file);
    lstrcpyA(RecordData<CatalogueItemData>(group)->href, file);  // made full below
    AppendToLinkedList(&tree->lists[CATALOGUE_TOPICS], nullptr, group, nullptr);
  }
  RecordNode* topic = NewCatalogueItem(ITEM_TOPIC, "Using it");
  AppendToLinkedList(&tree->lists[CATALOGUE_TOPICS]->child, tree->lists[CATALOGUE_TOPICS], topic, nullptr);
}

TEST_F(AuthorTest, TopicGroupsFollowTheDocuments) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}, {"Usage", "Usage.doc"}}, TopicGroups);
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  RecordNode* project = state.projects;
  CatalogueTree* tree = EntryOf(project)->catalogue;
  // The groups name their documents by full path, as the scan makes them.
  lstrcpyA(ItemOf(tree->lists[CATALOGUE_TOPICS])->href, (Projects() + "\\Sales\\usage.DOC").c_str());
  RebuildTopicGroups(project);
  RecordNode* first = tree->lists[CATALOGUE_TOPICS];
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(ItemOf(first)->name, "Intro");
  EXPECT_EQ(first->flags & kTopicGroupFlags, kTopicGroupFlags);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->child != nullptr, true);
  EXPECT_STREQ(ItemOf(first->next->child)->name, "Using it");
  EXPECT_EQ(first->next->next, nullptr);
}

TEST_F(AuthorTest, DocumentFindsItsProject) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string elsewhere = folder_.file("Loose.doc");
  MakeProject("Support", {{"FAQ", "FAQ.doc"}}, [](CatalogueTree*) {});
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, false);
  lstrcpyA(state.documentPath, (Projects() + "\\Sales\\INTRO.doc").c_str());
  ASSERT_NE(FindProjectOfDocument(nullptr, state, false), nullptr);
  EXPECT_STREQ(EntryOf(state.selectedProject)->name, "Sales");
  ASSERT_NE(state.selectedRecord, nullptr);
  EXPECT_STREQ(ItemOf(state.selectedRecord)->name, "Intro");
  lstrcpyA(state.documentPath, (Projects() + "\\Support\\FAQ.doc").c_str());
  ASSERT_NE(FindProjectOfDocument(nullptr, state, true), nullptr);
  EXPECT_EQ(state.selectedRecord, state.selectedProject);
  lstrcpyA(state.documentPath, elsewhere.c_str());
  EXPECT_EQ(FindProjectOfDocument(nullptr, state, false), nullptr);
  EXPECT_EQ(state.selectedProject, nullptr);
}

// Project files whose folder is not their own: ".." as the project's
// title and a file from elsewhere naming a folder of its choosing.
TEST_F(AuthorTest, DeleteTouchesOnlyTheProjectsOwnFolder) {
  const std::string sentinel = folder_.file("Content\\keep.txt");
  ASSERT_TRUE(tsltest::WriteFileBytes(sentinel, "keep"));
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  MakeProject("Evil", {}, [](CatalogueTree*) {});
  // Point Evil at the content folder.
  {
    CatalogueTree* tree = nullptr;
    const std::string file = Projects() + "\\Evil.tsp";
    ASSERT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &tree, file.c_str()), 1);
    lstrcpyA(tree->directory, folder_.file("Content").c_str());
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, file.c_str()), 1);
    FreeCatalogueTree(&tree);
  }
  // A project titled "..": its folder would be the parent of the projects.
  {
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    lstrcpyA(tree->directory, (Projects() + "\\..").c_str());
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, (Projects() + "\\...tsp").c_str()), 1);
    FreeCatalogueTree(&tree);
  }
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  std::vector<RecordNode*> entries;
  for (RecordNode* p = state.projects; p; p = p->next) entries.push_back(p);
  ASSERT_EQ(entries.size(), 3u);
  for (RecordNode* entry : entries) {
    const std::string name = EntryOf(entry)->name;
    EXPECT_EQ(DeleteProject(nullptr, state, entry), 1) << name;
  }
  EXPECT_TRUE(tsltest::FileExists(sentinel));
  EXPECT_FALSE(tsltest::FileExists(Projects() + "\\Sales\\Intro.doc"));
  EXPECT_FALSE(FolderExists(Projects() + "\\Sales"));
  EXPECT_TRUE(FolderExists(Projects()));
  EXPECT_EQ(tsltest::ListFolder(Projects()), (std::vector<std::string>{"Evil"}));
  EXPECT_EQ(state.projects, nullptr);
  EXPECT_EQ(g_boxes.size(), 2u);
}

}  // namespace

namespace {

// A project's folder that cannot be deleted whole (a file of the
// project's in it, the build's project file, held open by another program)
// is reported with the folder and the reason; what is left stays.
TEST_F(AuthorTest, AProjectFolderThatCannotBeDeletedIsReported) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string document = Projects() + "\\Sales\\Sales.tsl";
  ASSERT_TRUE(tsltest::WriteFileBytes(document, "held"));
  tsl::FileHandle held(CreateFileA(document.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  ASSERT_NE(state.projects, nullptr);
  g_boxes.clear();
  EXPECT_EQ(DeleteProject(nullptr, state, state.projects), 1);
  held.reset();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("The project's folder \"" + Projects() + "\\Sales\" could not be deleted whole: "),
            std::string::npos)
      << g_boxes[0];
  EXPECT_TRUE(tsltest::FileExists(document));
}

}  // namespace

namespace {

// Deleting a project takes from its folder only what the suite made for
// it (its documents, what Word saved from them, the build's project file,
// log and output, the pictures the add-in copied), and the folder once
// nothing else is in it. The author's own files stay (one named like the
// build's log or its publishing project too, and a file the project lists
// as a document that the add-in did not make there under its title), and
// the folder with them, said so; a folder the system keeps for the user is
// left whole. The file of a document the project lists outside its folder
// stays too, named in the box that says what was kept.
TEST_F(AuthorTest, DeletingAProjectTakesOnlyWhatTheSuiteMadeInItsFolder) {
  const std::vector<std::string> projects = {"Intro.doc", "Intro.htm", "Intro_files\\image001.png",
                                             "Output files\\default.htm", "Images\\arrowdn.gif"};
  const struct {
    const char* what;
    std::vector<std::string> authors;  // beside the project's, when any
    bool shellFolder;
    bool outputMarked;
    const char* box;      // the start of the one box shown, or none
    bool projectsGone;    // the project's own files went
    bool authorsLog;      // the file named like the build's log is the author's
    bool authorsProject;  // so is the file named like the publishing project
    bool withoutModbase;  // nothing can tell the publishing project (the last case: modbase goes)
    // A document the project lists besides its own, whose file (and the
    // page beside it) is the author's: named first in the box.
    authortest::DocumentEntry listed = {nullptr, nullptr};
    // The title of a document the project lists beside its folder (its
    // file the title with .doc there), which stays and is named.
    const char* outside = nullptr;
  } cases[] = {
      {"the project's files only", {}, false, true, nullptr, true, false, false, false},
      {"the author's files beside them", {"Intro.txt", "Images\\arrowrt.gif"}, false, true, "was kept: it also holds files that are not the project's", true, false, false, false},
      {"an output folder no build made", {"Output files\\mine.htm"}, false, false, "was kept: it also holds files that are not the project's, such as \"", true, false, false, false},
      {"the folder is the user's Desktop", {"Intro.txt"}, true, true, "is a folder the system or Tessaline keeps", false, false, false, false},
      {"an author's file named like the build's log", {}, false, true, "was kept: it also holds files that are not the project's, such as \"", true, true, false, false},
      {"an author's file named like the publishing project", {}, false, true, "was kept: it also holds files that are not the project's, such as \"", true, false, true, false},
      {"a listed document under another name than its title", {}, false, true, "was kept: it also holds files that are not the project's, such as \"", true, false, false, false, {"Report", "Draft.doc"}},
      {"a listed document in a folder of the author's below", {}, false, true, "was kept: it also holds files that are not the project's, such as \"", true, false, false, false, {"Chapter", "Chapters\\Chapter.doc"}},
      {"a listed document beside the folder", {}, false, true, "was deleted. The files its documents name outside it were kept:\r\n", true, false, false, false, {nullptr, nullptr}, "Notes"},
      {"a listed document beside the folder, the author's files in it", {"Intro.txt"}, false, true, "was kept: it also holds files that are not the project's", true, false, false, false, {nullptr, nullptr}, "Notes"},
      {"no modbase to tell the publishing project", {}, false, true, "could not be deleted whole: ", true, false, false, true},
  };
  // The arrows the add-in copies into "Images" come from the program folder,
  // and so does modbase, which alone tells a publishing project.
  for (const char* arrow : {"arrowdn.gif", "arrowrt.gif"})
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Program") + "\\" + arrow, "made"));
  char bin[MAX_PATH] = "";
  ASSERT_NE(GetCurrentDirectoryA(sizeof(bin), bin), 0u);
  ASSERT_TRUE(CopyFileA((std::string(bin) + "\\modbase.dll").c_str(), (folder_.file("Program") + "\\modbase.dll").c_str(), TRUE));
  const std::string publishing = tsltest::ReadFileBytes(TSL_SOURCE_DIR "/examples/manual/manual.tsl");
  ASSERT_NE(publishing.find("<tessaline-file "), std::string::npos);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Sales" + std::to_string(&c - cases);
    const std::string own = Projects() + "\\" + name;
    std::vector<authortest::DocumentEntry> documents = {{"Intro", "Intro.doc"}};
    std::string listed, listedPage;
    const std::string outsideFile = c.outside ? std::string("..\\") + c.outside + ".doc" : std::string();
    const std::string outside = c.outside ? Projects() + "\\" + c.outside + ".doc" : std::string();
    if (c.outside) documents.push_back({c.outside, outsideFile.c_str()});
    if (c.listed.file) {
      documents.push_back(c.listed);
      listed = own + "\\" + c.listed.file;
      listedPage = listed.substr(0, listed.size() - strlen(".doc")) + ".htm";
      CreateDirectoryA(own.c_str(), nullptr);
      CreateDirectoryA(listed.substr(0, listed.rfind('\\')).c_str(), nullptr);
      ASSERT_TRUE(tsltest::WriteFileBytes(listedPage, "the author's page"));
    }
    MakeProject(name.c_str(), documents);
    if (c.listed.file) {
      ASSERT_TRUE(tsltest::FileExists(listed));
    }
    for (const std::string& file : projects) {
      const std::string path = own + "\\" + file;
      CreateDirectoryA(path.substr(0, path.rfind('\\')).c_str(), nullptr);
      ASSERT_TRUE(tsltest::WriteFileBytes(path, "made"));
    }
    // The build's project file, and its log as a build begins one (or the
    // author's notes under that name).
    const std::string tslBytes = c.authorsProject ? "Notes on the publishing project\r\n" : publishing;
    ASSERT_TRUE(tsltest::WriteFileBytes(own + "\\" + name + ".tsl", tslBytes));
    const std::string log = c.authorsLog ? "Notes on the project\r\n" : "Scanning \"Intro\" for unreferenced bookmarks ...\r\n";
    ASSERT_TRUE(tsltest::WriteFileBytes(own + "\\" + name + ".log", log));
    if (c.outputMarked) {
      ASSERT_TRUE(tsl::MarkBuildOutput((own + "\\Output files").c_str()));
    }
    std::unique_ptr<tsltest::AuthorFiles> authors;
    if (!c.authors.empty()) {
      authors = std::make_unique<tsltest::AuthorFiles>(own, c.authors);
      ASSERT_TRUE(authors->written());
    }
    ASSERT_TRUE(tsltest::NameUserShellFolder("Desktop", c.shellFolder ? own : folder_.file("Desktop")));
    if (c.withoutModbase) {
      ASSERT_TRUE(DeleteFileA((folder_.file("Program") + "\\modbase.dll").c_str()));
    }

    AuthorState& state = State();
    ScanCataloguesAndProjects(nullptr, state, true);
    RecordNode* entry = FindProjectByName(state, name.c_str());
    ASSERT_NE(entry, nullptr);
    g_boxes.clear();
    EXPECT_EQ(DeleteProject(nullptr, state, entry), 1);
    EXPECT_FALSE(tsltest::FileExists(Projects() + "\\" + name + ".tsp"));
    if (c.box) {
      ASSERT_EQ(g_boxes.size(), 1u);
      EXPECT_EQ(g_boxes[0].find("The project's folder \"" + own + "\" " + c.box), 0u) << g_boxes[0];
      if (c.authorsProject) {
        EXPECT_NE(g_boxes[0].find("such as \"" + own + "\\" + name + ".tsl\""), std::string::npos) << g_boxes[0];
      }
      if (c.listed.file) {
        const std::string file = c.listed.file;
        EXPECT_NE(g_boxes[0].find("such as \"" + own + "\\" + file.substr(0, file.find('\\')) + "\""), std::string::npos)
            << g_boxes[0];
      }
      if (c.outside) {
        EXPECT_NE(g_boxes[0].find("were kept:\r\n\"" + outside + "\""), std::string::npos) << g_boxes[0];
      }
      if (c.withoutModbase) {
        EXPECT_NE(g_boxes[0].find(own + "\\" + name +
                                  ".tsl: modbase.dll, which alone tells a publishing project from another file of its "
                                  "name, could not be used from \"" +
                                  folder_.file("Program") + "\""),
                  std::string::npos)
            << g_boxes[0];
      }
    } else {
      EXPECT_EQ(g_boxes, std::vector<std::string>{});
    }
    EXPECT_EQ(FolderExists(own), c.box != nullptr && std::string(c.box).rfind("was deleted", 0) != 0);
    if (authors) {
      EXPECT_EQ(authors->Lost(), std::vector<std::string>{});
    }
    for (const std::string& file : projects) {
      const bool inOutput = file.rfind("Output files", 0) == 0;
      const bool kept = !c.projectsGone || (inOutput && !c.outputMarked);
      EXPECT_EQ(tsltest::FileExists(own + "\\" + file), kept) << file;
    }
    if (c.authorsProject || c.withoutModbase) {
      EXPECT_EQ(tsltest::ReadFileBytes(own + "\\" + name + ".tsl"), tslBytes);
    } else {
      EXPECT_EQ(tsltest::FileExists(own + "\\" + name + ".tsl"), !c.projectsGone);
    }
    if (c.outside) {
      EXPECT_EQ(tsltest::ReadFileBytes(outside), "document");
    }
    if (c.listed.file) {
      EXPECT_EQ(tsltest::ReadFileBytes(listed), "document");
      EXPECT_EQ(tsltest::ReadFileBytes(listedPage), "the author's page");
    }
    if (c.authorsLog) {
      EXPECT_EQ(tsltest::ReadFileBytes(own + "\\" + name + ".log"), log);
    } else {
      EXPECT_EQ(tsltest::FileExists(own + "\\" + name + ".log"), !c.projectsGone);
    }
    FreeAuthorLists(state);
  }
}

// A program folder too long to be held whole has no modbase to tell the
// build's publishing project from an author's file of its name: the file
// stays, and the box names the program folder and the reason.
TEST_F(AuthorTest, DeletingAProjectWithoutAProgramFolderKeepsThePublishingProjectAndSaysWhy) {
  const std::string tooLong = folder_.file(std::string(MAX_PATH, 'p'));
  ASSERT_TRUE(WriteOption(tooLong.c_str(), "ProgramDir"));
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string own = Projects() + "\\Sales";
  const std::string publishing = tsltest::ReadFileBytes(TSL_SOURCE_DIR "/examples/manual/manual.tsl");
  ASSERT_NE(publishing.find("<tessaline-file "), std::string::npos);
  ASSERT_TRUE(tsltest::WriteFileBytes(own + "\\Sales.tsl", publishing));
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  RecordNode* entry = FindProjectByName(state, "Sales");
  ASSERT_NE(entry, nullptr);
  g_boxes.clear();
  EXPECT_EQ(DeleteProject(nullptr, state, entry), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find(own +
                            "\\Sales.tsl: modbase.dll, which alone tells a publishing project from another file of its "
                            "name, could not be used: Can't look for \"modbase.dll\" in the program folder \"" +
                            tooLong + "\": its path is longer than the 259 characters a path can hold"),
            std::string::npos)
      << g_boxes[0];
  EXPECT_EQ(tsltest::ReadFileBytes(own + "\\Sales.tsl"), publishing);
  FreeAuthorLists(state);
}

// A folder of catalogues or projects the system stops listing midway (as
// when a share drops) is not shown as all there is: the author is told
// which folder and why, and the list holds what was listed.
TEST_F(AuthorTest, AFolderNotListedToItsEndIsNamedWithTheReason) {
  MakeCatalogue("Sales");
  MakeProject("Orders", {{"Intro", "Intro.doc"}});
  for (const std::string& folder : {Department(), Projects()}) {
    SCOPED_TRACE(folder);
    const std::string unlisted = folder + "\\" + tsltest::UnlistedName();
    ASSERT_TRUE(tsltest::WriteFileBytes(unlisted, "an author's file"));
    g_boxes.clear();
    {
      const tsltest::ListingStopsShort stops;
      ScanCataloguesAndProjects(nullptr, State(), false);
    }
    EXPECT_EQ(g_boxes, std::vector<std::string>{"The folder \"" + folder + "\" could not be listed to its end: " +
                                                tsl::SystemErrorText(tsltest::kListingFault) +
                                                "\r\nWhat it holds after where the listing stopped is not shown."});
    FreeAuthorLists(State());
    ASSERT_TRUE(DeleteFileA(unlisted.c_str()));
  }
}

// The project "Sales", loaded, whose own folder holds an author's file
// where the system will stop listing it.
class UnlistedProjectFolder : public AuthorTest {
 protected:
  void SetUp() override {
    AuthorTest::SetUp();
    MakeProject("Sales", {{"Intro", "Intro.doc"}});
    ASSERT_TRUE(tsltest::WriteFileBytes(authors_, "the author's notes"));
    ScanCataloguesAndProjects(nullptr, State(), true);
    ASSERT_NE(State().projects, nullptr);
    g_boxes.clear();
  }

  const std::string own_ = Projects() + "\\Sales";
  const std::string authors_ = own_ + "\\" + tsltest::UnlistedName();
};

// A project's folder the system stops listing midway as the deletion is
// planned may hold a folder the system keeps after that point: it is left
// as it is, and the box says it could not be listed, not that it is or
// holds such a folder.
TEST_F(UnlistedProjectFolder, IsLeftAsItIsWhenNotListedAsTheDeletionIsPlanned) {
  {
    const tsltest::ListingStopsShort stops;
    EXPECT_EQ(DeleteProject(nullptr, State(), State().projects), 1);
  }
  EXPECT_EQ(g_boxes, std::vector<std::string>{"The project's folder \"" + own_ +
                                              "\" could not be listed to its end, so whether it holds a folder the "
                                              "system or Tessaline keeps is not known\r\nIt was left as it is."});
  EXPECT_EQ(tsltest::ReadFileBytes(own_ + "\\Intro.doc"), "document");
  EXPECT_EQ(tsltest::ReadFileBytes(authors_), "the author's notes");
}

// A project's folder the system stops listing midway once the project's
// own files went (its share dropped after the deletion was planned): the
// folder stays, and the deletion names it with the reason instead of a
// file it holds, since the one it holds was not seen.
TEST_F(UnlistedProjectFolder, IsNamedWithTheReasonWhenNotListedOnceTheProjectsOwnWent) {
  ASSERT_EQ(ProjectOwnFolder(State().projects), own_);
  const ProjectFolderPlan plan = PlanProjectFolderDeletion(State().projects, own_);
  ASSERT_FALSE(plan.refused);
  ProjectFolderDeletion deletion;
  {
    const tsltest::ListingStopsShort stops;
    deletion = DeleteProjectOwnPaths(plan);
  }
  EXPECT_EQ(deletion.outcome, ProjectFolderDeletion::kNotListed);
  EXPECT_EQ(deletion.path, own_);
  EXPECT_EQ(deletion.error, tsltest::kListingFault);
  EXPECT_FALSE(tsltest::FileExists(own_ + "\\Intro.doc"));
  EXPECT_EQ(tsltest::ReadFileBytes(authors_), "the author's notes");
}

// Deleting a document takes its file only when the add-in made it in the
// project's own folder (there, under its title). A project may list any
// file, one beside the folder or anywhere else: that document leaves the
// project, its file keeps every byte, and the author is told it stays.
TEST_F(AuthorTest, DeletingADocumentTakesItsFileOnlyFromTheProjectsOwnFolder) {
  const std::string elsewhere = folder_.file("Elsewhere");
  ASSERT_TRUE(CreateDirectoryA(elsewhere.c_str(), nullptr));
  const struct {
    const char* what;
    const char* title;
    const char* file;  // below the project's own folder, or below `elsewhere`
    bool inElsewhere;
    bool fileGoes;
  } cases[] = {
      {"in the project's folder under its title", "Intro", "Intro.doc", false, true},
      {"outside it by ..\\", "Outside", "..\\Outside.doc", false, false},
      {"outside it by ..\\ in its title too", "..\\Outside", "..\\Outside.doc", false, false},
      {"in another folder, named whole", "Notes", "Notes.doc", true, false},
      {"in the project's folder under another name", "Report", "Draft.doc", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Sales" + std::to_string(&c - cases);
    MakeProject(name.c_str(), {{"Usage", "Usage.doc"}});
    const std::string path = (c.inElsewhere ? elsewhere : Projects() + "\\" + name) + "\\" + c.file;
    ASSERT_TRUE(tsltest::WriteFileBytes(path, "the author's work"));
    AuthorState& state = State();
    ScanCataloguesAndProjects(nullptr, state, true);
    RecordNode* project = FindProjectByName(state, name.c_str());
    ASSERT_NE(project, nullptr);
    RecordNode* document = NewCatalogueItem(RECORD_MOVABLE | RECORD_ACCEPTSDROP, c.title);
    lstrcpynA(ItemOf(document)->href, path.c_str(), sizeof(CatalogueItemData::href));
    AppendToLinkedList(&project->child, project, document, nullptr);
    ASSERT_EQ(SaveCatalogueProject(nullptr, project), 1);
    g_boxes.clear();
    EXPECT_EQ(DeleteProjectDocument(nullptr, state, document), 1);
    EXPECT_EQ(tsltest::FileExists(path), !c.fileGoes);
    if (c.fileGoes) {
      EXPECT_EQ(g_boxes, std::vector<std::string>{});
    } else {
      EXPECT_EQ(tsltest::ReadFileBytes(path), "the author's work");
      EXPECT_EQ(g_boxes, std::vector<std::string>{"The document \"" + std::string(c.title) +
                                                  "\" was removed from the project. Its file \"" + path +
                                                  "\" was not made by Tessaline in the project's folder, so it "
                                                  "was not deleted."});
    }
    // The project's file lists the other document only.
    ScanCataloguesAndProjects(nullptr, state, true);
    project = FindProjectByName(state, name.c_str());
    ASSERT_NE(project, nullptr);
    std::vector<std::string> titles;
    for (RecordNode* listed = project->child; listed; listed = listed->next) titles.push_back(ItemOf(listed)->name);
    EXPECT_EQ(titles, std::vector<std::string>{"Usage"});
    FreeAuthorLists(state);
  }
}

// A project another author saved after this one loaded it is not saved
// over: the author is told the file, which keeps the other author's bytes.
TEST_F(AuthorTest, AProjectSavedElsewhereSinceItWasLoadedIsNotSavedOver) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  AuthorState& state = State();
  ScanCataloguesAndProjects(nullptr, state, true);
  RecordNode* project = FindProjectByName(state, "Sales");
  ASSERT_NE(project, nullptr);
  ASSERT_TRUE(LoadProject(nullptr, project));
  const std::string path = EntryOf(project)->path;
  std::string other = tsltest::ReadFileBytes(path);
  const size_t end = other.find("</tessaline-catalogue>");
  ASSERT_NE(end, std::string::npos);
  other.insert(end, "  <links>\r\n    <item name=\"Intranet\" />\r\n  </links>\r\n");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, other));
  g_boxes.clear();
  EXPECT_EQ(SaveCatalogueProject(nullptr, project), 0);
  EXPECT_EQ(g_boxes, std::vector<std::string>{"The catalog \"" + path +
                                              "\" was changed or replaced on disk after this program read it, and "
                                              "was not saved over: the file keeps what it holds now, and your "
                                              "changes are not saved."});
  EXPECT_EQ(tsltest::ReadFileBytes(path), other);
  FreeAuthorLists(state);
}

// Unlocking takes away only the marker this session made: another
// author's marker, found where this session took no lock or put in place
// of its own, stays as it is.
TEST_F(AuthorTest, UnlockingTakesAwayOnlyTheMarkerThisSessionMade) {
  const std::string sales = MarkerPathOf(MakeProject("Sales", {{"Intro", "Intro.doc"}}));
  const std::string support = MarkerPathOf(MakeProject("Support", {}));
  auto others = [](const std::string& marker) {
    SetFileAttributesA(marker.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(marker.c_str());
    return WriteMarker(marker, "Bob", nullptr);
  };
  const struct {
    const char* what;
    std::function<bool(AuthorState&)> before;  // false: it could not be set up
    bool kept;
  } cases[] = {
      {"this session's own", [&](AuthorState& state) { LockProject(state, FindProjectByName(state, "Sales")); return state.projectLocked == 1; }, false},
      {"another author's, no lock taken here", [&](AuthorState&) { return others(sales); }, true},
      {"another author's in place of this session's",
       [&](AuthorState& state) {
         LockProject(state, FindProjectByName(state, "Sales"));
         return state.projectLocked == 1 && others(sales);
       },
       true},
      {"another author's, the lock taken here on another project",
       [&](AuthorState& state) {
         LockProject(state, FindProjectByName(state, "Support"));
         return state.projectLocked == 1 && others(sales);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AuthorState& state = State();
    ScanCataloguesAndProjects(nullptr, state, true);
    ASSERT_TRUE(c.before(state));
    UnlockProject(state, FindProjectByName(state, "Sales"));
    EXPECT_EQ(state.projectLocked, 0);
    EXPECT_EQ(tsltest::FileExists(sales), c.kept);
    if (c.kept) {
      std::string holder;
      EXPECT_TRUE(ReadMarker(sales, 260, &holder, nullptr));
      EXPECT_EQ(holder, "Bob");
    }
    for (const std::string& marker : {sales, support}) {
      SetFileAttributesA(marker.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(marker.c_str());
    }
    FreeAuthorLists(state);
  }
  EXPECT_EQ(g_boxes, std::vector<std::string>{});
}

}  // namespace
