// Sending the request through the system's Simple MAPI client, which
// shows its own compose window.
#include <windows.h>
#include <mapi.h>

#include <string>

#include "apps/helpdesk/helpdesk.h"
#include "apps/helpdesk/helpdesk_ids.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"

namespace helpdesk {

const char kSupportMailbox[] = "support@hollenbrake.com";

namespace {

// The system's text for the number, through the one helper that drops the
// line break and final stop a box would show; MAPI's own numbers mostly
// have none, and a box with only a number tells the user nothing.
void ShowMailError(HWND owner, ULONG code) {
  const std::string text = tsl::HasSystemErrorText(code)
                               ? tsl::SystemErrorText(code)
                               : "The mail could not be sent (MAPI error " + std::to_string(code) + ").";
  DisplayMessageBox(owner, text.c_str(), "", MB_OK | MB_ICONERROR);
}

}  // namespace

bool SendSupportMail(HWND owner, const SupportMail& mail) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  tsl::LibraryHandle mapi(LoadLibraryA("MAPI32.DLL"));
  if (!mapi) {
    ShowMessageBox(owner, instance, MAKEINTRESOURCEA(IDS_SUPPORT_NO_MAPI), nullptr, nullptr, MB_OK | MB_ICONERROR);
    return false;
  }
  auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(mapi.get(), "MAPISendMail")));
  if (!send) {
    mapi.reset();
    ShowMessageBox(owner, instance, MAKEINTRESOURCEA(IDS_SUPPORT_NO_SEND_MAIL), nullptr, nullptr,
                   MB_OK | MB_ICONERROR);
    return false;
  }
  // MAPI takes writable texts; the copies live until the call returns.
  std::string subject = mail.subject;
  std::string body = mail.body;
  std::string senderName = mail.senderName;
  std::string senderAddress = "SMTP:" + mail.senderAddress;
  std::string makerName = "Hollenbrake";
  std::string makerAddress = std::string("SMTP:") + kSupportMailbox;
  MapiRecipDesc sender{};
  sender.ulRecipClass = MAPI_ORIG;
  sender.lpszName = senderName.data();
  sender.lpszAddress = senderAddress.data();
  MapiRecipDesc maker{};
  maker.ulRecipClass = MAPI_TO;
  maker.lpszName = makerName.data();
  maker.lpszAddress = makerAddress.data();
  MapiMessage message{};
  message.lpszSubject = subject.data();
  message.lpszNoteText = body.data();
  message.lpOriginator = &sender;
  message.nRecipCount = 1;
  message.lpRecips = &maker;
  const ULONG result =
      send(0, reinterpret_cast<ULONG_PTR>(owner), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  mapi.reset();
  if (result == SUCCESS_SUCCESS) return true;
  if (result != MAPI_USER_ABORT) ShowMailError(owner, result);
  return false;
}

}  // namespace helpdesk
