// The print engine's answers: Word's save format for every project,
// script off in the pages a build writes, the output document's name, and
// the default settings with their template properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tests/engine_context_double.h"
#include "interfaces/record_flags.h"
#include "interfaces/tslzep.h"
#include "plugins/output/modprint/modprint.h"
#include "plugins/output/modprint/print_records.h"
#include "common/win/handles.h"

namespace {

using namespace modprint;

// Sends EnginePrintProc its EXTM_ messages and checks what comes back through the result, the
// caller's buffers and the host's log. A BuildDouble supplies the callback table, the build
// context and a folder, and EXTM_INIT must reach the engine with that table before a test sends
// anything else. Tests build their project and settings records with New, hang them in linked
// lists and delete those lists through the same table. Two tests also swap the table's
// GlobalSettingsList, which the engine reads for host settings, and put the saved list back before
// they delete their own.
class PrintEngine : public ::testing::Test {
 protected:
  // The plugin side gets the table first, then the engine gets it in wParam of EXTM_INIT. A failed
  // ok() leaves SetUp early, and GoogleTest then skips the test body.
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    tslplugin::SetTable(&build_.host().table);
    EnginePrintProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build_.host().table), 0);
  }
  // Runs before build_ is destroyed, so the plugin side is not left with a pointer into a table
  // that is gone.
  void TearDown() override { tslplugin::SetTable(nullptr); }
  CallbackTable& table() { return build_.host().table; }
  // Allocates header and data as one block, size being the data's bytes alone, and sets nothing
  // but the type. The list at head owns the result; for a child the caller passes the parent and
  // the address of its child pointer, for a top record a null parent.
  RecordNode* New(int16_t type, unsigned size, RecordNode* parent, RecordNode** head) {
    auto* record = static_cast<RecordNode*>(table().AllocateMemory(sizeof(RecordNode) + size));
    record->type = type;
    table().AppendToLinkedList(head, parent, record, nullptr);
    return record;
  }
  enginetest::BuildDouble build_;
};

TEST_F(PrintEngine, WordSavesRichTextWhateverTheProject) {
  RecordNode* kit = nullptr;
  New(REC_ZEP_PROJECT, sizeof(ZepProjectData), nullptr, &kit);
  // Once with no project record and once with a kit project's.
  for (LPARAM context : {LPARAM{0}, reinterpret_cast<LPARAM>(kit)}) {
    // Both start values differ from the expected ones, so a handler that answers without writing
    // fails.
    int32_t format = 8;
    char extension[8] = ".htm";
    EXPECT_EQ(EnginePrintProc(context, EXTM_GETSAVEFORMAT, reinterpret_cast<WPARAM>(&format),
                              reinterpret_cast<LPARAM>(extension)),
              0);
    EXPECT_EQ(format, 6);
    EXPECT_STREQ(extension, ".rtf");
  }
  table().DeleteAllFromLinkedList(&kit);
}

TEST_F(PrintEngine, PagesOfAPrintBuildCarryNoScript) {
  BuildContext* context = build_.context();
  // Cleared first, so that the 1 below can come only from EXTM_SETUP.
  context->noScript = 0;
  EnginePrintProc(0, EXTM_SETUP, 0, reinterpret_cast<LPARAM>(context));
  EXPECT_EQ(context->noScript, 1);
  EXPECT_EQ(EnginePrintProc(0, EXTM_GETORDER, 0, 0), 350);
  // The buffer's size goes in wParam, the buffer itself in lParam.
  char name[64] = "";
  EnginePrintProc(0, EXTM_GETNAME, sizeof name, reinterpret_cast<LPARAM>(name));
  EXPECT_STREQ(name, "Printer");
}

TEST_F(PrintEngine, TheOutputDocumentIsNamedFromTheOptions) {
  // The kit's record types have their handlers in this module; they join the same table before the
  // last case needs the master project on disk.
  const tsl::LibraryHandle kitModule(LoadLibraryA(kTslZepFileName));
  ASSERT_TRUE(kitModule);
  auto registerKit = reinterpret_cast<ZepRegisterAllRecordHandlersProc>(
      reinterpret_cast<void*>(GetProcAddress(kitModule.get(), "ZepRegisterAllRecordHandlers")));
  ASSERT_NE(registerKit, nullptr);
  registerKit(&table());
  const std::string folder = build_.folder();
  const std::string master = folder + "\\master\\master.zep";
  CreateDirectoryA((folder + "\\master").c_str(), nullptr);
  // The master's own options: a folder below %base%, the name "book" and the extension ".htm". The
  // slave case sets none of these itself except a folder, which must lose to the master's.
  tsltest::WriteFileBytes(
      master,
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
      "<zep-file generator=\"Tessaline 5.2.2026.1212\" version=\"327682\" build=\"132777148\">\r\n"
      "<zepproject top=\"1\" sty=\"2\" template=\"zep.dot\">\r\n"
      "<zepcompilers module=\"7\" item=\"1\" src=\"%base%\\printed\" name=\"book\" ext=\".htm\" "
      "size=\"32\" coding=\"0\"/>\r\n"
      "</zepproject>\r\n</zep-file>\r\n");
  RecordNode* kit = nullptr;
  // The top record of the list, so root and kit point to the same record; the options and the link
  // to a master become its children.
  RecordNode* root = New(REC_ZEP_PROJECT, sizeof(ZepProjectData), nullptr, &kit);
  RecordNode* options = New(REC_ZEP_COMPILERS, sizeof(ZepCompilersData), root, &root->child);
  RecordNode* masterLink = New(REC_ZEP_MASTERSLAVE, sizeof(ZepMasterSlaveData), root, &root->child);
  RecordNode* globalSettings = nullptr;
  RecordNode* global = New(REC_GLOBAL_PROPERTIES, sizeof(GlobalPropertiesData), nullptr, &globalSettings);
  // Kept because the loop replaces the host's list for each case.
  RecordNode* saved = table().GlobalSettingsList;

  // The flags hostSettings and kit choose which records the engine can see; src, name and ext are
  // the values put into them.
  struct Case {
    const char* label;
    bool hostSettings;
    bool kit;
    const char* src;
    const char* name;
    const char* ext;
    std::string masterHref;
    std::string project;
    std::string expected;
  } cases[] = {
      {"no settings and no path", false, false, "", "", "", "", "",
       tsltest::PersonalFolderOrDriveC() + "\\untitled\\print output.htm"},
      {"beside the project, no page extension", true, false, "", "", "", "", "C:\\docs\\guide.tsl",
       "C:\\docs\\Output files\\print output.htm"},
      {"a primary name and a page extension", true, false, "D:\\out", "manual", ".htm", "",
       "C:\\docs\\guide.tsl", "D:\\out\\manual.doc"},
      {"a kit project's own options", false, true, "E:\\kit\\", "kitbook", "", "", "C:\\docs\\guide.zep",
       "E:\\kit\\kitbook.htm"},
      {"a slave of a master set", false, true, "E:\\kit", "", "", master, "C:\\docs\\guide.zep",
       folder + "\\master\\printed\\guide\\book.doc"},
  };
  // An empty name gives "print output", and an empty extension leaves the document at ".htm" while
  // ".htm" turns it into ".doc". In the slave case %base% is the master's folder, and the slave's
  // file name "guide" becomes a folder: master\printed\guide\book.doc.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The kit cases run without host settings, so their answer can come only from the kit's
    // records.
    table().GlobalSettingsList = c.hostSettings ? globalSettings : nullptr;
    auto* g = RecordData<GlobalPropertiesData>(global);
    auto* o = RecordData<ZepCompilersData>(options);
    // Both records get the same text, whichever one the case reads. The copies check no length, so
    // a case's strings must fit the fields.
    for (char* field : {g->src, o->src}) lstrcpyA(field, c.src);
    for (char* field : {g->name, o->name}) lstrcpyA(field, c.name);
    for (char* field : {g->ext, o->ext}) lstrcpyA(field, c.ext);
    // The link record stays in the tree for all cases; an empty href leaves the project's own
    // options in force.
    lstrcpyA(RecordData<ZepMasterSlaveData>(masterLink)->href, c.masterHref.c_str());
    char out[MAX_PATH] = "";
    EnginePrintProc(c.kit ? reinterpret_cast<LPARAM>(root) : 0, EXTM_GETOUTPUTFILE,
                    reinterpret_cast<WPARAM>(c.project.c_str()), reinterpret_cast<LPARAM>(out));
    EXPECT_STREQ(out, c.expected.c_str());
  }
  // The table must stop pointing at the test's list before that list is deleted.
  table().GlobalSettingsList = saved;
  table().DeleteAllFromLinkedList(&globalSettings);
  table().DeleteAllFromLinkedList(&kit);
}

// An output folder that still holds a folder macro names no document: the
// error names the folder as the author wrote it and why it could not be
// filled in, whether a kit project's options or the host's settings hold
// it. A folder that was filled in gives the document's path.
TEST_F(PrintEngine, ANoDocumentErrorNamesAFolderThatCouldNotBeFilledInAsWritten) {
  // The "not set" cases need %CompanyContent% and %CompanyProjects% to have no value.
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  RecordNode* kit = nullptr;
  RecordNode* root = New(REC_ZEP_PROJECT, sizeof(ZepProjectData), nullptr, &kit);
  RecordNode* options = New(REC_ZEP_COMPILERS, sizeof(ZepCompilersData), root, &root->child);
  RecordNode* globalSettings = nullptr;
  RecordNode* global = New(REC_GLOBAL_PROPERTIES, sizeof(GlobalPropertiesData), nullptr, &globalSettings);
  RecordNode* saved = table().GlobalSettingsList;
  table().GlobalSettingsList = globalSettings;
  // Both fit their fields as written; the project's folder makes them
  // longer than a path.
  const std::string project = "C:\\" + std::string(30, 'p') + "\\guide.zep";
  // As written this is 7 + 245 = 252 characters. Filled in, the project's folder takes 3 + 30 =
  // 33, and with a backslash and the 245 that makes 279, more than MAX_PATH (260).
  const std::string deep = "%base%\\" + std::string(245, 'd');
  const std::string notSet = ", and the folder it stands for is not set.";
  const std::string tooLong = " filled in.";
  const struct {
    const char* label;
    bool kit;
    std::string src;
    std::string said;
  } cases[] = {
      {"kit options, folder not set", true, "%CompanyContent%\\printed",
       "the output directory \"%CompanyContent%\\printed\" holds %CompanyContent%" + notSet},
      {"kit options, too long", true, deep,
       "the output directory \"" + deep + "\" would be too long with the folder of %base%" + tooLong},
      {"host settings, folder not set", false, "%CompanyProjects%\\out",
       "the output directory \"%CompanyProjects%\\out\" holds %CompanyProjects%" + notSet},
      {"host settings, too long", false, deep,
       "the output directory \"" + deep + "\" would be too long with the folder of %base%" + tooLong},
      {"a folder filled in", true, "E:\\kit",
       "Word saved the documents as Rich Text beside them, and the print engine does not make "
       "\"E:\\kit\\print output.htm\" from them."},
  };
  // Host settings stay in place throughout; the project record in wParam, or its absence, decides
  // whose folder is used.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    lstrcpyA(RecordData<ZepCompilersData>(options)->src, c.src.c_str());
    lstrcpyA(RecordData<GlobalPropertiesData>(global)->src, c.src.c_str());
    // Emptied for each case, because the comparison below takes the whole log: exactly one error
    // and nothing beside it.
    build_.host().log.clear();
    EXPECT_EQ(EnginePrintProc(0, EXTM_BUILD, c.kit ? reinterpret_cast<WPARAM>(root) : 0,
                              reinterpret_cast<LPARAM>(project.c_str())),
              0);
    EXPECT_EQ(build_.host().log, std::vector<std::string>{"ERROR: No print document was written: " + c.said});
  }
  table().GlobalSettingsList = saved;
  table().DeleteAllFromLinkedList(&globalSettings);
  table().DeleteAllFromLinkedList(&kit);
}

TEST_F(PrintEngine, DefaultSettingsHoldTheLayoutAndEightProperties) {
  // The result is the new page record itself, which the test owns and deletes at the end.
  RecordNode* page = reinterpret_cast<RecordNode*>(EnginePrintProc(0, EXTM_CREATESETTINGS, 0, 0));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->type, REC_PRINT_PAGE);
  // The same number the engine answers to EXTM_GETORDER.
  EXPECT_EQ(page->order, 350);
  EXPECT_EQ(page->flags, 1024u);
  RecordNode* layout = PrintLayoutOf(page);
  ASSERT_NE(layout, nullptr);
  const auto* l = RecordData<PrintLayoutData>(layout);
  EXPECT_STREQ(l->templateName, "Default printer layout");
  EXPECT_STREQ(l->see, "See");
  EXPECT_STREQ(l->page, "on page");
  EXPECT_STREQ(l->seePage, "See page");
  RecordNode* list = PrintPropertiesOf(page);
  ASSERT_NE(list, nullptr);
  // The value of kPrintPropList, which marks the record as a container.
  EXPECT_EQ(list->flags, 4u);
  const std::string logo = tslplugin::ProgramFile("Printer Templates\\Default logo.gif");
  const struct {
    const char* name;
    std::string value;
    uint32_t flags;
  } expected[] = {{"title", "Untitled manual", 0}, {"author", "Author", 0}, {"copyright", "Copyright (c) the author", 0}, {"logo", logo, VALUE_IS_PATH}, {"toc_heading", "Contents", 0}, {"appendix_heading", "Appendix", 0}, {"glossary_heading", "Glossary", 0}, {"index_heading", "Index", 0}};
  // Walks the children in order: a missing property stops the test inside the loop, and the null
  // check after it catches a ninth.
  RecordNode* prop = list->child;
  for (const auto& e : expected) {
    ASSERT_NE(prop, nullptr) << e.name;
    EXPECT_STREQ(RecordData<PrintPropData>(prop)->name, e.name);
    EXPECT_EQ(RecordData<PrintPropData>(prop)->value, e.value);
    EXPECT_EQ(prop->flags, e.flags) << e.name;
    prop = prop->next;
  }
  EXPECT_EQ(prop, nullptr);
  table().DeleteAllFromLinkedList(&page);
}

// A project's print settings go through the project file: a file
// property's folder is kept as a path macro there and expanded on reading.
TEST_F(PrintEngine, SettingsKeepTheirValuesThroughTheProjectFile) {
  hosttest::HostBinding& host = build_.host();
  const std::string example =
      std::string(MODPRINT_TESTS_DIR) + "/../../../../examples/manual/manual_print.tsl";
  const std::string original = tsltest::ReadFileBytes(example);
  ASSERT_FALSE(original.empty()) << "example project missing: " << example;
  // The copy's folder is what %base% stands for, so the expected paths start with the double's
  // folder and the example itself is not written to.
  const std::string copy = build_.folder() + "\\manual_print.tsl";
  ASSERT_TRUE(tsltest::WriteFileBytes(copy, original));
  ASSERT_EQ(host.ReadProject(copy), 1);
  RecordNode* global = nullptr;
  for (RecordNode* r = table().GlobalSettingsList; r; r = r->next)
    if (r->type == REC_GLOBAL_PROPERTIES) global = r;
  ASSERT_NE(global, nullptr);
  RecordNode* page = RecordData<GlobalPropertiesData>(global)->engineSettings;
  ASSERT_NE(page, nullptr);
  RecordNode* list = PrintPropertiesOf(page);
  ASSERT_NE(list, nullptr);
  RecordNode* logo = nullptr;
  // Looked up by name, so the test does not depend on the property's place in the example.
  for (RecordNode* prop = list->child; prop; prop = prop->next)
    if (lstrcmpA(RecordData<PrintPropData>(prop)->name, "logo") == 0) logo = prop;
  ASSERT_NE(logo, nullptr);
  // The macro is expanded, and the quotes and the ampersand are plain characters in memory.
  EXPECT_EQ(RecordData<PrintPropData>(logo)->value, build_.folder() + "\\chapters\\images\\logo \"R&D\".gif");
  EXPECT_EQ(logo->flags, VALUE_IS_PATH);
  // Written back with no change in between, so whatever differs in the text comes from reading and
  // writing alone.
  ASSERT_EQ(host.WriteProject(copy), 1);
  const std::string written = tsltest::ReadFileBytes(copy);
  // The folder is folded back into %base%, the quotes and the ampersand become character
  // references, and VALUE_IS_PATH appears as the hexadecimal flags 2000.
  EXPECT_NE(written.find("<print-prop flags=\"#00002000\" name=\"logo\" "
                         "value=\"%base%\\chapters\\images\\logo &#34;R&#38;D&#34;.gif\" />"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("<print-layout template=\"Handbook\" see=\"See\" page=\"on page\" "
                         "seepage=\"See page\" />"),
            std::string::npos)
      << written;
}

}  // namespace
