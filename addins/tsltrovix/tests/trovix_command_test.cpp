// TrovixCommand without Word: the trace line and empty output of every
// call, the queries with and without a wizard's settings, a resume that
// has nothing to resume, the support request's arguments and the session
// it shares with a wizard.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "addins/tsltrovix/trovix_command.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "common/settings/modbase_binding.h"
#include "common/tests/support/earlier_modbase_host.h"
#include "common/tests/support/string_table_texts.h"
#include "interfaces/record_flags.h"
#include "winlib/catalogue/tests/unreadable_catalogues.h"

namespace {

using namespace trovix;
using trovixtest::g_boxes;
using trovixtest::g_shell;
using trovixtest::TrovixTest;

class CommandTest : public TrovixTest {
 protected:
  // Settings of "Guide.doc" that name the example project as the layout
  // template (an engine of the standard kind); the template's path, empty
  // when it could not be written.
  std::string WriteSettingsNamingTheExampleLayout() {
    const std::string layout = folder_.file("Frames.tsl");
    const std::string text = tsltest::ReadFileBytes(TSL_SOURCE_DIR "/examples/manual/manual.tsl");
    if (text.empty() || !tsltest::WriteFileBytes(layout, text)) return std::string();
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    RecordNode* item = NewCatalogueItem(RECORD_CONTAINER, "Trovix");
    lstrcpyA(RecordData<CatalogueItemData>(item)->href, layout.c_str());
    AppendToLinkedList(&tree->lists[CATALOGUE_LAYOUTS], nullptr, item, nullptr);
    const bool written = WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, folder_.file("Guide.trx").c_str()) == 1;
    FreeCatalogueTree(&tree);
    return written ? layout : std::string();
  }
};

TEST_F(CommandTest, QueriesWithoutSettingsAnswerTheirDefaults) {
  char output[kOutputBytes];
  struct Case {
    UINT command;
    int expected;
  };
  const Case cases[] = {
      {TCMD_STYLETEMPLATE, 0},
      {TCMD_PRINTONLYCOLOR, kNoColour},
      {TCMD_ONLINEONLYCOLOR, kNoColour},
      {TCMD_FORCESTYLES, 0},
      {TCMD_RESUME, 0},
      {77, 0},
  };
  for (const Case& c : cases) {
    lstrcpyA(output, "left over");
    EXPECT_EQ(RunTrovixCommand(c.command, "C:\\docs\\Guide.doc", output), c.expected) << c.command;
    EXPECT_STREQ(output, "") << c.command;
  }
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(CommandTest, QueriesAnswerTheSettingsOfTheDocument) {
  CreateCatalogueTree(&State().settings);
  CatalogueTree* settings = State().settings;
  lstrcpyA(settings->templatePath, "C:\\Templates\\Online.dot");
  settings->print = RGB(255, 0, 0);
  settings->online = RGB(0, 0, 255);
  settings->flags = uint32_t{TROVIX_FORCE_STYLES} | GLOBAL_CLEAR_OUTPUT;
  char output[kOutputBytes] = "";
  EXPECT_EQ(RunTrovixCommand(TCMD_STYLETEMPLATE, "", output), static_cast<int>(strlen("C:\\Templates\\Online.dot")));
  EXPECT_STREQ(output, "C:\\Templates\\Online.dot");
  EXPECT_EQ(RunTrovixCommand(TCMD_PRINTONLYCOLOR, "", output), static_cast<int>(RGB(255, 0, 0)));
  EXPECT_EQ(RunTrovixCommand(TCMD_ONLINEONLYCOLOR, "", output), static_cast<int>(RGB(0, 0, 255)));
  EXPECT_EQ(RunTrovixCommand(TCMD_FORCESTYLES, "", output), 1);
  settings->flags = GLOBAL_CLEAR_OUTPUT;
  EXPECT_EQ(RunTrovixCommand(TCMD_FORCESTYLES, "", output), 0);
}

std::string OwnModulePath() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(GetModuleHandleA(nullptr), path, sizeof(path));
  return path;
}

TEST_F(CommandTest, ASupportRequestWithoutSettingsCarriesOnlyTheModulePath) {
  const std::string document = folder_.file("Guide.doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(document, "document"));
  char output[kOutputBytes];
  EXPECT_EQ(RunTrovixCommand(TCMD_SUPPORT, document.c_str(), output), 0);
  ASSERT_EQ(g_shell.size(), 1u);
  EXPECT_EQ(g_shell[0].file, trovixtest::ProgramFolder() + "\\helpdesk.exe");
  EXPECT_EQ(g_shell[0].parameters, "\"" + OwnModulePath() + "\"");
  // The request's own session is over.
  EXPECT_FALSE(SessionRunning());
}

// A program folder the options name too long to be held whole is not
// replaced by the add-in's own folder: the manual and the support request
// (whose session binds modbase first) start nothing, and a box names the
// file looked for, the folder and the limit.
TEST_F(CommandTest, AProgramFolderTooLongToBeHeldWholeIsNamedNotReplaced) {
  const std::string tooLong = folder_.file(std::string(MAX_PATH, 'p'));
  ASSERT_TRUE(WriteOption(tooLong.c_str(), "ProgramDir"));
  const std::string document = folder_.file("Guide.doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(document, "document"));
  const struct {
    int command;
    const char* lookedFor;
  } cases[] = {{TCMD_MANUAL, "Trovix online manual\\default.htm"}, {TCMD_SUPPORT, "modbase.dll"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lookedFor);
    g_boxes.clear();
    g_shell.clear();
    char output[kOutputBytes];
    EXPECT_EQ(RunTrovixCommand(c.command, document.c_str(), output), 0);
    EXPECT_TRUE(g_shell.empty()) << g_shell.front().file;
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Can't look for \"" + std::string(c.lookedFor) +
                                                "\" in the program folder \"" + tooLong +
                                                "\": its path is longer than the 259 characters a path can hold"});
  }
}

TEST_F(CommandTest, ASupportRequestNamesTheEngineOfTheDocumentsLayout) {
  // The document's settings name a layout template of the standard engine.
  const std::string document = folder_.file("Guide.doc");
  ASSERT_FALSE(WriteSettingsNamingTheExampleLayout().empty());
  char output[kOutputBytes];
  EXPECT_EQ(RunTrovixCommand(TCMD_SUPPORT, document.c_str(), output), 0);
  ASSERT_EQ(g_shell.size(), 1u);
  const std::string& parameters = g_shell[0].parameters;
  EXPECT_EQ(parameters.rfind("-e \"", 0), 0u) << parameters;
  EXPECT_EQ(parameters.find("??Unknown??"), std::string::npos) << parameters;
  EXPECT_NE(parameters.find("\" -t \""), std::string::npos) << parameters;
  EXPECT_NE(parameters.find("\" \"" + OwnModulePath() + "\""), std::string::npos) << parameters;
}

// Settings beside the document that cannot be read whole (damaged in
// their middle, cut short, written by a newer version) are named with
// their fault when a support request reads them; the request carries only
// the module's path, and the settings keep every byte.
TEST_F(CommandTest, ASupportRequestWhoseSettingsCannotBeReadNamesThemAndLeavesThem) {
  const std::string document = folder_.file("Guide.doc");
  const std::string settings = folder_.file("Guide.trx");
  ASSERT_FALSE(WriteSettingsNamingTheExampleLayout().empty());
  const auto cases = cataloguetest::UnreadableCataloguesFrom(tsltest::ReadFileBytes(settings));
  ASSERT_EQ(cases.size(), 3u);
  // One session for every request, as during a wizard: a request's own
  // would bind modbase each time.
  StartSession();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(settings, c.text));
    g_boxes.clear();
    g_shell.clear();
    char output[kOutputBytes];
    EXPECT_EQ(RunTrovixCommand(TCMD_SUPPORT, document.c_str(), output), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(settings), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    ASSERT_EQ(g_shell.size(), 1u);
    EXPECT_EQ(g_shell[0].parameters, "\"" + OwnModulePath() + "\"");
    EXPECT_EQ(tsltest::ReadFileBytes(settings), c.text);
  }
}

TEST_F(CommandTest, ASupportRequestDuringAWizardKeepsTheWizardsSession) {
  StartSession();
  const HMODULE modbase = State().modbase;
  RecordHandler* handler = State().table.GetRecordHandlerPntr(REC_GLOBAL_PROPERTIES);
  ASSERT_NE(handler, nullptr);
  char output[kOutputBytes];
  EXPECT_EQ(RunTrovixCommand(TCMD_SUPPORT, folder_.file("Guide.doc").c_str(), output), 0);
  EXPECT_EQ(g_shell.size(), 1u);
  // modbase, its record handlers and the table are still the wizard's.
  EXPECT_TRUE(SessionRunning());
  EXPECT_EQ(State().modbase, modbase);
  EXPECT_EQ(State().table.GetRecordHandlerPntr(REC_GLOBAL_PROPERTIES), handler);
}

// A wizard's session in a Word where TslZep bound modbase before it for the
// whole Word session: once the session ends, modbase reports through the
// kit's table and finds the kit's modules again. It used to keep the
// session's emptied table, and the kit's next build found no module.
TEST_F(CommandTest, TheHostBoundBeforeASessionHasModbaseBackWhenItEnds) {
  tsltest::EarlierModbaseHost kit;
  ASSERT_TRUE(kit.Bind());
  StartSession();
  EndTrovixSession();
  const std::string notProject = folder_.file("Notes.tsl");
  ASSERT_TRUE(tsltest::WriteFileBytes(notProject, "Notes of my own, no project."));
  const std::vector<std::string> reports = kit.ReportsOfReading(notProject);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().substr(0, 2), "4:") << reports.back();
}

// The session's lists are the ones modbase serves: its module list and
// its record types, not another host's.
void ExpectTheSessionsOwnModules() {
  CallbackTable& table = State().table;
  ASSERT_NE(table.ModuleList, nullptr);
  EXPECT_EQ(table.GetModulePntr(MODULE_MODBASE, 1), table.ModuleList);
  RecordHandler* found = table.GetRecordHandlerPntr(REC_GLOBAL_PROPERTIES);
  ASSERT_NE(found, nullptr);
  bool own = false;
  for (RecordHandler* handler = table.HandlerList; handler && !own; handler = handler->next) own = handler == found;
  EXPECT_TRUE(own);
}

// Word loads or unloads TslZep while a wizard's session holds modbase. The
// wizard goes on with its own modules and record types, and when the
// session ends the kit, if it is still there, has modbase and its modules
// back. The kit that came once kept modbase, so the wizard used the kit's
// lists and its end unloaded the kit's modules; the kit that went unloaded
// the wizard's and left the session to hand modbase to a table that was
// gone.
TEST_F(CommandTest, TheKitComingOrGoingDuringASessionLeavesEachItsOwnModules) {
  const std::string notProject = folder_.file("Notes.tsl");
  ASSERT_TRUE(tsltest::WriteFileBytes(notProject, "Notes of my own, no project."));
  {
    SCOPED_TRACE("the kit comes during the session");
    StartSession();
    tsltest::EarlierModbaseHost kit;
    ASSERT_TRUE(kit.Bind());
    ExpectTheSessionsOwnModules();
    EndTrovixSession();
    const std::vector<std::string> reports = kit.ReportsOfReading(notProject);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().substr(0, 2), "4:") << reports.back();
  }
  {
    SCOPED_TRACE("the kit goes during the session");
    std::optional<tsltest::EarlierModbaseHost> kit;
    kit.emplace();
    ASSERT_TRUE(kit->Bind());
    StartSession();
    kit.reset();
    ExpectTheSessionsOwnModules();
    EndTrovixSession();
  }
}

// Word runs a macro of the kit, or delivers a message of its panel,
// between the wizard's steps. For the length of the kit's call modbase
// reads and reports through the kit's table, a call within it changes
// nothing, and the session has modbase and its own modules back after.
// Before, the kit's reading reported through the wizard's table and the
// kit heard nothing.
TEST_F(CommandTest, AKitsCallDuringASessionHasModbaseForItsLength) {
  const std::string notProject = folder_.file("Notes.tsl");
  ASSERT_TRUE(tsltest::WriteFileBytes(notProject, "Notes of my own, no project."));
  tsltest::EarlierModbaseHost kit;
  ASSERT_TRUE(kit.Bind());
  StartSession();
  {
    const tsl::ModbaseCall call(kit.modbase(), &kit.table());
    const tsl::ModbaseCall within(kit.modbase(), &kit.table());
    const std::vector<std::string> reports = kit.ReportsOfReading(notProject);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().substr(0, 2), "4:") << reports.back();
  }
  ExpectTheSessionsOwnModules();
  EndTrovixSession();
  EXPECT_EQ(kit.table().GetModulePntr(-1, 0), kit.table().ModuleList) << "the kit has modbase once the session ends";
}

// The wizard's layout page shows a preview that points into the session's
// lists; a support request then reads the document's project beside them
// and leaves the wizard's records where they were.
TEST_F(CommandTest, ASupportRequestDuringAWizardLeavesTheWizardsLayoutLists) {
  const std::string layout = WriteSettingsNamingTheExampleLayout();
  ASSERT_FALSE(layout.empty());
  StartSession();
  CallbackTable& table = State().table;
  ModuleEntry* base = BaseModule();
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(layout.c_str())));
  RecordNode* layouts = table.TocLayoutList;
  RecordNode* globals = table.GlobalSettingsList;
  ASSERT_NE(FirstOfType(globals, REC_GLOBAL_PROPERTIES), nullptr);
  char output[kOutputBytes];
  EXPECT_EQ(RunTrovixCommand(TCMD_SUPPORT, folder_.file("Guide.doc").c_str(), output), 0);
  ASSERT_EQ(g_shell.size(), 1u);
  EXPECT_EQ(g_shell[0].parameters.rfind("-e \"", 0), 0u) << g_shell[0].parameters;
  EXPECT_EQ(table.TocLayoutList, layouts);
  EXPECT_EQ(table.GlobalSettingsList, globals);
  EXPECT_EQ(FirstOfType(table.GlobalSettingsList, REC_GLOBAL_PROPERTIES), FirstOfType(globals, REC_GLOBAL_PROPERTIES));
}

TEST_F(CommandTest, TheWebSiteCommandOpensTheMakersSite) {
  char output[kOutputBytes];
  EXPECT_EQ(RunTrovixCommand(TCMD_WEBSITE, "", output), 0);
  ASSERT_EQ(g_shell.size(), 1u);
  EXPECT_EQ(g_shell[0].file, "http://www.hollenbrake.com/");
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(CommandTest, AWizardWithoutModbaseSaysSoAndEndsAtOnce) {
  ASSERT_TRUE(WriteOption(folder_.path().c_str(), "ProgramDir"));
  char output[kOutputBytes];
  // Without a document nothing starts at all.
  EXPECT_EQ(RunTrovixCommand(TCMD_WIZARD, "", output), -1);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(RunTrovixCommand(TCMD_WIZARD, folder_.file("Guide.doc").c_str(), output), -1);
  EXPECT_EQ(g_boxes, (std::vector<std::string>{"No MODBASE.DLL module found"}));
  EXPECT_EQ(State().wizard, nullptr);
  EXPECT_FALSE(SessionRunning());
}

// A document whose path, or the path of its settings, project or page,
// would have to be cut to fit starts no wizard: a cut name is another
// file, which the wizard would read, write and build as the document's.
TEST_F(CommandTest, ADocumentWhoseFilesCannotBeNamedWholeStartsNoWizard) {
  // No modbase in the program folder: a wizard that does start says so.
  ASSERT_TRUE(WriteOption(folder_.path().c_str(), "ProgramDir"));
  const size_t room = MAX_PATH - 1 - (folder_.path().size() + 1);  // the longest name that fits
  ASSERT_GT(room, 8u);
  const struct {
    const char* what;
    std::string name;
    bool refused;
  } cases[] = {
      {"the document's own path", std::string(room - 3, 'g') + ".docx", true},
      {"the settings of a short extension", std::string(room - 2, 'g') + ".d", true},
      {"the settings of a name without one", std::string(room - 2, 'g'), true},
      {"every file at the longest path", std::string(room - 4, 'g') + ".doc", false},
  };
  const std::vector<std::string> before = tsltest::ListFolder(folder_.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_boxes.clear();
    const std::string document = folder_.file(c.name);
    char output[kOutputBytes];
    EXPECT_EQ(RunTrovixCommand(TCMD_WIZARD, document.c_str(), output), -1);
    const std::string expected =
        c.refused ? "The document \"" + document +
                        "\" cannot be converted here: the paths of its settings, project and page (its name with "
                        "\".trx\", \".tsl\" and \".htm\") must be shorter than 260 characters. Save the document in a "
                        "folder with a shorter path."
                  : "No MODBASE.DLL module found";
    EXPECT_EQ(g_boxes, std::vector<std::string>{expected});
    EXPECT_EQ(State().wizard, nullptr);
    EXPECT_FALSE(SessionRunning());
  }
  EXPECT_EQ(tsltest::ListFolder(folder_.path()), before);
}

// The message that the settings were not saved once had the string id of
// the template field's browse tip (the field takes its two tips from one
// id and the next), so one of them showed the other's text.
TEST(TrovixTexts, EachMessageLoadsItsOwnText) {
  tsltest::ExpectEachIdsText({{IDS_TROVIX_TEMPLATE_TIPS, "No style mapping template"},
                              {IDS_TROVIX_TEMPLATE_TIPS + 1, "Browse for style mapping template"},
                              {IDS_TROVIX_SETTINGS_NOT_SAVED, "The document's settings were not saved to \"%s\""}});
}

// A message naming a path longer than any message buffer names it whole: a
// cut name would send the user to another file.
TEST_F(TrovixTest, AMessageNamesALongPathWhole) {
  const std::string path = "C:\\" + std::string(3000, 'p') + "\\Guide.trx";
  const struct {
    UINT id;
    std::string expected;
  } cases[] = {
      {IDS_TROVIX_CANT_CREATE, "Cannot create \"" + path + "\"\r\nDisk full or no write access to directory"},
      {IDS_TROVIX_SETTINGS_NOT_SAVED, "The document's settings were not saved to \"" + path + "\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    g_boxes.clear();
    trovix::TrovixBox(nullptr, c.id, MB_OK, path.c_str());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], c.expected);
  }
}

}  // namespace
