// The kit project file as the engines and modbase meet it: TslZep.dll is
// loaded by name into a host that has bound modbase itself, its record
// types are registered through the host's table, and projects are read
// with ZepReadProject and ZepReadCompilerOptions and written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "kit/tests/kit_fixtures.h"
#include "interfaces/tslzep.h"
#include "interfaces/record_flags.h"

namespace {

using hosttest::HostBinding;
using kittest::FixturePath;

class ZepFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1);
    host_.LoadModules();
    kit_ = LoadLibraryA(kTslZepFileName);
    ASSERT_NE(kit_, nullptr);
    read_ = Export<ZepReadProjectProc>("ZepReadProject");
    options_ = Export<ZepReadCompilerOptionsProc>("ZepReadCompilerOptions");
    auto registerAll = Export<ZepRegisterAllRecordHandlersProc>("ZepRegisterAllRecordHandlers");
    write_ = Export<ZepWriteProjectProc>("ZepWriteProject");
    ASSERT_TRUE(read_ && options_ && registerAll && write_);
    registerAll(&host_.table);
  }
  void TearDown() override {
    host_.table.DeleteAllFromLinkedList(&project_);
    if (kit_) FreeLibrary(kit_);
  }

  template <typename T>
  T Export(const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(kit_, name)));
  }

  RecordNode* Find(int type, RecordNode* from = nullptr) {
    return host_.table.FindInLinkedList(from ? from : project_, FindRecordType, 0, type);
  }
  RecordNode* NewProject() {
    RecordHandler* handler = host_.table.GetRecordHandlerPntr(REC_ZEP_PROJECT);
    return reinterpret_cast<RecordNode*>(SendRecordMessage(
        handler, nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(&project_)));
  }
  RecordNode* Create(int type, WPARAM wParam, RecordNode* parent) {
    RecordHandler* handler = host_.table.GetRecordHandlerPntr(type);
    return reinterpret_cast<RecordNode*>(
        SendRecordMessage(handler, nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(parent)));
  }
  // Reads, writes, reads again and writes again: both writes are the same.
  std::string RoundTrip(const std::string& source) {
    EXPECT_EQ(read_(&host_.table, &project_, source.c_str()), 1) << source;
    const std::string first = folder_.file("first.zep");
    EXPECT_EQ(write_(&host_.table, project_, first.c_str()), 1);
    EXPECT_EQ(read_(&host_.table, &project_, first.c_str()), 1);
    const std::string second = folder_.file("second.zep");
    EXPECT_EQ(write_(&host_.table, project_, second.c_str()), 1);
    const std::string bytes = tsltest::ReadFileBytes(first);
    EXPECT_EQ(bytes, tsltest::ReadFileBytes(second));
    return bytes;
  }

  tsltest::TempDir folder_;
  HostBinding host_;
  HMODULE kit_ = nullptr;
  ZepReadProjectProc read_ = nullptr;
  ZepReadCompilerOptionsProc options_ = nullptr;
  ZepWriteProjectProc write_ = nullptr;
  RecordNode* project_ = nullptr;
};

TEST_F(ZepFile, EveryRecordTypeRoundTrips) {
  const std::string bytes = RoundTrip(FixturePath("every_type.zep"));
  for (int type = 201; type <= 258; ++type) {
    RecordHandler* handler = host_.table.GetRecordHandlerPntr(type);
    ASSERT_NE(handler, nullptr) << type;
    const std::string element = std::string("<") + handler->descriptor->element;
    EXPECT_TRUE(bytes.find(element + " ") != std::string::npos ||
                bytes.find(element + ">") != std::string::npos ||
                bytes.find(element + "/>") != std::string::npos)
        << element << " missing from the written file";
  }
  // Texts, references and paths came back as they were.
  EXPECT_NE(bytes.find("title=\"Caf\xC3\xA9 &#38; &#60;bar&#62; &#34;quoted&#34;\" style=\"1\" doc=\"1\""),
            std::string::npos);
  EXPECT_NE(bytes.find("<zeplink flags=\"#00000002\" id=\"1\" style=\"2\" topic=\"10\" index=\"1\" "
                       "target=\"6\" href=\"a.htm\""),
            std::string::npos);
  RecordNode* topic = Find(REC_ZEP_TOPIC);
  ASSERT_NE(topic, nullptr);
  EXPECT_STREQ(RecordData<ZepTopicData>(topic)->title, "Caf\xC3\xA9 & <bar> \"quoted\"");
  EXPECT_EQ(RecordData<ZepTopicData>(topic)->style, Find(REC_ZEP_TOPICSTYLE));
  EXPECT_EQ(RecordData<ZepTopicData>(topic)->document, Find(REC_ZEP_DOCUMENT));
}

// A project holding every kind of field record (topics with index entries
// and meta tags, every link kind, pictures with their object and
// parameters, buttons, tab bars, column headers, add-ons, index terms,
// tabbed topics, popups, documents, header files and the external topics of
// a master/slave system) is written back as it was read.
TEST_F(ZepFile, TheFieldRecordsFixtureIsWrittenBackByteForByte) {
  const std::string fixture = FixturePath("field_records.zep");
  const std::string original = tsltest::ReadFileBytes(fixture);
  ASSERT_FALSE(original.empty()) << fixture;
  // The file is read from a folder of its own: its paths are relative to it.
  const std::string source = folder_.file("field_records.zep");
  ASSERT_TRUE(tsltest::WriteFileBytes(source, original));
  const std::string written = RoundTrip(source);
  // The root names the build that wrote it; the records follow byte for byte.
  const size_t records = original.find("<zepproject");
  ASSERT_NE(records, std::string::npos);
  ASSERT_NE(written.find("<zepproject"), std::string::npos);
  EXPECT_EQ(written.substr(written.find("<zepproject")), original.substr(records));

  // References came back as records: a link to an external topic of a
  // slave, a context string to a text-only popup, a tab to a topic.
  RecordNode* links = Find(REC_ZEP_LINKS);
  ASSERT_NE(links, nullptr);
  std::vector<int> kinds;
  for (RecordNode* link = links->child; link; link = link->next) {
    const auto* data = RecordData<ZepLinkData>(link);
    kinds.push_back(static_cast<int>(data->flags & ZEPLINK_KIND_MASK));
    if (data->id == 10) {
      ASSERT_NE(data->topic, nullptr);
      EXPECT_EQ(data->topic->type, REC_ZEP_EXTERNAL);
      EXPECT_STREQ(RecordData<ZepExternalData>(data->topic)->title, "In the slave");
    }
  }
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  RecordNode* context = Find(REC_ZEP_CONTEXTSTRING);
  ASSERT_NE(context, nullptr);
  context = context->next;
  ASSERT_NE(context, nullptr);
  ASSERT_NE(RecordData<ZepContextStringData>(context)->topic, nullptr);
  EXPECT_EQ(RecordData<ZepContextStringData>(context)->topic->type, REC_ZEP_TOPICTEXT);
}

TEST_F(ZepFile, ANewProjectHasItsDefaultsAndRoundTrips) {
  ASSERT_NE(NewProject(), nullptr);
  RecordNode* compilers = Find(REC_ZEP_COMPILERS);
  ASSERT_NE(compilers, nullptr);
  const auto* options = RecordData<ZepCompilersData>(compilers);
  EXPECT_EQ(options->module, 1);
  EXPECT_EQ(options->item, 7);
  EXPECT_STREQ(options->name, "default");
  EXPECT_STREQ(options->ext, ".htm");
  EXPECT_EQ(options->size, 128);
  EXPECT_EQ(options->coding, 0);
  // The browser engine has its window layout.
  EXPECT_NE(Find(REC_ZEP_COMPILER, compilers), nullptr);

  RecordNode* topicStyle = Find(REC_ZEP_TOPICSTYLE);
  RecordNode* linkStyle = Find(REC_ZEP_LINKSTYLE);
  ASSERT_TRUE(topicStyle && linkStyle);
  EXPECT_STREQ(RecordData<ZepTopicStyleData>(topicStyle)->title, "<<default style for new topics>>");
  EXPECT_STREQ(RecordData<ZepLinkStyleData>(linkStyle)->title, "<<default style for new links>>");
  EXPECT_TRUE(topicStyle->flags & RECORD_FIXED);
  EXPECT_TRUE(linkStyle->flags & RECORD_FIXED);
  // Both kinds of style draw from one counter.
  RecordNode* another = Create(REC_ZEP_TOPICSTYLE, 0, topicStyle->parent);
  RecordNode* link = Create(REC_ZEP_LINKSTYLE, 0, linkStyle->parent);
  EXPECT_EQ(RecordData<ZepTopicStyleData>(another)->id, 3);
  EXPECT_EQ(RecordData<ZepLinkStyleData>(link)->id, 4);

  std::vector<std::string> targets;
  for (RecordNode* target = Find(REC_ZEP_TARGETS)->child; target; target = target->next) {
    targets.push_back(RecordData<ZepTargetData>(target)->name);
    if (targets.back() == "<<none>>") {
      EXPECT_TRUE(target->flags & TARGET_NONE);
    }
  }
  EXPECT_EQ(targets, (std::vector<std::string>{"<<none>>", "_blank", "_parent", "_self", "_top"}));

  const std::string path = folder_.file("new.zep");
  ASSERT_EQ(write_(&host_.table, project_, path.c_str()), 1);
  RoundTrip(path);
}

TEST_F(ZepFile, VerifyingRestoresMissingFoldersAndStandardTargets) {
  const std::string path = folder_.file("bare.zep");
  ASSERT_TRUE(tsltest::WriteFileBytes(
      path,
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<zep-file build=\"1\">\r\n"
      "<zepproject top=\"4\">\r\n<zepstyles>\r\n<zeptargets>\r\n"
      "<zeptarget name=\"_blank\" dId=\"1\"/>\r\n</zeptargets>\r\n</zepstyles>\r\n"
      "</zepproject>\r\n</zep-file>\r\n"));
  ASSERT_EQ(read_(&host_.table, &project_, path.c_str()), 1);
  EXPECT_NE(Find(REC_ZEP_LINKS), nullptr) << "links folder";
  EXPECT_NE(Find(REC_ZEP_COMPILERS), nullptr);
  EXPECT_STREQ(RecordData<ZepProjectData>(project_)->templatePath, "zep.dot");
  EXPECT_NE(host_.table.FindInLinkedList(project_, FindRecordText,
                                         reinterpret_cast<LPARAM>("_top"), REC_ZEP_TARGET),
            nullptr);
}

TEST_F(ZepFile, AFileOfANewerBuildIsRefusedAndTheOpenProjectKept) {
  ASSERT_NE(NewProject(), nullptr);
  RecordNode* open = project_;
  const std::string path = folder_.file("newer.zep");
  ASSERT_TRUE(tsltest::WriteFileBytes(
      path,
      "<?xml version=\"1.0\"?>\r\n<zep-file generator=\"Tessaline 9.0\" build=\"4294967295\">"
      "<zepproject top=\"1\"/></zep-file>\r\n"));
  EXPECT_EQ(read_(&host_.table, &project_, path.c_str()), 0);
  EXPECT_EQ(project_, open);
  const auto errors = host_.Lines("ERROR: ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Tessaline 9.0"), std::string::npos) << errors[0];
  RecordNode* none = nullptr;
  EXPECT_EQ(options_(&host_.table, &none, path.c_str()), 0);
  EXPECT_EQ(none, nullptr);
}

TEST_F(ZepFile, ADamagedFileFailsWithAReportAndKeepsTheOpenProject) {
  const std::string good = folder_.file("good.zep");
  ASSERT_NE(NewProject(), nullptr);
  ASSERT_EQ(write_(&host_.table, project_, good.c_str()), 1);
  const std::string bytes = tsltest::ReadFileBytes(good);
  const std::string head = "<?xml version=\"1.0\"?>\r\n<zep-file build=\"1\">\r\n";
  std::string deep = head + "<zepproject>";
  for (int i = 0; i < 400; ++i) deep += "<zepdocuments>";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"cut short", bytes.substr(0, bytes.size() / 2)},
      {"over-long value",
       head + "<zepproject template=\"" + std::string(40000, 'x') + "\"/></zep-file>"},
      {"deep nesting", deep},
      {"no root", "<?xml version=\"1.0\"?>\r\n<tessaline-file/>"},
      {"two projects", head + "<zepproject/><zepproject/></zep-file>"},
  };
  RecordNode* open = project_;
  for (const Case& c : cases) {
    host_.log.clear();
    host_.ClearErrors();
    const std::string path = folder_.file("damaged.zep");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.text));
    EXPECT_EQ(read_(&host_.table, &project_, path.c_str()), 0) << c.name;
    EXPECT_EQ(project_, open) << c.name;
    EXPECT_FALSE(host_.Lines("ERROR: ").empty()) << c.name;
  }
  EXPECT_EQ(read_(&host_.table, &project_, folder_.file("missing.zep").c_str()), 0);
  EXPECT_EQ(project_, open);
}

TEST_F(ZepFile, CompilerOptionsComeFromTheMasterProject) {
  // An engine building a slave reads the output settings of its master.
  const std::string slave = FixturePath("every_type.zep");
  ASSERT_EQ(read_(&host_.table, &project_, slave.c_str()), 1);
  RecordNode* masterSlave = Find(REC_ZEP_MASTERSLAVE);
  ASSERT_NE(masterSlave, nullptr);
  const std::string masterPath = RecordData<ZepMasterSlaveData>(masterSlave)->href;
  EXPECT_EQ(masterPath, FixturePath("master.zep"));

  RecordNode* options = nullptr;
  ASSERT_EQ(options_(&host_.table, &options, masterPath.c_str()), 1);
  ASSERT_NE(options, nullptr);
  ASSERT_EQ(options->type, REC_ZEP_COMPILERS);
  // Read where a global-properties record keeps them.
  const auto* global = RecordData<GlobalPropertiesData>(options);
  EXPECT_STREQ(global->name, "master");
  EXPECT_STREQ(global->ext, ".xhtml");
  EXPECT_EQ(global->size, 32);
  EXPECT_EQ(global->attr, uint32_t{GLOBAL_NO_BLANKS_IN_NAMES});
  const std::string src = global->src;
  EXPECT_EQ(src, FixturePath("site"));
  host_.table.DeleteAllFromLinkedList(&options);

  RecordNode* slaveOptions = nullptr;
  ASSERT_EQ(options_(&host_.table, &slaveOptions, slave.c_str()), 1);
  EXPECT_STREQ(RecordData<GlobalPropertiesData>(slaveOptions)->name, "index");
  host_.table.DeleteAllFromLinkedList(&slaveOptions);
}

// A record's references are ids in the file and records in memory. While
// the file is read, before every id can be looked up, the records are
// verified; the targets folder (kept among the styles) sorts its children
// by their labels, and a link's label shows its topic's title. An id must
// never be taken for a record there, wherever a hostile file puts the
// record.
TEST_F(ZepFile, AReferenceNamesARecordOnlyOnceTheWholeFileIsRead) {
  const std::string head = "<?xml version=\"1.0\"?>\r\n<zep-file build=\"1\">\r\n<zepproject>";
  const std::string topics =
      "<zeptopics><zepintoc><zeptopic id=\"5\" title=\"Five\"/></zepintoc></zeptopics>";
  struct Case {
    const char* name;
    std::string records;
    const char* topicTitle;  // of the link's topic, null for none
  } cases[] = {
      {"unknown topic among the targets",
       "<zepstyles><zeptargets><zeplink id=\"1\" topic=\"4294967295\" target=\"-1\"/></zeptargets>"
       "</zepstyles>",
       nullptr},
      {"unknown topic among the styles",
       "<zepstyles><zeplink id=\"1\" topic=\"4294967295\" target=\"-1\"/></zepstyles>", nullptr},
      {"unknown topic, index, target and style among the links",
       "<zeplinks><zeplink id=\"1\" topic=\"4294967295\" index=\"7\" target=\"-1\" "
       "style=\"99\"/></zeplinks>",
       nullptr},
      {"a topic of the file named from among the targets",
       "<zepstyles><zeptargets><zeplink id=\"1\" topic=\"5\"/></zeptargets></zepstyles>" + topics,
       "Five"},
      {"a topic of the file named before it is read",
       "<zeplinks><zeplink id=\"1\" topic=\"5\"/></zeplinks>" + topics, "Five"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.file("references.zep");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, head + c.records + "</zepproject></zep-file>"));
    ASSERT_EQ(read_(&host_.table, &project_, path.c_str()), 1);
    RecordNode* link = Find(REC_ZEP_LINK);
    ASSERT_NE(link, nullptr);
    const auto* data = RecordData<ZepLinkData>(link);
    if (c.topicTitle) {
      ASSERT_NE(data->topic, nullptr);
      ASSERT_EQ(data->topic->type, REC_ZEP_TOPIC);
      EXPECT_STREQ(RecordData<ZepTopicData>(data->topic)->title, c.topicTitle);
    } else {
      EXPECT_EQ(data->topic, nullptr);
      EXPECT_EQ(data->index, nullptr);
    }
    // What was read is written back whole.
    EXPECT_EQ(write_(&host_.table, project_, folder_.file("written.zep").c_str()), 1);
  }
}

// What the reader could not take as written is reported, and the project
// still opens: a number that is none as project files write numbers (with
// what it was read as), a record naming one the project does not hold (a
// topic's document), and a second project appended after the first, which
// a save would lose. Blank lines after the project say nothing.
TEST_F(ZepFile, WhatTheReaderDidNotTakeAsWrittenIsReported) {
  const std::string path = folder_.file("misread.zep");
  const std::string head = "<?xml version=\"1.0\"?>\r\n<zep-file build=\"1\">\r\n<zepproject>";
  const auto file = [&](const std::string& topic) {
    return head + "<zeptopics><zepintoc>" + topic + "</zepintoc></zeptopics></zepproject></zep-file>\r\n";
  };
  const std::string plain = file("<zeptopic id=\"5\" title=\"Five\"/>");
  const struct {
    const char* name;
    std::string text;
    std::string warning;  // empty: none
  } cases[] = {
      {"a number with a radix prefix", file("<zeptopic id=\"5\" type=\"0x1\" title=\"Five\"/>"),
       "WARNING: The element <zeptopic> holds type=\"0x1\", which is not a number as project files "
       "write numbers; it has been read as 0"},
      {"a topic whose document the project lacks",
       file("<zeptopic id=\"5\" title=\"Five\" doc=\"7\"/>"),
       "WARNING: The element <zeptopic> names record 7, which the project does not hold; the "
       "reference is left empty"},
      {"a second project appended", plain + plain,
       "WARNING: The project file \"" + path + "\" goes on after the end of its project; what "
                                               "follows was not read and will not be saved"},
      {"blank lines after the project", plain + "\r\n  \r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.log.clear();
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.text));
    ASSERT_EQ(read_(&host_.table, &project_, path.c_str()), 1);
    EXPECT_TRUE(host_.Lines("ERROR: ").empty());
    EXPECT_EQ(host_.Lines("WARNING: "),
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    RecordNode* topic = Find(REC_ZEP_TOPIC);
    ASSERT_NE(topic, nullptr);
    EXPECT_STREQ(RecordData<ZepTopicData>(topic)->title, "Five");
  }
}

// The master's path is kept full and written relative to the project. One
// that cannot be made full (too long with the project's folder in front, or
// a macro whose folder does not fit) is kept as read, said, and written
// back exactly so, never turned into a path relative to itself.
TEST_F(ZepFile, AMasterPathThatCannotBeMadeFullIsReportedAndWrittenBackAsRead) {
  const std::string project = folder_.file(std::string(60, 'p'));
  ASSERT_TRUE(CreateDirectoryA(project.c_str(), nullptr));
  const size_t climbs = std::count(project.begin(), project.end(), '\\') + 1;
  // Written relative, each path below would still fit its field.
  ASSERT_GE(project.size(), 3 * climbs + 11);
  const std::string path = project + "\\paths.zep";
  const std::string kept =
      "WARNING: A path of <zepmasterslave> would be too long with its folder filled in; it is kept "
      "as written, and a build that needs it stops";
  const struct {
    const char* name;
    std::string href;
    std::string written;
    std::string warning;  // empty: none
  } cases[] = {
      {"a path that fits", "./master.zep", "./master.zep", ""},
      {"too long once full", "./" + std::string(256 - project.size(), 'n') + ".zep",
       "./" + std::string(256 - project.size(), 'n') + ".zep", kept},
      {"a macro too long once filled in", "%base%\\" + std::string(256 - project.size(), 'm') + ".zep",
       "%base%\\" + std::string(256 - project.size(), 'm') + ".zep", kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LE(c.href.size(), sizeof(ZepMasterSlaveData::href) - 1);
    ASSERT_TRUE(tsltest::WriteFileBytes(
        path,
        "<?xml version=\"1.0\"?>\r\n<zep-file build=\"1\">\r\n<zepproject><zepotherfiles>"
        "<zepmasterslave href=\"" +
            c.href + "\"></zepmasterslave></zepotherfiles></zepproject>"
                     "</zep-file>\r\n"));
    host_.log.clear();
    ASSERT_EQ(read_(&host_.table, &project_, path.c_str()), 1);
    EXPECT_EQ(host_.Lines("WARNING: "),
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    const std::string written = project + "\\written.zep";
    ASSERT_EQ(write_(&host_.table, project_, written.c_str()), 1);
    const std::string text = tsltest::ReadFileBytes(written);
    EXPECT_NE(text.find("<zepmasterslave href=\"" + c.written + "\""), std::string::npos) << text;
  }
}

TEST_F(ZepFile, ARecordMarkedToSkipIsLeftOutOfOneSave) {
  ASSERT_NE(NewProject(), nullptr);
  RecordNode* links = Find(REC_ZEP_LINKS);
  ASSERT_NE(links, nullptr);
  links->flags |= RECORD_SKIPONCE;
  const std::string path = folder_.file("skip.zep");
  ASSERT_EQ(write_(&host_.table, project_, path.c_str()), 1);
  EXPECT_EQ(tsltest::ReadFileBytes(path).find("<zeplinks>"), std::string::npos);
  EXPECT_FALSE(links->flags & RECORD_SKIPONCE);
  ASSERT_EQ(write_(&host_.table, project_, path.c_str()), 1);
  EXPECT_NE(tsltest::ReadFileBytes(path).find("<zeplinks>"), std::string::npos);
}

}  // namespace
