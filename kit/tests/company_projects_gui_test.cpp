// Company projects of the Author personality: the picker list of the
// CompanyProjects folder, the template the company keeps, opening a company
// project and one of its documents with every refusal, and the dialogs
// "More projects", "More documents" and "New document" as the author uses
// them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "kit/project/company_projects.h"
#include "kit/project/company_resource.h"
#include "kit/records/field_records.h"
#include "kit/panel/panel.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/tree_items.h"
#include "kit/project/kit_options.h"
#include "common/win/handles.h"

namespace {

// Holds the texts of the message boxes raised since the last clear, oldest first. AnswerBox adds
// to it in place of a box on screen. It is global and outlives a test, so SetUp empties it, and a
// test clears it before a step whose boxes it counts.
std::vector<std::string> g_boxes;

// Answers at once, so no box waits for a user. The caption and the style are not looked at: a box
// with other buttons would get IDOK too.
int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text);
  return IDOK;
}

// Acts on the dialog with the caption once its modal loop shows it: a
// thread timer fires inside that loop. The action must end the dialog;
// a dialog that never shows stops the wait after ten seconds.
class WhenDialogShows {
 public:
  // The state is static because a timer callback gets no pointer to an object. So just one
  // instance can wait at a time, and a second would overwrite the caption and action of the first.
  // Create it before the call that opens the dialog, and keep alive whatever the action captures
  // by reference.
  WhenDialogShows(const char* caption, std::function<void(HWND)> action) {
    caption_ = caption;
    action_ = std::move(action);
    // The statics still hold what an earlier instance left, for example when one is made in each
    // round of a loop, so the count and the flag start afresh here.
    ticks_ = 0;
    seen_ = false;
    // Without a window the system ignores the id passed and returns a new one, which is what
    // KillTimer needs later. The ticks arrive through whichever message loop runs on this thread,
    // the dialog's modal one included.
    timer_ = SetTimer(nullptr, 0, 50, Tick);
  }
  // Tick sets timer_ to zero when it has killed the timer itself, so this stops just a wait that
  // is still running. seen_ is left alone and can still be read after the object is gone.
  ~WhenDialogShows() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
  }
  // Tells whether a dialog with the caption was found. Tests check it after the modal call,
  // because an action that never ran would otherwise leave their captured variables at their
  // starting values unnoticed.
  static bool seen() { return seen_; }

 private:
  // Takes a top-level window of this thread whose caption is exactly the one awaited. A dialog
  // that exists but is not yet shown is passed over, so the action meets it on a later tick.
  // Returning FALSE ends the enumeration with the handle stored.
  static BOOL CALLBACK Match(HWND window, LPARAM found) {
    char text[128] = "";
    GetWindowTextA(window, text, sizeof(text));
    if (caption_ == text && IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), Match, reinterpret_cast<LPARAM>(&dialog));
    // Counts just the ticks that find nothing: 200 ticks of 50 ms make the ten seconds. Ticks 1 to
    // 199 return here, and the 200th falls through to stop the timer without running the action.
    if (!dialog && ++ticks_ < 200) return;
    // The timer must be gone before the action runs. Actions pump messages, and a further tick
    // delivered there would start the action a second time on the same dialog.
    KillTimer(nullptr, id);
    timer_ = 0;
    if (!dialog) return;
    seen_ = true;
    action_(dialog);
  }
  static inline std::string caption_;
  static inline std::function<void(HWND)> action_;
  static inline int ticks_ = 0;
  static inline bool seen_ = false;
  static inline UINT_PTR timer_ = 0;
};

// The assertion leaves just this function when it fails: the failure is recorded, but the calling
// test goes on.
void Write(const std::string& path, const char* text = "x") { ASSERT_TRUE(tsltest::WriteFileBytes(path, text)); }

// Sets the file's last write time to so many hours before now, so that two files can be put in a
// known order of age without waiting.
void SetFileAge(const std::string& path, int hoursAgo) {
  // The right to write attributes is enough to set file times, so the contents are not opened for
  // writing.
  const tsl::FileHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(file.valid()) << path;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // The inner braces fill the low and high halves of the 64-bit value. A FILETIME should not be
  // computed with directly, as a borrow from the low half has to reach the high one.
  ULARGE_INTEGER value{{now.dwLowDateTime, now.dwHighDateTime}};
  // File times count steps of 100 ns, so an hour is 3600 * 10,000,000 = 36,000,000,000 of them. An
  // age of 5 takes 180,000,000,000 away.
  value.QuadPart -= static_cast<ULONGLONG>(hoursAgo) * 36000000000ULL;
  FILETIME time{value.LowPart, value.HighPart};
  // The two null arguments leave the creation and last access times as they are.
  SetFileTime(file.get(), nullptr, nullptr, &time);
}

// A kit project file's text made unreadable, with the fault the author is
// told of it.
struct Unreadable {
  // Besides labelling the case, this is typed as a document's name into the "New document" dialog
  // by one test, so it must stay valid as a file name.
  const char* what;
  std::string text;
  // A part of the message, not the whole: the tests search for it and for the file's path
  // separately.
  const char* fault;
};

// The file's text with a tag broken in its middle, cut short, and claimed
// by a newer version.
std::vector<Unreadable> UnreadableVersionsOf(const std::string& whole) {
  const size_t root = whole.find("<zep-file");
  // The first tag that opens at or after the middle of the text, so the part before it is still
  // well formed and the fault is met when reading is under way.
  const size_t tag = whole.find('<', whole.size() / 2);
  // ASSERT macros cannot be used in a function that returns a value. The failure is added by hand,
  // and the empty result is caught by the callers, which assert that there are cases.
  if (root == std::string::npos || tag == std::string::npos) {
    ADD_FAILURE() << "not a kit project file: " << whole;
    return {};
  }
  std::string damaged = whole;
  // A control character takes the place of the first character after '<', where the tag's name
  // would begin. The length of the text does not change.
  damaged[tag + 1] = '\x01';
  std::string newer = whole;
  // The whole opening tag is replaced, up to and including its '>', and what follows stays intact.
  // The claimed version is thus the one reason to refuse this text.
  newer.replace(root, whole.find('>', root) + 1 - root, "<zep-file generator=\"Tessaline 99.0\" build=\"4294967295\">");
  return {
      {"damaged in the middle", damaged, "Invalid format or corrupted file"},
      {"cut short", whole.substr(0, whole.size() * 2 / 3), "Invalid format or corrupted file"},
      {"newer version", newer, "was created with Tessaline 99.0, a newer version"},
  };
}

// Gives each test a running kit with the Author personality, its own registry and folders, and one
// company project on disk, Company\Manuals\manuals.tsp, with two documents and their descriptions.
// The project is written but not opened: a test that needs it open calls OpenCompanyProject
// itself.
class CompanyProjects : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    ASSERT_TRUE(kittest::StartKitInProcess(host_, modbase_.path(), scratch_.file("own.zep"), nullptr));
    kit::Kit().personality = kit::PERSONALITY_AUTHOR;
    // CreateDirectory makes one level at a time, so "Company" must come before the folders inside
    // it.
    for (const char* folder : {"Company", "Company\\Manuals", "Company\\Guides", "Company\\.old", "Catalogs",
                               "Templates"})
      ASSERT_TRUE(CreateDirectoryA(scratch_.file(folder).c_str(), nullptr)) << folder;
    ASSERT_EQ(WriteOption(scratch_.file("Company").c_str(), "CompanyProjects"), 1);
    ASSERT_EQ(WriteOption(scratch_.file("Catalogs").c_str(), "DepartmentCatalogs"), 1);
    tsl::RegKey key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kit::kMacroOptionsKey, 0, nullptr, 0, KEY_WRITE, nullptr, key.out(),
                              nullptr),
              ERROR_SUCCESS);
    const std::string templates = scratch_.file("Templates");
    // The size of a REG_SZ value includes the terminating null, hence the added one.
    RegSetValueExA(key.get(), "ZepTemplates", 0, REG_SZ, reinterpret_cast<const BYTE*>(templates.c_str()),
                   static_cast<DWORD>(templates.size() + 1));
    key.reset();
    company_ = scratch_.file("Company\\Manuals\\manuals.tsp");
    // Needs the kit started above, since the project is built from the kit's own records and
    // written by its own writer.
    WriteCompanyProject(company_, {"Documents\\intro.doc", "Documents\\usage.doc"});
    // Installed after the files are made, so a box raised while they are written would not be
    // collected. The hook found here is kept for TearDown to put back.
    previous_ = SetMessageBoxHook(AnswerBox);
    g_boxes.clear();
  }
  // The company state belongs to the kit's context and so is freed before the kit stops. This also
  // runs when SetUp ended early at a failed assertion.
  void TearDown() override {
    SetMessageBoxHook(previous_);
    kit::FreeCompanyState(kit::Kit());
    kittest::StopKitInProcess();
  }
  // A company project naming the template "company.dot" and holding the
  // documents (paths below its folder); each document and its description
  // are written beside it.
  void WriteCompanyProject(const std::string& path, const std::vector<std::string>& documents) {
    RecordNode* project = nullptr;
    kit::CreateNewProject(kit::Kit(), &project);
    ASSERT_NE(project, nullptr);
    auto* data = RecordData<ZepProjectData>(project);
    // The bare name, without a folder: the kit looks for the template in the DepartmentCatalogs
    // folder and copies it to the author's template folder.
    lstrcpynA(data->templatePath, "company.dot", sizeof(data->templatePath));
    // The folder comes back with its closing backslash, which is why names are appended to it
    // directly.
    const std::string folder = kit::FolderOfPath(path);
    // Made even when the list of documents is empty. The result is not checked, but a missing
    // folder would show at the first Write below.
    CreateDirectoryA((folder + "Documents").c_str(), nullptr);
    for (const std::string& document : documents) {
      const std::string full = folder + document;
      // The two message-style parameters carry the document's path and the record to hang it
      // under. The path is the full one.
      RecordNode* record = kit::CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(full.c_str()),
                                             reinterpret_cast<LPARAM>(data->documents));
      ASSERT_NE(record, nullptr);
      Write(full, "document");
      WriteDescription(full);
    }
    ASSERT_EQ(kit::WriteZepProjectFile(kit::Kit(), nullptr, path.c_str(), project), 1);
    // The records were needed just for writing. Tests get the project back by reading the file, as
    // an author would.
    kit::FreeProject(kit::Kit(), &project);
  }
  // The document's description: a kit project holding that one document.
  void WriteDescription(const std::string& document) {
    RecordNode* project = nullptr;
    kit::CreateNewProject(kit::Kit(), &project);
    ASSERT_NE(project, nullptr);
    ASSERT_NE(kit::CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(document.c_str()),
                                reinterpret_cast<LPARAM>(RecordData<ZepProjectData>(project)->documents)),
              nullptr);
    // The description has the document's name with another extension, in the same folder:
    // intro.doc is described by intro.tsd.
    ASSERT_EQ(kit::WriteZepProjectFile(kit::Kit(), nullptr, kit::CompanyDescriptionPath(document.c_str()).c_str(), project), 1);
    kit::FreeProject(kit::Kit(), &project);
  }
  // Finds a document of the open company project by its exact file name, or returns null. A
  // project must be open, as its record is used without a check. The result belongs to that
  // project, so look it up again after a step that may replace the project.
  RecordNode* CompanyDocument(const char* name) {
    auto* data = RecordData<ZepProjectData>(kit::Kit().company.project);
    for (RecordNode* document = data->documents->child; document; document = document->next)
      if (kit::NameAndExtension(RecordData<ZepDocumentData>(document)->href) == std::string(name)) return document;
    return nullptr;
  }

  // Declared first and so destroyed last, after the folders and the host binding.
  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir modbase_;
  tsltest::TempDir scratch_;
  hosttest::HostBinding host_;
  std::string company_;
  // Null until SetUp has installed its hook, so TearDown has a defined value to set even if SetUp
  // stopped before that.
  MessageBoxHook previous_ = nullptr;
};

// Of the four files added here just guide.tsp belongs in the list. The others are a file with
// another extension, a project in a folder whose name begins with a dot, and one directly in the
// company folder.
TEST_F(CompanyProjects, ThePickerListHoldsTheProjectsOfEachSubfolder) {
  Write(scratch_.file("Company\\Guides\\guide.tsp"));
  Write(scratch_.file("Company\\Guides\\notes.txt"));
  Write(scratch_.file("Company\\.old\\old.tsp"));
  Write(scratch_.file("Company\\top.tsp"));  // not in a subfolder
  kit::BuildCompanyProjectList(kit::Kit(), nullptr);
  RecordNode* root = kit::Kit().company.pickerList;
  ASSERT_NE(root, nullptr);
  // The list is one root that stands for the company folder, with the projects directly beneath
  // it: the subfolders get no records of their own.
  EXPECT_EQ(root->next, nullptr);
  EXPECT_STREQ(RecordData<ZepDocumentData>(root)->href, scratch_.file("Company").c_str());
  EXPECT_EQ(root->image, 4);
  EXPECT_EQ(root->flags & (RECORD_EXPANDED | RECORD_CONTAINER), RECORD_EXPANDED | RECORD_CONTAINER);
  std::vector<std::string> projects;
  for (RecordNode* project = root->child; project; project = project->next) {
    EXPECT_EQ(project->image, 0);
    projects.push_back(RecordData<ZepDocumentData>(project)->href);
  }
  // The order counts too: the project in Guides comes before the one in Manuals.
  EXPECT_EQ(projects, (std::vector<std::string>{scratch_.file("Company\\Guides\\guide.tsp"), company_}));

  // Without the folder there is no list.
  ASSERT_EQ(WriteOption(scratch_.file("Nowhere").c_str(), "CompanyProjects"), 1);
  // Building again must replace the earlier list: a list left from the first call would offer
  // projects of a folder no longer set.
  kit::BuildCompanyProjectList(kit::Kit(), nullptr);
  EXPECT_EQ(kit::Kit().company.pickerList, nullptr);
}

// A CompanyProjects folder the system stops listing midway (a share
// dropped) is named to the author with the reason: the picker offers the
// projects found before that, not a shorter list as if it were all.
TEST_F(CompanyProjects, AFolderNotListedToItsEndIsNamedWithTheReason) {
  Write(scratch_.file("Company\\Guides\\guide.tsp"));
  ASSERT_TRUE(CreateDirectoryA(scratch_.file("Company\\unlisted.doc").c_str(), nullptr));
  Write(scratch_.file("Company\\unlisted.doc\\past.tsp"));
  {
    // The inner block ends the disturbed listing right after the build, before the checks below.
    const tsltest::ListingStopsShort stops;
    kit::BuildCompanyProjectList(kit::Kit(), nullptr);
  }
  ASSERT_NE(kit::Kit().company.pickerList, nullptr);
  // The reason is worded by the system and may depend on its language, so the expected text is
  // built from the error code. Comparing the whole vector also proves that there was just one box.
  EXPECT_EQ(g_boxes, std::vector<std::string>{"The folder \"" + scratch_.file("Company") +
                                              "\" of the company projects could not be read to its end (" +
                                              tsl::SystemErrorText(tsltest::kListingFault) +
                                              "): only the projects found before that are offered."});
}

TEST_F(CompanyProjects, TheTemplateIsCopiedWhenTheAuthorsCopyIsMissingOrOlder) {
  const std::string source = scratch_.file("Catalogs\\company.dot");
  const std::string target = scratch_.file("Templates\\company.dot");
  // An older copy is replaced only while it holds what the kit put there:
  // any other copy may hold the author's changes, stays, and is said.
  struct Case {
    const char* what;
    // Whether the company has the template when the refresh under test runs. What the kit copied
    // earlier is arranged separately.
    bool source;
    const char* suiteMade;     // what the kit copied there earlier, or null
    const char* target;        // the copy before, or null
    // A larger number is an older file: source 1 and target 5 make the author's copy four hours
    // older than the company's.
    int sourceAge, targetAge;  // hours
    bool exists;
    const char* after;  // the author's copy afterwards
    // Whether the author is told that the copy was kept, which is expected just where a newer
    // company template was not taken.
    bool said;
    bool readOnly = false;  // the author's copy is marked read-only
  } cases[] = {
      {"missing copy", true, nullptr, nullptr, 5, 0, true, "company", false},
      {"older copy of the author's", true, nullptr, "author", 1, 5, true, "author", true},
      {"older copy the kit made", true, "company 1", "company 1", 1, 5, true, "company", false},
      {"older copy the kit made, changed since", true, "company 1", "author", 1, 5, true, "author", true},
      {"newer copy", true, nullptr, "author", 5, 1, true, "author", false},
      {"no company template", false, nullptr, "author", 0, 1, true, "author", false},
      {"neither", false, nullptr, nullptr, 0, 0, false, nullptr, false},
      // The author's copy is kept, whole, however old.
      {"older copy marked read-only", true, nullptr, "author", 1, 5, true, "author", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have left the copy read-only, and DeleteFile refuses such a file. Where
    // there is no file yet, these calls fail without consequence.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(source.c_str());
    DeleteFileA(target.c_str());
    // The kit itself must make this copy, so that it can later tell it from one the author wrote.
    // A file put there by the test counts as the author's, as the case "older copy of the
    // author's" shows.
    if (c.suiteMade) {
      Write(source, c.suiteMade);
      ASSERT_TRUE(kit::RefreshCompanyTemplate(nullptr, "company.dot"));
      ASSERT_EQ(tsltest::ReadFileBytes(target), c.suiteMade);
      DeleteFileA(source.c_str());
    }
    if (c.source) {
      Write(source, "company");
      SetFileAge(source, c.sourceAge);
    }
    if (c.target) {
      // When the copy should still hold what the kit put there, it is left untouched and just gets
      // its age. Otherwise it is written over, which stands for a change by the author.
      if (!c.suiteMade || strcmp(c.suiteMade, c.target) != 0) Write(target, c.target);
      // Has to follow the write, which would set the time to now.
      SetFileAge(target, c.targetAge);
      if (c.readOnly) {
        // Marked last, because a read-only file could not be written by the steps above.
        ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
      }
    }
    g_boxes.clear();
    // The result tells whether the author has a copy to work with, not whether one was made: a
    // kept older copy gives true, and "neither" is the one case that gives false.
    EXPECT_EQ(kit::RefreshCompanyTemplate(nullptr, "company.dot"), c.exists);
    if (c.after) {
      EXPECT_EQ(tsltest::ReadFileBytes(target), c.after);
    }
    ASSERT_EQ(g_boxes.size(), c.said ? 1u : 0u);
    if (c.said) {
      EXPECT_EQ(g_boxes[0], "Your copy \"" + target + "\" of the newer company template \"" + source +
                                "\" may hold changes of yours: it was kept.");
    }
    // One file at most: a refresh leaves no temporary or backup file beside the copy. With neither
    // file present the folder stays empty.
    EXPECT_EQ(tsltest::ListFolder(scratch_.file("Templates")).size(), c.target || c.source ? 1u : 0u) << c.what;
  }
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  // A template name from a project file reaches no other folder.
  Write(source, "company");
  DeleteFileA(target.c_str());
  // Just the file's own name counts, both for finding the template in Catalogs and for placing the
  // copy in Templates.
  EXPECT_TRUE(kit::RefreshCompanyTemplate(nullptr, "..\\..\\company.dot"));
  EXPECT_EQ(tsltest::ReadFileBytes(target), "company");
  EXPECT_FALSE(tsltest::FileExists(scratch_.file("company.dot")));
}

TEST_F(CompanyProjects, OpeningACompanyProjectKeepsItAndPutsItFirstInTheRecentList) {
  Write(scratch_.file("Catalogs\\company.dot"), "company");
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  ASSERT_NE(kit::Kit().company.project, nullptr);
  EXPECT_EQ(kit::Kit().company.path, company_);
  // Asserted on its own because the next line reads the string.
  ASSERT_NE(kit::Kit().options.recentAuthor, nullptr);
  EXPECT_STREQ(kit::Kit().options.recentAuthor, company_.c_str());
  EXPECT_NE(CompanyDocument("intro.doc"), nullptr);
  // The templates folder was empty before, so opening the project also brought the template it
  // names.
  EXPECT_TRUE(tsltest::FileExists(scratch_.file("Templates\\company.dot")));
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(CompanyProjects, ACompanyProjectThatCannotBeOpenedLeavesTheOpenOne) {
  // Neither Catalogs nor Templates holds company.dot here. The project opens all the same and
  // without a box, as the count of one after the next refusal shows.
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  RecordNode* open = kit::Kit().company.project;
  const std::string damaged = scratch_.file("Company\\Guides\\damaged.tsp");
  // The root tag differs from the "<zep-file" of a real project, so this is told as no kit project
  // file at all, not as a corrupted one.
  Write(damaged, "<zepfile><zepproject>");
  EXPECT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, damaged.c_str()), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], damaged + " is not a kit project file");
  // Another author has it open.
  const std::string guide = scratch_.file("Company\\Guides\\guide.tsp");
  WriteCompanyProject(guide, {});
  // A lock file beside the project with somebody else's text in it is enough to have the open
  // refused.
  Write(kit::UserLockPath(guide.c_str()), "somebody else");
  EXPECT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, guide.c_str()), 0);
  // The boxes were not cleared in between: the second is the one for the locked project.
  EXPECT_EQ(g_boxes.size(), 2u);
  // Compares the records' addresses: the open project must be the very same one, not a copy read
  // again.
  EXPECT_EQ(kit::Kit().company.project, open);
  EXPECT_EQ(kit::Kit().company.path, company_);
  // The lock belongs to the other author, so a refused open must not remove it.
  EXPECT_TRUE(tsltest::FileExists(kit::UserLockPath(guide.c_str())));
}

// A company project file that cannot be read whole (a tag broken in its
// middle, cut short, or written by a newer version) is refused with a
// message naming it and its fault. The open company project stays: a new
// document goes into that one, and when the author leaves the refused file
// is byte for byte as it was with nothing made beside it.
TEST_F(CompanyProjects, ACompanyProjectThatCannotBeReadIsNamedAndNeverWrittenOver) {
  Write(scratch_.file("Catalogs\\company.dot"), "company");
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  RecordNode* open = kit::Kit().company.project;
  const std::string refused = scratch_.file("Company\\Guides\\guide.tsp");
  WriteCompanyProject(refused, {"Documents\\setup.doc"});
  // The variants come from one sound text, read before the file is first overwritten, so each has
  // a single fault.
  const std::vector<Unreadable> cases = UnreadableVersionsOf(tsltest::ReadFileBytes(refused));
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(refused, c.text));
    // Taken after the damaged file is written and before the open, so a lock, backup or temporary
    // file left by the kit would show as a difference.
    const std::vector<std::string> files = tsltest::ListFolder(scratch_.file("Company\\Guides"));
    g_boxes.clear();
    EXPECT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, refused.c_str()), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(refused), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(kit::Kit().company.project, open);
    EXPECT_EQ(kit::Kit().company.path, company_);
    // The author adds a document: the open company project is written.
    WhenDialogShows fill("New document", [&](HWND dialog) {
      // Each round uses another name, as the documents added in earlier rounds stay in the project
      // and a name already there is refused.
      SetDlgItemTextA(dialog, IDC_COMPANY_DOCUMENT_NAME, c.what);
      SendMessageA(GetDlgItem(dialog, IDC_COMPANY_DOCUMENT_TYPE), CB_SETCURSEL, 0, 0);
      tsltest::PumpPendingMessages();
      SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      // The dialog must end in either case, or the modal call below would never return. Cancelling
      // makes that call return null, which fails its check.
      if (IsWindow(dialog) && IsWindowVisible(dialog))  // refused: the result below says so
        SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    EXPECT_NE(kit::ChooseNewCompanyDocument(kit::Kit(), nullptr, nullptr), nullptr) << (g_boxes.empty() ? "" : g_boxes.back());
    EXPECT_TRUE(WhenDialogShows::seen());
    // Read again because adding a document may put another record in its place. The next round
    // then compares with the project open by that time.
    open = kit::Kit().company.project;
    EXPECT_NE(tsltest::ReadFileBytes(company_).find(c.what), std::string::npos);
    EXPECT_EQ(tsltest::ReadFileBytes(refused), c.text);
    EXPECT_EQ(tsltest::ListFolder(scratch_.file("Company\\Guides")), files) << "nothing made beside it";
  }
  // Stands for the author leaving, which must not write the refused file either. TearDown frees
  // the state once more, so freeing has to work on a state already freed.
  kit::FreeCompanyState(kit::Kit());
  EXPECT_EQ(tsltest::ReadFileBytes(refused), cases.back().text);
}

TEST_F(CompanyProjects, ADocumentOpensOnlyWithItsDescriptionAndWhenNobodyUsesIt) {
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  const std::string intro = scratch_.file("Company\\Manuals\\Documents\\intro.doc");
  const std::string introDescription = scratch_.file("Company\\Manuals\\Documents\\intro.tsd");
  std::string description;
  // Read-only files are made writable for the author.
  SetFileAttributesA(intro.c_str(), FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(introDescription.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(kit::OpenCompanyDocument(kit::Kit(), nullptr, CompanyDocument("intro.doc"), &description), 1);
  EXPECT_EQ(description, introDescription);
  // A file that was gone would fail here too: GetFileAttributes then returns a value with every
  // bit set, the read-only one included.
  EXPECT_FALSE(GetFileAttributesA(intro.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(GetFileAttributesA(introDescription.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(g_boxes.empty());

  struct Case {
    const char* what;
    // A pair: undo puts the files back under their names, so that the flags can be checked and the
    // next case starts from the same state.
    std::function<void()> arrange, undo;
    // A format that takes the path of the file at fault, or null where the test checks just that
    // one box was shown.
    const char* box;
  } cases[] = {
      {"description missing", [&] { MoveFileA(introDescription.c_str(), (introDescription + ".x").c_str()); },
       [&] { MoveFileA((introDescription + ".x").c_str(), introDescription.c_str()); },
       "The project file \"%s\" is missing for this document!\r\nPlease report this to your project leader."},
      {"description in use", [&] { Write(kit::UserLockPath(introDescription.c_str()), "somebody else"); },
       [&] { DeleteFileA(kit::UserLockPath(introDescription.c_str()).c_str()); }, nullptr},
      {"document missing", [&] { MoveFileA(intro.c_str(), (intro + ".x").c_str()); },
       [&] { MoveFileA((intro + ".x").c_str(), intro.c_str()); },
       "The document file \"%s\" is missing for this project!\r\nPlease report this to your project leader."},
  };
  // A refused open leaves both files as they were, read-only flags included.
  for (const Case& c : cases) {
    g_boxes.clear();
    // Set before arrange, while both files still have their names. A renamed file keeps its
    // attributes and brings them back when undo renames it.
    ASSERT_TRUE(SetFileAttributesA(intro.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesA(introDescription.c_str(), FILE_ATTRIBUTE_READONLY));
    c.arrange();
    description.clear();
    EXPECT_EQ(kit::OpenCompanyDocument(kit::Kit(), nullptr, CompanyDocument("intro.doc"), &description), 0) << c.what;
    EXPECT_TRUE(description.empty()) << c.what;
    ASSERT_EQ(g_boxes.size(), 1u) << c.what;
    if (c.box) {
      char expected[600];
      // The label picks the path: a case with "description" in its name expects the .tsd file, and
      // the others the document. Keep this in mind when naming a new case.
      snprintf(expected, sizeof(expected), c.box,
               strstr(c.what, "description") ? introDescription.c_str() : intro.c_str());
      EXPECT_EQ(g_boxes[0], expected) << c.what;
    }
    // Comes before the checks of the flags, which need both files back under their own names.
    c.undo();
    EXPECT_EQ(GetFileAttributesA(intro.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY) << c.what;
    EXPECT_EQ(GetFileAttributesA(introDescription.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY)
        << c.what;
  }
  SetFileAttributesA(intro.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesA(introDescription.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Somebody has the document open in Word.
  g_boxes.clear();
  // Sharing nothing makes every other open of the document fail while this handle lives, as if
  // another program held it.
  tsl::FileHandle open(CreateFileA(intro.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(open.valid());
  EXPECT_EQ(kit::OpenCompanyDocument(kit::Kit(), nullptr, CompanyDocument("intro.doc"), &description), 0);
  open.reset();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "The document file \"" + intro +
                            "\" is currently being used by someone else.\r\nPlease try again later.");
}

// The file whose read-only flag the system keeps, as a share or a policy
// of the company's may: setting its attributes is refused.
std::string g_keptFlags;
// Takes the place of SetFileAttributes inside the kit: it refuses the one file named in
// g_keptFlags and passes other paths on. The error code is set because the kit's message gives it
// as the reason. An empty g_keptFlags matches no file.
BOOL RefuseFlagsOfKept(const char* path, DWORD attributes) {
  if (g_keptFlags == path) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return SetFileAttributesA(path, attributes);
}

// A document the author may not work on yet leaves the description and
// the document with the flags they had: one somebody has open (even for
// reading alone) is refused before any flag changes, and a read-only flag
// the system keeps is named with the file and the reason, the other file's
// flag set again.
TEST_F(CompanyProjects, ARefusedDocumentKeepsTheFlagsOfItsFiles) {
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  const std::string intro = scratch_.file("Company\\Manuals\\Documents\\intro.doc");
  const std::string introDescription = scratch_.file("Company\\Manuals\\Documents\\intro.tsd");
  const std::string denied = tsl::SystemErrorText(ERROR_ACCESS_DENIED);
  const struct {
    const char* what;
    // Zero cannot stand for "nobody", since it is a real sharing mode that shares nothing. Hence
    // the value with all bits set.
    DWORD openedBySomebody;  // sharing of a handle somebody holds on the document, or none (~0)
    std::string kept;        // the file whose flag the system keeps
    std::string box;
  } cases[] = {
      {"document open, no sharing", 0, "",
       "The document file \"" + intro + "\" is currently being used by someone else.\r\nPlease try again later."},
      {"document open for reading by somebody", FILE_SHARE_READ, "",
       "The document file \"" + intro + "\" is currently being used by someone else.\r\nPlease try again later."},
      {"description's flag kept", ~0u, introDescription,
       "The file \"" + introDescription + "\" could not be made writable for you: " + denied +
           "\r\nNothing was opened, and the files keep their flags."},
      {"document's flag kept", ~0u, intro,
       "The file \"" + intro + "\" could not be made writable for you: " + denied +
           "\r\nNothing was opened, and the files keep their flags."},
  };
  // Just the kit's calls go through the replacement. The test's own calls to SetFileAttributesA
  // below still reach the system directly and can mark a kept file.
  kit::SetCompanyAttributesCall(kit::Kit(), RefuseFlagsOfKept);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SetFileAttributesA(intro.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesA(introDescription.c_str(), FILE_ATTRIBUTE_READONLY));
    g_keptFlags = c.kept;
    tsl::FileHandle somebody;
    if (c.openedBySomebody != ~0u) {
      somebody.reset(CreateFileA(intro.c_str(), GENERIC_READ, c.openedBySomebody, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(somebody.valid());
    }
    g_boxes.clear();
    std::string description;
    EXPECT_EQ(kit::OpenCompanyDocument(kit::Kit(), nullptr, CompanyDocument("intro.doc"), &description), 0);
    // Closed before the checks, as the document could not be read back while somebody holds it
    // without sharing.
    somebody.reset();
    EXPECT_TRUE(description.empty());
    // One box with exactly this text. For a kept flag it must name the file that refused,
    // whichever of the two it is.
    EXPECT_EQ(g_boxes, std::vector<std::string>{c.box});
    EXPECT_EQ(GetFileAttributesA(intro.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(GetFileAttributesA(introDescription.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(tsltest::ReadFileBytes(intro), "document");
  }
  kit::SetCompanyAttributesCall(kit::Kit(), nullptr);
  g_keptFlags.clear();
  // Cleared at the end so that the temporary folder can be deleted: Windows does not delete
  // read-only files.
  SetFileAttributesA(intro.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesA(introDescription.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A description that cannot be read whole (a tag broken in its middle, cut
// short, or written by a newer version) is refused with a message naming it
// and its fault, and the open changes nothing on disk: the description and
// its document keep their bytes and their read-only flags.
TEST_F(CompanyProjects, ADescriptionThatCannotBeReadIsNamedAndLeftAsItWas) {
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  const std::string intro = scratch_.file("Company\\Manuals\\Documents\\intro.doc");
  const std::string introDescription = scratch_.file("Company\\Manuals\\Documents\\intro.tsd");
  const std::vector<Unreadable> cases = UnreadableVersionsOf(tsltest::ReadFileBytes(introDescription));
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before left the file read-only, and it could not be overwritten like that.
    SetFileAttributesA(introDescription.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(tsltest::WriteFileBytes(introDescription, c.text));
    ASSERT_TRUE(SetFileAttributesA(introDescription.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesA(intro.c_str(), FILE_ATTRIBUTE_READONLY));
    // Taken with the damaged description in place, so that just what the open itself adds or
    // removes would differ.
    const std::vector<std::string> files = tsltest::ListFolder(scratch_.file("Company\\Manuals\\Documents"));
    g_boxes.clear();
    std::string description;
    EXPECT_EQ(kit::OpenCompanyDocument(kit::Kit(), nullptr, CompanyDocument("intro.doc"), &description), 0);
    EXPECT_TRUE(description.empty());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(introDescription), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(tsltest::ReadFileBytes(introDescription), c.text);
    EXPECT_EQ(GetFileAttributesA(introDescription.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(tsltest::ReadFileBytes(intro), "document");
    EXPECT_EQ(GetFileAttributesA(intro.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(tsltest::ListFolder(scratch_.file("Company\\Manuals\\Documents")), files) << "nothing made beside it";
  }
  SetFileAttributesA(introDescription.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesA(intro.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CompanyProjects, MoreProjectsOpensTheProjectTheAuthorSelects) {
  // Tests that show a tree load the panel's images first and free them at the end. The fixture
  // does neither.
  kit::InitPanelImages(kit::Kit());
  Write(scratch_.file("Catalogs\\company.dot"), "company");
  // Both start with the opposite of what is expected, so the checks fail if the action never runs.
  bool openWithRoot = true, openWithProject = false;
  WhenDialogShows pick("More projects", [&](HWND dialog) {
    HWND tree = GetDlgItem(dialog, IDC_COMPANY_PROJECT_TREE);
    HTREEITEM root = TreeView_GetRoot(tree);
    // The root is the company folder and not a project, so nothing can be opened while it is
    // selected.
    TreeView_SelectItem(tree, root);
    tsltest::PumpPendingMessages();
    openWithRoot = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    TreeView_SelectItem(tree, kittest::FindTreeItem(tree, root, "manuals.tsp"));
    tsltest::PumpPendingMessages();
    openWithProject = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    tsltest::SaveScreenshotAfterPaint(dialog, "company_project_picker.bmp");
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  // A null path makes the kit ask with the picker. The call returns when the action above has
  // clicked OK.
  EXPECT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, nullptr), 1);
  EXPECT_TRUE(WhenDialogShows::seen());
  EXPECT_FALSE(openWithRoot);
  EXPECT_TRUE(openWithProject);
  EXPECT_EQ(kit::Kit().company.path, company_);
  EXPECT_EQ(kit::Kit().company.pickerList, nullptr);  // freed with the dialog
  kit::FreePanelImages(kit::Kit());
}

TEST_F(CompanyProjects, MoreDocumentsOffersTheDocumentsOfTheCompanyProject) {
  kit::InitPanelImages(kit::Kit());
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  std::vector<std::string> shown;
  WhenDialogShows pick("More documents", [&](HWND dialog) {
    HWND tree = GetDlgItem(dialog, IDC_COMPANY_DOCUMENT_TREE);
    // Walks the root's children in the order shown, which the comparison below checks along with
    // the names.
    for (HTREEITEM item = TreeView_GetChild(tree, TreeView_GetRoot(tree)); item;
         item = TreeView_GetNextSibling(tree, item)) {
      shown.push_back(kittest::TreeItemText(tree, item));
    }
    TreeView_SelectItem(tree, kittest::FindTreeItem(tree, TreeView_GetRoot(tree), "usage.doc"));
    tsltest::PumpPendingMessages();
    tsltest::SaveScreenshotAfterPaint(dialog, "company_document_picker.bmp");
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  std::string description;
  // A null document makes the kit ask with the picker. The description's path then tells which
  // document was opened.
  EXPECT_EQ(kit::OpenCompanyDocument(kit::Kit(), nullptr, nullptr, &description), 1);
  EXPECT_TRUE(WhenDialogShows::seen());
  EXPECT_EQ(shown, (std::vector<std::string>{"intro.doc", "usage.doc"}));
  EXPECT_EQ(description, scratch_.file("Company\\Manuals\\Documents\\usage.tsd"));
  // The documents went back to their project.
  EXPECT_NE(CompanyDocument("usage.doc"), nullptr);
  // The parent is checked as well, since a document could be found among the children and still
  // point to another record above it.
  EXPECT_EQ(CompanyDocument("usage.doc")->parent, RecordData<ZepProjectData>(kit::Kit().company.project)->documents);
  kit::FreePanelImages(kit::Kit());
}

TEST_F(CompanyProjects, NewDocumentAddsTheDocumentToTheCompanyProject) {
  Write(scratch_.file("Catalogs\\company.dot"), "company");
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  std::vector<std::string> types;
  // Starting values opposite to those expected, so a dialog that never showed cannot pass.
  bool okWhileEmpty = true, stayedOnDuplicate = false;
  WhenDialogShows fill("New document", [&](HWND dialog) {
    HWND combo = GetDlgItem(dialog, IDC_COMPANY_DOCUMENT_TYPE);
    for (int i = 0; i < static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0)); ++i) {
      char text[128] = "";
      SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      types.push_back(text);
    }
    okWhileEmpty = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    // A name the project has already: the dialog stays.
    SetDlgItemTextA(dialog, IDC_COMPANY_DOCUMENT_NAME, "intro");
    // BM_CLICK is sent and not posted, so the click has been handled when the call returns and the
    // next line sees its outcome.
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    stayedOnDuplicate = IsWindow(dialog) && IsWindowVisible(dialog);
    SetDlgItemTextA(dialog, IDC_COMPANY_DOCUMENT_NAME, "Chapter 1");
    // The third entry, as the index starts at zero: the one for topics in a popup window. The type
    // ZEPDOCUMENT_RICH_TEXT checked below follows from this choice.
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    tsltest::PumpPendingMessages();
    tsltest::SaveScreenshotAfterPaint(dialog, "new_company_document.bmp");
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  std::string description;
  RecordNode* added = kit::ChooseNewCompanyDocument(kit::Kit(), nullptr, &description);
  EXPECT_TRUE(WhenDialogShows::seen());
  EXPECT_EQ(types, (std::vector<std::string>{"Contains pages that are included in the table of contents",
                                             "Contains pages that are excluded from the table of contents",
                                             "Contains topics that are displayed in a popup window",
                                             "Contains topics included in the glossary"}));
  EXPECT_FALSE(okWhileEmpty);
  EXPECT_TRUE(stayedOnDuplicate);
  // The one box is for the duplicate: the second name was accepted silently.
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "The document " + scratch_.file("Company\\Manuals\\Documents\\intro.doc") +
                            " is already in the project!");
  ASSERT_NE(added, nullptr);
  const std::string path = scratch_.file("Company\\Manuals\\Documents\\Chapter 1.doc");
  EXPECT_STREQ(RecordData<ZepDocumentData>(added)->href, path.c_str());
  EXPECT_EQ(RecordData<ZepDocumentData>(added)->type, ZEPDOCUMENT_RICH_TEXT);
  EXPECT_EQ(description, scratch_.file("Company\\Manuals\\Documents\\Chapter 1.tsd"));
  // Word creates the document itself; the probe left nothing behind, nor
  // the lock of the company project.
  EXPECT_FALSE(tsltest::FileExists(path));
  EXPECT_FALSE(tsltest::FileExists(kit::UserLockPath(company_.c_str())));
  // The company project on disk lists it, numbered after the others.
  RecordNode* reread = nullptr;
  // Read into a record of its own, so the checks see what was written to disk and not the project
  // in memory.
  ASSERT_EQ(kit::ReadZepProjectFile(kit::Kit(), nullptr, company_.c_str(), &reread, 0), 1);
  int count = 0;
  int32_t highest = 0;
  for (RecordNode* d = RecordData<ZepProjectData>(reread)->documents->child; d; d = d->next) {
    ++count;
    if (RecordData<ZepDocumentData>(d)->id > highest) highest = RecordData<ZepDocumentData>(d)->id;
  }
  // The two documents of the fixture and the new one: the refused duplicate added nothing.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(RecordData<ZepDocumentData>(added)->id, highest);
  kit::FreeProject(kit::Kit(), &reread);
}

TEST_F(CompanyProjects, NewDocumentRefusesNamesThatLeaveTheDocumentsFolder) {
  Write(scratch_.file("Catalogs\\company.dot"), "company");
  ASSERT_EQ(kit::OpenCompanyProject(kit::Kit(), nullptr, company_.c_str()), 1);
  WhenDialogShows fill("New document", [&](HWND dialog) {
    // Seen from Company\Manuals\Documents, the two steps up would lead to Company\escape.doc,
    // which is checked below.
    SetDlgItemTextA(dialog, IDC_COMPANY_DOCUMENT_NAME, "..\\..\\escape");
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    // The refusal leaves the dialog open, so it has to be cancelled for the modal call to return.
    SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(kit::ChooseNewCompanyDocument(kit::Kit(), nullptr, nullptr), nullptr);
  EXPECT_TRUE(WhenDialogShows::seen());
  ASSERT_EQ(g_boxes.size(), 1u);
  // Searching backwards from position 0 can match just at the start, so this asks whether the text
  // begins with the words.
  EXPECT_EQ(g_boxes[0].rfind("Can't create ", 0), 0u) << g_boxes[0];
  EXPECT_FALSE(tsltest::FileExists(scratch_.file("Company\\escape.doc")));
  EXPECT_FALSE(tsltest::FileExists(kit::UserLockPath(company_.c_str())));
}

}  // namespace
