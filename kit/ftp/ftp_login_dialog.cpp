// The login dialog of publishing (1379): the server (or a folder such as
// D:\web), the user name and password, the remote start folder and what a
// run may do on the server.
#include <windows.h>

#include "common/text/text_compare.h"
#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/message_box.h"
#include "common/text/text_format.h"
#include "kit/ftp/ftp_publish.h"
#include "kit/ftp/ftp_resource.h"
#include "kit/ftp/ftp_settings.h"
#include "kit/kit_internal.h"

namespace kit {

namespace {

std::string DialogText(HWND dialog, int id) {
  char text[kFtpTextChars + 1] = "";
  tsl::ItemTextInto(dialog, id, text, sizeof(text));
  return text;
}

// The text comes from the kit's strings by id, and the box is owned by the dialog, so the user
// returns to the same entries after closing it.
void ShowError(HWND dialog, UINT id) {
  char text[256];
  LoadKitString(id, text, sizeof(text));
  DisplayMessageBox(dialog, text, nullptr, MB_OK | MB_ICONERROR);
}

// The radio pair says how to replace, so it counts only while replacing.
void EnableReplaceChoice(HWND dialog) {
  // The state is read from the check box itself, so call this only after the box has its new
  // state: OnInit does so once the boxes are set, the dialog procedure on each click.
  const BOOL replace = IsDlgButtonChecked(dialog, IDC_FTP_REPLACE) == BST_CHECKED;
  EnableWindow(GetDlgItem(dialog, IDC_FTP_ALWAYS), replace);
  EnableWindow(GetDlgItem(dialog, IDC_FTP_CHANGED), replace);
}

void OnInit(HWND dialog) {
  CenterWindowInWorkArea(dialog);
  const FtpSettings settings = ReadFtpSettings();
  // The text members are references into settings, which therefore has to outlive the loop below.
  const struct {
    int id;
    const std::string& text;
  } edits[] = {{IDC_FTP_SERVER, settings.server},
               {IDC_FTP_USER, settings.user},
               {IDC_FTP_PASSWORD, settings.password},
               {IDC_FTP_START_FOLDER, settings.startFolder}};
  for (const auto& edit : edits) {
    // The limit holds for what the user types; text set by the program is not cut by it.
    SendDlgItemMessageA(dialog, edit.id, EM_LIMITTEXT, kFtpTextChars, 0);
    tsl::SetItemTextUtf8(dialog, edit.id, edit.text.c_str());
  }
  const DWORD options = settings.options;
  CheckDlgButton(dialog, IDC_FTP_REPLACE, (options & FTP_REPLACE) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_FTP_ADD, (options & FTP_ADD) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_FTP_REMOVE, (options & FTP_REMOVE) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_FTP_RESCAN, (options & FTP_RESCAN) ? BST_CHECKED : BST_UNCHECKED);
  // CheckRadioButton clears each button whose id lies from the first to the last given, so the two
  // ids must stay in this order with no other button's between them. OnOk stores
  // FTP_REPLACE_ALWAYS only while replacing, so after a save with replacing off the pair opens on
  // IDC_FTP_CHANGED.
  CheckRadioButton(dialog, IDC_FTP_ALWAYS, IDC_FTP_CHANGED,
                   (options & FTP_REPLACE_ALWAYS) ? IDC_FTP_ALWAYS : IDC_FTP_CHANGED);
  // Checking a box from code sends no click, so the pair is enabled or greyed here.
  EnableReplaceChoice(dialog);
  SendDlgItemMessageA(dialog, IDC_FTP_SERVER, EM_SETSEL, 0, -1);
}

// Requires a non-empty text (a selection in a combo box); else says why
// and puts the focus there.
bool RequireDialogField(HWND dialog, int id, UINT stringId) {
  HWND control = GetDlgItem(dialog, id);
  char className[16] = "";
  GetClassNameA(control, className, sizeof(className));
  // A combo box counts as filled by its selected entry, since CB_GETCURSEL gives CB_ERR when none
  // is selected; other controls count by the length of their text.
  const bool filled = EqualNoCase(className, "ComboBox")
                          ? SendMessageA(control, CB_GETCURSEL, 0, 0) != CB_ERR
                          : GetWindowTextLengthW(control) > 0;
  if (filled) return true;
  ShowError(dialog, stringId);
  // The focus moves after the message box has closed, as closing it gives the focus back to the
  // dialog.
  SetFocus(control);
  return false;
}

// Stops at the first missing field, so one message appears at a time and the dialog stays open. An
// empty password or start folder is accepted.
void OnOk(HWND dialog) {
  if (!RequireDialogField(dialog, IDC_FTP_SERVER, IDS_FTP_NEED_SERVER) ||
      !RequireDialogField(dialog, IDC_FTP_USER, IDS_FTP_NEED_USER))
    return;
  FtpSettings settings;
  settings.server = DialogText(dialog, IDC_FTP_SERVER);
  settings.user = DialogText(dialog, IDC_FTP_USER);
  settings.password = DialogText(dialog, IDC_FTP_PASSWORD);
  settings.startFolder = DialogText(dialog, IDC_FTP_START_FOLDER);
  // Bits above the dialog's byte belong to someone else and stay.
  DWORD options = ReadFtpSettings().options & ~kFtpDialogOptions;
  // The dialog's bits were all cleared above, so a box left unchecked needs no step of its own.
  if (IsDlgButtonChecked(dialog, IDC_FTP_REPLACE) == BST_CHECKED) {
    options |= FTP_REPLACE;
    if (IsDlgButtonChecked(dialog, IDC_FTP_ALWAYS) == BST_CHECKED) options |= FTP_REPLACE_ALWAYS;
  }
  if (IsDlgButtonChecked(dialog, IDC_FTP_ADD) == BST_CHECKED) options |= FTP_ADD;
  if (IsDlgButtonChecked(dialog, IDC_FTP_REMOVE) == BST_CHECKED) options |= FTP_REMOVE;
  if (IsDlgButtonChecked(dialog, IDC_FTP_RESCAN) == BST_CHECKED) options |= FTP_RESCAN;
  settings.options = options;
  // The dialog closes only once the settings are stored: a run reads them back with
  // ReadFtpSettings and gets nothing from the dialog directly. After a failed write the entries
  // stay on screen for another try.
  if (!WriteFtpSettings(settings)) {
    ShowError(dialog, IDS_FTP_REGISTRY);
    return;
  }
  EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK DoFtpLoginMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_FTP_REPLACE:
          EnableReplaceChoice(dialog);
          return TRUE;
        case IDOK:
          OnOk(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// PublishOutput starts a run only on IDOK, which OnOk gives after a successful write; cancelling
// leaves the stored settings as they were.
INT_PTR ShowFtpLogin(HWND owner) {
  return RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_FTP_LOGIN), owner, DoFtpLoginMsgs, 0);
}

}  // namespace kit
