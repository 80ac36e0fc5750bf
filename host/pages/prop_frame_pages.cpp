// Pages of the frames layout's records: a frame's name and the proc that
// fills it, its border (resizing, scroll bars, margins, a fixed size, and
// whether the frameset that holds it shows borders), and a target's
// inclusion in browser builds.
#include <windows.h>

#include <initializer_list>

#include "host/engine/frameset_layout.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"

namespace modbase {

namespace {

// Limits both the edit field and the buffer that reads it; the buffer has one byte more for the
// terminator.
constexpr int kFrameNameChars = 32;

// ---- Frame: its name and the proc that fills it ----

ModuleEntry* ChosenProc(HWND page) {
  HWND list = GetDlgItem(page, IDC_FRAME_CONTAINS);
  LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // The list keeps a ModuleEntry pointer as the item data of each line. Null when nothing is
  // selected.
  return index == LB_ERR ? nullptr : reinterpret_cast<ModuleEntry*>(SendMessageA(list, LB_GETITEMDATA, index, 0));
}

// Asks the proc itself for its order through EXTM_GETORDER. The entry must not be null; both
// callers test it first.
int32_t OrderOf(ModuleEntry* entry) { return static_cast<int32_t>(entry->proc(0, EXTM_GETORDER, 0, 0)); }

// Also brings the frame's order up to date with the proc that fills it. That does not mark the
// project as changed.
void LoadFrame(HWND page, RecordNode* frame) {
  const auto* data = RecordData<FrameData>(frame);
  SetControlText(page, IDC_FRAME_NAME, data->name);
  if (ModuleEntry* proc = FillProcList(page, IDC_FRAME_CONTAINS, PROC_KIND_CONTENTS, data->module, data->item, true))
    frame->order = OrderOf(proc);
}

// Changes on this page are stored as they are made, not when the page is applied.
void OnFrameCommand(HWND page, RecordNode* frame, int id, int code) {
  auto* data = RecordData<FrameData>(frame);
  if (id == IDC_FRAME_NAME && code == EN_CHANGE) {
    char name[kFrameNameChars + 1];
    GetControlText(page, IDC_FRAME_NAME, name, sizeof(name));
    // The project becomes dirty only when the text differs from the stored name; the change
    // message is posted either way.
    if (StoreText(data->name, name)) SetDirty();
    PostRecordChanged(page);
  } else if (id == IDC_FRAME_CONTAINS && code == LBN_SELCHANGE) {
    ModuleEntry* entry = ChosenProc(page);
    // A proc is identified by its module number and its id together. Choosing the current one
    // again stops here, so the pages are not switched for nothing.
    if (!entry || (entry->moduleNumber == data->module && entry->procId == data->item)) return;
    // The frame takes the new proc's numbers and order before SwitchProperties and the preview are
    // called, since both follow a frame that must already be up to date.
    data->module = entry->moduleNumber;
    data->item = entry->procId;
    frame->order = OrderOf(entry);
    // The host shows the pages of the new proc's records.
    if (g_table && g_table->SwitchProperties) g_table->SwitchProperties(page, frame, entry);
    UpdateFramePreview(page);
    SetDirty();
  }
}

INT_PTR FramePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Ties the record to the page, so it has to come before the first PageRecord call.
      InitPageRecord(page, lParam);
      SendDlgItemMessageA(page, IDC_FRAME_NAME, EM_LIMITTEXT, kFrameNameChars, 0);
      if (RecordNode* frame = PageRecord(page)) {
        // Filling the name field raises EN_CHANGE. While this object lives, the WM_COMMAND case
        // ignores it; otherwise opening the page would run the code meant for the user's typing.
        PageUpdate updating(page);
        LoadFrame(page, frame);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (RecordNode* frame = PageRecord(page); frame && !PageUpdate::Active(page))
        OnFrameCommand(page, frame, LOWORD(wParam), HIWORD(wParam));
      return FALSE;
    case WM_NOTIFY:
      // Nothing is left to store at this point, as OnFrameCommand has already done it.
      return IsApplyNotification(lParam) ? ApplyAnswer(page) : FALSE;
  }
  return FALSE;
}

// ---- Border: the frame's border record, the frame's size and the
// borders of the frameset that holds it ----

constexpr uint32_t kBorderPageBits =
    BORDER_RESIZABLE | BORDER_SCROLL_ALWAYS | BORDER_SCROLL_NEVER | BORDER_FIXED_HORZ | BORDER_FIXED_VERT;

// Null when the border is null or its parent is not a frame. Callers then leave the frame's size
// alone.
RecordNode* FrameOf(RecordNode* border) {
  RecordNode* frame = border ? border->parent : nullptr;
  return frame && frame->type == REC_FRAME ? frame : nullptr;
}

// The frameset whose pane the frame is; none for the outermost pane.
RecordNode* HoldingFrameset(RecordNode* frame) {
  // Accepts null, so the result of FrameOf can be passed on without a test.
  if (!frame || (frame->flags & RECORD_FIXED)) return nullptr;
  RecordNode* parent = frame->parent;
  return parent && parent->type == REC_FRAMESET ? parent : nullptr;
}

// The TRUE asks for signed output, so a negative value is shown with its minus sign in spite of
// the cast.
void SetNumber(HWND page, int id, int32_t value) { SetDlgItemInt(page, id, static_cast<UINT>(value), TRUE); }

// An empty box or one that holds no number gives the fallback. StoreBorder passes the stored
// value, so clearing a box keeps the old number rather than storing 0.
int32_t GetNumber(HWND page, int id, int32_t fallback) {
  BOOL valid = FALSE;
  const int value = static_cast<int>(GetDlgItemInt(page, id, &valid, TRUE));
  return valid ? value : fallback;
}

void LoadBorder(HWND page, RecordNode* border) {
  const auto* data = RecordData<FrameBorderData>(border);
  SetChecked(page, IDC_BORDER_RESIZABLE, (data->attr & BORDER_RESIZABLE) != 0);
  // Three buttons stand for two bits: neither bit means automatic. If both bits were set, none of
  // the three would be checked.
  const uint32_t scroll = data->attr & (BORDER_SCROLL_ALWAYS | BORDER_SCROLL_NEVER);
  SetChecked(page, IDC_BORDER_SCROLL_AUTO, scroll == 0);
  SetChecked(page, IDC_BORDER_SCROLL_ALWAYS, scroll == BORDER_SCROLL_ALWAYS);
  SetChecked(page, IDC_BORDER_SCROLL_NEVER, scroll == BORDER_SCROLL_NEVER);
  SetChecked(page, IDC_BORDER_FIX_HORZ, (data->attr & BORDER_FIXED_HORZ) != 0);
  SetNumber(page, IDC_BORDER_HORZ, data->horz);
  SetChecked(page, IDC_BORDER_FIX_VERT, (data->attr & BORDER_FIXED_VERT) != 0);
  SetNumber(page, IDC_BORDER_VERT, data->vert);
  RecordNode* frame = FrameOf(border);
  if (frame) {
    const auto* frameData = RecordData<FrameData>(frame);
    SetChecked(page, IDC_BORDER_FIX_SIZE, (frameData->attr & FRAME_FIXED_WIDTH) != 0);
    SetNumber(page, IDC_BORDER_SIZE, frameData->width);
  }
  RecordNode* frameset = HoldingFrameset(frame);
  // Without a holding frameset the box is unchecked and disabled, as there is no record that could
  // take the setting. The size controls are disabled in the same way when there is no frame.
  SetChecked(page, IDC_BORDER_HIDDEN, frameset && (RecordData<FramesetData>(frameset)->attr & FRAMESET_NO_BORDERS));
  EnableWindow(GetDlgItem(page, IDC_BORDER_HIDDEN), frameset != nullptr);
  for (int id : {IDC_BORDER_FIX_SIZE, IDC_BORDER_SIZE}) EnableWindow(GetDlgItem(page, id), frame != nullptr);
}

// The page edits up to three records: the border, its frame and the frameset that holds the frame.
// Returns whether any of them changed.
bool StoreBorder(HWND page, RecordNode* border) {
  auto* data = RecordData<FrameBorderData>(border);
  // Clears the bits this page shows and keeps the others, then sets them again from the boxes. The
  // automatic scroll button needs no line, because it means that neither scroll bit is set.
  uint32_t attr = data->attr & ~kBorderPageBits;
  if (IsChecked(page, IDC_BORDER_RESIZABLE)) attr |= BORDER_RESIZABLE;
  if (IsChecked(page, IDC_BORDER_SCROLL_ALWAYS)) attr |= BORDER_SCROLL_ALWAYS;
  if (IsChecked(page, IDC_BORDER_SCROLL_NEVER)) attr |= BORDER_SCROLL_NEVER;
  if (IsChecked(page, IDC_BORDER_FIX_HORZ)) attr |= BORDER_FIXED_HORZ;
  if (IsChecked(page, IDC_BORDER_FIX_VERT)) attr |= BORDER_FIXED_VERT;
  bool changed = StoreValue(data->attr, attr);
  // The |= makes every store run. A short-circuiting || would skip the remaining fields after the
  // first change.
  changed |= StoreValue(data->horz, GetNumber(page, IDC_BORDER_HORZ, data->horz));
  changed |= StoreValue(data->vert, GetNumber(page, IDC_BORDER_VERT, data->vert));
  RecordNode* frame = FrameOf(border);
  if (frame) {
    auto* frameData = RecordData<FrameData>(frame);
    const uint32_t frameAttr = IsChecked(page, IDC_BORDER_FIX_SIZE) ? frameData->attr | FRAME_FIXED_WIDTH
                                                                    : frameData->attr & ~FRAME_FIXED_WIDTH;
    changed |= StoreValue(frameData->attr, frameAttr);
    changed |= StoreValue(frameData->width, GetNumber(page, IDC_BORDER_SIZE, frameData->width));
  }
  if (RecordNode* frameset = HoldingFrameset(frame)) {
    auto* setData = RecordData<FramesetData>(frameset);
    // The frameset also loses FRAME_FIXED_WIDTH here, whatever the size box says; that bit is kept
    // on the frame.
    uint32_t setAttr = setData->attr & ~(FRAME_FIXED_WIDTH | FRAMESET_NO_BORDERS);
    if (IsChecked(page, IDC_BORDER_HIDDEN)) setAttr |= FRAMESET_NO_BORDERS;
    changed |= StoreValue(setData->attr, setAttr);
  }
  return changed;
}

// Unlike the frame's page, this one stores nothing until it is applied, so it handles no
// WM_COMMAND and needs no guard while it loads.
INT_PTR BorderPage(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      InitPageRecord(page, lParam);
      // Two characters allow margins up to 99, and the four of the size field allow up to 9999.
      SendDlgItemMessageA(page, IDC_BORDER_HORZ, EM_LIMITTEXT, 2, 0);
      SendDlgItemMessageA(page, IDC_BORDER_VERT, EM_LIMITTEXT, 2, 0);
      SendDlgItemMessageA(page, IDC_BORDER_SIZE, EM_LIMITTEXT, 4, 0);
      if (RecordNode* border = PageRecord(page)) LoadBorder(page, border);
      return TRUE;
    }
    case WM_NOTIFY: {
      if (!IsApplyNotification(lParam)) return FALSE;
      if (RecordNode* border = PageRecord(page); border && StoreBorder(page, border)) SetDirty();
      return ApplyAnswer(page);
    }
  }
  return FALSE;
}

// ---- Frame target: only bit 0 remains, as the box says ----

void LoadFrameTarget(HWND page, RecordNode* record) {
  SetChecked(page, IDC_FRAMETARGET_INCLUDE, (RecordData<FrameTargetData>(record)->attr & FRAMETARGET_INCLUDED) != 0);
}
// Assigns the whole attr instead of changing one bit, so other bits the record came with are
// dropped at the first store and that counts as a change.
bool StoreFrameTarget(HWND page, RecordNode* record) {
  return StoreValue(RecordData<FrameTargetData>(record)->attr, IsChecked(page, IDC_FRAMETARGET_INCLUDE) ? uint32_t{FRAMETARGET_INCLUDED} : 0u);
}
const FieldPage kFrameTargetPage = {nullptr, 0, nullptr, LoadFrameTarget, StoreFrameTarget, nullptr};

}  // namespace

// False means that the message was not handled and result was not written. Record messages are
// turned away first, because for them the handle need not be a window.
bool FramePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  if (IsRecordMessage(message)) return false;
  switch (type) {
    case REC_FRAME: *result = FramePage(page, message, wParam, lParam); return true;
    case REC_FRAME_BORDER: *result = BorderPage(page, message, wParam, lParam); return true;
    case REC_FRAMETARGET: *result = RunFieldPage(kFrameTargetPage, page, message, wParam, lParam); return true;
    default: return false;
  }
}

}  // namespace modbase
