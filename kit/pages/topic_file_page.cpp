// The file-naming page of a topic style: how a topic's page file is named
// (from its title, from its first context string, or one fixed name), an
// extension that replaces the output's, and a subfolder of the output.
#include <windows.h>
#include <prsht.h>

#include "common/dialogs/window_text.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "interfaces/record_flags.h"

namespace kit {

namespace {

const int kModeButtons[] = {IDC_FILE_DERIVE, IDC_FILE_CONTEXT, IDC_FILE_FIXED};

void Show(HWND page, const ZepTopicFileData* data) {
  SendDlgItemMessageA(page, IDC_FILE_NAME, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_FILE_EXT, EM_LIMITTEXT, 256, 0);
  SendDlgItemMessageA(page, IDC_FILE_DIR, EM_LIMITTEXT, 256, 0);
  const uint32_t mode = (data->flags & TOPICSTYLE_NAMING_MASK) >> TOPICSTYLE_NAMING_SHIFT;
  for (uint32_t i = 0; i < 3; ++i) SetChecked(page, kModeButtons[i], i == mode);
  tsl::SetItemTextUtf8(page, IDC_FILE_NAME, data->file);
  tsl::SetItemTextUtf8(page, IDC_FILE_EXT, data->ext);
  tsl::SetItemTextUtf8(page, IDC_FILE_DIR, data->dir);
}

bool Store(HWND page, RecordNode* record) {
  auto* data = RecordData<ZepTopicFileData>(record);
  bool changed = false;
  char text[MAX_PATH + 1];
  GetControlText(page, IDC_FILE_NAME, text, sizeof(text));
  changed |= StoreText(data->file, text);

  // A folder is kept with its closing backslash.
  GetControlText(page, IDC_FILE_DIR, text, sizeof(data->dir) - 1);
  const int length = lstrlenA(text);
  if (length > 0 && text[length - 1] != '\\') lstrcatA(text, "\\");
  changed |= StoreText(data->dir, text);

  // An empty extension field keeps the stored extension.
  GetControlText(page, IDC_FILE_EXT, text, sizeof(data->ext));
  if (text[0]) {
    char extension[sizeof(data->ext)];
    ExtensionWithDot(text, "", extension, sizeof(extension));
    changed |= StoreText(data->ext, extension);
  }

  uint32_t flags = data->flags;
  for (uint32_t i = 0; i < 3; ++i) {
    if (IsChecked(page, kModeButtons[i])) flags = (flags & ~TOPICSTYLE_NAMING_MASK) | (i << TOPICSTYLE_NAMING_SHIFT);
  }
  changed |= flags != data->flags;
  data->flags = flags;
  return changed;
}

}  // namespace

INT_PTR TopicFilePage(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      if (RecordNode* record = PageRecord(page)) Show(page, RecordData<ZepTopicFileData>(record));
      return TRUE;
    case WM_NOTIFY:
      if (NotifyCode(message, lParam) != static_cast<UINT>(PSN_APPLY)) return FALSE;
      return ApplyPageWith(page, Store);
  }
  return FALSE;
}

}  // namespace kit
