// The records of the frames layout and the frametarget record: what each
// answers to the record messages, and new frames and framesets.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <iterator>

#include "common/text/text_compare.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frameset_layout.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/engine/engine_records.h"
#include "interfaces/record_flags.h"

using namespace modbase;

namespace {

// Reads, writes, labels and creates the records of a frames layout. For each record type a
// descriptor and a field list form an attribute table, which its message handler uses for
// RECM_READ and RECM_WRITE. RegisterFrameRecordTypes ties the handlers to their types. New layouts
// start in CreateDefaultLayout, which builds frames through CreateFrameRecord and joins them under
// a frameset; new frames draw their names from one shared counter.
constexpr int32_t kFrameOrder = 410;
// Shared by frames read from a project and frames newly made, so both kinds behave alike.
constexpr uint32_t kFrameFlags = RECORD_SHOWFULL | RECORD_KEEPPAGE;
// The last build whose frames need the change of module in ReadFrame; the comparison includes this
// build itself.
constexpr int32_t kOldNavigationBuild = 513313;

// The placeholders and the entries of kFrameFields follow the same order with the same letters: s,
// d, d, X, d, d. A new attribute must be added to both at the same place; the same holds for the
// other three pairs.
const RecordDescriptor kFrameDescriptor = {
    "frame", "name=\"%s\" module=\"%d\" item=\"%d\" attr=\"#%X\" width=\"%d\" percent=\"%d\"",
    REC_FRAME};
const RecordDescriptor kBorderDescriptor = {"frame-border",
                                            "attr=\"#%X\" horz=\"%d\" vert=\"%d\"",
                                            REC_FRAME_BORDER};
const RecordDescriptor kFramesetDescriptor = {
    "frameset", "name=\"%s\" attr=\"#%X\" width=\"%d\" percent=\"%d\" type=\"%d\"", REC_FRAMESET};
const RecordDescriptor kFrameTargetDescriptor = {
    "frametarget", "module=\"%d\" item=\"%d\" attr=\"#%X\"", REC_FRAMETARGET};

const FieldSpec kFrameFields[] = {
    DATA_FIELD('s', FrameData, name, 0),
    DATA_FIELD('d', FrameData, module, 0),
    DATA_FIELD('d', FrameData, item, 0),
    DATA_FIELD('X', FrameData, attr, 0),
    DATA_FIELD('d', FrameData, width, 0),
    DATA_FIELD('d', FrameData, percent, 0),
};
const FieldSpec kBorderFields[] = {
    DATA_FIELD('X', FrameBorderData, attr, 0),
    DATA_FIELD('d', FrameBorderData, horz, 0),
    DATA_FIELD('d', FrameBorderData, vert, 0),
};
// The last attribute, "type", is kept in the record header's image and not in FramesetData,
// because image holds the split direction.
const FieldSpec kFramesetFields[] = {
    DATA_FIELD('s', FramesetData, name, 0),
    DATA_FIELD('X', FramesetData, attr, 0),
    DATA_FIELD('d', FramesetData, width, 0),
    DATA_FIELD('d', FramesetData, percent, 0),
    HEADER_FIELD('d', image),
};
const FieldSpec kFrameTargetFields[] = {
    DATA_FIELD('d', FrameTargetData, module, 0),
    DATA_FIELD('d', FrameTargetData, item, 0),
    DATA_FIELD('X', FrameTargetData, attr, 0),
};

// The tables stay below the descriptors and field lists they are built from, as objects in one
// source file are initialized from top to bottom.
const AttributeTable kFrameTable = MakeAttributeTable(kFrameDescriptor, kFrameFields);
const AttributeTable kBorderTable = MakeAttributeTable(kBorderDescriptor, kBorderFields);
const AttributeTable kFramesetTable = MakeAttributeTable(kFramesetDescriptor, kFramesetFields);
const AttributeTable kFrameTargetTable =
    MakeAttributeTable(kFrameTargetDescriptor, kFrameTargetFields);

// Names "Frame<n>" of the designer: the counter only grows while modbase
// is loaded.
int g_frameNameCounter = 1;

// Search callback that returns nonzero on a match. Frames and framesets share one set of names,
// compared without regard to case; other record types never match.
int TSL_API FindLayoutName(RecordNode* record, LPARAM name, LPARAM) {
  const char* text = reinterpret_cast<const char*>(name);
  if (record->type == REC_FRAME) return EqualNoCase(FieldText(RecordData<FrameData>(record)->name), text);
  if (record->type == REC_FRAMESET)
    return EqualNoCase(FieldText(RecordData<FramesetData>(record)->name), text);
  return 0;
}

// Tries numbers until the layout holds no such name. If the counter is 3 and "frame3" exists, the
// frame becomes "Frame4" and the counter stands at 5. Without a layout the first number is taken
// unchecked.
void NameNewFrame(RecordNode* frame, RecordNode* layout) {
  char name[36];
  do {
    snprintf(name, sizeof(name), "Frame%d", g_frameNameCounter++);
  } while (layout && FindInLinkedList(layout, FindLayoutName, reinterpret_cast<LPARAM>(name), 0));
  CopyText(RecordData<FrameData>(frame)->name, name);
}

bool ParentIsFrameset(const TagReader* reader) {
  return reader->parent && reader->parent->type == REC_FRAMESET;
}

RecordNode* ReadFrame(TagReader* reader) {
  // Only the outermost record of a layout is fixed; a frame inside a frameset is not.
  // CreateDefaultLayout sets the flag by the same rule.
  const uint32_t outermost = ParentIsFrameset(reader) ? 0u : static_cast<uint32_t>(RECORD_FIXED);
  RecordNode* record = ReadAttributes(
      kFrameTable, NewEngineRecord(REC_FRAME, sizeof(FrameData), 46, kFrameFlags | outermost, kFrameOrder),
      reinterpret_cast<WPARAM>(reader));
  if (!record) return nullptr;
  auto* data = RecordData<FrameData>(record);
  // The navigation procs moved from the professional contents module to
  // the standard one after that build.
  if (reader->build <= kOldNavigationBuild && data->module == MODULE_MODTOCPLUS &&
      (data->item == 5 || data->item == 6)) {
    data->module = MODULE_MODTOC;
    // Only items 5 and 6 reach this line: 5 becomes 2 and 6 becomes 3.
    data->item = data->item == 5 ? 2 : 3;
  }
  return record;
}

RecordNode* ReadFrameset(TagReader* reader) {
  const uint32_t outermost = ParentIsFrameset(reader) ? 0u : static_cast<uint32_t>(RECORD_FIXED);
  RecordNode* record = ReadAttributes(
      kFramesetTable,
      NewEngineRecord(REC_FRAMESET, sizeof(FramesetData), 0, RECORD_CONTAINER | outermost, kFrameOrder),
      reinterpret_cast<WPARAM>(reader));
  if (!record) return nullptr;
  // Every value but FRAMESET_ABOVE_BELOW, a missing type included, becomes side by side. The page
  // writer compares image values to merge nested framesets of one direction, so only the two known
  // values may remain.
  if (record->image != FRAMESET_ABOVE_BELOW) record->image = FRAMESET_SIDE_BY_SIDE;
  return record;
}

// Used for reading and for RECM_CREATE, so the header values agree. The default attributes are set
// only in RECM_CREATE; a border being read takes its values from the project.
RecordNode* NewBorder() {
  return NewEngineRecord(REC_FRAME_BORDER, sizeof(FrameBorderData), 40, RECORD_KEEPPAGE, 102);
}

RecordNode* NewFrameTarget() {
  return NewEngineRecord(REC_FRAMETARGET, sizeof(FrameTargetData), 46, RECORD_HASMENU | RECORD_SHOWFULL, 101);
}

}  // namespace

extern "C" {

INT_PTR CALLBACK DoFrameMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  // The property page gets each message first; the switch sees only what it leaves unanswered.
  if (INT_PTR page = 0; FramePageMessage(REC_FRAME, context, message, wParam, lParam, &page)) return page;
  switch (message) {
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadFrame(reinterpret_cast<TagReader*>(wParam)));
    case RECM_WRITE:
      WriteAttributes(kFrameTable, wParam, lParam);
      return 0;
    case RECM_GETLABEL:
      if (RecordNode* record = LabelledRecord(lParam))
        SetRecordLabel(lParam, RecordData<FrameData>(record)->name);
      return 0;
    case RECM_VERIFY:
      // For this message context carries the frame record, not a window.
      if (auto* frame = reinterpret_cast<RecordNode*>(context)) {
        // Completes a frame that was read without a border. Without one the page writer would turn
        // scrolling off for the frame. The frame's proc then adds the records it needs itself.
        EnsurePropertyRecord(frame, REC_FRAME_BORDER, 0);
        const FrameData* data = RecordData<FrameData>(frame);
        SendToProc(data->module, data->item, 0, EXTM_ENSURERECORDS,
                   reinterpret_cast<WPARAM>(frame), 0);
      }
      return 0;
    default:
      return 0;
  }
}

// Unlike the other three handlers this one asks no property page and has no RECM_CREATE; new
// framesets come from CreateFramesetRecord.
INT_PTR CALLBACK DoFrameSetMsgs(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadFrameset(reinterpret_cast<TagReader*>(wParam)));
    case RECM_WRITE:
      WriteAttributes(kFramesetTable, wParam, lParam);
      return 0;
    case RECM_GETLABEL:
      if (RecordNode* record = LabelledRecord(lParam))
        SetRecordLabel(lParam, RecordData<FramesetData>(record)->name);
      return 0;
    default:
      return 0;
  }
}

INT_PTR CALLBACK DoBorderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  if (INT_PTR page = 0; FramePageMessage(REC_FRAME_BORDER, context, message, wParam, lParam, &page)) return page;
  switch (message) {
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadAttributes(kBorderTable, NewBorder(), wParam));
    case RECM_WRITE:
      WriteAttributes(kBorderTable, wParam, lParam);
      return 0;
    case RECM_CREATE: {
      // The frame may be null; the border is then returned without being attached, and the caller
      // has to keep it.
      auto* frame = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* record = NewBorder();
      if (!record) return 0;
      auto* data = RecordData<FrameBorderData>(record);
      // The margins of 1 are only stored: the page gets them once BORDER_FIXED_HORZ or
      // BORDER_FIXED_VERT is set, and neither is set here.
      data->attr = BORDER_RESIZABLE;
      data->horz = 1;
      data->vert = 1;
      // The border goes into the frame's properties, not its children, because FindProperty has to
      // find it there.
      if (frame) AppendProperty(&frame->properties, frame, record, nullptr);
      return reinterpret_cast<INT_PTR>(record);
    }
    default:
      return 0;
  }
}

INT_PTR CALLBACK DoFrameTargetMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  if (INT_PTR page = 0; FramePageMessage(REC_FRAMETARGET, context, message, wParam, lParam, &page)) return page;
  switch (message) {
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadAttributes(kFrameTargetTable, NewFrameTarget(), wParam));
    case RECM_WRITE:
      WriteAttributes(kFrameTargetTable, wParam, lParam);
      return 0;
    case RECM_GETLABEL:
      // The label is a fixed text from the resources, so it does not depend on the record's
      // fields.
      SetRecordLabel(lParam, LoadModbaseString(IDS_FRAMETARGET_LABEL).c_str());
      return 0;
    case RECM_CREATE: {
      auto* parent = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* record = NewFrameTarget();
      if (!record) return 0;
      auto* data = RecordData<FrameTargetData>(record);
      // A new target starts out pointing to a window of the browser engine, which is why
      // FRAMETARGET_INCLUDED is set along with the module and item.
      data->module = MODULE_MODBASE;
      data->item = 7;
      data->attr = FRAMETARGET_INCLUDED;
      // Unlike a border, a frametarget becomes a child of its parent record. With no parent it is
      // returned unattached.
      if (parent) AppendToLinkedList(&parent->child, parent, record, nullptr);
      return reinterpret_cast<INT_PTR>(record);
    }
    default:
      return 0;
  }
}

}  // extern "C"

namespace modbase {

void RegisterFrameRecordTypes() {
  // The handlers keep working with the descriptors passed here by address, so these must be
  // objects that last as long as the module.
  RegisterRecordHandler(REC_FRAME, g_instance, 4009, DoFrameMsgs, &kFrameDescriptor);
  RegisterRecordHandler(REC_FRAME_BORDER, g_instance, 4004, DoBorderMsgs, &kBorderDescriptor);
  RegisterRecordHandler(REC_FRAMESET, g_instance, 0, DoFrameSetMsgs, &kFramesetDescriptor);
  RegisterRecordHandler(REC_FRAMETARGET, g_instance, 4040, DoFrameTargetMsgs,
                        &kFrameTargetDescriptor);
}

RecordNode* CreateFrameRecord(int module, int item, int percent, uint32_t flags,
                              RecordNode* layout) {
  RecordNode* frame = NewEngineRecord(REC_FRAME, sizeof(FrameData), 46, kFrameFlags | flags, kFrameOrder);
  if (!frame) return nullptr;
  auto* data = RecordData<FrameData>(frame);
  data->percent = percent;
  data->module = module;
  data->item = item;
  // The frame has its module, item, share, name and border before its proc is called, so the
  // proc's defaults are added to a frame that is otherwise ready.
  NameNewFrame(frame, layout);
  DoBorderMsgs(nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(frame));
  SendToProc(module, item, 0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  return frame;
}

// The caller must pass RECORD_CONTAINER itself, which ReadFrameset adds on its own. The name is
// also left to the caller.
RecordNode* CreateFramesetRecord(int percent, uint32_t flags) {
  RecordNode* frameset =
      NewEngineRecord(REC_FRAMESET, sizeof(FramesetData), FRAMESET_SIDE_BY_SIDE, flags, kFrameOrder);
  if (!frameset) return nullptr;
  RecordData<FramesetData>(frameset)->percent = percent;
  return frameset;
}

RecordNode* CreateDefaultLayout(LayoutRequest* request) {
  const std::string main = LoadModbaseString(IDS_FRAME_MAIN);
  // No request, or one without another module, asks for a single frame that fills the window. In
  // that case otherFrame is left as it was.
  if (!request || request->module == 0) {
    RecordNode* frame = CreateFrameRecord(MODULE_MODBASE, 2, 100, RECORD_FIXED);
    if (!frame) return nullptr;
    // Replaces the "Frame<n>" name given on creation; the number it used is not given out again.
    CopyText(RecordData<FrameData>(frame)->name, main);
    if (request) request->contentFrame = frame;
    return frame;
  }
  RecordNode* frameset = CreateFramesetRecord(100, RECORD_FIXED | RECORD_CONTAINER);
  if (!frameset) return nullptr;
  // The share belongs to the first pane, whichever frame that is. With percent 25 and the content
  // second, the other frame gets 25 and the content 75.
  const int first = request->percent, second = 100 - request->percent;
  RecordNode* content = CreateFrameRecord(MODULE_MODBASE, 2, request->contentFirst ? first : second, 0);
  RecordNode* other = CreateFrameRecord(request->module, request->item,
                                        request->contentFirst ? second : first, 0);
  // The layout is made whole or not at all. Nothing is linked together yet, so each record that
  // exists has to be deleted separately.
  if (!content || !other) {
    if (content) DeleteAllFromLinkedList(&content);
    if (other) DeleteAllFromLinkedList(&other);
    DeleteAllFromLinkedList(&frameset);
    return nullptr;
  }
  CopyText(RecordData<FrameData>(content)->name, main);
  CopyText(RecordData<FrameData>(other)->name, "toc");
  RecordNode* firstPane = request->contentFirst ? content : other;
  RecordNode* secondPane = request->contentFirst ? other : content;
  // The order of the two calls sets the order of the panes and must agree with the shares given
  // above.
  AppendToLinkedList(&frameset->child, frameset, firstPane, nullptr);
  AppendToLinkedList(&frameset->child, frameset, secondPane, nullptr);
  char name[36];
  // Joins the final names, so both frames must be renamed first. With "main" as the loaded text
  // the result is "main_toc", or "toc_main" when the content is second; a longer result is cut to
  // 35 bytes.
  snprintf(name, sizeof(name), "%s_%s", RecordData<FrameData>(firstPane)->name,
           RecordData<FrameData>(secondPane)->name);
  CopyText(RecordData<FramesetData>(frameset)->name, name);
  // The two pointers are set only on success. Both frames already hang under the returned
  // frameset, so deleting that deletes them too.
  request->otherFrame = other;
  request->contentFrame = content;
  return frameset;
}

}  // namespace modbase
