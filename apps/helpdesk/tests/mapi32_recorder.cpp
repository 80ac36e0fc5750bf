// A Simple MAPI client for the tests, built as mapi32.dll in a folder of
// its own: MAPISendMail and MAPISendMailW write what they were given into
// the file named by the environment variable TSL_MAPI_RECORD (the wide
// texts in UTF-8, the ANSI ones as their bytes) and answer the number in
// TSL_MAPI_RESULT (0, success, when unset), as a mail client answers
// after its compose window closed.
#include <windows.h>
#include <mapi.h>

#include "apps/helpdesk/mapi_wide.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Environment(const char* name) {
  char value[MAX_PATH] = "";
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
  return length && length < sizeof(value) ? value : "";
}

std::string Text(const char* text) { return text ? text : "(null)"; }
std::string Text(const wchar_t* text) {
  if (!text) return "(null)";
  std::string utf8(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(utf8.size() - 1);
  return utf8;
}

template <typename Recipient>
void Record(std::string& out, const char* what, const Recipient* recipient) {
  if (!recipient) {
    out += std::string(what) + "=(none)\n";
    return;
  }
  out += std::string(what) + "=" + std::to_string(recipient->ulRecipClass) + "|" + Text(recipient->lpszName) + "|" +
         Text(recipient->lpszAddress) + "\n";
}

template <typename Message>
ULONG RecordMail(const char* call, LHANDLE session, ULONG_PTR window, const Message* message, FLAGS flags,
                 ULONG reserved) {
  std::string out;
  out += std::string("call=") + call + "\n";
  out += "session=" + std::to_string(session) + "\n";
  out += std::string("window=") + (window && IsWindow(reinterpret_cast<HWND>(window)) ? "form" : "none") + "\n";
  out += "flags=" + std::to_string(flags) + "\n";
  out += "reserved=" + std::to_string(reserved) + "\n";
  out += "subject=" + Text(message->lpszSubject) + "\n";
  Record(out, "from", message->lpOriginator);
  out += "recipients=" + std::to_string(message->nRecipCount) + "\n";
  for (ULONG i = 0; i < message->nRecipCount; ++i) Record(out, "to", &message->lpRecips[i]);
  out += "files=" + std::to_string(message->nFileCount) + "\n";
  out += "body=" + Text(message->lpszNoteText);
  const std::string record = Environment("TSL_MAPI_RECORD");
  if (!record.empty()) {
    if (FILE* file = fopen(record.c_str(), "wb")) {
      fwrite(out.data(), 1, out.size(), file);
      fclose(file);
    }
  }
  const std::string result = Environment("TSL_MAPI_RESULT");
  return result.empty() ? SUCCESS_SUCCESS : static_cast<ULONG>(strtoul(result.c_str(), nullptr, 10));
}

}  // namespace

// Built again without the exports, as a client that lacks them
// (TSL_MAPI_WITHOUT_SEND), and without the wide one, as a client older
// than it (TSL_MAPI_WITHOUT_WIDE).
#ifdef TSL_MAPI_WITHOUT_SEND
#define MAPISendMail RecordAnsiMail
#endif
#if defined(TSL_MAPI_WITHOUT_SEND) || defined(TSL_MAPI_WITHOUT_WIDE)
#define MAPISendMailW RecordWideMail
#endif

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR window, lpMapiMessage message,
                                                           FLAGS flags, ULONG reserved) {
  return RecordMail("MAPISendMail", session, window, message, flags, reserved);
}

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMailW(LHANDLE session, ULONG_PTR window,
                                                            helpdesk::MapiMessageW* message, FLAGS flags,
                                                            ULONG reserved) {
  return RecordMail("MAPISendMailW", session, window, message, flags, reserved);
}
