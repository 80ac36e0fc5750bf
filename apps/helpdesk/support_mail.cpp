// Sending the request through the system's Simple MAPI client, which
// shows its own compose window.
#include <windows.h>
#include <mapi.h>

#include <string>

#include "apps/helpdesk/helpdesk.h"
#include "apps/helpdesk/helpdesk_ids.h"
#include "apps/helpdesk/mapi_wide.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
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

// The mail's texts in the client's form; MAPI takes writable texts, and
// these live until the call returns.
template <typename Text>
struct MailTexts {
  Text subject, body, senderName, senderAddress, makerName, makerAddress;
};

template <typename Text, typename Convert>
MailTexts<Text> ConvertMail(const SupportMail& mail, Convert convert) {
  return {convert(mail.subject),
          convert(mail.body),
          convert(mail.senderName),
          convert("SMTP:" + mail.senderAddress),
          convert("Hollenbrake"),
          convert(std::string("SMTP:") + kSupportMailbox)};
}

template <typename Message, typename Recipient, typename Text, typename Send>
ULONG HandOver(Send send, HWND owner, MailTexts<Text>& texts) {
  Recipient sender{};
  sender.ulRecipClass = MAPI_ORIG;
  sender.lpszName = texts.senderName.data();
  sender.lpszAddress = texts.senderAddress.data();
  Recipient maker{};
  maker.ulRecipClass = MAPI_TO;
  maker.lpszName = texts.makerName.data();
  maker.lpszAddress = texts.makerAddress.data();
  Message message{};
  message.lpszSubject = texts.subject.data();
  message.lpszNoteText = texts.body.data();
  message.lpOriginator = &sender;
  message.nRecipCount = 1;
  message.lpRecips = &maker;
  return send(0, reinterpret_cast<ULONG_PTR>(owner), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
}

}  // namespace

bool SendSupportMail(HWND owner, const SupportMail& mail) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  tsl::LibraryHandle mapi(LoadLibraryA("MAPI32.DLL"));
  if (!mapi) {
    ShowMessageBox(owner, instance, MAKEINTRESOURCEA(IDS_SUPPORT_NO_MAPI), nullptr, nullptr, MB_OK | MB_ICONERROR);
    return false;
  }
  // The wide call where the client has it: the ANSI one carries only the
  // letters of the system's code page, and a name in other scripts would
  // reach the mail as question marks.
  auto sendWide = reinterpret_cast<MapiSendMailW>(reinterpret_cast<void*>(GetProcAddress(mapi.get(), "MAPISendMailW")));
  auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(mapi.get(), "MAPISendMail")));
  if (!sendWide && !send) {
    mapi.reset();
    ShowMessageBox(owner, instance, MAKEINTRESOURCEA(IDS_SUPPORT_NO_SEND_MAIL), nullptr, nullptr,
                   MB_OK | MB_ICONERROR);
    return false;
  }
  ULONG result = 0;
  if (sendWide) {
    auto texts = ConvertMail<std::wstring>(mail, [](const std::string& text) { return tsl::Utf8ToWide(text); });
    result = HandOver<MapiMessageW, MapiRecipientW>(sendWide, owner, texts);
  } else {
    auto texts = ConvertMail<std::string>(mail, [](const std::string& text) {
      return tsl::Utf8ToCodePage(text, CP_ACP);
    });
    result = HandOver<MapiMessage, MapiRecipDesc>(send, owner, texts);
  }
  mapi.reset();
  if (result == SUCCESS_SUCCESS) return true;
  if (result != MAPI_USER_ABORT) ShowMailError(owner, result);
  return false;
}

}  // namespace helpdesk
