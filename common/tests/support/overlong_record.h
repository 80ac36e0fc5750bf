// A record type of the tests' own whose values never fit a writer's
// buffer, as a record's would that holds more than a file can take: its
// RECM_WRITE fails the file being written (FailCutAttributes). Registered
// with a table, that table also makes one when a project file names its
// element, so that a project read from a file can hold it.
#pragma once

#include <windows.h>

#include "common/records/record_tree_write.h"
#include "interfaces/modbase.h"

namespace tsltest {

constexpr int kOverlongType = 29901;
inline const RecordDescriptor kOverlongDescriptor = {"overlong-note", "", 1};
inline CallbackTable* g_overlongTable = nullptr;

inline RecordNode* NewOverlongRecord(CallbackTable& table) {
  auto* record = static_cast<RecordNode*>(table.AllocateMemory(sizeof(RecordNode)));
  if (record) record->type = kOverlongType;
  return record;
}

inline INT_PTR CALLBACK OverlongRecordProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == RECM_WRITE) FailCutAttributes(reinterpret_cast<TagWriter*>(wParam));
  if (message == RECM_READ && g_overlongTable) return reinterpret_cast<INT_PTR>(NewOverlongRecord(*g_overlongTable));
  return 0;
}

// True when the type is registered with table.
inline bool RegisterOverlongRecord(CallbackTable& table) {
  g_overlongTable = &table;
  return table.RegisterRecordHandler(kOverlongType, nullptr, 0, OverlongRecordProc, &kOverlongDescriptor) != nullptr;
}

}  // namespace tsltest
