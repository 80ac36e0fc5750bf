// The folder input: every file of a folder that some input proc reads
// becomes a document of its own, in the order the file system lists them.
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "host/build/build_resource.h"
#include "host/records/builtin_records.h"
#include "host/input/input_procs.h"
#include "host/modbase_internal.h"
#include "host/engine/standard_procs.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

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

// Visits the files of the folder in listing order with their full paths.
template <typename Visit>
void ForEachFile(const char* folder, Visit visit) {
  WIN32_FIND_DATAA found;
  const std::string pattern = FolderPattern(folder);
  const tsl::FindHandle search(tsl::FindFirstEntry(pattern.c_str(), &found));
  if (!search) return;
  const std::string base = pattern.substr(0, pattern.size() - 3);
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!visit(base + found.cFileName)) break;
  } while (tsl::FindNextEntry(search.get(), &found));
}

// One toc-item per file and accepting proc. The item holds the full path:
// readers open it as given, whatever the current folder is. It shares the
// folder item's properties and file layout (its style mappings), which
// stay the folder item's.
LRESULT CollectFolder(RecordNode* folderItem, RecordNode** list) {
  const auto* folder = RecordData<TocItemData>(folderItem);
  int made = 0;
  ForEachFile(folder->src, [&](const std::string& path) {
    const char* extension = ExtensionOf(path.c_str());
    for (ModuleEntry* entry = GetModulePntr(-1, 0); entry; entry = entry->next) {
      if (!Accepts(entry, extension)) continue;
      if (path.size() >= sizeof(TocItemData::src)) continue;
      RecordNode* item = NewRecord(REC_TOC_ITEM);
      if (!item) return false;
      item->image = folderItem->image;
      auto* data = RecordData<TocItemData>(item);
      data->module = entry->moduleNumber;
      data->item = entry->procId;
      data->attr = folder->attr;
      data->fileLayout = folder->fileLayout;
      data->headings = folder->headings;
      item->properties = folderItem->properties;
      memcpy(data->src, path.c_str(), path.size() + 1);
      AppendToLinkedList(list, nullptr, item, nullptr);
      ++made;
    }
    return true;
  });
  if (made) return 2;
  Report(REPORT_INFO, IDS_INPUT_DIR_EMPTY, reinterpret_cast<LPARAM>(folder->src));
  return 0;
}

}  // namespace

namespace modbase {

bool FindFirstAcceptedFile(const char* folder, std::string* path, ModuleEntry** proc) {
  bool found = false;
  ForEachFile(folder, [&](const std::string& file) {
    const char* extension = ExtensionOf(file.c_str());
    for (ModuleEntry* entry = GetModulePntr(-1, 0); entry; entry = entry->next) {
      if (!Accepts(entry, extension)) continue;
      *path = file;
      *proc = entry;
      found = true;
    }
    return !found;
  });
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
