// The collection files written from builds made by hand: the compile
// options, the split of the index into its K, A and F files and the
// nesting of keyword levels, the contents tree, the attribute and include
// files, and texts that must reach the viewer as they were written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/taken_name.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "plugins/output/modhelp2/tests/help2_double.h"

namespace {

using namespace modhelp2;
using h2test::Help2Double;

// Each line gets its own line end, so that a failed comparison shows the texts line by line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A collection file whose name is taken while it is written (after its
// folder was listed: a file marked read-only, a folder) is refused when it
// would take the name: what holds the name stays, and the file is reported
// as its open would have reported it, with the reason.
TEST(Collection, ANameTakenWhileAFileIsWrittenIsReportedWithTheReason) {
  for (const tsltest::TakenNameCase& c : tsltest::TakenNameCases()) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh double, so the error lines read below come from this case alone.
    Help2Double help;
    ASSERT_TRUE(help.ok());
    const std::string path = help.build().output() + "manual.HxC";
    CollectionFile file;
    ASSERT_TRUE(file.Open(help.context(), "manual.HxC", IDS_CREATING_COLLECTION, "<!DOCTYPE HelpCollection>"));
    file.Empty("HelpCollection", nullptr);
    // The name is taken between Open and Close, so Open succeeds and only Close can notice it.
    ASSERT_TRUE(tsltest::TakeName(path, c.folder));
    EXPECT_FALSE(file.Close());
    // The whole list is compared: exactly one error, with the full path and the reason that
    // belongs to the case.
    EXPECT_EQ(help.build().host().Lines("ERROR: "),
              std::vector<std::string>{"ERROR: Can't create \"" + path + "\": " + c.reason});
    EXPECT_TRUE(tsltest::NameStillTaken(path, c.folder));
  }
}

// Bit 0 of the record asks for the separate index (HxiHxs) and bit 1 for the full-text index, so
// the value 3 asks for both.
TEST(Collection, CompileOptionsFollowTheOptionsRecord) {
  struct Case {
    uint32_t attrib;
    const char* options;
  } cases[] = {
      {0, "  <CompilerOptions CompileResult=\"Hxs\" OutputFile=\"guide.HxS\" CreateFullTextIndex=\"No\">"},
      {1, "  <CompilerOptions CompileResult=\"HxiHxs\" OutputFile=\"guide.HxS\" CreateFullTextIndex=\"No\">"},
      {3,
       "  <CompilerOptions CompileResult=\"HxiHxs\" OutputFile=\"guide.HxS\" CreateFullTextIndex=\"Yes\" "
       "StopWordFile=\"/guide.stp\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attrib);
    Help2Double help;
    ASSERT_TRUE(help.ok());
    // The project name gives every file its name, here guide.HxC, guide_K.HxK and so on, so it is
    // set before anything is written.
    help.SetProject("guide");
    // The project's own stop-word file comes first.
    tsltest::WriteFileBytes(help.build().folder() + "\\guide.stp", "the\r\n");
    help.found().options->attrib = c.attrib;
    help.build().AddTopic("First", "first.htm", 1);
    ASSERT_TRUE(WriteHxcCollection(help.context()));
    const std::vector<std::string> expected = {
        "<HelpCollection DTDVersion=\"1.0\" LangId=\"1033\" Title=\"First\" Font=\"MS Sans Serif,8,0\">",
        c.options,
        "    <IncludeFile File=\"guide.HxF\" />",
        "  </CompilerOptions>",
        "  <AttributeDef File=\"guide.HxA\" />",
        "  <TOCDef File=\"guide.HxT\" />",
        "  <KeywordIndexDef File=\"guide_K.HxK\" />",
        "  <KeywordIndexDef File=\"guide_A.HxK\" />",
        "  <KeywordIndexDef File=\"guide_F.HxK\" />",
        "  <ItemMoniker Name=\"!DefaultTOC\" ProgId=\"HxDs.HxHierarchy\" InitData=\"guide\" />",
        "  <ItemMoniker Name=\"!DefaultFullTextSearch\" ProgId=\"HxDs.HxFullTextSearch\" InitData=\"FTS\" />",
        "  <ItemMoniker Name=\"!DefaultKeywordIndex\" ProgId=\"HxDs.HxIndex\" InitData=\"K\" />",
        "  <ItemMoniker Name=\"!DefaultAssociativeIndex\" ProgId=\"HxDs.HxIndex\" InitData=\"A\" />",
        "  <ItemMoniker Name=\"!DefaultContextWindowIndex\" ProgId=\"HxDs.HxIndex\" InitData=\"F\" />",
    };
    const std::string text = help.Read("guide.HxC");
    // rfind with position 0 matches only at the start, so the declaration and the DOCTYPE must be
    // the file's first two lines.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n"
                         "<!DOCTYPE HelpCollection SYSTEM \"MS-Help://Hx/Resources/HelpCollection.DTD\">\r\n",
                         0),
              0u);
    std::vector<std::string> lines = help.Body("guide.HxC");
    lines.insert(lines.begin(), "<HelpCollection DTDVersion=\"1.0\" LangId=\"1033\" Title=\"First\" Font=\"MS Sans Serif,8,0\">");
    EXPECT_EQ(Joined(lines), Joined(expected));
    const bool stopWords = (c.attrib & H2OPTIONS_FULL_TEXT) != 0;
    // The stop-word file exists in every case, but it is copied only when the full-text index is
    // asked for.
    EXPECT_EQ(help.build().copies.size(), stopWords ? 1u : 0u);
    if (stopWords) {
      EXPECT_EQ(help.build().copies[0], "|" + help.build().folder() + "\\guide.stp");
    }
  }
}

// Keywords by kind: "" and "K" in the K file, "A" and "F" in their own;
// levels nest; a heading holds the jumps of every entry below it; the F
// file also lists bookmarks, except those whose names begin with "_".
TEST(Collection, IndexFilesSplitAndNestTheKeywords) {
  Help2Double help;
  ASSERT_TRUE(help.ok());
  help.SetProject("guide");
  RecordNode* one = help.build().AddTopic("One", "one.htm", 1);
  // Two is a child of One and lies in a subfolder. Its jumps show that the walk reaches nested
  // topics and that the Url drops the folder.
  RecordNode* two = help.build().AddTopic("Two", "sub\\two.htm", 2, one);
  RecordNode* three = help.build().AddTopic("Three", "three.htm", 1);
  // The keywords stand in sorted order, as the writer nests only neighbouring entries.
  const struct {
    const char* keyword;
    const char* kind;
    std::vector<RecordNode*> topics;
  } keywords[] = {
      {"Alpha", "A", {one}},
      {"Context", "F", {three}},
      {"Nobody", "", {}},
      {"Printing", "", {one}},
      {"Printing, Setup", "K", {two, three}},
      {"Zebra, Stripes, Black", "", {three}},
  };
  for (const auto& k : keywords) {
    RecordNode* entry = help.AddKeyword(k.keyword, k.kind);
    // Makes the topic refer to the entry; the jumps expected below follow from these references
    // alone.
    for (RecordNode* topic : k.topics) Help2Double::Refer(topic, entry);
  }
  help.AddBookmark("_Toc123", one);
  help.AddBookmark("Setup_options", two);
  // Writing the collection also writes the three index files that are read below.
  ASSERT_TRUE(WriteHxcCollection(help.context()));

  // "Nobody" is written though no topic refers to it. "Printing" is a keyword of its own, so it
  // holds only its own jump and stays open for Setup. "Zebra" and "Stripes" are headings only, so
  // each repeats the jump of the entry below it.
  EXPECT_EQ(Joined(help.Body("guide_K.HxK")),
            "  <Keyword Term=\"Nobody\">\n"
            "  </Keyword>\n"
            "  <Keyword Term=\"Printing\">\n"
            "    <Jump Url=\"one.htm\" />\n"
            "    <Keyword Term=\"Setup\">\n"
            "      <Jump Url=\"two.htm\" />\n"
            "      <Jump Url=\"three.htm\" />\n"
            "    </Keyword>\n"
            "  </Keyword>\n"
            "  <Keyword Term=\"Zebra\">\n"
            "    <Jump Url=\"three.htm\" />\n"
            "    <Keyword Term=\"Stripes\">\n"
            "      <Jump Url=\"three.htm\" />\n"
            "      <Keyword Term=\"Black\">\n"
            "        <Jump Url=\"three.htm\" />\n"
            "      </Keyword>\n"
            "    </Keyword>\n"
            "  </Keyword>\n");
  // The kind "A" entry appears here and not in the K file.
  EXPECT_EQ(Joined(help.Body("guide_A.HxK")),
            "  <Keyword Term=\"Alpha\">\n"
            "    <Jump Url=\"one.htm\" />\n"
            "  </Keyword>\n");
  // Bookmarks follow the F keywords, so Setup_options comes after Context. _Toc123 is missing
  // because of its underscore.
  EXPECT_EQ(Joined(help.Body("guide_F.HxK")),
            "  <Keyword Term=\"Context\">\n"
            "    <Jump Url=\"three.htm\" />\n"
            "  </Keyword>\n"
            "  <Keyword Term=\"Setup_options\">\n"
            "    <Jump Url=\"two.htm\" />\n"
            "  </Keyword>\n");
  // The A index is marked as not visible; the last check below shows that the K index is.
  const std::string head = help.Read("guide_A.HxK");
  EXPECT_NE(head.find("<HelpIndex Name=\"A\" DTDVersion=\"1.0\" Visible=\"No\" LangId=\"1033\" "
                      "Font=\"MS Sans Serif\" FontSize=\"8\">"),
            std::string::npos)
      << head;
  EXPECT_NE(help.Read("guide_K.HxK").find("Visible=\"Yes\""), std::string::npos);
}

TEST(Collection, ContentsNestAndNameTheirIcons) {
  struct Case {
    uint32_t attrib;
    const char* icon;
  } cases[] = {{0, "Book"}, {H2TOC_FOLDER_ICONS, "Folder"}};
  for (const Case& c : cases) {
    Help2Double help;
    ASSERT_TRUE(help.ok());
    help.SetProject("guide");
    // The flag is set in the record that the writer finds, before the file is written.
    help.found().toc->attrib = c.attrib;
    RecordNode* one = help.build().AddTopic("One", "one.htm", 1);
    help.build().AddTopic("Two", "sub\\two.htm", 2, one);
    std::string name;
    // The language is passed in here, so this test needs no page files to read it from.
    ASSERT_TRUE(WriteHxtToc(help.context(), tslplugin::kDefaultHelpLanguage, &name));
    EXPECT_EQ(name, "guide.HxT");
    const std::string text = help.Read(name);
    EXPECT_NE(text.find(std::string("<HelpTOC DTDVersion=\"1.0\" LangId=\"1033\" Font=\"MS Sans Serif\" "
                                    "FontSize=\"8\" ParentNodeIcon=\"") +
                        c.icon + "\">"),
              std::string::npos)
        << text;
    // One has a child and is written as a start and an end tag; Two has none and is an empty
    // element. The page in the folder "sub" is named without it.
    EXPECT_EQ(Joined(help.Body(name)),
              "  <HelpTOCNode Title=\"One\" Url=\"one.htm\">\n"
              "    <HelpTOCNode Title=\"Two\" Url=\"two.htm\" />\n"
              "  </HelpTOCNode>\n");
  }
}

// The collection, contents and index files name the language Word gave
// most of the topic pages, so that the viewer files the help under it.
TEST(Collection, EveryFileNamesTheLanguageOfThePages) {
  // Russian wins with two pages of three, "DE" and "de" count as the same language, and British
  // English keeps its own number, 2057. Where no page names a language the files say 1033.
  struct Case {
    const char* name;
    std::vector<const char*> bodies;  // the topic pages' body attributes
    const char* langId;
  } cases[] = {
      {"Russian pages", {"lang=\"RU\"", "class=\"tslmain\" lang=\"RU\"", "lang=\"EN-US\""}, "1049"},
      {"German pages", {"lang=\"DE\"", "lang=\"de\""}, "1031"},
      {"English (United Kingdom) pages", {"lang=\"EN-GB\""}, "2057"},
      {"no page names one", {"class=\"tslmain\"", ""}, "1033"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Help2Double help;
    ASSERT_TRUE(help.ok());
    help.SetProject("guide");
    // Numbers the pages topic1.htm, topic2.htm and so on, so that each topic of a case has its own
    // file.
    int number = 0;
    for (const char* body : c.bodies) {
      const std::string file = "topic" + std::to_string(++number) + ".htm";
      help.build().AddTopic("Topic", file.c_str(), 1);
      // The page must exist in the output folder under its topic's file name, since the language
      // comes from its body tag.
      tsltest::WriteFileBytes(help.build().output() + file,
                              std::string("<html><head><title>Topic</title></head>\r\n  <body ") +
                                  body + ">\r\n<p>Words</p></body></html>");
    }
    ASSERT_TRUE(WriteHxcCollection(help.context()));
    for (const char* file : {"guide.HxC", "guide.HxT", "guide_K.HxK", "guide_A.HxK", "guide_F.HxK"}) {
      SCOPED_TRACE(file);
      const std::string text = help.Read(file);
      const size_t at = text.find(" LangId=\"");
      ASSERT_NE(at, std::string::npos) << text;
      // The searched text is nine characters long, a blank, LangId, the equals sign and the quote,
      // so the value starts at at + 9 and runs to the next quote.
      EXPECT_EQ(text.substr(at + 9, text.find('"', at + 9) - at - 9), c.langId);
      // A second LangId further on could name another language, so each file may have only one.
      EXPECT_EQ(text.find("LangId=", at + 9), std::string::npos) << text;
    }
  }
}

// Metas of the project, then of the topics' page styles, name the
// attributes: the first of each name, not http-equiv, not empty.
TEST(Collection, AttributeFileNamesEachMetaOnce) {
  Help2Double help;
  ASSERT_TRUE(help.ok());
  help.SetProject("guide");
  CallbackTable& table = help.build().host().table;
  // Returns the owner's meta folder, or appends a new one if it has none, so that an owner doesn't
  // get two.
  auto folderUnder = [&](RecordNode* owner) {
    for (RecordNode* child = owner->child; child; child = child->next) {
      if (child->type == REC_META_TAGS) return child;
    }
    auto* folder = static_cast<RecordNode*>(table.AllocateMemory(sizeof(RecordNode)));
    folder->type = REC_META_TAGS;
    table.AppendToLinkedList(&owner->child, owner, folder, nullptr);
    return folder;
  };
  auto meta = [&](RecordNode* folder, int kind, const char* name, const char* content) {
    // The record's data lies directly behind its node, so one allocation has to hold both.
    auto* record = static_cast<RecordNode*>(table.AllocateMemory(sizeof(RecordNode) + sizeof(MetaData)));
    record->type = REC_META;
    // Kind 0 is an ordinary meta and kind 1 an http-equiv one.
    RecordData<MetaData>(record)->kind = kind;
    lstrcpyA(RecordData<MetaData>(record)->name, name);
    lstrcpyA(RecordData<MetaData>(record)->content, content);
    table.AppendToLinkedList(&folder->child, folder, record, nullptr);
  };
  RecordNode* project = folderUnder(help.build().global());
  // Of these three only DocSet may reach the file: Refresh is an http-equiv meta and Empty has no
  // content.
  meta(project, 0, "DocSet", "R&D");
  meta(project, 1, "Refresh", "5");
  meta(project, 0, "Empty", "");
  RecordNode* style = static_cast<RecordNode*>(table.AllocateMemory(sizeof(RecordNode) + sizeof(ClassData)));
  style->type = REC_CLASS;
  // The style hangs in a list of the test's own, outside the build, so the test has to free it at
  // the end.
  RecordNode* styles = nullptr;
  table.AppendToLinkedList(&styles, nullptr, style, nullptr);
  RecordNode* own = folderUnder(style);
  // Differs from the project's DocSet only in case. The project's metas come first, so "other"
  // must not appear.
  meta(own, 0, "docset", "other");
  meta(own, 0, "Product", "Tessaline");
  RecordNode* topic = help.build().AddTopic("One", "one.htm", 1);
  // This pointer is the writer's only way to the style and its metas.
  RecordData<TopicRecord>(topic)->pageStyle = style;

  std::string name;
  ASSERT_TRUE(WriteHxaAttributes(help.context(), &name));
  // Two names are left, the project's before the style's, and the ampersand of "R&D" is written as
  // a numeric reference.
  EXPECT_EQ(Joined(help.Body(name)),
            "  <AttName Name=\"DocSet\" Display=\"No\">\n"
            "    <AttVal Name=\"R&#38;D\"  Display=\"No\" />\n"
            "  </AttName>\n"
            "  <AttName Name=\"Product\" Display=\"No\">\n"
            "    <AttVal Name=\"Tessaline\"  Display=\"No\" />\n"
            "  </AttName>\n");
  // Freed only after the writer has run, because the topic points to the style until then.
  table.DeleteAllFromLinkedList(&styles);
}

// A project named "R&D" whose titles and keywords hold characters of the
// files' code page and beyond it: every file stays readable XML and keeps
// each character (the bytes of Windows-1252, references beyond it). The
// collection goes to the artifacts folder for help2_collection_check.
TEST(Collection, TextsKeepEveryCharacter) {
  Help2Double help;
  ASSERT_TRUE(help.ok());
  help.SetProject("R&D");
  // The texts are given as UTF-8: the bytes C3 A9 are an e with an acute accent, which
  // Windows-1252 holds as the single byte E9.
  RecordNode* one = help.build().AddTopic("Caf\xC3\xA9 <tips>", "caf\xC3\xA9.htm", 1);
  // The bytes CE A9 are the Greek capital omega, character 937. Windows-1252 has no such letter,
  // so the files must hold "&#937;".
  RecordNode* two = help.build().AddTopic("\xCE\xA9 \"quoted\"", "omega.htm", 2, one);
  // The keyword has two levels, so the heading tests a reference and the leaf a byte of the code
  // page.
  Help2Double::Refer(two, help.AddKeyword("\xCE\xA9, caf\xC3\xA9"));
  // The leading "./" must be gone from the include file, while the blank in the name stays.
  help.AddOutputFile("./Images/x y.png");
  ASSERT_TRUE(WriteHxcCollection(help.context()));
  // Markup characters in titles become numeric references as well: 60 and 62 for the angle
  // brackets, 34 for the quote.
  EXPECT_EQ(Joined(help.Body("R&D.HxT")),
            "  <HelpTOCNode Title=\"Caf\xE9 &#60;tips&#62;\" Url=\"caf\xE9.htm\">\n"
            "    <HelpTOCNode Title=\"&#937; &#34;quoted&#34;\" Url=\"omega.htm\" />\n"
            "  </HelpTOCNode>\n");
  // The topic refers to the leaf only, yet its jump also stands under the omega heading.
  EXPECT_EQ(Joined(help.Body("R&D_K.HxK")),
            "  <Keyword Term=\"&#937;\">\n"
            "    <Jump Url=\"omega.htm\" />\n"
            "    <Keyword Term=\"caf\xE9\">\n"
            "      <Jump Url=\"omega.htm\" />\n"
            "    </Keyword>\n"
            "  </Keyword>\n");
  const std::string list = help.Read("R&D.HxF");
  EXPECT_NE(list.find("<File Url=\"Images/x y.png\" />"), std::string::npos) << list;
  // The style sheet is named after the project, so its ampersand has to be escaped in the Url too.
  EXPECT_NE(list.find("<File Url=\"R&#38;D.css\" />"), std::string::npos) << list;

  const std::string kept = tsltest::ArtifactPath("help2_writers");
  // The folder is cleared first, so that files of an earlier run don't mix with this collection.
  ASSERT_TRUE(DeleteDirectory(kept.c_str())) << kept;
  EXPECT_EQ(CopyDirectory(help.build().output().c_str(), kept.c_str()), 0);
}

}  // namespace
