// "Check topic to link to": a check-box tree of the project's topics in
// which the author checks the one topic a link, picture, button or tab rule
// points to. The tree borrows the project's topic folders for as long as
// the dialog is up and gives them back when it closes; the other projects
// of a master/slave system are read into nodes of their own, and a topic
// chosen there becomes an external topic of this project.
#include <windows.h>
#include <commctrl.h>

#include "common/dialogs/dialog_boxes.h"
#include "winlib/check_visitors.h"
#include "winlib/record_tree.h"
#include "kit/pages/check_tree.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/property_sheet.h"
#include "kit/records/slave_topics.h"

namespace kit {

namespace {

constexpr int kCheckCommand = 101;

// The dialog's state: the record whose topic is chosen and the temporary
// nodes: folders holding the borrowed lists, then other projects' nodes.
struct Chooser {
  RecordNode* record;
  RecordNode* folders;
};

Chooser* ChooserOf(HWND dialog) { return reinterpret_cast<Chooser*>(GetWindowLongPtrA(dialog, DWLP_USER)); }
HWND TreeOf(HWND dialog) { return GetDlgItem(dialog, IDC_CHECK_TOPIC_TREE); }
RecordNode*& TopicOf(RecordNode* record) { return RecordData<ZepLinkData>(record)->topic; }

// A folder node of the type holding the project folder's records.
void BorrowFolder(KitContext& kit, Chooser& chooser, int type, RecordNode* folder) {
  if (!folder) return;
  RecordNode* node = NewKitRecord(kit, type);
  if (!node) return;
  node->child = folder->child;
  node->flags |= RECORD_CONTAINER;
  g_table.AppendToLinkedList(&chooser.folders, nullptr, node, nullptr);
}

void BorrowFolders(KitContext& kit, Chooser& chooser) {
  ZepProjectData* project = OpenProjectData(kit);
  if (!project) return;
  BorrowFolder(kit, chooser, REC_ZEP_INCONTENTS, project->inToc);
  BorrowFolder(kit, chooser, REC_ZEP_NOTINCONTENTS, project->notInToc);
  // A link of a setting cannot open a definition or a rich-text popup.
  if (IsLinkOfSetting(chooser.record)) return;
  BorrowFolder(kit, chooser, REC_ZEP_AUTOLINK, project->autoLink);
  BorrowFolder(kit, chooser, REC_ZEP_RICHTEXT, project->richText);
}

// The lists go back to their folders before the nodes are freed; other
// projects' nodes own what was read for them.
void GiveFoldersBack(Chooser& chooser) {
  for (RecordNode* node = chooser.folders; node; node = node->next) {
    if (node->type != REC_ZEP_SLAVEFILE) node->child = nullptr;
  }
  g_table.DeleteAllFromLinkedList(&chooser.folders);
}

void OnInit(KitContext& kit, HWND dialog, Chooser* chooser) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(chooser));
  PlaceOverOwner(dialog);
  HWND tree = TreeOf(dialog);
  AttachCheckImages(tree);
  BorrowFolders(kit, *chooser);
  AddOtherProjectNodes(kit, chooser->record, &chooser->folders);
  // An external topic whose project showed no topic for it: nothing is
  // checked, and without a choice the record keeps no topic.
  if (TopicOf(chooser->record) && TopicOf(chooser->record)->type == REC_ZEP_EXTERNAL) TopicOf(chooser->record) = nullptr;
  RecordNode* checked = nullptr;
  g_table.EnumLinkedList(chooser->folders, CheckLinkTopicProc, reinterpret_cast<LPARAM>(chooser->record),
                         reinterpret_cast<LPARAM>(&checked));
  InsertRecordsInTree(tree, chooser->folders, TVI_ROOT);
  SelectRecordInTree(tree, checked);
}

// The checked topic is the record's topic; without one, the selected
// topic; without that, none.
void TakeChoice(KitContext& kit, HWND dialog, Chooser* chooser) {
  RecordNode* record = chooser->record;
  TopicOf(record) = nullptr;
  g_table.EnumLinkedList(chooser->folders, ApplyLinkTopicProc, reinterpret_cast<LPARAM>(record), 0);
  if (!TopicOf(record)) {
    RecordNode* selected = GetSelectedRecord(TreeOf(dialog));
    if (selected && (selected->type == REC_ZEP_TOPIC || selected->type == REC_ZEP_TOPICTAB ||
                     selected->type == REC_ZEP_EXTERNAL)) {
      TopicOf(record) = selected;
    }
  }
  if (RecordNode* project = OtherProjectOf(TopicOf(record))) TopicOf(record) = ExternalTopicFor(kit, project, TopicOf(record));
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
}

// A checked box unchecks every other one.
void OnCheckChanged(HWND dialog, Chooser* chooser) {
  HWND tree = TreeOf(dialog);
  RecordNode* clicked = GetSelectedRecord(tree);
  if (!clicked || !(clicked->flags & RECORD_CHECKED)) return;
  g_table.EnumLinkedList(chooser->folders, CheckOnlyItemProc, reinterpret_cast<LPARAM>(clicked),
                         reinterpret_cast<LPARAM>(tree));
}

// A project node is read the first time it is opened.
void OnExpanding(KitContext& kit, HWND dialog, Chooser* chooser, const NMTREEVIEWW* view) {
  auto* node = reinterpret_cast<RecordNode*>(view->itemNew.lParam);
  if (!node || node->type != REC_ZEP_SLAVEFILE || node->child || !(view->action & TVE_EXPAND)) return;
  node->flags |= RECORD_CHECKEXPANDED;
  HWND tree = TreeOf(dialog);
  if (LoadSlaveProjectTopics(kit, node, chooser->record, nullptr)) {
    InsertRecordsInTree(tree, node->child, view->itemNew.hItem);
  }
  if (!node->child) {
    // Nothing could be read: the item loses its button.
    TVITEMW item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = view->itemNew.hItem;
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void Close(KitContext& kit, HWND dialog, Chooser* chooser) {
  TakeChoice(kit, dialog, chooser);
  EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK DoCheckTopicMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  Chooser* chooser = ChooserOf(dialog);
  if (chooser && message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom == TreeOf(dialog) && header->code == static_cast<UINT>(TVN_ITEMEXPANDINGW))
      OnExpanding(kit, dialog, chooser, reinterpret_cast<const NMTREEVIEWW*>(lParam));
  }
  if (chooser && message != WM_INITDIALOG) {
    LRESULT result = 0;
    if (HandleRecordTreeMsgs(dialog, message, wParam, lParam, TreeOf(dialog), &chooser->folders, &result)) {
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
      return TRUE;
    }
  }
  switch (message) {
    case WM_INITDIALOG:
      OnInit(kit, dialog, reinterpret_cast<Chooser*>(lParam));
      return TRUE;
    case WM_DESTROY:
      ReleaseCheckImages(TreeOf(dialog));
      return FALSE;
    case WM_COMMAND:
      if (!chooser) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          Close(kit, dialog, chooser);
          return TRUE;
        case IDC_CHECK_TOPIC_TREE:
          if (HIWORD(wParam) == kCheckCommand) OnCheckChanged(dialog, chooser);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

INT_PTR ChooseTopic(HWND owner, RecordNode* record) {
  if (!record) return IDCANCEL;
  Chooser chooser{record, nullptr};
  const INT_PTR result = RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_CHECK_TOPIC), owner, DoCheckTopicMsgs,
                                        reinterpret_cast<LPARAM>(&chooser));
  GiveFoldersBack(chooser);
  return result;
}

}  // namespace kit
