// Tessapress's project files and contents edits, driven in-process under
// Xvfb: saving an unchanged project writes it back byte for byte, a save
// that cannot replace the file keeps it and says why, a damaged file keeps
// the open project; moving entries in the contents tree and the automatic
// mapping of a new document's headings.
#include "apps/tessapress/tests/tessapress_fixture.h"

#include <functional>

#include "common/tests/support/overlong_record.h"
#include "common/win/handles.h"

namespace {

using namespace presstest;
using ProjectFiles = TessapressTest;

const char kCantRead[] = "\r\nInvalid format or corrupted file";

size_t FilesIn(const std::string& folder) {
  size_t count = 0;
  WIN32_FIND_DATAA found;
  const tsl::FindHandle find(FindFirstFileA((folder + "\\*").c_str(), &found));
  if (!find) return 0;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
  } while (FindNextFileA(find.get(), &found));
  return count;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST_F(ProjectFiles, SavingAnUnchangedProjectWritesItBackByteForByte) {
  for (const char* name : {"manual.tsl", "manual_chm.tsl", "manual_contents.tsl"}) {
    SCOPED_TRACE(name);
    const std::string folder = CopyExample("tessapress_roundtrip");
    const std::string project = folder + "\\" + name;
    const std::string original = tsltest::ReadFileBytes(project);
    ASSERT_FALSE(original.empty());
    ASSERT_TRUE(Open(project)) << (g_boxes.empty() ? "" : g_boxes[0]);
    // The first save writes the file as this build writes projects (the
    // example may come from an older one); from then on an unchanged
    // project is written back as it was read.
    ASSERT_EQ(press::SavePublishingProject(main_), 1) << (g_boxes.empty() ? "" : g_boxes[0]);
    const std::string saved = tsltest::ReadFileBytes(project);
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<tessaline-file generator=\"", 0), 0u);
    // Every section the example holds is still there.
    for (const char* section : {"<global-settings>", "<toc-layout>", "<engine-module module=\"1\" item=\"7\">"})
      EXPECT_NE(saved.find(section), std::string::npos) << section;
    EXPECT_EQ(Count(saved, "<toc-item "), Count(original, "<toc-item "));
    EXPECT_EQ(Count(saved, "<class "), Count(original, "<class "));
    ASSERT_TRUE(Open(project));
    ASSERT_EQ(press::SavePublishingProject(main_), 1);
    EXPECT_EQ(tsltest::ReadFileBytes(project), saved);
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
  }
}

// The global properties' folder box shows, for a project that names no
// folder, the folder its build writes: "Output files" beside the project,
// not a folder named after the project below it.
TEST_F(ProjectFiles, TheDefaultOutputFolderIsTheOneTheBuildWrites) {
  const std::string folder = CopyExample("tessapress_default_output");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  char shown[MAX_PATH] = "";
  ASSERT_NE(press::Table().GetDefaultOutputDirectory, nullptr);
  press::Table().GetDefaultOutputDirectory(shown);
  EXPECT_STREQ(shown, (folder + "\\Output files").c_str());
}

TEST_F(ProjectFiles, AnEditedProjectReopensAsItWasSaved) {
  // A richer project than the example: a nested document with its heading
  // mappings, a URL entry inside a section and markup characters in titles.
  const std::string folder = CopyExample("tessapress_rich");
  const std::string project = folder + "\\manual.tsl";
  ASSERT_TRUE(Open(project));
  const std::string added = folder + "\\chapters\\appendix.htm";
  ASSERT_TRUE(tsltest::WriteFileBytes(added,
                                      "<html><head><title>Appendix</title></head><body><h1>A</h1><h2>B</h2><p>C</p></body></html>"));
  RecordNode* reference = Entry('R');
  ASSERT_NE(reference, nullptr);
  RecordNode* appendix = press::AddTocFileEntry(main_, ContentsTree(), reference, added.c_str());
  ASSERT_NE(appendix, nullptr);
  lstrcpyA(RecordData<TocItemData>(appendix)->title, "Appendix: \"quotes\" & <angles> 'too'");
  for (char letter : {'T', 'A'}) {
    SelectRecordInTree(ContentsTree(), Entry(letter));
    Pump();
    SendMessageA(Page(0), RECM_CONTEXTMENU, IDM_ENTRY_DEMOTE, 0);
    Pump();
  }
  EXPECT_EQ(Shape(Table().TocLayoutList->child), "G,W,R[A[T]]");
  ASSERT_EQ(press::SavePublishingProject(main_), 1) << (g_boxes.empty() ? "" : g_boxes[0]);
  const std::string saved = tsltest::ReadFileBytes(project);
  EXPECT_NE(saved.find("title=\"Appendix: &#34;quotes&#34; &#38; &#60;angles&#62; 'too'\""), std::string::npos);

  ASSERT_TRUE(Open(project));
  EXPECT_EQ(Shape(Table().TocLayoutList->child), "G,W,R[A[T]]");
  EXPECT_STREQ(RecordData<TocItemData>(Entry('A'))->title,
               "Appendix: \"quotes\" & <angles> 'too'");
  ASSERT_EQ(press::SavePublishingProject(main_), 1);
  EXPECT_EQ(tsltest::ReadFileBytes(project), saved);
}

// A save that cannot replace the file: what stands in the way is set up
// before the save and cleared after it.
struct FailedSaveCase {
  const char* name;
  std::function<HANDLE(const std::string& project)> block;
  std::function<void(HANDLE)> unblock;
  const char* reason = nullptr;  // the reason told; null: the system's own words
};

TEST_F(ProjectFiles, AFailedSaveKeepsTheFileAndSaysWhy) {
  const std::string folder = CopyExample("tessapress_failed_save");
  const std::string project = folder + "\\manual.tsl";
  ASSERT_TRUE(Open(project));
  // Written once by this build, so that a save that works changes nothing.
  ASSERT_EQ(press::SavePublishingProject(main_), 1);
  const std::string original = tsltest::ReadFileBytes(project);
  std::vector<std::string> temporaries = {folder + "\\manual.$$$"};
  for (int n = 1; n < 100; ++n)
    temporaries.push_back(folder + "\\manual~" + std::to_string(n) + ".$$$");
  const FailedSaveCase cases[] = {
      {"the file is open in another program without sharing",
       [](const std::string& path) {
         return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
       },
       [](HANDLE handle) { tsl::FileHandle{handle}.reset(); }},
      // Every name the new file could be written under beside it is
      // taken (by folders, which no save may replace).
      {"no name is left for the file written beside it",
       [&](const std::string&) {
         for (const std::string& name : temporaries) CreateDirectoryA(name.c_str(), nullptr);
         return INVALID_HANDLE_VALUE;
       },
       [&](HANDLE) {
         for (const std::string& name : temporaries) EXPECT_TRUE(RemoveDirectoryA(name.c_str()));
       }},
      // The system (Wine run as root) would let the file be replaced.
      {"the file is marked read-only",
       [](const std::string& path) {
         EXPECT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
         return INVALID_HANDLE_VALUE;
       },
       [&](HANDLE) { EXPECT_TRUE(SetFileAttributesA(project.c_str(), FILE_ATTRIBUTE_NORMAL)); },
       "the file is marked read-only"},
  };
  for (const FailedSaveCase& test : cases) {
    SCOPED_TRACE(test.name);
    const size_t files = FilesIn(folder);
    HANDLE blocker = test.block(project);
    press::SetModified();
    g_boxes.clear();
    EXPECT_EQ(press::SavePublishingProject(main_), 0);
    test.unblock(blocker);
    ASSERT_EQ(g_boxes.size(), 1u);
    const std::string start = "Can't save " + project + "\r\n";
    const std::string end = "\r\nThe file on disk was kept as it was.";
    EXPECT_EQ(g_boxes[0].rfind(start, 0), 0u) << g_boxes[0];
    ASSERT_GT(g_boxes[0].size(), start.size() + end.size()) << "the system's reason is missing: " << g_boxes[0];
    EXPECT_EQ(g_boxes[0].substr(g_boxes[0].size() - end.size()), end);
    if (test.reason) {
      EXPECT_EQ(g_boxes[0], start + test.reason + end);
    }
    EXPECT_EQ(tsltest::ReadFileBytes(project), original);
    EXPECT_EQ(FilesIn(folder), files) << "a temporary file was left behind";
    EXPECT_TRUE(press::State().modified);
    EXPECT_EQ(Caption(), "Tessaline Tessapress - manual.tsl");
  }

  // Save As onto a folder: the project keeps its name and file.
  g_boxes.clear();
  const std::string inTheWay = folder + "\\chapters";
  g_files = {inTheWay};
  EXPECT_EQ(press::SavePublishingProjectAs(main_), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("Can't save " + inTheWay + "\r\n", 0), 0u) << g_boxes[0];
  EXPECT_NE(GetFileAttributesA(inTheWay.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(press::ProjectPath(), project);
  EXPECT_EQ(Caption(), "Tessaline Tessapress - manual.tsl");
  EXPECT_TRUE(press::State().modified);

  // Nothing in the way any more: the same save goes through.
  g_boxes.clear();
  EXPECT_EQ(press::SavePublishingProject(main_), 1);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_FALSE(press::State().modified);
  EXPECT_EQ(tsltest::ReadFileBytes(project), original);
}

// A save that fails because an element's values are too long to be
// written whole says so in its box, with the file and the element, instead
// of a system reason that has nothing to do with it; the file is kept.
TEST_F(ProjectFiles, AnElementTooLongToWriteIsNamedInTheBox) {
  const std::string folder = CopyExample("tessapress_failed_save");
  const std::string project = folder + "\\manual.tsl";
  ASSERT_TRUE(Open(project));
  ASSERT_EQ(press::SavePublishingProject(main_), 1);
  const std::string original = tsltest::ReadFileBytes(project);
  ASSERT_TRUE(tsltest::RegisterOverlongRecord(Table()));
  RecordNode* note = tsltest::NewOverlongRecord(Table());
  ASSERT_NE(note, nullptr);
  Table().AppendToLinkedList(&Table().GlobalSettingsList, nullptr, note, nullptr);
  press::SetModified();
  g_boxes.clear();
  EXPECT_EQ(press::SavePublishingProject(main_), 0);
  Table().DeleteFromLinkedList(&Table().GlobalSettingsList, note, note, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Can't save \"" + project +
                            "\": the values of the element <overlong-note> are too long to be written whole. The file "
                            "has been left as it was.");
  EXPECT_EQ(tsltest::ReadFileBytes(project), original);
  EXPECT_TRUE(press::State().modified);
}

struct DamagedCase {
  const char* name;
  std::function<std::string(const std::string& good)> make;
  std::vector<std::string> boxStarts;  // the boxes shown, in order ("%s" = path)
};

// A project file that is damaged, cut, foreign or newer is refused with
// its path and fault; the open project stays as it was and, saved, goes to
// its own file while the refused one is left byte for byte.
TEST_F(ProjectFiles, ADamagedOrForeignFileKeepsTheOpenProject) {
  const std::string folder = CopyExample("tessapress_damaged");
  const std::string project = folder + "\\manual.tsl";
  const std::string good = tsltest::ReadFileBytes(project);
  const DamagedCase cases[] = {
      {"cut in the middle", [](const std::string& text) { return text.substr(0, text.size() / 2); }, {"Can't read %s"}},
      {"a tag broken in the middle",
       [](const std::string& text) {
         std::string damaged = text;
         damaged[text.find("<toc-item ", text.size() / 2) + 1] = '\x01';
         return damaged;
       },
       {"Can't read %s"}},
      {"cut before the root closes",
       [](const std::string& text) { return text.substr(0, text.rfind("</tessaline-file>")); },
       {"Can't read %s"}},
      {"a section's name broken",
       [](const std::string& text) {
         std::string damaged = text;
         damaged[text.find("<engine-module") + 5] = 'i';
         return damaged;
       },
       {"Can't read %s"}},
      // The contents' end tag lost: the engine's would close them, and the
      // engine's settings would be read into the contents.
      {"a section closed by another's end tag",
       [](const std::string& text) {
         std::string damaged = text;
         return damaged.replace(text.find("</toc-layout>"), 13, "</engine-module>");
       },
       {"Can't read %s"}},
      {"a record outside the sections",
       [](const std::string& text) {
         std::string damaged = text;
         return damaged.insert(text.find("<toc-layout>"), "<toc-item title=\"Stray\" module=\"1\" item=\"5\" />\n");
       },
       {"Can't read %s"}},
      {"the contents twice",
       [](const std::string& text) {
         const size_t start = text.find("<toc-layout>");
         const size_t end = text.find("</toc-layout>") + 13;
         std::string damaged = text;
         return damaged.insert(end, "\n" + text.substr(start, end - start));
       },
       {"Can't read %s"}},
      {"a record before the root",
       [](const std::string& text) {
         std::string damaged = text;
         return damaged.insert(text.find("<tessaline-file"), "<toc-item title=\"Stray\" />\n");
       },
       {"Can't read %s"}},
      {"empty", [](const std::string&) { return std::string(); }, {"Can't read %s"}},
      {"a kit project",
       [](const std::string&) {
         return std::string("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<zep-file generator=\"Kit\">\n</zep-file>\n");
       },
       {"Can't read %s"}},
      {"written by a newer build",
       [](const std::string& text) {
         std::string newer = text;
         const size_t build = newer.find("build=\"");
         const size_t end = newer.find('"', build + 7);
         newer.replace(build + 7, end - build - 7, "2147483000");
         const size_t generator = newer.find("generator=\"");
         newer.replace(generator + 11, newer.find('"', generator + 11) - generator - 11, "Tessaline 99.0");
         return newer;
       },
       {"This file was created with Tessaline 99.0\r\nYou will need to upgrade to open this file.", "Can't read %s"}},
  };
  for (const DamagedCase& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_TRUE(Open(project));
    RecordNode* contents = Table().TocLayoutList;
    RecordNode* settings = Table().GlobalSettingsList;
    const std::string shape = Shape(contents->child);
    const int items = static_cast<int>(TreeView_GetCount(ContentsTree()));
    press::SetModified();

    const std::string damaged = folder + "\\damaged.tsl";
    ASSERT_TRUE(tsltest::WriteFileBytes(damaged, test.make(good)));
    g_boxes.clear();
    press::State().modified = false;  // nothing to ask before opening
    EXPECT_EQ(press::OpenPublishingProject(main_, damaged.c_str()), 0);
    ASSERT_EQ(g_boxes.size(), test.boxStarts.size());
    for (size_t i = 0; i < g_boxes.size(); ++i) {
      std::string expected = test.boxStarts[i];
      if (const size_t at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, damaged + kCantRead);
      EXPECT_EQ(g_boxes[i], expected);
    }
    EXPECT_EQ(Table().TocLayoutList, contents);
    EXPECT_EQ(Table().GlobalSettingsList, settings);
    EXPECT_EQ(Shape(Table().TocLayoutList->child), shape);
    EXPECT_EQ(static_cast<int>(TreeView_GetCount(ContentsTree())), items);
    EXPECT_EQ(press::ProjectPath(), project);
    EXPECT_EQ(Caption(), "Tessaline Tessapress - manual.tsl");
    // Saved, the open project goes to its own file; the refused one stays
    // as it was, with nothing made beside it.
    const std::vector<std::string> files = tsltest::ListFolder(folder);
    ASSERT_EQ(press::SavePublishingProject(main_), 1) << (g_boxes.empty() ? "" : g_boxes.back());
    EXPECT_EQ(tsltest::ReadFileBytes(damaged), test.make(good));
    EXPECT_EQ(tsltest::ListFolder(folder), files);
  }
}

// What the reader could not take as written is said in the log as the
// project opens, and the project still opens: a number that is none as
// project files write numbers (and what it was read as), a contents entry
// whose document reader is not installed, settings of an engine that is
// not installed and a second project appended after the first, which a
// save would lose. Blank lines after the project
// are nothing to say.
TEST_F(ProjectFiles, WhatTheReaderDidNotTakeAsWrittenIsLogged) {
  const std::string folder = CopyExample("tessapress_misread");
  const std::string project = folder + "\\manual.tsl";
  const std::string good = tsltest::ReadFileBytes(project);
  const std::string entry = "<toc-item title=\"Getting started\" ";
  ASSERT_NE(good.find(entry), std::string::npos);
  const std::string number =
      "The element <toc-item> holds symbol=\"0x10\", which is not a number as project files write "
      "numbers; it has been read as 0.";
  const std::string reader =
      "The contents entry \"Getting started\" names a document reader that is not installed "
      "(module 65535, item 0); its document is not in the output.";
  const std::string engine = "The project file \"" + folder +
                             "\\misread.tsl\" holds settings of an engine that is not installed (module 65535, "
                             "item 0); they were not read and will not be saved.";
  const std::string appended = "The project file \"" + folder +
                               "\\misread.tsl\" goes on after the "
                               "end of its project; what follows was not read and will not be saved.";
  const struct {
    const char* name;
    std::function<std::string(std::string)> make;
    const std::string* logged;  // null: nothing
  } cases[] = {
      {"a number with a radix prefix",
       [&](std::string text) { return text.insert(text.find(entry) + entry.size(), "symbol=\"0x10\" "); },
       &number},
      {"an entry whose reader is not installed",
       [&](std::string text) {
         const size_t at = text.find("module=\"1\" item=\"5\"", text.find(entry));
         return text.replace(at, 19, "module=\"65535\" item=\"0\"");
       },
       &reader},
      {"settings of an engine that is not installed",
       [&](std::string text) {
         const std::string section = "<engine-module module=\"1\" item=\"7\">";
         return text.replace(text.find(section), section.size(), "<engine-module module=\"65535\" item=\"0\">");
       },
       &engine},
      {"a second project appended", [](std::string text) { return text + text; }, &appended},
      {"blank lines after the project", [](std::string text) { return text + "\r\n  \r\n"; }, nullptr},
  };
  const std::vector<std::string> said = {number, reader, engine, appended};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "\\misread.tsl";
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.make(good)));
    SetWindowTextA(GetDlgItem(Page(2), IDC_PRESS_LOG), "");
    ASSERT_TRUE(Open(path));
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
    const std::string log = LogText();
    for (const std::string& text : said)
      EXPECT_EQ(Count(log, text), c.logged && *c.logged == text ? 1u : 0u) << log;
    EXPECT_EQ(press::ProjectPath(), path);
  }
}

// Tree moves on the example's contents: Getting started, Working with
// projects, Reference, Tessaline on the web (a link, no input).
struct MoveCase {
  const char* name;
  std::vector<std::pair<char, int>> steps;  // entry, command; the last one is checked
  const char* shape;
  bool changed;
};

TEST_F(ProjectFiles, ContentsEntriesMoveAsTheTreeAllows) {
  const std::string folder = CopyExample("tessapress_moves");
  const std::string project = folder + "\\manual.tsl";
  const MoveCase cases[] = {
      {"demote under the entry before", {{'W', IDM_ENTRY_DEMOTE}}, "G[W],R,T", true},
      {"demote into a section as its last entry", {{'W', IDM_ENTRY_DEMOTE}, {'R', IDM_ENTRY_DEMOTE}}, "G[W,R],T", true},
      {"the first entry of a level cannot be demoted", {{'G', IDM_ENTRY_DEMOTE}}, "G,W,R,T", false},
      {"a link demotes under the document before it", {{'T', IDM_ENTRY_DEMOTE}}, "G,W,R[T]", true},
      {"a top entry cannot be promoted", {{'G', IDM_ENTRY_PROMOTE}}, "G,W,R,T", false},
      {"promoting an only child ends the section", {{'W', IDM_ENTRY_DEMOTE}, {'W', IDM_ENTRY_PROMOTE}}, "G,W,R,T", true},
      {"promoting a first child leaves its siblings",
       {{'W', IDM_ENTRY_DEMOTE}, {'R', IDM_ENTRY_DEMOTE}, {'W', IDM_ENTRY_PROMOTE}},
       "G[R],W,T",
       true},
      {"the first entry cannot move up", {{'G', IDM_ENTRY_UP}}, "G,W,R,T", false},
      {"the last entry cannot move down", {{'T', IDM_ENTRY_DOWN}}, "G,W,R,T", false},
      {"move up past the entry before", {{'W', IDM_ENTRY_UP}}, "W,G,R,T", true},
      {"move down past the entry after", {{'R', IDM_ENTRY_DOWN}}, "G,W,T,R", true},
      {"move up into a section at the level of the entry before",
       {{'W', IDM_ENTRY_DEMOTE}, {'R', IDM_ENTRY_UP}},
       "G[R,W],T",
       true},
      {"a section moves down with its entries", {{'W', IDM_ENTRY_DEMOTE}, {'G', IDM_ENTRY_DOWN}}, "R,G[W],T", true},
      {"the last entry of a section moves down out of it",
       {{'W', IDM_ENTRY_DEMOTE}, {'W', IDM_ENTRY_DOWN}},
       "G,R,W,T",
       true},
  };
  for (const MoveCase& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_TRUE(Open(project));
    ASSERT_EQ(Shape(Table().TocLayoutList->child), "G,W,R,T");
    for (const auto& [letter, command] : test.steps) {
      press::State().modified = false;
      RecordNode* entry = Entry(letter);
      ASSERT_NE(entry, nullptr) << letter;
      SelectRecordInTree(ContentsTree(), entry);
      Pump();
      SendMessageA(Page(0), RECM_CONTEXTMENU, command, 0);
      Pump();
    }
    EXPECT_EQ(Shape(Table().TocLayoutList->child), test.shape);
    EXPECT_EQ(press::State().modified, test.changed);
    // The tree shows the list as it now is.
    EXPECT_EQ(static_cast<int>(TreeView_GetCount(ContentsTree())), 5);
    RecordNode* selected = GetSelectedRecord(ContentsTree());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(Title(selected)[0], test.steps.back().first);
  }
  press::State().modified = false;
}

// A new document's headings (and its glossary style) mapped to contents
// levels under its page styles: "style|tag|class|level" per class record,
// the level as the class's action stores it (the glossary's 11 is kept as
// 10). Candidates are offered newest first.
struct HeadingCase {
  const char* name;
  const char* html;
  std::vector<std::string> mapped;
};

const char kWordHead[] = "<html><head><title>T</title><style><!--\n";
const char kWordTail[] = "--></style></head><body><p>Text.</p></body></html>";

std::string WordPage(const char* rules) { return std::string(kWordHead) + rules + kWordTail; }

TEST_F(ProjectFiles, ANewDocumentsHeadingsMapToContentsLevels) {
  const std::string folder = CopyExample("tessapress_headings");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  const std::string h12 = WordPage(
      "h1 {mso-style-name:\"Heading 1\"; mso-outline-level:1;}\n"
      "h2 {mso-style-name:\"Heading 2\"; mso-outline-level:2;}\n"
      "p.MsoNormal {mso-style-name:Normal;}\n");
  const std::string glossary = WordPage(
      "p.MsoNormal {mso-style-name:Normal;}\n"
      "p.MsoGlossary {mso-style-name:glossary;}\n"
      "p.Glossary {mso-style-name:\"Word list\";}\n"
      "p.Glossarx {mso-style-name:\"Other list\";}\n");
  const std::string deep = WordPage(
      "p.MsoHeading7 {mso-style-name:\"heading 7\";}\n"
      "p.MsoHeading8 {mso-style-name:\"HEADING 8\";}\n"
      "h3 {mso-style-name:\"Chapter\";}\n");
  const HeadingCase cases[] = {
      {"Word headings 1 and 2", h12.c_str(), {"Heading 1|h1||1", "Heading 2|h2||2"}},
      {"glossary by name or by paragraph class", glossary.c_str(), {"Word list|p|Glossary|10", "glossary|p|MsoGlossary|10"}},
      {"heading names beyond the tags, and tags whatever the name", deep.c_str(), {"Chapter|h3||3", "heading 7|p|MsoHeading7|7", "HEADING 8|p|MsoHeading8|8"}},
      {"plain HTML maps each heading tag once",
       "<html><head><title>T</title></head><body><h1>a</h1><h3>b</h3><p>c</p><h1>d</h1><span>e</span></body></html>",
       {"|h1||1", "|h3||3"}},
      {"no headings, no mappings", "<html><body><p>Only text.</p></body></html>", {}},
  };
  int index = 0;
  for (const HeadingCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string path = folder + "\\chapters\\headings" + std::to_string(++index) + ".htm";
    ASSERT_TRUE(tsltest::WriteFileBytes(path, test.html));
    RecordNode* entry = press::AddTocFileEntry(main_, ContentsTree(), Table().TocLayoutList, path.c_str());
    ASSERT_NE(entry, nullptr);
    RecordNode* pageStyles = nullptr;
    for (RecordNode* settings = RecordData<TocItemData>(entry)->fileLayout; settings; settings = settings->next) {
      if (settings->type == REC_PAGE_STYLES) pageStyles = settings;
    }
    ASSERT_NE(pageStyles, nullptr);
    std::vector<std::string> mapped;
    for (RecordNode* child = pageStyles->child; child; child = child->next) {
      ASSERT_EQ(child->type, REC_CLASS);
      const ClassData& data = *RecordData<ClassData>(child);
      int level = -1;
      for (RecordNode* property = child->properties; property; property = property->properties) {
        if (property->type == REC_ACTION) level = RecordData<ActionData>(property)->level;
      }
      mapped.push_back(std::string(data.wordStyle) + "|" + data.tag + "|" + data.className + "|" +
                       std::to_string(level));
    }
    EXPECT_EQ(mapped, test.mapped);
  }
  press::State().modified = false;
}

// The style dialog answered from a timer while it runs: its lines are
// kept, then the line `g_pick` is chosen (-1 cancels).
std::vector<std::string> g_styleLines;
int g_pick = -1;
bool g_styleDialogShown = false;

void CALLBACK AnswerStyleDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA(MAKEINTATOM(32770), "Select style or class");
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  g_styleDialogShown = true;
  HWND list = GetDlgItem(dialog, IDC_PRESS_STYLE_LIST);
  g_styleLines.clear();
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char line[256] = "";
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
    g_styleLines.push_back(line);
  }
  // The dialog as the author first sees it, offering two styles.
  if (count == 2) tsltest::SaveScreenshotAfterPaint(dialog, "tessapress_style_dialog.bmp");
  if (g_pick >= 0) SendMessageA(list, LB_SETCURSEL, g_pick, 0);
  PostMessageA(dialog, WM_COMMAND, g_pick >= 0 ? IDOK : IDCANCEL, 0);
}

RecordNode* Settings(RecordNode* entry, int type) {
  for (RecordNode* settings = RecordData<TocItemData>(entry)->fileLayout; settings; settings = settings->next) {
    if (settings->type == type) return settings;
  }
  return nullptr;
}

std::vector<std::string> StyleNames(RecordNode* container) {
  std::vector<std::string> names;
  for (RecordNode* child = container->child; child; child = child->next)
    names.push_back(RecordData<ClassData>(child)->wordStyle);
  return names;
}

TEST_F(ProjectFiles, NewStyleClassOffersEachUnmappedStyleOnce) {
  const std::string folder = CopyExample("tessapress_style_classes");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  const std::string word = folder + "\\chapters\\styled.htm";
  ASSERT_TRUE(tsltest::WriteFileBytes(word, WordPage(
                                                "h1 {mso-style-name:\"Heading 1\";}\n"
                                                "h2 {mso-style-name:\"Heading 2\";}\n"
                                                "p.MsoNormal {mso-style-name:Normal;}\n"
                                                "p.MsoQuote {mso-style-name:Quote;}\n"
                                                "span.MsoEmphasis {mso-style-name:Emphasis;}\n")));
  RecordNode* entry = press::AddTocFileEntry(main_, ContentsTree(), Table().TocLayoutList, word.c_str());
  ASSERT_NE(entry, nullptr);
  RecordNode* pageStyles = Settings(entry, REC_PAGE_STYLES);
  RecordNode* charStyles = Settings(entry, REC_CHAR_STYLES);
  ASSERT_TRUE(pageStyles && charStyles);
  ASSERT_EQ(StyleNames(pageStyles), (std::vector<std::string>{"Heading 1", "Heading 2"}));

  // Each step: the container (or a class standing for it), the line to
  // choose, the lines offered (none: no dialog but the box), the classes after.
  struct Step {
    const char* name;
    std::function<RecordNode*()> node;
    int pick;
    std::vector<std::string> lines;
    const char* box;
    std::vector<std::string> pageClasses;
  };
  const Step steps[] = {
      {"the unmapped paragraph styles, newest first", [&] { return pageStyles; }, 0, {"Quote", "Normal"}, nullptr, {"Heading 1", "Heading 2", "Quote"}},
      {"a mapped style is not offered again; cancel adds nothing", [&] { return pageStyles->child; }, -1, {"Normal"}, nullptr, {"Heading 1", "Heading 2", "Quote"}},
      {"a class stands for its container", [&] { return pageStyles->child; }, 0, {"Normal"}, nullptr, {"Heading 1", "Heading 2", "Quote", "Normal"}},
      {"nothing left to map", [&] { return pageStyles; }, 0, {}, "No more paragraph styles or classes to define.", {"Heading 1", "Heading 2", "Quote", "Normal"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    g_boxes.clear();
    g_styleLines.clear();
    g_styleDialogShown = false;
    g_pick = step.pick;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerStyleDialog);
    RecordNode* made = press::NewStyleClass(main_, entry, step.node());
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_styleDialogShown, !step.lines.empty());
    EXPECT_EQ(g_styleLines, step.lines);
    EXPECT_EQ(made != nullptr, step.pick >= 0 && !step.lines.empty());
    if (step.box) {
      EXPECT_EQ(g_boxes, std::vector<std::string>{step.box});
    } else {
      EXPECT_TRUE(g_boxes.empty());
    }
    EXPECT_EQ(StyleNames(pageStyles), step.pageClasses);
  }

  // Character styles offer the span styles only.
  g_pick = 0;
  UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerStyleDialog);
  RecordNode* made = press::NewStyleClass(main_, entry, charStyles);
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_styleLines, std::vector<std::string>{"Emphasis"});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent, charStyles);
  EXPECT_STREQ(RecordData<ClassData>(made)->tag, "span");

  // A page without character styles, and a plain style sheet's class
  // shown as tag and class.
  const std::string plain = folder + "\\chapters\\plain.htm";
  ASSERT_TRUE(tsltest::WriteFileBytes(plain,
                                      "<html><head><style>p.Note {color: red}</style></head><body><p>Text.</p></body></html>"));
  RecordNode* other = press::AddTocFileEntry(main_, ContentsTree(), Table().TocLayoutList, plain.c_str());
  ASSERT_NE(other, nullptr);
  g_boxes.clear();
  EXPECT_EQ(press::NewStyleClass(main_, other, Settings(other, REC_CHAR_STYLES)), nullptr);
  EXPECT_EQ(g_boxes, std::vector<std::string>{"There are no character styles. Use pattern matching instead."});
  g_pick = -1;
  timer = SetTimer(nullptr, 0, 20, AnswerStyleDialog);
  EXPECT_EQ(press::NewStyleClass(main_, other, Settings(other, REC_PAGE_STYLES)), nullptr);
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_styleLines, (std::vector<std::string>{"p", "p.Note"}));
  press::State().modified = false;
}

}  // namespace

TEST_F(ProjectFiles, ANewDocumentIsTitledByItsPagesTitle) {
  const std::string folder = CopyExample("tessapress_titles");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  struct TitleCase {
    const char* file;
    const char* html;
    const char* title;
  } cases[] = {
      {"started.htm", "<html><head><title> Getting &amp; started </title></head><body><h1>a</h1></body></html>",
       "Getting & started"},
      {"notes.htm", "<html><head><title>Caf&eacute; notes</title></head><body><p>b</p></body></html>",
       "Caf\xC3\xA9 notes"},
      {"resume.htm",
       "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"
       "<title>R\xE9sum\xE9</title></head><body><p>d</p></body></html>",
       "R\xC3\xA9sum\xC3\xA9"},
      {"blank.htm", "<html><head><title>  </title></head><body><p>c</p></body></html>", "blank.htm"},
      {"plain.htm", "<html><body><p>Only text.</p></body></html>", "plain.htm"},
  };
  for (const TitleCase& test : cases) {
    SCOPED_TRACE(test.file);
    const std::string path = folder + "\\chapters\\" + test.file;
    ASSERT_TRUE(tsltest::WriteFileBytes(path, test.html));
    RecordNode* entry = press::AddTocFileEntry(main_, ContentsTree(), Table().TocLayoutList, path.c_str());
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(RecordData<TocItemData>(entry)->title, test.title);
  }
}

namespace {

using namespace presstest;
using ProjectFilesOpen = TessapressTest;

// A message longer than the log is wide wraps onto the next lines, so
// that the author reads it whole without scrolling sideways.
TEST_F(ProjectFilesOpen, ALongMessageWrapsInTheLog) {
  HWND log = GetDlgItem(press::State().pages[2], IDC_PRESS_LOG);
  press::ClearBuildLog();
  const std::string longWarning = "The file \"" + std::string(30, 'w') + "/" + std::string(30, 'x') +
                                  ".png\" that \"a rather long page name.htm\" refers to does not exist";
  press::AppendBuildLog(REPORT_WARNING, nullptr, "%s", longWarning.c_str());
  EXPECT_GE(SendMessageA(log, EM_GETLINECOUNT, 0, 0), 2);
}

// A line reaches the log whole however long a module makes it, and the log
// keeps every line, also past what its field held at first.
TEST_F(ProjectFilesOpen, EveryLineReachesTheLogWhole) {
  const struct {
    const char* what;
    size_t length;
    int lines;
  } cases[] = {
      {"a line longer than the line buffer was", 20000, 1},
      {"lines past what the log field held at first", 12000, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    press::ClearBuildLog();
    std::wstring expected;
    for (int n = 0; n < c.lines; ++n) {
      const std::string line = std::string(1, static_cast<char>('a' + n)) + std::string(c.length, 'x') + " ends here";
      press::AppendBuildLog(REPORT_WARNING, nullptr, "%s", line.c_str());
      expected += L"WARNING: " + std::wstring(line.begin(), line.end()) + L"\r\n";
    }
    const std::wstring shown = WideLogText();
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected) << "the log differs from its lines";
  }
  press::ClearBuildLog();
}

// The Build page's log shows its scroll bar only while its lines run past
// its bottom: an empty or short log stands without a greyed bar beside it.
TEST_F(ProjectFilesOpen, TheLogShowsAScrollBarOnlyWhileItRunsPastItsBottom) {
  HWND log = GetDlgItem(press::State().pages[2], IDC_PRESS_LOG);
  EXPECT_FALSE(tsltest::ScrollBarShown(log, OBJID_VSCROLL)) << "a log never written to";
  struct Case {
    const char* what;
    int lines;
    bool bar;
  };
  const Case cases[] = {{"a short build", 4, false}, {"a long build", 80, true}, {"the log cleared", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    press::ClearBuildLog();
    for (int n = 0; n < c.lines; ++n) press::AppendBuildLog(REPORT_PLAIN, nullptr, "%s", "Writing a page ...");
    EXPECT_EQ(tsltest::ScrollBarShown(log, OBJID_VSCROLL), c.bar);
  }
}

// The log is written in letters of one width, so that what the compilers
// print in columns stays in columns, also where Courier New is missing.
TEST_F(ProjectFilesOpen, TheLogWritesInLettersOfOneWidth) {
  HWND log = GetDlgItem(press::State().pages[2], IDC_PRESS_LOG);
  auto font = reinterpret_cast<HFONT>(SendMessageA(log, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  SIZE narrow{}, wide{};
  {
    const tsl::WindowDc dc(log);
    const tsl::SelectedObject selected(dc.get(), font);
    GetTextExtentPoint32A(dc.get(), "iiiiiiiiii", 10, &narrow);
    GetTextExtentPoint32A(dc.get(), "WWWWWWWWWW", 10, &wide);
  }
  EXPECT_GT(narrow.cx, 0);
  EXPECT_EQ(narrow.cx, wide.cx);
}

// Ctrl+O starts in the open project's folder, and the project opened does
// not show the last one's log; a log line keeps letters of any script.
TEST_F(ProjectFilesOpen, OpenStartsBesideTheOpenProjectWithAFreshLog) {
  const std::string folder = CopyExample("tessapress_reopen");
  const std::string project = folder + "\\manual.tsl";
  ASSERT_TRUE(Open(project));
  press::AppendBuildLog(REPORT_WARNING, nullptr, "%s", "Page \xE6\x97\xA5\xE6\x9C\xAC.htm has no title");
  EXPECT_NE(WideLogText().find(L"Page \x65E5\x672C.htm has no title"), std::wstring::npos);

  press::State().modified = false;
  g_files = {project};
  SendMessageA(main_, WM_COMMAND, IDM_FILE_OPEN, 0);
  Pump();
  EXPECT_EQ(g_lastRequest.kind, press::FileDialogKind::Open);
  EXPECT_EQ(g_lastRequest.initialPath, folder + "\\");
  EXPECT_EQ(press::ProjectPath(), project);
  EXPECT_EQ(WideLogText().find(L"has no title"), std::wstring::npos) << "the last project's log is gone";
}

}  // namespace
