// The proc of an add-on whose one property record, hung below a page's
// record, writes something into that page's body: the loader's messages
// (its name, order, page line, defaults) are the same for every such
// add-on; what the record is, and what it writes, is the add-on's.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "interfaces/modbase.h"
#include "plugins/shared/engine_settings_records.h"

namespace tslplugin {

struct AddonKind {
  const EngineRecords* records;
  int16_t type;
  // A string of the module: the add-on's name in the host's lists.
  UINT nameId;
  int32_t order;
  // EXTM_GETPAGEINFO: the record's line on the page's summary, into text (size
  // bytes); its length.
  int (*describe)(const RecordNode* record, char* text, size_t size);
  // EXTM_WRITEBODY: writes into the page being built; nothing without the record.
  void (*writeBody)(RecordNode* owner, BuildContext* context);
  // What RECM_VERIFY keeps in range in a record read from a project; null
  // when everything read is usable as it is.
  void (*verify)(RecordNode* record);
};

// The add-on's module messages (EXTM_INIT registers its record type).
LRESULT AddonMessage(const AddonKind& kind, LPARAM context, UINT message, WPARAM p1, LPARAM p2);

// The record messages of the add-on's record type.
INT_PTR AddonRecordMessage(const AddonKind& kind, HWND context, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tslplugin
