// The designer's records crossing to and from the host: every layout
// handed out or taken in is a copy, so the panes stay the only owners of
// the records they show.
#include <windows.h>

#include <algorithm>

#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/layout_designer/layout_internal.h"
#include "plugins/shared/plugin_module.h"

namespace tsldesigner {

namespace {

// A copy of one record with its properties and children, unlinked, its
// pane window forgotten.
RecordNode* CopyPane(RecordNode* record) {
  // Null comes back for a missing record, a missing host table or a failed copy, and the callers
  // treat these alike.
  CallbackTable* table = tslplugin::Table();
  if (!record || !table || !table->CopyLinkedList) return nullptr;
  RecordNode* after = record->next;
  // The host copies along the next links, so the record is unhooked for the call and hooked up
  // again right after; the source list ends up as it was.
  record->next = nullptr;
  RecordNode* copy = nullptr;
  table->CopyLinkedList(record, &copy, nullptr);
  record->next = after;
  if (copy) PaneFields(copy)->pane = nullptr;
  return copy;
}

// Takes over both records. Without a first there is no layout, so the second is freed here and the
// caller has nothing to clean up; a missing second gives a list of one.
RecordNode* Chain(RecordNode* first, RecordNode* second) {
  if (!first) {
    FreeRecordTree(second);
    return nullptr;
  }
  first->next = second;
  if (second) second->prev = first;
  return first;
}

bool IsPane(const LayoutFormat& format, const RecordNode* record) {
  return record && record->type == format.paneType;
}

}  // namespace

void FreeRecordTree(RecordNode* record) {
  CallbackTable* table = tslplugin::Table();
  // The host gets the address of this function's own parameter, so the caller's pointer is not
  // reset and must not be used again.
  if (record && table && table->DeleteAllFromLinkedList) table->DeleteAllFromLinkedList(&record);
}

RecordNode* NewPaneRecord(const PaneShape& shape, int32_t image, int32_t percent) {
  CallbackTable* table = tslplugin::Table();
  if (!table || !table->AllocateMemory) return nullptr;
  // The shape's size must cover the record together with its PaneData, as the percent is written
  // there below. The caller owns the new record.
  auto* record = static_cast<RecordNode*>(table->AllocateMemory(shape.size));
  if (!record) return nullptr;
  record->type = shape.type;
  record->image = image;
  record->order = shape.order;
  record->flags = RECORD_FIXED;
  PaneFields(record)->percent = std::clamp(percent, 0, 100);
  return record;
}

bool RegisterLayoutClasses(const LayoutFormat& format, HINSTANCE barModule) {
  // The frame's result is kept first and tested last, so the pane classes are registered even if
  // the frame class failed.
  const bool frame = RegisterFrameClass(format);
  return RegisterPaneClasses(format, barModule) && frame;
}

void UnregisterLayoutClasses(const LayoutFormat& format) {
  // Windows refuses to unregister a class that still has windows, so the frames must be destroyed
  // before this.
  for (const char* name : {format.frameClass, format.tocClass, format.barClass, format.childClass})
    UnregisterClassA(name, tslplugin::Instance());
}

RecordNode* CopyLayout(const LayoutFormat& format) {
  HWND frame = CurrentFrame();
  // Formats are compared by address: an equal copy of the frame's format does not count as the
  // same one.
  if (!frame || FormatOfFrame(frame) != &format) return nullptr;
  RecordNode* contents = CopyPane(PaneRecord(ContentsPaneOf(frame)));
  RecordNode* main = CopyPane(PaneRecord(MainPaneOf(frame)));
  return Chain(contents, main);
}

void SetLayout(const LayoutFormat& format, RecordNode* list) {
  HWND frame = CurrentFrame();
  if (!list || !frame || FormatOfFrame(frame) != &format) return;
  // Copies first: the list may be the one the panes show right now.
  RecordNode* first = IsPane(format, list) ? list : nullptr;
  // The second record counts only behind a valid first. A list that starts with some other type is
  // treated as having no panes at all.
  RecordNode* second = first && IsPane(format, first->next) ? first->next : nullptr;
  RecordNode* contents = CopyPane(first);
  RecordNode* main = CopyPane(second);
  if (!contents || !main) {
    // A list without both panes keeps the default's missing half.
    RecordNode* defaults = format.createPanes(contents ? PaneFields(contents)->percent
                                                       : kDefaultContentsPercent);
    // The default pair is split into two single records, so that either half can be used or freed
    // without dragging the other along its next link.
    RecordNode* defaultMain = defaults ? defaults->next : nullptr;
    if (defaults) defaults->next = nullptr;
    if (defaultMain) defaultMain->prev = nullptr;
    if (!contents) {
      contents = defaults;
    } else {
      FreeRecordTree(defaults);
    }
    if (!main) {
      main = defaultMain;
    } else {
      FreeRecordTree(defaultMain);
    }
  }
  // The defaults can fail too. The panes on show are still untouched at this point, so the frame
  // simply keeps its old layout.
  if (!contents || !main) {
    FreeRecordTree(contents);
    FreeRecordTree(main);
    return;
  }
  contents->image = kContentsPaneImage;
  main->image = kMainPaneImage;
  PaneFields(contents)->percent = std::clamp(PaneFields(contents)->percent, 0, 100);
  // The two shares add up to 100: contents of 30 leave 70, and an incoming 130 is first cut to 100
  // and leaves 0.
  PaneFields(main)->percent = 100 - PaneFields(contents)->percent;
  ShowPanes(frame, Chain(contents, main));
  // ShowPanes destroyed the old panes, and the keyboard focus can have gone with them.
  if (HWND focused = FocusedPane()) SetFocus(focused);
}

// The caller owns the returned list. The two pointers put into the request only look into it:
// otherFrame is its first record (contents), contentFrame its second (main), and both are null if
// the list could not be made.
RecordNode* CreateLayoutSettings(const LayoutFormat& format, LayoutRequest* request) {
  const int32_t percent = request ? std::clamp(request->percent, 0, 100) : kDefaultContentsPercent;
  RecordNode* list = format.createPanes(percent);
  if (request) {
    request->otherFrame = list;
    request->contentFrame = list ? list->next : nullptr;
  }
  return list;
}

}  // namespace tsldesigner
