// The folder input: every file of a folder that some input proc reads
// becomes a document of its own, in the order the file system lists them.
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "host/build_driver/build_resource.h"
#include "host/records/builtin_records.h"
#include "host/input/input_procs.h"
#include "host/modbase_internal.h"
#include "host/engine/standard_procs.h"
#include "common/files/folder_entries.h"
#include "common/text/system_error_text.h"

using namespace modbase;

namespace {

const char* const kFolderItem[] = {"<dir>", nullptr};

std::string FolderPattern(const char* folder) {
  std::string pattern = folder;
  if (!pattern.empty() && !tsl::IsPathSeparator(pattern.back())) pattern += '\\';
  return pattern + "*.*";
}

bool Accepts(const ModuleEntry* entry, const char* extension) {
  return entry->kind == PROC_KIND_INPUT && entry->proc &&
         entry->proc(0, EXTM_ACCEPTSITEM, 0, reinterpret_cast<LPARAM>(extension)) != 0;
}

// Visits the files of the folder in listing order with their full paths
// until visit answers false; ERROR_SUCCESS when the folder was listed to
// its end (a folder that is not there has no files), else why not.
template <typename Visit>
[[nodiscard]] DWORD ForEachFile(const char* folder, Visit visit) {
  const std::string pattern = FolderPattern(folder);
  const std::string base = pattern.substr(0, pattern.size() - 3);
  const DWORD listing = tsl::ListFolder(pattern.c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    return visit(base + found.cFileName);
  });
  return listing == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : listing;
}

// One toc-item per file and accepting proc. The item holds the full path:
// readers open it as given, whatever the current folder is. It shares the
// folder item's properties and file layout (its style mappings), which
// stay the folder item's. A folder not listed to its end, or items memory
// ran out for, give none: the build would miss documents without a word.
LRESULT CollectFolder(RecordNode* folderItem, RecordNode** list) {
  const auto* folder = RecordData<TocItemData>(folderItem);
  RecordNode* made = nullptr;
  DWORD fault = ERROR_SUCCESS;
  const DWORD listing = ForEachFile(folder->src, [&](const std::string& path) {
    const char* extension = ExtensionOf(path.c_str());
    for (ModuleEntry* entry = GetModulePntr(-1, 0); entry; entry = entry->next) {
      if (!Accepts(entry, extension)) continue;
      if (path.size() >= sizeof(TocItemData::src)) continue;
      RecordNode* item = NewRecord(REC_TOC_ITEM);
      if (!item) {
        fault = ERROR_NOT_ENOUGH_MEMORY;
        return false;
      }
      item->image = folderItem->image;
      auto* data = RecordData<TocItemData>(item);
      data->module = entry->moduleNumber;
      data->item = entry->procId;
      data->attr = folder->attr;
      data->fileLayout = folder->fileLayout;
      data->headings = folder->headings;
      item->properties = folderItem->properties;
      memcpy(data->src, path.c_str(), path.size() + 1);
      AppendToLinkedList(&made, nullptr, item, nullptr);
    }
    return true;
  });
  if (fault == ERROR_SUCCESS) fault = listing;
  if (fault != ERROR_SUCCESS) {
    // The items share the folder item's lists, which stay the folder's.
    for (RecordNode* item = made; item; item = item->next) {
      auto* data = RecordData<TocItemData>(item);
      data->fileLayout = nullptr;
      data->headings = nullptr;
      item->properties = nullptr;
    }
    DeleteAllFromLinkedList(&made);
    const std::string reason = tsl::SystemErrorText(fault);
    Report(REPORT_ERROR, IDS_INPUT_DIR_NOT_LISTED, folder->src,
           reason);
    return 0;
  }
  if (!made) {
    Report(REPORT_INFO, IDS_INPUT_DIR_EMPTY, folder->src);
    return 0;
  }
  while (RecordNode* item = made) {
    made = item->next;
    AppendToLinkedList(list, nullptr, item, nullptr);
  }
  return 2;
}

}  // namespace

namespace modbase {

bool FindFirstAcceptedFile(const char* folder, std::string* path, ModuleEntry** proc) {
  bool found = false;
  const DWORD listing = ForEachFile(folder, [&](const std::string& file) {
    const char* extension = ExtensionOf(file.c_str());
    for (ModuleEntry* entry = GetModulePntr(-1, 0); entry; entry = entry->next) {
      if (!Accepts(entry, extension)) continue;
      *path = file;
      *proc = entry;
      found = true;
    }
    return !found;
  });
  // The listing ends at the first accepted file, so one that stopped short
  // found none before the stop: the folder's first may lie beyond, and the
  // author is told why the note and the styles have none to come from
  // rather than being left to take the folder for one without documents.
  if (listing != ERROR_SUCCESS) {
    const std::string reason = tsl::SystemErrorText(listing);
    Report(REPORT_WARNING, IDS_INPUT_DIR_FIRST_NOT_LISTED, folder,
           reason);
  }
  return found;
}

}  // namespace modbase

extern "C" LRESULT TSL_API InputDirProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_GETNAME:
      return AnswerText(IDS_INPUT_DIR_NAME, p1, p2);
    case EXTM_GETNOTE: {
      std::string path;
      ModuleEntry* proc = nullptr;
      if (!p2 || !FindFirstAcceptedFile(reinterpret_cast<const char*>(p2), &path, &proc)) return 1;
      if (p1) lstrcpynA(reinterpret_cast<char*>(p1), path.c_str(), MAX_PATH);
      return 0;
    }
    case EXTM_ACCEPTSITEM:
      return IsExtensionIn(reinterpret_cast<const char*>(p2), kFolderItem) ? 1 : 0;
    case EXTM_SCANINPUT: {
      auto* request = reinterpret_cast<ScanInputRequest*>(p2);
      if (!request || !request->path || !g_table->IsTocEditorHost || g_table->IsTocEditorHost() != 1)
        return 0;
      std::string path;
      ModuleEntry* proc = nullptr;
      if (!FindFirstAcceptedFile(request->path, &path, &proc)) return 0;
      ScanInputRequest forwarded = *request;
      forwarded.path = path.c_str();
      return proc->proc(context, EXTM_SCANINPUT, p1, reinterpret_cast<LPARAM>(&forwarded));
    }
    case EXTM_COLLECTINPUT:
      return p1 && p2 ? CollectFolder(reinterpret_cast<RecordNode*>(p1),
                                      reinterpret_cast<RecordNode**>(p2))
                      : 0;
    default:
      return 0;
  }
}
