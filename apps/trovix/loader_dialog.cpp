// The loader dialog: a picture and a task pane offering a new document,
// the recent documents and an open dialog for any other.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "apps/trovix/trovix_loader.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/task_pane.h"
#include "common/controls/control_class.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/imaging/image_files.h"
#include "common/text/text_format.h"
#include "common/dialogs/file_dialogs.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"
#include "winlib/wizard_frame.h"
#include "common/dialogs/menu_text.h"
#include "common/text/string_resource.h"

namespace trovix {

namespace {

constexpr char kDialogClass[] = "DD_TROVIXDIALOG";
// Position, counted from 0, of the popup whose items FillOpenGroup rebuilds; it is compared with
// the low word of WM_INITMENUPOPUP's lParam.
constexpr int kOpenGroup = 1;

// Lives on RunLoaderDialog's stack for as long as the dialog runs. The document string belongs to
// the caller; recent is read once in OnInit, so an item's id keeps meaning the same path while the
// dialog is open.
struct DialogState {
  HINSTANCE loader = nullptr;
  std::string* document = nullptr;
  tsl::ImageListHandle images;
  std::vector<std::string> recent;
};

// Null until OnInit has stored the pointer; a dialog gets messages before WM_INITDIALOG, hence the
// null checks in LoaderDialogProc.
DialogState* StateOf(HWND dialog) { return reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Takes either kind of slash: "C:\docs\a.trx" gives "a.trx", and a path without one comes back
// whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void OnInit(HWND dialog, DialogState* state) {
  // Stored before anything else, so that messages raised by the steps below already find the
  // state.
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
  CenterWindowInWorkArea(dialog);
  RemoveSizeAndMaximize(dialog);
  state->images.reset(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 55, 0));
  const tsl::BitmapHandle icons(LoadBitmapA(state->loader, MAKEINTRESOURCEA(IDB_TROVIX_ICONS)));
  const tsl::BitmapHandle mask(LoadBitmapA(state->loader, MAKEINTRESOURCEA(IDB_TROVIX_ICONS_MASK)));
  // The list copies the pictures; the bitmaps stay ours.
  ImageList_Add(state->images.get(), icons.get(), mask.get());
  // Read before the task pane gets its menu, so that a request to fill the open group finds the
  // list.
  state->recent = ReadRecentDocuments();
  SendDlgItemMessageA(dialog, IDC_TROVIX_PICTURE, BITMAPM_SETIMAGE, reinterpret_cast<WPARAM>(LoadBitmapA(state->loader, MAKEINTRESOURCEA(IDB_TROVIX_PICTURE))), 0);
  SendDlgItemMessageA(dialog, IDC_TROVIX_TASKS, TASKPANEM_SETMENU, reinterpret_cast<WPARAM>(state->images.get()), reinterpret_cast<LPARAM>(LoadMenuA(state->loader, MAKEINTRESOURCEA(IDR_TROVIX_TASKS))));
}

// The "Open document" group: the recent documents before its last item.
void FillOpenGroup(HMENU group, const DialogState& state) {
  while (GetMenuItemCount(group) > 1) DeleteMenu(group, 0, MF_BYPOSITION);
  // Stops at the end of the list or of the id range set aside for recent documents, whichever
  // comes first.
  for (size_t i = 0; i < state.recent.size() && ID_TROVIX_RECENT + i <= ID_TROVIX_RECENT_LAST; ++i) {
    const std::string name = FileNameOf(state.recent[i]);
    // Inserting at position i keeps the list's order and pushes the group's own last item down:
    // after two documents it stands at position 2.
    tsl::InsertMenuText(group, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, ID_TROVIX_RECENT + i, name.c_str());
  }
}

// Returns false and leaves the caller's document as it was when the file dialog gives no file.
bool BrowseForDocument(HWND dialog, DialogState* state) {
  char browse[260] = "";
  LoadStringUtf8(state->loader, IDS_TROVIX_BROWSE, browse, sizeof(browse));
  // "title|description|pattern|": the title, then the filter with the bars
  // as its separators.
  std::string text = browse;
  // For "Open|Documents|*.trx|" the title is "Open" and the filter "Documents|*.trx|". Without a
  // bar the whole text is the title and the filter is empty.
  const size_t bar = text.find('|');
  const std::string title = text.substr(0, bar);
  std::string filter = bar == std::string::npos ? std::string() : text.substr(bar + 1);
  for (char& c : filter)
    if (c == '|') c = '\0';
  // The filter's list of pairs must end with an extra null after the last pattern's own.
  filter.push_back('\0');
  char file[MAX_PATH] = "";
  const std::string folder = tsl::CurrentFolder();
  OPENFILENAMEA open{};
  open.lStructSize = sizeof(open);
  open.hwndOwner = dialog;
  // The structure holds only pointers, so filter, file, folder and title must stay alive and
  // unchanged until the dialog returns.
  open.lpstrFilter = filter.c_str();
  open.lpstrFile = file;
  open.nMaxFile = sizeof(file);
  open.lpstrInitialDir = folder.c_str();
  open.lpstrTitle = title.c_str();
  open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!tsl::RunFileDialog(&open, false)) return false;
  // Only the list offered next time: the document chosen opens all the same.
  (void)AddToRecentDocuments(file);
  *state->document = file;
  return true;
}

// Ends the dialog with 1 when there is something to open, *document being set first and empty for
// a new document, and with 2 on cancel.
void OnCommand(HWND dialog, DialogState* state, UINT id) {
  if (id == ID_TROVIX_NEW) {
    state->document->clear();
    EndDialog(dialog, 1);
  } else if (id >= ID_TROVIX_RECENT && id <= ID_TROVIX_RECENT_LAST) {
    const size_t index = id - ID_TROVIX_RECENT;
    // The id range is fixed but the list may be shorter; an id past its end is ignored and the
    // dialog stays open.
    if (index >= state->recent.size()) return;
    *state->document = state->recent[index];
    EndDialog(dialog, 1);
  } else if (id == ID_TROVIX_MORE) {
    // Cancelling the file dialog returns to the loader dialog instead of ending it.
    if (BrowseForDocument(dialog, state)) EndDialog(dialog, 1);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, 2);
  }
}

INT_PTR CALLBACK LoaderDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = StateOf(dialog);
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog, reinterpret_cast<DialogState*>(lParam));
      return TRUE;
    case WM_INITMENUPOPUP:
      if (!state) return FALSE;
      // The task pane uses this message for two requests. With this mark in the high word, the low
      // word is an item's id and wParam a buffer for its tip: the full path, where the item shows
      // only the file name, cut to kTaskPaneTextBytes. Otherwise wParam is the popup to fill.
      if (HIWORD(lParam) == TASKPANE_TOOLTIPQUERY) {
        const UINT id = LOWORD(lParam);
        if (id >= ID_TROVIX_RECENT && id <= ID_TROVIX_RECENT_LAST && id - ID_TROVIX_RECENT < state->recent.size())
          lstrcpynA(reinterpret_cast<char*>(wParam), state->recent[id - ID_TROVIX_RECENT].c_str(),
                    kTaskPaneTextBytes);
      } else if (LOWORD(lParam) == kOpenGroup) {
        // May be asked for repeatedly, since FillOpenGroup first removes the items it added
        // before.
        FillOpenGroup(reinterpret_cast<HMENU>(wParam), *state);
      }
      return TRUE;
    case WM_COMMAND:
      if (state) OnCommand(dialog, state, LOWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      // The same result as IDCANCEL, so closing the window counts as cancelling.
      EndDialog(dialog, 2);
      return TRUE;
    case WM_DESTROY:
      if (state) state->images.reset();
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// Must run before RunLoaderDialog, whose controls need these classes. The image kit is started
// even when the result is false.
bool RegisterLoaderClasses(HINSTANCE loader) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  StartImageKit();
  // C++ fixes no order for evaluating these arguments, so no registration may rely on another.
  return AllClassesRegistered(RegisterTaskPaneClass(loader), RegisterBitmapClass(loader),
                              RegisterDialogClassCopy(loader, kDialogClass, LoadIconA(loader, MAKEINTRESOURCEA(IDI_TROVIX)), nullptr));
}

// Call it once the dialog has ended: Windows does not unregister a class that still has windows.
void UnregisterLoaderClasses(HINSTANCE loader) {
  UnregisterClassA(kDialogClass, loader);
  UnregisterTaskPaneClass(loader);
  UnregisterBitmapClass(loader);
  StopImageKit();
}

// The state can live on the stack because the call is modal. The document pointer must not be
// null; the dialog writes through it unchecked, and only on the paths that end with 1.
INT_PTR RunLoaderDialog(HINSTANCE loader, std::string* document) {
  DialogState state;
  state.loader = loader;
  state.document = document;
  return RunModalDialog(loader, MAKEINTRESOURCEA(IDD_TROVIX_LOADER), nullptr, LoaderDialogProc,
                        reinterpret_cast<LPARAM>(&state));
}

}  // namespace trovix
