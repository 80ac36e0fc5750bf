// The publishing project file: what modbase writes, reads back and writes
// again byte for byte, including what no loaded module knows; newer files
// refused; saves that fail keeping the old file; damaged files refused with
// a report and without touching the open project.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "host_binding.h"
#include "interfaces/record_flags.h"

namespace {

using hosttest::HostBinding;

std::string TestsFolder() {
  std::string path = TSL_HOST_TESTS_DIR;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// Compares with the golden file of that name; a missing one is a failure.
void ExpectGolden(const std::string& name, const std::string& bytes) {
  const std::string path = TestsFolder() + "\\golden\\" + name;
  ASSERT_TRUE(tsltest::FileExists(path)) << "missing golden file " << path;
  EXPECT_EQ(tsltest::ReadFileBytes(path), bytes) << "differs from " << path;
}

// A host's progress window whose drawing ends with an error of its own
// cleared, as window calls may.
void TSL_API ProgressLeavingNoError(LPCSTR, int, int, HINSTANCE, UINT) { SetLastError(ERROR_SUCCESS); }

class ProjectFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1);
    host_.LoadModules();
  }

  RecordNode* Create(int type, WPARAM wParam, RecordNode* parent) {
    RecordHandler* handler = host_.table.GetRecordHandlerPntr(type);
    return reinterpret_cast<RecordNode*>(
        SendRecordMessage(handler, nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(parent)));
  }
  RecordNode* Find(RecordNode* first, int type) {
    return host_.table.FindInLinkedList(first, FindRecordType, 0, type);
  }

  // A project made the way the editors make one.
  void BuildProject() {
    RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
    ASSERT_NE(global, nullptr);
    RecordNode* meta = Create(REC_META, 0, Find(global->child, REC_META_TAGS));
    lstrcpyA(RecordData<MetaData>(meta)->content, "a \"quoted\" & <b> caf\xC3\xA9");
    Create(REC_TARGET, reinterpret_cast<WPARAM>("main"), Find(global->child, REC_TARGETS));
    Create(REC_HEADFOOT, reinterpret_cast<WPARAM>(host_.table.GetModulePntr(1, 9)),
           Find(global->child, REC_FOOTERS));

    RecordNode* toc = Create(REC_TABLE_OF_CONTENTS, 0, nullptr);
    RecordNode* item = Create(REC_TOC_ITEM, 1, toc);
    auto* data = RecordData<TocItemData>(item);
    lstrcpyA(data->title, "Getting started");
    lstrcpyA(data->src, folder_.file("start.htm").c_str());
    data->module = 1;
    data->item = 5;
    Create(REC_TOPIC, 0, item);

    RecordNode* pageStyles = Find(data->fileLayout, REC_PAGE_STYLES);
    ASSERT_NE(pageStyles, nullptr);
    RecordNode style{};
    struct {
      RecordNode node;
      ClassData data;
    } templ{};
    templ.node.type = REC_CLASS;
    templ.node.order = 1;
    lstrcpyA(templ.data.tag, "h1");
    lstrcpyA(templ.data.wordStyle, "heading 1");
    (void)style;
    RecordNode* mapping = Create(REC_CLASS, reinterpret_cast<WPARAM>(&templ.node), pageStyles);
    RecordNode* rules = host_.table.FindProperty(mapping, REC_CSS_RULES);
    ASSERT_NE(rules, nullptr);
    RecordNode* color = Create(REC_CSS_RULE, 0, rules);
    lstrcpyA(RecordData<CssRuleData>(color)->name, "color");
    lstrcpyA(RecordData<CssRuleData>(color)->value, "#FF0000");
    RecordNode* empty = Create(REC_CSS_RULE, 0, rules);
    lstrcpyA(RecordData<CssRuleData>(empty)->name, "margin-left");

    RecordNode* pattern = Create(REC_PATTERN, 0, Find(data->fileLayout, REC_CHAR_STYLES));
    lstrcpyA(RecordData<PatternData>(pattern)->className, "pattern_1");
  }

  std::string Write(const std::string& name) {
    const std::string path = folder_.file(name);
    EXPECT_NE(host_.WriteProject(path), 0) << name;
    return tsltest::ReadFileBytes(path);
  }

  tsltest::TempDir folder_;
  HostBinding host_;
};

TEST_F(ProjectFile, AProjectWrittenReadAndWrittenAgainIsTheSame) {
  BuildProject();
  const std::string first = Write("first.tsl");
  ExpectGolden("created.tsl", first);
  EXPECT_EQ(first.find("margin-left"), std::string::npos);  // empty css-rule left out

  ASSERT_EQ(host_.ReadProject(folder_.file("first.tsl")), 1);
  EXPECT_EQ(Write("second.tsl"), first);
  EXPECT_TRUE(host_.Lines("ERROR: ").empty());
}

TEST_F(ProjectFile, ARecordMarkedToSkipIsLeftOutOfOneSave) {
  BuildProject();
  RecordNode* global = Find(host_.table.GlobalSettingsList, REC_GLOBAL_PROPERTIES);
  ASSERT_NE(global, nullptr);
  RecordNode* meta = Find(Find(global->child, REC_META_TAGS)->child, REC_META);
  ASSERT_NE(meta, nullptr);
  // Both passes of the save leave it out, not only the one that counts.
  meta->flags |= RECORD_SKIPONCE;
  EXPECT_EQ(Write("skipped.tsl").find("quoted"), std::string::npos);
  EXPECT_FALSE(meta->flags & RECORD_SKIPONCE);
  EXPECT_NE(Write("kept.tsl").find("quoted"), std::string::npos);
}

TEST_F(ProjectFile, ElementsNoModuleKnowsSurviveLoadAndSave) {
  const std::string source = TestsFolder() + "\\data\\foreign.tsl";
  tsltest::WriteFileBytes(folder_.file("foreign.tsl"), tsltest::ReadFileBytes(source));
  ASSERT_EQ(host_.ReadProject(folder_.file("foreign.tsl")), 1);

  // The settings of an engine that is not installed stay with the project.
  RecordNode* global = Find(host_.table.GlobalSettingsList, REC_GLOBAL_PROPERTIES);
  ASSERT_NE(global, nullptr);
  auto* settings = RecordData<GlobalPropertiesData>(global);
  EXPECT_EQ(settings->module, 42);
  ASSERT_NE(settings->engineSettings, nullptr);
  EXPECT_EQ(settings->engineSettings->type, REC_UNKNOWN);
  EXPECT_STREQ(RecordData<UnknownData>(settings->engineSettings)->element, "hhwindow");

  const std::string first = Write("first.tsl");
  ExpectGolden("foreign.tsl", first);
  EXPECT_NE(first.find("<hhbutton name=\"Home\" />"), std::string::npos);
  EXPECT_NE(first.find("caption=\"Kept &#38; &#60;b&#62;\""), std::string::npos);
  EXPECT_NE(first.find("<unknown-property flavour=\"sour\" />"), std::string::npos);

  ASSERT_EQ(host_.ReadProject(folder_.file("first.tsl")), 1);
  EXPECT_EQ(Write("second.tsl"), first);
  EXPECT_TRUE(host_.Lines("ERROR: ").empty());
}

TEST_F(ProjectFile, LoadingRepairsGlobalSettings) {
  tsltest::WriteFileBytes(folder_.file("bare.tsl"),
                          "<tessaline-file build=\"1\"><global-settings>"
                          "<global-properties module=\"1\" item=\"7\"><targets>"
                          "<target name=\"_BLANK\"/><target name=\"mine\"/></targets>"
                          "</global-properties></global-settings></tessaline-file>");
  ASSERT_EQ(host_.ReadProject(folder_.file("bare.tsl")), 1);
  RecordNode* global = host_.table.GlobalSettingsList;
  ASSERT_NE(global, nullptr);
  EXPECT_NE(host_.table.FindProperty(global, REC_LINKS), nullptr);
  for (int type : {8, 9, 10, 11, 14, 16, 17, 51}) {
    EXPECT_NE(Find(global->child, type), nullptr) << type;
  }
  std::vector<std::string> names;
  for (RecordNode* t = Find(global->child, REC_TARGETS)->child; t; t = t->next) {
    names.push_back(RecordData<TargetData>(t)->name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"_BLANK", "mine", "_parent", "_self", "_top"}));
}

TEST_F(ProjectFile, ANewerBuildIsRefused) {
  BuildProject();
  std::string bytes = Write("project.tsl");
  char own[32];
  const size_t at = bytes.find("build=\"") + 7;
  const size_t end = bytes.find('"', at);
  const unsigned long build = std::stoul(bytes.substr(at, end - at));

  snprintf(own, sizeof(own), "%lu", build + 1);
  tsltest::WriteFileBytes(folder_.file("newer.tsl"), bytes.substr(0, at) + own + bytes.substr(end));
  EXPECT_EQ(host_.ReadProject(folder_.file("newer.tsl")), 0);
  const auto errors = host_.Lines("ERROR: ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "ERROR: Can't read \"" + folder_.file("newer.tsl") +
                           "\", it was saved using Tessaline 5.2.2026.1212. You will need to "
                           "upgrade to open this file");

  EXPECT_EQ(host_.ReadProject(folder_.file("project.tsl")), 1);
}

TEST_F(ProjectFile, AFailedSaveKeepsTheOldFile) {
  BuildProject();
  const std::string old = Write("project.tsl");
  // The new file cannot take the old one's place: another program holds
  // the old one open without sharing.
  tsl::FileHandle holder(CreateFileA(folder_.file("project.tsl").c_str(), GENERIC_READ, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder);
  RecordNode* meta = Find(host_.table.GlobalSettingsList, REC_META);
  lstrcpyA(RecordData<MetaData>(meta)->name, "changed");
  // The host's progress window, as any window, may leave an error of its
  // own behind; the save's caller still learns why the save failed.
  host_.table.ShowProgress = ProgressLeavingNoError;
  EXPECT_EQ(host_.WriteProject(folder_.file("project.tsl")), 0);
  const DWORD reason = GetLastError();
  holder.reset();
  EXPECT_TRUE(reason == ERROR_SHARING_VIOLATION || reason == ERROR_ACCESS_DENIED) << reason;
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("project.tsl")), old);
  EXPECT_FALSE(tsltest::FileExists(folder_.file("project.$$$")));
}

TEST_F(ProjectFile, NoGlobalPropertiesMeansNothingIsWritten) {
  EXPECT_EQ(host_.WriteProject(folder_.file("none.tsl")), 0);
  EXPECT_FALSE(tsltest::FileExists(folder_.file("none.tsl")));
}

TEST_F(ProjectFile, OverLongValuesAreCutToTheirFieldAndReported) {
  const std::string name(300, 'n');
  tsltest::WriteFileBytes(folder_.file("long.tsl"),
                          "<tessaline-file build=\"1\"><global-settings><target name=\"" + name +
                              "\" dId=\"5\"/></global-settings></tessaline-file>");
  ASSERT_EQ(host_.ReadProject(folder_.file("long.tsl")), 1);
  RecordNode* target = host_.table.GlobalSettingsList;
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(std::string(RecordData<TargetData>(target)->name), name.substr(0, 32));
  EXPECT_EQ(RecordData<TargetData>(target)->dId, 5);
  EXPECT_EQ(host_.Lines("WARNING: ").size(), 1u);
}

// An element no module knows is written back as it was read: one whose
// attributes its store cannot hold whole is cut, and that is said, since
// the next save loses the rest.
TEST_F(ProjectFile, AnUnknownElementTooLongToKeepWholeIsReported) {
  const struct {
    const char* name;
    std::string attributes;
    bool warned;
  } cases[] = {
      {"fits", "caption=\"" + std::string(500, 'c') + "\"", false},
      {"a value too long", "caption=\"" + std::string(2000, 'c') + "\"", true},
      {"too many values", [] {
         std::string many;
         for (int i = 0; i < 60; ++i) many += " value" + std::to_string(i) + "=\"" + std::string(20, 'v') + "\"";
         return many;
       }(),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::WriteFileBytes(folder_.file("unknown.tsl"),
                            "<tessaline-file build=\"1\"><global-settings>"
                            "<global-properties module=\"42\" item=\"1\" /></global-settings>"
                            "<engine-module module=\"42\" item=\"1\"><hhwindow " +
                                c.attributes + " /></engine-module></tessaline-file>");
    host_.log.clear();
    ASSERT_EQ(host_.ReadProject(folder_.file("unknown.tsl")), 1);
    const std::vector<std::string> warnings = host_.Lines("WARNING: ");
    if (c.warned) {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("<hhwindow> was too long"), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      EXPECT_NE(Write("kept.tsl").find(c.attributes), std::string::npos);
    }
  }
}

TEST_F(ProjectFile, FlagsFromTheFileNeverLeaveARecordOutOfTheNextSave) {
  // Records that keep their flags in the file: a damaged or hostile value
  // may hold the bits that tell the writer to skip a record once or to
  // leave out its properties. The record and its properties are saved.
  BuildProject();
  const std::string good = Write("good.tsl");
  const std::string written = "flags=\"#00000384\"";
  const size_t target = good.find("<target name=\"main\"");
  ASSERT_NE(target, std::string::npos);
  const size_t at = good.find(written, target);
  ASSERT_NE(at, std::string::npos);
  for (const char* flags : {"#00400384", "#00200384", "#00600384"}) {
    SCOPED_TRACE(flags);
    std::string bytes = good;
    bytes.replace(at, written.size(), std::string("flags=\"") + flags + "\"");
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("flags.tsl"), bytes));
    host_.log.clear();
    ASSERT_EQ(host_.ReadProject(folder_.file("flags.tsl")), 1);
    EXPECT_EQ(Write("first.tsl"), good);
    EXPECT_EQ(Write("second.tsl"), good);
  }
}

TEST_F(ProjectFile, OldFilesNameTheNavigationFootersByTheirNewModule) {
  struct Case {
    int build;
    int module;
    int item;
  };
  for (const Case& c : {Case{513313, 9, 1}, Case{513314, 4, 4}}) {
    char text[256];
    snprintf(text, sizeof(text),
             "<tessaline-file build=\"%d\"><global-settings><headfoot module=\"4\" item=\"4\"/>"
             "</global-settings></tessaline-file>",
             c.build);
    tsltest::WriteFileBytes(folder_.file("old.tsl"), text);
    ASSERT_EQ(host_.ReadProject(folder_.file("old.tsl")), 1);
    RecordNode* footer = host_.table.GlobalSettingsList;
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(RecordData<HeadFootData>(footer)->module, c.module) << c.build;
    EXPECT_EQ(RecordData<HeadFootData>(footer)->item, c.item) << c.build;
    // Neither footer is installed here.
    EXPECT_TRUE(footer->flags & HEADFOOT_MISSING_PROC);
  }
}

TEST_F(ProjectFile, DamagedFilesFailWithAReportAndKeepTheOpenProject) {
  BuildProject();
  const std::string good = Write("good.tsl");
  std::string garbage(4096, '\0');
  uint32_t seed = 12345;
  for (char& c : garbage) {
    seed = seed * 1103515245 + 12345;
    c = static_cast<char>(seed >> 16);
  }
  std::string deep = "<tessaline-file build=\"1\"><global-settings>";
  for (int i = 0; i < 10000; ++i) deep += "<x>";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"unclosed tags", "<tessaline-file build=\"1\"><global-settings><global-properties>"},
      {"100 KB attribute value",
       "<tessaline-file build=\"1\"><global-settings><meta content=\"" + std::string(100000, 'v') +
           "\"/></global-settings></tessaline-file>"},
      {"deep nesting", deep},
      {"binary garbage", garbage},
      {"empty", ""},
      {"cut inside a tag", good.substr(0, good.find("<global-settings>") + 8)},
      {"an element without a name", "<tessaline-file build=\"1\"><global-settings><></global-settings>"},
  };
  // A message about the project file names the file, never a tag it read.
  const std::string aboutTheFile = "ERROR: The project file \"";
  const std::string naming = aboutTheFile + folder_.file("bad.tsl") + "\"";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.log.clear();
    tsltest::WriteFileBytes(folder_.file("bad.tsl"), c.bytes);
    EXPECT_EQ(host_.ReadProject(folder_.file("bad.tsl")), 0);
    const auto errors = host_.Lines("ERROR: ");
    EXPECT_FALSE(errors.empty());
    for (const std::string& error : errors) {
      if (error.compare(0, aboutTheFile.size(), aboutTheFile) == 0) {
        EXPECT_EQ(error.compare(0, naming.size(), naming), 0) << error;
      }
    }
    EXPECT_EQ(Write("after.tsl"), good);
  }
}

TEST_F(ProjectFile, DamagedStructureIsAnErrorAndKeepsTheOpenProject) {
  BuildProject();
  const std::string good = Write("good.tsl");
  auto replaced = [&](const std::string& from, const std::string& to) {
    const size_t at = good.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? good : good.substr(0, at) + to + good.substr(at + from.size());
  };
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      // The engine's list would be read into the contents layout.
      {"missing end of a list", replaced("  </toc-layout>\r\n", "")},
      {"duplicated end tag",
       replaced("    </table-of-contents>\r\n", "    </table-of-contents>\r\n    </table-of-contents>\r\n")},
      {"end tag of another element", replaced("</global-properties>", "</toc-item>")},
      {"end tag of a list closing a record", replaced("    </global-properties>", "    </global-settings>")},
      {"damaged start of a tag", replaced("<toc-item ", "xtoc-item ")},
      {"damaged end of an empty element", replaced("<headfoot module=\"1\" item=\"9\" />",
                                                   "<headfoot module=\"1\" item=\"9\" >")},
      {"a list twice", replaced("  <engine-module", "  <toc-layout>\r\n  </toc-layout>\r\n  <engine-module")},
      {"a record outside every list", replaced("  <global-settings>", "  <meta />\r\n  <global-settings>")},
      {"a list inside a list", replaced("    <table-of-contents>", "    <global-settings>\r\n    </global-settings>\r\n    <table-of-contents>")},
      {"properties of no record", replaced("  <toc-layout>\r\n", "  <toc-layout>\r\n    <properties>\r\n    </properties>\r\n")},
      {"a stray end tag in the root", replaced("  <engine-module", "  </meta>\r\n  <engine-module")},
      {"one engine's settings twice",
       replaced("</tessaline-file>", good.substr(good.find("  <engine-module"),
                                                 good.find("\r\n", good.find("  <engine-module")) + 2 -
                                                     good.find("  <engine-module")) +
                                         "  </engine-module>\r\n</tessaline-file>")},
      // The value would run on over the next elements.
      {"a lost quote", replaced("title=\"Getting started\"", "title=\"Getting started")},
      {"a zero byte", replaced("title=\"Getting", std::string("title=\"Get\0ting", 15))},
      // A quote in a name would change the element's name on every save.
      {"a quote inside an element name", replaced("<headfoot module=", "<head\"foot module=")},
      {"a value right after the element name", replaced("<headfoot module=", "<headfoot\"x y\" module=")},
      {"an element name taken for an attribute's", replaced("<headfoot module=", "<headfoot= module=")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.log.clear();
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("bad.tsl"), c.bytes));
    EXPECT_EQ(host_.ReadProject(folder_.file("bad.tsl")), 0);
    const auto errors = host_.Lines("ERROR: ");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "ERROR: The project file \"" + folder_.file("bad.tsl") +
                                 "\" is damaged and can't be read.");
    EXPECT_EQ(Write("after.tsl"), good);
  }
}

// A program that reads a project itself (Tessapress, the kit) reads each
// section's start tag and has modbase read the records up to the section's
// end: only the section's own end tag closes them. Another one is where a
// tag was lost, and the records would land in the wrong section.
TEST_F(ProjectFile, ASectionReadForAProgramEndsOnlyAtItsOwnEndTag) {
  BuildProject();
  const std::string good = Write("good.tsl");
  const struct {
    const char* name;
    const char* section;
    const char* from;
    const char* to;
    bool damaged;
  } cases[] = {
      {"closed by its own end tag", "toc-layout", "", "", false},
      {"the contents closed by the engine's end tag", "toc-layout", "  </toc-layout>", "  </engine-module>", true},
      {"the settings closed by the contents' end tag", "global-settings", "  </global-settings>", "  </toc-layout>",
       true},
      {"the settings closed by the root's end tag", "global-settings", "  </global-settings>", "</tessaline-file>",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.log.clear();
    std::string bytes = good;
    if (c.from[0]) {
      const size_t at = bytes.find(c.from);
      ASSERT_NE(at, std::string::npos);
      bytes.replace(at, strlen(c.from), c.to);
    }
    const std::string path = folder_.file("section.tsl");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, bytes));
    struct {
      char tagName[kTagNameBytes];
      char token[kTagTokenBytes];
      BufferedFile file;
    } buffers{};
    ASSERT_TRUE(OpenDecodedProjectFile(&buffers.file, path.c_str()));
    TagReader reader{};
    reader.file = &buffers.file;
    reader.tagName = buffers.tagName;
    reader.token = buffers.token;
    bool atSection = false;
    while (!atSection && host_.Internal(EXTM_READTAG, reinterpret_cast<WPARAM>(&reader), 0))
      atSection = reader.kind == TAG_KIND_START && strcmp(reader.tagName, c.section) == 0;
    EXPECT_TRUE(atSection);
    RecordNode* records = nullptr;
    host_.Internal(EXTM_PARSECHILDREN, reinterpret_cast<WPARAM>(&reader), reinterpret_cast<LPARAM>(&records));
    EXPECT_NE(records, nullptr);
    EXPECT_EQ(reader.failed != 0, c.damaged);
    const auto errors = host_.Lines("ERROR: ");
    if (c.damaged) {
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(errors.back(), std::string("ERROR: The end tag </") + reader.tagName +
                                   "> of the project file does not close <" + c.section + ">.");
    } else {
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
    host_.table.DeleteAllFromLinkedList(&records);
    CloseReadBufferedFile(&buffers.file);
    CloseDecodedPage(&buffers.file);
  }
}

TEST_F(ProjectFile, AWordWithoutValueIsLeftOutWithAWarning) {
  BuildProject();
  const std::string good = Write("good.tsl");
  const std::string from = "<headfoot module=";
  const size_t at = good.find(from);
  ASSERT_NE(at, std::string::npos);
  for (const char* word : {"\"x y\"", "orphan"}) {
    SCOPED_TRACE(word);
    host_.log.clear();
    const std::string bytes =
        good.substr(0, at) + "<headfoot " + word + " module=" + good.substr(at + from.size());
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("word.tsl"), bytes));
    EXPECT_EQ(host_.ReadProject(folder_.file("word.tsl")), 1);
    EXPECT_TRUE(host_.Lines("ERROR: ").empty());
    const auto warnings = host_.Lines("WARNING: ");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("<headfoot>"), std::string::npos) << warnings[0];
    EXPECT_EQ(Write("after.tsl"), good);
  }
}

TEST_F(ProjectFile, TheLongestValueOfEveryFieldIsReadBackAsWritten) {
  // One element per text attribute of every built-in record type, its
  // value far longer than any field: "é" (two bytes as written) and '&'
  // (a reference of five bytes as written) in turn. Reading cuts each value
  // to the longest run of whole characters its field holds (a warning per
  // element; a field whose last byte would be half an "é" ends before it);
  // that project must then read back without a word and write the same
  // bytes, more than the reader's 16 KB token in all.
  std::string unit = "\xC3\xA9&#38;";
  std::string long_value;
  for (int i = 0; i < 1000; ++i) long_value += unit;
  std::string elements;
  int count = 0;
  for (RecordHandler* handler = host_.table.GetRecordHandlerPntr(998); handler;
       handler = handler->next) {
    const RecordDescriptor* descriptor = handler->descriptor;
    if (!descriptor || !descriptor->element || !descriptor->format ||
        handler->type == REC_GLOBAL_PROPERTIES)
      continue;
    const std::string format = descriptor->format;
    for (size_t at = format.find("=\"%s\""); at != std::string::npos;
         at = format.find("=\"%s\"", at + 1)) {
      const size_t start = format.rfind(' ', at) == std::string::npos ? 0 : format.rfind(' ', at) + 1;
      const std::string attribute = format.substr(start, at - start);
      elements += "    <" + std::string(descriptor->element) + " " + attribute + "=\"" + long_value +
                  "\" />\r\n";
      ++count;
    }
  }
  ASSERT_GT(count, 20);
  std::string global = "    <global-properties module=\"1\" item=\"7\"";
  for (const char* attribute : {"src", "name", "ext"}) global += std::string(" ") + attribute + "=\"" + long_value.substr(0, unit.size() * 400) + "\"";
  ASSERT_TRUE(tsltest::WriteFileBytes(
      folder_.file("long.tsl"),
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<tessaline-file build=\"1\">\r\n  <global-settings>\r\n" + global + " />\r\n" + elements +
          "  </global-settings>\r\n</tessaline-file>\r\n"));
  ASSERT_EQ(host_.ReadProject(folder_.file("long.tsl")), 1);
  EXPECT_TRUE(host_.Lines("ERROR: ").empty());
  EXPECT_EQ(host_.Lines("WARNING: ").size(), static_cast<size_t>(count + 1));

  const std::string first = Write("first.tsl");
  EXPECT_GT(first.size(), 16384u);
  EXPECT_NE(first.find("\xC3\xA9&#38;"), std::string::npos);
  // No field was written ending in half a character.
  EXPECT_TRUE(tsl::IsValidUtf8(first));
  host_.log.clear();
  ASSERT_EQ(host_.ReadProject(folder_.file("first.tsl")), 1)
      << (host_.log.empty() ? "" : host_.log.back());
  EXPECT_TRUE(host_.log.empty()) << host_.log.front();
  EXPECT_EQ(Write("second.tsl"), first);
}

TEST_F(ProjectFile, EngineSettingsOfAnotherEngineAreDroppedWithAWarning) {
  ASSERT_TRUE(tsltest::WriteFileBytes(
      folder_.file("other.tsl"),
      "<tessaline-file build=\"1\"><global-settings><global-properties module=\"1\" item=\"7\"/>"
      "</global-settings><engine-module module=\"3\" item=\"1\"><hhwindow name=\"x\"/>"
      "</engine-module></tessaline-file>"));
  ASSERT_EQ(host_.ReadProject(folder_.file("other.tsl")), 1);
  EXPECT_EQ(host_.Lines("WARNING: "),
            std::vector<std::string>{
                "WARNING: The project file's settings of engine module 3, item 1 do not belong to "
                "the engine chosen in its global properties and were dropped."});
}

// Tessapress saves the settings of every engine it has loaded, each in a
// section of its own; the chosen engine's are read among them, the others
// let go without a word, and every other program reads such a file.
TEST_F(ProjectFile, AProjectHoldingEveryEnginesSettingsKeepsTheChosenEngines) {
  BuildProject();
  const std::string good = Write("good.tsl");
  const size_t chosen = good.find("  <engine-module");
  const size_t end = good.find("</tessaline-file>");
  ASSERT_NE(chosen, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string before =
      "  <engine-module module=\"3\" item=\"1\">\r\n    <hhwindow name=\"x\" />\r\n  </engine-module>\r\n";
  const std::string after = "  <engine-module module=\"5\" item=\"2\">\r\n  </engine-module>\r\n";
  const std::string every =
      good.substr(0, chosen) + before + good.substr(chosen, end - chosen) + after + good.substr(end);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("every.tsl"), every));
  host_.log.clear();
  ASSERT_EQ(host_.ReadProject(folder_.file("every.tsl")), 1);
  EXPECT_TRUE(host_.Lines("ERROR: ").empty());
  EXPECT_TRUE(host_.Lines("WARNING: ").empty());
  EXPECT_EQ(Write("after.tsl"), good);
}

TEST_F(ProjectFile, AMissingFileFailsSilently) {
  EXPECT_EQ(host_.ReadProject(folder_.file("missing.tsl")), 0);
  EXPECT_TRUE(host_.log.empty());
}

}  // namespace

// A number the writer could not have written is read as the number its
// first digits make, which changes the project (a level moves where topics
// start): the author hears which value it was and what it became. Numbers
// as the writer writes them, and missing ones, say nothing.
TEST_F(ProjectFile, ANumberThatIsNotOneAsWrittenIsReportedWithWhatItBecame) {
  const struct {
    const char* attributes;
    const char* warning;  // empty: none
  } cases[] = {
      {"type=\"#A\" level=\"0x10\"",
       "WARNING: The element <action> holds level=\"0x10\", which is not a number as project files "
       "write numbers; it has been read as 0."},
      {"type=\"#A\" level=\"-1\"",
       "WARNING: The element <action> holds level=\"-1\", which is not a number as project files "
       "write numbers; it has been read as 0."},
      {"type=\"#A\" level=\"3px\"",
       "WARNING: The element <action> holds level=\"3px\", which is not a number as project files "
       "write numbers; it has been read as 3."},
      {"type=\"#A\" level=\"99999999999\"",
       "WARNING: The element <action> holds level=\"99999999999\", which is not a number as project "
       "files write numbers; it has been read as 1215752191."},
      {"type=\"#a\" level=\"2\"",
       "WARNING: The element <action> holds type=\"#a\", which is not a number as project files "
       "write numbers; it has been read as 0."},
      {"type=\"#A\" level=\"2\"", ""},
      {"type=\"A\" level=\"\"", ""},
      {"level=\"16\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    host_.log.clear();
    ASSERT_TRUE(tsltest::WriteFileBytes(
        folder_.file("numbers.tsl"), std::string("<tessaline-file build=\"1\"><global-settings><action ") +
                                         c.attributes + " /></global-settings></tessaline-file>"));
    EXPECT_EQ(host_.ReadProject(folder_.file("numbers.tsl")), 1);
    const auto warnings = host_.Lines("WARNING: ");
    if (*c.warning) {
      EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    } else {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
  }
}

// Reading ends with the project's root element; what follows it (a second
// project appended to the file) is not read and a save would lose it, so
// the author is told. Blank lines after the root are no content.
TEST_F(ProjectFile, ContentAfterTheProjectIsReportedAndTheProjectStillLoads) {
  BuildProject();
  const std::string good = Write("good.tsl");
  const std::string warning = "WARNING: The project file \"" + folder_.file("two.tsl") +
                              "\" goes on after the end of its project; what follows was not read "
                              "and will not be saved.";
  const struct {
    const char* name;
    std::string bytes;
    bool reported;
  } cases[] = {
      {"a second project", good + good, true},
      {"text", good + "stray text\r\n", true},
      {"blank lines", good + "\r\n\r\n  \r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.log.clear();
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("two.tsl"), c.bytes));
    EXPECT_EQ(host_.ReadProject(folder_.file("two.tsl")), 1);
    EXPECT_TRUE(host_.Lines("ERROR: ").empty());
    EXPECT_EQ(host_.Lines("WARNING: "), c.reported ? std::vector<std::string>{warning}
                                                   : std::vector<std::string>{});
    // The first project is the one loaded.
    EXPECT_EQ(Write("after.tsl"), good);
  }
}

// A title the entry page allows, 128 characters, takes up to four bytes a
// character in UTF-8, more than the entry's pinned title field holds: an
// accented title of a project saved in a single-byte code page doubles on
// reading, and titles in other scripts take two to four bytes a letter.
// The field keeps the title's longest start of whole characters, the title
// stays whole beside it: read without a word, shown whole in the contents,
// written whole, read back and written again the same.
TEST_F(ProjectFile, ALongTitleStaysWholeThroughReadAndSave) {
  const auto times = [](const std::string& unit, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += unit;
    return text;
  };
  const struct {
    const char* name;
    const char* encoding;
    std::string written;
    std::string title;  // UTF-8
  } cases[] = {
      {"accented, saved in a single-byte code page", "iso-8859-1", times("&#233;", 120),
       times("\xC3\xA9", 120)},
      {"Cyrillic", "utf-8", times("\xD0\x98", 128), times("\xD0\x98", 128)},
      {"Chinese", "utf-8", times("\xE4\xB8\xAD", 128), times("\xE4\xB8\xAD", 128)},
      {"four bytes a character", "utf-8", times("&#128512;", 128), times("\xF0\x9F\x98\x80", 128)},
      {"short", "utf-8", "Getting started", "Getting started"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.log.clear();
    ASSERT_TRUE(tsltest::WriteFileBytes(
        folder_.file("title.tsl"),
        std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
            "\"?>\r\n<tessaline-file build=\"1\">\r\n  <global-settings>\r\n"
            "    <global-properties module=\"1\" item=\"7\" />\r\n  </global-settings>\r\n"
            "  <toc-layout>\r\n    <table-of-contents>\r\n      <toc-item title=\"" +
            c.written + "\" />\r\n    </table-of-contents>\r\n  </toc-layout>\r\n</tessaline-file>\r\n"));
    ASSERT_EQ(host_.ReadProject(folder_.file("title.tsl")), 1);
    EXPECT_TRUE(host_.log.empty()) << host_.log.front();
    RecordNode* item = Find(host_.table.TocLayoutList, REC_TOC_ITEM);
    ASSERT_NE(item, nullptr);
    const std::string field = RecordData<TocItemData>(item)->title;
    EXPECT_EQ(field, c.title.substr(0, tsl::Utf8PrefixLength(c.title, sizeof(TocItemData::title) - 1)));
    // The contents tree's label is the whole title.
    const auto label = [&](RecordNode* entry) {
      char text[600] = "";
      NMTVDISPINFOA request{};
      request.item.pszText = text;
      request.item.cchTextMax = sizeof(text);
      request.item.lParam = reinterpret_cast<LPARAM>(entry);
      SendRecordMessage(host_.table.GetRecordHandlerPntr(REC_TOC_ITEM), entry, RECM_GETLABEL, 0,
                        reinterpret_cast<LPARAM>(&request));
      return std::string(text);
    };
    EXPECT_EQ(label(item), c.title);

    const std::string first = Write("first.tsl");
    host_.log.clear();
    ASSERT_EQ(host_.ReadProject(folder_.file("first.tsl")), 1);
    EXPECT_TRUE(host_.log.empty()) << host_.log.front();
    item = Find(host_.table.TocLayoutList, REC_TOC_ITEM);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::string(RecordData<TocItemData>(item)->title), field);
    EXPECT_EQ(label(item), c.title);
    EXPECT_EQ(Write("second.tsl"), first);
    // Whole in the entry's own element, nothing beside it.
    EXPECT_EQ(first.find("<properties>", first.find("<toc-item ")), std::string::npos) << first;
  }
}
