/*
 * Sorts the files under a project's folder into those its records name and those nothing refers
 * to, and deletes the latter where they stay checked. The scan and the ownership test both go
 * through IsReferenced, which searches the record tree for the possible spellings of a path. The
 * scan builds a CleanupEntry tree, the menu commands change only the checks in it, and deletion
 * then works from that tree without asking the records again. HoldsOnlyProjectFiles is a separate
 * yes-or-no walk that builds no tree and answers no when a listing fails.
 */
#include "kit/project/record_cleanup.h"

#include <windows.h>

#include <cstring>

#include "common/dialogs/menu_text.h"
#include "common/text/text_compare.h"
#include "common/files/folder_clearing.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "interfaces/records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/project/record_cleanup_resource.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// A record may name a file by its full path, by its path from the project's folder, or by the
// latter with a leading ".\", so up to three searches are made. With the folder C:\proj,
// C:\proj\img\a.bmp is looked up as itself, as img\a.bmp and as .\img\a.bmp.
bool IsReferenced(RecordNode* project, const std::string& path, const std::string& projectFolder) {
  auto named = [&](const std::string& text) {
    return FindInRecordTree(project, FindRecordFile, reinterpret_cast<LPARAM>(text.c_str()), 0) != nullptr;
  };
  if (named(path)) return true;
  // The character after the prefix must be a backslash; without that test C:\project2\a.bmp would
  // pass as lying in C:\proj.
  if (path.size() > projectFolder.size() + 1 && EqualNoCase(std::string_view(path).substr(0, projectFolder.size()), projectFolder) &&
      path[projectFolder.size()] == '\\') {
    const std::string relative = path.substr(projectFolder.size() + 1);
    return named(relative) || named(".\\" + relative);
  }
  return false;
}

// A folder not listed to its end keeps what was seen of it unchecked and
// is fixed: what was not seen may be the project's or the author's, and
// the folder is not to be taken for one holding only what was offered.
void Scan(CleanupEntry& folder, const std::string& projectFile, const std::string& projectFolder,
          RecordNode* project) {
  const DWORD listing = tsl::ListFolder((folder.path + "\\*.*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") return true;
    const std::string path = folder.path + "\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (name[0] == '.') return true;
      CleanupEntry sub;
      sub.name = name;
      sub.path = path;
      sub.folder = true;
      // Set before the nested scan, because that scan clears it on finding something to keep.
      sub.checked = true;
      Scan(sub, projectFile, projectFolder, project);
      // A subfolder with nothing to offer is dropped, but one whose listing failed stays even when
      // empty, so that its reason can be reported. A fixed subfolder does not make its parent
      // fixed: the parent's removal fails anyway while something remains in it.
      if (!sub.children.empty() || sub.notListed != ERROR_SUCCESS) folder.children.push_back(std::move(sub));
      return true;
    }
    // The attribute and name tests come first and spare the walk through the records for files
    // they already settle.
    const bool keep = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ||
                      EqualNoCase(path.c_str(), projectFile.c_str()) || IsReferenced(project, path, projectFolder);
    if (keep) {
      folder.fixed = true;
      folder.checked = false;
      return true;
    }
    CleanupEntry file;
    file.name = name;
    file.path = path;
    file.checked = true;
    folder.children.push_back(std::move(file));
    return true;
  });
  if (listing == ERROR_SUCCESS) return;
  folder.notListed = listing;
  folder.fixed = true;
  folder.checked = false;
  // Subfolders are passed over because their own scan has already settled their checks.
  for (CleanupEntry& child : folder.children)
    if (!child.folder) child.checked = false;
}

// A page or picture folder Word saved from a document the project names
// ("intro.htm", "intro_files" beside "intro.doc") is the project's too.
bool IsSavedFromDocument(RecordNode* project, const std::string& path, const std::string& projectFolder) {
  const size_t slash = path.find_last_of('\\');
  std::string stem = path;
  const size_t dot = stem.rfind('.');
  // A dot counts only after the last backslash, so C:\v1.2\intro_files is not cut inside the name
  // of its parent folder.
  if (dot != std::string::npos && dot > slash) stem.resize(dot);
  const std::string filesSuffix = "_files";
  if (stem.size() > filesSuffix.size() && stem.compare(stem.size() - filesSuffix.size(), filesSuffix.size(), filesSuffix) == 0)
    stem.resize(stem.size() - filesSuffix.size());
  for (const char* extension : {".doc", ".docx", ".rtf"}) {
    if (IsReferenced(project, stem + extension, projectFolder)) return true;
  }
  return false;
}

// A folder not listed to its end is not the project's alone: what was not
// seen may be anyone's.
bool OnlyProjectFiles(const std::string& folder, const std::string& projectFile, const std::string& projectFolder,
                      RecordNode* project, const std::vector<std::string>& also) {
  bool only = true;
  const DWORD listing = tsl::ListFolder((folder + "\\*.*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") return true;
    const std::string path = folder + "\\" + name;
    // Tested before the directory attribute, since a linked folder carries both and would
    // otherwise be walked into.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      only = false;
    } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Build output and a document's picture folder are accepted whole; only other folders are
      // descended into.
      only = name[0] != '.' && (tsl::HoldsOnlyBuildOutput(path.c_str()) ||
                                IsSavedFromDocument(project, path, projectFolder) ||
                                OnlyProjectFiles(path, projectFile, projectFolder, project, also));
    } else {
      bool listed = EqualNoCase(path.c_str(), projectFile.c_str());
      for (const std::string& file : also) listed = listed || EqualNoCase(path.c_str(), file.c_str());
      // Overwriting the result for each entry loses nothing, because a false answer ends the
      // listing.
      only = listed || IsReferenced(project, path, projectFolder) || IsSavedFromDocument(project, path, projectFolder);
    }
    return only;
  });
  return listing == ERROR_SUCCESS && only;
}

// A fixed entry keeps its check, but the walk goes on below it, so files offered inside a fixed
// folder still follow the command.
void SetChecks(CleanupEntry& entry, bool checked) {
  if (!entry.fixed) entry.checked = checked;
  for (CleanupEntry& child : entry.children) SetChecks(child, checked);
}

// A file's own check decides: unchecked folders are entered too, and checked files in them are
// deleted. With a null left, failures are passed over.
void DeleteFiles(const CleanupEntry& folder, int* deleted, std::vector<std::string>* left) {
  for (const CleanupEntry& child : folder.children) {
    if (child.folder) {
      DeleteFiles(child, deleted, left);
    } else if (!child.checked) {
      continue;
    } else if (tsl::DeleteFileAt(child.path.c_str())) {
      ++*deleted;
    } else if (left) {
      left->push_back("\"" + child.path + "\" (" + tsl::SystemErrorText(GetLastError()) + ")");
    }
  }
}

// Children go before their parent, so a folder that held only emptied folders is itself empty when
// its turn comes. The folder passed in is not removed, which keeps the root in place.
void RemoveFolders(const CleanupEntry& folder) {
  for (const CleanupEntry& child : folder.children) {
    if (!child.folder) continue;
    RemoveFolders(child);
    // Only an empty folder goes: RemoveDirectory refuses any other, which
    // is the answer wanted for a folder still holding something.
    if (child.checked && !child.fixed) (void)tsl::RemoveFolder(child.path.c_str());
  }
}

}  // namespace

// Siblings are looped over and only child lists recurse, so the stack grows with nesting, not with
// the length of a list. A null first gives null.
RecordNode* FindInRecordTree(RecordNode* first, RecordPredicate predicate, LPARAM key, LPARAM argument) {
  for (RecordNode* record = first; record; record = record->next) {
    if (predicate(record, key, argument)) return record;
    // Property lists are chained through properties rather than next, and each may have a child
    // tree of its own to search.
    for (RecordNode* property = record->properties; property; property = property->properties) {
      if (predicate(property, key, argument)) return property;
      if (RecordNode* found = FindInRecordTree(property->child, predicate, key, argument)) return found;
    }
    if (RecordNode* found = FindInRecordTree(record->child, predicate, key, argument)) return found;
  }
  return nullptr;
}

CleanupEntry ScanUnreferencedFiles(const std::string& projectFile, RecordNode* project) {
  CleanupEntry root;
  const size_t slash = projectFile.find_last_of("\\/");
  root.path = slash == std::string::npos ? "." : projectFile.substr(0, slash);
  root.name = root.path;
  root.folder = true;
  root.checked = true;
  Scan(root, projectFile, root.path, project);
  return root;
}

bool HoldsOnlyProjectFiles(const std::string& projectFile, RecordNode* project, const std::vector<std::string>& also) {
  const size_t slash = projectFile.find_last_of("\\/");
  // Without a folder part there is nothing to judge, so the answer is no.
  if (slash == std::string::npos) return false;
  const std::string folder = projectFile.substr(0, slash);
  return OnlyProjectFiles(folder, projectFile, folder, project, also);
}

std::vector<int> CleanupMenuCommands(const CleanupEntry& entry) {
  if (!entry.folder) {
    if (entry.fixed) return {};
    return {entry.checked ? IDM_CLEANUP_UNCHECK_ITEM : IDM_CLEANUP_CHECK_ITEM};
  }
  if (entry.fixed) return {IDM_CLEANUP_CHECK_ALL, IDM_CLEANUP_UNCHECK_ALL};
  // A checked folder is offered only the clearing commands, even if some files in it are
  // unchecked; its own check must be cleared before "check all" appears.
  if (entry.checked) return {IDM_CLEANUP_UNCHECK_ITEM, IDM_CLEANUP_UNCHECK_ALL};
  return {IDM_CLEANUP_CHECK_ITEM, IDM_CLEANUP_CHECK_ALL};
}

void ApplyCleanupCommand(CleanupEntry& entry, int command) {
  switch (command) {
    case IDM_CLEANUP_CHECK_ITEM:
    case IDM_CLEANUP_UNCHECK_ITEM:
      if (!entry.fixed) entry.checked = command == IDM_CLEANUP_CHECK_ITEM;
      break;
    case IDM_CLEANUP_CHECK_ALL:
    case IDM_CLEANUP_UNCHECK_ALL:
      if (entry.folder) SetChecks(entry, command == IDM_CLEANUP_CHECK_ALL);
      break;
    default:
      break;
  }
}

HMENU CleanupContextMenu(const CleanupEntry& entry, tsl::MenuHandle* owner) {
  // Emptied first, so that a null return leaves no earlier menu with the caller.
  owner->reset();
  const std::vector<int> commands = CleanupMenuCommands(entry);
  if (commands.empty()) return nullptr;
  tsl::MenuHandle loaded(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_KIT_MENU)));
  HMENU menu = loaded.get();
  HMENU popup = nullptr;
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    // The popup is found by its text, so renaming it in the resource leaves every entry without a
    // menu.
    if (tsl::MenuItemText(menu, static_cast<UINT>(i), true) == "Delete") popup = GetSubMenu(menu, i);
  }
  if (!popup) return nullptr;
  // Runs from the last item to the first, since deleting by position shifts the items after it.
  // Separators match no command and go too.
  for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
    const int id = static_cast<int>(GetMenuItemID(popup, i));
    bool offered = false;
    for (int command : commands) offered = offered || command == id;
    if (!offered) DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
  }
  *owner = std::move(loaded);
  return popup;
}

int DeleteCheckedFiles(const CleanupEntry& root, std::vector<std::string>* left) {
  int deleted = 0;
  // Files must go before folders, because a folder can be removed only once it is empty.
  DeleteFiles(root, &deleted, left);
  RemoveFolders(root);
  return deleted;
}

}  // namespace kit
