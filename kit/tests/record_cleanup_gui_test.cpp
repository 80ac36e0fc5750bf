// The unreferenced files of a project's folder: what the scan offers and
// fixes, and the dialog that deletes only what stays checked when the
// author confirms (the scan itself removes nothing, not even an empty
// folder).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/text/system_error_text.h"
#include "kit/project/record_cleanup.h"
#include "kit/project/record_cleanup_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/tree_items.h"

namespace {

// ASSERT_TRUE leaves just this helper, not its caller: after a failed write the test is marked
// failed but SetUp or the test body runs on.
void Write(const std::string& path, const char* text = "x") { ASSERT_TRUE(tsltest::WriteFileBytes(path, text)); }

// "path [checked|fixed]" for every entry below the root.
void Dump(const kit::CleanupEntry& folder, const std::string& prefix, std::vector<std::string>* out) {
  // A folder's line comes before those of its content, and its name joins the prefix for the next
  // level: b.tmp in deep in old comes out as "old\deep\b.tmp checked". The flags of the entry
  // passed in are not written, so the caller checks the root's own.
  for (const kit::CleanupEntry& child : folder.children) {
    std::string line = prefix + child.name;
    if (child.folder) line += "\\";
    if (child.checked) line += " checked";
    if (child.fixed) line += " fixed";
    out->push_back(line);
    if (child.folder) Dump(child, prefix + child.name + "\\", out);
  }
}

// Runs the kit on a scratch folder whose entries differ in what the scan should make of them:
// referenced, stray, read-only, empty or dotted. The dialog tests below inherit this layout and
// find tree items by bare name, so a new file should not reuse a name such as x.tmp.
class RecordCleanup : public testing::Test {
 protected:
  void SetUp() override {
    const std::string root = scratch_.path();
    project_ = scratch_.file("proj.zep");
    ASSERT_TRUE(kittest::StartKitInProcess(host_, modbase_.path(), project_, nullptr));
    // CreateDirectoryA makes just the last part of a path, so "old" has to stand before "old\deep"
    // in the list.
    for (const char* folder : {"Documents", "old", "old\\deep", "locked", "empty", ".hidden"})
      CreateDirectoryA(scratch_.file(folder).c_str(), nullptr);
    Write(project_);
    Write(scratch_.file("Documents\\doc1.doc"));
    Write(scratch_.file("Documents\\stray.doc"));
    Write(scratch_.file("old\\a.tmp"));
    Write(scratch_.file("old\\deep\\b.tmp"));
    Write(scratch_.file("locked\\ro.txt"));
    // The scan is expected to leave a read-only file out of its entries and to fix the folder
    // around it, while x.tmp beside it is still offered.
    SetFileAttributesA(scratch_.file("locked\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    Write(scratch_.file("locked\\x.tmp"));
    // The folder gets no hidden attribute; its leading dot is what sets it apart from "old", and
    // the scan is expected not to list it.
    Write(scratch_.file(".hidden\\c.tmp"));
    // The project refers to its document.
    RecordNode* documents = RecordData<ZepProjectData>(kit::Kit().project)->documents;
    ASSERT_NE(documents, nullptr);
    RecordNode* document = kit::NewKitRecord(kit::Kit(), REC_ZEP_DOCUMENT);
    ASSERT_NE(document, nullptr);
    // The reference is the full path. lstrcpynA copies at most 260 characters and the terminating
    // null, so a longer scratch path would be cut short and no longer name doc1.doc.
    lstrcpynA(RecordData<ZepDocumentData>(document)->href, scratch_.file("Documents\\doc1.doc").c_str(), 261);
    kit::AppendChild(documents, document);
  }
  void TearDown() override {
    // DeleteFileA refuses a read-only file, so the attribute goes before scratch_ is destroyed,
    // which happens after TearDown.
    SetFileAttributesA(scratch_.file("locked\\ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    kittest::StopKitInProcess();
  }

  // Members are destroyed in reverse order: host_ goes before the two folders declared above it.
  tsltest::TempDir modbase_;
  tsltest::TempDir scratch_;
  hosttest::HostBinding host_;
  std::string project_;
};

TEST_F(RecordCleanup, TheScanOffersUnreferencedFilesAndFixesWhatMustStay) {
  const kit::CleanupEntry root = kit::ScanUnreferencedFiles(project_, kit::Kit().project);
  EXPECT_TRUE(root.fixed);  // the project file lies in it
  std::vector<std::string> entries;
  Dump(root, "", &entries);
  std::sort(entries.begin(), entries.end());
  // Documents is fixed by the referenced doc1.doc and locked by ro.txt, yet neither file has a
  // line of its own. The project file, the empty folder and .hidden are missing too, so the list
  // holds what may be deleted and the folders leading to it.
  EXPECT_EQ(entries, (std::vector<std::string>{"Documents\\ fixed", "Documents\\stray.doc checked", "locked\\ fixed",
                                               "locked\\x.tmp checked", "old\\ checked", "old\\a.tmp checked",
                                               "old\\deep\\ checked", "old\\deep\\b.tmp checked"}));
  // Looking removed nothing.
  EXPECT_TRUE(tsltest::FileExists(scratch_.file("empty")));
}

// The context menu offers what the entry's state allows, and its commands
// change the entry or the whole folder, never a fixed folder's own check.
TEST_F(RecordCleanup, TheContextMenuOffersAndAppliesChecksByEntry) {
  kit::CleanupEntry root = kit::ScanUnreferencedFiles(project_, kit::Kit().project);
  // The reference points into the tree under root, so a command applied to old is seen through
  // file as well. For an unknown name the test is marked failed and the folder itself returned,
  // which keeps the reference valid.
  auto child = [](kit::CleanupEntry& folder, const char* name) -> kit::CleanupEntry& {
    for (kit::CleanupEntry& entry : folder.children)
      if (entry.name == name) return entry;
    ADD_FAILURE() << name;
    return folder;
  };
  kit::CleanupEntry& old = child(root, "old");
  kit::CleanupEntry& locked = child(root, "locked");
  kit::CleanupEntry& file = child(old, "a.tmp");
  auto menuTexts = [](const kit::CleanupEntry& entry) {
    std::vector<std::string> texts;
    tsl::MenuHandle owner;
    // owner lives until the lambda returns, so it outlasts the reading of the texts. A null popup
    // yields an empty list, which is what the fixed file is expected to give.
    HMENU popup = kit::CleanupContextMenu(entry, &owner);
    for (int i = 0; popup && i < GetMenuItemCount(popup); ++i) {
      char text[64] = "";
      GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
      texts.push_back(text);
    }
    return texts;
  };
  using Texts = std::vector<std::string>;
  // A folder that can be checked is offered the two commands opposite to its own state. A fixed
  // one has no check of its own to flip, so it gets both commands for its content and none for the
  // item.
  EXPECT_EQ(menuTexts(old), (Texts{"Uncheck item", "Uncheck all items in folder"}));
  EXPECT_EQ(menuTexts(locked), (Texts{"Check all items in folder", "Uncheck all items in folder"}));
  EXPECT_EQ(menuTexts(file), (Texts{"Uncheck item"}));
  kit::CleanupEntry fixedFile;
  fixedFile.fixed = true;
  EXPECT_TRUE(menuTexts(fixedFile).empty());

  kit::ApplyCleanupCommand(file, IDM_CLEANUP_UNCHECK_ITEM);
  EXPECT_FALSE(file.checked);
  EXPECT_EQ(menuTexts(file), (Texts{"Check item"}));
  kit::ApplyCleanupCommand(old, IDM_CLEANUP_UNCHECK_ITEM);
  EXPECT_FALSE(old.checked);
  EXPECT_EQ(menuTexts(old), (Texts{"Check item", "Check all items in folder"}));
  kit::ApplyCleanupCommand(old, IDM_CLEANUP_CHECK_ALL);
  // Checking all must reach the folder itself and two levels down; old and a.tmp were unchecked
  // one by one just before.
  EXPECT_TRUE(old.checked && file.checked && child(old, "deep").checked && child(child(old, "deep"), "b.tmp").checked);
  kit::ApplyCleanupCommand(old, IDM_CLEANUP_UNCHECK_ALL);
  EXPECT_FALSE(old.checked || file.checked || child(child(old, "deep"), "b.tmp").checked);
  // A fixed folder stays unchecked; what lies in it follows the command.
  kit::ApplyCleanupCommand(locked, IDM_CLEANUP_UNCHECK_ALL);
  // The scan delivers x.tmp checked, so unchecking comes first; otherwise the check expected below
  // would hold even if the command did nothing.
  EXPECT_FALSE(child(locked, "x.tmp").checked);
  kit::ApplyCleanupCommand(locked, IDM_CLEANUP_CHECK_ALL);
  EXPECT_FALSE(locked.checked);
  EXPECT_TRUE(child(locked, "x.tmp").checked);
}

class CleanupDialogTest : public RecordCleanup {
 protected:
  HWND Open(kit::CleanupRequest* request) {
    // A modeless dialog returns control to the test, which then plays the author by sending
    // messages. The dialog is given the request's address, so the caller keeps the request alive
    // until after DestroyWindow.
    HWND dialog = CreateDialogParamA(kit::g_instance, MAKEINTRESOURCEA(IDD_UNREFERENCED_FILES), nullptr,
                                     kit::DoUnreferencedFilesMsgs, reinterpret_cast<LPARAM>(request));
    if (!dialog) return nullptr;
    // The tests read the tree as soon as Open returns, so messages still waiting in the queue are
    // handled first.
    tsltest::PumpPendingMessages();
    return dialog;
  }
};

TEST_F(CleanupDialogTest, DeleteRemovesWhatStaysCheckedAndNothingElse) {
  kit::CleanupRequest request{project_, kit::Kit().project, {}};
  HWND dialog = Open(&request);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog));  // its template shows it
  HWND tree = GetDlgItem(dialog, IDC_CLEANUP_TREE);
  char text[200] = "";
  GetDlgItemTextA(dialog, IDC_CLEANUP_TEXT, text, sizeof(text));
  EXPECT_STREQ(text, "Check the unreferenced files you wish to delete and click the DELETE button:");
  EXPECT_TRUE(IsWindowEnabled(tree));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  HTREEITEM locked = kittest::FindTreeItem(tree, TreeView_GetRoot(tree), "locked");
  HTREEITEM kept = kittest::FindTreeItem(tree, TreeView_GetRoot(tree), "x.tmp");
  ASSERT_NE(locked, nullptr);
  ASSERT_NE(kept, nullptr);
  // The macro returns the state image index less one: index 1 gives 0 for an empty box, index 2
  // gives 1 for a checked one. An item without a box would give 4294967295, so 0 also shows that
  // the fixed folder has a box.
  EXPECT_EQ(TreeView_GetCheckState(tree, locked), 0u);
  EXPECT_EQ(TreeView_GetCheckState(tree, kept), 1u);
  // The check is changed in the tree control, not in the request's entries; that x.tmp survives
  // shows that Delete goes by what the tree displays.
  TreeView_SetCheckState(tree, kept, FALSE);
  tsltest::SaveScreenshotAfterPaint(dialog, "unreferenced_files_dialog.bmp");
  // SendMessageA returns once the dialog has handled the command, so the files can be examined
  // right after it.
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  DestroyWindow(dialog);
  for (const char* gone : {"Documents\\stray.doc", "old\\a.tmp", "old\\deep\\b.tmp", "old\\deep", "old"})
    EXPECT_FALSE(tsltest::FileExists(scratch_.file(gone))) << gone;
  for (const char* stays : {"proj.zep", "Documents\\doc1.doc", "locked\\ro.txt", "locked\\x.tmp", "empty",
                            ".hidden\\c.tmp"})
    EXPECT_TRUE(tsltest::FileExists(scratch_.file(stays))) << stays;
}

// A folder unchecked through its menu keeps everything in it, and the
// checks the author set by hand elsewhere count as before.
TEST_F(CleanupDialogTest, AFolderUncheckedThroughItsMenuKeepsItsFiles) {
  kit::CleanupRequest request{project_, kit::Kit().project, {}};
  HWND dialog = Open(&request);
  ASSERT_NE(dialog, nullptr);
  HWND tree = GetDlgItem(dialog, IDC_CLEANUP_TREE);
  // Unchecked before the menu command on purpose: a command that refilled the tree from the scan's
  // result would bring this check back.
  TreeView_SetCheckState(tree, kittest::FindTreeItem(tree, TreeView_GetRoot(tree), "x.tmp"), FALSE);
  HTREEITEM old = kittest::FindTreeItem(tree, TreeView_GetRoot(tree), "old");
  ASSERT_NE(old, nullptr);
  // The message below carries the command but no item, so the folder it is meant for has to be
  // selected first.
  TreeView_SelectItem(tree, old);
  SendMessageA(dialog, RECM_CONTEXTMENU, IDM_CLEANUP_UNCHECK_ALL, 0);
  tsltest::PumpPendingMessages();
  for (const char* name : {"old", "deep", "a.tmp", "b.tmp"}) {
    HTREEITEM item = kittest::FindTreeItem(tree, TreeView_GetRoot(tree), name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(TreeView_GetCheckState(tree, item), 0u) << name;
  }
  // x.tmp and stray.doc lie outside old: one keeps the author's uncheck, the other the check from
  // the scan.
  EXPECT_EQ(TreeView_GetCheckState(tree, kittest::FindTreeItem(tree, TreeView_GetRoot(tree), "x.tmp")), 0u);
  EXPECT_EQ(TreeView_GetCheckState(tree, kittest::FindTreeItem(tree, TreeView_GetRoot(tree), "stray.doc")), 1u);
  tsltest::SaveScreenshotAfterPaint(dialog, "unreferenced_files_folder_unchecked.bmp");
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  DestroyWindow(dialog);
  EXPECT_FALSE(tsltest::FileExists(scratch_.file("Documents\\stray.doc")));
  for (const char* stays : {"old\\a.tmp", "old\\deep\\b.tmp", "locked\\x.tmp"})
    EXPECT_TRUE(tsltest::FileExists(scratch_.file(stays))) << stays;
}

// Outlives the single test, so each test that counts boxes clears it first.
std::vector<std::string> g_boxes;
// Takes the place of the real message box, which would wait for a click and hold up the
// SendMessageA that raised it. IDOK answers as if the author had closed it.
int CALLBACK KeepBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}

// A checked file that cannot be deleted (another program holds it open)
// stays, and the author is told which and why; the rest goes as checked.
TEST_F(CleanupDialogTest, AFileThatCannotBeDeletedIsNamedWithTheReason) {
  const std::string held = scratch_.file("old\\a.tmp");
  // Sharing for reading alone, without FILE_SHARE_DELETE, makes the system refuse a delete for as
  // long as this handle is open.
  HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  // What the system answers a delete of it.
  ASSERT_FALSE(DeleteFileA(held.c_str()));
  // Fetched directly after the refused delete, before another call can replace the error code; the
  // box must give the same words.
  const std::string reason = tsl::SystemErrorText(GetLastError());
  g_boxes.clear();
  const MessageBoxHook previous = SetMessageBoxHook(KeepBox);
  kit::CleanupRequest request{project_, kit::Kit().project, {}};
  HWND dialog = Open(&request);
  ASSERT_NE(dialog, nullptr);
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  DestroyWindow(dialog);
  SetMessageBoxHook(previous);
  CloseHandle(holder);
  // The folder old is checked too and cannot go while a.tmp is in it, yet a single box is expected
  // for both.
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("\"" + held + "\" (" + reason + ")"), std::string::npos) << g_boxes[0];
  EXPECT_TRUE(tsltest::FileExists(held));
  for (const char* gone : {"Documents\\stray.doc", "old\\deep\\b.tmp", "locked\\x.tmp"})
    EXPECT_FALSE(tsltest::FileExists(scratch_.file(gone))) << gone;
}

// A folder the system stops listing midway (a share dropped) is named with
// the reason once the scan is done; it is fixed and what was seen of it
// unchecked, so Delete takes nothing of it, while the folders listed to
// their end lose what stays checked.
TEST_F(CleanupDialogTest, AFolderNotListedToItsEndIsNamedAndLosesNothing) {
  Write(scratch_.file("old\\unlisted.doc"));
  g_boxes.clear();
  const MessageBoxHook previous = SetMessageBoxHook(KeepBox);
  kit::CleanupRequest request{project_, kit::Kit().project, {}};
  HWND dialog = nullptr;
  {
    // The listing fault is confined to this block, so it acts while Open scans and is over before
    // Delete runs; dialog is declared outside to outlast it.
    const tsltest::ListingStopsShort stops;
    dialog = Open(&request);
  }
  ASSERT_NE(dialog, nullptr);
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  DestroyWindow(dialog);
  SetMessageBoxHook(previous);
  // Counted after Delete, so the one box from the scan must not be followed by another about the
  // files in old that were left alone.
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("\"" + scratch_.file("old") + "\" (" + tsl::SystemErrorText(tsltest::kListingFault) + ")"),
            std::string::npos)
      << g_boxes[0];
  for (const char* stays : {"old\\a.tmp", "old\\unlisted.doc"})
    EXPECT_TRUE(tsltest::FileExists(scratch_.file(stays))) << stays;
  for (const char* gone : {"Documents\\stray.doc", "locked\\x.tmp"})
    EXPECT_FALSE(tsltest::FileExists(scratch_.file(gone))) << gone;
}

// Nothing is unchecked beforehand, so apart from the empty folder these are entries that IDOK
// would have deleted.
TEST_F(CleanupDialogTest, CancelDeletesNothing) {
  kit::CleanupRequest request{project_, kit::Kit().project, {}};
  HWND dialog = Open(&request);
  ASSERT_NE(dialog, nullptr);
  SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  DestroyWindow(dialog);
  for (const char* stays : {"Documents\\stray.doc", "old\\a.tmp", "old\\deep\\b.tmp", "locked\\x.tmp", "empty"})
    EXPECT_TRUE(tsltest::FileExists(scratch_.file(stays))) << stays;
}

}  // namespace
