// modchm's settings records as modbase loads the module: defaults, every
// record written to a project file and read back with the same values, a
// missing "lang" read as character set 0, and panes saved without their
// property records given them back on loading.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host/engine/frameset_layout.h"
#include "host/tests/host_binding.h"
#include "plugins/navigation/modtoc/tests/plugin_module_host.h"
#include "plugins/output/modchm/hh_records.h"
#include "interfaces/record_flags.h"

namespace {

using hosttest::HostBinding;
using namespace modchm;

// Runs the records through the loaded module instead of linked code: each test binds its own host
// to a copy of modbase with modchm.dll beside it, creates records by message or through the
// engine's proc, and reads their data in place.
class HhRecords : public testing::Test {
 protected:
  // The order matters: Bind fills the host table, LoadModules brings in the plugin, and only then
  // can the engine be looked up by module and item number.
  void SetUp() override {
    ASSERT_EQ(host_.Bind(plugintest::CopyModbaseWithPlugin(folder_.path(), "modchm.dll")), 1);
    host_.LoadModules();
    engine_ = host_.table.GetModulePntr(MODULE_MODCHM, 1);
    ASSERT_NE(engine_, nullptr);
  }

  // The meaning of wParam depends on the type: for REC_TARGET it is a pointer to the name, for the
  // global properties the tests pass 1, otherwise 0. A type without a handler gives null instead
  // of a crash.
  RecordNode* Create(int type, WPARAM wParam, RecordNode* parent) {
    RecordHandler* handler = host_.table.GetRecordHandlerPntr(type);
    if (!handler) return nullptr;
    return reinterpret_cast<RecordNode*>(
        SendRecordMessage(handler, nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(parent)));
  }
  // Searches a list of siblings starting at `first`; Property below searches the property records
  // of one owner.
  RecordNode* Find(RecordNode* first, int type) {
    return host_.table.FindInLinkedList(first, FindRecordType, 0, type);
  }
  // Looked up anew on each call, because reading a project replaces the records and a pointer kept
  // from before would be stale.
  RecordNode* Global() { return Find(host_.table.GlobalSettingsList, REC_GLOBAL_PROPERTIES); }
  RecordNode* Property(RecordNode* owner, int type) { return host_.table.FindProperty(owner, type); }

  // Every modchm record of the tree with the attributes it writes, by type.
  void Collect(RecordNode* first, std::multimap<int, std::string>* out) {
    // Siblings hang on `next`, property records are chained through `properties`, and both kinds
    // can have children, so the walk descends from each. A null `first` ends it at once.
    for (RecordNode* r = first; r; r = r->next) {
      // Records of other modules are skipped here, but their children and properties are still
      // visited.
      if (r->type >= 1200 && r->type <= 1210)
        out->emplace(r->type, plugintest::WriteRecordAttributes(host_.table, r));
      for (RecordNode* p = r->properties; p; p = p->properties) {
        if (p->type >= 1200 && p->type <= 1210)
          out->emplace(p->type, plugintest::WriteRecordAttributes(host_.table, p));
        Collect(p->child, out);
      }
      Collect(r->child, out);
    }
  }
  // Two starting points are needed: the engine's panes hang on the global properties record's data
  // and are not reachable through the settings list. Records of equal type keep the order of the
  // walk, so two results can be compared directly.
  std::multimap<int, std::string> ProjectRecords() {
    std::multimap<int, std::string> records;
    Collect(host_.table.GlobalSettingsList, &records);
    Collect(RecordData<GlobalPropertiesData>(Global())->engineSettings, &records);
    return records;
  }

  // Declared before host_ and therefore destroyed after it: the host lets go of the module files
  // before their folder is removed.
  tsltest::TempDir folder_;
  HostBinding host_;
  ModuleEntry* engine_ = nullptr;
};

TEST_F(HhRecords, NewRecordsCarryTheirDefaults) {
  // The 40 is the contents pane's share in percent; the main pane gets the remaining 60. The
  // engine fills in the two frame pointers.
  LayoutRequest request{0, 0, 0, 40, nullptr, nullptr};
  RecordNode* settings =
      reinterpret_cast<RecordNode*>(engine_->proc(0, EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  ASSERT_NE(settings, nullptr);
  RecordNode* contents = request.otherFrame;
  RecordNode* main = request.contentFrame;
  // The result is the head of a list: contents pane first, main pane as its next sibling. The
  // other tests rely on this order.
  ASSERT_EQ(contents, settings);
  ASSERT_EQ(main, settings->next);
  EXPECT_EQ(contents->image, kContentsPaneImage);
  EXPECT_EQ(contents->order, 208);
  EXPECT_EQ(main->order, 204);
  EXPECT_EQ(contents->flags & 1024u, 1024u);
  EXPECT_EQ(RecordData<HhWindowData>(contents)->percent, 40);
  EXPECT_EQ(RecordData<HhWindowData>(main)->percent, 60);
  // The panes' properties in their handlers' order.
  std::vector<int> contentsTypes, mainTypes;
  for (RecordNode* p = contents->properties; p; p = p->properties) contentsTypes.push_back(p->type);
  for (RecordNode* p = main->properties; p; p = p->properties) mainTypes.push_back(p->type);
  EXPECT_EQ(contentsTypes, (std::vector<int>{REC_BKCOLOR, REC_HHFORMAT, REC_HHTABS, REC_HHFONT}));
  EXPECT_EQ(mainTypes, (std::vector<int>{REC_WATERMARK, REC_HHBUTTONS, REC_HHSIZE}));
  EXPECT_EQ(RecordData<HhTabsData>(Property(contents, REC_HHTABS))->attrib, HHTABS_CONTENTS | HHTABS_INDEX | HHTABS_SEARCH);
  EXPECT_EQ(RecordData<HhFormatData>(Property(contents, REC_HHFORMAT))->attrib, HHFORMAT_PLUS_MINUS | HHFORMAT_ROOT_LINES | HHFORMAT_SHOW_SELECTION);
  EXPECT_STREQ(RecordData<HhFontData>(Property(contents, REC_HHFONT))->face, "MS Sans Serif");
  EXPECT_EQ(RecordData<HhButtonsData>(Property(main, REC_HHBUTTONS))->attrib, HHBUTTONS_TEXT | HHBUTTONS_PRINT | HHBUTTONS_OPTIONS | HHBUTTONS_BACK | HHBUTTONS_HIDE);
  const auto* size = RecordData<HhSizeData>(Property(main, REC_HHSIZE));
  EXPECT_EQ(size->attrib, uint32_t{HHSIZE_DEFAULT});
  EXPECT_EQ(size->width, 800);
  EXPECT_EQ(size->height, 600);

  struct Default {
    int type;
    const char* attributes;
  } defaults[] = {
      {REC_HHALINK, "text=\"Related topics\""},
      {REC_HHPAGES,
       "contents=\"Contents\" index=\"Index\" face=\"MS Sans Serif\" size=\"8\" attrib=\"#00000011\" base=\".\""},
      {REC_HHXFORMAT, "attrib=\"#02800025\""},
  };
  // The contents styles and the footer register these when they are loaded;
  // here the handlers are asked directly.
  for (const Default& d : defaults) {
    RecordHandler* handler = host_.table.GetRecordHandlerPntr(d.type);
    if (!handler) continue;  // registered by a proc this build does not load
    // Created without a parent, so the record belongs to this test and is deleted at the end of
    // the round.
    RecordNode* record = Create(d.type, 0, nullptr);
    ASSERT_NE(record, nullptr) << d.type;
    EXPECT_EQ(plugintest::WriteRecordAttributes(host_.table, record), d.attributes);
    host_.table.DeleteAllFromLinkedList(&record);
  }
  // Deletes both panes, since the main pane is linked behind the contents pane.
  host_.table.DeleteAllFromLinkedList(&settings);
}

TEST_F(HhRecords, TargetsNamedWithAnUnderscoreAreLeftOutOfTheHelp) {
  RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
  ASSERT_NE(global, nullptr);
  RecordNode* targets = Find(global->child, REC_TARGETS);
  for (const auto& [name, attr] : std::vector<std::pair<const char*, uint32_t>>{{"side", 1u}, {"_blank", 0u}}) {
    // The name travels in wParam and decides the flag: "side" starts with attr 1, "_blank" with 0.
    // The remaining defaults are the same for both.
    RecordNode* target = Create(REC_TARGET, reinterpret_cast<WPARAM>(name), targets);
    ASSERT_NE(target, nullptr) << name;
    // Nothing here asks for this record; creating the target must have added it as a child.
    RecordNode* hh = Find(target->child, REC_HHTARGET);
    ASSERT_NE(hh, nullptr) << name;
    const auto* data = RecordData<HhTargetData>(hh);
    EXPECT_EQ(data->attr, attr) << name;
    EXPECT_EQ(data->module, 3);
    EXPECT_EQ(data->item, 1);
    EXPECT_EQ(data->x, 10);
    EXPECT_EQ(data->width, 80);
    EXPECT_EQ(data->height, 120);
  }
}

// Fills the records with values that differ from their defaults, takes a text snapshot, writes the
// project, reads it back and compares. A value lost on the way would come back as its default and
// show up as a difference.
TEST_F(HhRecords, EveryRecordKeepsItsValuesThroughTheProjectFile) {
  RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
  ASSERT_NE(global, nullptr);
  auto* globalData = RecordData<GlobalPropertiesData>(global);
  globalData->module = MODULE_MODCHM;
  globalData->item = 1;
  // With no layout request the engine still returns the two panes in the usual order. Hanging them
  // on the global properties makes them part of the project that gets written.
  globalData->engineSettings = reinterpret_cast<RecordNode*>(engine_->proc(0, EXTM_CREATESETTINGS, 0, 0));
  RecordNode* contents = globalData->engineSettings;
  RecordNode* main = contents->next;
  RecordNode* target =
      Create(REC_TARGET, reinterpret_cast<WPARAM>("side"), Find(global->child, REC_TARGETS));
  ASSERT_NE(target, nullptr);

  // Values no default has, texts with what must be escaped.
  RecordData<HhWindowData>(contents)->percent = 41;
  RecordData<HhWindowData>(main)->percent = 59;
  auto* tabs = RecordData<HhTabsData>(Property(contents, REC_HHTABS));
  tabs->attrib = HHTABS_CONTENTS | HHTABS_BINARY_TOC | HHTABS_HIDE_TOC | HHTABS_ADVANCED_SEARCH | HHTABS_FAVORITES | HHTABS_SEARCH;
  lstrcpyA(tabs->face, "Tahoma");
  tabs->size = 11;
  tabs->charset = 161;
  RecordData<HhFormatData>(Property(contents, REC_HHFORMAT))->attrib = HHFORMAT_FULL_ROW_SELECT | HHFORMAT_SINGLE_EXPAND | HHFORMAT_TRACK_SELECTION | HHFORMAT_SHOW_SELECTION | HHFORMAT_ROOT_LINES | HHFORMAT_LINES | HHFORMAT_PLUS_MINUS;
  auto* font = RecordData<HhFontData>(Property(contents, REC_HHFONT));
  lstrcpyA(font->face, "Courier \"New\"");
  font->size = 13;
  font->charset = 204;
  auto* buttons = RecordData<HhButtonsData>(Property(main, REC_HHBUTTONS));
  buttons->attrib = HHBUTTONS_TEXT | HHBUTTONS_PREVNEXT | HHBUTTONS_JUMP1 | HHBUTTONS_JUMP2 | HHBUTTONS_PRINT | HHBUTTONS_OPTIONS | HHBUTTONS_HOME | HHBUTTONS_REFRESH | HHBUTTONS_STOP | HHBUTTONS_BACK | HHBUTTONS_HIDE;
  lstrcpyA(buttons->text1, "Web & more");
  lstrcpyA(buttons->url1, "http://example.com/?a=1&b=<2>");
  lstrcpyA(buttons->text2, "Caf\xC3\xA9");  // text is UTF-8 inside
  lstrcpyA(buttons->url2, "news.htm");
  auto* size = RecordData<HhSizeData>(Property(main, REC_HHSIZE));
  size->attrib = HHSIZE_TOPMOST;
  size->x = 12;
  size->y = 34;
  size->width = 640;
  size->height = 480;
  lstrcpyA(size->caption, "Manual <draft>");
  auto* hh = RecordData<HhTargetData>(Find(target->child, REC_HHTARGET));
  hh->attr = 0x31;
  hh->x = 5;
  hh->y = 6;
  hh->width = 70;
  hh->height = 90;
  lstrcpyA(hh->caption, "Glossary");
  // The contents styles' and footer's records, kept here beside the pane's
  // own as a project keeps them on its frames and footers.
  for (int type : std::initializer_list<int>{REC_HHPAGES, REC_HHXFORMAT, REC_HHALINK}) Create(type, 0, contents);
  // The null checks keep a type without a handler from crashing the test here; the list of types
  // compared further down still demands that each one is present.
  if (RecordNode* pages = Property(contents, REC_HHPAGES)) {
    auto* d = RecordData<HhPagesData>(pages);
    lstrcpyA(d->contents, "Inhalt");
    lstrcpyA(d->index, "Stichwort");
    lstrcpyA(d->face, "Arial");
    d->size = 10;
    d->attrib = 0x10;
    lstrcpyA(d->base, "./java");
  }
  if (RecordNode* x = Property(contents, REC_HHXFORMAT)) RecordData<HhXFormatData>(x)->attrib = 0x62800027;
  if (RecordNode* alink = Property(contents, REC_HHALINK))
    lstrcpyA(RecordData<HhAlinkData>(alink)->text, "See \"also\"");

  // The snapshot holds plain strings, so it stays valid after ReadProject has replaced the records
  // it was taken from.
  const std::multimap<int, std::string> before = ProjectRecords();
  std::vector<int> types;
  for (const auto& [type, attributes] : before) {
    // The map is sorted by type, so comparing with the last entry is enough to drop repeats.
    if (types.empty() || types.back() != type) types.push_back(type);
  }
  // Guards the comparison below from passing on records that were never there.
  EXPECT_EQ(types, (std::vector<int>{1200, 1201, 1202, 1203, 1205, 1206, 1207, 1208, 1209, 1210}));

  ASSERT_NE(host_.WriteProject(folder_.file("layout.tsl")), 0);
  const std::string file = tsltest::ReadFileBytes(folder_.file("layout.tsl"));
  // Checks the file's own text once: the bits appear as eight hex digits and the character set is
  // written under the name "lang".
  EXPECT_NE(file.find("<hhtabs attrib=\"#B0021400\" face=\"Tahoma\" size=\"11\" lang=\"161\""), std::string::npos)
      << file;
  ASSERT_EQ(host_.ReadProject(folder_.file("layout.tsl")), 1);
  EXPECT_TRUE(host_.Lines("ERROR: ").empty());
  // Both sides come from the same attribute writer, so a field it left out would go unnoticed
  // here; that is why single values are read from the records below.
  EXPECT_EQ(ProjectRecords(), before);

  // The values themselves, read back.
  RecordNode* read = RecordData<GlobalPropertiesData>(Global())->engineSettings;
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->next, nullptr);
  EXPECT_EQ(read->image, kContentsPaneImage);
  EXPECT_EQ(RecordData<HhWindowData>(read)->percent, 41);
  EXPECT_STREQ(RecordData<HhFontData>(Property(read, REC_HHFONT))->face, "Courier \"New\"");
  EXPECT_EQ(RecordData<HhTabsData>(Property(read, REC_HHTABS))->charset, 161);
  EXPECT_STREQ(RecordData<HhButtonsData>(Property(read->next, REC_HHBUTTONS))->url1,
               "http://example.com/?a=1&b=<2>");
  EXPECT_STREQ(RecordData<HhSizeData>(Property(read->next, REC_HHSIZE))->caption, "Manual <draft>");
}

// A project of modchm whose contents pane holds the tabs record with the
// given face, followed by the rest of the engine's records.
std::string TabsProject(const std::string& face, const std::string& rest) {
  // The tabs element has no "lang" on purpose. `face` is inserted as it is, so it must not contain
  // characters that XML reserves. An empty `rest` leaves the contents pane as the engine's only
  // record.
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
         "<tessaline-file>\r\n"
         "<global-settings>\r\n<global-properties module=\"3\" item=\"1\" />\r\n</global-settings>\r\n"
         "<engine-module module=\"3\" item=\"1\">\r\n"
         "<htmlhelp-window type=\"47\" percent=\"20\" />\r\n"
         "<properties>\r\n"
         "<hhtabs attrib=\"#C0001400\" face=\"" +
         face + "\" size=\"9\" />\r\n</properties>\r\n" + rest +
         "</engine-module>\r\n"
         "</tessaline-file>\r\n";
}

// In this file the contents pane has just its tabs record and the main pane has no properties at
// all, so the loader has to supply the others.
TEST_F(HhRecords, PanesSavedWithoutTheirRecordsGetThemBackAndAMissingLangIsZero) {
  const std::string project = TabsProject("Verdana", "<htmlhelp-window type=\"46\" percent=\"80\" />\r\n");
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("bare.tsl"), project));
  ASSERT_EQ(host_.ReadProject(folder_.file("bare.tsl")), 1);
  RecordNode* global = Global();
  ASSERT_NE(global, nullptr);
  RecordNode* contents = RecordData<GlobalPropertiesData>(global)->engineSettings;
  ASSERT_NE(contents, nullptr);
  ASSERT_NE(contents->next, nullptr);
  // The file holds no order values; loaded panes must get the same ones as newly created panes.
  EXPECT_EQ(contents->order, 208);
  EXPECT_EQ(contents->next->order, 204);
  const auto* tabs = RecordData<HhTabsData>(Property(contents, REC_HHTABS));
  // The tabs record from the file must not be replaced by a default one, which would lack the
  // favorites bit.
  EXPECT_EQ(tabs->attrib, HHTABS_CONTENTS | HHTABS_INDEX | HHTABS_FAVORITES | HHTABS_SEARCH);
  EXPECT_STREQ(tabs->face, "Verdana");
  EXPECT_EQ(tabs->charset, 0);
  for (int type : std::initializer_list<int>{REC_BKCOLOR, REC_HHFORMAT, REC_HHFONT})
    EXPECT_NE(Property(contents, type), nullptr) << type;
  for (int type : std::initializer_list<int>{REC_WATERMARK, REC_HHBUTTONS, REC_HHSIZE})
    EXPECT_NE(Property(contents->next, type), nullptr) << type;
}

// A value longer than its field is kept cut and named in a warning; a
// project whose values fit reads without one.
TEST_F(HhRecords, AValueLongerThanItsFieldIsCutAndWarned) {
  // The cases sit on both sides of the limit: 67 characters and a terminator still fit, while the
  // 68th character is cut off and causes the warning.
  const struct {
    const char* name;
    std::string face;
    std::string kept;
    bool warned;
  } cases[] = {
      {"fits", "Verdana", "Verdana", false},
      {"just fits", std::string(67, 'F'), std::string(67, 'F'), false},
      {"too long", std::string(68, 'F'), std::string(67, 'F'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("faces.tsl"), TabsProject(c.face, "")));
    // Drops the messages of the round before, so the count below covers this file alone.
    host_.log.clear();
    // A value that is too long doesn't make the read fail; it still returns 1.
    ASSERT_EQ(host_.ReadProject(folder_.file("faces.tsl")), 1);
    RecordNode* contents = RecordData<GlobalPropertiesData>(Global())->engineSettings;
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(std::string(RecordData<HhTabsData>(Property(contents, REC_HHTABS))->face), c.kept);
    const std::vector<std::string> warnings = host_.Lines("WARNING: ");
    if (c.warned) {
      // An ASSERT, because the next line uses the first element.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("<hhtabs> was too long"), std::string::npos) << warnings[0];
    } else {
      // front() is evaluated only when the check fails, and then the list has an element.
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
  }
}

}  // namespace
