// DD_FILE behaviour on top of the button field: the window text names the
// dialog caption and the filters; "..." runs the file-open dialog or the
// folder browser, "X" clears the path.
#include <windows.h>
#include <commdlg.h>
#include <cderr.h>
#include <shlobj.h>

#include <cstring>

#include "common/controls/edit_field_state.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/browse_folder.h"
#include "common/dialogs/file_dialogs.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"

namespace {

constexpr char kFolderFilter[] = "<<dir>>";

// The caption ends at the first "|", which SplitFileFieldSpec has turned into a zero.
const char* Caption(const ButtonField* field) { return field->captionText; }

// Compares just the first string of the filter list, up to its zero.
bool ChoosesFolders(const ButtonField* field) { return strcmp(field->filters, kFolderFilter) == 0; }

void NotifyChange(HWND window, bool post) {
  HWND parent = GetParent(window);
  WPARAM wParam = MAKEWPARAM(GetDlgCtrlID(window), EN_CHANGE);
  if (post)
    PostMessageA(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(window));
  else
    SendMessageA(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(window));
}

// With an inner edit the user may have typed, so its text counts and not fullPath. `path` must
// have room for kFieldTextMax + 1 bytes.
void CurrentPath(const ButtonField* field, char* path) {
  if (field->edit)
    tsl::CopyUtf8Into(tsl::WindowTextUtf8(field->edit), path, kFieldTextMax + 1);
  else
    lstrcpynA(path, field->fullPath, kFieldTextMax + 1);
}

bool RunFileDialog(HWND window, ButtonField* field, char* path) {
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetParent(window);
  ofn.lpstrFilter = field->filters;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = Caption(field);
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  std::string currentDir;
  // With a path given, the dialog takes its starting folder from that path.
  if (!path[0]) {
    currentDir = tsl::CurrentFolder();
    ofn.lpstrInitialDir = currentDir.c_str();
  }
  if (tsl::RunFileDialog(&ofn, false)) return true;
  // The dialog refuses to open on a malformed file name. Only then is it run again with an empty
  // name; a cancel reports no error and ends here.
  if (CommDlgExtendedError() != FNERR_INVALIDFILENAME) return false;
  path[0] = '\0';
  currentDir = tsl::CurrentFolder();
  ofn.lpstrInitialDir = currentDir.c_str();
  return tsl::RunFileDialog(&ofn, false) != FALSE;
}

// Makes the nearest existing folder of `path` the current directory.
void EnterNearestFolder(const char* path) {
  char folder[MAX_PATH];
  lstrcpynA(folder, path, sizeof folder);
  // Cuts one component per round: "C:\gone\sub" is tried, then "C:\gone", then "C:". When no
  // backslash is left, the current directory stays as it was.
  while (folder[0] && !tsl::SetCurrentFolder(folder)) {
    char* slash = strrchr(folder, '\\');
    if (!slash) {
      folder[0] = '\0';
      break;
    }
    *slash = '\0';  // drive and folder part, without the trailing "\"
  }
}

bool RunFolderBrowser(HWND window, ButtonField* field, char* path) {
  EnterNearestFolder(path);
  BROWSEINFOA info = {};
  info.hwndOwner = window;
  info.lpszTitle = Caption(field);
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  info.lpfn = BrowseFolderCallbackProc;
  info.lParam = 0;
  const std::string folder = tsl::BrowseForFolder(info);
  // Nothing was chosen, so `path` keeps its old content.
  if (folder.empty()) return false;
  lstrcpynA(path, folder.c_str(), kFieldTextMax + 1);
  return true;
}

void Browse(HWND window, ButtonField* field) {
  char path[MAX_PATH + 1] = "";
  CurrentPath(field, path);
  bool chosen = ChoosesFolders(field) ? RunFolderBrowser(window, field, path)
                                      : RunFileDialog(window, field, path);
  // The field changes only after a choice, while selection and focus are restored either way.
  if (chosen) SetFileFieldPath(window, field, path);
  if (field->edit) SendMessageA(field->edit, EM_SETSEL, 0, -1);
  SetFocus(window);
}

void Clear(HWND window, ButtonField* field) {
  field->fullPath[0] = '\0';
  field->shownPath[0] = '\0';
  if (field->edit) {
    tsl::SetWindowTextUtf8(field->edit, "");
  } else {
    InvalidateRect(window, nullptr, FALSE);
    // Only the read-only field reports the change here, and by a posted message, so the parent
    // learns of it after this call is done.
    NotifyChange(window, true);
  }
  SetFocus(window);
}

}  // namespace

// Splits the window text in place: "Open|Kit files|*.kit|" gives the caption "Open" and the filter
// pair "Kit files", "*.kit". Both stay inside captionText, so `filters` is valid only as long as
// the field.
void SplitFileFieldSpec(ButtonField* field, const char* text) {
  lstrcpynA(field->captionText, text ? text : "", sizeof field->captionText);
  // Every "|" ends a string, so the filter pairs become the platform's
  // double-terminated filter list; the array is zeroed, so the end is there.
  size_t length = strlen(field->captionText);
  for (size_t i = 0; i < length; ++i)
    if (field->captionText[i] == '|') field->captionText[i] = '\0';
  // The length now reaches only to the first former "|". If there was none, `filters` points at
  // the final zero and is an empty list.
  const char* end = field->captionText + strlen(field->captionText);
  field->filters = end < field->captionText + length ? end + 1 : end;
}

void SetFileFieldPath(HWND window, ButtonField* field, const char* path) {
  lstrcpynA(field->fullPath, path, sizeof field->fullPath);
  if (field->edit) {
    tsl::SetWindowTextUtf8(field->edit, field->fullPath);
    return;
  }
  RECT area = ButtonFieldTextRect(window, field);
  area.right -= 4;
  {
    const tsl::WindowDc dc(window);
    // The width is measured in the font selected here, so it has to be the one the field paints
    // with.
    const tsl::SelectedObject font(dc.get(), field->displayFont);
    ShortenPathToWidth(dc.get(), field->fullPath, field->shownPath, &area);
  }
  InvalidateRect(window, nullptr, FALSE);
  // Sent last, since the parent may read the field during the call and must find both paths up to
  // date.
  NotifyChange(window, false);
}

void PressFileFieldButton(HWND window, ButtonField* field, int button) {
  if (button == 1)
    Browse(window, field);
  else if (button == 0)
    Clear(window, field);
}
