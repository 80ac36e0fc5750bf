// The pages that go into the compiled file, in the help's code page: UTF-8
// pages are converted (characters the code page lacks as character
// references, the declared charset changed with them); pages in ASCII or
// in a code page already keep their text, and files that are no pages
// stay as written. Every page is made readable by the compiler's search
// indexer: no XML declaration, a plain body tag. The help's language is
// the one Word gave most of the pages' bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/files/temporary_file.h"
#include "common/tests/support/held_file.h"
#include "common/tests/support/names_made.h"
#include "common/text/system_error_text.h"
#include "host/tests/engine_context_double.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/help_pages.h"
#include "plugins/output/modchm/modchm.h"
#include "common/win/handles.h"

namespace {

using namespace modchm;

TEST(HelpPages, PageInCodePageConvertsTextAndDeclaration) {
  struct Case {
    const char* page;
    UINT codePage;
    const char* expected;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<html><head>"
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /></head>"
       "<body><p>Caf\xC3\xA9 \xE2\x82\xAC \xD0\x98 \xF0\x9F\x98\x80</p></body></html>",
       1252,
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<html><head>"
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" /></head>"
       "<body><p>Caf\xE9 \x80 &#1048; &#128512;</p></body></html>"},
      {"<?xml version='1.0' encoding='iso-8859-1'?><html><head><title>\xD0\x98\xD0\xB3"
       "</title></head><body>charset=utf-8 is body text</body></html>",
       1251,
       "<?xml version='1.0' encoding='windows-1251'?><html><head><title>\xC8\xE3"
       "</title></head><body>charset=utf-8 is body text</body></html>"},
      {"<html><head><meta charset=utf-8></head><body>\xE6\x97\xA5\xC3\xA9</body></html>", 932,
       "<html><head><meta charset=shift_jis></head><body>\x93\xFA&#233;</body></html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(PageInCodePage(c.page, c.codePage), c.expected);
  }
}

// A link names its file's letters beyond ASCII by the %XX escapes of their
// UTF-8, whether the page holds them as letters or as references: as a
// reference ("&#1054;") the compiler takes the "#" for an anchor and the
// file for "&", and a letter of the code page reaches it as "?". The
// text, other attributes, scripts, styles and comments keep the letters.
TEST(HelpPages, LinksNameTheirFilesInUtf8Escapes) {
  struct Case {
    const char* name;
    const char* page;
    const char* expected;
  } cases[] = {
      {"letters the code page lacks, an anchor too",
       "<a href=\"\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80.htm#\xD0\xA4\">\xD0\x9E</a>",
       "<a href=\"%D0%9E%D0%B1%D0%B7%D0%BE%D1%80.htm#%D0%A4\">&#1054;</a>"},
      {"references, in any case and quoting",
       "<A HREF='&#1054;&#x431;.htm'><IMG\r\nsrc=&#1060;.png alt=\"&#1060;\"></A>",
       "<A HREF='%D0%9E%D0%B1.htm'><IMG\r\nsrc=%D0%A4.png alt=\"&#1060;\"></A>"},
      {"a letter of the code page", "<img src=\"Caf\xC3\xA9.png\" alt=\"Caf\xC3\xA9\"/>",
       "<img src=\"Caf%C3%A9.png\" alt=\"Caf\xE9\"/>"},
      {"a page's background", "<body background=\"\xD0\xA4.gif\" lang=RU>", "<body background=\"%D0%A4.gif\" lang=RU>"},
      {"what is no link keeps its letters",
       "<!-- <a href=\"\xD0\x9E.htm\"> --><a title=\"\xD0\x9E\" href=\"javascript:show('\xD0\x9E')\">"
       "<script>var a = '<a href=\"\xD0\x9E.htm\">';</script><style>p { background: url(\xD0\x9E.png) }</style>"
       "<a href=\"a&amp;b.htm\">",
       "<!-- <a href=\"&#1054;.htm\"> --><a title=\"&#1054;\" href=\"javascript:show('&#1054;')\">"
       "<script>var a = '<a href=\"&#1054;.htm\">';</script><style>p { background: url(&#1054;.png) }</style>"
       "<a href=\"a&amp;b.htm\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PageInCodePage(c.page, 1252), c.expected);
  }
}

TEST(HelpPages, TheIndexerGetsAPlainBodyAndNoDeclaration) {
  struct Case {
    const char* name;
    const char* page;
    const char* expected;
  } cases[] = {
      {"the topic writer's body: class and handlers move into a script at the body's start",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<!DOCTYPE html>\r\n<html>\r\n  <head>\r\n"
       "    <title>T</title>\r\n  </head>\r\n  <body class=\"tslmain\" "
       "onbeforeprint=\"JavaScript:TessalineOnBeforePrint();\" "
       "onload=\"TessalineShowHide();TessalineBanner(1);\">\r\n<p>Words</p></body></html>",
       "<!DOCTYPE html>\r\n<html>\r\n  <head>\r\n    <title>T</title>\r\n  </head>\r\n  <body>\r\n"
       "<script type=\"text/javascript\">\r\n"
       "window.onbeforeprint = new Function(\"TessalineOnBeforePrint();\");\r\n"
       "window.onload = function () {\r\n"
       "  document.body.className = \"tslmain\";\r\n"
       "  new Function(\"TessalineShowHide();TessalineBanner(1);\")();\r\n"
       "};\r\n</script>\r\n\r\n<p>Words</p></body></html>"},
      {"references and quotes in values stay inside the script's strings",
       "<html><head></head><BODY style=\"background:url(&#34;a b.png&#34;)\" "
       "onload=\"show('&#60;/script&#62;')\"><p>x</p></BODY></html>",
       "<html><head></head><body>\r\n<script type=\"text/javascript\">\r\nwindow.onload = function () {\r\n"
       "  document.body.setAttribute(\"style\", \"background:url(\\\"a b.png\\\")\");\r\n"
       "  new Function(\"show(\\'<\\x2Fscript>\\')\")();\r\n};\r\n</script>\r\n<p>x</p></BODY></html>"},
      {"a plain body and a page without head or body stay",
       "<html><head></head><body><p>x</p></body></html>", "<html><head></head><body><p>x</p></body></html>"},
      {"only the page's own body tag counts", "<p>&lt;body class=x&gt; <bodyguard a=1></p>",
       "<p>&lt;body class=x&gt; <bodyguard a=1></p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PageForIndexer(c.page), c.expected);
  }
}

TEST(HelpPages, BuildPagesGoInInTheHelpCodePage) {
  enginetest::BuildDouble build;
  ASSERT_TRUE(build.ok());
  hosttest::HostBinding& host = build.host();
  SetTable(&host.table);
  lstrcpyA(RecordData<GlobalPropertiesData>(build.global())->ext, ".htm");
  CreateDirectoryA((build.output() + "Sub").c_str(), nullptr);
  struct File {
    const char* listed;  // as the output-file list names it
    const char* onDisk;
    std::string bytes;
    std::string expected;
  } files[] = {
      {"Caf\xC3\xA9.htm", "Caf\xC3\xA9.htm",
       "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>Caf\xC3\xA9 \xD0\x98</p>",
       "<p>Caf\xE9 &#1048;</p>"},
      {"./Sub/page.HTML", "Sub\\page.HTML", "<p>\xE2\x82\xAC</p>", "<p>\x80</p>"},
      // Already in a code page (no UTF-8): the text is kept.
      {"older.htm", "older.htm", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>Caf\xE9</p>",
       "<p>Caf\xE9</p>"},
      // ASCII pages keep their text and lose their declaration.
      {"plain.htm", "plain.htm",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<html><head></head><body class=\"tslmain\">"
       "<p>&#233;</p></body></html>",
       "<html><head></head><body>\r\n<script type=\"text/javascript\">\r\nwindow.onload = function () {\r\n"
       "  document.body.className = \"tslmain\";\r\n};\r\n</script>\r\n"
       "<p>&#233;</p></body></html>"},
      // An ASCII page whose link names its file by references.
      {"refs.htm", "refs.htm", "<p><a href=\"&#1054;.htm\">&#1054;</a></p>",
       "<p><a href=\"%D0%9E.htm\">&#1054;</a></p>"},
      // No page: a style sheet and a text file stay in UTF-8.
      {"manual.css", "manual.css", "p { font-family: \"Caf\xC3\xA9\"; }",
       "p { font-family: \"Caf\xC3\xA9\"; }"},
      {"./Sub/notes.txt", "Sub\\notes.txt", "Caf\xC3\xA9", "Caf\xC3\xA9"},
  };
  RecordNode* list = nullptr;
  for (File& f : files) {
    tsltest::WriteFileBytes(build.output() + f.onDisk, f.bytes);
    auto* entry = static_cast<RecordNode*>(
        host.table.AllocateMemory(static_cast<int>(sizeof(RecordNode) + sizeof(OutputFileEntry))));
    entry->type = REC_OUTPUT_FILENAME;
    lstrcpyA(RecordData<OutputFileEntry>(entry)->path, f.listed);
    host.table.AppendToLinkedList(&list, nullptr, entry, nullptr);
  }
  build.context()->outputFiles = list;

  int converted = -1;
  const tsltest::NamesMade made = tsltest::NamesMadeDuring(
      build.output().substr(0, build.output().size() - 1),
      [&] { converted = ConvertPagesToHelpCodePage(build.context()); });
  EXPECT_EQ(converted, 1);
  for (const File& f : files)
    EXPECT_EQ(build.Read(f.onDisk), f.expected) << f.listed;
  EXPECT_TRUE(host.Lines("ERROR: ").empty());
  // Nothing is left beside the pages.
  EXPECT_FALSE(tsltest::FileExists(build.output() + "Caf\xC3\xA9.$$$"));
  // Nor did an unfinished page ever stand among them (where a build
  // stopped while it wrote would have left it): each is made in the
  // staging folder and takes its name whole.
  ASSERT_TRUE(made.watched);
  for (const std::string& name : made.names) EXPECT_EQ(name.find(".$$$"), std::string::npos) << name;
  // The staging folder is made once for all the pages of a folder, not
  // anew for each (under Wine a name not there costs a reading of the
  // whole folder), and goes with the last page.
  EXPECT_EQ(std::count(made.names.begin(), made.names.end(), tsl::kStagingFolderName), 1);
  for (const char* folder : {"", "Sub\\"})
    EXPECT_FALSE(tsltest::FileExists(build.output() + folder + tsl::kStagingFolderName)) << folder;

  build.context()->outputFiles = nullptr;
  host.table.DeleteAllFromLinkedList(&list);
  SetTable(nullptr);
}

// A page that cannot be replaced (marked read-only, or held open by another
// program, which the system refuses only when the new page would take its
// place) stays as it was, in UTF-8, with nothing of the new page left
// beside it; the step names the page with the reason and fails.
TEST(HelpPages, APageThatCannotBeReplacedStaysWhole) {
  const std::string page = "<p>Caf\xC3\xA9</p>";
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "marked read-only" : "held open");
    enginetest::BuildDouble build;
    ASSERT_TRUE(build.ok());
    hosttest::HostBinding& host = build.host();
    SetTable(&host.table);
    lstrcpyA(RecordData<GlobalPropertiesData>(build.global())->ext, ".htm");
    const std::string path = build.output() + "page.htm";
    ASSERT_TRUE(tsltest::WriteFileBytes(path, page));
    auto* entry = static_cast<RecordNode*>(
        host.table.AllocateMemory(static_cast<int>(sizeof(RecordNode) + sizeof(OutputFileEntry))));
    entry->type = REC_OUTPUT_FILENAME;
    lstrcpyA(RecordData<OutputFileEntry>(entry)->path, "page.htm");
    build.context()->outputFiles = entry;
    const std::vector<std::string> before = tsltest::ListFolder(build.output());

    tsltest::HeldFile held(readOnly ? std::string() : path);
    std::string reason = tsl::kFileReadOnlyText;
    if (readOnly) {
      ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    } else {
      ASSERT_TRUE(held.held());
      reason = held.ReplaceRefusal();
      ASSERT_NE(reason, "");
    }
    EXPECT_EQ(ConvertPagesToHelpCodePage(build.context()), 0);
    held.Release();
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(host.Lines("ERROR: "), std::vector<std::string>{"ERROR: Can't create \"" + path + "\": " + reason});
    EXPECT_EQ(build.Read("page.htm"), page);
    EXPECT_EQ(tsltest::ListFolder(build.output()), before);

    build.context()->outputFiles = nullptr;
    host.table.DeleteAllFromLinkedList(&entry);
    SetTable(nullptr);
  }
}

// A page that cannot be read (a folder took its name, or another program
// holds it open for itself alone) is named with the system's reason, the
// step fails, and the pages after it are still readied.
TEST(HelpPages, APageThatCannotBeReadIsReportedAndTheOthersConverted) {
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder of the page's name" : "held open without sharing");
    enginetest::BuildDouble build;
    ASSERT_TRUE(build.ok());
    hosttest::HostBinding& host = build.host();
    SetTable(&host.table);
    lstrcpyA(RecordData<GlobalPropertiesData>(build.global())->ext, ".htm");
    const std::string unreadable = build.output() + "first.htm";
    const std::string converted = "<p>Caf\xC3\xA9</p>";
    ASSERT_TRUE(tsltest::WriteFileBytes(build.output() + "second.htm", converted));
    tsl::FileHandle held;
    if (folder) {
      ASSERT_TRUE(CreateDirectoryA(unreadable.c_str(), nullptr));
    } else {
      ASSERT_TRUE(tsltest::WriteFileBytes(unreadable, converted));
      held.reset(CreateFileA(unreadable.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_TRUE(held);
    }
    // The system's words for the refusal, found by trying to read it.
    HANDLE probe = CreateFileA(unreadable.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD refusal = GetLastError();
    ASSERT_EQ(probe, INVALID_HANDLE_VALUE);
    const std::string reason = tsl::SystemErrorText(refusal);
    ASSERT_NE(reason, "");
    RecordNode* list = nullptr;
    for (const char* listed : {"first.htm", "second.htm"}) {
      auto* entry = static_cast<RecordNode*>(
          host.table.AllocateMemory(static_cast<int>(sizeof(RecordNode) + sizeof(OutputFileEntry))));
      entry->type = REC_OUTPUT_FILENAME;
      lstrcpyA(RecordData<OutputFileEntry>(entry)->path, listed);
      host.table.AppendToLinkedList(&list, nullptr, entry, nullptr);
    }
    build.context()->outputFiles = list;

    EXPECT_EQ(ConvertPagesToHelpCodePage(build.context()), 0);
    held.reset();
    EXPECT_EQ(host.Lines("ERROR: "),
              std::vector<std::string>{"ERROR: Can't read \"" + unreadable + "\": " + reason});
    EXPECT_EQ(build.Read("second.htm"), "<p>Caf\xE9</p>");
    if (!folder) {
      EXPECT_EQ(build.Read("first.htm"), converted);
    }

    build.context()->outputFiles = nullptr;
    host.table.DeleteAllFromLinkedList(&list);
    SetTable(nullptr);
  }
}

// The bodies of the contents' topic pages as the topic writer writes
// them, Word's language tag kept; a topic without a page on disk counts
// for nothing.
TEST(HelpPages, TheHelpsLanguageIsTheLanguageOfMostPages) {
  struct Case {
    const char* name;
    std::vector<const char*> bodies;  // nullptr: the topic's page is missing
    LCID expected;
    UINT codePage;
  } cases[] = {
      {"Russian pages", {"lang=\"RU\"", "class=\"tslmain\" lang=\"RU\""}, 0x419, 1251},
      {"most pages win", {"lang=\"EN-US\"", "lang=\"de\"", "lang=\"DE\""}, 0x407, 1252},
      {"the first language met wins a tie", {"lang=\"FR\"", "lang=\"RU\""}, 0x40C, 1252},
      {"a country given", {"lang=\"ZH-CN\""}, 0x804, 936},
      {"no page names one", {"class=\"tslmain\"", ""}, 0x409, 1252},
      {"tags Windows does not know count for nothing",
       {"lang=\"X-NONE\"", "lang=\"no such\"", "lang=\"\"", "lang=\"EL\""},
       0x408,
       1253},
      {"a missing page counts for nothing", {nullptr, nullptr, "lang=\"RU\""}, 0x419, 1251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::BuildDouble build;
    ASSERT_TRUE(build.ok());
    SetTable(&build.host().table);
    int number = 0;
    for (const char* body : c.bodies) {
      const std::string file = "topic" + std::to_string(++number) + ".htm";
      build.AddTopic("Topic", file.c_str(), 1);
      if (body)
        tsltest::WriteFileBytes(build.output() + file,
                                std::string("<html><head><title>Topic</title></head>\r\n  <body ") +
                                    body + ">\r\n<p>Words</p></body></html>");
    }
    EXPECT_EQ(LanguageOfPages(build.context()), c.expected);
    SetHelpLanguage(LanguageOfPages(build.context()));
    EXPECT_EQ(HelpCodePage(), c.codePage);
    SetHelpLanguage(kDefaultHelpLanguage);
    SetTable(nullptr);
  }
}

// The project file's language line names the language as the compiler
// and viewers read it: the number first.
TEST(HelpPages, TheLanguageLineNamesTheNumberAndTheLanguage) {
  EXPECT_EQ(HelpLanguageValue(0x409), "0x409 English (United States)");
  EXPECT_EQ(HelpLanguageValue(0x419), "0x419 Russian (Russia)");
}

}  // namespace
