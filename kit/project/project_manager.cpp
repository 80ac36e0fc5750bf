// The open project's file: saving it (under a new name when asked or
// while it has none), the question before it is replaced, the recent
// list whose first entry it is, and the per-user lock file beside it that
// tells other authors who has it open.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/dialogs/file_dialog_lists.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/settings/program_folder.h"
#include "common/dialogs/message_box.h"
#include "common/files/buffered_file.h"
#include "common/files/kept_folders.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "winlib/project_folder.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/project/record_cleanup.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/kit_options.h"
#include "common/dialogs/file_dialogs.h"
#include "common/settings/shell_folders.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr int kUserNameChars = 260;

std::string CurrentUserName() {
  char name[kUserNameChars + 1] = "";
  DWORD size = sizeof(name);
  if (!GetUserNameA(name, &size)) name[0] = 0;
  return name;
}

UINT_PTR CALLBACK CenterHookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) CenterFileDialogFrame(GetParent(dialog));
  if (message == WM_NOTIFY) FitFileDialogListsOn(dialog, *reinterpret_cast<const NMHDR*>(lParam));
  return 0;
}

// A filter string of the kit with '|' for its zero bytes.
std::string Filter(const char* text) {
  std::string filter = text ? text : "";
  for (char& c : filter) {
    if (c == '|') c = 0;
  }
  filter.push_back(0);
  return filter;
}

bool ChooseFileWithDialog(HWND owner, bool save, const char* title, const char* filter, const char* extension,
                          const char* initial, std::string* path) {
  char file[MAX_PATH] = "";
  char folder[MAX_PATH] = "";
  const DWORD attributes = initial ? tsl::FileAttributesOf(initial) : INVALID_FILE_ATTRIBUTES;
  if (initial && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    lstrcpynA(folder, initial, sizeof(folder));
  } else if (initial) {
    lstrcpynA(file, initial, sizeof(file));
  }
  const std::string filters = Filter(filter);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof(file);
  dialog.lpstrInitialDir = folder[0] ? folder : nullptr;
  dialog.lpstrTitle = title;
  dialog.lpstrDefExt = extension;
  dialog.lpfnHook = CenterHookProc;
  dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = tsl::RunFileDialog(&dialog, save);
  if (!chosen) return false;
  *path = file;
  return true;
}

INT_PTR ShellOpenFile(HWND owner, const char* file, const char* parameters, const char* folder) {
  return reinterpret_cast<INT_PTR>(tsl::ShellExecuteAt(owner, "open", file, parameters, folder, SW_SHOWNORMAL));
}

const ProjectDialogs kRealDialogs = {ChooseNewProjectFile, ChooseFileWithDialog, ShellOpenFile};
}  // namespace

void CenterFileDialogFrame(HWND frame) {
  RECT place, screen;
  GetWindowRect(frame, &place);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  const int width = place.right - place.left, height = place.bottom - place.top;
  SetWindowPos(frame, nullptr, screen.left + (screen.right - screen.left - width) / 2,
               screen.top + (screen.bottom - screen.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

const ProjectDialogs& PanelDialogs(const KitContext& context) {
  const ProjectDialogs* dialogs = context.seams.dialogs;
  return dialogs ? *dialogs : kRealDialogs;
}
void SetPanelDialogs(KitContext& context, const ProjectDialogs* dialogs) { context.seams.dialogs = dialogs; }

std::string UserProjectsFolder() {
  return tsl::DocumentsFolderOrDriveC() + "\\ZEP Projects";
}

bool RecentFolderMayBeDeleted(const std::string& folder) {
  // Besides the system's folders, the kit's own folder of the author's
  // projects and the Personal folder that holds it.
  const std::string projects = UserProjectsFolder();
  return tsl::FolderMayBeDeletedWhole(folder, {projects, projects.substr(0, projects.find_last_of('\\'))});
}

bool ProjectFolderMayBeDeleted(KitContext& context, const std::string& projectFile) {
  std::string folder = FolderOfPath(projectFile);
  if (!folder.empty()) folder.pop_back();
  if (!RecentFolderMayBeDeleted(folder)) return false;
  // The project as it is on disk says what is its own.
  RecordNode* project = nullptr;
  const bool read = ReadZepProjectFile(context, nullptr, projectFile.c_str(), &project, 0) == 1;
  const bool only = read && HoldsOnlyProjectFiles(projectFile, project, {UserLockPath(projectFile.c_str())});
  FreeProject(context, &project);
  return only;
}

FolderDeletion DeleteRecentProjectFolder(KitContext& context, const std::string& projectFile) {
  std::string folder = FolderOfPath(projectFile);
  if (!folder.empty()) folder.pop_back();
  if (!ProjectFolderMayBeDeleted(context, projectFile)) return FolderDeletion::kRefused;
  return DeleteDirectory(folder.c_str()) ? FolderDeletion::kDeleted : FolderDeletion::kNotWhole;
}

std::string UserLockPath(const char* projectPath) {
  std::string path = projectPath ? projectPath : "";
  const size_t slash = path.find_last_of('\\');
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
  return path + ".usr";
}

namespace {

// The user a lock names: its first line. False when there is no lock or it
// cannot be read. `alone`: nothing but line ends follows the name, as
// the kit writes it.
bool ReadLockOwner(const std::string& lock, char (&line)[kUserNameChars + 1], bool* alone = nullptr) {
  line[0] = 0;
  tsl::FileHandle file(tsl::OpenFileHandle(lock.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD read = 0;
  const BOOL ok = ReadFile(file.get(), line, kUserNameChars, &read, nullptr);
  file.reset();
  if (!ok) return false;
  line[read] = 0;
  char* end = strpbrk(line, "\r\n");
  if (alone) *alone = read < kUserNameChars && (!end || strspn(end, "\r\n") == strlen(end));
  if (end) *end = 0;
  return true;
}

// Whether the text can be a user's name as a lock holds it: not empty, no
// control character and none of those a Windows user name cannot hold.
bool CouldBeUserName(const char* text) {
  if (!*text) return false;
  for (const char* at = text; *at; ++at) {
    if (static_cast<unsigned char>(*at) < 0x20 || strchr("\"/\\[]:;|=,+*?<>", *at)) return false;
  }
  return true;
}

}  // namespace

bool WriteUserLockFile(const char* projectPath, std::string* why) {
  if (!projectPath || !*projectPath) {
    *why = "the project has no file";
    return false;
  }
  const std::string path = UserLockPath(projectPath);
  const std::string user = CurrentUserName();
  if (user.empty()) {
    *why = "the user's name is not known (" + tsl::SystemErrorText(GetLastError()) + ")";
    return false;
  }
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    char line[kUserNameChars + 1];
    bool alone = false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      *why = "a folder of that name stands there";
      return false;
    }
    if (!ReadLockOwner(path, line, &alone)) {
      *why = "the file there cannot be read (" + tsl::SystemErrorText(GetLastError()) + ")";
      return false;
    }
    // Only a lock is the kit's to write over: anything else of that name
    // is the author's.
    if (!alone || !CouldBeUserName(line)) {
      *why = "the file there is not a lock and stays as it is";
      return false;
    }
  }
  // Written whole or not at all: a cut name would tell the next author the
  // project is held by somebody else.
  if (tsl::SaveWholeFile(path, user)) return true;
  *why = tsl::SystemErrorText(GetLastError());
  return false;
}

void TakeUserLock(HWND owner, const char* projectPath) {
  std::string why;
  if (WriteUserLockFile(projectPath, &why)) return;
  // The lock is advice: the project is open all the same.
  const std::string what = "\"" + UserLockPath(projectPath) + "\" (" + why + ")";
  KitMessageBox(owner, IDS_LOCK_NOT_WRITTEN, what.c_str(), MB_OK | MB_ICONWARNING);
}

int CheckUserLockFile(HWND owner, const char* projectPath, bool ask, bool quiet) {
  if (!projectPath || !*projectPath) return 0;
  char line[kUserNameChars + 1];
  if (!ReadLockOwner(UserLockPath(projectPath), line)) return 0;
  if (strcmp(line, CurrentUserName().c_str()) == 0) return 0;
  if (ask) {
    return RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_PROJECT_IN_USE), owner, DoQuestionMsgs, 0) == IDYES
               ? 0
               : 1;
  }
  if (!quiet) KitMessageBox(owner, IDS_PROJECT_IN_USE, line, MB_OK | MB_ICONWARNING);
  return 1;
}

void DeleteUserLockFile(const char* projectPath) {
  // The lock is advice, as its writing is: one left names this user, whose
  // own next open passes it, and others are asked or warned, never kept out.
  // Only this user's lock goes: another user's still tells of their session,
  // and a file of that name that names nobody is not the kit's.
  if (!projectPath || !*projectPath) return;
  const std::string lock = UserLockPath(projectPath);
  char line[kUserNameChars + 1];
  bool alone = false;
  if (ReadLockOwner(lock, line, &alone) && alone && line[0] && strcmp(line, CurrentUserName().c_str()) == 0)
    (void)tsl::DeleteFileAt(lock.c_str());
}

const char* OpenProjectPath(const KitContext& context) { return context.projectPath; }

void MakeProjectCurrent(KitContext& context, const char* path) {
  const std::string kept = path ? path : "";
  char** list = context.personality == PERSONALITY_AUTHOR ? &context.options.recentAuthor : &context.options.recent;
  if (context.personality != PERSONALITY_AUTHOR) AddToRecentProjects(list, kept.c_str());
  lstrcpynA(context.projectPath, kept.c_str(), sizeof(context.projectPath));
  SetCurrentZepPath(context, context.projectPath);
  if (HWND tasks = PanelPage(context, IDD_TASKS_PAGE); tasks && IsWindowVisible(tasks)) SendMessageA(tasks, WM_SHOWWINDOW, TRUE, 0);
}

bool IsTutorialEntry(const char* path) {
  // Without the program folder no entry is taken for a tutorial; the kit
  // named the folder it could not use when it started.
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  const std::string& folder = program.folder;
  if (!path || !*path || !program.found()) return false;
  std::string name = NameAndExtension(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  if (name.empty()) return false;
  const std::string tutorial = folder + "\\ZEP Tutorials\\" + name;
  return tsl::FileAttributesOf(tutorial.c_str()) != INVALID_FILE_ATTRIBUTES;
}

const char* NthRecentProject(const KitContext& context, int n) {
  for (const char* entry = context.options.recent ? context.options.recent : ""; *entry; entry += strlen(entry) + 1) {
    if (IsTutorialEntry(entry)) continue;
    if (--n == 0) return entry;
  }
  return nullptr;
}

void RemoveRecentProject(KitContext& context, const char* path) {
  if (!context.options.recent || !path) return;
  const std::string removed = path;
  std::string kept;
  for (const char* entry = context.options.recent; *entry; entry += strlen(entry) + 1) {
    if (EqualNoCase(entry, removed)) continue;
    kept.append(entry);
    kept.push_back(0);
  }
  kept.push_back(0);
  if (kept.size() > static_cast<size_t>(kListBytes)) return;
  memcpy(context.options.recent, kept.data(), kept.size());
}

namespace {

// The project read from path becomes the open one, under its name and lock.
void MakeReadProjectOpen(KitContext& context, HWND owner, const std::string& path) {
  MakeProjectCurrent(context, path.c_str());
  context.untitled = 0;
  context.modified = 0;
  UpdatePanelCaption(context);
  TakeUserLock(owner, path.c_str());
}

}  // namespace

bool LoadProjectFile(KitContext& context, HWND owner, const std::string& path) {
  const std::string previous = OpenProjectPath(context);
  const bool hadFile = !context.untitled && !previous.empty();
  if (hadFile) DeleteUserLockFile(previous.c_str());
  if (ReadZepProjectFile(context, owner, path.c_str(), &context.project, 0) != 1) {
    // The reader has said which file and why; the project that was open
    // stays open under its own name and lock.
    if (hadFile) TakeUserLock(owner, previous.c_str());
    return false;
  }
  MakeReadProjectOpen(context, owner, path);
  return true;
}

void OpenReadProject(KitContext& context, HWND owner, const std::string& path, RecordNode* read) {
  const std::string previous = OpenProjectPath(context);
  if (!context.untitled && !previous.empty()) DeleteUserLockFile(previous.c_str());
  FreeProject(context, &context.project);
  context.project = read;
  MakeReadProjectOpen(context, owner, path);
}

int QuerySaveProject(KitContext& context, HWND owner) {
  if (!context.modified) return 1;
  if (owner) SetForegroundWindow(owner);
  switch (KitMessageBox(owner, IDS_SAVE_EXISTING, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return SaveProject(context, owner);
    case IDNO: context.modified = 0; return 1;
    default: return 0;
  }
}

bool WriteProjectOrSay(KitContext& context, HWND owner, const char* path, RecordNode* project) {
  std::string cut;
  if (WriteZepProjectFile(context, owner, path, project, &cut) == 1) return true;
  const DWORD error = GetLastError();
  if (!cut.empty()) {
    (void)DisplayMessageBox(owner, cut.c_str(), nullptr, MB_OK | MB_ICONERROR);
    return false;
  }
  const std::string what = std::string("\"") + path + "\" (" + tsl::SystemErrorText(error) + ")";
  KitMessageBox(owner, IDS_PROJECT_NOT_SAVED, what.c_str(), MB_OK | MB_ICONERROR);
  return false;
}

int SaveProject(KitContext& context, HWND owner) {
  if (!context.project) return 0;
  if (context.untitled || !OpenProjectPath(context)[0]) return SaveProjectAs(context, owner);
  return WriteProjectOrSay(context, owner, OpenProjectPath(context), context.project) ? 1 : 0;
}

int SaveProjectAs(KitContext& context, HWND owner) {
  if (!context.project) return 0;
  char title[256];
  snprintf(title, sizeof(title), PanelText(IDS_SAVE_PROJECT_AS).c_str(), context.productName);
  std::string path;
  const std::string filter = PanelText(IDS_PROJECT_FILTER);
  if (!PanelDialogs(context).chooseFile(owner, true, title, filter.c_str(), "zep", context.untitled ? nullptr : OpenProjectPath(context),
                                        &path))
    return 0;
  if (!WriteProjectOrSay(context, owner, path.c_str(), context.project)) return 0;
  if (!context.untitled) DeleteUserLockFile(OpenProjectPath(context));
  MakeProjectCurrent(context, path.c_str());
  // Named now: the caption shows the name, not "untitled".
  context.untitled = 0;
  UpdatePanelCaption(context);
  TakeUserLock(owner, path.c_str());
  return 1;
}

}  // namespace kit
