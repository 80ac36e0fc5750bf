/*
 * Fills its dialog once, at WM_INITDIALOG, and then only waits for OK or Cancel to end it.
 * ShowAbout runs the dialog modally with DoAboutMsgs as its procedure, which passes the first
 * message on to OnInit. OnInit sets the caption and the product, user, company and memory lines,
 * the last of them worded by FormatMemoryLine.
 */
#include "kit/panel/about_dialog.h"

#include <cstdio>

#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/settings/module_version.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "kit/panel/about_resource.h"
#include "kit/kit_internal.h"

namespace kit {

namespace {

void OnInit(const KitContext& context, HWND dialog) {
  CenterWindow(dialog);
  char format[64], caption[256];
  LoadKitString(IDS_ABOUT_CAPTION, format, sizeof(format));
  snprintf(caption, sizeof(caption), format, context.productName);
  tsl::SetWindowTextUtf8(dialog, caption);
  char product[256] = "";
  ReadGeneratorText(g_instance, product, sizeof(product));
  tsl::SetItemTextUtf8(dialog, IDC_ABOUT_PRODUCT, product);
  char text[256] = "";
  // A name not set leaves its line empty (the text is emptied first).
  tsl::SetItemTextUtf8(dialog, IDC_ABOUT_USER, ReadUserString(TSL_OPTIONS_KEY, "User", text, sizeof(text)) ? text : "");
  tsl::SetItemTextUtf8(dialog, IDC_ABOUT_COMPANY,
                       ReadUserString(TSL_OPTIONS_KEY, "Company", text, sizeof(text)) ? text : "");
  uint32_t bytes = 0, pages = 0;
  // Without GetMemoryStats both counts stay 0 and the line is still shown.
  if (g_table.GetMemoryStats) g_table.GetMemoryStats(&bytes, &pages);
  tsl::SetItemTextUtf8(dialog, IDC_ABOUT_MEMORY, FormatMemoryLine(bytes, pages).c_str());
}

}  // namespace

std::string FormatMemoryLine(uint32_t bytes, uint32_t handles) {
  char format[64] = "";
  LoadKitString(IDS_ABOUT_MEMORY, format, sizeof(format));
  unsigned long count = bytes;
  const char* unit = "";
  // The division drops the remainder and 1 is added: 3,000 bytes give 3000 / 1024 = 2, so 3 with
  // "K". Below 1,024 the count is exact and the unit empty.
  if (bytes >= 1048576u) {
    count = bytes / 1048576u + 1;
    unit = "M";
  } else if (bytes >= 1024u) {
    count = bytes / 1024u + 1;
    unit = "K";
  }
  char line[128];
  // The arguments follow the order of the string resource: count, unit, handles. The count is at
  // most 4096, so the cast to int loses nothing.
  snprintf(line, sizeof(line), format, static_cast<int>(count), unit, static_cast<int>(handles));
  return line;
}

INT_PTR CALLBACK DoAboutMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(Kit(), dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR ShowAbout(HWND owner) {
  return RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_ABOUT), owner, DoAboutMsgs, 0);
}

}  // namespace kit
