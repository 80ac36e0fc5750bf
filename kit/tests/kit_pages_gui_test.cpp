// The pages of a kit project's output settings, topic-style file naming and
// target windows, shown for their record in a small property-sheet host:
// what is typed and chosen in the controls is stored on apply (or at once
// where the tree label follows), and nothing else of the record changes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <tuple>

#include "common/text/text_encoding.h"
#include "interfaces/record_flags.h"
#include "kit/kit_resource.h"
#include "kit/tests/kit_page_host.h"
#include "interfaces/page_coding.h"

namespace {

using kittest::KitPages;

TEST_F(KitPages, OutputSettingsShowTheDefaultsOfANewProject) {
  RecordNode* record = Find(REC_ZEP_COMPILERS);
  ASSERT_NE(record, nullptr);
  // Taken before the page opens, so that a change made by merely opening it shows in the
  // comparison after Apply.
  const std::vector<unsigned char> before = Snapshot(record);
  ASSERT_NE(Open(record), nullptr);
  EXPECT_EQ(Text(IDC_OUTPUT_FOLDER), "C:\\Projects\\Output files");
  EXPECT_EQ(Text(IDC_PRIMARY_NAME), "default");
  EXPECT_EQ(Text(IDC_EXTENSION), ".htm");
  EXPECT_EQ(Text(IDC_NAME_LENGTH), "128");
  EXPECT_EQ(Text(IDC_CODING), "XHTML 1.0 Transitional DTD");
  EXPECT_EQ(Selected(IDC_ENGINE), 0);
  char engine[512] = "";
  // Item 0 carries a pointer to its ModuleEntry as item data. Module 1 with proc 7 is the engine
  // expected first, while its name need only not be empty.
  auto* entry = reinterpret_cast<ModuleEntry*>(SendDlgItemMessageA(page_, IDC_ENGINE, CB_GETITEMDATA, 0, 0));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->moduleNumber, 1);
  EXPECT_EQ(entry->procId, 7);
  GetDlgItemTextA(page_, IDC_ENGINE, engine, sizeof(engine));
  EXPECT_STRNE(engine, "");
  Screenshot("kit_page_output_settings.bmp");
  // Applied untouched, the record stays as it was: the default folder is
  // not stored.
  EXPECT_TRUE(Apply());
  EXPECT_EQ(Snapshot(record), before);
  EXPECT_EQ(proptest::g_calls.dirty, 0);
}

TEST_F(KitPages, OutputSettingsStoreWhatWasEdited) {
  RecordNode* record = Find(REC_ZEP_COMPILERS);
  ASSERT_NE(record, nullptr);
  // Set before the snapshot so that the clicks cover both directions: the one on the
  // keep-temporary box clears its bit and the other three set theirs, which leaves exactly the
  // three flags expected below.
  RecordData<ZepCompilersData>(record)->attr = GLOBAL_KEEP_TEMPORARY_FILES;
  const std::vector<unsigned char> before = Snapshot(record);
  ASSERT_NE(Open(record), nullptr);
  Type(IDC_OUTPUT_FOLDER, "D:\\Help\\Out");
  Type(IDC_PRIMARY_NAME, "index");
  // Typed without a dot, yet expected in the record as ".html": the page puts the dot in front.
  Type(IDC_EXTENSION, "html");
  Type(IDC_NAME_LENGTH, "64");
  Choose(IDC_CODING, PAGE_CODING_HTML32_NOSCRIPT);
  Click(IDC_FLAG_NOSPACES);
  Click(IDC_FLAG_KEEPTEMP);
  Click(IDC_FLAG_LISTS);
  Click(IDC_FLAG_SINGLE);
  Screenshot("kit_page_output_settings_edited.bmp");
  ApplyStoresOnce([&] {
    // The function lists the fields that may differ from the snapshot, so a stray change elsewhere
    // in the record fails the test.
    ExpectChangedOnly(record, before, [](RecordNode* r) {
      auto* d = RecordData<ZepCompilersData>(r);
      lstrcpyA(d->src, "D:\\Help\\Out");
      lstrcpyA(d->name, "index");
      lstrcpyA(d->ext, ".html");
      d->size = 64;
      d->coding = PAGE_CODING_HTML32_NOSCRIPT;
      d->attr = GLOBAL_NO_BLANKS_IN_NAMES | GLOBAL_HTML_LISTS | GLOBAL_SINGLE_CHARACTERS_IN_INDEX;
    });
  });
}

TEST_F(KitPages, OutputSettingsKeepTheDefaultFolderEmptyAndRefillEmptiedFields) {
  RecordNode* record = Find(REC_ZEP_COMPILERS);
  ASSERT_NE(record, nullptr);
  // Points into the record itself, so the checks after each Apply read what the page stored. The
  // folder is preset to another value because an untouched default could not show that emptying
  // the box resets it.
  auto* data = RecordData<ZepCompilersData>(record);
  lstrcpyA(data->src, "D:\\Elsewhere");
  ASSERT_NE(Open(record), nullptr);
  // Emptied fields show their defaults again.
  Type(IDC_OUTPUT_FOLDER, "");
  EXPECT_EQ(Text(IDC_OUTPUT_FOLDER), "C:\\Projects\\Output files");
  Type(IDC_EXTENSION, "");
  EXPECT_EQ(Text(IDC_EXTENSION), ".htm");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(data->src, "");
  EXPECT_STREQ(data->ext, ".htm");
  // An extension typed with its dot is stored as it is.
  Type(IDC_EXTENSION, ".xml");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(data->ext, ".xml");
}

// The members from mode to dir are what the test clicks and types; those from flags on are what
// the record must hold afterwards. mode is the control id of the choice to click.
struct TopicFileCase {
  const char* name;
  int mode;
  const char* file;
  const char* ext;
  const char* dir;
  uint32_t flags;  // expected naming bits
  const char* storedExt;
  const char* storedDir;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const TopicFileCase& c, std::ostream* os) { *os << c.name; }

class TopicFilePage : public KitPages, public testing::WithParamInterface<TopicFileCase> {};

TEST_P(TopicFilePage, StoresTheNamingModeAndTheCompletedTexts) {
  const TopicFileCase& c = GetParam();
  RecordNode* style = Find(REC_ZEP_TOPICSTYLE);
  ASSERT_NE(style, nullptr);
  RecordNode* record = Property(style, REC_ZEP_TOPICFILE);
  ASSERT_NE(record, nullptr);
  // Preset before the snapshot to an extension that no case types, so a kept extension can be told
  // from one the page filled in.
  lstrcpyA(RecordData<ZepTopicFileData>(record)->ext, ".asp");
  const std::vector<unsigned char> before = Snapshot(record);
  ASSERT_NE(Open(record), nullptr);
  EXPECT_TRUE(Checked(IDC_FILE_DERIVE));
  Click(c.mode);
  Type(IDC_FILE_NAME, c.file);
  Type(IDC_FILE_EXT, c.ext);
  Type(IDC_FILE_DIR, c.dir);
  Screenshot(std::string("kit_page_topic_file_") + c.name + ".bmp");
  ApplyStoresOnce([&] {
    ExpectChangedOnly(record, before, [&](RecordNode* r) {
      auto* d = RecordData<ZepTopicFileData>(r);
      d->flags = c.flags;
      lstrcpyA(d->file, c.file);
      // The stored texts are the completed ones: "txt" becomes ".txt" and "images" gains a closing
      // backslash, while ".xml" and "pages\" are complete already and stay as typed.
      lstrcpyA(d->ext, c.storedExt);
      lstrcpyA(d->dir, c.storedDir);
    });
  });
}

const TopicFileCase kTopicFileCases[] = {
    {"fixed", IDC_FILE_FIXED, "intro", "txt", "images", TOPICSTYLE_NAME_FIXED, ".txt", "images\\"},
    {"context", IDC_FILE_CONTEXT, "", ".xml", "pages\\", TOPICSTYLE_NAME_FROM_CONTEXT, ".xml", "pages\\"},
    // An empty extension field keeps the stored extension.
    {"context_keeps_extension", IDC_FILE_CONTEXT, "a", "", "", TOPICSTYLE_NAME_FROM_CONTEXT, ".asp", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, TopicFilePage, testing::ValuesIn(kTopicFileCases),
                         [](const testing::TestParamInfo<TopicFileCase>& info) { return info.param.name; });

TEST_F(KitPages, ATargetsNameIsStoredAsItIsTypedAndTheLabelFollows) {
  RecordNode* target = Create(REC_ZEP_TARGET, 0, Find(REC_ZEP_TARGETS));
  ASSERT_NE(target, nullptr);
  const std::vector<unsigned char> before = Snapshot(target);
  ASSERT_NE(Open(target), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Control(IDC_TARGET_NAME)));
  // Called for its effect on the count: notices posted by creating and opening the record must not
  // add to the one expected after typing.
  ChangedPosts();
  Type(IDC_TARGET_NAME, "helpwindow");
  EXPECT_STREQ(RecordData<ZepTargetData>(target)->name, "helpwindow");
  EXPECT_EQ(Label(target), "helpwindow");
  EXPECT_EQ(ChangedPosts(), 1u);
  EXPECT_GE(proptest::g_calls.dirty, 1);
  // The page takes 32 characters, the field's size.
  Type(IDC_TARGET_NAME, std::string(40, 'w').c_str());
  Screenshot("kit_page_target.bmp");
  ASSERT_TRUE(Apply());
  ExpectChangedOnly(target, before, [](RecordNode* r) {
    lstrcpyA(RecordData<ZepTargetData>(r)->name, std::string(32, 'w').c_str());
  });
}

// Names in other scripts: a field's text shows as itself in its box (read
// back wide), what the author types there is stored as UTF-8, and the
// page shows it again when it is opened anew.
struct ScriptName {
  // The literals are read as UTF-8 by Utf8ToWide, so the source has to be compiled with UTF-8 as
  // its execution character set.
  const char* script;
  const char* shown;  // stored before the page opens
  const char* typed;  // typed by the author
};
const ScriptName kScriptNames[] = {
    {"German", "Übung für Größen", "Straße Überblick"},
    {"Russian", "Обзор справки", "Новая папка"},
    {"Japanese", "日本語の説明", "目次と索引"},
};

// Holds functions instead of record pointers, because the table is built before a fixture or
// project exists; each test calls them on its own fixture. Lambdas without captures convert to
// these plain pointers.
struct NamedField {
  const char* page;
  int id;
  // The record whose page holds the field, and the field in it.
  RecordNode* (*record)(KitPages& pages);
  char* (*field)(RecordNode* record);
  const char* prefix;  // what the page keeps before the name
};
// The target field needs a newly created record: the box of a standard target such as _top is
// disabled and its name stays.
const NamedField kNamedFields[] = {
    {"primary_name", IDC_PRIMARY_NAME, [](KitPages& p) { return p.Find(REC_ZEP_COMPILERS); },
     [](RecordNode* r) { return RecordData<ZepCompilersData>(r)->name; }, ""},
    {"target_name", IDC_TARGET_NAME,
     [](KitPages& p) { return p.Create(REC_ZEP_TARGET, 0, p.Find(REC_ZEP_TARGETS)); },
     [](RecordNode* r) { return RecordData<ZepTargetData>(r)->name; }, ""},
    {"topic_file", IDC_FILE_NAME,
     [](KitPages& p) { return p.Property(p.Find(REC_ZEP_TOPICSTYLE), REC_ZEP_TOPICFILE); },
     [](RecordNode* r) { return RecordData<ZepTopicFileData>(r)->file; }, ""},
};

void PrintTo(const NamedField& field, std::ostream* os) { *os << field.page; }
void PrintTo(const ScriptName& name, std::ostream* os) { *os << name.script; }

class NamesInAnyScript : public KitPages, public testing::WithParamInterface<std::tuple<NamedField, ScriptName>> {
 protected:
  // Reads through the wide call, since the ANSI one converts the text to the code page and can
  // lose letters that page lacks. The buffer takes 599 characters and the terminator.
  std::wstring Wide(int id) {
    wchar_t text[600] = L"";
    GetDlgItemTextW(page_, id, text, 600);
    return text;
  }
};

TEST_P(NamesInAnyScript, AreShownTakenAsUtf8AndShownAgain) {
  const auto& [field, name] = GetParam();
  RecordNode* record = field.record(*this);
  ASSERT_NE(record, nullptr);
  const std::string shown = std::string(field.prefix) + name.shown;
  const std::string typed = std::string(field.prefix) + name.typed;
  // Every name fits the smallest of the fields, a target's name.
  ASSERT_LT(shown.size(), sizeof(ZepTargetData::name));
  ASSERT_LT(typed.size(), sizeof(ZepTargetData::name));
  lstrcpyA(field.field(record), shown.c_str());
  ASSERT_NE(Open(record), nullptr);
  EXPECT_EQ(Wide(field.id), tsl::Utf8ToWide(shown));
  SetDlgItemTextW(page_, field.id, tsl::Utf8ToWide(typed).c_str());
  tsltest::PumpPendingMessages();
  Screenshot(std::string("kit_page_") + field.page + "_" + name.script + ".bmp");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(field.field(record), typed.c_str());
  ASSERT_NE(Open(record), nullptr);
  EXPECT_EQ(Wide(field.id), tsl::Utf8ToWide(typed));
}

// Three fields with three scripts give nine tests, named like target_name_Russian. GoogleTest
// allows only letters, digits and underscores there, hence the plain page and script labels.
INSTANTIATE_TEST_SUITE_P(Cases, NamesInAnyScript,
                         testing::Combine(testing::ValuesIn(kNamedFields), testing::ValuesIn(kScriptNames)),
                         [](const testing::TestParamInfo<std::tuple<NamedField, ScriptName>>& info) {
                           return std::string(std::get<0>(info.param).page) + "_" + std::get<1>(info.param).script;
                         });

TEST_F(KitPages, AStandardTargetKeepsItsName) {
  RecordNode* top = Target("_top");
  ASSERT_NE(top, nullptr);
  const std::vector<unsigned char> before = Snapshot(top);
  ASSERT_NE(Open(top), nullptr);
  EXPECT_EQ(Text(IDC_TARGET_NAME), "_top");
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_TARGET_NAME)));
  Screenshot("kit_page_target_fixed.bmp");
  // Setting the text works on a disabled box too, so this shows that the page itself does not
  // store a new name for a standard target, whatever the box holds.
  SetDlgItemTextA(page_, IDC_TARGET_NAME, "renamed");
  tsltest::PumpPendingMessages();
  ASSERT_TRUE(Apply());
  EXPECT_EQ(Snapshot(top), before);
  EXPECT_EQ(ChangedPosts(), 0u);
  EXPECT_EQ(proptest::g_calls.dirty, 0);
}

}  // namespace
