#include "winlib/project_folder.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/dialogs/message_box.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/files/free_name_copy.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "common/text/text_compare.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"

using tsl::DocumentFolder;
using tsl::IsPathSeparator;
using tsl::StoreIfFits;

char* LoadFilterString(HINSTANCE module, UINT id) {
  constexpr int kBytes = 1024;
  auto* text = static_cast<char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, kBytes));
  if (!text) return nullptr;
  const int length = LoadStringUtf8(module, id, text, kBytes);
  for (int i = 0; i < length; ++i) {
    if (text[i] == '|') text[i] = 0;
  }
  return text;
}

char* NextPathToken(char* text, const char* delimiters, char** state) {
  char* at = text ? text : *state;
  if (!at) return nullptr;
  while (*at && strchr(delimiters, *at)) ++at;
  if (!*at) {
    *state = at;
    return nullptr;
  }
  char* token = at;
  while (*at && !strchr(delimiters, *at)) ++at;
  if (*at) *at++ = 0;
  *state = at;
  return token;
}

int GetRealFileName(const char* path, char* name, size_t size) {
  WIN32_FIND_DATAA found;
  const tsl::FindHandle search(tsl::FindFirstEntry(path, &found));
  if (!search) return 0;
  return StoreIfFits(found.cFileName, name, size) ? 1 : 0;
}

namespace {

const char* FileNamePart(const char* path) {
  const char* name = path;
  for (const char* at = path; *at; ++at) {
    if (IsPathSeparator(*at) || *at == ':') name = at + 1;
  }
  return name;
}

// The part's name as the folder stores it, or its own spelling when it
// cannot be looked up as that one entry: missing, in a folder that cannot
// be listed, or no plain name (".", "..", a wildcard, a trailing dot),
// which the system would answer with another entry's name.
std::string SpelledOnDisk(const std::string& path, const std::string& part) {
  char name[MAX_PATH];
  if (!tsl::IsSafeFileName(part) || !GetRealFileName(path.c_str(), name, sizeof(name))) return part;
  return name;
}

}  // namespace

size_t NormalizePathCase(char* path, size_t size) {
  const size_t length = strlen(path);
  // Only a path from a drive's root is walked: "C:name" starts in the
  // drive's current folder, which a walk from the root would not find.
  const char drive = static_cast<char>(toupper(static_cast<unsigned char>(path[0])));
  if (length < 3 || drive < 'A' || drive > 'Z' || path[1] != ':' || !IsPathSeparator(path[2])) return length;
  // Looked up and kept as one text: a path in the ANSI code page (an older
  // project's) is read as the file functions read it, and the names the
  // system gives back are UTF-8.
  const std::string typed = tsl::WideToUtf8(tsl::WidePath(path));
  std::string result{drive, ':', '\\'};
  size_t start = 3;
  while (start < typed.size()) {
    size_t end = start;
    while (end < typed.size() && !IsPathSeparator(typed[end])) ++end;
    const std::string part = typed.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    result += SpelledOnDisk(result + part, part);
    result += '\\';
  }
  // Each part left a backslash behind it; only a path that ended in one
  // keeps it.
  if (result.size() > 3 && !IsPathSeparator(typed.back())) result.pop_back();
  // A spelling that does not fit leaves the path as given, which names the
  // same file.
  (void)StoreIfFits(result, path, size);
  return strlen(path);
}

bool ProjectSubfolder(const char* projectPath, const char* subfolder, char* out, size_t size) {
  std::string folder = DocumentFolder(projectPath);
  if (folder.empty()) return false;
  if (folder.back() != '\\') folder += '\\';
  folder += subfolder ? subfolder : "";
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (!StoreIfFits(folder, out, size)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  // A file of the folder's name is in the way, not the folder: CreatePath
  // then fails with ERROR_ALREADY_EXISTS, which the caller reports.
  const DWORD attributes = tsl::FileAttributesOf(out);
  return (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) || CreatePath(out);
}

void SetProjectSubfolder(const char* projectPath, const char* subfolder) {
  char folder[MAX_PATH];
  // Only where the file dialog that follows starts depends on it: a folder
  // that cannot be entered starts it in another, and loses nothing.
  if (ProjectSubfolder(projectPath, subfolder, folder, sizeof(folder))) (void)tsl::SetCurrentFolder(folder);
}

int CopyIntoProjectFolder(const char* projectPath, char* path, size_t size, const char* subfolder) {
  if (tsl::FileAttributesOf(path) != INVALID_FILE_ATTRIBUTES) NormalizePathCase(path, size);
  char folder[MAX_PATH];
  if (!ProjectSubfolder(projectPath, subfolder, folder, sizeof(folder))) return 0;
  // A file of that name in the folder is never taken for the copy unless it
  // holds the same bytes (an earlier copy): any other is the author's, stays,
  // and the copy takes a free name, which the record then names.
  const std::string target = tsl::CopyUnderFreeName(path, folder, FileNamePart(path));
  if (target.empty()) return 0;
  if (StoreIfFits(target, path, size)) return 1;
  SetLastError(ERROR_FILENAME_EXCED_RANGE);
  return 0;
}

void OfferCopyToImages(HWND dialog, int controlId, char* path, size_t size,
                       const char* projectPath) {
  char text[MAX_PATH] = "";
  if (path) {
    lstrcpynA(text, path, sizeof(text));
  } else {
    tsl::ItemTextInto(dialog, controlId, text, sizeof(text));
  }
  if (!text[0]) return;
  // Without a project folder there is nowhere to copy to, and nothing to offer.
  const std::string projectFolder = DocumentFolder(projectPath);
  if (projectFolder.empty()) return;
  char folder[MAX_PATH];
  if (!ProjectSubfolder(projectPath, "Images\\", folder, sizeof(folder))) {
    const std::string reason = tsl::SystemErrorText(GetLastError());
    const std::string said = "Can't make the project's images directory \"" + projectFolder + "\\Images\": " + reason;
    DisplayMessageBox(dialog, said.c_str(), "Query", MB_OK | MB_ICONSTOP);
    return;
  }
  const char* name = FileNamePart(text);
  const std::string target = std::string(folder) + "\\" + name;
  if (EqualNoCase(target.c_str(), text)) return;
  char question[MAX_PATH + 96];
  snprintf(question, sizeof(question),
           "Do you want to copy \"%s\" to the project's images directory?", name);
  if (DisplayMessageBox(dialog, question, "Query", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // A file of that name there is never written over: one with the same
  // bytes is the copy already, any other stays and the copy takes a free
  // name, which the field then names.
  const std::string copy = tsl::CopyUnderFreeName(text, folder, name);
  if (copy.empty()) {
    snprintf(question, sizeof(question), "Can't copy \"%s\" to project's images directory.", name);
    DisplayMessageBox(dialog, question, "Query", MB_OK | MB_ICONQUESTION);
    return;
  }
  if (path) {
    if (!StoreIfFits(copy, path, size)) {
      // The copy stays; the field keeps the file it named.
      snprintf(question, sizeof(question), "The copy \"%s\" has too long a name for the field.", copy.c_str());
      DisplayMessageBox(dialog, question, "Query", MB_OK | MB_ICONWARNING);
    }
  } else {
    tsl::SetItemTextUtf8(dialog, controlId, copy.c_str());
  }
}

INT_PTR CALLBACK DoQuestionMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDYES:
        case IDNO:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
