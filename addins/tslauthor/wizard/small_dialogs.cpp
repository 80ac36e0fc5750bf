// The About box, the picture-copied notice and the project query.
#include "addins/tslauthor/wizard/small_dialogs.h"

#include <cstdio>

#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/path_display.h"
#include "addins/tslauthor/project/project_model.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/settings/module_version.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

// Runs three modal dialogs through RunModalDialog, handing each procedure its data as the LPARAM
// of WM_INITDIALOG. The About box uses its data only while it fills its controls. The copy notice
// needs its data again on closing, when it may set a project flag, so it keeps the pointer in
// DWLP_USER. The query takes no data and returns only the answer.
UINT ProductOfMode(int mode) {
  if (mode == AMODE_PROJECT) return IDS_AUTHOR_PROJECT_TITLE;
  if (mode == AMODE_DESIGNERPROPERTIES) return IDS_AUTHOR_DEVELOPER_TITLE;
  return IDS_AUTHOR_TITLE;
}

// Follows the same split as ProductOfMode. ApplyFrameMode in wizard_frame.cpp picks the frame's
// icon by the same rule, so a mode given an icon of its own has to be added in both places.
int IconOfMode(int mode) {
  if (mode == AMODE_PROJECT) return IDI_AUTHOR_PROJECT;
  if (mode == AMODE_DESIGNERPROPERTIES) return IDI_AUTHOR_DEVELOPER;
  return IDI_AUTHOR;
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<AuthorState*>(lParam);
      CenterWindowInWorkArea(dialog);
      char product[128] = "";
      LoadStringUtf8(Instance(), ProductOfMode(state->mode), product, sizeof(product));
      tsl::SetWindowTextUtf8(dialog, (AuthorText(IDS_AUTHOR_ABOUT) + product).c_str());
      SendDlgItemMessageA(dialog, IDC_AUTHOR_ABOUT_ICON, STM_SETICON,
                          reinterpret_cast<WPARAM>(LoadIconA(Instance(), MAKEINTRESOURCEA(IconOfMode(state->mode)))), 0);
      // Large enough for the longest product text: 127 bytes, a space, four numbers of up to five
      // digits and three dots make 151, plus the terminator.
      char version[160] = "";
      const FileVersion v = ReadModuleVersion(Instance());
      // Each half of the version packs two numbers: a fileHigh of 0x00020005 shows as 2.5.
      snprintf(version, sizeof(version), "%s %u.%u.%u.%u", product, HIWORD(v.fileHigh), LOWORD(v.fileHigh),
               HIWORD(v.fileLow), LOWORD(v.fileLow));
      tsl::SetItemTextUtf8(dialog, IDC_AUTHOR_ABOUT_PRODUCT, version);
      tsl::SetItemTextUtf8(dialog, IDC_AUTHOR_ABOUT_USER, state->user);
      tsl::SetItemTextUtf8(dialog, IDC_AUTHOR_ABOUT_COMPANY, state->company);
      const NodePool* pool = GetModuleNodePool();
      tsl::SetItemTextUtf8(dialog, IDC_AUTHOR_ABOUT_MEMORY, MemoryLine(pool->bytes, pool->pageCount).c_str());
      return TRUE;
    }
    case WM_COMMAND:
      // Esc arrives as a click of IDCANCEL, so it closes the box too. Notifications with another
      // code leave it open.
      if (HIWORD(wParam) == BN_CLICKED) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// Lives on the stack of ShowCopyNotice; the pointer in DWLP_USER holds because the modal call
// returns only after the dialog has ended.
struct Notice {
  AuthorState* state;
  RecordNode* project;
  std::string path;
};

// The longest form of the path that fits the control's width: the count of
// characters is halved into place.
std::string FittingPath(HWND control, const std::string& path) {
  RECT client;
  GetClientRect(control, &client);
  const tsl::WindowDc dc(control);
  // A window's DC starts with the system font, so the control's own font has to be selected or the
  // widths measured would be wrong.
  const tsl::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  auto fits = [&](size_t n) {
    const std::wstring shown = tsl::Utf8ToWide(ShortenPathForDisplay(path, n));
    SIZE size = {};
    GetTextExtentPoint32W(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &size);
    return size.cx <= client.right;
  };
  // The middle is rounded up so that low = middle always advances; rounded down, low 4 and high 5
  // would repeat forever. With 40 bytes of which 25 fit, the tries are 20 (fits), 30 (no), 25
  // (fits), 27 (no), 26 (no), leaving 25. When no length fits, low stays 0.
  size_t low = 0, high = path.size();
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    if (fits(middle)) low = middle;
    else high = middle - 1;
  }
  return ShortenPathForDisplay(path, low);
}

INT_PTR CALLBACK NoticeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      const auto* notice = reinterpret_cast<Notice*>(lParam);
      CenterWindowInWorkArea(dialog);
      HWND line = GetDlgItem(dialog, IDC_AUTHOR_NOTICE_PATH);
      tsl::SetWindowTextUtf8(line, FittingPath(line, notice->path).c_str());
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        auto* notice = reinterpret_cast<Notice*>(GetWindowLongPtrA(dialog, DWLP_USER));
        // The tick counts for OK and Cancel alike. The project is checked again here because its
        // entry is about to be written to.
        if (IsDlgButtonChecked(dialog, IDC_AUTHOR_NOTICE_NO_MORE) == BST_CHECKED && IsLoaded(notice->project)) {
          EntryOf(notice->project)->catalogue->flags |= CATALOGUE_NO_COPY_NOTICE;
          // Not kept in the file (the save said why): asked again next time.
          if (!SaveCatalogueProject(dialog, notice->project))
            EntryOf(notice->project)->catalogue->flags &= ~CATALOGUE_NO_COPY_NOTICE;
        }
        EndDialog(dialog, LOWORD(wParam));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK QueryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWindowInWorkArea(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO || LOWORD(wParam) == IDCANCEL) {
        // Cancel, and with it Esc, is answered as No.
        EndDialog(dialog, LOWORD(wParam) == IDYES ? IDYES : IDNO);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

std::string MemoryLine(unsigned bytes, unsigned pages) {
  char count[32], unit[4] = "", line[128];
  unsigned shown = bytes;
  if (bytes >= 1048576) {
    shown = bytes / 1048576 + 1;
    lstrcpyA(unit, "M");
  } else if (bytes >= 1024) {
    // The division drops the remainder and the 1 added makes up for it: 5000 bytes give 4 + 1,
    // shown as 5 K.
    shown = bytes / 1024 + 1;
    lstrcpyA(unit, "K");
  }
  snprintf(count, sizeof(count), "%u", shown);
  char pageText[32];
  snprintf(pageText, sizeof(pageText), "%u", pages);
  char format[128] = "";
  LoadStringUtf8(Instance(), IDS_AUTHOR_MEMORY, format, sizeof(format));
  // The format's numbers come as texts: "%d %sbytes in %d handles".
  std::string text = format;
  // Replaces the first match only, so the order of the calls matters: the first "%d" takes the
  // byte count and is gone when the second call looks for the page count. 5000 bytes in 3 pages
  // become "5 Kbytes in 3 handles". A placeholder the resource text lacks is skipped.
  auto replace = [&](const char* what, const char* by) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, 2, by);
  };
  replace("%d", count);
  replace("%s", unit);
  replace("%d", pageText);
  lstrcpynA(line, text.c_str(), sizeof(line));
  return line;
}

void ShowAboutBox(HWND owner, AuthorState& state) {
  RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_AUTHOR_ABOUT), owner, AboutProc, reinterpret_cast<LPARAM>(&state));
}

void ShowCopyNotice(HWND owner, AuthorState& state, RecordNode* project, const std::string& path) {
  Notice notice{&state, project, path};
  RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_AUTHOR_COPY_NOTICE), owner, NoticeProc,
                 reinterpret_cast<LPARAM>(&notice));
}

int AskProjectQuery(HWND owner) {
  return RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_AUTHOR_PROJECT_QUERY), owner, QueryProc, 0) == IDYES ? 1 : 0;
}

}  // namespace author
