// The catalogue organizer: it gathers every file a catalogue refers to
// into the component folder beside it under readable unique names, points
// the catalogue at them and deletes what nothing refers to any more. Run
// twice it gives the same folder; a file two records name is copied once;
// an unreadable catalogue stops it before anything moves or goes. After a
// save the designer runs it on its page and logs beside the catalogue.
#include "apps/designer/tests/designer_fixture.h"

#include <algorithm>
#include <cstdarg>
#include <functional>
#include <memory>

#include "apps/designer/modbase_binding.h"
#include "apps/designer/organizer.h"
#include "apps/designer/tests/modbase_missing_cases.h"
#include "common/tests/support/overlong_record.h"
#include "common/tests/support/author_files.h"
#include "host/tests/projects_replaced_while_built.h"
#include "host/tests/unreadable_publishing_projects.h"
#include "common/text/report_line.h"
#include "common/text/system_error_text.h"

namespace {

using designertest::DesignerTest;

std::vector<std::string> g_lines;
// What another program does while the organizer logs a line, if anything.
std::function<void(const std::string&)> g_onLine;

int __cdecl CollectLine(int level, HINSTANCE module, LPCSTR text, ...) {
  va_list args;
  va_start(args, text);
  ReportTally tally;
  g_lines.push_back(FormatReportLine(tally, nullptr, level == REPORT_ERROR ? REPORT_PLAIN : level, module, text, args));
  va_end(args);
  if (g_onLine) g_onLine(g_lines.back());
  return 0;
}

TEST(ComponentNameTest, NamesLoseWhatAFileNameCannotHoldAndStayShort) {
  struct Case {
    const char* base;
    size_t folder;
    const char* expected;
  };
  const std::string eighty(80, 'n');
  const Case cases[] = {
      {"Logo", 20, "Logo"},
      {"What: now?", 20, "What now"},
      {"\"Quoted\" 'n' *star*.v2/x\\y|<z>", 20, "Quoted n starv2xyz"},
      {eighty.c_str(), 20, nullptr},
      {eighty.c_str(), 230, nullptr},
      {"...", 20, "_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    const std::string name = designer::ComponentBaseName(c.base, c.folder, 4);
    if (c.expected) {
      EXPECT_EQ(name, c.expected);
    }
    EXPECT_LE(name.size(), 60u);
    EXPECT_LT(c.folder + name.size() + 4, 260u);
  }
  EXPECT_EQ(designer::ComponentBaseName(eighty.c_str(), 20, 4), std::string(60, 'n'));
  EXPECT_EQ(designer::ComponentBaseName(eighty.c_str(), 230, 4), std::string(25, 'n'));
}

class OrganizerTest : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    designer::State().instance = GetModuleHandleA(nullptr);
    g_lines.clear();
    g_onLine = nullptr;
    for (const char* name : {"logo.bmp", "a.bmp", "b.bmp", "letters.dot", "greeting.rtf", "greeting.emf"})
      ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file(std::string("Content\\") + name), name));
  }
  std::string Source(const char* name) const { return folder_.file(std::string("Content\\") + name); }
  // Public: the helpers below the class make catalogues with it too.
 public:
  RecordNode* Add(RecordNode** list, RecordNode* parent, const char* name, uint32_t flags, const std::string& href,
                  const std::string& image) {
    RecordNode* item = NewCatalogueItem(flags, name);
    lstrcpyA(RecordData<CatalogueItemData>(item)->href, href.c_str());
    lstrcpyA(RecordData<CatalogueItemData>(item)->image, image.c_str());
    AppendToLinkedList(list, parent, item, nullptr);
    return item;
  }
  // A catalogue whose records name files of the Content folder: a file
  // property and a text one, two footer layouts both named Logo, one naming
  // the property's picture too, and a gallery item in General content.
  std::string WriteCatalog(const std::string& name = "Sales") {
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    Add(&tree->lists[CATALOGUE_PROPERTIES], nullptr, "Logo", 0x2001, Source("logo.bmp"), "");
    Add(&tree->lists[CATALOGUE_PROPERTIES], nullptr, "Owner", 0x1, "Sales team", "");
    Add(&tree->lists[CATALOGUE_FOOTERS], nullptr, "Logo", 0, Source("letters.dot"), Source("a.bmp"));
    Add(&tree->lists[CATALOGUE_FOOTERS], nullptr, "Logo", 0, Source("letters.dot"), Source("b.bmp"));
    Add(&tree->lists[CATALOGUE_FOOTERS], nullptr, "Again", 0, "", Source("logo.bmp"));
    RecordNode* general = Add(&tree->lists[CATALOGUE_CONTENT], nullptr, "General content", 0x446, "", "");
    RecordData<CatalogueItemData>(general)->level = SECTION_GALLERY;
    Add(&general->child, general, "Greeting", 0x61, Source("greeting.rtf"), Source("greeting.emf"));
    const std::string path = folder_.file("Company\\" + name + ".tsk");
    EXPECT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
    FreeCatalogueTree(&tree);
    return path;
  }
  int Organize(const std::string& path) {
    designer::OrganizerRun run;
    run.instance = GetModuleHandleA(nullptr);
    run.report = CollectLine;
    return designer::OrganizeCatalogue(run, path.c_str(), "Sales");
  }
  // Every file below the folder, relative to it.
  std::vector<std::string> Files(const std::string& folder, const std::string& prefix = "") const {
    std::vector<std::string> files;
    for (const std::string& name : tsltest::ListFolder(folder)) {
      const std::string path = folder + "\\" + name;
      if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
        for (const std::string& inner : Files(path, prefix + name + "\\")) files.push_back(inner);
      } else {
        files.push_back(prefix + name);
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }
  // Gives the catalogue's first content section another name.
  bool NameFirstSection(const std::string& path, const char* name) {
    CatalogueTree* tree = Read(path);
    if (!tree) return false;
    lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_CONTENT])->name, name);
    const bool written = WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()) == 1;
    FreeCatalogueTree(&tree);
    return written;
  }
  CatalogueTree* Read(const std::string& path) {
    CatalogueTree* tree = nullptr;
    CatalogueReadProblem problem;
    EXPECT_EQ(ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &tree, path.c_str(), &problem), 1);
    return tree;
  }
};

TEST_F(OrganizerTest, GathersTheFilesOnceAndASecondRunChangesNothing) {
  const std::string path = WriteCatalog();
  EXPECT_EQ(Organize(path), 0);
  const std::string components = folder_.file("Company\\Sales");
  const std::vector<std::string> expected = {
      "content\\General content\\Greeting.emf", "content\\General content\\Greeting.rtf",
      "footer layouts\\Logo.bmp", "footer layouts\\Logo.dot", "footer layouts\\Logo_2.bmp",
      "properties\\Logo.bmp"};
  EXPECT_EQ(Files(components), expected);

  CatalogueTree* tree = Read(path);
  ASSERT_NE(tree, nullptr);
  auto data = [](RecordNode* record) { return RecordData<CatalogueItemData>(record); };
  RecordNode* footers = tree->lists[CATALOGUE_FOOTERS];
  EXPECT_EQ(std::string(data(footers)->image), components + "\\footer layouts\\Logo.bmp");
  EXPECT_EQ(std::string(data(footers->next)->image), components + "\\footer layouts\\Logo_2.bmp");
  // The template both layouts name, and the picture a property and a
  // layout share, are each copied once and named by both.
  EXPECT_STREQ(data(footers)->href, data(footers->next)->href);
  EXPECT_EQ(std::string(data(footers->next->next)->image), components + "\\properties\\Logo.bmp");
  EXPECT_STREQ(data(tree->lists[CATALOGUE_PROPERTIES]->next)->href, "Sales team");
  FreeCatalogueTree(&tree);
  EXPECT_EQ(g_lines.front(), "Reading \"Sales\" catalog ...\r\n");
  EXPECT_NE(std::find(g_lines.begin(), g_lines.end(), " - \"General content\" content\r\n"), g_lines.end());
  EXPECT_NE(std::find(g_lines.begin(), g_lines.end(), "   * Greeting\r\n"), g_lines.end());

  // Again: the same files, the same catalogue; a file nothing names is
  // not the organizer's to delete (an author may have put it there).
  const std::string before = tsltest::ReadFileBytes(path);
  ASSERT_TRUE(tsltest::WriteFileBytes(components + "\\footer layouts\\stray.bmp", "stray"));
  EXPECT_EQ(Organize(path), 0);
  std::vector<std::string> withStray = expected;
  withStray.push_back("footer layouts\\stray.bmp");
  std::sort(withStray.begin(), withStray.end());
  EXPECT_EQ(Files(components), withStray);
  EXPECT_EQ(tsltest::ReadFileBytes(path), before);
  // The sources stay where they were.
  EXPECT_TRUE(tsltest::FileExists(Source("a.bmp")));
}

// A record given a new name takes its files along under it: the old
// copies, which the catalogue named as its own, go; a file of the author's
// beside them stays.
TEST_F(OrganizerTest, ARenamedRecordsOldFilesGoAndAnAuthorsFileStays) {
  const std::string path = WriteCatalog();
  EXPECT_EQ(Organize(path), 0);
  const std::string section = folder_.file("Company\\Sales\\content\\General content\\");
  ASSERT_TRUE(tsltest::WriteFileBytes(section + "notes.txt", "the author's"));
  CatalogueTree* tree = Read(path);
  ASSERT_NE(tree, nullptr);
  lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_CONTENT]->child)->name, "Welcome");
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
  FreeCatalogueTree(&tree);
  EXPECT_EQ(Organize(path), 0);
  EXPECT_EQ(Files(section), (std::vector<std::string>{"Welcome.emf", "Welcome.rtf", "notes.txt"}));
  EXPECT_EQ(tsltest::ReadFileBytes(section + "notes.txt"), "the author's");
  EXPECT_EQ(tsltest::ReadFileBytes(section + "Welcome.rtf"), "greeting.rtf");
}

// The organizer's delete, run where the component folder holds only what
// it made, holds an author's files too, or is a folder the system keeps
// for the user: the old copies of a renamed record go only from a folder
// that is the catalogue's own, and the author's files stay in every case.
TEST_F(OrganizerTest, ItsDeleteTakesOnlyOldCopiesItMadeAndOnlyFromTheCataloguesOwnFolder) {
  const struct {
    const char* what;
    bool authors;
    bool desktop;
  } cases[] = {
      {"the organizer's files only", false, false},
      {"the author's files beside them", true, false},
      {"the folder is the user's Desktop", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Sales" + std::to_string(&c - cases);
    const std::string components = folder_.file("Company\\" + name);
    const std::string section = components + "\\content\\General content\\";
    ASSERT_TRUE(tsltest::NameUserShellFolder("Desktop", folder_.file("Desktop")));
    const std::string path = WriteCatalog(name);
    EXPECT_EQ(Organize(path), 0);
    std::unique_ptr<tsltest::AuthorFiles> authors;
    if (c.authors) {
      authors = std::make_unique<tsltest::AuthorFiles>(components, std::vector<std::string>{"content\\General content\\Greeting.txt"});
      ASSERT_TRUE(authors->written());
    }
    if (c.desktop) {
      ASSERT_TRUE(tsltest::NameUserShellFolder("Desktop", components));
    }
    CatalogueTree* tree = Read(path);
    ASSERT_NE(tree, nullptr);
    lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_CONTENT]->child)->name, "Welcome");
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
    FreeCatalogueTree(&tree);
    g_lines.clear();
    // Into a folder the system keeps nothing is gathered, so nothing moves.
    EXPECT_EQ(Organize(path), c.desktop ? 1 : 0);
    EXPECT_EQ(tsltest::FileExists(section + "Welcome.rtf"), !c.desktop);
    EXPECT_EQ(tsltest::FileExists(section + "Greeting.rtf"), c.desktop) << "the renamed record's old copy";
    if (authors) {
      EXPECT_EQ(authors->Lost(), std::vector<std::string>{});
    }
    const std::string refused = "The catalog's folder \"" + components + "\" is a folder the system or Tessaline keeps";
    EXPECT_EQ(std::count_if(g_lines.begin(), g_lines.end(), [&](const std::string& line) { return line.find(refused) == 0; }),
              c.desktop ? 1 : 0);
  }
}

// A component folder that is a folder the system or the suite keeps (the
// user's Desktop or documents, an Options folder) gets nothing gathered
// into it: the run stops before anything is copied, moved or written, and
// says why.
TEST_F(OrganizerTest, NothingIsGatheredIntoAFolderTheSystemOrTheSuiteKeeps) {
  const struct {
    const char* what;
    const char* shellFolder;  // named the component folder, or null
    const char* option;       // an Options folder named it, or null
  } cases[] = {
      {"the Desktop", "Desktop", nullptr},
      {"the user's documents", "Personal", nullptr},
      {"the company content folder", nullptr, "CompanyContent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Sales" + std::to_string(&c - cases);
    const std::string components = folder_.file("Company\\" + name);
    ASSERT_TRUE(CreateDirectoryA(components.c_str(), nullptr));
    ASSERT_TRUE(tsltest::WriteFileBytes(components + "\\letter.txt", "the user's"));
    if (c.shellFolder) {
      ASSERT_TRUE(tsltest::NameUserShellFolder(c.shellFolder, components));
    }
    if (c.option) {
      ASSERT_EQ(WriteOption(components.c_str(), c.option), 1);
    }
    const std::string path = WriteCatalog(name);
    const std::string before = tsltest::ReadFileBytes(path);
    g_lines.clear();
    EXPECT_EQ(Organize(path), 1);
    EXPECT_EQ(Files(components), std::vector<std::string>{"letter.txt"});
    EXPECT_EQ(tsltest::ReadFileBytes(path), before);
    const std::string refused = "The catalog's folder \"" + components + "\" is a folder the system or Tessaline keeps";
    EXPECT_EQ(std::count_if(g_lines.begin(), g_lines.end(), [&](const std::string& line) { return line.find(refused) == 0; }),
              1);
    if (c.shellFolder) {
      ASSERT_TRUE(tsltest::NameUserShellFolder(c.shellFolder, folder_.file(c.shellFolder)));
    }
    if (c.option) {
      ASSERT_EQ(WriteOption(folder_.file("Content").c_str(), c.option), 1);
    }
  }
}

// The folders a run removes are those it made or emptied, once nothing is
// in them: the old folder of a renamed content section goes; empty folders
// of the author's in the component folder stay.
TEST_F(OrganizerTest, OnlyFoldersItMadeOrEmptiedGo) {
  const std::string path = WriteCatalog();
  EXPECT_EQ(Organize(path), 0);
  const std::string components = folder_.file("Company\\Sales");
  const std::vector<std::string> authors = {components + "\\drafts", components + "\\content\\Empty",
                                            components + "\\content\\General content\\Old"};
  for (const std::string& folder : authors) ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
  ASSERT_TRUE(NameFirstSection(path, "Welcome content"));
  EXPECT_EQ(Organize(path), 0);
  EXPECT_EQ(Files(components + "\\content\\Welcome content"), (std::vector<std::string>{"Greeting.emf", "Greeting.rtf"}));
  EXPECT_FALSE(tsltest::FileExists(components + "\\content\\General content\\Greeting.rtf"));
  for (const std::string& folder : authors) EXPECT_TRUE(tsltest::FileExists(folder)) << folder;
  // Once the author's folder is gone from it, the emptied one goes too.
  ASSERT_TRUE(RemoveDirectoryA(authors[2].c_str()));
  ASSERT_TRUE(NameFirstSection(path, "General content"));
  EXPECT_EQ(Organize(path), 0);
  EXPECT_FALSE(tsltest::FileExists(components + "\\content\\Welcome content"));
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(tsltest::FileExists(authors[i])) << authors[i];
}

TEST_F(OrganizerTest, AMissingFileIsLoggedAndTheRestIsGathered) {
  const std::string path = WriteCatalog();
  ASSERT_TRUE(DeleteFileA(Source("b.bmp").c_str()));
  EXPECT_EQ(Organize(path), 1);
  const std::string failed =
      "Failed to copy \"" + Source("b.bmp") + "\" to \"" + folder_.file("Company\\Sales\\footer layouts\\Logo_2.bmp") +
      "\": " + tsl::SystemErrorText(ERROR_FILE_NOT_FOUND) + "\r\n";
  EXPECT_NE(std::find(g_lines.begin(), g_lines.end(), failed), g_lines.end());
  CatalogueTree* tree = Read(path);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(std::string(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_FOOTERS]->next)->image), Source("b.bmp"));
  FreeCatalogueTree(&tree);
}

TEST_F(OrganizerTest, AnUnreadableCatalogueStopsItBeforeAnythingMovesOrGoes) {
  const std::string path = WriteCatalog();
  EXPECT_EQ(Organize(path), 0);
  const std::string components = folder_.file("Company\\Sales");
  const std::vector<std::string> gathered = Files(components);
  ASSERT_FALSE(gathered.empty());
  const std::string damaged = "<tessaline-catalogue><content><item name=\"x\"";
  ASSERT_TRUE(tsltest::WriteFileBytes(path, damaged));
  g_lines.clear();
  EXPECT_EQ(Organize(path), 1);
  EXPECT_EQ(tsltest::ReadFileBytes(path), damaged);
  EXPECT_EQ(Files(components), gathered);
  EXPECT_EQ(g_lines.back(), "Cannot read the \"Sales\" catalog: no file was moved or deleted.\r\n");
}

// A catalogue holding elements the reader passes over is not written back,
// which would leave them out: nothing moves, the file keeps its bytes,
// and the log names them.
TEST_F(OrganizerTest, ACatalogueHoldingElementsItDoesNotKnowIsNotWrittenBack) {
  const std::string path = WriteCatalog();
  std::string bytes = tsltest::ReadFileBytes(path);
  const size_t end = bytes.find("</tessaline-catalogue>");
  ASSERT_NE(end, std::string::npos);
  bytes.insert(end, "  <glossary />\r\n");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, bytes));
  EXPECT_EQ(Organize(path), 1);
  EXPECT_EQ(tsltest::ReadFileBytes(path), bytes);
  EXPECT_FALSE(tsltest::FileExists(folder_.file("Company\\Sales")));
  EXPECT_TRUE(tsltest::FileExists(Source("a.bmp")));
  EXPECT_EQ(g_lines.back(),
            "The \"Sales\" catalog holds elements this program does not know (<glossary>), which writing it would "
            "leave out: no file was moved or deleted.\r\n");
}

// A catalogue another program changes while the organizer works on it
// (after the read, before the write) is not written over: it keeps that
// program's bytes, nothing is deleted, and the log says so.
TEST_F(OrganizerTest, ACatalogueChangedWhileItIsOrganizedIsNotWrittenOver) {
  const std::string path = WriteCatalog();
  std::string changed = tsltest::ReadFileBytes(path);
  const size_t owner = changed.find("Sales team");
  ASSERT_NE(owner, std::string::npos);
  changed.replace(owner, 10, "Sales crew");
  g_onLine = [&](const std::string& line) {
    if (line.rfind("Writing ", 0) == 0) {
      ASSERT_TRUE(tsltest::WriteFileBytes(path, changed));
    }
  };
  EXPECT_EQ(Organize(path), 1);
  g_onLine = nullptr;
  EXPECT_EQ(tsltest::ReadFileBytes(path), changed);
  EXPECT_TRUE(tsltest::FileExists(Source("a.bmp")));
  EXPECT_EQ(g_lines.back(),
            "The \"Sales\" catalog was changed or replaced on disk while it was organized, and was not written over: "
            "no file was deleted.\r\n");
}

// A file the organizer cannot gather is logged with the file and the
// reason and stays where it is, its record still naming it; lying in the
// catalogue's own folder under an old name, it is not deleted as an old
// copy either. Cases: the free name, numbered past a file of the author's,
// would be longer than a path may be; the copy is refused (every name its
// new file could be written under first is taken).
TEST_F(OrganizerTest, AFileThatCannotBeGatheredIsLoggedAndStays) {
  const std::string company = folder_.file("Company\\");
  const std::string footers = "\\Sales\\footer layouts\\";
  const std::string name = "Logo " + std::string(60, 'x');
  for (const bool tooLong : {true, false}) {
    SCOPED_TRACE(tooLong ? "a name too long" : "a copy refused");
    // Deep enough that the record's name, cut to fit, fills a path to its
    // last character.
    const size_t folderLength = 210;
    const std::string catalogFolder =
        tooLong ? company + std::string(folderLength - company.size() - footers.size(), 'd') : company + "Short";
    const std::string folder = catalogFolder + footers;
    ASSERT_TRUE(CreatePath(folder.c_str())) << folder;
    const std::string source = folder + "old.bmp";
    ASSERT_TRUE(tsltest::WriteFileBytes(source, "the picture"));
    const std::string base = designer::ComponentBaseName(name.c_str(), folder.size(), 4);
    const std::string taken = folder + base + ".bmp";
    std::string target = taken;
    if (tooLong) {
      ASSERT_EQ(taken.size(), 259u);
      ASSERT_TRUE(tsltest::WriteFileBytes(taken, "the author's"));
      target = folder + base + "_2.bmp";
    } else {
      const std::string stem = folder + base;
      ASSERT_TRUE(CreateDirectoryA((stem + ".$$$").c_str(), nullptr));
      for (int n = 1; n < 100; ++n)
        ASSERT_TRUE(CreateDirectoryA((stem + "~" + std::to_string(n) + ".$$$").c_str(), nullptr));
    }
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    Add(&tree->lists[CATALOGUE_FOOTERS], nullptr, name.c_str(), 0, "", source);
    const std::string path = catalogFolder + "\\Sales.tsk";
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
    FreeCatalogueTree(&tree);

    g_lines.clear();
    EXPECT_EQ(Organize(path), 1);
    const std::string failed = "Failed to copy \"" + source + "\" to \"" + target + "\": ";
    const auto line = std::find_if(g_lines.begin(), g_lines.end(),
                                   [&](const std::string& l) { return l.rfind(failed, 0) == 0; });
    ASSERT_NE(line, g_lines.end()) << failed;
    if (tooLong) {
      EXPECT_EQ(*line, failed + tsl::SystemErrorText(ERROR_FILENAME_EXCED_RANGE) + "\r\n");
    }
    EXPECT_EQ(tsltest::ReadFileBytes(source), "the picture");
    EXPECT_FALSE(tsltest::FileExists(target));
    if (tooLong) {
      EXPECT_EQ(tsltest::ReadFileBytes(taken), "the author's");
    }
    CatalogueTree* read = Read(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(RecordData<CatalogueItemData>(read->lists[CATALOGUE_FOOTERS])->image), source);
    FreeCatalogueTree(&read);
  }
}

TEST_F(OrganizerTest, ACatalogueThatCannotBeWrittenKeepsEveryFile) {
  const std::string path = WriteCatalog();
  EXPECT_EQ(Organize(path), 0);
  const std::string stray = folder_.file("Company\\Sales\\footer layouts\\stray.bmp");
  ASSERT_TRUE(tsltest::WriteFileBytes(stray, "stray"));
  // A renamed record whose old copies would go once the catalogue no
  // longer names them.
  CatalogueTree* tree = Read(path);
  ASSERT_NE(tree, nullptr);
  lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_CONTENT]->child)->name, "Welcome");
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
  FreeCatalogueTree(&tree);
  const std::string greeting = folder_.file("Company\\Sales\\content\\General content\\Greeting.rtf");
  // Every name the new catalogue could be written under beside it is taken.
  const std::string stem = path.substr(0, path.size() - 4);
  ASSERT_TRUE(CreateDirectoryA((stem + ".$$$").c_str(), nullptr));
  for (int n = 1; n < 100; ++n) ASSERT_TRUE(CreateDirectoryA((stem + "~" + std::to_string(n) + ".$$$").c_str(), nullptr));
  const std::string before = tsltest::ReadFileBytes(path);
  g_lines.clear();
  EXPECT_EQ(Organize(path), 1);
  EXPECT_EQ(tsltest::ReadFileBytes(path), before);
  EXPECT_TRUE(tsltest::FileExists(stray));
  EXPECT_TRUE(tsltest::FileExists(greeting));
  EXPECT_EQ(g_lines.back(), "Cannot write the \"Sales\" catalog: no file was deleted.\r\n");
}

TEST_F(OrganizerTest, ASectionsNameNeverLeadsOutOfTheComponentFolder) {
  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  RecordNode* section = Add(&tree->lists[CATALOGUE_CONTENT], nullptr, "..\\..\\Outside", 0x67, "", "");
  Add(&section->child, section, "Greeting", 0x61, Source("greeting.rtf"), "");
  const std::string path = folder_.file("Company\\Sales.tsk");
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
  FreeCatalogueTree(&tree);
  EXPECT_EQ(Organize(path), 0);
  EXPECT_EQ(Files(folder_.file("Company\\Sales")), std::vector<std::string>{"content\\Outside\\Greeting.rtf"});
  EXPECT_FALSE(tsltest::FileExists(folder_.file("Outside")));
}

// A catalogue "Sales" with one window layout "Standard": a layout project
// for the browser engine, made as page 208 makes one, whose body tag has a
// watermark picture. Returns the catalogue's path.
std::string WriteLayoutCatalog(OrganizerTest& test, const std::string& content, const std::string& catalog) {
  EXPECT_TRUE(designer::RegisterLayoutClass(GetModuleHandleA(nullptr)));
  HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND preview = CreateWindowExA(0, "DD_LAYOUT", "", WS_CHILD, 0, 0, 100, 100, host, nullptr, GetModuleHandleA(nullptr), nullptr);
  const std::string project = content + "\\layout.tsl";
  EXPECT_NE(SendMessageA(preview, LAYOUTM_SELECTENGINE, 1 | (7 << 16), reinterpret_cast<LPARAM>(project.c_str())), 0);
  DestroyWindow(host);
  std::string text = tsltest::ReadFileBytes(project);
  const size_t tags = text.find("<html-tags>");
  EXPECT_NE(tags, std::string::npos) << text.substr(0, 3000);
  if (tags == std::string::npos) return std::string();
  text.insert(tags + 11, "<html-tag name=\"body\"><watermark color=\"#80000000\" tile=\"3\" src=\"" + content +
                             "\\logo.bmp\" /></html-tag>");
  EXPECT_TRUE(tsltest::WriteFileBytes(project, text));

  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  RecordNode* layout = test.Add(&tree->lists[CATALOGUE_LAYOUTS], nullptr, "Standard", 0, project, "");
  RecordData<CatalogueItemData>(layout)->level = 1 | (7 << 16);
  EXPECT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, catalog.c_str()), 1);
  FreeCatalogueTree(&tree);
  return catalog;
}

// Runs the organizer with modbase bound, as the designer's page does; the
// number of errors, with the log in *log.
// With prepare, the bound table is handed to it before the run.
int OrganizeWithModbase(const std::string& path, std::string* log, void (*prepare)(CallbackTable*) = nullptr) {
  designer::OrganizerRun run;
  run.instance = GetModuleHandleA(nullptr);
  run.report = CollectLine;
  UINT failure = 0;
  run.table = designer::AcquireModbase(&failure);
  EXPECT_NE(run.table, nullptr) << failure;
  if (!run.table) return -1;
  if (prepare) prepare(run.table);
  designer::SetRunServices(nullptr, CollectLine);
  const int errors = designer::OrganizeCatalogue(run, path.c_str(), "Sales");
  designer::ClearRunServices();
  for (const std::string& line : g_lines) *log += line;
  designer::ReleaseModbase();
  designer::UnregisterLayoutClass(GetModuleHandleA(nullptr));
  return errors;
}

TEST_F(OrganizerTest, AWindowLayoutGoesIntoItsOwnFolderWithTheFilesItsRecordsName) {
  const std::string path = WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk"));
  ASSERT_FALSE(path.empty());
  std::string log;
  EXPECT_EQ(OrganizeWithModbase(path, &log), 0);
  const std::vector<std::string> expected = {"window layouts\\Standard.tsl", "window layouts\\Standard\\logo.bmp"};
  EXPECT_EQ(Files(folder_.file("Company\\Sales")), expected) << log;
  const std::string moved = tsltest::ReadFileBytes(folder_.file("Company\\Sales\\window layouts\\Standard.tsl"));
  EXPECT_NE(moved.find("Standard\\logo.bmp"), std::string::npos) << moved.substr(0, 3000);
}

// A window layout whose project cannot be gathered stays the author's as
// it was: its project is not written over to name copies of its files,
// and none of them is gathered; the log says which and why.
TEST_F(OrganizerTest, AWindowLayoutThatCannotBeGatheredIsLeftAsItWas) {
  const std::string path = WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk"));
  ASSERT_FALSE(path.empty());
  const std::string project = folder_.file("Content\\layout.tsl");
  const std::string before = tsltest::ReadFileBytes(project);
  // Every name the copy could be written under first is taken.
  const std::string stem = folder_.file("Company\\Sales\\window layouts\\Standard");
  ASSERT_TRUE(CreatePath((stem + "\\").c_str()));
  ASSERT_TRUE(RemoveDirectoryA(stem.c_str()));
  ASSERT_TRUE(CreateDirectoryA((stem + ".$$$").c_str(), nullptr));
  for (int n = 1; n < 100; ++n) ASSERT_TRUE(CreateDirectoryA((stem + "~" + std::to_string(n) + ".$$$").c_str(), nullptr));
  std::string log;
  EXPECT_EQ(OrganizeWithModbase(path, &log), 1) << log;
  EXPECT_NE(log.find("Failed to copy \"" + project + "\" to \"" + stem + ".tsl\": "), std::string::npos) << log;
  EXPECT_EQ(tsltest::ReadFileBytes(project), before);
  EXPECT_FALSE(tsltest::FileExists(stem + ".tsl"));
  EXPECT_FALSE(tsltest::FileExists(stem + "\\logo.bmp"));
  EXPECT_FALSE(tsltest::FileExists(folder_.file("Company\\Sales\\window layouts\\layout")));
}

// A window layout whose project cannot be read whole (damaged, cut short,
// written by a newer version) is left where it is as it was: neither it
// nor a file it names is gathered, nothing is written over it, and the log
// names it with modbase's reason, as an error of the run.
TEST_F(OrganizerTest, AWindowLayoutWhoseProjectCannotBeReadIsLeftAsItWas) {
  const std::string project = folder_.file("Content\\layout.tsl");
  ASSERT_FALSE(WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk")).empty());
  const auto cases = hosttest::UnreadablePublishingProjectsFrom(tsltest::ReadFileBytes(project));
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A layout made afresh each time, as the designer's page makes one.
    ASSERT_TRUE(DeleteFileA(project.c_str()));
    const std::string path = WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk"));
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(tsltest::WriteFileBytes(project, c.text));
    g_lines.clear();
    std::string log;
    EXPECT_EQ(OrganizeWithModbase(path, &log), 1) << log;
    EXPECT_NE(log.find(project), std::string::npos) << log;
    EXPECT_NE(log.find(c.fault), std::string::npos) << log;
    EXPECT_EQ(tsltest::ReadFileBytes(project), c.text);
    EXPECT_TRUE(tsltest::FileExists(folder_.file("Content\\logo.bmp")));
    EXPECT_FALSE(tsltest::FileExists(folder_.file("Company\\Sales\\window layouts"))) << "nothing of it was gathered";
  }
}

void RegisterOverlong(CallbackTable* table) { EXPECT_TRUE(tsltest::RegisterOverlongRecord(*table)); }

// A window layout that cannot be written back with the gathered files'
// paths still names its old files: that is said with the reason modbase
// gives, and no file is deleted in the run.
TEST_F(OrganizerTest, AWindowLayoutThatCannotBeWrittenIsSaidAndNothingIsDeleted) {
  const std::string path = WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk"));
  ASSERT_FALSE(path.empty());
  const std::string project = folder_.file("Content\\layout.tsl");
  std::string text = tsltest::ReadFileBytes(project);
  const size_t settingsEnd = text.find("</global-settings>");
  ASSERT_NE(settingsEnd, std::string::npos) << text.substr(0, 3000);
  text.insert(settingsEnd, "<overlong-note />");
  ASSERT_TRUE(tsltest::WriteFileBytes(project, text));
  std::string log;
  EXPECT_EQ(OrganizeWithModbase(path, &log, RegisterOverlong), 1) << log;
  tsltest::g_overlongTable = nullptr;
  const std::string layout = folder_.file("Company\\Sales\\window layouts\\Standard.tsl");
  EXPECT_NE(log.find("Cannot write the window layout \"" + layout + "\", which keeps what it held: Can't save \"" + layout +
                     "\": the values of the element <overlong-note> are too long to be written whole."),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Deleting unreferenced files"), std::string::npos) << log;
}

// A window layout another program changes or replaces while the organizer
// reads it is not written over with the gathered files' paths: the log
// names it, it keeps what the other program put there, the catalogue keeps
// naming it where it is, nothing of it is gathered, and as it still names
// its old files, no file is deleted in the run.
TEST_F(OrganizerTest, AWindowLayoutChangedWhileItIsReadIsNotWrittenOver) {
  const std::string project = folder_.file("Content\\layout.tsl");
  ASSERT_FALSE(WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk")).empty());
  const std::string read = hosttest::WithNotesAfterItsEnd(tsltest::ReadFileBytes(project));
  std::string recoloured = read;
  const size_t colour = recoloured.find("#80000000");
  ASSERT_NE(colour, std::string::npos) << read.substr(0, 3000);
  recoloured.replace(colour, 9, "#80FF0000");
  const struct {
    const char* what;
    std::string other;
    bool keepTime;  // with the time of the file read
  } cases[] = {
      {"another's layout of the same size and time", recoloured, true},
      {"a file that is no project", "Notes, not a project\r\n", false},
  };
  const std::string layout = folder_.file("Company\\Sales\\window layouts\\Standard.tsl");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(DeleteFileA(project.c_str()));
    const std::string path = WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk"));
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(tsltest::WriteFileBytes(project, read));
    bool put = false;
    bool organizing = false;  // past counting the files, which reads the layout too
    g_lines.clear();
    g_onLine = [&](const std::string& line) {
      if (line == "   * Standard\r\n") organizing = true;
      if (put || !organizing || !hosttest::WarnsOfNotesAfterTheEnd(line)) return;
      put = c.keepTime ? tsltest::WriteFileBytesKeepingTime(project, c.other) : tsltest::WriteFileBytes(project, c.other);
      ASSERT_TRUE(put);
    };
    std::string log;
    EXPECT_EQ(OrganizeWithModbase(path, &log), 1) << log;
    g_onLine = nullptr;
    ASSERT_TRUE(put) << log;
    EXPECT_NE(log.find("The window layout \"" + project +
                       "\" was changed or replaced on disk while it was organized, and was not written over: it keeps "
                       "what it holds now.\r\nIt still names its old files: no file is deleted in this run."),
              std::string::npos)
        << log;
    EXPECT_EQ(tsltest::ReadFileBytes(project), c.other);
    CatalogueTree* tree = Read(path);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->lists[CATALOGUE_LAYOUTS], nullptr);
    EXPECT_EQ(std::string(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_LAYOUTS])->href), project);
    FreeCatalogueTree(&tree);
    EXPECT_FALSE(tsltest::FileExists(layout));
    EXPECT_TRUE(tsltest::FileExists(folder_.file("Content\\logo.bmp")));
    EXPECT_FALSE(tsltest::FileExists(folder_.file("Company\\Sales\\window layouts\\Standard\\logo.bmp")));
    EXPECT_EQ(log.find("Deleting unreferenced files"), std::string::npos) << log;
    tsltest::RemoveTree(folder_.file("Company\\Sales"));
  }
}

// Deleting the catalogue takes its window layout's own files too, which
// only the layout's project names, and leaves what the author put beside
// them, an empty folder of theirs too.
TEST_F(OrganizerTest, DeletingTheCatalogueTakesItsWindowLayoutsOwnFiles) {
  const std::string path = WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk"));
  ASSERT_FALSE(path.empty());
  std::string log;
  ASSERT_EQ(OrganizeWithModbase(path, &log), 0) << log;
  const std::string layouts = folder_.file("Company\\Sales\\window layouts");
  ASSERT_TRUE(tsltest::FileExists(layouts + "\\Standard\\logo.bmp"));
  tsltest::AuthorFiles authors(layouts + "\\Standard", {"Standard.tsl.bak"});
  ASSERT_TRUE(authors.written());
  const std::string drafts = folder_.file("Company\\Sales\\drafts");
  ASSERT_TRUE(CreateDirectoryA(drafts.c_str(), nullptr));
  ASSERT_TRUE(Start("Developer.exe"));
  ASSERT_TRUE(SelectCatalog("Sales"));
  designertest::g_boxes.clear();
  designertest::g_answers = {IDYES};
  Command(IDM_CATALOG_DELETE);
  EXPECT_EQ(designertest::g_boxes.size(), 1u) << "the question, and no message of a failure";
  EXPECT_FALSE(tsltest::FileExists(path));
  EXPECT_FALSE(tsltest::FileExists(layouts + "\\Standard.tsl"));
  EXPECT_FALSE(tsltest::FileExists(layouts + "\\Standard\\logo.bmp"));
  EXPECT_EQ(authors.Lost(), std::vector<std::string>{});
  EXPECT_TRUE(tsltest::FileExists(drafts));
}

// Without modbase the window layouts' projects cannot be read, so their
// files cannot be told from an author's: the box says where modbase was
// looked for, and the catalogue stays with every file, to be deleted whole
// once modbase is back.
TEST_F(OrganizerTest, DeletingTheCatalogueWithoutModbaseSaysWhereItWasLookedForAndKeepsEverything) {
  const std::string path = WriteLayoutCatalog(*this, folder_.file("Content"), folder_.file("Company\\Sales.tsk"));
  ASSERT_FALSE(path.empty());
  std::string log;
  ASSERT_EQ(OrganizeWithModbase(path, &log), 0) << log;
  const std::string components = folder_.file("Company\\Sales");
  const std::vector<std::string> before = Files(components);
  ASSERT_FALSE(before.empty());
  const std::string catalog = tsltest::ReadFileBytes(path);
  ASSERT_TRUE(Start("Developer.exe"));
  const std::string nowhere = folder_.file("Program without modbase");
  ASSERT_TRUE(CreateDirectoryA(nowhere.c_str(), nullptr));
  ASSERT_TRUE(WriteOption(nowhere.c_str(), "ProgramDir"));
  ASSERT_TRUE(SelectCatalog("Sales"));
  designertest::g_boxes.clear();
  designertest::g_answers = {IDYES};
  Command(IDM_CATALOG_DELETE);
  ASSERT_EQ(designertest::g_boxes.size(), 2u) << "the question, then why nothing was deleted";
  EXPECT_EQ(designertest::g_boxes[1], "modbase.dll was not found in \"" + nowhere +
                                          "\\\".\r\n"
                                          "Only it reads the window layouts of the \"Sales\" catalog in \"" +
                                          components + "\": nothing was deleted.");
  EXPECT_EQ(tsltest::ReadFileBytes(path), catalog);
  EXPECT_EQ(Files(components), before);
  EXPECT_NE(TreeShape().find("Sales"), std::string::npos) << TreeShape();
}

// The organizer's page while it runs, once its log has its heading lines.
bool g_pageSeen = false;
void CALLBACK SnapOrganizerPage(HWND, UINT, UINT_PTR, DWORD) {
  HWND main = designer::MainWindow();
  if (g_pageSeen || designer::State().page != IDD_PAGE_ORGANIZER || !main) return;
  if (GetWindowTextLengthA(GetDlgItem(main, IDC_ORGANIZER_LOG)) < 60) return;
  g_pageSeen = true;
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, IDC_BACK)));
  EXPECT_NE(GetDlgItem(main, IDC_ORGANIZER_STATUS), nullptr);
  // A few lines fit the log: no scroll bar beside or under them.
  HWND log = GetDlgItem(main, IDC_ORGANIZER_LOG);
  EXPECT_FALSE(tsltest::ScrollBarShown(log, OBJID_VSCROLL));
  EXPECT_FALSE(tsltest::ScrollBarShown(log, OBJID_HSCROLL));
  designertest::SnapDialog(main, "designer_organizer_page.bmp");
}

TEST_F(OrganizerTest, SavingRunsItOnItsPageWithALogBesideTheCatalogue) {
  WriteCatalog();
  OpenPropertiesPage("Developer.exe", "Sales");
  g_pageSeen = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 5, SnapOrganizerPage);
  designer::MarkModified();
  designertest::g_answers = {IDYES};
  // Back to the list saves (Yes), and the save organizes.
  Click(IDC_BACK);
  Click(IDC_BACK);
  EXPECT_EQ(Page(), IDD_PAGE_SELECT);
  EXPECT_FALSE(designer::State().organizerRunning);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_NEXT)));
  const std::string log = tsltest::ReadFileBytes(folder_.file("Company\\Sales.log"));
  EXPECT_EQ(log.rfind("Reading \"Sales\" catalog ...\r\n", 0), 0u) << log;
  EXPECT_NE(log.find("\"Sales\" catalog updated.\r\n"), std::string::npos) << log;
  EXPECT_TRUE(tsltest::FileExists(folder_.file("Company\\Sales\\properties\\Logo.bmp")));
  KillTimer(nullptr, timer);
  EXPECT_TRUE(g_pageSeen);
  // The page left, its status bar went with the run.
  EXPECT_EQ(GetDlgItem(main_, IDC_ORGANIZER_STATUS), nullptr);
}

// The log beside the catalogue takes the place of a log the organizer
// wrote before and of nothing else: an author's file of that name, or a
// log marked read-only, keeps every byte, and the user is told which file
// and why; the run goes on all the same.
TEST_F(OrganizerTest, ItsLogReplacesOnlyALogOfItsOwn) {
  WriteCatalog();
  const std::string logPath = folder_.file("Company\\Sales.log");
  const std::string earlier = "Reading \"Sales\" catalog ...\r\nFailed to copy \"a.bmp\" to \"b.bmp\": gone\r\n";
  const struct {
    const char* what;
    const char* before;  // null: no file
    bool readOnly;
    std::string reason;  // empty: the log is written
  } cases[] = {
      {"no file", nullptr, false, ""},
      {"an earlier log", earlier.c_str(), false, ""},
      {"an author's file", "Sales catalog: what to change for the spring\r\n", false,
       "the file there is not a log this program wrote, and it stays as it is"},
      {"a log marked read-only", earlier.c_str(), true, tsl::SystemErrorText(ERROR_FILE_READ_ONLY)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) {
      ASSERT_TRUE(tsltest::WriteFileBytes(logPath, c.before));
    }
    if (c.readOnly) {
      ASSERT_TRUE(SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    OpenPropertiesPage("Developer.exe", "Sales");
    designer::MarkModified();
    designertest::g_boxes.clear();
    designertest::g_answers = {IDYES};
    Click(IDC_BACK);
    Click(IDC_BACK);
    EXPECT_EQ(Page(), IDD_PAGE_SELECT);
    EXPECT_TRUE(tsltest::FileExists(folder_.file("Company\\Sales\\properties\\Logo.bmp")));
    const std::string told = "The organizer's log could not be written to \"" + logPath + "\": " + c.reason;
    const bool toldSo =
        std::find(designertest::g_boxes.begin(), designertest::g_boxes.end(), told) != designertest::g_boxes.end();
    const std::string log = tsltest::ReadFileBytes(logPath);
    if (c.reason.empty()) {
      EXPECT_FALSE(toldSo);
      EXPECT_EQ(log.rfind("Reading \"Sales\" catalog ...\r\n", 0), 0u) << log;
      EXPECT_NE(log.find("\"Sales\" catalog updated.\r\n"), std::string::npos) << log;
      EXPECT_EQ(log.find("gone"), std::string::npos) << log;
    } else {
      EXPECT_TRUE(toldSo) << told;
      EXPECT_EQ(log, c.before);
    }
    Close();
    SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(DeleteFileA(logPath.c_str()));
  }
}

// The catalogue as another hand leaves it while the organizer runs: it is
// damaged when the box about the log shows, after the run wrote it and
// before the page reads it back.
std::string g_damageAt;
constexpr char kDamagedCatalogue[] = "<tessaline-catalogue><content><item name=\"x\"";
int CALLBACK DamageAtTheLogBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (!g_damageAt.empty() && std::string(text).rfind("The organizer's log could not be written", 0) == 0) {
    EXPECT_TRUE(tsltest::WriteFileBytes(g_damageAt, kDamagedCatalogue));
  }
  return designertest::AnswerBox(owner, text, caption, type);
}

// A catalogue the page cannot read back after the run is named with what
// is wrong with it, and closed: the tree from before the run is neither
// shown as the catalogue nor saved over the file later.
TEST_F(OrganizerTest, ACatalogueThatCannotBeReadBackIsNamedAndClosed) {
  const std::string path = WriteCatalog();
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Company\\Sales.log"), "Sales catalog: the author's notes\r\n"));
  OpenPropertiesPage("Developer.exe", "Sales");
  designer::MarkModified();
  g_damageAt = path;
  const MessageBoxHook fixtureHook = SetMessageBoxHook(DamageAtTheLogBox);
  // The save Finish makes; the catalogue is not there for what it does next.
  EXPECT_EQ(designer::SaveCatalog(main_, true), 0);
  SetMessageBoxHook(fixtureHook);
  g_damageAt.clear();
  ASSERT_EQ(tsltest::ReadFileBytes(path), kDamagedCatalogue) << "the run wrote it after the box";
  const std::string named = "The catalog \"" + path + "\" is damaged";
  const std::string closed = "a tag is not closed.\r\nThe organized catalog could not be read back, so it was closed";
  const auto told = std::find_if(designertest::g_boxes.begin(), designertest::g_boxes.end(), [&](const std::string& box) {
    return box.rfind(named, 0) == 0 && box.find(closed) != std::string::npos;
  });
  EXPECT_NE(told, designertest::g_boxes.end()) << ::testing::PrintToString(designertest::g_boxes);
  EXPECT_EQ(Page(), IDD_PAGE_SELECT);
  EXPECT_EQ(designer::State().open, nullptr);
  ASSERT_NE(designer::State().tree, nullptr);
  EXPECT_EQ(designer::State().tree->lists[CATALOGUE_PROPERTIES], nullptr) << "the tree from before the run";
  // Leaving, with every question answered Yes, saves nothing over it.
  designer::MarkModified();
  designertest::g_answers = {IDYES, IDYES, IDYES};
  SendMessageA(main_, WM_CLOSE, 0, 0);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(tsltest::ReadFileBytes(path), kDamagedCatalogue);
}

// Every line reaches the organizer's log beside the catalogue whole however
// long: here modbase's warnings about a window layout whose elements hold
// words without a value.
TEST_F(OrganizerTest, EveryLineReachesItsLogWhole) {
  const struct {
    const char* what;
    size_t length;  // of the word
  } cases[] = {
      {"a line longer than the line buffer was", 3000},
      {"a line of the longest tag modbase reads", 14000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Sales" + std::to_string(&c - cases);
    const std::string content = folder_.file("Content" + name);
    ASSERT_TRUE(CreateDirectoryA(content.c_str(), nullptr));
    const std::string path = WriteLayoutCatalog(*this, content, folder_.file("Company\\" + name + ".tsk"));
    designer::UnregisterLayoutClass(GetModuleHandleA(nullptr));
    ASSERT_FALSE(path.empty());
    const std::string project = content + "\\layout.tsl";
    std::string text = tsltest::ReadFileBytes(project);
    const size_t at = text.find("<watermark");
    ASSERT_NE(at, std::string::npos) << text.substr(0, 3000);
    const std::string word = "a" + std::string(c.length, 'w');
    text.insert(at + 10, " " + word);
    const std::string line =
        "The element <watermark> of the project file holds \"" + word + "\" without a value; it has been left out.\r\n";
    ASSERT_TRUE(tsltest::WriteFileBytes(project, text));

    OpenPropertiesPage("Developer.exe", name.c_str());
    designer::MarkModified();
    designertest::g_answers = {IDYES};
    Click(IDC_BACK);
    Click(IDC_BACK);
    EXPECT_EQ(Page(), IDD_PAGE_SELECT);
    const std::string log = tsltest::ReadFileBytes(folder_.file("Company\\" + name + ".log"));
    EXPECT_NE(log.find(line), std::string::npos) << log.substr(0, 300);
    Close();
  }
}

// Without modbase where the program looks for it, the log says so and
// where it looked, or why it could not look: a program folder too long to
// be held whole. Nothing was examined, so nothing is called missing, and
// the next run knows the log for its own.
TEST_F(OrganizerTest, WithoutModbaseTheLogSaysWhereItWasLookedFor) {
  WriteCatalog();
  for (const auto& c : designertest::ModbaseMissingCases(folder_)) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteOption("", "ProgramDir"));
    OpenPropertiesPage("Developer.exe", "Sales");
    ASSERT_TRUE(WriteOption(c.programDir.c_str(), "ProgramDir"));
    designer::MarkModified();
    designertest::g_answers = {IDYES};
    Click(IDC_BACK);
    Click(IDC_BACK);
    EXPECT_EQ(Page(), IDD_PAGE_SELECT);
    const std::string log = tsltest::ReadFileBytes(folder_.file("Company\\Sales.log"));
    EXPECT_EQ(log, c.said + "\r\nThe \"Sales\" catalog was not organized: no file was moved.\r\n");
    EXPECT_FALSE(tsltest::FileExists(folder_.file("Company\\Sales\\properties\\Logo.bmp")));
    Close();
  }
}

}  // namespace
