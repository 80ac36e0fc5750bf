// The dialogs of company projects: "More projects" (1373) and "More
// documents" (1374), record trees whose Open button takes the selected
// project or document, and "New document" (1375), which adds a document
// to the open company project.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/dialogs/list_text.h"
#include "common/text/text_compare.h"
#include "common/dialogs/window_text.h"
#include "common/files/utf8_files.h"
#include "common/text/text_format.h"
#include "winlib/record_tree.h"
#include "kit/pages/kit_folders.h"
#include "kit/project/company_projects.h"
#include "kit/project/company_resource.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/panel/dialog_state.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr int kSelectionChanged = 1;
constexpr int kDoubleClick = 2;
constexpr int32_t kProjectImage = 0;
constexpr int32_t kDocumentImage = 38;

// A picker's state, kept in the dialog's data for as long as it stands:
// the tree's list, the image a record must have to be taken, and for the
// document picker the root it made over the company project's documents.
struct Picker {
  int treeId = 0;
  int32_t image = 0;
  RecordNode* list = nullptr;
  RecordNode* ownRoot = nullptr;
};

Picker* PickerOf(HWND dialog) { return DialogStateOf<Picker>(dialog); }

RecordNode* Choice(HWND dialog, const Picker& picker) {
  RecordNode* selected = GetSelectedRecord(GetDlgItem(dialog, picker.treeId));
  return selected && selected->image == picker.image && selected->type == REC_ZEP_DOCUMENT && !selected->child
             ? selected
             : nullptr;
}

void UpdateOpenButton(HWND dialog, const Picker& picker) {
  EnableWindow(GetDlgItem(dialog, IDOK), Choice(dialog, picker) != nullptr);
}

void InitPicker(const KitContext& context, HWND dialog, Picker* picker) {
  CenterWindow(dialog);
  SetRecordTreeTable(&g_table);
  HWND tree = GetDlgItem(dialog, picker->treeId);
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(PanelRecordImages(context)));
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(PanelStateImages(context)));
  InsertRecordsInTree(tree, picker->list, TVI_ROOT);
  UpdateOpenButton(dialog, *picker);
}

// The document picker borrows the company project's documents under a
// root of its own and gives them back before it frees that root.
void GiveDocumentsBack(Picker* picker) {
  if (!picker->ownRoot) return;
  picker->ownRoot->child = nullptr;
  g_table.DeleteAllFromLinkedList(&picker->ownRoot);
  picker->ownRoot = nullptr;
  picker->list = nullptr;
}

INT_PTR PickerMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Picker* picker = PickerOf(dialog);
  if (picker && message != WM_INITDIALOG) {
    LRESULT result = 0;
    if (HandleRecordTreeMsgs(dialog, message, wParam, lParam, GetDlgItem(dialog, picker->treeId), &picker->list,
                             &result)) {
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
      return TRUE;
    }
  }
  switch (message) {
    case WM_COMMAND:
      if (!picker) return FALSE;
      if (LOWORD(wParam) == picker->treeId) {
        if (HIWORD(wParam) == kSelectionChanged) UpdateOpenButton(dialog, *picker);
        // A double click opens, as the button would.
        if (HIWORD(wParam) == kDoubleClick && Choice(dialog, *picker))
          PostMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) {
        RecordNode* chosen = Choice(dialog, *picker);
        if (chosen) EndDialog(dialog, reinterpret_cast<INT_PTR>(chosen));
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (picker) GiveDocumentsBack(picker);
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR PickerMessages(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = PickerMessage(dialog, message, wParam, lParam);
  // The picker goes with its dialog.
  if (message == WM_NCDESTROY) DialogStateFor<Picker>(dialog, message);
  return result;
}

// The picker a dialog keeps from WM_INITDIALOG on; null when memory is
// out, and the dialog then ends with no choice.
Picker* NewPicker(HWND dialog, int treeId, int32_t image) {
  Picker* picker = DialogStateFor<Picker>(dialog, WM_INITDIALOG);
  if (!picker) {
    EndDialog(dialog, 0);
    return nullptr;
  }
  picker->treeId = treeId;
  picker->image = image;
  return picker;
}

// ---- New document ----

std::string DialogText(HWND dialog, int id) {
  char text[300] = "";
  tsl::ItemTextInto(dialog, id, text, sizeof(text));
  return text;
}

// A document name names one file in the project's Documents folder.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:*?\"<>|") == std::string::npos && name.back() != '.' && name.back() != ' ';
}

bool AddDocument(KitContext& context, HWND dialog, const std::string& name, int32_t informationType) {
  CompanyState& company = context.company;
  RecordNode* read = nullptr;
  if (ReadZepProjectFile(context, nullptr, company.path.c_str(), &read, 0) != 1 || !read) {
    FreeProject(context, &read);
    KitMessageBox(dialog, IDS_CANT_READ_PROJECT, company.path.c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
  FreeProject(context, &company.project);
  company.project = read;
  ZepProjectData* project = RecordData<ZepProjectData>(read);
  const std::string folder = FolderOfPath(company.path) + "Documents";
  const std::string path = folder + "\\" + name + ".doc";
  if (!IsPlainName(name)) {
    KitMessageBox(dialog, IDS_COMPANY_CANT_CREATE, path.c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
  if (!MakeKitFolder(dialog, folder)) return false;
  for (RecordNode* document = project->documents ? project->documents->child : nullptr; document;
       document = document->next) {
    if (EqualNoCase(CompanyDocumentPath(context, document).c_str(), path.c_str())) {
      KitMessageBox(dialog, IDS_COMPANY_DOCUMENT_EXISTS, path.c_str(), MB_OK | MB_ICONERROR);
      return false;
    }
  }
  // The probe never replaces a file of that name: a document there that the
  // project does not list stays as it is.
  if (!tsl::FileHandle(tsl::OpenFileHandle(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                           nullptr))) {
    KitMessageBox(dialog, IDS_COMPANY_CANT_CREATE, path.c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
  // The empty probe is ours; left, it is replaced when the document is
  // made there.
  (void)tsl::DeleteFileAt(path.c_str());
  if (!RefreshCompanyTemplate(dialog, project->templatePath)) {
    KitMessageBox(dialog, IDS_COMPANY_NO_TEMPLATE, project->templatePath, MB_OK | MB_ICONERROR);
    return false;
  }
  if (!project->documents) return false;
  auto* document = CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(path.c_str()),
                                reinterpret_cast<LPARAM>(project->documents));
  if (!document) return false;
  // The handler numbered it from the company project's counter.
  RecordData<ZepDocumentData>(document)->type = informationType;
  if (!WriteProjectOrSay(context, dialog, company.path.c_str(), read)) return false;
  company.newDocument = document;
  return true;
}

void OnNewDocumentOk(KitContext& context, HWND dialog) {
  CompanyState& company = context.company;
  // Another author adding a document now: the dialog stays.
  if (CheckUserLockFile(dialog, company.path.c_str(), false, false)) return;
  TakeUserLock(dialog, company.path.c_str());
  const LRESULT selected = SendDlgItemMessageA(dialog, IDC_COMPANY_DOCUMENT_TYPE, CB_GETCURSEL, 0, 0);
  const bool added = AddDocument(context, dialog, DialogText(dialog, IDC_COMPANY_DOCUMENT_NAME),
                                 selected == CB_ERR ? 0 : static_cast<int32_t>(selected));
  // Only the lock this dialog wrote goes again.
  DeleteUserLockFile(company.path.c_str());
  if (added) EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK DoCompanyProjectPickerMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Picker* picker = NewPicker(dialog, IDC_COMPANY_PROJECT_TREE, kProjectImage);
    if (!picker) return TRUE;
    picker->list = reinterpret_cast<RecordNode*>(lParam);
    InitPicker(Kit(), dialog, picker);
    return TRUE;
  }
  return PickerMessages(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK DoCompanyDocumentPickerMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    KitContext& context = Kit();
    Picker* picker = NewPicker(dialog, IDC_COMPANY_DOCUMENT_TREE, kDocumentImage);
    if (!picker) return TRUE;
    auto* company = reinterpret_cast<RecordNode*>(lParam);
    ZepProjectData* data = company ? RecordData<ZepProjectData>(company) : nullptr;
    if (data && data->documents) {
      RecordNode* root = NewKitRecord(context, REC_ZEP_DOCUMENT);
      if (root) {
        SetField(RecordData<ZepDocumentData>(root)->href, sizeof(ZepDocumentData::href),
                 NameAndExtension(context.company.path.c_str()));
        root->image = kProjectImage;
        root->flags |= RECORD_EXPANDED | RECORD_CONTAINER;
        root->child = data->documents->child;
        picker->ownRoot = root;
        picker->list = root;
      }
    }
    InitPicker(context, dialog, picker);
    return TRUE;
  }
  return PickerMessages(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK DoNewCompanyDocumentMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      CenterWindow(dialog);
      SendDlgItemMessageA(dialog, IDC_COMPANY_DOCUMENT_NAME, EM_LIMITTEXT, 256, 0);
      for (int i = 0; i < IDS_COMPANY_TYPE_COUNT; ++i) {
        char text[128];
        LoadKitString(IDS_COMPANY_TYPE_FIRST + i, text, sizeof(text));
        tsl::AddComboText(GetDlgItem(dialog, IDC_COMPANY_DOCUMENT_TYPE), text);
      }
      SendDlgItemMessageA(dialog, IDC_COMPANY_DOCUMENT_TYPE, CB_SETCURSEL, 0, 0);
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_COMPANY_DOCUMENT_NAME:
          if (HIWORD(wParam) == EN_CHANGE)
            EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthW(GetDlgItem(dialog, IDC_COMPANY_DOCUMENT_NAME)) > 0);
          return TRUE;
        case IDOK:
          if (GetWindowTextLengthW(GetDlgItem(dialog, IDC_COMPANY_DOCUMENT_NAME)) > 0) OnNewDocumentOk(Kit(), dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace kit
