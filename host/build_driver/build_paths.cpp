// The checks that keep a build's deletions and copies inside the output
// folder.
#include <cstring>

#include <vector>

#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "host/build_driver/build_driver.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"
#include "common/settings/program_folder.h"

namespace modbase {

std::string FullPathOf(const char* path) {
  if (!path || !*path) return {};
  // Short (8.3) and long spellings of one folder must compare equal.
  const std::string full = tsl::FullLongPath(path);
  return full.empty() ? std::string(path) : full;
}

namespace {

// The folders a build reads from: those of the documents and folders its
// contents layout names.
void CollectSourceFolders(RecordNode* record, std::vector<std::string>* folders) {
  for (; record; record = record->next) {
    if (record->type == REC_TOC_ITEM) {
      const auto* item = RecordData<TocItemData>(record);
      const std::string source(item->src, tsl::BoundedLength(item->src, sizeof(item->src)));
      if (!source.empty() && (item->module || item->item)) {
        const DWORD attributes = tsl::FileAttributesOf(source.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
          folders->push_back(source);
        else
          folders->push_back(tsl::DocumentFolder(source.c_str()));
      }
    }
    CollectSourceFolders(record->child, folders);
  }
}

}  // namespace

std::vector<std::string> ProgramFolders() {
  std::vector<std::string> folders;
  const std::string path = tsl::ModuleFilePath(g_instance);
  if (!path.empty()) folders.push_back(tsl::DocumentFolder(path.c_str()));
  char option[MAX_PATH] = "";
  if (ReadOptionPath(option, sizeof(option), "ProgramDir")) folders.push_back(option);
  return folders;
}

std::vector<std::string> KeptFolders(const char* projectPath,
                                     const std::vector<RecordNode*>& layouts) {
  std::vector<std::string> folders = ProgramFolders();
  if (projectPath && *projectPath) folders.push_back(tsl::DocumentFolder(projectPath));
  for (RecordNode* layout : layouts) CollectSourceFolders(layout, &folders);
  std::erase(folders, std::string());
  return folders;
}

}  // namespace modbase
