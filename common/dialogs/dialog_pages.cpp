/*
 * Reads classic and extended dialog templates field by field and turns them into the page windows
 * of a tab control. The readers share a bounds-checking cursor over the template's bytes, and most
 * measure the whole template first, so a broken one is refused before its fields are used. A page
 * is made from a writable copy of its template and its window handle is kept as the tab item's
 * parameter; fitting, selecting, focusing and applying find pages through that parameter. The
 * record behind a page is read from the page's DWLP_USER slot, which the page's own procedure has
 * to fill.
 */
#include "common/dialogs/dialog_pages.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/controls/help_pane.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/item_text.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "common/dialogs/list_text.h"
#include "common/text/string_resource.h"

namespace {

// The page block up to its header subtitle (version 2 of the structure).
constexpr DWORD kPageBlockSize = offsetof(PROPSHEETPAGEA, pszHeaderSubTitle) + sizeof(LPCSTR);
#if !defined(_WIN64)
// Twelve fields of four bytes each, from dwSize to pszHeaderSubTitle, make 48 on a 32-bit build.
static_assert(kPageBlockSize == 48);
#endif

// Reads a template with bounds: every read is checked against the end.
class TemplateReader {
 public:
  // The bytes are neither copied nor owned: the template must outlive the reader and each text
  // pointer taken from it.
  TemplateReader(const void* start, size_t limit) : base_(static_cast<const BYTE*>(start)), limit_(limit) {}
  bool ok() const { return ok_; }
  size_t offset() const { return offset_; }
  const BYTE* here() const { return base_ + offset_; }
  void Skip(size_t bytes) {
    // A failed skip leaves the offset where it was and clears ok_ for good, so a caller can make a
    // run of reads and test ok() once at the end.
    if (offset_ + bytes > limit_) ok_ = false;
    else offset_ += bytes;
  }
  WORD Word() {
    WORD w = 0;
    // Past the end the word reads as 0, which callers can tell from a real 0 only by ok(). memcpy
    // keeps the read free of alignment demands.
    if (offset_ + 2 <= limit_) std::memcpy(&w, base_ + offset_, 2);
    Skip(2);
    return w;
  }
  DWORD Dword() {
    DWORD d = 0;
    if (offset_ + 4 <= limit_) std::memcpy(&d, base_ + offset_, 4);
    Skip(4);
    return d;
  }
  // A name-or-ordinal field or a zero-ended 16-bit string.
  void SkipField() {
    WORD first = Word();
    // An empty field is its single zero word, already consumed here.
    if (!ok_ || first == 0) return;
    if (first == 0xFFFF) {
      Word();
      return;
    }
    // The ending zero is consumed too: "OK" takes three words, 6 bytes. The ok_ test stops the
    // loop when a text runs into the limit.
    while (ok_ && Word() != 0) {
    }
  }
  // Counts from the template's start, not from the memory address: offset 26 skips 2 bytes, offset
  // 28 skips none.
  void AlignToDword() { Skip((4 - offset_ % 4) % 4); }
  // A name-or-ordinal field: its text in place (null for an ordinal or an
  // empty field) and its ordinal. The field must lie inside the template.
  const wchar_t* Field(WORD* ordinal) {
    *ordinal = 0;
    // Taken before Word() moves the offset, so that it points at the first character.
    const auto* text = reinterpret_cast<const wchar_t*>(here());
    const WORD first = Word();
    if (!ok_ || first == 0) return nullptr;
    if (first == 0xFFFF) {
      *ordinal = Word();
      return nullptr;
    }
    while (ok_ && Word() != 0) {
    }
    // A text cut off by the limit gives null, so a pointer returned here is always zero-ended
    // inside the template.
    return ok_ ? text : nullptr;
  }
  BYTE Byte() {
    BYTE b = offset_ + 1 <= limit_ ? base_[offset_] : 0;
    Skip(1);
    return b;
  }

 private:
  const BYTE* base_;
  size_t limit_;
  size_t offset_ = 0;
  bool ok_ = true;
};

bool IsExtended(const void* dialogTemplate) {
  const WORD* words = static_cast<const WORD*>(dialogTemplate);
  return words[0] == 1 && words[1] == 0xFFFF;
}

// The style field: first in a classic template, behind version,
// signature, help id and extended style in an extended one.
DWORD* StyleField(void* dialogTemplate) {
  BYTE* bytes = static_cast<BYTE*>(dialogTemplate);
  // 2 bytes of version, 2 of signature, 4 of help id and 4 of extended style put the extended
  // template's style at byte 12.
  return reinterpret_cast<DWORD*>(IsExtended(dialogTemplate) ? bytes + 12 : bytes);
}

// Reads a template's header up to its font (or its first control when it
// names no font); the style in *style, the class it names in *named (null
// for an ordinal or none) when asked.
void ReadHeader(TemplateReader& r, const void* dialogTemplate, DWORD* style, WORD* items,
                const wchar_t** named = nullptr) {
  // Receives the ordinals of menu, class and title, which no caller asks for; the calls matter for
  // moving the reader past each field.
  WORD ordinal = 0;
  if (IsExtended(dialogTemplate)) {
    r.Skip(8);  // version, signature, help id
    r.Dword();  // extended style
    *style = r.Dword();
  } else {
    *style = r.Dword();
    r.Dword();  // extended style
  }
  *items = r.Word();
  r.Skip(8);          // x, y, cx, cy
  r.Field(&ordinal);  // menu
  // The class: null for the system's dialog class.
  const wchar_t* dialogClass = r.Field(&ordinal);
  if (named) *named = dialogClass;
  r.Field(&ordinal);  // title
}

// Finds a dialog resource; its bytes and size.
const void* FindTemplate(HMODULE module, const char* name, size_t* size) {
  // The bytes found belong to the module: they are not freed, must not be written to, and last
  // only while the module is loaded. *size is left alone when there is no such resource.
  HRSRC info = FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_DIALOG));
  if (!info) return nullptr;
  HGLOBAL loaded = LoadResource(module, info);
  *size = SizeofResource(module, info);
  return loaded ? LockResource(loaded) : nullptr;
}

// The record of a page.
RecordNode* PageRecord(HWND page) {
  // Null for a null page, and also for a page whose procedure has stored nothing in DWLP_USER.
  return page ? reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER)) : nullptr;
}

// Looks at direct children only, in z-order, which for a dialog's controls starts out as their
// order in the template.
HWND FirstTabStop(HWND page) {
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) return child;
  return nullptr;
}

}  // namespace

// Doubles as the validity test for the other readers. A classic template with no controls, no font
// and empty menu, class and title spans 4 + 4 + 2 + 8 + 2 + 2 + 2 = 24 bytes.
size_t DialogTemplateSize(const void* dialogTemplate, size_t limit) {
  if (!dialogTemplate) return 0;
  TemplateReader r(dialogTemplate, limit);
  bool extended = IsExtended(dialogTemplate);
  DWORD style;
  WORD items;
  if (extended) {
    r.Skip(8);  // version, signature, help id
    r.Dword();  // extended style
    style = r.Dword();
  } else {
    style = r.Dword();
    r.Dword();  // extended style
  }
  items = r.Word();
  r.Skip(8);      // x, y, cx, cy
  r.SkipField();  // menu
  r.SkipField();  // class
  r.SkipField();  // title
  if (style & DS_SETFONT) {
    r.Word();                 // point size
    if (extended) r.Skip(4);  // weight, italic, character set
    r.SkipField();            // face name
  }
  for (WORD i = 0; i < items && r.ok(); ++i) {
    // Each control starts on a DWORD boundary; the padding belongs before a control, so none is
    // counted after the last one.
    r.AlignToDword();
    // Extended: help id, extended style, style, four 16-bit coordinates and a 32-bit id, 24 bytes.
    // Classic: two styles, the coordinates and a 16-bit id, 18 bytes.
    r.Skip(extended ? 24 : 18);
    r.SkipField();     // class
    r.SkipField();     // title
    r.Skip(r.Word());  // creation data
  }
  return r.ok() ? r.offset() : 0;
}

const void* FindDialogTemplate(HMODULE module, const char* name, size_t* size) {
  return FindTemplate(module, name, size);
}

int WalkDialogTemplateControls(const void* dialogTemplate, size_t size, DialogTemplateVisitor visit,
                               void* context) {
  // The whole template is measured before the first visit, so the visitor never sees the leading
  // controls of a template that breaks off later. The size test comes first because IsExtended
  // reads four bytes without the reader's bounds.
  if (!dialogTemplate || !visit || size < 4 || !DialogTemplateSize(dialogTemplate, size)) return -1;
  const bool extended = IsExtended(dialogTemplate);
  TemplateReader r(dialogTemplate, size);
  DWORD style = 0;
  WORD items = 0;
  ReadHeader(r, dialogTemplate, &style, &items);
  // The font block is present only with this style; reading it without the style, or leaving it
  // unread with it, would shift every control after it.
  if (style & DS_SETFONT) {
    WORD ordinal = 0;
    r.Word();                 // point size
    if (extended) r.Skip(4);  // weight, italic, character set
    r.Field(&ordinal);        // face name
  }
  int visited = 0;
  for (WORD i = 0; i < items && r.ok(); ++i) {
    r.AlignToDword();
    DialogTemplateControl control{};
    if (extended) {
      r.Dword();  // help id
      control.exStyle = r.Dword();
      control.style = r.Dword();
    } else {
      control.style = r.Dword();
      control.exStyle = r.Dword();
    }
    short place[4];
    // Coordinates are signed: a control may lie left of or above the dialog's origin.
    for (short& value : place) value = static_cast<short>(r.Word());
    // The template stores position and extent, RECT wants edges: 7, 7, 50, 14 becomes 7, 7, 57,
    // 21.
    control.place = {place[0], place[1], place[0] + place[2], place[1] + place[3]};
    control.id = extended ? r.Dword() : r.Word();
    control.className = r.Field(&control.classOrdinal);
    control.title = r.Field(&control.titleOrdinal);
    r.Skip(r.Word());  // creation data
    if (!r.ok()) return -1;
    ++visited;
    // The control at which the visitor stops is already counted.
    if (!visit(control, context)) break;
  }
  return visited;
}

const wchar_t* DialogTemplateClass(const void* dialogTemplate, size_t size) {
  if (!dialogTemplate || size < 4 || !DialogTemplateSize(dialogTemplate, size)) return nullptr;
  TemplateReader r(dialogTemplate, size);
  DWORD style = 0;
  WORD items = 0;
  const wchar_t* named = nullptr;
  ReadHeader(r, dialogTemplate, &style, &items, &named);
  return named && *named ? named : nullptr;
}

// *font and *points are written only once the template is known to name a font. lfHeight stays 0,
// so the caller has to work it out from the points.
bool ReadDialogTemplateFont(const void* dialogTemplate, size_t size, LOGFONTW* font, int* points) {
  if (!dialogTemplate || size < 4 || !DialogTemplateSize(dialogTemplate, size)) return false;
  TemplateReader r(dialogTemplate, size);
  DWORD style = 0;
  WORD items = 0;
  ReadHeader(r, dialogTemplate, &style, &items);
  if (!(style & DS_SETFONT)) return false;
  *font = LOGFONTW{};
  *points = r.Word();
  if (IsExtended(dialogTemplate)) {
    // These three reads take the same four bytes the other walks skip, and have to stay in this
    // order.
    font->lfWeight = r.Word();
    font->lfItalic = r.Byte();
    font->lfCharSet = r.Byte();
  } else {
    font->lfCharSet = DEFAULT_CHARSET;
  }
  WORD ordinal = 0;
  // Cuts a long face name to 31 characters and its ending zero.
  if (const wchar_t* face = r.Field(&ordinal)) lstrcpynW(font->lfFaceName, face, LF_FACESIZE);
  return r.ok();
}

// The copy exists so that it can be changed: CreatePageFromTemplate edits the style in it, which
// the resource itself does not allow. The caller frees it.
void* CopyDialogTemplate(HMODULE module, const char* name) {
  size_t available = 0;
  const void* resource = FindTemplate(module, name, &available);
  if (!resource) return nullptr;
  size_t size = DialogTemplateSize(resource, available);
  if (size == 0) return nullptr;
  void* copy = AllocateHeapMemory(static_cast<unsigned>(size));
  if (copy) std::memcpy(copy, resource, size);
  return copy;
}

int TemplateStringLength(const WORD* field) {
  // Tested before counting, since the ordinal's value in the next word is no character and no zero
  // need follow it.
  if (field[0] == 0xFFFF) return 1;
  int n = 0;
  while (field[n]) ++n;
  return n;
}

// The returned length is the field's, not the copy's: "Apply" with size 4 stores "App" and returns
// 5. With size 0 nothing is written.
int CopyTemplateString(char* out, size_t size, const WORD* field) {
  int length = TemplateStringLength(field);
  if (size == 0) return length;
  size_t n = 0;
  if (field[0] != 0xFFFF)
    for (; n + 1 < size && field[n]; ++n) out[n] = static_cast<char>(field[n] & 0xFF);
  out[n] = '\0';
  return length;
}

// On failure out is left untouched, so the caller should give it a starting value, as
// InsertRecordTabPage does.
void GetDialogTemplateCaption(HMODULE module, const char* name, char* out, size_t size) {
  size_t available = 0;
  const void* resource = FindTemplate(module, name, &available);
  if (!resource || size == 0) return;
  TemplateReader r(resource, available);
  // The fixed header up to the menu field: 2 + 2 + 4 + 4 + 4 + 2 + 8 = 26 bytes extended, 4 + 4 +
  // 2 + 8 = 18 classic.
  r.Skip(IsExtended(resource) ? 26 : 18);
  r.SkipField();  // menu
  r.SkipField();  // class
  if (!r.ok()) return;
  // The title is zero-ended inside the resource when the walk above held.
  if (DialogTemplateSize(resource, available))
    CopyTemplateString(out, size, reinterpret_cast<const WORD*>(r.here()));
}

HWND CreatePageFromTemplate(HMODULE module, const char* name, HWND parent, DLGPROC proc, LPARAM record) {
  void* copy = CopyDialogTemplate(module, name);
  if (!copy) return nullptr;
  *StyleField(copy) &= ~static_cast<DWORD>(WS_CAPTION);  // title bar and border frame
  // Lives on the stack and is gone when this function returns: the page procedure must take lParam
  // out of it during WM_INITDIALOG and not keep the pointer.
  PROPSHEETPAGEA block{};
  block.dwSize = kPageBlockSize;
  block.lParam = record;
  // Cleared so that an error left from earlier work is not reported as the reason for this
  // failure.
  SetLastError(ERROR_SUCCESS);
  // Made wide, as every dialog of the suite is (dialog_boxes.h).
  HWND page = CreateDialogIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(copy), parent, proc,
                                         reinterpret_cast<LPARAM>(&block));
  // Read before the copy is freed, because freeing could change the last error.
  const DWORD error = GetLastError();
  FreeHeapMemory(copy);
  if (!page) ReportDialogNotMade(parent, module, name, error);
  return page;
}

HWND TabPage(HWND tab, int index) {
  TCITEMW item{};
  item.mask = TCIF_PARAM;
  // The index test also covers the -1 that TCM_GETCURSEL gives when no tab is selected.
  if (index < 0 || !SendMessageW(tab, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<HWND>(item.lParam);
}

// The page comes first because the tab item carries its handle; when it cannot be made, no tab is
// added.
HWND InsertRecordTabPage(HWND tab, int index, HMODULE module, int dialogId, DLGPROC proc, RecordNode* record) {
  if (!module || !dialogId || !proc) return nullptr;
  const char* name = MAKEINTRESOURCEA(dialogId);
  HWND page = CreatePageFromTemplate(module, name, tab, proc, reinterpret_cast<LPARAM>(record));
  if (!page) return nullptr;
  char caption[128] = "";
  GetDialogTemplateCaption(module, name, caption, sizeof(caption));
  TCITEMW item{};
  item.mask = TCIF_PARAM;
  item.lParam = reinterpret_cast<LPARAM>(page);
  tsl::InsertTabText(tab, index, item, caption);
  return page;
}

void FitPageToTab(HWND tab, HWND page) {
  if (!tab || !page) return;
  RECT area;
  GetClientRect(tab, &area);
  // Turns the client area into the display area. Both are in the tab control's client coordinates,
  // which are what SetWindowPos expects for its child.
  SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // A tab control smaller than its own tab row and border gives a negative extent, which becomes 0
  // here. The flags leave z-order and activation alone.
  SetWindowPos(page, nullptr, area.left, area.top, std::max(0L, area.right - area.left),
               std::max(0L, area.bottom - area.top), SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// Together with the procedure it identifies the subclass, so a second KeepTabPagesFitted on the
// same control renews it instead of stacking another.
constexpr UINT_PTR kFittedPagesSubclass = 0x7470;  // one subclass per tab control

void FitTabPages(HWND tab) {
  const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
  // Hidden pages are fitted too, so SelectTabPage only has to show and hide.
  for (int i = 0; i < count; ++i) FitPageToTab(tab, TabPage(tab, i));
}

LRESULT CALLBACK FittedPagesProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR) {
  switch (message) {
    case WM_NCDESTROY:
      // A subclass has to be taken off before its window is gone; the message then still goes on
      // down the chain.
      RemoveWindowSubclass(tab, FittedPagesProc, id);
      break;
    case WM_SIZE:
    // The page of a new tab is fitted with the others: it is the item's
    // parameter, known only once the item is in.
    case TCM_INSERTITEMW:
    case TCM_DELETEITEM: {
      // The control acts first, since the display area depends on its new size and rows of tabs.
      // Its result is kept for the sender, who needs the new tab's index.
      const LRESULT result = DefSubclassProc(tab, message, wParam, lParam);
      FitTabPages(tab);
      return result;
    }
  }
  return DefSubclassProc(tab, message, wParam, lParam);
}

}  // namespace

void KeepTabPagesFitted(HWND tab) {
  if (!tab) return;
  SetWindowSubclass(tab, FittedPagesProc, kFittedPagesSubclass, 0);
  FitTabPages(tab);
}

// With no tab selected the previous page is hidden, *current becomes null and -1 is returned.
// *current must hold null or a page window on entry.
int SelectTabPage(HWND tab, HWND* current) {
  int index = static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
  HWND page = TabPage(tab, index);
  HWND previous = *current;
  if (page) ShowWindow(page, SW_SHOW);
  if (previous && previous != page) ShowWindow(previous, SW_HIDE);
  *current = page;
  RecordNode* shown = PageRecord(page);
  // Null when the same page is selected again, so that help is asked for only on a real change of
  // page.
  RecordNode* left = previous != page ? PageRecord(previous) : nullptr;
  if (shown && shown->type == REC_HELP_PAGE && left)
    SendMessageA(page, HELPM_SHOWCONTEXT, 0, left->order);
  return index;
}

void FocusTabPage(HWND tab, LPARAM, BOOL first) {
  // TCM_SETCURSEL sends the parent no TCN_SELCHANGE, so this alone does not swap the visible page;
  // that is SelectTabPage's work.
  if (first) SendMessageA(tab, TCM_SETCURSEL, 0, 0);
  HWND page = TabPage(tab, static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)));
  HWND control = page ? FirstTabStop(page) : nullptr;
  if (!control) return;
  SetFocus(control);
  char className[16] = "";
  GetClassNameA(control, className, sizeof className);
  if (EqualNoCase(className, "edit")) SendMessageA(control, EM_SETSEL, 0, -1);
  SendMessageA(control, DDM_PAGEFOCUS, 1, 0);
}

void ApplyTabPages(HWND tab) {
  int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    HWND page = TabPage(tab, i);
    if (!page) continue;
    NMHDR header{};
    header.code = static_cast<UINT>(PSN_APPLY);
    // The answer is dropped, so a page cannot stop the pages after it from applying. Only the code
    // is set in the header; the tab control's id travels in wParam.
    SendMessageA(page, WM_NOTIFY, GetDlgCtrlID(tab), reinterpret_cast<LPARAM>(&header));
  }
}

// The string ids must be consecutive: firstId 100 with count 3 loads 100, 101 and 102. The combo
// box is not emptied first, so a second call adds the texts again.
void FillComboFromStrings(HWND dialog, int comboId, HMODULE module, UINT firstId, int count) {
  for (int i = 0; i < count; ++i) {
    char text[80] = "";
    LoadStringUtf8(module, firstId + i, text, sizeof text);
    tsl::AddComboText(GetDlgItem(dialog, comboId), text);
  }
}
