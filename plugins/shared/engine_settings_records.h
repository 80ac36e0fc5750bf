// The settings records of an output engine whose viewer has two panes: the
// pane records (contents pane first, main pane second, each owning its
// property records), the engine's side of a project's link target window,
// and those properties. An engine gives the table of its types and what
// differs between engines (the attributes and defaults of its type data,
// its property pages); the record messages, the panes' creation and
// verification, and the labels are one for all of them. A plug-in whose
// records are plain property records (a contents style, an add-on) uses
// the same table with no pane and no target type (0).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "interfaces/record_types.h"
#include "interfaces/modbase.h"
#include "plugins/shared/plugin_records.h"

namespace tslplugin {

// One of the two panes: its record's image index and order, the property
// types it owns (made or verified in this order) and its label.
struct PaneKind {
  int32_t image;
  int32_t order;
  std::span<const int16_t> properties;
  UINT labelId;
};

struct EngineRecords {
  std::span<const RecordTypeInfo> types;
  // The pane records' type data begins with the pane window (run time only)
  // and the contents pane's share of the width in percent; the descriptor's
  // format holds the pane kind (image index) and that percent.
  int16_t paneType;
  PaneKind contentsPane;
  PaneKind mainPane;
  // Hangs below a project target record; labelled with the engine's name.
  int16_t targetType;
  UINT targetLabelId;
  // The attributes of every type but the pane's, with its descriptor's
  // format; documentPath is the project file being written (null when not
  // known), for paths kept relative to it. Answers FormatXmlAttributes: 0
  // when they did not fit size bytes.
  int (*writeAttributes)(char* out, size_t size, const RecordNode* record, const char* documentPath);
  // Answers the attribute parse: 0 when a value was cut to its field.
  int (*readAttributes)(RecordNode* record, const char* values);
  // The defaults of a new record of any type but the pane's; parent is the
  // record it is created under, or null.
  void (*setDefaults)(RecordNode* record, const RecordNode* parent);
  // Every message that is no record message (the property pages); null
  // answers 0.
  INT_PTR(*pageMessage)
  (int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
};

// Registers the handlers of the given types (all of them) with the table of
// EXTM_INIT.
void RegisterRecordTypes(const EngineRecords& records, std::initializer_list<int16_t> types);
void RegisterRecordTypes(const EngineRecords& records);

// A new record of the type (header set, unlinked), or null.
RecordNode* NewRecordOf(const EngineRecords& records, int16_t type);

// The record messages of every type (RECM_WRITE, RECM_READ, RECM_CREATE,
// RECM_VERIFY, RECM_GETLABEL); anything else goes to pageMessage.
INT_PTR EngineRecordMessage(const EngineRecords& records, int16_t type, HWND context,
                            UINT message, WPARAM wParam, LPARAM lParam);

// A pane with `percent` (clamped to 0..100) and its properties, or null.
RecordNode* NewPaneRecordOf(const EngineRecords& records, const PaneKind& kind, int32_t percent);
// The two default panes, contents pane first with `contentsPercent`, the
// main pane with the rest, chained; null (nothing left over) without memory.
RecordNode* CreatePaneRecords(const EngineRecords& records, int32_t contentsPercent);
// Creates the pane's missing properties and verifies the others.
void VerifyPaneRecord(const EngineRecords& records, RecordNode* pane);

struct PaneRecords {
  RecordNode* contents;
  RecordNode* main;
};
// The first contents pane and the first main pane of a settings list (either
// may be null); a list whose panes are all unmarked takes its head for the
// contents pane, as old projects order them.
PaneRecords FindPaneRecords(const EngineRecords& records, RecordNode* list);

// True for a target whose frame name is the browser's own ("_blank",
// "_top"): no window of a help viewer.
bool IsBrowserFrameTarget(const RecordNode* target);

// The defaults of an engine's target window record below `target`: the
// engine's module, item 1, included unless the target is the browser's own,
// placed at 10,10 and 80 by 120 units of the target designer.
template <typename TargetData>
void SetTargetWindowDefaults(TargetData* data, int32_t module, uint32_t includeFlag,
                             const RecordNode* target) {
  data->module = module;
  data->item = 1;
  data->attr = IsBrowserFrameTarget(target) ? 0u : includeFlag;
  data->x = 10;
  data->y = 10;
  data->width = 80;
  data->height = 120;
}

}  // namespace tslplugin
