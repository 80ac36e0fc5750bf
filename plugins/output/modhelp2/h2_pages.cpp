// The Help 2 settings pages: the pane page (a picture), the contents look
// (face, size, folder icons), the compile options and the namespace. Every
// page stores what it shows on apply and marks the project changed.
#include "plugins/output/modhelp2/h2_pages.h"

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/shared/font_combos.h"
#include "common/dialogs/window_text.h"

namespace modhelp2 {

namespace {

// ShowToc hands both bounds to the size list; the default size of 8 that SetDefaults gives a new
// record lies between them.
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 40;

// Answers null until KeepRecord has filled the slot, or when the page came without a record, so
// DataPage tests the result before it applies anything.
RecordNode* PageRecord(HWND page) {
  return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER));
}

// WM_INITDIALOG brings the record in a property-sheet page's lParam.
RecordNode* KeepRecord(HWND page, LPARAM lParam) {
  const auto* sheet = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
  RecordNode* record = sheet ? reinterpret_cast<RecordNode*>(sheet->lParam) : nullptr;
  SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(record));
  return record;
}

// Property sheet notifications begin with an NMHDR, so reading that much of the structure is
// enough to tell an apply from the others.
bool IsApply(LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  return header && header->code == static_cast<UINT>(PSN_APPLY);
}

void MarkChanged() {
  if (Table() && Table()->SetDirtyFlag) Table()->SetDirtyFlag();
}

// The face list is filled before the record's face is selected in it. The record's charset has no
// control on the page, and ApplyToc leaves it as it was.
void ShowToc(HWND page, const H2TocData* toc) {
  HWND face = GetDlgItem(page, IDC_H2_FONT);
  tslplugin::FillFaceCombo(face);
  tslplugin::SelectFace(face, toc->font);
  tslplugin::FillSizeCombo(GetDlgItem(page, IDC_H2_SIZE), kSmallestSize, kLargestSize, toc->size);
  CheckDlgButton(page, IDC_H2_FOLDER_ICONS,
                 (toc->attrib & H2TOC_FOLDER_ICONS) ? BST_CHECKED : BST_UNCHECKED);
}

void ApplyToc(HWND page, H2TocData* toc) {
  tslplugin::ReadFace(GetDlgItem(page, IDC_H2_FONT), toc->font, sizeof toc->font);
  toc->size = tslplugin::ReadSize(GetDlgItem(page, IDC_H2_SIZE), toc->size);
  // The whole word is rebuilt from this one check box, so a further flag would need its own
  // control here or be cleared by the next apply.
  toc->attrib = IsDlgButtonChecked(page, IDC_H2_FOLDER_ICONS) == BST_CHECKED
                    ? static_cast<uint32_t>(H2TOC_FOLDER_ICONS)
                    : 0u;
}

void ShowOptions(HWND page, const H2OptionsData* options) {
  CheckDlgButton(page, IDC_H2_SEPARATE_INDEX,
                 (options->attrib & H2OPTIONS_SEPARATE_INDEX) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, IDC_H2_FULL_TEXT,
                 (options->attrib & H2OPTIONS_FULL_TEXT) ? BST_CHECKED : BST_UNCHECKED);
}

void ApplyOptions(HWND page, H2OptionsData* options) {
  // Starting from zero lets a cleared box clear its bit; with both boxes ticked the result is 1 |
  // 2 = 3.
  uint32_t attrib = 0;
  if (IsDlgButtonChecked(page, IDC_H2_SEPARATE_INDEX) == BST_CHECKED)
    attrib |= H2OPTIONS_SEPARATE_INDEX;
  if (IsDlgButtonChecked(page, IDC_H2_FULL_TEXT) == BST_CHECKED) attrib |= H2OPTIONS_FULL_TEXT;
  options->attrib = attrib;
}

void ShowName(HWND page, const H2NameData* name) {
  // The limit counts characters without the terminator: 261 bytes give 260 ASCII characters. It
  // holds for typing, not for text the program sets.
  SendDlgItemMessageA(page, IDC_H2_NAME, EM_LIMITTEXT, kH2NameBytes - 1, 0);
  SendDlgItemMessageA(page, IDC_H2_DESCRIPTION, EM_LIMITTEXT, kH2NameBytes - 1, 0);
  tsl::SetItemTextUtf8(page, IDC_H2_NAME, name->name);
  tsl::SetItemTextUtf8(page, IDC_H2_DESCRIPTION, name->desc);
}

void ApplyName(HWND page, H2NameData* name) {
  tsl::ItemTextInto(page, IDC_H2_NAME, name->name, sizeof name->name);
  tsl::ItemTextInto(page, IDC_H2_DESCRIPTION, name->desc, sizeof name->desc);
}

// One page: the dialog shows the record at WM_INITDIALOG and stores it on
// apply.
template <typename Data, void (*Show)(HWND, const Data*), void (*Apply)(HWND, Data*)>
INT_PTR DataPage(HWND page, UINT message, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (RecordNode* record = KeepRecord(page, lParam)) Show(page, RecordData<Data>(record));
      return TRUE;
    case WM_NOTIFY:
      if (IsApply(lParam)) {
        if (RecordNode* record = PageRecord(page)) {
          Apply(page, RecordData<Data>(record));
          // The project is marked only after a record has taken the values; a page without a
          // record changes nothing.
          MarkChanged();
        }
        // A dialog procedure returns only whether it handled the message, so the answer to the
        // notification travels in DWLP_MSGRESULT. It is set even without a record, which lets the
        // sheet finish its apply.
        SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// The type alone picks the data layout and its show and apply pair, so it must be the type of the
// record that the page was opened with.
INT_PTR PageAnswer(int16_t type, HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (type) {
    case REC_H2TOC:
      return DataPage<H2TocData, ShowToc, ApplyToc>(page, message, lParam);
    case REC_H2OPTIONS:
      return DataPage<H2OptionsData, ShowOptions, ApplyOptions>(page, message, lParam);
    case REC_H2NAME:
      return DataPage<H2NameData, ShowName, ApplyName>(page, message, lParam);
    default:
      // The pane page shows only its picture.
      return message == WM_INITDIALOG ? TRUE : FALSE;
  }
}

}  // namespace modhelp2
