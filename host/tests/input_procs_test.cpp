// modbase's input readers, driven through their procs as hosts and the
// build driver drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "interfaces/record_flags.h"
#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "host_binding.h"

namespace {

using Lines = std::vector<std::string>;

// Item numbers of the readers inside module 1, used as the second argument of GetModulePntr. The
// folder test sees them again in its items: "1.13" is module 1, kWord.
enum : int { kDir = 4,
             kHtml = 5,
             kTsl = 6,
             kWord = 13 };

// Gives each test its own copy of modbase, bound and with its modules loaded, so nothing modbase
// keeps between calls reaches the next test. A failed bind stops the test in SetUp, before any
// proc is looked up.
class InputProcs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1);
    host_.LoadModules();
  }

  // A missing proc is recorded as a failure and answered with 0. The expectation matters because
  // several tests wait for 0 and would otherwise pass without a reader.
  LRESULT Send(int proc, UINT message, WPARAM p1, LPARAM p2) {
    ModuleEntry* entry = host_.table.GetModulePntr(1, proc);
    EXPECT_NE(entry, nullptr);
    return entry ? entry->proc(0, message, p1, p2) : 0;
  }

  // Header and item data share one block from modbase's own allocator, because the tests give the
  // record back through DeleteAllFromLinkedList. The caller owns it until then. The copy takes at
  // most 263 characters and the closing null; a longer path is cut.
  RecordNode* NewTocItem(const std::string& src) {
    auto* record = static_cast<RecordNode*>(
        host_.table.AllocateMemory(sizeof(RecordNode) + sizeof(TocItemData)));
    record->type = REC_TOC_ITEM;
    lstrcpynA(RecordData<TocItemData>(record)->src, src.c_str(), 264);
    return record;
  }

  // Members are destroyed in reverse order, so host_ unloads modbase.dll before folder_ goes. Keep
  // this order: Windows does not delete a DLL file that is still loaded.
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

// Extensions match in either case, and one may belong to two readers: .asp, .aspx and .php are
// accepted by both the HTML and the Word reader. The "XML file" reader takes .tsl but refuses
// .xml.
TEST_F(InputProcs, EachProcNamesItselfAndAcceptsItsExtensions) {
  const struct {
    int proc;
    const char* name;
    std::vector<const char*> accepted;
    std::vector<const char*> refused;
  } cases[] = {
      {kDir, "Directory", {"<dir>"}, {".htm", ".doc"}},
      {kHtml, "HTML file", {".htm", ".HTML", ".asp", ".aspx", ".php"}, {".doc", ".tsl", ""}},
      {kTsl, "XML file", {".tsl", ".TSL"}, {".htm", ".xml"}},
      {kWord, "Word document", {".doc", ".rtf", ".asp", ".aspx", ".php"}, {".htm", ".docx"}},
  };
  for (const auto& c : cases) {
    char name[64] = "";
    Send(c.proc, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, c.name);
    for (const char* extension : c.accepted)
      EXPECT_EQ(Send(c.proc, EXTM_ACCEPTSITEM, 0, reinterpret_cast<LPARAM>(extension)), 1)
          << c.name << " " << extension;
    for (const char* extension : c.refused)
      EXPECT_EQ(Send(c.proc, EXTM_ACCEPTSITEM, 0, reinterpret_cast<LPARAM>(extension)), 0)
          << c.name << " " << extension;
  }
  char filter[256] = "";
  Send(kWord, EXTM_GETFILTER, sizeof(filter), reinterpret_cast<LPARAM>(filter));
  EXPECT_STREQ(filter, "Word documents|*.doc|Rich Text Format|*.rtf|");
}

// Of the three files notes.txt has no reader and gives no item. Each expected string is the path,
// module.item and attr, so "a.doc 1.13 1" went to the Word reader and "a.htm 1.5 1" to the HTML
// reader. The final 1 is the attribute set on the folder item, which its items take over.
TEST_F(InputProcs, AFolderGivesOneItemPerFileAndReaderWithItsFullPath) {
  const std::string docs = folder_.file("docs");
  CreateDirectoryA(docs.c_str(), nullptr);
  for (const char* name : {"a.doc", "a.htm", "notes.txt"})
    ASSERT_TRUE(tsltest::WriteFileBytes(docs + "\\" + name, "x"));
  RecordNode* folderItem = NewTocItem(docs);
  RecordData<TocItemData>(folderItem)->attr = TOCITEM_RESTART_LEVELS;
  RecordNode* items = nullptr;

  EXPECT_EQ(Send(kDir, EXTM_COLLECTINPUT, reinterpret_cast<WPARAM>(folderItem),
                 reinterpret_cast<LPARAM>(&items)),
            2);

  std::vector<std::string> found;
  for (RecordNode* item = items; item; item = item->next) {
    const auto* data = RecordData<TocItemData>(item);
    found.push_back(std::string(data->src) + " " + std::to_string(data->module) + "." +
                    std::to_string(data->item) + " " + std::to_string(data->attr));
  }
  // Sorted so that the test does not depend on the order in which the folder is listed.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{docs + "\\a.doc 1.13 1", docs + "\\a.htm 1.5 1"}));
  host_.table.DeleteAllFromLinkedList(&items);
  host_.table.DeleteAllFromLinkedList(&folderItem);
}

TEST_F(InputProcs, AFolderWithoutReadableFilesIsReportedAndSkipped) {
  const std::string empty = folder_.file("empty");
  CreateDirectoryA(empty.c_str(), nullptr);
  // The folder holds a file that no reader accepts, so the message is tested for "nothing usable"
  // and not just for "nothing there".
  ASSERT_TRUE(tsltest::WriteFileBytes(empty + "\\notes.txt", "x"));
  RecordNode* folderItem = NewTocItem(empty);
  RecordNode* items = nullptr;
  EXPECT_EQ(Send(kDir, EXTM_COLLECTINPUT, reinterpret_cast<WPARAM>(folderItem),
                 reinterpret_cast<LPARAM>(&items)),
            0);
  EXPECT_EQ(items, nullptr);
  EXPECT_EQ(host_.log, Lines{"INFO: The directory " + empty + " contains no tessifiable files."});
  host_.table.DeleteAllFromLinkedList(&folderItem);
}

// The included file carries global settings as well as contents, so a reader that let them into
// the open project would show up in GlobalSettingsList, which must stay null. Its src starts with
// %base%, which has to come back as the folder of the included file, not of the open project.
TEST_F(InputProcs, AnIncludedProjectGivesItsContentsAndLeavesTheOpenOneAlone) {
  const std::string included = folder_.file("part.tsl");
  ASSERT_TRUE(tsltest::WriteFileBytes(
      included,
      "<?xml version=\"1.0\"?>\r\n<tessaline-file build=\"1\">\r\n<global-settings>\r\n"
      "<global-properties module=\"1\" item=\"7\" />\r\n</global-settings>\r\n<toc-layout>\r\n"
      "<toc-item title=\"Part\" module=\"1\" item=\"5\" src=\"%base%\\part.htm\" />\r\n"
      "</toc-layout>\r\n</tessaline-file>\r\n"));
  RecordNode* openToc = NewTocItem("open.htm");
  // From here the table owns openToc. It is missing from the clean-up at the end on purpose: the
  // HostBinding destructor frees TocLayoutList, and deleting it here too would free it twice.
  host_.table.TocLayoutList = openToc;

  RecordNode* item = NewTocItem(included);
  RecordNode* list = nullptr;
  // The result is not a count of top-level items to rely on: this project has one toc-item and
  // still gives 2, while a file that can't be read gives 0.
  EXPECT_EQ(Send(kTsl, EXTM_COLLECTINPUT, reinterpret_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&list)),
            2);
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(RecordData<TocItemData>(list)->title, "Part");
  EXPECT_STREQ(RecordData<TocItemData>(list)->src, folder_.file("part.htm").c_str());
  EXPECT_EQ(host_.table.TocLayoutList, openToc);
  EXPECT_EQ(host_.table.GlobalSettingsList, nullptr);
  EXPECT_EQ(Send(kTsl, EXTM_CHECKRECURSION, 0, 0), 1);

  RecordNode* missing = NewTocItem(folder_.file("missing.tsl"));
  RecordNode* none = nullptr;
  EXPECT_EQ(Send(kTsl, EXTM_COLLECTINPUT, reinterpret_cast<WPARAM>(missing),
                 reinterpret_cast<LPARAM>(&none)),
            0);
  EXPECT_EQ(host_.Lines("ERROR: Tessaline file"),
            Lines{"ERROR: Tessaline file " + folder_.file("missing.tsl") + " can't be read."});
  EXPECT_EQ(host_.table.TocLayoutList, openToc);
  for (RecordNode** head : {&list, &item, &missing}) host_.table.DeleteAllFromLinkedList(head);
}

// A copy of one scanned record in strings, so that whole lists compare by content and stay valid
// after the records are freed.
struct ScannedStyle {
  std::string tag, className, style;
  int level;
  bool operator==(const ScannedStyle& other) const {
    return tag == other.tag && className == other.className && style == other.style &&
           level == other.level;
  }
};

// Lets GoogleTest print a differing style as text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ScannedStyle& s) {
  return out << s.tag << "." << s.className << " '" << s.style << "' " << s.level;
}

// Keeps the order of the list, so comparisons check the order of the scan too. The level comes
// from the record's order field, not from its ClassData.
std::vector<ScannedStyle> StylesOf(const RecordNode* list) {
  std::vector<ScannedStyle> styles;
  for (; list; list = list->next) {
    const auto* data = RecordData<ClassData>(list);
    styles.push_back({data->tag, data->className, data->wordStyle, list->order});
  }
  return styles;
}

// Each part feeds one expectation below. The title loses its outer blanks and its &amp; becomes
// "&". The linked sheet stands before the style block, so p.plain comes before the page's own
// rules. The selector "p.MsoNormal, li.MsoNormal" gives two entries. The h2 rule gives "heading 2"
// at level 2, and ListBullet2 takes its name from mso-style-name. span.Hidden and @page are not
// listed. The href "part%20two.doc" comes back as "part two.doc".
const char kWordPage[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n"
    "<title> Setting &amp; up </title>\r\n"
    "<link rel=StyleSheet href=\"shared.css\">\r\n"
    "<style>\r\n<!--\r\n /* Style Definitions */\r\n"
    "p.MsoNormal, li.MsoNormal\r\n\t{mso-style-parent:\"\";\r\n\tmargin:0cm;}\r\n"
    "h2\r\n\t{mso-outline-level:2;\r\n\tfont-size:13.0pt;}\r\n"
    "p.MsoBodyText\r\n\t{margin:0cm;\r\n\tbackground:url(http://example.com/a.gif);}\r\n"
    "p.ListBullet2\r\n\t{mso-style-name:\"List Bullet 2\";}\r\n"
    "span.Hidden\r\n\t{behavior:url(#x);}\r\n"
    "@page Section1\r\n\t{size:595.3pt 841.9pt;}\r\n"
    "-->\r\n</style>\r\n</head>\r\n<body>\r\n"
    "<p class=MsoNormal>text <a href=\"part%20two.doc\" style='mso-subdocument:yes'>part</a></p>\r\n"
    "<h2>heading</h2>\r\n</body>\r\n</html>\r\n";

TEST_F(InputProcs, TheStyleScanNamesWordStylesAndListsSubdocuments) {
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("shared.css"), "p.plain {color:red}\r\n"));
  const std::string page = folder_.file("page.htm");
  ASSERT_TRUE(tsltest::WriteFileBytes(page, kWordPage));
  RecordNode* classes = nullptr;
  RecordNode* subdocuments = nullptr;
  // The request carries the addresses of the list heads, and the scan hands its results back
  // through them; what Send returns is not looked at.
  ScanInputRequest request{page.c_str(), &classes, &subdocuments};

  Send(kHtml, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));

  const std::vector<ScannedStyle> expected = {
      {"title", "Setting & up", "", 0},
      {"p", "plain", "", 0},
      {"p", "MsoNormal", "normal", 0},
      {"li", "MsoNormal", "normal", 0},
      {"h2", "", "heading 2", 2},
      {"p", "MsoBodyText", "body text", 0},
      {"p", "ListBullet2", "List Bullet 2", 0},
  };
  EXPECT_EQ(StylesOf(classes), expected);
  ASSERT_NE(subdocuments, nullptr);
  EXPECT_STREQ(RecordData<OutputFilenameData>(subdocuments)->src, "part two.doc");

  // The linked sheet is read once while modbase is loaded.
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("shared.css"), "p.changed {color:red}\r\n"));
  RecordNode* again = nullptr;
  request.headings = &again;
  Send(kHtml, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));
  // Entry 0 is the title, so entry 1 is the linked sheet's rule. It is still p.plain although the
  // file now says p.changed.
  EXPECT_EQ(StylesOf(again)[1], (ScannedStyle{"p", "plain", "", 0}));
  for (RecordNode** head : {&classes, &subdocuments, &again}) host_.table.DeleteAllFromLinkedList(head);
}

// A page, or a sheet it links, that another program holds so that it
// cannot be read is not taken for a page without styles: nothing is
// listed, the error names the file and the reason, and a sheet not read
// is read again by the next scan.
TEST_F(InputProcs, AStyleScanThatCannotReadItsFilesSaysSoAndListsNothing) {
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("shared.css"), "p.plain {color:red}\r\n"));
  const std::string page = folder_.file("page.htm");
  ASSERT_TRUE(tsltest::WriteFileBytes(page, kWordPage));
  const std::string sheet = folder_.file("shared.css");
  const std::string refusal = tsl::SystemErrorText(ERROR_SHARING_VIOLATION);
  // The sheet has to be held first. The scan that ends each round reads the sheet, and modbase
  // then keeps it, so in the other order holding the sheet would no longer make a scan fail.
  for (const std::string& held : {sheet, page}) {
    SCOPED_TRACE(held);
    host_.log.clear();
    RecordNode* classes = nullptr;
    RecordNode* subdocuments = nullptr;
    ScanInputRequest request{page.c_str(), &classes, &subdocuments};
    {
      // Share mode 0 refuses every other open for reading with a sharing violation. The inner
      // block closes the handle, so the second scan finds the file free.
      const tsl::FileHandle holder(
          CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_TRUE(holder);
      Send(kHtml, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));
    }
    EXPECT_EQ(classes, nullptr);
    EXPECT_EQ(subdocuments, nullptr);
    EXPECT_EQ(host_.log, Lines{"ERROR: Can't read the styles of the page from \"" + held + "\": " + refusal +
                               "; no styles of the page are offered"});
    // Once the file is free the scan lists the page's styles, the sheet's
    // first among them.
    Send(kHtml, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));
    // Stops the test before entry 1 is read from a list that is too short.
    ASSERT_GE(StylesOf(classes).size(), 2u);
    EXPECT_EQ(StylesOf(classes)[1], (ScannedStyle{"p", "plain", "", 0}));
    for (RecordNode** head : {&classes, &subdocuments}) host_.table.DeleteAllFromLinkedList(head);
  }
}

// Without a style sheet the scan lists the tags themselves, each once in order of first use. The
// two paragraphs, <p class=x> and <P>, become one "p" without a class, the h3 inside the comment
// does not count, and html and body are left out. The h1 gets level 0 and no style name, unlike
// the h2 of the Word page.
TEST_F(InputProcs, APlainPageListsTheElementsItUses) {
  const std::string page = folder_.file("plain.htm");
  ASSERT_TRUE(tsltest::WriteFileBytes(
      page, "<html><body><h1>A</h1><p class=x>b</p><P>c</p><!-- <h3> --><li>d</li></body></html>"));
  RecordNode* classes = nullptr;
  // This request passes no list for subdocuments; the scan has to accept null there.
  ScanInputRequest request{page.c_str(), &classes, nullptr};
  Send(kHtml, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));
  const std::vector<ScannedStyle> expected = {
      {"h1", "", "", 0}, {"p", "", "", 0}, {"li", "", "", 0}};
  EXPECT_EQ(StylesOf(classes), expected);
  host_.table.DeleteAllFromLinkedList(&classes);
}

}  // namespace
