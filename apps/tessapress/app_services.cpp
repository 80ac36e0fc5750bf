// What every part of Tessapress shares: the state, texts, boxes, the
// recent list and caption, the record helpers and the file dialog seam.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cstdarg>
#include <cstdio>

#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/dialogs/browse_folder.h"
#include "common/dialogs/message_box.h"
#include "common/dialogs/window_text.h"
#include "common/controls/wizard_chart.h"
#include "common/dialogs/file_dialogs.h"
#include "common/text/string_resource.h"
#include "common/text/text_compare.h"

namespace press {

namespace {

// The single state behind every function in this namespace; State() hands it out by reference, so
// changes made through it are seen everywhere.
PressState g_state;
// When set, it answers in place of both system dialogs.
FileDialogHook g_fileDialogHook = nullptr;

std::vector<std::string> PlatformFileDialog(const FileDialogRequest& request) {
  std::string filter = request.filter;
  // The system wants the filter's parts ended by zeros and the list by two. "Text|*.txt" becomes
  // Text, zero, *.txt, zero, and the string's own terminator supplies the second.
  for (char& c : filter) {
    if (c == '|') c = 0;
  }
  filter.push_back(0);
  std::vector<char> names(4096, 0);
  // A path ending in a backslash is the folder to start in, with no name.
  const bool startFolder = !request.initialPath.empty() && request.initialPath.back() == '\\';
  if (!startFolder) lstrcpynA(names.data(), request.initialPath.c_str(), static_cast<int>(names.size()));
  OPENFILENAMEA dialog{};
  if (startFolder) dialog.lpstrInitialDir = request.initialPath.c_str();
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = request.owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = names.data();
  dialog.nMaxFile = request.kind == FileDialogKind::OpenMany ? 4096 : MAX_PATH;
  dialog.lpstrTitle = request.title.c_str();
  dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
  dialog.Flags = OFN_HIDEREADONLY | OFN_EXPLORER;
  std::vector<std::string> chosen;
  if (request.kind == FileDialogKind::Save) {
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    if (tsl::RunFileDialog(&dialog, true)) chosen.push_back(names.data());
    return chosen;
  }
  dialog.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (request.kind == FileDialogKind::OpenMany) dialog.Flags |= OFN_ALLOWMULTISELECT;
  // An empty list tells the caller that nothing was chosen.
  if (!tsl::RunFileDialog(&dialog, false)) return chosen;
  // Several files: the folder, then each name, each ended by a zero.
  const char* folder = names.data();
  // Steps over the first zero. If nothing follows, the first text is already a full path;
  // otherwise it is the folder, and C:\Docs, a.txt, b.txt give C:\Docs\a.txt and C:\Docs\b.txt.
  const char* name = folder + strlen(folder) + 1;
  if (!*name) {
    chosen.push_back(folder);
  } else {
    for (; *name; name += strlen(name) + 1) chosen.push_back(std::string(folder) + "\\" + name);
  }
  return chosen;
}

std::vector<std::string> PlatformFolderBrowser(const FileDialogRequest& request) {
  BROWSEINFOA info{};
  info.hwndOwner = request.owner;
  info.lpszTitle = request.title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
  info.lpfn = BrowseFolderCallbackProc;  // opens at the current directory
  std::vector<std::string> chosen;
  if (std::string folder = tsl::BrowseForFolder(info); !folder.empty()) chosen.push_back(std::move(folder));
  return chosen;
}

}  // namespace

// Returns the hook it replaces, so the caller can put it back; null restores the system dialogs.
FileDialogHook SetFileDialogHook(FileDialogHook hook) {
  FileDialogHook old = g_fileDialogHook;
  g_fileDialogHook = hook;
  return old;
}

std::vector<std::string> AskForFiles(const FileDialogRequest& request) {
  if (g_fileDialogHook) return g_fileDialogHook(request);
  return request.kind == FileDialogKind::Folder ? PlatformFolderBrowser(request) : PlatformFileDialog(request);
}

PressState& State() { return g_state; }
HINSTANCE Instance() { return g_state.instance; }
CallbackTable& Table() { return g_state.table; }

// The buffer is made at full size and then cut to the length reported. A length of zero or less,
// as for a text that can't be loaded, gives an empty string.
std::string LoadModuleText(HINSTANCE module, UINT id, int size) {
  std::string text(static_cast<size_t>(size), '\0');
  const int length = LoadStringUtf8(module, id, text.data(), size);
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text;
}

std::string LoadText(UINT id) { return LoadModuleText(g_state.instance, id, 1024); }

// The format comes from the string resource, so the arguments must match its placeholders in type
// and order, and strings must be passed as char pointers. Results longer than 2047 bytes are cut.
std::string FormatText(UINT id, ...) {
  const std::string format = LoadText(id);
  char text[2048];
  va_list args;
  va_start(args, id);
  vsnprintf(text, sizeof(text), format.c_str(), args);
  va_end(args);
  return text;
}

// An empty caption is passed on as null, leaving the title to DisplayMessageBox.
int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return DisplayMessageBox(owner, text.c_str(), caption.empty() ? nullptr : caption.c_str(), type);
}

void SetWizardStep(UINT stringId) {
  if (g_state.wizard) SendMessageA(g_state.wizard, WIZARDM_SETSTEP, stringId, 0);
}

void SetModified() { g_state.modified = true; }

// The current project is the first entry of the recent list. The result refers into that list, or
// to a lasting empty string, so copy it if the list may change meanwhile.
const std::string& ProjectPath() {
  static const std::string none;
  return g_state.recent.empty() ? none : g_state.recent.front();
}

// Builds a new list and swaps it in at the end, which lets path refer to an entry of the old one.
// Case is ignored: putting B into a, b, c gives B, a, c. Entries beyond kRecentEntries fall off
// the end.
void PutRecentFirst(const std::string& path) {
  std::vector<std::string> list{path};
  for (const std::string& entry : g_state.recent) {
    if (!EqualNoCase(entry.c_str(), path.c_str()) && list.size() < kRecentEntries)
      list.push_back(entry);
  }
  g_state.recent = std::move(list);
}

// The colon counts as a separator too, so C:plan.txt gives plan.txt. A path ending in a backslash
// gives an empty name.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void UpdateCaption() {
  if (!g_state.main) return;
  const std::string name = g_state.untitled ? LoadText(IDS_UNTITLED) : FileNameOf(ProjectPath());
  (void)tsl::SetWindowTextUtf8(g_state.main, FormatText(IDS_CAPTION, name.c_str()));
}

// Null until the table's functions are filled in, so callers must check before using the record.
RecordNode* GlobalPropertiesRecord() {
  return g_state.table.FindInLinkedList
             ? g_state.table.FindInLinkedList(g_state.table.GlobalSettingsList, FindRecordType, 0,
                                              REC_GLOBAL_PROPERTIES)
             : nullptr;
}

// The pointers refer to entries of the table's module list, in its order; the caller doesn't own
// them.
std::vector<ModuleEntry*> Engines() {
  std::vector<ModuleEntry*> engines;
  for (ModuleEntry* entry = g_state.table.ModuleList; entry; entry = entry->next) {
    if (entry->kind == PROC_KIND_ENGINE) engines.push_back(entry);
  }
  return engines;
}

RecordHandler* Handler(int type) {
  return g_state.table.GetRecordHandlerPntr ? g_state.table.GetRecordHandlerPntr(type) : nullptr;
}

// The handler for the type makes the record itself. No record exists yet, so null is sent in its
// place, with the parent in the last parameter. Null comes back if the type has no handler.
RecordNode* CreateRecord(int type, WPARAM p1, RecordNode* parent) {
  RecordHandler* handler = Handler(type);
  if (!handler) return nullptr;
  return reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_CREATE, p1, reinterpret_cast<LPARAM>(parent)));
}

}  // namespace press
