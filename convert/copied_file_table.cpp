#include "convert/copied_file_table.h"

#include <utility>

#include "common/text/text_compare.h"
#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"

void CopiedFileTable::Rebuild(RecordNode* list) {
  // What the build read once (the page scripts' folder, its pictures'
  // verdicts) does not come from the list: a build whose list is still
  // empty, and so read afresh at every question, keeps it all the same.
  std::string folder = std::move(scriptFolder);
  const bool folderRead = scriptFolderRead;
  std::unordered_map<std::string, bool> pictures = std::move(readablePictures);
  *this = CopiedFileTable();
  scriptFolder = std::move(folder);
  scriptFolderRead = folderRead;
  readablePictures = std::move(pictures);
  head = list;
  for (RecordNode* record = list; record; record = record->next) Index(record);
}

void CopiedFileTable::Index(RecordNode* record) {
  const CopiedFileEntry* entry = RecordData<CopiedFileEntry>(record);
  // An entry of a source found missing (or of a word said once) is no copy.
  if (!(record->flags & COPIEDFILE_MISSING_SOURCE)) {
    bySource[FoldedNoCase(FieldText(entry->source))].push_back(record);
    byChecksum[static_cast<uint32_t>(record->order)].push_back(record);
    outputs.insert(FoldedNoCase(FieldText(entry->output)));
  } else {
    missing.insert(FoldedNoCase(FieldText(entry->source)));
  }
  last = record;
}
