// Reading a program's header file for its context ids. Each id with a
// number becomes a context string of the header file record, keeping the
// topic the author gave the same name before; the number itself is read
// again whenever it is needed, as the program may have changed it. A file
// that cannot be read or declares too many ids is reported.
#include <windows.h>

#include "common/files/context_header_file.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

RecordNode* FindByName(RecordNode* first, const char* name) {
  for (RecordNode* record = first; record; record = record->next) {
    if (CompareAsciiNoCase(RecordData<ZepContextStringData>(record)->name, name) == 0) return record;
  }
  return nullptr;
}

void Report(UINT id, const char* path, int count = 0) {
  if (!g_table.ReportMessage) return;
  g_table.ReportMessage(REPORT_WARNING, g_instance, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id)), path,
                        count);
}

}  // namespace

uint32_t ReadContextNumber(const RecordNode* context) {
  if (!context || context->type != REC_ZEP_CONTEXTSTRING || !context->parent ||
      context->parent->type != REC_ZEP_HEADERFILE)
    return 0;
  const char* name = RecordData<ZepContextStringData>(context)->name;
  uint32_t found = 0;
  tsl::ForEachContextHeaderNumber(RecordData<ZepHeaderFileData>(context->parent)->href, nullptr,
                                  [&](const char* declared, uint32_t number) {
                                    if (CompareAsciiNoCase(declared, name) != 0) return true;
                                    found = number;
                                    return false;
                                  });
  return found;
}

int ReadHeaderFileContexts(KitContext& context, RecordNode* file) {
  if (!file || file->type != REC_ZEP_HEADERFILE) return 0;
  const char* path = RecordData<ZepHeaderFileData>(file)->href;
  // The author's assignments stay until the file can be read again.
  RecordNode* before = file->child;
  file->child = nullptr;
  for (RecordNode* record = before; record; record = record->next) record->parent = nullptr;
  int count = 0;
  bool readFailed = false;
  const bool opened = tsl::ForEachContextHeaderNumber(path, &readFailed, [&](const char* name, uint32_t) {
    if (count == kMaxHeaderContexts) {
      Report(IDS_HEADER_TOO_MANY, path, kMaxHeaderContexts);
      return false;
    }
    RecordNode* contextString = NewKitRecord(context, REC_ZEP_CONTEXTSTRING);
    if (!contextString) return false;
    auto* data = RecordData<ZepContextStringData>(contextString);
    SetField(data->name, kHeaderContextNameChars + 1, name);
    if (RecordNode* old = FindByName(before, data->name)) {
      data->topic = RecordData<ZepContextStringData>(old)->topic;
      MovePendingReferences(context, old, contextString);
    }
    AppendChild(file, contextString);
    ++count;
    return true;
  });
  if (!opened) {
    file->child = before;
    for (RecordNode* record = before; record; record = record->next) record->parent = file;
    Report(IDS_HEADER_UNREADABLE, path);
    return 0;
  }
  if (readFailed) Report(IDS_HEADER_UNREADABLE, path);
  g_table.DeleteAllFromLinkedList(&before);
  if (file->child) file->flags |= RECORD_CONTAINER;
  SortChildrenByLabel(file);
  return count;
}

}  // namespace kit
