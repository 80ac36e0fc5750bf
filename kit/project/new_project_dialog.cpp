// The new-project dialog: the file dialog in which the author picks the
// project the new one is based on (a kit project or a predecessor
// project), with a part of the kit's own above its controls for the folder
// the new project goes into and the new project's name. OK checks both,
// creates root\name and asks before an existing project is overwritten.
// The dialog can be resized: the file dialog's frame is subclassed so that
// the part follows the frame's width and never covers the file dialog's
// own controls below it, and the part's fields stretch with it.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"
#include "common/dialogs/file_dialog_lists.h"
#include "common/dialogs/browse_folder.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "kit/pages/kit_folders.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "common/dialogs/file_dialogs.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr int kFieldChars = 259;
// The frame's own window procedure while the dialog has it subclassed.
constexpr char kOldFrameProc[] = "ZEP_SUBCLASS";

struct NewProjectChoice {
  std::string newPath;
  // Distances of the part's controls from its right edge, as laid out in
  // the template: kept whatever the part's width.
  int titleGap = 0, fieldGap = 0, browseGap = 0;
};

RECT RectIn(HWND parent, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int RightGap(HWND part, int id) {
  RECT client{};
  GetClientRect(part, &client);
  return client.right - RectIn(part, GetDlgItem(part, id)).right;
}

void RememberGaps(HWND part, NewProjectChoice* choice) {
  choice->titleGap = RightGap(part, IDC_NEW_PROJECT_TITLE);
  choice->fieldGap = RightGap(part, IDC_NEW_PROJECT_ROOT);
  choice->browseGap = RightGap(part, IDC_NEW_PROJECT_BROWSE);
}

// The part at a new width: Browse keeps its distance from the right edge,
// the title bar and the two fields stretch.
void LayOutPart(HWND part, const NewProjectChoice& choice) {
  RECT client{};
  GetClientRect(part, &client);
  auto stretch = [&](int id, int gap) {
    HWND control = GetDlgItem(part, id);
    const RECT rect = RectIn(part, control);
    const int width = std::max(1L, client.right - gap - rect.left);
    SetWindowPos(control, nullptr, 0, 0, width, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(control, nullptr, TRUE);
  };
  stretch(IDC_NEW_PROJECT_TITLE, choice.titleGap);
  stretch(IDC_NEW_PROJECT_ROOT, choice.fieldGap);
  stretch(IDC_NEW_PROJECT_NAME, choice.fieldGap);
  HWND browse = GetDlgItem(part, IDC_NEW_PROJECT_BROWSE);
  const RECT rect = RectIn(part, browse);
  SetWindowPos(browse, nullptr, client.right - choice.browseGap - (rect.right - rect.left), rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The kit's part among the frame's children.
HWND PartOf(HWND frame) {
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgItem(child, IDC_NEW_PROJECT_NAME)) return child;
  return nullptr;
}

// The part as wide as the frame and as high as the top of the place the
// file dialog's own controls take, so that it covers none of them.
void StretchPart(HWND frame) {
  HWND part = PartOf(frame);
  if (!part) return;
  RECT client{};
  GetClientRect(frame, &client);
  RECT rect{};
  GetWindowRect(part, &rect);
  int height = rect.bottom - rect.top;
  if (HWND files = GetDlgItem(part, IDC_NEW_PROJECT_FILES)) height = RectIn(part, files).top;
  SetWindowPos(part, nullptr, 0, 0, client.right, std::max(1, height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK NewProjectFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto old = reinterpret_cast<WNDPROC>(GetPropA(frame, kOldFrameProc));
  if (!old) return DefWindowProcW(frame, message, wParam, lParam);
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CallWindowProcW(old, frame, message, wParam, lParam);
      StretchPart(frame);
      return result;
    }
    case WM_SHOWWINDOW: {
      const LRESULT result = CallWindowProcW(old, frame, message, wParam, lParam);
      if (wParam) {
        // The file dialog has laid out its controls by now.
        StretchPart(frame);
        tsl::SetItemTextUtf8(frame, IDOK, "&OK");
        if (HWND part = PartOf(frame)) SetFocus(GetDlgItem(part, IDC_NEW_PROJECT_NAME));
      }
      return result;
    }
    case WM_DESTROY:
      SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(frame, kOldFrameProc);
      return CallWindowProcW(old, frame, message, wParam, lParam);
    default:
      return CallWindowProcW(old, frame, message, wParam, lParam);
  }
}

void SubclassFrame(HWND frame) {
  if (GetPropA(frame, kOldFrameProc)) return;
  // Subclassed wide, so that the file dialog's texts pass through whole.
  const LONG_PTR old = GetWindowLongPtrW(frame, GWLP_WNDPROC);
  SetPropA(frame, kOldFrameProc, reinterpret_cast<HANDLE>(old));
  SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NewProjectFrameProc));
}

std::string FieldText(HWND part, int id) {
  char text[kFieldChars + 1] = "";
  tsl::ItemTextInto(part, id, text, sizeof(text));
  return text;
}

// The folder new projects go into: the last one chosen, else the
// author's projects folder.
std::string InitialRoot() {
  char option[MAX_PATH] = "";
  if (ReadOptionPath(option, sizeof(option), "ZepProjectDir") && option[0]) return option;
  return UserProjectsFolder();
}

void BrowseRoot(HWND part) {
  const std::string title = PanelText(IDS_BROWSE_ROOT_TITLE);
  BROWSEINFOA info{};
  info.hwndOwner = GetParent(part);
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
  info.lpfn = BrowseFolderCallbackProc;
  const std::string folder = tsl::BrowseForFolder(info);
  if (!folder.empty()) {
    tsl::SetItemTextUtf8(part, IDC_NEW_PROJECT_ROOT, folder.c_str());
    SendDlgItemMessageA(part, IDC_NEW_PROJECT_ROOT, EM_SETSEL, 0, -1);
  }
}

// OK pressed: false keeps the dialog open.
bool AcceptNewProject(HWND part, NewProjectChoice* choice) {
  std::string root = FieldText(part, IDC_NEW_PROJECT_ROOT);
  std::string name = NameAndExtension(FieldText(part, IDC_NEW_PROJECT_NAME).c_str());
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  while (!root.empty() && (root.back() == '\\' || root.back() == ' ')) root.pop_back();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (root.empty() || name.empty() || name == "." || name == "..") {
    KitMessageBox(part, IDS_NEW_PROJECT_BOTH, "", MB_OK | MB_ICONERROR);
    return false;
  }
  // The folder the dialog offers next time; one not stored is only chosen
  // again then.
  (void)WriteOption(root.c_str(), "ZepProjectDir");
  const std::string folder = root + "\\" + name;
  const std::string path = folder + "\\" + name + ".zep";
  if (tsl::FileAttributesOf(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
      KitMessageBox(part, IDS_NEW_PROJECT_EXISTS, path.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (!MakeKitFolder(part, folder)) return false;
  choice->newPath = path;
  return true;
}

void DrawStepTitle(const DRAWITEMSTRUCT* item) {
  // An active caption's gradient with the step's text.
  const RECT area = item->rcItem;
  const COLORREF from = GetSysColor(COLOR_ACTIVECAPTION), to = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
  const int width = std::max(1L, area.right - area.left);
  for (int x = 0; x < width; x += 2) {
    auto mix = [&](int a, int b) { return a + (b - a) * x / width; };
    const tsl::BrushHandle stripe(CreateSolidBrush(RGB(mix(GetRValue(from), GetRValue(to)),
                                                       mix(GetGValue(from), GetGValue(to)),
                                                       mix(GetBValue(from), GetBValue(to)))));
    RECT part = {area.left + x, area.top, std::min(area.right, area.left + x + 2L), area.bottom};
    FillRect(item->hDC, &part, stripe.get());
  }
  const std::string text = PanelText(IDS_NEW_PROJECT_STEP);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, GetSysColor(COLOR_CAPTIONTEXT));
  RECT inside = area;
  inside.left += 4;
  DrawTextW(item->hDC, tsl::WideText(text.c_str()).c_str(), -1, &inside, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

UINT_PTR CALLBACK NewProjectHookProc(HWND part, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* dialog = reinterpret_cast<const OPENFILENAMEA*>(lParam);
      SetWindowLongPtrA(part, GWLP_USERDATA, static_cast<LONG_PTR>(dialog->lCustData));
      SubclassFrame(GetParent(part));
      CenterFileDialogFrame(GetParent(part));
      if (auto* choice = reinterpret_cast<NewProjectChoice*>(dialog->lCustData)) RememberGaps(part, choice);
      SendDlgItemMessageA(part, IDC_NEW_PROJECT_ROOT, EM_LIMITTEXT, kFieldChars, 0);
      SendDlgItemMessageA(part, IDC_NEW_PROJECT_NAME, EM_LIMITTEXT, kFieldChars, 0);
      tsl::SetItemTextUtf8(part, IDC_NEW_PROJECT_ROOT, InitialRoot().c_str());
      return TRUE;
    }
    case WM_SIZE:
      if (auto* choice = reinterpret_cast<NewProjectChoice*>(GetWindowLongPtrA(part, GWLP_USERDATA)))
        LayOutPart(part, *choice);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_NEW_PROJECT_BROWSE && HIWORD(wParam) == BN_CLICKED) BrowseRoot(part);
      return 0;
    case WM_DRAWITEM:
      if (wParam == IDC_NEW_PROJECT_TITLE) {
        DrawStepTitle(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      return 0;
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const OFNOTIFYA*>(lParam);
      FitFileDialogListsOn(part, note->hdr);
      if (note->hdr.code == CDN_FILEOK) {
        auto* choice = reinterpret_cast<NewProjectChoice*>(GetWindowLongPtrA(part, GWLP_USERDATA));
        const bool accepted = choice && AcceptNewProject(part, choice);
        SetWindowLongPtrA(part, DWLP_MSGRESULT, accepted ? 0 : 1);
        return TRUE;
      }
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace

bool ChooseNewProjectFile(HWND owner, std::string* templatePath, std::string* newPath) {
  char templates[MAX_PATH] = "";
  // No templates folder set: the dialog opens in its own starting folder.
  if (!ReadOptionPath(templates, sizeof(templates), "ZepTemplates")) templates[0] = '\0';
  std::string filters = PanelText(IDS_NEW_PROJECT_FILTER);
  for (char& c : filters) {
    if (c == '|') c = 0;
  }
  filters.push_back(0);
  const std::string title = PanelText(IDS_NEW_PROJECT_TITLE);
  char file[MAX_PATH] = "";
  NewProjectChoice choice;
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hInstance = g_instance;
  dialog.lpstrFilter = filters.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof(file);
  dialog.lpstrInitialDir = templates[0] ? templates : nullptr;
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = "zep";
  dialog.lpfnHook = NewProjectHookProc;
  dialog.lpTemplateName = MAKEINTRESOURCEA(IDD_NEW_PROJECT);
  dialog.lCustData = reinterpret_cast<LPARAM>(&choice);
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOVALIDATE |
                 OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
  if (!tsl::RunFileDialog(&dialog, false) || choice.newPath.empty()) return false;
  *templatePath = file;
  *newPath = choice.newPath;
  return true;
}

}  // namespace kit
