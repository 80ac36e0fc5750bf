// The output settings page: output folder, engine, primary file name and
// extension, file-name length, page coding and the build flags. The
// default output folder is shown but never stored, so that it follows the
// project file when that moves.
#include <windows.h>
#include <prsht.h>

#include <cstdlib>
#include <iterator>

#include "common/dialogs/list_text.h"
#include "common/text/text_compare.h"
#include "common/dialogs/window_text.h"
#include "common/controls/edit_fields.h"
#include "interfaces/record_flags.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "interfaces/page_coding.h"

namespace kit {

namespace {

// Shows the output settings record on a property page and writes it back on apply. On
// WM_INITDIALOG SetUp must fill the coding and engine lists before Show selects from them; Store
// later reads the controls and reports whether the record changed. An empty folder or extension is
// shown as its default, and RefillEmptied puts that default back when the user clears the field.
// On storing the two part ways: the default folder turns back into an empty field, while the
// default extension is written out.
constexpr char kDefaultExtension[] = ".htm";

struct FlagBox {
  int control;
  uint32_t bit;
};
// Show and Store both walk this table, so a further flag needs just a row here and its check box.
const FlagBox kFlagBoxes[] = {
    {IDC_FLAG_NOSPACES, GLOBAL_NO_BLANKS_IN_NAMES},
    {IDC_FLAG_CLEAR, GLOBAL_CLEAR_OUTPUT},
    {IDC_FLAG_KEEPTEMP, GLOBAL_KEEP_TEMPORARY_FILES},
    {IDC_FLAG_PREFIX, GLOBAL_PROJECT_NAME_PREFIX},
    {IDC_FLAG_LISTS, GLOBAL_HTML_LISTS},
    {IDC_FLAG_NUMBERS, GLOBAL_NUMBERS_IN_INDEX},
    {IDC_FLAG_SINGLE, GLOBAL_SINGLE_CHARACTERS_IN_INDEX},
};

void DefaultFolder(char* path) {
  // Leaves an empty path when the table has no such function; Show, Store and RefillEmptied read
  // the buffer without a check of their own.
  path[0] = '\0';
  if (g_table.GetDefaultOutputDirectory) g_table.GetDefaultOutputDirectory(path);
}

void SetUp(HWND page) {
  SendDlgItemMessageA(page, IDC_OUTPUT_FOLDER, FILEM_SETTIPS, IDS_TIP_CLEAR_FOLDER,
                      reinterpret_cast<LPARAM>(g_instance));
  SendDlgItemMessageA(page, IDC_OUTPUT_FOLDER, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_PRIMARY_NAME, EM_LIMITTEXT, 256, 0);
  SendDlgItemMessageA(page, IDC_EXTENSION, EM_LIMITTEXT, 256, 0);
  SendDlgItemMessageA(page, IDC_NAME_LENGTH, EM_LIMITTEXT, 3, 0);
  HWND codings = GetDlgItem(page, IDC_CODING);
  SendMessageA(codings, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < PAGE_CODING_COUNT; ++i) {
    char text[128];
    // The position in the list is the coding number kept in the record, so the strings from
    // IDS_CODING_FIRST on must follow that numbering and the list must not be sorted.
    LoadKitString(IDS_CODING_FIRST + i, text, sizeof(text));
    tsl::AddComboText(codings, text);
  }
  // Every installed output engine, its module entry as the item's data.
  HWND engines = GetDlgItem(page, IDC_ENGINE);
  SendMessageA(engines, CB_RESETCONTENT, 0, 0);
  ForEachEngine([&](ModuleEntry* entry) {
    char name[512] = "";
    entry->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
    const LRESULT index = tsl::AddComboText(engines, name);
    // The data goes to the index the insertion returned, so the entry stays with its name wherever
    // the list puts it; a negative index means that nothing was added.
    if (index >= 0) SendMessageA(engines, CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry));
  });
}

void Show(HWND page, const ZepCompilersData* data) {
  char folder[MAX_PATH + 1];
  if (data->src[0]) {
    lstrcpynA(folder, data->src, sizeof(folder));
  } else {
    DefaultFolder(folder);
  }
  tsl::SetItemTextUtf8(page, IDC_OUTPUT_FOLDER, folder);
  tsl::SetItemTextUtf8(page, IDC_PRIMARY_NAME, data->name);
  tsl::SetItemTextUtf8(page, IDC_EXTENSION, data->ext[0] ? data->ext : kDefaultExtension);
  SendDlgItemMessageA(page, IDC_NAME_LENGTH, EDITSPINM_SETVALUE, static_cast<WPARAM>(data->size), 0);
  SendDlgItemMessageA(page, IDC_CODING, CB_SETCURSEL, static_cast<WPARAM>(data->coding), 0);
  for (const FlagBox& box : kFlagBoxes) SetChecked(page, box.control, (data->attr & box.bit) != 0);
  HWND engines = GetDlgItem(page, IDC_ENGINE);
  // Cleared first: if no installed engine matches the record, the box stays empty and Store keeps
  // the recorded module and item.
  SendMessageA(engines, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  const LRESULT count = SendMessageA(engines, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    auto* entry = reinterpret_cast<ModuleEntry*>(SendMessageA(engines, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    if (entry && entry->moduleNumber == data->module && entry->procId == data->item) {
      SendMessageA(engines, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      break;
    }
  }
}

// True when the record changed.
bool Store(HWND page, RecordNode* record) {
  auto* data = RecordData<ZepCompilersData>(record);
  bool changed = false;
  char folder[MAX_PATH + 1], fallback[MAX_PATH + 1];
  GetControlText(page, IDC_OUTPUT_FOLDER, folder, sizeof(folder));
  DefaultFolder(fallback);
  // The default folder, typed in whatever case, is stored as an empty src: with a default of
  // C:\Docs\Out, c:\docs\out becomes "" and Show asks for the default again next time.
  if (EqualNoCase(folder, fallback)) folder[0] = '\0';
  changed |= StoreText(data->src, folder);

  char text[257];
  GetControlText(page, IDC_PRIMARY_NAME, text, sizeof(text));
  changed |= StoreText(data->name, text);
  GetControlText(page, IDC_EXTENSION, text, sizeof(text));
  char extension[sizeof(data->ext)];
  // An empty field gives ".htm" and "html" gives ".html". A record without an extension so far
  // therefore gets one at its first apply and counts as changed.
  ExtensionWithDot(text, kDefaultExtension, extension, sizeof(extension));
  changed |= StoreText(data->ext, extension);

  GetControlText(page, IDC_NAME_LENGTH, text, 8);
  // An empty field keeps the old length; atoi would turn it into 0.
  if (text[0]) {
    const int32_t size = atoi(text);
    changed |= size != data->size;
    data->size = size;
  }
  const LRESULT coding = SendDlgItemMessageA(page, IDC_CODING, CB_GETCURSEL, 0, 0);
  // CB_ERR, from a list with no selection, is negative and fails this test, which leaves the
  // stored coding alone.
  if (coding >= 0 && coding < PAGE_CODING_COUNT) {
    changed |= coding != data->coding;
    data->coding = static_cast<int32_t>(coding);
  }
  uint32_t attr = data->attr;
  // Only the bits in kFlagBoxes are set or cleared; others in attr pass through. For a box with
  // bit 0x01 and an attr of 0x81, unchecking gives 0x80.
  for (const FlagBox& box : kFlagBoxes) attr = IsChecked(page, box.control) ? attr | box.bit : attr & ~box.bit;
  changed |= attr != data->attr;
  data->attr = attr;

  HWND engines = GetDlgItem(page, IDC_ENGINE);
  const LRESULT index = SendMessageA(engines, CB_GETCURSEL, 0, 0);
  if (index >= 0) {
    auto* entry = reinterpret_cast<ModuleEntry*>(SendMessageA(engines, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    if (entry && (entry->moduleNumber != data->module || entry->procId != data->item)) {
      data->module = entry->moduleNumber;
      data->item = entry->procId;
      changed = true;
    }
  }
  return changed;
}

// A field the user empties shows its default again (the refill's own
// change notification finds the field filled).
void RefillEmptied(HWND page, int id) {
  if (GetWindowTextLengthW(GetDlgItem(page, id)) != 0) return;
  char text[MAX_PATH + 1];
  if (id == IDC_OUTPUT_FOLDER) {
    DefaultFolder(text);
  } else {
    lstrcpynA(text, kDefaultExtension, sizeof(text));
  }
  // Without a default folder there is nothing to show; writing an empty text could raise EN_CHANGE
  // on a still empty field and lead straight back here.
  if (text[0]) tsl::SetItemTextUtf8(page, id, text);
}

}  // namespace

INT_PTR CompilersPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      if (RecordNode* record = PageRecord(page)) {
        SetUp(page);
        Show(page, RecordData<ZepCompilersData>(record));
      }
      return TRUE;
    case WM_COMMAND:
      // Only the two fields with a default are refilled; an emptied primary name stays empty.
      if (HIWORD(wParam) == EN_CHANGE && (LOWORD(wParam) == IDC_OUTPUT_FOLDER || LOWORD(wParam) == IDC_EXTENSION))
        RefillEmptied(page, LOWORD(wParam));
      return FALSE;
    case WM_NOTIFY:
      if (NotifyCode(message, lParam) != static_cast<UINT>(PSN_APPLY)) return FALSE;
      return ApplyPageWith(page, Store);
  }
  return FALSE;
}

}  // namespace kit
