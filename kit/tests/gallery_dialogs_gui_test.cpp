// The document gallery's dialogs as the macros open them: the insert
// dialog saves the clipboard's selection as an item whose name stays in the
// gallery and asks before it replaces one; the replace dialog lists the
// items and pastes one with its fields merged, deletes items after asking,
// offers the gallery's images and designs buttons, each putting a field on
// the clipboard. The kit's code runs in the test's process; the dialogs are
// shown by the code under test and acted on as a user would.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/text/text_encoding.h"
#include "common/controls/property_grid.h"
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/imaging/image_files.h"
#include "common/text/system_error_text.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/tests/host_binding.h"
#include "kit/records/field_records.h"
#include "kit/gallery/gallery_dialogs.h"
#include "kit/gallery/gallery_fields.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/kit_internal.h"
#include "kit/tests/kit_in_process.h"
#include "common/tests/support/unreadable_kit_projects.h"
#include "kit/tests/window_waiter.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"

namespace {

using kit::Kit;

// Runs the gallery's insert and replace dialogs in the test's own process and checks what they
// return and what they leave in the gallery folder, the open project and on the clipboard. A test
// first registers a callback with WhenWindowAppears and then calls the function that shows the
// dialog; the callback works the controls, notes what it saw in the test's locals and must close
// the dialog so that the call returns. Message boxes that go through the hook are not shown: their
// texts collect in g_boxes, which tests clear when they count the boxes of one step.
std::vector<std::string> g_boxes;
// The button every hooked message box reports as pressed. SetUp puts it back to IDOK; a test that
// expects a yes or no question sets IDYES or IDNO before the dialog is shown.
int g_boxAnswer = IDOK;

// Stands in for the message box while the fixture's hook is set. A null text is recorded as an
// empty string, because a std::string cannot be built from null. The question before a deletion
// does not come this way: its test waits for it as a window of its own.
int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return g_boxAnswer;
}

// Fetches the open project's data anew at each call. Tests use it to set the last id given out for
// a kind of record, so that the id of the next one is known: with top at 0x40 the next topic is
// 0x41.
ZepProjectData* Open() { return RecordData<ZepProjectData>(Kit().project); }

// Sends the command straight to the dialog and returns once it has been handled, so the outcome
// can be read on the next line. The button's state is not looked at: a disabled button's command
// is sent as well, which is why tests ask Enabled separately.
void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Looks only at the dialog's direct children. A control that does not exist counts as disabled.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

// The visible page of the replace dialog that holds the control.
HWND Control(HWND dialog, int id) {
  // GetDlgItem finds direct children only, so each visible child window is searched in turn for a
  // control lying one level deeper. Hidden pages are passed over, since a user could not reach
  // their controls.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child))
      if (HWND found = GetDlgItem(child, id)) return found;
  // Controls that lie on the dialog itself are found here; the result is null when the id is
  // nowhere.
  return GetDlgItem(dialog, id);
}

// LB_GETTEXT is given no buffer size, so the items a test lists must stay below 300 bytes, the
// terminator included.
std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[300] = "";
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// A list box sends no LBN_SELCHANGE when its selection is set by a message, so the notification a
// user's click would cause is sent by hand. It goes to the list's parent, which is the page when
// the list lies on one.
void SelectListItem(HWND list, int index) {
  SendMessageA(list, LB_SETCURSEL, index, 0);
  SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

// Saves the dialog as a screenshot a person looks at.
void Screenshot(HWND dialog, const char* name) {
  tsltest::PumpPendingMessages();
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(dialog, name).empty());
}

// Gives an empty string when the clipboard cannot be opened or holds no RTF, so a failed
// comparison can mean either.
std::string ClipboardRtf() {
  std::string rtf;
  if (!OpenClipboard(nullptr)) return rtf;
  if (HANDLE data = GetClipboardData(RegisterClipboardFormatA("Rich Text Format"))) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
      // GlobalSize may be larger than the text, and nothing forces the data to end in a zero;
      // strnlen stops at whichever comes first. The block stays the clipboard's and is unlocked
      // but not freed.
      rtf.assign(bytes, strnlen(bytes, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return rtf;
}

// The caller owns the metafile returned: CopySelection passes it on to the clipboard, MakeItem
// deletes it.
HENHMETAFILE Picture() {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(0, 120, 200));
  RECT box = {0, 0, 200, 100};
  FillRect(dc, &box, brush);
  DeleteObject(brush);
  return CloseEnhMetaFile(dc);
}

// One-pixel GIF.
std::string Gif(unsigned char red) {
  // The red value goes into the bytes, so files made with different values differ and a test can
  // tell which one was copied.
  const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, red, 0, 0, 0xFF, 0xFF, 0xFF,
                                 ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
  // The length is passed because the data contains zero bytes, at which a plain C string would
  // end.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

class GalleryDialogs : public testing::Test {
 protected:
  void SetUp() override {
    // Checked before anything else, as tests write options and these must land in the private
    // registry.
    ASSERT_TRUE(registry_.active());
    CreateDirectoryA(folder_.file("open").c_str(), nullptr);
    CreateDirectoryA(folder_.file("gallery").c_str(), nullptr);
    // The open project is only a path here: manual.zep is not created by the start, and the first
    // test relies on the "open" folder being empty.
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("open\\manual.zep"), nullptr));
    ASSERT_TRUE(kit::RegisterKitWindowClasses(kit::g_instance));
    StartImageKit();
    lstrcpynA(Kit().options.gallery, folder_.file("gallery").c_str(), sizeof(Kit().options.gallery));
    lstrcpyA(Kit().productName, "Tessaline");
    // The earlier hook is kept and put back by TearDown, so the recorded answers do not reach
    // other tests.
    previous_ = SetMessageBoxHook(AnswerBox);
    g_boxes.clear();
    g_boxAnswer = IDOK;
    // A message-only window is never visible. It serves as the owner of the dialogs and of the
    // clipboard.
    owner_ = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  // This also runs when an assertion stopped SetUp early, so the owner window may still be null.
  void TearDown() override {
    if (owner_) DestroyWindow(owner_);
    SetMessageBoxHook(previous_);
    StopImageKit();
    kit::UnregisterKitWindowClasses(kit::g_instance);
    kittest::StopKitInProcess();
  }

  // What Word's macros leave on the clipboard before the insert dialog.
  void CopySelection(const std::string& rtf) {
    // The clipboard is opened for a real window because EmptyClipboard makes that window the
    // owner; opened with null it would have no owner, and SetClipboardData would fail.
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    // The clipboard needs movable memory, and the extra byte holds the terminator. Once
    // SetClipboardData succeeds the system owns the block, and the metafile after it, so neither
    // is freed here.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, rtf.size() + 1);
    memcpy(GlobalLock(block), rtf.c_str(), rtf.size() + 1);
    GlobalUnlock(block);
    EXPECT_NE(SetClipboardData(RegisterClipboardFormatA("Rich Text Format"), block), nullptr);
    EXPECT_NE(SetClipboardData(CF_ENHMETAFILE, Picture()), nullptr);
    CloseClipboard();
  }

  // A gallery item whose project holds topic 2A "Getting started".
  void MakeItem(const std::string& name, const std::string& rtf) {
    RecordNode* item = nullptr;
    kit::CreateNewProject(kit::Kit(), &item);
    ASSERT_NE(item, nullptr);
    // The new topic takes the next id, so 0x29 makes it 0x2A, the number that the tests' RTF names
    // as TOP0000002A.
    RecordData<ZepProjectData>(item)->top = 0x29;
    RecordNode* topic = kit::NewFieldRecord(kit::Kit(), REC_ZEP_TOPIC, RecordData<ZepProjectData>(item)->inToc);
    lstrcpynA(RecordData<ZepTopicData>(topic)->title, "Getting started", 129);
    const std::string base = folder_.file("gallery\\" + name);
    ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, (base + ".zep").c_str(), item), 1);
    // The kit's current path is set to the open project's once the item's file is written, so the
    // dialogs under test start from the open project and not from the item.
    kit::SetCurrentZepPath(kit::Kit(), Kit().projectPath);
    kit::FreeProject(kit::Kit(), &item);
    ASSERT_TRUE(tsltest::WriteFileBytes(base + ".rtf", rtf));
    HENHMETAFILE picture = Picture();
    // Copying to a file name writes the .emf to disk; deleting the returned handle frees only the
    // handle and leaves the file. The wide path keeps folder names outside the ANSI code page
    // intact.
    DeleteEnhMetaFile(CopyEnhMetaFileW(picture, tsl::WidePath((base + ".emf").c_str()).c_str()));
    DeleteEnhMetaFile(picture);
  }

  // Members are destroyed in reverse order, so the host binding goes before the folder its library
  // lies in, and the private registry goes last.
  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  MessageBoxHook previous_ = nullptr;
  HWND owner_ = nullptr;
};

const char kSelection[] = "{\\rtf1\\ansi See {\\field{\\*\\fldinst MACROBUTTON ZepField TOP00000001}}\\par}";
// The waiters find the dialogs by these titles, so they have to match the windows' captions.
const char kInsertCaption[] = "Insert selection into gallery";
const char kReplaceCaption[] = "Replace document selection with gallery item";

TEST_F(GalleryDialogs, TheSelectionIsSavedUnderANameThatStaysInTheGallery) {
  CopySelection(kSelection);
  bool okWhileEmpty = true, okWithName = false;
  kittest::WhenWindowAppears(kInsertCaption, [&](HWND dialog) {
    okWhileEmpty = Enabled(dialog, IDOK);
    // The name tries to climb out of the gallery. Its leading dots are dropped and each backslash
    // becomes an underscore, so "..\..\outside" is saved as "_.._outside".
    SetDlgItemTextA(dialog, IDC_GALLERY_NAME, "..\\..\\outside");
    okWithName = Enabled(dialog, IDOK);
    Screenshot(dialog, "gallery_insert_dialog.bmp");
    Click(dialog, IDOK);
  });
  EXPECT_EQ(kit::ShowGalleryInsertDialog(kit::Kit(), owner_), IDOK);
  EXPECT_FALSE(okWhileEmpty);
  EXPECT_TRUE(okWithName);
  EXPECT_EQ(g_boxes, std::vector<std::string>{});
  EXPECT_EQ(tsltest::ListFolder(folder_.file("gallery")),
            (std::vector<std::string>{"_.._outside.emf", "_.._outside.rtf", "_.._outside.zep"}));
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("gallery\\_.._outside.rtf")), kSelection);
  EXPECT_NE(tsltest::ReadFileBytes(folder_.file("gallery\\_.._outside.zep")).find("zepproject"), std::string::npos);
  // Nothing was written beside the gallery (the library the kit binds lies there).
  EXPECT_EQ(tsltest::ListFolder(folder_.path()), (std::vector<std::string>{"gallery", "modbase.dll", "open"}));
  EXPECT_EQ(tsltest::ListFolder(folder_.file("open")), std::vector<std::string>{});
}

// An item named in another script: the name typed wide names its files,
// and the replace dialog lists it as itself (read back wide).
struct ScriptItem {
  // script is plain ASCII because it becomes part of a test name, where googletest takes only
  // letters, digits and underscores. name is UTF-8 and is converted before it is typed.
  const char* script;
  const char* name;
};
const ScriptItem kScriptItems[] = {{"German", "Größenangaben"}, {"Russian", "Заметка"}, {"Japanese", "注意書き"}};

// googletest finds this by its name and prints the script in its messages; without it the struct
// would be shown as raw bytes.
void PrintTo(const ScriptItem& item, std::ostream* os) { *os << item.script; }

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one GalleryDialogs already has.
class GalleryScripts : public GalleryDialogs, public testing::WithParamInterface<ScriptItem> {};

TEST_P(GalleryScripts, AnItemIsSavedUnderItsNameAndListedAsItself) {
  const std::string name = GetParam().name;
  CopySelection(kSelection);
  kittest::WhenWindowAppears(kInsertCaption, [&](HWND dialog) {
    // The wide call is needed because one ANSI code page cannot hold the German, Russian and
    // Japanese names alike.
    SetDlgItemTextW(dialog, IDC_GALLERY_NAME, tsl::Utf8ToWide(name).c_str());
    Screenshot(dialog, (std::string("gallery_insert_") + GetParam().script + ".bmp").c_str());
    Click(dialog, IDOK);
  });
  EXPECT_EQ(kit::ShowGalleryInsertDialog(kit::Kit(), owner_), IDOK);
  EXPECT_EQ(tsltest::ListFolder(folder_.file("gallery")),
            (std::vector<std::string>{name + ".emf", name + ".rtf", name + ".zep"}));
  std::wstring listed;
  kittest::WhenWindowAppears(kReplaceCaption, [&](HWND dialog) {
    HWND list = Control(dialog, IDC_GALLERY_ITEMS);
    wchar_t text[MAX_PATH] = L"";
    // LB_GETTEXTLEN leaves out the terminator, so a length below MAX_PATH fits the buffer. A
    // longer text is not fetched, and the empty result then fails the comparison at the end.
    if (SendMessageW(list, LB_GETTEXTLEN, 0, 0) < MAX_PATH) SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    listed = text;
    Click(dialog, IDCANCEL);
  });
  // A cancelled replace dialog returns 0, whereas the insert dialog returns IDCANCEL.
  EXPECT_EQ(kit::ShowGalleryReplaceDialog(kit::Kit(), owner_), 0);
  EXPECT_EQ(listed, tsl::Utf8ToWide(name));
}

INSTANTIATE_TEST_SUITE_P(Scripts, GalleryScripts, testing::ValuesIn(kScriptItems),
                         [](const testing::TestParamInfo<ScriptItem>& info) { return info.param.script; });

// The program folder leaves no room for the gallery's and the templates'
// names: cut, each would be the program folder itself, whose files the
// gallery would list, save into and delete from. Neither gallery dialog
// opens, and the macros get no template: each says the folder and the
// limit instead.
TEST_F(GalleryDialogs, NoActionUsesAFolderTooLongToBeHeldWhole) {
  // Fills the path up to MAX_PATH - 2 = 258 characters, one of them the backslash after the
  // temporary folder: for a folder of 40 characters the name has 217. The program folder itself
  // thus fits the limit of 259, but with "\ZEP Gallery" it comes to 270, and cut to 259 only the
  // backslash of the addition would remain.
  const std::string program = folder_.file(std::string(MAX_PATH - 2 - folder_.path().size() - 1, 'p'));
  ASSERT_EQ(program.size(), static_cast<size_t>(MAX_PATH - 2));
  // The option has to be stored before the options are loaded, since the gallery's and the
  // templates' folders are derived from it there.
  ASSERT_TRUE(WriteOption(program.c_str(), "ProgramDir"));
  (void)kit::LoadKitOptions(Kit());  // its lines name the folders too
  // Each list is set to null after it is freed, so that nothing later reads or frees it again.
  for (char** list : {&Kit().options.recent, &Kit().options.recentAuthor, &Kit().options.tutorials, &Kit().options.manuals}) {
    if (*list) HeapFree(GetProcessHeap(), 0, *list);
    *list = nullptr;
  }
  auto says = [](const std::string& folder) {
    return "The folder \"" + folder + "\" is longer than the " + std::to_string(MAX_PATH - 1) +
           " characters a path can hold, so it is not used: nothing is listed, read or written there. Please set a "
           "shorter folder in the options.";
  };
  const std::string gallery = program + "\\ZEP Gallery", templates = program + "\\ZEP Templates";
  char output[kit::kZepOutputBytes];
  // A null caption marks the case that has no dialog; it is judged by the text it leaves in output
  // instead.
  const struct {
    const char* name;
    const char* caption;  // of the dialog that must not open
    std::function<int()> act;
    int result;
    std::string folder;
  } cases[] = {
      {"gallery insert", kInsertCaption, [&] { return kit::ShowGalleryInsertDialog(kit::Kit(), owner_); }, IDCANCEL, gallery},
      {"gallery replace", kReplaceCaption, [&] { return kit::ShowGalleryReplaceDialog(kit::Kit(), owner_); }, 0, gallery},
      {"template for the macros", nullptr, [&] { return ZepCommand(kit::ZEP_TEMPLATE_FOLDER, "", output); }, 0,
       templates},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    bool opened = false;
    if (c.caption) {
      // The dialog must not appear. Should it do so all the same, it is cancelled, so the test
      // fails instead of waiting for a user.
      kittest::WhenWindowAppears(c.caption, [&](HWND dialog) {
        opened = true;
        Click(dialog, IDCANCEL);
      });
    }
    // The buffer is filled beforehand so that an empty answer can only come from the command
    // itself. The zero in the last byte keeps the later read within the buffer.
    memset(output, 'x', sizeof(output));
    output[sizeof(output) - 1] = 0;
    EXPECT_EQ(c.act(), c.result);
    EXPECT_FALSE(opened);
    EXPECT_EQ(g_boxes, std::vector<std::string>{says(c.folder)});
    if (!c.caption) {
      EXPECT_EQ(std::string(output), "");
    }
  }
  // The test never creates the program folder, so its presence here would mean that a cut path had
  // been used.
  EXPECT_EQ(GetFileAttributesA(program.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing was made under the cut paths";
}

TEST_F(GalleryDialogs, AnItemOfTheSameNameIsReplacedOnlyWhenTheAuthorSaysSo) {
  MakeItem("Note", "{\\rtf1 old}");
  CopySelection(kSelection);
  // The question is answered with No first: the dialog has to stay open and the old item has to
  // keep its text.
  g_boxAnswer = IDNO;
  bool stayed = false;
  kittest::WhenWindowAppears(kInsertCaption, [&](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_GALLERY_NAME, "Note");
    Click(dialog, IDOK);
    stayed = IsWindowVisible(dialog) != 0;
    // Cleared again, the name leaves nothing to save.
    SetDlgItemTextA(dialog, IDC_GALLERY_NAME, "");
    EXPECT_FALSE(Enabled(dialog, IDOK));
    // After the refusal the dialog is still open, and only this lets the call that shows it
    // return.
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(kit::ShowGalleryInsertDialog(kit::Kit(), owner_), IDCANCEL);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "The gallery already holds an item named \"Note\". Do you wish to replace it?");
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("gallery\\Note.rtf")), "{\\rtf1 old}");

  // The selection is not copied again: the first dialog left the clipboard as it was, and the
  // second saves the same RTF from it.
  g_boxAnswer = IDYES;
  kittest::WhenWindowAppears(kInsertCaption, [&](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_GALLERY_NAME, "Note");
    Click(dialog, IDOK);
  });
  EXPECT_EQ(kit::ShowGalleryInsertDialog(kit::Kit(), owner_), IDOK);
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("gallery\\Note.rtf")), kSelection);
}

TEST_F(GalleryDialogs, AnItemIsPastedWithItsFieldsMergedAndAnEmptyOneIsRefused) {
  const std::string rtf = "{\\rtf1 {\\field{\\*\\fldinst MACROBUTTON ZepField TOP0000002A}}\\par}";
  MakeItem("Note", rtf);
  MakeItem("Alpha", "");
  // The item's topic is 2A in its own project. On merging it takes the next free id of the open
  // one, 0x40 + 1 = 0x41, and the field in the pasted RTF is rewritten from TOP0000002A to
  // TOP00000041.
  Open()->top = 0x40;
  std::vector<std::string> items;
  std::string selected;
  bool stayedOnEmpty = false;
  kittest::WhenWindowAppears(kReplaceCaption, [&](HWND dialog) {
    HWND list = Control(dialog, IDC_GALLERY_ITEMS);
    items = ListItems(list);
    selected = std::to_string(SendMessageA(list, LB_GETCURSEL, 0, 0));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_GALLERY_DELETE)));
    EXPECT_TRUE(Enabled(dialog, IDOK));
    Screenshot(dialog, "gallery_replace_items.bmp");
    // The list is sorted, so Alpha comes first although it was made second, and it is selected
    // when the dialog opens. Its RTF file has no bytes, so OK must bring a message and leave the
    // dialog open for Note.
    Click(dialog, IDOK);  // Alpha, the first, is empty
    stayedOnEmpty = IsWindowVisible(dialog) != 0;
    SelectListItem(list, 1);
    Click(dialog, IDOK);
  });
  EXPECT_EQ(kit::ShowGalleryReplaceDialog(kit::Kit(), owner_), kit::kGalleryPastedTopic);
  EXPECT_EQ(items, (std::vector<std::string>{"Alpha", "Note"}));
  EXPECT_EQ(selected, "0");
  EXPECT_TRUE(stayedOnEmpty);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Gallery item is empty - (" + folder_.file("gallery\\Alpha.rtf") + ")");
  EXPECT_EQ(ClipboardRtf(), "{\\rtf1 {\\field{\\*\\fldinst MACROBUTTON ZepField TOP00000041}}\\par}");
  RecordNode* topic = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_TOPIC, 0x41);
  ASSERT_NE(topic, nullptr);
  EXPECT_STREQ(RecordData<ZepTopicData>(topic)->title, "Getting started");
  EXPECT_EQ(Kit().modified, 1);
}

// An item whose project file cannot be read whole (damaged in its middle,
// cut short, written by a newer version) is refused with the file's whole
// path and its fault, and the dialog stays for another choice. Once the
// author cancels, nothing came into the open project and every file of the
// item is byte for byte as it was.
TEST_F(GalleryDialogs, AnItemWhoseProjectCannotBeReadIsNamedAndLeftAsItWas) {
  MakeItem("Note", "{\\rtf1 {\\field{\\*\\fldinst MACROBUTTON ZepField TOP0000002A}}\\par}");
  const std::string zep = folder_.file("gallery\\Note.zep");
  const auto cases = tsltest::UnreadableKitProjectsFrom(tsltest::ReadFileBytes(zep));
  // With no cases the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(cases.empty());
  // Each file of the gallery with its bytes.
  const auto gallery = [&] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : tsltest::ListFolder(folder_.file("gallery")))
      files.emplace_back(name, tsltest::ReadFileBytes(folder_.file("gallery\\" + name)));
    return files;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(zep, c.text));
    // Taken after the damaged project is written and before the dialog opens, so any later
    // difference is the dialog's doing.
    const auto files = gallery();
    // Reset for each case, so that a merge would always give the topic id 0x41, the one looked for
    // afterwards.
    Open()->top = 0x40;
    Kit().modified = 0;
    g_boxes.clear();
    bool stayed = false;
    kittest::WhenWindowAppears(kReplaceCaption, [&](HWND dialog) {
      // Note is the only item and is already selected when the dialog opens, so OK acts on it
      // without a choice being made.
      Click(dialog, IDOK);
      stayed = IsWindowVisible(dialog) != 0;
      Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(kit::ShowGalleryReplaceDialog(kit::Kit(), owner_), 0);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(zep), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(kit::FindFieldRecordById(kit::Kit(), REC_ZEP_TOPIC, 0x41), nullptr) << "nothing was merged";
    EXPECT_EQ(Kit().modified, 0);
    EXPECT_EQ(gallery(), files);
  }
}

TEST_F(GalleryDialogs, DeletingTheLastItemAsksAndSelectsTheNewLast) {
  MakeItem("Alpha", "{\\rtf1 a}");
  MakeItem("Beta", "{\\rtf1 b}");
  std::vector<std::string> after;
  LRESULT selected = -1;
  bool asked = false;
  kittest::WhenWindowAppears(kReplaceCaption, [&](HWND dialog) {
    HWND list = Control(dialog, IDC_GALLERY_ITEMS);
    SelectListItem(list, 1);
    // The waiter for the question has to be registered before Delete is clicked, because that
    // click returns only once the question has been answered.
    kittest::WhenWindowAppears("Please confirm", [&](HWND question) {
      asked = true;
      Screenshot(question, "gallery_confirm_delete.bmp");
      Click(question, IDYES);
    });
    Click(dialog, IDC_GALLERY_DELETE);
    after = ListItems(list);
    // Beta was at index 1 and the last. With it gone that index no longer exists, and the
    // selection moves to Alpha at 0.
    selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(kit::ShowGalleryReplaceDialog(kit::Kit(), owner_), 0);
  EXPECT_TRUE(asked);
  EXPECT_EQ(after, std::vector<std::string>{"Alpha"});
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(tsltest::ListFolder(folder_.file("gallery")),
            (std::vector<std::string>{"Alpha.emf", "Alpha.rtf", "Alpha.zep"}));
}

TEST_F(GalleryDialogs, AGalleryImageBecomesAPictureOfTheProject) {
  CreateDirectoryA(folder_.file("gallery\\Photos").c_str(), nullptr);
  CreateDirectoryA(folder_.file("gallery\\Images").c_str(), nullptr);
  CreateDirectoryA(folder_.file("gallery\\.hidden").c_str(), nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("gallery\\Photos\\b.gif"), Gif(0x22)));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("gallery\\Photos\\A.gif"), Gif(0x11)));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("gallery\\Photos\\notes.txt"), "x"));
  // The last picture id given out is 6, so the new picture gets 7, written in its field as
  // PIC00000007.
  Open()->pic = 6;
  std::vector<std::string> folders, files;
  bool okBefore = true, okAfter = false, deleteShown = true;
  kittest::WhenWindowAppears(kReplaceCaption, [&](HWND dialog) {
    // Sent as a menu command, with no control behind it. It turns to the images page, where Delete
    // is hidden and OK stays disabled until a picture is chosen.
    SendMessageA(dialog, WM_COMMAND, IDM_GALLERY_IMAGES, 0);
    deleteShown = IsWindowVisible(GetDlgItem(dialog, IDC_GALLERY_DELETE)) != 0;
    okBefore = Enabled(dialog, IDOK);
    HWND tree = Control(dialog, IDC_GALLERY_IMAGE_TREE);
    auto text = [&](HTREEITEM item) {
      char buffer[MAX_PATH] = "";
      TVITEMA data{};
      data.mask = TVIF_TEXT;
      data.hItem = item;
      data.pszText = buffer;
      data.cchTextMax = sizeof(buffer);
      TreeView_GetItem(tree, &data);
      return std::string(buffer);
    };
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item))
      folders.push_back(text(item));
    HTREEITEM photos = TreeView_GetRoot(tree);
    // The folder is expanded before its children are read, as a user would have to do to see them.
    TreeView_Expand(tree, photos, TVE_EXPAND);
    for (HTREEITEM item = TreeView_GetChild(tree, photos); item; item = TreeView_GetNextSibling(tree, item))
      files.push_back(text(item));
    TreeView_SelectItem(tree, TreeView_GetChild(tree, photos));
    okAfter = Enabled(dialog, IDOK);
    Screenshot(dialog, "gallery_replace_images.bmp");
    Click(dialog, IDOK);
  });
  EXPECT_EQ(kit::ShowGalleryReplaceDialog(kit::Kit(), owner_), kit::kGalleryPasted);
  EXPECT_FALSE(deleteShown);
  EXPECT_FALSE(okBefore);
  EXPECT_TRUE(okAfter);
  // Of the three folders made only Photos is shown; Images and .hidden, both empty here, are left
  // out. Within Photos the text file is left out too.
  EXPECT_EQ(folders, std::vector<std::string>{"Photos"});
  EXPECT_EQ(files, (std::vector<std::string>{"A.gif", "b.gif"}));
  const std::string copy = folder_.file("open\\Images\\A.gif");
  EXPECT_EQ(tsltest::ReadFileBytes(copy), Gif(0x11));
  RecordNode* picture = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_PICTURE, 7);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepPictureData>(picture)->file), copy);
  // In RTF a backslash starts a control word, so the field names the copied picture with forward
  // slashes, while the project's record keeps the Windows path.
  std::string slashed = copy;
  for (char& c : slashed)
    if (c == '\\') c = '/';
  EXPECT_EQ(ClipboardRtf(),
            "{\\rtf1\\ansi{\\field{\\*\\fldinst{MACROBUTTON ZepField }{\\v PIC00000007}{\\field\\fldedit"
            "{\\*\\fldinst{INCLUDEPICTURE  \\\\d \"" +
                slashed + "\"}}{\\fldrslt }}}}}");
}

// A gallery folder the system stops listing midway (a share dropped) is
// named with the reason over the replace dialog, whose pages show what
// was found before that rather than a shorter list as if it were all.
TEST_F(GalleryDialogs, AGalleryFolderNotListedToItsEndIsNamedWithTheReason) {
  const struct {
    const char* what;
    const char* unlisted;  // the gallery's file where the listing stops
    bool images;           // the images page, its picture folder opened
    const char* folder;    // the gallery's folder named
  } cases[] = {
      {"the items", "unlisted.doc", false, ""},
      {"a picture folder", "Photos\\unlisted.doc", true, "\\Photos"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a gallery of its own, so the file that stops the listing in one case is not
    // there in the next.
    tsltest::TempDir gallery;
    lstrcpynA(Kit().options.gallery, gallery.path().c_str(), sizeof(Kit().options.gallery));
    CreateDirectoryA(gallery.file("Photos").c_str(), nullptr);
    ASSERT_TRUE(tsltest::WriteFileBytes(gallery.file("Photos\\A.gif"), Gif(0x11)));
    ASSERT_TRUE(tsltest::WriteFileBytes(gallery.file(c.unlisted), "x"));
    g_boxes.clear();
    bool shown = false;
    kittest::WhenWindowAppears(kReplaceCaption, [&](HWND dialog) {
      shown = true;
      if (c.images) {
        SendMessageA(dialog, WM_COMMAND, IDM_GALLERY_IMAGES, 0);
        HWND tree = Control(dialog, IDC_GALLERY_IMAGE_TREE);
        TreeView_Expand(tree, TreeView_GetRoot(tree), TVE_EXPAND);
      }
      Click(dialog, IDCANCEL);
    });
    {
      // The listing fault lasts as long as this object. The inner block ends it before the results
      // are checked and before the temporary gallery is removed.
      const tsltest::ListingStopsShort stops;
      EXPECT_EQ(kit::ShowGalleryReplaceDialog(kit::Kit(), owner_), 0);
    }
    EXPECT_TRUE(shown);
    // The whole list is compared, so a second message for the same folder would fail the test as
    // well.
    EXPECT_EQ(g_boxes, std::vector<std::string>{"The gallery folder \"" + gallery.path() + c.folder + "\" (" +
                                                tsl::SystemErrorText(tsltest::kListingFault) +
                                                ") could not be read to its end: only what was found before that "
                                                "is shown."});
  }
}

// The control's pixels as drawn now, every second one.
std::vector<COLORREF> Pixels(HWND control) {
  // The control is repainted at once rather than at its next paint message, so the pixels show the
  // values as they are now.
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  tsltest::PumpPendingMessages();
  return tsltest::ClientPixels(control);
}

// Types a value into the grid's row as a user does: the row's value cell
// is opened, typed into and left.
void TypeIntoGrid(HWND grid, int row, const char* value) {
  SendMessageA(grid, LB_SETCURSEL, row, 0);
  SendMessageA(grid, PROPERTYM_BEGINEDIT, 1, 0);
  for (HWND child = GetWindow(grid, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = "";
    GetClassNameA(child, name, sizeof(name));
    // A scroll bar is a visible child of the grid too, but not an editor, so it is passed over.
    if (!IsWindowVisible(child) || lstrcmpiA(name, "scrollbar") == 0) continue;
    // The editor's own edit field, where it has one, takes the typing.
    HWND edit = FindWindowExA(child, nullptr, "Edit", nullptr);
    SetWindowTextA(edit ? edit : child, value);
  }
  SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
}

TEST_F(GalleryDialogs, TheButtonDesignerDrawsItsButtonAndSavesItsThreePictures) {
  // With the last button id at 2 the designed button becomes 3, which gives the record looked up
  // below and the field BTN00000003.
  Open()->btn = 2;
  LRESULT rows = 0;
  std::vector<COLORREF> before, after;
  kittest::WhenWindowAppears(kReplaceCaption, [&](HWND dialog) {
    SendMessageA(dialog, WM_COMMAND, IDM_GALLERY_BUTTON, 0);
    EXPECT_TRUE(Enabled(dialog, IDOK));
    HWND grid = Control(dialog, IDC_GALLERY_GRID);
    rows = SendMessageA(grid, LB_GETCOUNT, 0, 0);
    HWND preview = Control(dialog, IDC_GALLERY_BUTTON_PREVIEW);
    before = Pixels(preview);
    // Rows count from 0: row 1 is the caption, which names the pictures, and row 13 the width,
    // which the saved files must have. Another order of the designer's strings would need other
    // numbers here.
    TypeIntoGrid(grid, 1, "Next page");
    TypeIntoGrid(grid, 13, "90");
    after = Pixels(preview);
    Screenshot(dialog, "gallery_replace_button.bmp");
    Click(dialog, IDOK);
  });
  EXPECT_EQ(kit::ShowGalleryReplaceDialog(kit::Kit(), owner_), kit::kGalleryPasted);
  EXPECT_EQ(rows, 15);
  // The preview follows the values.
  EXPECT_NE(before, after);
  // SetUp makes only the "open" folder, so Images and its three files come from the dialog. Their
  // names are the caption, a space and the button's state.
  const std::string images = folder_.file("open\\Images");
  EXPECT_EQ(tsltest::ListFolder(images),
            (std::vector<std::string>{"Next page Down.gif", "Next page Over.gif", "Next page Up.gif"}));
  for (const char* name : {"Next page Down.gif", "Next page Over.gif", "Next page Up.gif"}) {
    int width = 0, height = 0, bits = 0;
    EXPECT_EQ(GetImageFileInfo((images + "\\" + name).c_str(), &width, &height, &bits), 1) << name;
    EXPECT_EQ(width, 90) << name;
  }
  RecordNode* button = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_BUTTON, 3);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepButtonData>(button)->up), images + "\\Next page Up.gif");
  EXPECT_EQ(std::string(RecordData<ZepButtonData>(button)->down), images + "\\Next page Down.gif");
  EXPECT_NE(ClipboardRtf().find("{\\v BTN00000003}"), std::string::npos);
}

}  // namespace
