// Importing a predecessor project (.kyt) into a new kit project: files of
// the oldest and the newest version are imported, the project is written
// as a .zep through the kit's project writer and read back, and its
// records are checked: documents, targets, the engine, styles with their
// CSS, index terms, topics in their folders with their documents and
// index terms, context strings, links, pictures, buttons and meta tags.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "host/engine/frameset_layout.h"
#include "interfaces/engine_settings_types.h"
#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "interfaces/tslzep.h"
#include "kit/kit_internal.h"
#include "kit/kyt/kyt_import.h"
#include "kit/kyt/kyt_import_rules.h"
#include "kit/tests/kit_fixtures.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_sample_project.h"

namespace {

using kit::Kit;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

std::vector<RecordNode*> Children(RecordNode* folder, int type) {
  std::vector<RecordNode*> out;
  for (RecordNode* record = folder ? folder->child : nullptr; record; record = record->next)
    if (record->type == type) out.push_back(record);
  return out;
}

RecordNode* Property(RecordNode* owner, int type) {
  for (RecordNode* p = owner ? owner->properties : nullptr; p; p = p->properties)
    if (p->type == type) return p;
  return nullptr;
}

// "name=value" of every css-rule below a rules property.
std::vector<std::string> Rules(RecordNode* rules) {
  std::vector<std::string> out;
  for (RecordNode* rule : Children(rules, REC_CSS_RULE))
    out.push_back(std::string(RecordData<CssRuleData>(rule)->name) + "=" + RecordData<CssRuleData>(rule)->value);
  return out;
}

RecordNode* TopicStyle(RecordNode* folder, const char* title) {
  for (RecordNode* style : Children(folder, REC_ZEP_TOPICSTYLE))
    if (strcmp(RecordData<ZepTopicStyleData>(style)->title, title) == 0) return style;
  return nullptr;
}

RecordNode* LinkStyle(RecordNode* folder, const char* title) {
  for (RecordNode* style : Children(folder, REC_ZEP_LINKSTYLE))
    if (strcmp(RecordData<ZepLinkStyleData>(style)->title, title) == 0) return style;
  return nullptr;
}

RecordNode* Target(RecordNode* folder, const char* name) {
  for (RecordNode* target : Children(folder, REC_ZEP_TARGET))
    if (strcmp(RecordData<ZepTargetData>(target)->name, name) == 0) return target;
  return nullptr;
}

class KytImport : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), Zep(), NoSheet));
    CreateDirectoryA(folder_.file("old").c_str(), nullptr);
    CreateDirectoryA(folder_.file("old\\docs").c_str(), nullptr);
    CreateDirectoryA(folder_.file("new").c_str(), nullptr);
  }
  void TearDown() override { kittest::StopKitInProcess(); }

  std::string Zep() const { return folder_.file("new\\imported.zep"); }
  std::string Kyt() const { return folder_.file("old\\project.kyt"); }

  void WriteProject(kytfix::Sample& sample) { kytfix::WriteSampleProject(sample, folder_.file("old")); }

  // Imports, writes the .zep and reads it back as the project to check.
  void ImportWriteAndReread() {
    ASSERT_EQ(ImportKytProject(nullptr, Kyt().c_str()), 1);
    ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, Zep().c_str(), Kit().project), 1);
    kit::FreeProject(kit::Kit(), &Kit().project);
    ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, Zep().c_str(), &Kit().project, 0), 1);
    ASSERT_TRUE(Kit().project);
  }
  ZepProjectData* Project() { return RecordData<ZepProjectData>(Kit().project); }

  hosttest::HostBinding host_;
  tsltest::TempDir folder_;
};

TEST_P(KytImport, TheWrittenProjectHoldsTheConvertedRecords) {
  const int version = GetParam();
  kytfix::Sample sample(version);
  sample.file.helpCode = 161;
  ASSERT_NO_FATAL_FAILURE(WriteProject(sample));
  ASSERT_NO_FATAL_FAILURE(ImportWriteAndReread());
  ZepProjectData* project = Project();

  // The document is copied into the new project's Documents folder.
  const auto documents = Children(project->documents, REC_ZEP_DOCUMENT);
  ASSERT_EQ(documents.size(), 1u);
  const std::string copied = folder_.file("new\\Documents\\intro.doc");
  EXPECT_EQ(tsltest::ReadFileBytes(copied), kytfix::SampleDocumentText());
  EXPECT_NE(std::string(RecordData<ZepDocumentData>(documents[0])->href).find("intro.doc"), std::string::npos);
  ASSERT_EQ(Children(project->headerFiles, REC_ZEP_HEADERFILE).size(), 1u);

  // Windows of subkind 114 become targets; the help code chose HTML Help.
  EXPECT_TRUE(Target(project->targets, "main"));
  EXPECT_TRUE(Target(project->targets, "popup"));
  EXPECT_EQ(RecordData<ZepCompilersData>(project->compilers)->module, 3);
  EXPECT_EQ(RecordData<ZepCompilersData>(project->compilers)->item, 1);

  // Styles, with the link states' rules of a link style.
  RecordNode* normal = TopicStyle(project->topicStyles, "Normal");
  ASSERT_TRUE(normal);
  EXPECT_EQ(RecordData<ZepTopicStyleData>(normal)->lines, 3);
  RecordNode* hot = LinkStyle(project->linkStyles, "Hot");
  ASSERT_TRUE(hot);
  EXPECT_EQ(Rules(Property(hot, REC_ZEP_CSSRULES)),
            (std::vector<std::string>{"link:text-decoration=none", "active:text-decoration=none",
                                      "hover:text-decoration=none", "visited:text-decoration=none"}));

  // The keyword with a sub-keyword is one index term named by both.
  const auto terms = Children(project->standardIndexes, REC_ZEP_INDEX);
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_STREQ(RecordData<ZepIndexData>(terms[0])->index, "Paper, printing");

  // The topic and its child stand in the contents, in its document, with
  // its style and its index term.
  const auto topics = Children(project->inToc, REC_ZEP_TOPIC);
  ASSERT_EQ(topics.size(), 1u);
  RecordNode* welcome = topics[0];
  const auto* data = RecordData<ZepTopicData>(welcome);
  EXPECT_STREQ(data->title, "Welcome");
  EXPECT_EQ(data->document, documents[0]);
  EXPECT_EQ(data->style, normal);
  EXPECT_TRUE(welcome->flags & RECORD_CONTAINER);
  const auto children = Children(welcome, REC_ZEP_TOPIC);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_STREQ(RecordData<ZepTopicData>(children[0])->title, "Child");
  const auto entries = Children(Property(welcome, REC_ZEP_TOPICINDEX), REC_ZEP_TOPICINDEX);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(RecordData<ZepTopicIndexData>(entries[0])->index, terms[0]);

  // The context string of the header file now names the topic.
  bool named = false;
  for (RecordNode* header : Children(project->headerFiles, REC_ZEP_HEADERFILE))
    for (RecordNode* context : Children(header, REC_ZEP_CONTEXTSTRING))
      if (strcmp(RecordData<ZepContextStringData>(context)->name, "IDH_WELCOME") == 0)
        named = RecordData<ZepContextStringData>(context)->topic == welcome;
  EXPECT_TRUE(named);

  // The link jumps to the topic in the main window, in its style.
  const auto links = Children(project->links, REC_ZEP_LINK);
  ASSERT_EQ(links.size(), 1u);
  const auto* link = RecordData<ZepLinkData>(links[0]);
  EXPECT_EQ(link->flags & ZEPLINK_KIND_MASK, uint32_t{ZEPLINK_TOPIC_TEXT});
  EXPECT_EQ(link->topic, welcome);
  EXPECT_EQ(link->target, Target(project->targets, "main"));
  EXPECT_EQ(link->style, hot);

  // The picture file is copied into Images and keeps its link; the
  // labelled button stays a button with its three images.
  const auto pictures = Children(project->pictures, REC_ZEP_PICTURE);
  ASSERT_EQ(pictures.size(), 1u);
  const auto* picture = RecordData<ZepPictureData>(pictures[0]);
  EXPECT_EQ(std::string(picture->file), folder_.file("new\\Images\\logo.gif"));
  EXPECT_EQ(tsltest::ReadFileBytes(picture->file), kytfix::LogoGif());
  EXPECT_EQ(picture->flags & ZEPPICTURE_ACTION_MASK, uint32_t{ZEPPICTURE_TOPIC});
  EXPECT_EQ(picture->topic, welcome);
  constexpr uint32_t kLookBits = ZEPPICTURE_ALIGN_MASK | ZEPPICTURE_SHOWS_FIELD;
  EXPECT_EQ(picture->flags & kLookBits, ZEPPICTURE_ALIGN_LEFT | ZEPPICTURE_SHOWS_FIELD);
  EXPECT_STREQ(picture->alt, version >= 55 ? "the logo" : "");
  EXPECT_EQ(picture->trans, version >= 62 ? 4 : 0);
  EXPECT_EQ(picture->delay, version >= 62 ? 250 : 0);
  const auto buttons = Children(project->buttons, REC_ZEP_BUTTON);
  ASSERT_EQ(buttons.size(), 1u);
  const auto* button = RecordData<ZepButtonData>(buttons[0]);
  EXPECT_EQ(std::string(button->up), folder_.file("new\\Images\\KYT button up 50.gif"));
  EXPECT_TRUE(tsltest::ReadFileBytes(button->down).size() > 6);
  EXPECT_EQ(button->flags & kLookBits, ZEPPICTURE_ALIGN_RIGHT | ZEPPICTURE_SHOWS_FIELD);

  // Meta tags are kept from the version that holds them.
  RecordNode* global = project->globalProperties;
  std::vector<RecordNode*> metaFolders = Children(global, REC_META_TAGS);
  ASSERT_EQ(metaFolders.size(), 1u);
  const auto metas = Children(metaFolders[0], REC_META);
  if (version >= 61) {
    ASSERT_EQ(metas.size(), 1u);
    EXPECT_STREQ(RecordData<MetaData>(metas[0])->name, "keywords");
    EXPECT_STREQ(RecordData<MetaData>(metas[0])->content, "help, kit");
  } else {
    EXPECT_TRUE(metas.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, KytImport, ::testing::Values(37, 63));

// A picture whose image cannot be made (its file is no icon, as its block
// says) is left out of the project, and a warning names it with its file
// and the reason; the rest of the project is imported.
TEST_F(KytImport, APictureLeftOutIsNamedWithTheReason) {
  kytfix::Sample sample(63);
  sample.logoKind = 2;
  ASSERT_NO_FATAL_FAILURE(WriteProject(sample));
  host_.log.clear();
  ASSERT_EQ(ImportKytProject(nullptr, Kyt().c_str()), 1);
  EXPECT_TRUE(Children(Project()->pictures, REC_ZEP_PICTURE).empty());
  EXPECT_EQ(Children(Project()->inToc, REC_ZEP_TOPIC).size(), 1u);
  const std::vector<std::string> warnings = host_.Lines("WARNING: ");
  const std::string named = "no picture 49: \"";
  const std::string why = "logo.gif\" could not be read as a picture or copied";
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
    return line.find(named) != std::string::npos && line.find(why) != std::string::npos;
  })) << ::testing::PrintToString(warnings);
}

// The hotspots of a hypergraphics picture that name no link of the old
// project give no area; a warning names each with its picture and why, its
// name in the old code page's letters. The hotspot that names a link keeps
// its area.
TEST_F(KytImport, HotspotsThatNameNoLinkAreNamedWithTheReason) {
  kytfix::Sample sample(63);
  sample.hotspots = true;
  ASSERT_NO_FATAL_FAILURE(WriteProject(sample));
  shgfix::Picture shg = shgfix::EightBit(48, 32, {0x000000, 0xFFFFFF}, [](int x, int) { return x % 2; });
  shg.hotspots = {{0x1, 4, 4, 16, 12, "Welcome", "LNK0000002A"},
                  {0x0, 2, 20, 10, 8,
                   "\xDC"
                   "bersicht",
                   "IDH_OVERVIEW"},
                  {0x1, 30, 2, 10, 8, "Gone", "LNK000000FF"}};
  const std::vector<uint8_t> bytes = shgfix::Make(shg);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("old\\docs\\map.shg"), std::string(bytes.begin(), bytes.end())));
  host_.log.clear();
  ASSERT_EQ(ImportKytProject(nullptr, Kyt().c_str()), 1);

  const std::string page = tsltest::ReadFileBytes(folder_.file("new\\Images\\map.htm"));
  EXPECT_NE(page.find("coords=\"4,4,20,16\" href=\"LNK"), std::string::npos) << page;
  EXPECT_EQ(page.find("coords=\"2,20,"), std::string::npos) << page;
  EXPECT_EQ(page.find("coords=\"30,2,"), std::string::npos) << page;
  const std::vector<std::string> warnings = host_.Lines("WARNING: ");
  const struct {
    const char* hotspot;
    const char* why;
  } cases[] = {
      {"\"\xC3\x9C"
       "bersicht\" at 2,20",
       "its jump or macro \"IDH_OVERVIEW\" names no link of the old project"},
      {"\"Gone\" at 30,2", "the link LNK000000FF it names is not in the old project"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
      return line.find("PIC00000033") != std::string::npos && line.find(c.hotspot) != std::string::npos &&
             line.find(c.why) != std::string::npos;
    })) << c.hotspot
        << "\n"
        << ::testing::PrintToString(warnings);
  }
  EXPECT_FALSE(std::any_of(warnings.begin(), warnings.end(),
                           [](const std::string& line) { return line.find("\"Welcome\"") != std::string::npos; }))
      << ::testing::PrintToString(warnings);
}

TEST_F(KytImport, ARefusedFileLeavesTheOpenProject) {
  RecordNode* before = Kit().project;
  ASSERT_TRUE(tsltest::WriteFileBytes(Kyt(), "not a project at all, not a project at all, not one"));
  EXPECT_EQ(ImportKytProject(nullptr, Kyt().c_str()), 0);
  EXPECT_EQ(ImportKytProject(nullptr, folder_.file("old\\missing.kyt").c_str()), 0);
  EXPECT_EQ(Kit().project, before);
  EXPECT_EQ(GetFileAttributesA(folder_.file("new\\Documents").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The settings of the output the help system code chose, filled from the
// "contents" and "main" windows, and the target windows' engine settings:
// with the HTML Help engine and the professional contents styles installed
// beside modbase, as the program folder holds them.
class KytImportSettings : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    char exe[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, exe, sizeof(exe));
    std::string bin = exe;
    bin.resize(bin.find_last_of('\\') + 1);
    for (const char* plugin : {"modchm.dll", "modtoc.dll", "modtocplus.dll"})
      ASSERT_TRUE(CopyFileA((bin + plugin).c_str(), folder_.file(plugin).c_str(), FALSE)) << plugin;
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), Zep(), NoSheet));
    for (const char* sub : {"old", "old\\docs", "new"}) CreateDirectoryA(folder_.file(sub).c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(kittest::FixturePath("map_picture.bmp").c_str(), folder_.file("old\\docs\\wall.bmp").c_str(),
                          FALSE));
  }
  void TearDown() override { kittest::StopKitInProcess(); }
  std::string Zep() const { return folder_.file("new\\imported.zep"); }

  hosttest::HostBinding host_;
  tsltest::TempDir folder_;
};

// The kit's record of a pane of the HTML Help window.
struct PaneWindow {
  HWND pane;
  int32_t percent;
};

struct WindowLook {
  uint32_t recordFlags, windowFlags;
  kytfix::Background background;
};

TEST_P(KytImportSettings, TheChosenOutputTakesTheWindowsSettings) {
  const int version = GetParam();
  struct Case {
    uint16_t code, variant;
    kyt::ModuleItem engine, contents;
    uint32_t contentsFlags;  // record flags of the "contents" window
  };
  const Case cases[] = {
      {161, 0, {3, 1}, {0, 0}, 0x1 | kyt::kWindowRaisedEdge | 0x800000 | 0x8},
      {167, 1, {1, 7}, {3, 2}, 0x2 | kyt::kWindowRaisedEdge},
      {0, 0, {1, 7}, {4, 1}, 0},
      {172, 0, {1, 7}, {4, 2}, kyt::kWindowContentsSecond},  // the contents pane comes first
      {171, 0, {1, 7}, {4, 3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << "/" << c.variant << ", version " << version);
    kytfix::KytFile file(version);
    file.savedFolder = "C:\\OLD\\HELP";
    file.helpCode = c.code;
    file.helpVariant = c.variant;
    const int arial = file.Font("Arial");
    file.Head(10, {arial});
    const int wall = file.File("C:\\OLD\\HELP\\docs\\wall.bmp", 0, 0, 0, 34);
    file.Head(9, {file.File("Pictures", 34, 0, wall)});
    kytfix::WindowSpec main;
    main.left = 40;
    main.top = 30;
    main.width = 640;
    main.height = 400;
    main.windowFlags = kyt::kViewerOnTop;
    main.background = {0x00FF00, 6, kyt::kBackgroundColourSet, wall};  // aligned right of centre, over green
    main.buttons = file.Link({file.Button(406, "Back", 7, kyt::kButtonShown), file.Button(401, "Print", 8, 0)});
    kytfix::WindowSpec contents;
    contents.name = "contents";
    contents.id = 2;
    contents.width = 160;
    contents.windowFlags = kyt::kViewerIndexTab | kyt::kViewerSearchTab | kyt::kViewerSingleIndexTopic;
    contents.tabFont = arial;
    contents.tabFontSize = 18;
    contents.background = {0x0000FF, 0, kyt::kBackgroundColourSet, 0};
    kytfix::WindowSpec popup;
    popup.name = "popup";
    popup.id = 3;
    popup.caption = "Definition";
    popup.left = 80;
    popup.top = 16;
    popup.width = 320;
    popup.height = 160;
    file.Head(20, {file.Window(main), file.Window(contents, 114, c.contentsFlags),
                   file.Window(popup, 114, kyt::kWindowMaximised | kyt::kWindowOnTop)});
    const std::vector<uint8_t> bytes = file.Make();
    const std::string kyt = folder_.file("old\\project.kyt");
    ASSERT_TRUE(tsltest::WriteFileBytes(kyt, std::string(bytes.begin(), bytes.end())));
    // Each case imports into a new project's empty folder, as a user does:
    // the import never takes over what an earlier one left there.
    tsltest::RemoveTree(folder_.file("new"));
    ASSERT_TRUE(CreateDirectoryA(folder_.file("new").c_str(), nullptr));
    ASSERT_EQ(ImportKytProject(nullptr, kyt.c_str()), 1);
    ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, Zep().c_str(), Kit().project), 1);
    kit::FreeProject(kit::Kit(), &Kit().project);
    ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, Zep().c_str(), &Kit().project, 0), 1);
    ZepProjectData* project = RecordData<ZepProjectData>(Kit().project);

    const auto* chosen = RecordData<ZepCompilersData>(project->compilers);
    EXPECT_EQ(chosen->module, c.engine.module);
    EXPECT_EQ(chosen->item, c.engine.item);
    RecordNode* compiler = nullptr;
    for (RecordNode* record : Children(project->compilers, REC_ZEP_COMPILER))
      if (RecordData<ZepCompilerData>(record)->module == c.engine.module &&
          RecordData<ZepCompilerData>(record)->item == c.engine.item)
        compiler = record;
    ASSERT_TRUE(compiler);

    // The two slots: the contents pane or frame and the main window's.
    RecordNode* contentsPane = nullptr;
    RecordNode* mainPane = nullptr;
    int percent = 0;
    if (c.engine.module == 3) {
      contentsPane = compiler->child;
      ASSERT_TRUE(contentsPane);
      mainPane = contentsPane->next;
      percent = RecordData<PaneWindow>(contentsPane)->percent;
    } else {
      RecordNode* frameset = compiler->child;
      ASSERT_TRUE(frameset && frameset->type == REC_FRAMESET);
      const auto frames = Children(frameset, REC_FRAME);
      ASSERT_EQ(frames.size(), 2u);
      const bool contentsFirst = c.contentsFlags & kyt::kWindowContentsSecond;
      contentsPane = frames[contentsFirst ? 0 : 1];
      mainPane = frames[contentsFirst ? 1 : 0];
      EXPECT_EQ(RecordData<FrameData>(contentsPane)->module, c.contents.module);
      EXPECT_EQ(RecordData<FrameData>(contentsPane)->item, c.contents.item);
      percent = RecordData<FrameData>(contentsPane)->percent;
    }
    ASSERT_TRUE(mainPane);
    EXPECT_EQ(percent, 50) << "160 of 320";

    // The contents window's background colour.
    RecordNode* colour = Property(contentsPane, REC_BKCOLOR);
    if (c.contents != kyt::ModuleItem{4, 2} && c.contents != kyt::ModuleItem{4, 3}) {
      ASSERT_TRUE(colour);
      EXPECT_EQ(RecordData<BkColorData>(colour)->color, 0x0000FFu);
      EXPECT_TRUE(colour->flags & BKCOLOR_CHOSEN) << "the colour counts as chosen";
    }
    const auto* font = Property(contentsPane, REC_HHFONT) ? RecordData<HhFontData>(Property(contentsPane, REC_HHFONT))
                                                          : nullptr;
    if (c.engine.module == 3) {
      ASSERT_TRUE(Property(contentsPane, REC_HHFORMAT) && Property(contentsPane, REC_HHTABS) && font);
      EXPECT_EQ(RecordData<HhFormatData>(Property(contentsPane, REC_HHFORMAT))->attrib,
                kyt::HtmlHelpFormatFlags(c.contentsFlags));
      EXPECT_EQ(RecordData<HhTabsData>(Property(contentsPane, REC_HHTABS))->attrib,
                HHTABS_CONTENTS | HHTABS_INDEX | HHTABS_SEARCH | HHTABS_HIDE_TOC);
    }
    if (c.contents == kyt::ModuleItem{3, 2}) {
      ASSERT_TRUE(Property(contentsPane, REC_HHXFORMAT) && font);
      EXPECT_EQ(RecordData<HhXFormatData>(Property(contentsPane, REC_HHXFORMAT))->attrib, uint32_t{HHXFORMAT_RAISED_EDGE | HHXFORMAT_LINES});
    }
    if (font) {
      EXPECT_STREQ(font->face, "Arial");
      EXPECT_EQ(font->size, 9);
    }
    if (c.contents == kyt::ModuleItem{4, 1}) {
      RecordNode* tabs = Property(contentsPane, REC_TSL_TABS);
      ASSERT_TRUE(tabs);
      EXPECT_EQ(RecordData<TslTabsData>(tabs)->attrib, uint32_t{TABS_FIND | TABS_INDEX | TABS_SINGLE_INDEX_TOPIC});
      EXPECT_STREQ(RecordData<TslTabsData>(tabs)->face, "Arial");
      EXPECT_EQ(RecordData<TslTabsData>(tabs)->size, 9);
      EXPECT_EQ(RecordData<TslTabsData>(tabs)->color, 0x112233u);
    }
    if (c.contents == kyt::ModuleItem{4, 2}) {
      ASSERT_TRUE(Property(contentsPane, REC_TSL_JTABS));
      EXPECT_EQ(RecordData<TslTabsData>(Property(contentsPane, REC_TSL_JTABS))->attrib, uint32_t{TABS_FIND | TABS_INDEX | TABS_SINGLE_INDEX_TOPIC});
    }
    if (c.contents == kyt::ModuleItem{4, 3}) {
      RecordNode* colours = Property(contentsPane, REC_DHTML_COLOR);
      ASSERT_TRUE(colours);
      const auto* data = RecordData<DhtmlColorData>(colours);
      EXPECT_EQ(data->txtfore, 0x112233u);
      EXPECT_EQ(data->selfore, 0x445566u);
      EXPECT_EQ(data->selback, 0x778899u);
    }

    // The main window's background: its colour, and its bitmap as a GIF
    // of the new project placed once, right of the middle.
    RecordNode* watermark = Property(mainPane, REC_WATERMARK);
    ASSERT_TRUE(watermark);
    const auto* wm = RecordData<WatermarkData>(watermark);
    EXPECT_EQ(wm->color, 0x00FF00u);
    EXPECT_TRUE(watermark->flags & BKCOLOR_CHOSEN);
    EXPECT_EQ(std::string(wm->src), folder_.file("new\\Images\\wall.gif"));
    EXPECT_TRUE(tsltest::FileExists(wm->src));
    EXPECT_EQ(wm->align, 5);
    EXPECT_EQ(wm->tile, 0);
    if (c.engine.module == 3) {
      RecordNode* buttons = Property(mainPane, REC_HHBUTTONS);
      RecordNode* size = Property(mainPane, REC_HHSIZE);
      ASSERT_TRUE(buttons && size);
      EXPECT_EQ(RecordData<HhButtonsData>(buttons)->attrib, HHBUTTONS_TEXT | HHBUTTONS_HOME) << "only the shown button";
      const auto* place = RecordData<HhSizeData>(size);
      EXPECT_EQ(place->x, 100);
      EXPECT_EQ(place->y, 75);
      EXPECT_EQ(place->width, 1600);
      EXPECT_EQ(place->height, 1000);
      EXPECT_EQ(place->attrib, HHSIZE_DEFAULT | HHSIZE_TOPMOST);
    }

    // Target windows: each keeps to the HTML Help window; the popup with
    // its place, size, caption and state, the main window without.
    for (const char* name : {"main", "popup"}) {
      SCOPED_TRACE(name);
      RecordNode* target = Target(project->targets, name);
      ASSERT_TRUE(target);
      const auto frames = Children(target, REC_FRAMETARGET);
      const auto helps = Children(target, REC_HHTARGET);
      ASSERT_EQ(frames.size(), 1u);
      ASSERT_EQ(helps.size(), 1u);
      EXPECT_EQ(RecordData<FrameTargetData>(frames[0])->attr & FRAMETARGET_INCLUDED, 0u);
      const auto* help = RecordData<HhTargetData>(helps[0]);
      constexpr uint32_t kTargetBits = HHTARGET_INCLUDE | HHTARGET_MAXIMIZED | HHTARGET_TOPMOST;
      if (std::string(name) == "main") {
        EXPECT_EQ(help->attr & kTargetBits, uint32_t{HHTARGET_INCLUDE});
        EXPECT_STREQ(help->caption, "");
      } else {
        EXPECT_EQ(help->attr & kTargetBits, kTargetBits);
        EXPECT_EQ(help->x, 50);
        EXPECT_EQ(help->y, 10);
        EXPECT_EQ(help->width, 200);
        EXPECT_EQ(help->height, 100);
        EXPECT_STREQ(help->caption, "Definition");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, KytImportSettings, ::testing::Values(58, 63));

// The predecessor's page look: the topic style's background colour and
// tiled picture, and the citation footer with the project's citation.
TEST_P(KytImport, TheStylesBackgroundAndTheCitationFooterComeAlong) {
  kytfix::Sample sample(GetParam(), true);
  ASSERT_NO_FATAL_FAILURE(WriteProject(sample));
  ASSERT_NO_FATAL_FAILURE(ImportWriteAndReread());
  ZepProjectData* project = Project();
  RecordNode* normal = TopicStyle(project->topicStyles, "Normal");
  ASSERT_TRUE(normal);
  RecordNode* watermark = Property(normal, REC_WATERMARK);
  ASSERT_TRUE(watermark);
  const auto* wm = RecordData<WatermarkData>(watermark);
  EXPECT_EQ(wm->color, kytfix::kSampleBackground);
  EXPECT_TRUE(watermark->flags & BKCOLOR_CHOSEN);
  EXPECT_EQ(std::string(wm->src), folder_.file("new\\Images\\paper.gif"));
  EXPECT_EQ(tsltest::ReadFileBytes(wm->src), kytfix::PaperGif());
  EXPECT_EQ(wm->tile, 3);

  std::vector<RecordNode*> footerFolders = Children(project->globalProperties, REC_FOOTERS);
  ASSERT_EQ(footerFolders.size(), 1u);
  RecordNode* citation = nullptr;
  for (RecordNode* footer : Children(footerFolders[0], REC_HEADFOOT))
    if (RecordData<HeadFootData>(footer)->module == 1 && RecordData<HeadFootData>(footer)->item == 9) citation = footer;
  ASSERT_TRUE(citation) << "the citation footer";
  ASSERT_TRUE(Property(citation, REC_CITATION));
  EXPECT_STREQ(RecordData<CitationData>(Property(citation, REC_CITATION))->message, "Copyright");

  // Without the block's bit there is no citation footer.
  kytfix::Sample plain(GetParam());
  ASSERT_NO_FATAL_FAILURE(WriteProject(plain));
  ASSERT_NO_FATAL_FAILURE(ImportWriteAndReread());
  footerFolders = Children(Project()->globalProperties, REC_FOOTERS);
  ASSERT_EQ(footerFolders.size(), 1u);
  for (RecordNode* footer : Children(footerFolders[0], REC_HEADFOOT))
    EXPECT_FALSE(RecordData<HeadFootData>(footer)->module == 1 && RecordData<HeadFootData>(footer)->item == 9);
}

}  // namespace
