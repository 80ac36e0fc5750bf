/*
 * Answers the record messages of an output engine from the EngineRecords table passed to each
 * call; nothing is kept here between calls. EngineRecordMessage casts the message parameters and
 * hands the work to one helper per message. Pane records are written and read here, since their
 * data is alike for every engine, while other types go through the table's function pointers. The
 * image number in a record's header tells which pane it is, so it must be set before the pane's
 * properties are verified.
 */
#include "plugins/shared/engine_settings_records.h"

#include <commctrl.h>

#include <algorithm>

#include "common/files/buffered_file.h"
#include "common/records/record_tree_write.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "common/text/string_resource.h"
#include "plugins/shared/plugin_module.h"

namespace tslplugin {

namespace {

// The pane records' type data as every engine lays it out.
struct PaneHead {
  // Not used in this code, but it has to stay in front so that percent lies where
  // RecordData<PaneHead> looks for it.
  HWND pane;
  int32_t percent;
};

// A pane's own page holds only the viewer's picture, which its static
// sizes to itself: it stands in the middle of the page, however large the
// host makes the page.
void CentrePanePicture(HWND page) {
  // The first child is taken for the picture, so no other control may come before it on the page.
  HWND picture = GetWindow(page, GW_CHILD);
  if (!picture) return;
  RECT area{}, own{};
  GetClientRect(page, &area);
  GetWindowRect(picture, &own);
  // A page 200 wide and a picture 120 wide give 40. A picture 300 wide would give -50, which
  // becomes 0 so that its left edge stays in view.
  const int left = std::max<int>(0, (area.right - (own.right - own.left)) / 2);
  const int top = std::max<int>(0, (area.bottom - (own.bottom - own.top)) / 2);
  SetWindowPos(picture, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const RecordTypeInfo* InfoOf(const EngineRecords& records, int16_t type) {
  return FindRecordTypeInfo(records.types, type);
}

// Null and any image other than the contents pane's count as the main pane, so callers get a kind
// in every case.
const PaneKind& KindOf(const EngineRecords& records, const RecordNode* pane) {
  return pane && pane->image == records.contentsPane.image ? records.contentsPane
                                                           : records.mainPane;
}

void WriteRecord(const EngineRecords& records, TagWriter* writer, const RecordNode* record) {
  char* out = writer->attributes;
  // Emptied first, so that the early return for a type without table entry leaves no text of an
  // earlier record behind.
  out[0] = 0;
  if (record->type != records.paneType) {
    if (!records.writeAttributes(out, kTagAttributeBytes, record, writer->file ? writer->file->path : nullptr))
      FailCutAttributes(writer);
    return;
  }
  const RecordTypeInfo* info = InfoOf(records, record->type);
  if (!info) return;
  // A pane's attributes are two numbers, which the writer's buffer always holds.
  (void)FormatXmlAttributes(out, kTagAttributeBytes, info->descriptor->format, record->image,
                            RecordData<PaneHead>(record)->percent);
}

// Without a reader the result is the new record as NewRecordOf made it, with no attributes
// applied. A cut value is reported, but the record is still returned.
RecordNode* ReadRecord(const EngineRecords& records, int16_t type, const TagReader* reader) {
  RecordNode* record = NewRecordOf(records, type);
  if (!record || !reader) return record;
  if (type != records.paneType) {
    ReportIfCut(reader, records.readAttributes(record, reader->token));
    return record;
  }
  // Preset to the main pane, the kind that also stands for an unknown image.
  int32_t image = records.mainPane.image;
  ReportIfCut(reader, ParseXmlAttributesBounded(reader->token, InfoOf(records, type)->descriptor->format,
                                                &image, &RecordData<PaneHead>(record)->percent));
  // Anything but the contents pane's kind is read as the main pane.
  const PaneKind& kind =
      image == records.contentsPane.image ? records.contentsPane : records.mainPane;
  // Image and order are both taken from the table, so an unknown image number is not carried on
  // and the order matches the kind.
  record->image = kind.image;
  record->order = kind.order;
  return record;
}

RecordNode* CreateRecord(const EngineRecords& records, int16_t type, RecordNode* parent) {
  if (type == records.paneType) return nullptr;  // the engine makes the panes
  RecordNode* record = NewRecordOf(records, type);
  if (!record) return nullptr;
  // The defaults are set before the record is linked, so the parent has to be passed along for
  // those that depend on it.
  records.setDefaults(record, parent);
  if (parent) {
    // A target record joins the parent's child list; the other types become properties of the
    // parent. Without a parent the record is returned unlinked.
    if (type == records.targetType)
      Table()->AppendToLinkedList(&parent->child, parent, record, nullptr);
    else
      AppendPropertyTo(parent, record);
  }
  return record;
}

// Answers 1 for the pane and target types even when the request brings no text buffer, and 0 for
// other types, which have no label in the table.
INT_PTR Label(const EngineRecords& records, int16_t type, const RecordNode* record,
              LPARAM info) {
  UINT id = 0;
  if (type == records.paneType)
    id = KindOf(records, record).labelId;
  else if (type == records.targetType)
    id = records.targetLabelId;
  else
    return 0;
  auto* display = reinterpret_cast<NMTVDISPINFOA*>(info);  // ansi: record text request
  if (display && display->item.pszText)
    LoadStringUtf8(Instance(), id, display->item.pszText, display->item.cchTextMax);
  return 1;
}

}  // namespace

void RegisterRecordTypes(const EngineRecords& records, std::initializer_list<int16_t> types) {
  for (int16_t type : types) {
    // A type the table does not hold is passed over and the rest are still registered.
    if (const RecordTypeInfo* info = InfoOf(records, type))
      RegisterRecordType(info->shape.type, info->dialogId, info->proc, info->descriptor);
  }
}

void RegisterRecordTypes(const EngineRecords& records) { RegisterRecordTypes(records.types); }

RecordNode* NewRecordOf(const EngineRecords& records, int16_t type) {
  return NewRecordOf(records.types, type);
}

// For RECM_VERIFY and RECM_GETLABEL the context is a record disguised as a window handle; for page
// messages it is a real window. Only the message tells which, so the cast below must not be used
// outside the record messages.
INT_PTR EngineRecordMessage(const EngineRecords& records, int16_t type, HWND context,
                            UINT message, WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<RecordNode*>(context);
  switch (message) {
    case RECM_WRITE:
      // The writer hands the record over in lParam, not as the context.
      if (lParam && wParam)
        WriteRecord(records, reinterpret_cast<TagWriter*>(wParam),
                    reinterpret_cast<const RecordNode*>(lParam));
      return 0;
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(
          ReadRecord(records, type, reinterpret_cast<const TagReader*>(wParam)));
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(
          CreateRecord(records, type, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      if (type == records.paneType && record) VerifyPaneRecord(records, record);
      return 0;
    case RECM_GETLABEL:
      return Label(records, type, record, lParam);
    case WM_INITDIALOG:
    case WM_SIZE:
      // Breaks rather than returns, so the engine's pageMessage also gets these two messages.
      if (type == records.paneType) CentrePanePicture(context);
      break;
    default:
      break;
  }
  return records.pageMessage ? records.pageMessage(type, context, message, wParam, lParam) : 0;
}

RecordNode* NewPaneRecordOf(const EngineRecords& records, const PaneKind& kind,
                            int32_t percent) {
  RecordNode* pane = NewRecordOf(records, records.paneType);
  if (!pane) return nullptr;
  // Set before VerifyPaneRecord, which picks the property list by the image; with the image still
  // unset, a contents pane could get the main pane's properties.
  pane->image = kind.image;
  pane->order = kind.order;
  RecordData<PaneHead>(pane)->percent = std::clamp(percent, 0, 100);
  VerifyPaneRecord(records, pane);
  return pane;
}

// Both shares are clamped separately in NewPaneRecordOf: 33 gives 33 and 67, while 120 gives 100
// and, from -20, 0.
RecordNode* CreatePaneRecords(const EngineRecords& records, int32_t contentsPercent) {
  RecordNode* contents = NewPaneRecordOf(records, records.contentsPane, contentsPercent);
  RecordNode* main = NewPaneRecordOf(records, records.mainPane, 100 - contentsPercent);
  if (!contents || !main) {
    // Reached when at least one pane is missing. The two are not linked yet, so each is deleted as
    // a list of its own.
    for (RecordNode* pane : {contents, main}) {
      if (pane) Table()->DeleteAllFromLinkedList(&pane);
    }
    return nullptr;
  }
  contents->next = main;
  main->prev = contents;
  return contents;
}

void VerifyPaneRecord(const EngineRecords& records, RecordNode* pane) {
  for (int16_t type : KindOf(records, pane).properties) EnsureRecordUnder(pane, type);
}

PaneRecords FindPaneRecords(const EngineRecords& records, RecordNode* list) {
  PaneRecords panes{};
  for (RecordNode* r = list; r; r = r->next) {
    // The list may hold other records between the panes; they are skipped, and later panes of a
    // kind already found are ignored.
    if (r->type != records.paneType) continue;
    if (r->image == records.contentsPane.image && !panes.contents) panes.contents = r;
    if (r->image != records.contentsPane.image && !panes.main) panes.main = r;
  }
  if (!panes.contents && list && list->type == records.paneType) panes.contents = list;
  return panes;
}

bool IsBrowserFrameTarget(const RecordNode* target) {
  return target && target->type == REC_TARGET && RecordData<TargetData>(target)->name[0] == '_';
}

}  // namespace tslplugin
