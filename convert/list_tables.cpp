#include "convert/list_tables.h"

bool FoldedPathList::Add(RecordNode** list, std::string_view path) {
  std::string key = FoldedNoCase(path);
  if (folded.count(key)) return false;
  auto* entry = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(OutputFileEntry)));
  // Not listed, but not on the list either: the caller goes on as if added.
  if (!entry) return true;
  entry->type = REC_OUTPUT_FILENAME;
  lstrcpynA(RecordData<OutputFileEntry>(entry)->path, std::string(path).c_str(),
            sizeof(OutputFileEntry::path));
  // The set holds what the entry holds, which a long path does not fit.
  folded.insert(FoldedNoCase(FieldText(RecordData<OutputFileEntry>(entry)->path)));
  AppendToLinkedList(list, nullptr, entry, last);
  head = *list;
  last = entry;
  return true;
}

void LinkBefore(RecordNode** head, RecordNode* node, RecordNode* following, RecordNode* last) {
  if (!following) {
    AppendToLinkedList(head, nullptr, node, last);
    return;
  }
  node->parent = nullptr;
  node->next = following;
  node->prev = following->prev;
  if (following->prev)
    following->prev->next = node;
  else
    *head = node;
  following->prev = node;
}

void ListEnd::Append(RecordNode** list, RecordNode* node) {
  AppendToLinkedList(list, nullptr, node, last);
  last = node;
  head = *list;
}
