// The import inside Word: the project phase makes the kit's open project,
// then Word (the stand-in, playing the kit's macros) is handed each
// imported document in turn and turns its Kyt fields into the kit's, while
// the progress window follows; at the end the Tasks page is told. The
// imported project is then saved as a page by Word and built by the
// console host into the site that kyt_import_site_browser_check reads.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/tests/support/console_run.h"
#include "common/tests/support/message_box_script.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/settings/settings.h"
#include "kit/records/field_records.h"
#include "kit/kyt/kyt_document_phase.h"
#include "kit/kyt/kyt_import_start.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_sample_project.h"
#include "kit/tests/word_standin.h"
#include "kit/word/macro_requests.h"
#include "kit/records/command_records.h"
#include "interfaces/record_flags.h"

namespace {

using kit::Kit;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

// The import's progress window of this test only: other test programs on
// the same desktop may be showing their own import's window.
HWND ProgressWindow() {
  for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, "Importing KYT project"); window;
       window = FindWindowExA(nullptr, window, nullptr, "Importing KYT project")) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) return window;
  }
  return nullptr;
}

// Whether the window was posted the message (taken from the queue).
bool Posted(HWND window, UINT message) {
  MSG msg;
  return PeekMessageA(&msg, window, message, message, PM_REMOVE) != 0;
}

// What the window shows once the thread's queued messages were handled.
std::vector<COLORREF> PixelsNow(HWND window) {
  EXPECT_TRUE(tsltest::PumpUntilIdle());
  UpdateWindow(window);
  return tsltest::ClientPixels(window);
}

class KytDocumentPhase : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // The built site stays among the artifacts for the browser check; the
    // other cases work in a scratch folder.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = name.rfind("WordTurns", 0) == 0 ? tsltest::ArtifactPath("kyt_import_site_" + std::to_string(version_))
                                            : scratch_.path();
    if (root_ != scratch_.path()) {
      ASSERT_TRUE(tsltest::RemoveArtifacts(root_)) << root_;
      ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr)) << root_;
    }
    for (const char* sub : {"old", "old\\docs", "new"}) CreateDirectoryA(Folder(sub).c_str(), nullptr);
    ASSERT_TRUE(kittest::StartKitInProcess(host_, Folder(""), Zep(), NoSheet));
    tasksPage_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    word_.zepCommand = ZepCommand;
    word_.playRequests = true;
  }
  void TearDown() override {
    kit::AbandonKytDocumentPhase(kit::Kit());
    DestroyWindow(tasksPage_);
    kittest::StopKitInProcess();
  }
  std::string Folder(const std::string& sub) const { return sub.empty() ? root_ : root_ + "\\" + sub; }
  std::string Zep() const { return Folder("new\\imported.zep"); }
  std::string Document() const { return Folder("new\\Documents\\intro.doc"); }
  // Starts the import of the .kyt below the test's folder.
  int Start(const std::string& kyt) {
    kit::KytImportFailure failure;
    const int started = kit::StartKytImport(kit::Kit(), tasksPage_, Folder(kyt).c_str(), Zep().c_str(), &failure);
    EXPECT_EQ(failure.why.empty(), started == 1) << failure.why;
    return started;
  }

  int version_ = GetParam();
  tsltest::TempDir scratch_;
  std::string root_;
  hosttest::HostBinding host_;
  kittest::WordStandIn word_{"Document1 - Word", 0, 0, 800, 500};
  HWND tasksPage_ = nullptr;
};

TEST_P(KytDocumentPhase, WordTurnsEachDocumentsKytFieldsIntoKitFieldsAndTheSiteIsBuilt) {
  // The old project's pages have their style's background and end with
  // the citation footer.
  kytfix::Sample sample(version_, true);
  ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(sample, Folder("old")));
  ASSERT_EQ(Start("old\\project.kyt"), 1);
  EXPECT_TRUE(kit::KytDocumentPhaseRunning(kit::Kit()));
  ASSERT_TRUE(IsWindow(ProgressWindow()));
  // The progress window's animation plays while Word works: what it shows
  // changes from one moment to the next.
  HWND animation = GetDlgItem(ProgressWindow(), IDC_PROGRESS_ANIMATION);
  const std::vector<COLORREF> first = PixelsNow(animation);
  EXPECT_TRUE(tsltest::PumpUntil([&] { return PixelsNow(animation) != first; }, 5000))
      << "the animation shows another picture";
  tsltest::SaveScreenshotAfterPaint(ProgressWindow(), "kyt_import_progress.bmp");
  EXPECT_FALSE(Posted(tasksPage_, kit::TASKM_PROJECTREADY));
  // New documents of the project are made from the kit's template.
  EXPECT_NE(std::string(Kit().commandRecords.newDocumentTemplate).find("zep.dot"), std::string::npos);

  // The Tasks page wakes the macros with the import's request; Word takes
  // the document, resolves its fields, saves it and asks for the next.
  Kit().macroRequests.nextCommand = kit::MACRO_KYTDOCUMENT;
  EXPECT_EQ(word_.FetchRequest(), 14);
  EXPECT_EQ(word_.kytDocuments, std::vector<std::string>{Document()});
  const std::string text = tsltest::ReadFileBytes(Document());
  const auto* project = RecordData<ZepProjectData>(Kit().project);
  RecordNode* topic = kit::FirstChildOf(project->inToc);
  RecordNode* link = kit::FirstChildOf(project->links);
  RecordNode* picture = kit::FirstChildOf(project->pictures);
  RecordNode* button = kit::FirstChildOf(project->buttons);
  ASSERT_TRUE(topic && link && picture && button);
  char code[64];
  snprintf(code, sizeof(code), "{MACROBUTTON ZepField TOP%08XWelcome}",
           static_cast<unsigned>(RecordData<ZepTopicData>(topic)->id));
  EXPECT_NE(text.find(code), std::string::npos) << text;
  snprintf(code, sizeof(code), "{MACROBUTTON ZepField LNK%08X introduction}",
           static_cast<unsigned>(RecordData<ZepLinkData>(link)->id));
  EXPECT_NE(text.find(code), std::string::npos) << text;
  snprintf(code, sizeof(code), "{MACROBUTTON ZepField PIC%08X",
           static_cast<unsigned>(RecordData<ZepPictureData>(picture)->id));
  EXPECT_NE(text.find(code), std::string::npos) << text;
  snprintf(code, sizeof(code), "{MACROBUTTON ZepField BTN%08X",
           static_cast<unsigned>(RecordData<ZepButtonData>(button)->id));
  EXPECT_NE(text.find(code), std::string::npos) << text;
  // A reference to no record leaves the field's words in place.
  EXPECT_NE(text.find("The  gone link keeps its words."), std::string::npos) << text;
  EXPECT_EQ(text.find("KytField"), std::string::npos) << text;
  // The picture field shows its picture.
  EXPECT_EQ(RecordData<ZepPictureData>(picture)->flags & ZEPPICTURE_DISPLAY_MASK, uint32_t{ZEPPICTURE_SHOWS_FIELD});

  // The last document was handed out: the import ends and says so.
  EXPECT_FALSE(kit::KytDocumentPhaseRunning(kit::Kit()));
  EXPECT_FALSE(IsWindow(ProgressWindow()));
  EXPECT_TRUE(Posted(tasksPage_, kit::TASKM_PROJECTREADY));

  // The author's project, saved; Word saves the document as a page; the
  // console host builds the site.
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, Zep().c_str(), Kit().project), 1);
  word_.SavePage(Document());
  const tsltest::ConsoleRun build = tsltest::RunConsoleProgram(tsltest::ConsoleHost() + " --build \"" + Zep() + "\"", 180000);
  EXPECT_EQ(build.exitCode, 0u) << build.output;
  // The imported topic is the site's start page, with its picture, button
  // and link.
  const std::string page = tsltest::ReadFileBytes(Folder("new\\Output files\\default.htm"));
  for (const char* markup : {"<title>Welcome</title>", "src=\"./Images/logo.gif\"",
                             "down=\"./Images/KYT button down 50.gif\"", "href=\"default.htm\"> introduction</a>",
                             "paper.gif", "Copyright"})
    EXPECT_NE(page.find(markup), std::string::npos) << markup << "\n"
                                                    << page;
  EXPECT_EQ(page.find("MACROBUTTON"), std::string::npos) << page;
}

// The area elements of a page, each from "<area" to its end.
std::vector<std::string> AreasOf(const std::string& page) {
  std::vector<std::string> areas;
  for (size_t at = page.find("<area"); at != std::string::npos; at = page.find("<area", at + 1))
    areas.push_back(page.substr(at, page.find('>', at) - at));
  return areas;
}

// Whether one of the areas has both attributes.
bool HasArea(const std::vector<std::string>& areas, const std::string& coords, const std::string& href) {
  for (const std::string& area : areas)
    if (area.find("coords=\"" + coords + "\"") != std::string::npos && area.find("href=\"" + href + "\"") != std::string::npos)
      return true;
  return false;
}

// The old project's hypergraphics picture keeps its hotspots: beside its
// picture the import writes the page of their areas, each naming a kit
// link that leads where the old link the hotspot named led, and the built
// page shows the picture with a map whose areas lead where the hotspots
// led. A click on the picture opens no section, so the areas' links show
// no section pictures; the old link used in the text as well keeps them
// there.
TEST_P(KytDocumentPhase, AHypergraphicsPicturesHotspotsLinkWhereTheyDidInTheBuiltPage) {
  kytfix::Sample sample(version_);
  sample.hotspots = true;
  ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(sample, Folder("old")));
  ASSERT_EQ(Start("old\\project.kyt"), 1);

  const auto* project = RecordData<ZepProjectData>(Kit().project);
  RecordNode* topic = kit::FirstChildOf(project->inToc);
  RecordNode* picture = nullptr;
  for (RecordNode* r = kit::FirstChildOf(project->pictures); r; r = r->next)
    if (RecordData<ZepPictureData>(r)->file == Folder("new\\Images\\map.gif")) picture = r;
  ASSERT_TRUE(topic && picture);
  // The kit links the page's areas name, by their reference.
  auto linkOf = [&](const std::string& reference) -> const ZepLinkData* {
    for (RecordNode* r = kit::FirstChildOf(project->links); r; r = r->next) {
      const auto* link = RecordData<ZepLinkData>(r);
      char named[16];
      snprintf(named, sizeof(named), "LNK%08X", static_cast<unsigned>(link->id));
      if (r->type == REC_ZEP_LINK && reference == named) return link;
    }
    return nullptr;
  };
  // The hotspot editor's page beside the picture: its areas name kit
  // links, for the editor and the build alike: to the topic, to the
  // address, each without section pictures.
  const std::vector<std::string> mapped = AreasOf(tsltest::ReadFileBytes(Folder("new\\Images\\map.htm")));
  EXPECT_EQ(mapped.size(), 2u);
  const struct {
    const char* coords;
    bool toTopic;
  } areas[] = {{"4,4,20,16", true}, {"26,14,44,28", false}};
  for (const auto& area : areas) {
    SCOPED_TRACE(area.coords);
    std::string reference;
    for (const std::string& m : mapped)
      if (m.find(std::string("coords=\"") + area.coords + "\"") != std::string::npos && m.find("href=\"LNK") != std::string::npos)
        reference = m.substr(m.find("href=\"LNK") + 6, 11);
    const ZepLinkData* link = linkOf(reference);
    ASSERT_TRUE(link) << ::testing::PrintToString(mapped);
    if (area.toTopic) EXPECT_EQ(link->topic, topic);
    else EXPECT_STREQ(link->href, kytfix::kSampleUrl);
    EXPECT_STREQ(link->show, "");
    EXPECT_STREQ(link->hide, "");
  }

  // Word resolves the document's fields, the project is saved, the console
  // host builds the site.
  Kit().macroRequests.nextCommand = kit::MACRO_KYTDOCUMENT;
  EXPECT_EQ(word_.FetchRequest(), 14);
  EXPECT_FALSE(kit::KytDocumentPhaseRunning(kit::Kit()));
  // The link in the text, to the topic as one hotspot is, keeps the
  // section pictures every new link has.
  const std::string text = tsltest::ReadFileBytes(Document());
  const size_t field = text.find(" introduction}");
  ASSERT_NE(field, std::string::npos) << text;
  ASSERT_GE(field, 11u);
  const ZepLinkData* inText = linkOf(text.substr(field - 11, 11));
  ASSERT_TRUE(inText) << text;
  EXPECT_EQ(inText->topic, topic);
  EXPECT_TRUE(std::string(inText->show).ends_with("arrowdn.gif")) << inText->show;
  EXPECT_TRUE(std::string(inText->hide).ends_with("arrowrt.gif")) << inText->hide;
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, Zep().c_str(), Kit().project), 1);
  word_.SavePage(Document());
  const tsltest::ConsoleRun build = tsltest::RunConsoleProgram(tsltest::ConsoleHost() + " --build \"" + Zep() + "\"", 180000);
  EXPECT_EQ(build.exitCode, 0u) << build.output;
  // The topic's page, beside the contents in the start page's frames.
  const std::string page = tsltest::ReadFileBytes(Folder("new\\Output files\\Welcome.htm"));
  EXPECT_NE(page.find("src=\"./Images/map.gif\""), std::string::npos) << page;
  EXPECT_NE(page.find("usemap=\"#map1\""), std::string::npos) << page;
  EXPECT_NE(page.find("<map name=\"map1\""), std::string::npos) << page;
  const std::vector<std::string> built = AreasOf(page);
  EXPECT_EQ(built.size(), 2u) << page;
  EXPECT_TRUE(HasArea(built, "4,4,20,16", "Welcome.htm")) << page;
  EXPECT_TRUE(HasArea(built, "26,14,44,28", kytfix::kSampleUrl)) << page;
}

INSTANTIATE_TEST_SUITE_P(Versions, KytDocumentPhase, ::testing::Values(37, 63));

// An import that does not start tells the author which file and why: one
// the reader refuses with the long-standing message and what the reader
// found, one that fails later (a file where the new project's Documents
// folder goes) with that fault. The file in the way stays as it was.
TEST_P(KytDocumentPhase, AnImportThatDoesNotStartSaysWhy) {
  kytfix::Sample sample(version_);
  ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(sample, Folder("old")));
  ASSERT_TRUE(tsltest::WriteFileBytes(Folder("old\\damaged.kyt"), std::string(200, 'K')));
  const struct {
    const char* kyt;
    bool documentsInTheWay;
    std::string start;  // what the box begins with
    std::string why;    // the fault it names
  } cases[] = {
      {"old\\damaged.kyt", false,
       "The KYT project \"" + Folder("old\\damaged.kyt") + "\" is either corrupt or pre-dates KYT V3.1 (961101)",
       "is not a project the import reads"},
      {"old\\project.kyt", true, "The KYT project \"" + Folder("old\\project.kyt") + "\" was not imported: ",
       "can't make the folder Documents\\ beside the new project: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kyt);
    if (c.documentsInTheWay) {
      ASSERT_TRUE(tsltest::WriteFileBytes(Folder("new\\Documents"), "the author's"));
    }
    RecordNode* before = Kit().project;
    tsltest::MessageBoxScript boxes(IDOK);
    EXPECT_FALSE(kit::StartPredecessorImport(kit::Kit(), tasksPage_, Folder(c.kyt).c_str(), Zep().c_str()));
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string& text = boxes.shown()[0].text;
    EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
    EXPECT_EQ(Kit().project, before);
    EXPECT_FALSE(kit::KytDocumentPhaseRunning(kit::Kit()));
  }
  EXPECT_EQ(tsltest::ReadFileBytes(Folder("new\\Documents")), "the author's");
}

TEST_P(KytDocumentPhase, ADocumentThatIsGoneIsPassedOverAndTheImportEnds) {
  kytfix::Sample sample(version_);
  ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(sample, Folder("old")));
  ASSERT_EQ(Start("old\\project.kyt"), 1);
  ASSERT_TRUE(DeleteFileA(Document().c_str()));
  Kit().macroRequests.nextCommand = kit::MACRO_KYTDOCUMENT;
  EXPECT_EQ(word_.FetchRequest(), 0);
  EXPECT_TRUE(word_.kytDocuments.empty());
  EXPECT_TRUE(Posted(tasksPage_, kit::TASKM_PROJECTREADY));
  EXPECT_FALSE(IsWindow(ProgressWindow()));
}

// The project is closed (another one opened) while Word is still working
// through the imported documents: the import ends with it, and Word's next
// question hands out nothing of the freed project.
TEST_P(KytDocumentPhase, ClosingTheProjectEndsTheImport) {
  kytfix::Sample sample(version_);
  ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(sample, Folder("old")));
  const std::string other = Folder("other.zep");
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, other.c_str(), Kit().project), 1);
  ASSERT_EQ(Start("old\\project.kyt"), 1);
  ASSERT_TRUE(kit::KytDocumentPhaseRunning(kit::Kit()));
  ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, other.c_str(), &Kit().project, 0), 1);
  EXPECT_FALSE(kit::KytDocumentPhaseRunning(kit::Kit()));
  EXPECT_FALSE(IsWindow(ProgressWindow()));
  Kit().macroRequests.nextCommand = kit::MACRO_KYTDOCUMENT;
  EXPECT_EQ(word_.FetchRequest(), 0);
  EXPECT_TRUE(word_.kytDocuments.empty());
  EXPECT_FALSE(Posted(tasksPage_, kit::TASKM_PROJECTREADY)) << "nothing is ready to show";
}

TEST_P(KytDocumentPhase, ARefusedProjectKeepsTheOpenProjectAndStartsNoPhase) {
  RecordNode* before = Kit().project;
  ASSERT_TRUE(tsltest::WriteFileBytes(Folder("old\\damaged.kyt"), std::string(200, 'K')));
  EXPECT_EQ(Start("old\\damaged.kyt"), 0);
  EXPECT_EQ(Kit().project, before);
  EXPECT_FALSE(kit::KytDocumentPhaseRunning(kit::Kit()));
  EXPECT_FALSE(IsWindow(ProgressWindow()));
  // Field references answer with their own text while no import runs.
  char output[kit::kZepOutputBytes];
  EXPECT_EQ(ZepCommand(kit::ZEP_RESOLVE_KYT_FIELD, "MACROBUTTON KytField KYT00000010 Welcome", output), 0);
  EXPECT_EQ(ZepCommand(kit::ZEP_FIELD_TEXT, "", output), 8);
  EXPECT_STREQ(output, " Welcome");
}

}  // namespace
