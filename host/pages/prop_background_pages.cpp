// The background colour page and the watermark page, which adds a picture
// and its position, repetition and scrolling to the same colour controls.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "common/controls/color_controls.h"
#include "common/controls/water.h"
#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"
#include "interfaces/record_flags.h"

namespace modbase {

namespace {

// Runs the colour page of two record types; the watermark type adds a picture and three pickers.
// The colour controls edit a ColorPageState held as a window property, and a change by the user
// goes through ColorChanged, which refreshes the controls and the frame preview; the record takes
// the colour on apply. The watermark fields are written to the record as they change and once more
// on apply. WM_INITDIALOG must come first, because it creates the state that the other messages
// look up. Controls are filled under a PageUpdate, and WM_COMMAND ignores what arrives meanwhile.
constexpr char kStateProperty[] = "TslColorPage";
constexpr int kPageStep = 16;

// The colour being edited, which the record takes on apply.
struct ColorPageState {
  COLORREF color;
  bool noColor;
};

struct Component {
  int edit;
  int bar;
  int shift;  // of the component in a COLORREF
};
constexpr Component kComponents[] = {
    {IDC_BK_RED_EDIT, IDC_BK_RED_BAR, 0},
    {IDC_BK_GREEN_EDIT, IDC_BK_GREEN_BAR, 8},
    {IDC_BK_BLUE_EDIT, IDC_BK_BLUE_BAR, 16},
};

ColorPageState* State(HWND page) { return static_cast<ColorPageState*>(GetPropA(page, kStateProperty)); }

int ComponentValue(COLORREF color, const Component& c) { return static_cast<int>((color >> c.shift) & 0xFF); }

// Clamping lets callers pass a step beyond either end: green 250 plus a page of 16 gives 266,
// stored as 255, while the other two components keep their bits.
COLORREF WithComponent(COLORREF color, const Component& c, int value) {
  if (value < 0) value = 0;
  if (value > 255) value = 255;
  return (color & ~(0xFFu << c.shift)) | (static_cast<COLORREF>(value) << c.shift);
}

// Matches either control of a pair, so a caller that wants just the edit has to check `edit`
// itself. Null means the control belongs to no component.
const Component* ComponentOf(int control) {
  for (const Component& c : kComponents)
    if (c.edit == control || c.bar == control) return &c;
  return nullptr;
}

void ShowSwatch(HWND page, const ColorPageState* s) {
  SendDlgItemMessageA(page, IDC_BK_SWATCH, COLOR256M_SETCOLOR, s->noColor ? 0 : 1, static_cast<LPARAM>(s->color));
}

// Puts the colour into the controls; `except` keeps its text (the edit the
// user types in) or its thumb (the bar being dragged).
void ShowColor(HWND page, const ColorPageState* s, int except = 0) {
  // SetDlgItemInt makes the edits send EN_CHANGE; the guard keeps those from coming back as typed
  // values and clearing `noColor`.
  PageUpdate updating(page);
  for (const Component& c : kComponents) {
    const int value = ComponentValue(s->color, c);
    if (c.edit != except) SetDlgItemInt(page, c.edit, static_cast<UINT>(value), FALSE);
    if (c.bar != except) SetScrollPos(GetDlgItem(page, c.bar), SB_CTL, value, TRUE);
  }
  SetChecked(page, IDC_BK_NOCOLOR, s->noColor);
  ShowSwatch(page, s);
}

void ColorChanged(HWND page, const ColorPageState* s, int except) {
  ShowColor(page, s, except);
  UpdateFramePreview(page);
}

void OnScroll(HWND page, ColorPageState* s, HWND bar, int code, int position) {
  const Component* c = ComponentOf(GetDlgCtrlID(bar));
  if (!c) return;
  int value = ComponentValue(s->color, *c);
  switch (code) {
    case SB_LINELEFT: value -= 1; break;
    case SB_LINERIGHT: value += 1; break;
    case SB_PAGELEFT: value -= kPageStep; break;
    case SB_PAGERIGHT: value += kPageStep; break;
    case SB_LEFT: value = 0; break;
    case SB_RIGHT: value = 255; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: value = position; break;
    default: return;
  }
  s->color = WithComponent(s->color, *c, value);
  s->noColor = false;
  // While the thumb is dragged it is left alone; the final SB_THUMBPOSITION passes 0, so the thumb
  // is then set to the stored value.
  ColorChanged(page, s, code == SB_THUMBTRACK ? c->bar : 0);
}

void OnColorCommand(HWND page, ColorPageState* s, int id, int code, LPARAM lParam) {
  if (id == IDC_BK_NOCOLOR && code == BN_CLICKED) {
    s->noColor = !s->noColor;
    ColorChanged(page, s, 0);
  } else if (id == IDC_BK_PURE) {
    // The picker sends its colour in place of a window.
    s->color = static_cast<COLORREF>(lParam);
    s->noColor = false;
    ColorChanged(page, s, 0);
  } else if (const Component* c = ComponentOf(id); c && c->edit == id) {
    BOOL valid = FALSE;
    UINT value = GetDlgItemInt(page, id, &valid, FALSE);
    // An empty edit is not valid and leaves the colour as it was. Three digits allow up to 999:
    // typing 300 stores 255 but leaves the text alone under the caret, and leaving the edit then
    // writes 255 into it.
    if (code == EN_CHANGE && valid) {
      s->color = WithComponent(s->color, *c, value > 255 ? 255 : static_cast<int>(value));
      s->noColor = false;
      ColorChanged(page, s, id);
    } else if (code == EN_KILLFOCUS && valid && value > 255) {
      PageUpdate updating(page);
      SetDlgItemInt(page, id, 255, FALSE);
    }
  }
}

void LoadColor(HWND page, RecordNode* record) {
  ColorPageState* s = State(page);
  // Watermark records come through here too, so WatermarkData has to begin with its COLORREF.
  const COLORREF stored = *RecordData<COLORREF>(record);
  s->noColor = (record->flags & BKCOLOR_CHOSEN) == 0;
  // A record without a stored colour starts from the system's window colour. Whether a colour is
  // in use is told by the flag, not by this value.
  s->color = stored == kNoColor ? GetSysColor(COLOR_WINDOW) : stored;
  ShowColor(page, s);
}

bool StoreColor(HWND page, RecordNode* record) {
  const ColorPageState* s = State(page);
  uint32_t flags = s->noColor ? record->flags & ~BKCOLOR_CHOSEN : record->flags | BKCOLOR_CHOSEN;
  bool changed = StoreValue(record->flags, flags);
  // The colour is stored even when none is chosen, so it is there again when the user clears the
  // check box. `|=` runs this store whatever the first one returned.
  changed |= StoreValue(*RecordData<COLORREF>(record), s->color);
  return changed;
}

// ---- Watermark ----

struct WaterPicker {
  int control;
  UINT tips;
};
constexpr WaterPicker kPickers[] = {
    {IDC_WM_POSITION, IDS_TIP_POSITION},
    {IDC_WM_TILING, IDS_TIP_REPETITION},
    {IDC_WM_SCROLLING, IDS_TIP_SCROLLING},
};

void SetUpWatermark(HWND page) {
  SendDlgItemMessageA(page, IDC_WM_PICTURE, EM_LIMITTEXT, MAX_PATH, 0);
  SetFileFieldTips(page, IDC_WM_PICTURE, IDS_TIP_PICTURE);
  for (const WaterPicker& picker : kPickers)
    SendDlgItemMessageA(page, picker.control, WATERM_SETTIPS, picker.tips, reinterpret_cast<LPARAM>(g_instance));
}

void LoadWatermark(HWND page, const WatermarkData* data) {
  PageUpdate updating(page);
  SetControlText(page, IDC_WM_PICTURE, data->src);
  SendDlgItemMessageA(page, IDC_WM_POSITION, WATERM_SETSEL, static_cast<WPARAM>(data->align), 0);
  SendDlgItemMessageA(page, IDC_WM_TILING, WATERM_SETSEL, static_cast<WPARAM>(data->tile), 0);
  SendDlgItemMessageA(page, IDC_WM_SCROLLING, WATERM_SETSEL, static_cast<WPARAM>(data->mode), 0);
}

bool StoreSelections(HWND page, WatermarkData* data) {
  auto selection = [page](int id) {
    return static_cast<int32_t>(SendDlgItemMessageA(page, id, WATERM_GETSEL, 0, 0));
  };
  bool changed = StoreValue(data->align, selection(IDC_WM_POSITION));
  changed |= StoreValue(data->tile, selection(IDC_WM_TILING));
  changed |= StoreValue(data->mode, selection(IDC_WM_SCROLLING));
  return changed;
}

bool StorePicture(HWND page, WatermarkData* data) {
  char path[MAX_PATH + 1];
  GetControlText(page, IDC_WM_PICTURE, path, sizeof(path));
  return StoreText(data->src, path);
}

// Writes straight to the record, without waiting for apply as the colour does. The preview is
// refreshed even when the stored value was the same.
void OnWatermarkCommand(HWND page, WatermarkData* data, int id, int code) {
  bool changed = false;
  if (id == IDC_WM_PICTURE && code == EN_CHANGE) {
    changed = StorePicture(page, data);
  } else if ((id == IDC_WM_POSITION || id == IDC_WM_TILING || id == IDC_WM_SCROLLING) && code == 0) {
    changed = StoreSelections(page, data);
  } else {
    return;
  }
  if (changed) SetDirty();
  UpdateFramePreview(page);
}

INT_PTR ColorPage(bool watermark, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      bool fresh = InitPageRecord(page, lParam);
      // WM_INITDIALOG can come again for a page that is already set up; the state made the first
      // time is reused, as a second one would leak it.
      if (!State(page)) SetPropA(page, kStateProperty, new ColorPageState{});
      if (fresh) {
        for (const Component& c : kComponents) {
          SendDlgItemMessageA(page, c.edit, EM_LIMITTEXT, 3, 0);
          SetScrollRange(GetDlgItem(page, c.bar), SB_CTL, 0, 255, FALSE);
        }
        if (watermark) SetUpWatermark(page);
      }
      if (RecordNode* record = PageRecord(page)) {
        LoadColor(page, record);
        if (watermark) LoadWatermark(page, RecordData<WatermarkData>(record));
      }
      return TRUE;
    }
    case WM_HSCROLL:
      if (ColorPageState* s = State(page))
        OnScroll(page, s, reinterpret_cast<HWND>(lParam), LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return TRUE;
    case WM_COMMAND: {
      ColorPageState* s = State(page);
      RecordNode* record = PageRecord(page);
      // Without a state or record there is nothing to edit, and during a PageUpdate the messages
      // come from the page's own filling.
      if (!s || !record || PageUpdate::Active(page)) return FALSE;
      OnColorCommand(page, s, LOWORD(wParam), HIWORD(wParam), lParam);
      if (watermark) OnWatermarkCommand(page, RecordData<WatermarkData>(record), LOWORD(wParam), HIWORD(wParam));
      return FALSE;
    }
    case WM_NOTIFY: {
      if (!IsApplyNotification(lParam)) return FALSE;
      RecordNode* record = PageRecord(page);
      if (!record || !State(page)) return ApplyAnswer(page);
      bool changed = StoreColor(page, record);
      if (watermark) {
        auto* data = RecordData<WatermarkData>(record);
        changed |= StoreSelections(page, data);
        changed |= StorePicture(page, data);
      }
      if (changed) SetDirty();
      return ApplyAnswer(page);
    }
    case WM_SYSCOLORCHANGE:
      // Windows sends this message to top-level windows, so a child control learns of new system
      // colours when its parent passes it on.
      if (watermark) SendDlgItemMessageA(page, IDC_WM_PICTURE, WM_SYSCOLORCHANGE, wParam, lParam);
      return FALSE;
    case WM_DESTROY:
      // The state belongs to the window, so it is freed here and its property removed before the
      // window is gone. Deleting null does nothing if no state was made.
      delete State(page);
      RemovePropA(page, kStateProperty);
      return FALSE;
  }
  return FALSE;
}

}  // namespace

// Returns false for other record types and leaves `*result` alone, so the caller can try another
// handler. True means the page took the message, even when its answer is FALSE.
bool BackgroundPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                           INT_PTR* result) {
  if (type != REC_BKCOLOR && type != REC_WATERMARK) return false;
  *result = ColorPage(type == REC_WATERMARK, page, message, wParam, lParam);
  return true;
}

}  // namespace modbase
