// Records made by hand for the writers' tests, from modbase's pool.
#pragma once

#include "host/tests/host_binding.h"

namespace modchmtest {

// A zeroed record of the type with dataSize bytes of data, appended to the
// list *head under parent.
inline RecordNode* NewRecord(hosttest::HostBinding& host, int type, size_t dataSize,
                             RecordNode* parent, RecordNode** head) {
  auto* record = static_cast<RecordNode*>(
      host.table.AllocateMemory(static_cast<int>(sizeof(RecordNode) + dataSize)));
  record->type = static_cast<int16_t>(type);
  host.table.AppendToLinkedList(head, parent, record, nullptr);
  return record;
}

}  // namespace modchmtest
