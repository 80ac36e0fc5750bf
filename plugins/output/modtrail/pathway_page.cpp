// The pathway's property page: prefix and separator with their bold and
// italic boxes, the picture and its text. Apply stores what the author
// changed and tells the host that the project changed only then.
#include "plugins/output/modtrail/pathway_page.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "plugins/output/modtrail/pathway_page_ids.h"
#include "common/dialogs/window_text.h"

namespace modtrail {

namespace {

// Moves the pathway record's values into the dialog's controls and back. One table pairs controls
// with text buffers, the other pairs boxes with attribute bits; Load and Store both walk them, so
// a new row works in both directions. WM_INITDIALOG keeps the record pointer in the window's
// DWLP_USER slot and fills the page, and PSN_APPLY fetches the pointer again and stores. The
// record is edited in place and is not freed here.
struct TextField {
  int control;
  size_t offset;
  size_t size;
};

const TextField kTextFields[] = {
    {IDC_PATHWAY_PREFIX, offsetof(PathwayData, text), sizeof(PathwayData::text)},
    {IDC_PATHWAY_SEPARATOR, offsetof(PathwayData, sep), sizeof(PathwayData::sep)},
    {IDC_PATHWAY_PICTURE, offsetof(PathwayData, src), sizeof(PathwayData::src)},
    {IDC_PATHWAY_ALT, offsetof(PathwayData, alt), sizeof(PathwayData::alt)},
};

struct BitField {
  int control;
  uint32_t bit;
};

const BitField kBitFields[] = {
    {IDC_PATHWAY_PREFIX_BOLD, PATHWAY_PREFIX_BOLD},
    {IDC_PATHWAY_PREFIX_ITALIC, PATHWAY_PREFIX_ITALIC},
    {IDC_PATHWAY_SEPARATOR_BOLD, PATHWAY_SEPARATOR_BOLD},
    {IDC_PATHWAY_SEPARATOR_ITALIC, PATHWAY_SEPARATOR_ITALIC},
};

RecordNode* PageRecord(HWND page) {
  return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER));
}

char* TextOf(RecordNode* record, const TextField& field) {
  return reinterpret_cast<char*>(RecordData<PathwayData>(record)) + field.offset;
}

void Load(HWND page, RecordNode* record) {
  // Each field's size counts the terminating zero, hence the limit of one less.
  for (const TextField& field : kTextFields) {
    // The edits hold no more than the record keeps.
    SendDlgItemMessageA(page, field.control, EM_LIMITTEXT, field.size - 1, 0);
    tsl::SetItemTextUtf8(page, field.control, TextOf(record, field));
  }
  const uint32_t attr = RecordData<PathwayData>(record)->attr;
  for (const BitField& field : kBitFields) {
    CheckDlgButton(page, field.control, (attr & field.bit) ? BST_CHECKED : BST_UNCHECKED);
  }
}

// True when the record changed.
bool Store(HWND page, RecordNode* record) {
  bool changed = false;
  for (const TextField& field : kTextFields) {
    char text[MAX_PATH + 1] = "";
    tsl::ItemTextInto(page, field.control, text, static_cast<int>(field.size));
    char* stored = TextOf(record, field);
    // The comparison ends at the terminating zero, so leftover bytes behind a shorter text don't
    // count as a change.
    if (strncmp(stored, text, field.size) != 0) {
      lstrcpynA(stored, text, static_cast<int>(field.size));
      changed = true;
    }
  }
  // Starting from the stored value keeps bits that have no box on the page. With 0x1 stored and
  // both prefix boxes ticked, the result is 0x3.
  uint32_t attr = RecordData<PathwayData>(record)->attr;
  for (const BitField& field : kBitFields) {
    if (IsDlgButtonChecked(page, field.control) == BST_CHECKED) {
      attr |= field.bit;
    } else {
      attr &= ~field.bit;
    }
  }
  if (attr != RecordData<PathwayData>(record)->attr) {
    RecordData<PathwayData>(record)->attr = attr;
    changed = true;
  }
  return changed;
}

}  // namespace

bool PathwayPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* sheet = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
      // The sheet's lParam must carry the RecordNode being edited. Without a sheet the slot holds
      // 0, and both Load and Store are then skipped.
      SetWindowLongPtrA(page, DWLP_USER, sheet ? static_cast<LONG_PTR>(sheet->lParam) : 0);
      if (RecordNode* record = PageRecord(page)) Load(page, record);
      *result = TRUE;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->code != static_cast<UINT>(PSN_APPLY)) return false;
      RecordNode* record = PageRecord(page);
      // Store comes before the table checks, so the edits reach the record even when there is no
      // host callback to tell.
      if (record && Store(page, record) && Table() && Table()->SetDirtyFlag) Table()->SetDirtyFlag();
      // A dialog procedure's TRUE only says the message was handled; the property sheet reads the
      // actual answer from DWLP_MSGRESULT.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
      *result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace modtrail
