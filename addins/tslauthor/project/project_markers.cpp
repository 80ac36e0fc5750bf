#include "addins/tslauthor/project/project_markers.h"

#include <algorithm>
#include <cstring>

#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/files/free_name_copy.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"

namespace author {

namespace {

constexpr size_t kProjectMarkerBytes = 260;
constexpr size_t kDocumentMarkerBytes = 520;

std::string UserName() {
  char name[257] = "";
  DWORD size = sizeof(name);
  if (!GetUserNameA(name, &size)) name[0] = 0;
  return name;
}

std::string TitleOf(RecordNode* document) { return std::string(FieldText(ItemOf(document)->name)); }
std::string PathOf(RecordNode* document) { return std::string(FieldText(ItemOf(document)->href)); }

// The file's identity on its volume; false when it cannot be opened.
bool MarkerIdentity(const std::string& marker, BY_HANDLE_FILE_INFORMATION* identity) {
  const tsl::FileHandle file(tsl::OpenFileHandle(marker.c_str(), FILE_READ_ATTRIBUTES,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                 OPEN_EXISTING, 0, nullptr));
  return file && GetFileInformationByHandle(file.get(), identity);
}

// Both files are named: the reason may be the source's (a document that
// cannot be read to its end) as well as the target's.
void ShowNotCopied(HWND owner, const std::string& source, const std::string& target) {
  const std::string reason = tsl::SystemErrorText(GetLastError());
  ShowAuthorMessage(owner, IDS_AUTHOR_NOT_COPIED, 0, MB_OK | MB_ICONERROR, source.c_str(), target.c_str(),
                    reason.c_str());
}

bool IsOpenHere(AuthorState& state, const std::string& path) {
  for (RecordNode* open = state.openDocuments; open; open = open->next) {
    if (EqualNoCase(FieldText(ItemOf(open)->href), path)) return true;
  }
  return false;
}

}  // namespace

std::string MarkerPathOf(const std::string& file) {
  const std::string folder = FolderOf(file);
  return (folder.empty() ? std::string() : folder + "\\") + BaseNameOf(file) + ".chk";
}

bool ReadMarker(const std::string& marker, size_t limit, std::string* first, std::string* second) {
  char bytes[kDocumentMarkerBytes];
  DWORD read = 0;
  {
    const tsl::FileHandle file(
        tsl::OpenFileHandle(marker.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    if (!ReadFile(file.get(), bytes, static_cast<DWORD>(std::min(limit, sizeof(bytes))), &read, nullptr)) read = 0;
  }
  // The texts end at their zero bytes, or at what was read.
  const char* end = bytes + read;
  const char* at = bytes;
  const char* stop = static_cast<const char*>(memchr(at, 0, end - at));
  if (first) first->assign(at, stop ? stop : end);
  if (second) {
    second->clear();
    if (stop) {
      at = stop + 1;
      const char* stop2 = static_cast<const char*>(memchr(at, 0, end - at));
      second->assign(at, stop2 ? stop2 : end);
    }
  }
  return true;
}

bool WriteMarker(const std::string& marker, const std::string& first, const std::string* second) {
  std::string bytes = first;
  bytes += '\0';
  if (second) {
    bytes += *second;
    bytes += '\0';
  }
  // Put in place whole and hidden, or not at all: a marker marked
  // read-only is someone's on purpose and is not saved over.
  return tsl::SaveWholeFile(marker, bytes, FILE_ATTRIBUTE_HIDDEN);
}

void RemoveMarker(HWND owner, const std::string& marker) {
  // One that keeps a read-only mark fails to go below, which is reported.
  (void)tsl::SetFileAttributesOf(marker.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (tsl::RemoveFileIfPresent(marker)) return;
  ShowAuthorMessage(owner, IDS_AUTHOR_MARKER_NOT_DELETED, 0, MB_OK | MB_ICONWARNING, marker.c_str(),
                    tsl::SystemErrorText(GetLastError()).c_str());
}

int IsProjectLocked(HWND owner, RecordNode* project) {
  if (!project) return 0;
  std::string holder;
  if (!ReadMarker(MarkerPathOf(EntryOf(project)->path), kProjectMarkerBytes, &holder, nullptr)) return 0;
  ShowAuthorMessage(owner, IDS_AUTHOR_PROJECT_LOCKED, 0, MB_OK | MB_ICONERROR, EntryOf(project)->name,
                    holder.c_str());
  return 1;
}

void LockProject(AuthorState& state, RecordNode* project) {
  if (!project) return;
  // A marker that cannot be made is not reported: the project then stays
  // open to others, which is what it was before. Only a marker made here
  // is taken away again at the end.
  const std::string marker = MarkerPathOf(EntryOf(project)->path);
  BY_HANDLE_FILE_INFORMATION identity{};
  state.projectLocked = 0;
  state.lockedMarker[0] = 0;
  if (marker.size() >= sizeof(state.lockedMarker) || !WriteMarker(marker, UserName(), nullptr)) return;
  if (!MarkerIdentity(marker, &identity)) {
    // A marker this session could not tell again as its own would never
    // be taken away: it goes now, as one that was never made.
    RemoveMarker(GetActiveWindow(), marker);
    return;
  }
  state.projectLocked = 1;
  lstrcpynA(state.lockedMarker, marker.c_str(), sizeof(state.lockedMarker));
  state.lockedMarkerVolume = identity.dwVolumeSerialNumber;
  state.lockedMarkerIndexHigh = identity.nFileIndexHigh;
  state.lockedMarkerIndexLow = identity.nFileIndexLow;
  state.lockedMarkerWritten = identity.ftLastWriteTime;
}

bool IsOwnProjectMarker(const AuthorState& state, const std::string& marker) {
  BY_HANDLE_FILE_INFORMATION identity{};
  return state.projectLocked && state.lockedMarker[0] && EqualNoCase(state.lockedMarker, marker) &&
         MarkerIdentity(marker, &identity) && identity.dwVolumeSerialNumber == state.lockedMarkerVolume &&
         identity.nFileIndexHigh == state.lockedMarkerIndexHigh && identity.nFileIndexLow == state.lockedMarkerIndexLow &&
         CompareFileTime(&identity.ftLastWriteTime, &state.lockedMarkerWritten) == 0;
}

void UnlockProject(AuthorState& state, RecordNode* project) {
  // Only the marker this session made goes: a marker found where this
  // session took no lock, or made by someone else since, is another
  // author's lock and stays.
  if (project && EntryOf(project)->path[0]) {
    const std::string marker = MarkerPathOf(EntryOf(project)->path);
    if (IsOwnProjectMarker(state, marker)) RemoveMarker(GetActiveWindow(), marker);
  }
  state.projectLocked = 0;
  state.lockedMarker[0] = 0;
}

int IsDocumentCheckedOut(HWND owner, RecordNode* document) {
  std::string user;
  if (!ReadMarker(MarkerPathOf(PathOf(document)), kDocumentMarkerBytes, &user, nullptr)) return 0;
  ShowAuthorMessage(owner, IDS_AUTHOR_DOC_CHECKED_OUT, 0, MB_OK | MB_ICONERROR, TitleOf(document).c_str(),
                    user.c_str());
  return 1;
}

int IsDocumentFree(HWND owner, AuthorState& state, RecordNode* document, bool allowOpenHere) {
  const std::string path = PathOf(document);
  if (allowOpenHere && IsOpenHere(state, path)) return 0;
  if (!FileExists(path)) {
    ShowAuthorMessage(owner, IDS_AUTHOR_DOC_GONE, 0, MB_OK | MB_ICONERROR, TitleOf(document).c_str());
    RecordNode* project = document->parent;
    if (state.selectedRecord == document) state.selectedRecord = nullptr;
    if (project) {
      DeleteFromLinkedList(&project->child, document, document, 0);
      // A failed save was shown; the file still names the document, which
      // is found gone again next time.
      if (!SaveCatalogueProject(owner, project)) return 1;
    }
    return 1;
  }
  // Only whether another program holds the document open is asked.
  const tsl::FileHandle file(tsl::OpenFileHandle(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) {
    ShowAuthorMessage(owner, IDS_AUTHOR_DOC_OPEN, 0, MB_OK | MB_ICONERROR, TitleOf(document).c_str());
    return 1;
  }
  return 0;
}

int AreProjectDocumentsFree(HWND owner, AuthorState& state, RecordNode* project, bool allowOpenHere) {
  if (!LoadProject(owner, project)) return 0;
  RecordNode* document = project->child;
  while (document) {
    RecordNode* next = document->next;
    const bool gone = !FileExists(PathOf(document));
    if (IsDocumentFree(owner, state, document, allowOpenHere)) {
      if (!gone) return 0;
      document = next;  // it left the project; the walk goes on behind it
      continue;
    }
    if (IsDocumentCheckedOut(owner, document)) return 0;
    document = next;
  }
  return 1;
}

int CheckOutDocument(HWND owner, AuthorState& state, RecordNode* document, const char* folder, const char* user) {
  RecordNode* project = document->parent;
  if (IsProjectLocked(owner, project) || IsDocumentCheckedOut(owner, document) ||
      IsDocumentFree(owner, state, document, false)) {
    return 0;
  }
  const std::string source = PathOf(document);
  const std::string destination = std::string(folder) + "\\" + FileNameOf(source);
  // A file of the document's name in the chosen folder may be the author's
  // own work (another document of that name, or an edited copy never
  // checked in): it is replaced only when the author says so. One holding
  // the document's very bytes is the copy already.
  const bool there = tsl::PathExists(destination);
  if (there && !tsl::FilesHaveSameBytes(source.c_str(), destination.c_str()) &&
      ShowAuthorMessage(owner, IDS_AUTHOR_CHECKOUT_REPLACE, IDS_AUTHOR_PRODUCT,
                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, destination.c_str(),
                        TitleOf(document).c_str()) != IDYES)
    return 0;
  // The copy in that folder is replaced whole; one marked read-only is
  // kept, and the author learns why.
  if (!tsl::CopyWholeFile(source, destination)) {
    ShowNotCopied(owner, source, destination);
    return 0;
  }
  const std::string marker = MarkerPathOf(source);
  const std::string where = folder;
  if (!WriteMarker(marker, user, &where)) {
    ShowAuthorMessage(owner, IDS_AUTHOR_MARKER_NOT_WRITTEN, 0, MB_OK | MB_ICONERROR, marker.c_str(),
                      tsl::SystemErrorText(GetLastError()).c_str());
    // Not checked out: a copy this check-out made goes again, so that
    // nobody edits a copy that can never be checked in.
    if (!there && !tsl::DeleteFileAt(destination.c_str()))
      ShowAuthorMessage(owner, IDS_AUTHOR_COPY_LEFT, 0, MB_OK | MB_ICONWARNING, destination.c_str(),
                        tsl::SystemErrorText(GetLastError()).c_str());
    return 0;
  }
  ShowAuthorMessage(owner, IDS_AUTHOR_CHECKED_OUT, IDS_AUTHOR_PRODUCT, MB_OK | MB_ICONINFORMATION,
                    TitleOf(document).c_str());
  return 1;
}

int CheckInDocument(HWND owner, AuthorState&, RecordNode* document, const char* folder, const char* user) {
  RecordNode* project = document->parent;
  if (IsProjectLocked(owner, project)) return 0;
  const std::string target = PathOf(document);
  const std::string marker = MarkerPathOf(target);
  std::string holder;
  if (!ReadMarker(marker, kDocumentMarkerBytes, &holder, nullptr)) {
    ShowAuthorMessage(owner, IDS_AUTHOR_ALREADY_IN, 0, MB_OK | MB_ICONWARNING, TitleOf(document).c_str());
    return 0;
  }
  if (holder != user) {
    ShowAuthorMessage(owner, IDS_AUTHOR_OTHER_USER, 0, MB_OK | MB_ICONERROR, holder.c_str());
    return 0;
  }
  const std::string source = std::string(folder) + "\\" + FileNameOf(target);
  // The project's document is replaced only by a whole copy: a failed copy
  // leaves it as it was and the document stays checked out.
  if (!tsl::CopyWholeFile(source, target)) {
    ShowNotCopied(owner, source, target);
    return 0;
  }
  RemoveMarker(owner, marker);
  ShowAuthorMessage(owner, IDS_AUTHOR_CHECKED_IN, IDS_AUTHOR_PRODUCT, MB_OK | MB_ICONINFORMATION,
                    TitleOf(document).c_str());
  return 1;
}

}  // namespace author
