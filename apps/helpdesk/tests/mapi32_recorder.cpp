// A Simple MAPI client for the tests, built as mapi32.dll in a folder of
// its own: MAPISendMail writes what it was given into the file named by
// the environment variable TSL_MAPI_RECORD and answers the number in
// TSL_MAPI_RESULT (0, success, when unset), as a mail client answers
// after its compose window closed.
#include <windows.h>
#include <mapi.h>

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

void Recipient(std::string& out, const char* what, const MapiRecipDesc* recipient) {
  if (!recipient) {
    out += std::string(what) + "=(none)\n";
    return;
  }
  out += std::string(what) + "=" + std::to_string(recipient->ulRecipClass) + "|" + Text(recipient->lpszName) + "|" +
         Text(recipient->lpszAddress) + "\n";
}

}  // namespace

// Built a second time without the export, as a client that lacks it.
#ifdef TSL_MAPI_WITHOUT_SEND
#define MAPISendMail RecordMail
#endif

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR window, lpMapiMessage message,
                                                           FLAGS flags, ULONG reserved) {
  std::string out;
  out += "session=" + std::to_string(session) + "\n";
  out += std::string("window=") + (window && IsWindow(reinterpret_cast<HWND>(window)) ? "form" : "none") + "\n";
  out += "flags=" + std::to_string(flags) + "\n";
  out += "reserved=" + std::to_string(reserved) + "\n";
  out += "subject=" + Text(message->lpszSubject) + "\n";
  Recipient(out, "from", message->lpOriginator);
  out += "recipients=" + std::to_string(message->nRecipCount) + "\n";
  for (ULONG i = 0; i < message->nRecipCount; ++i) Recipient(out, "to", &message->lpRecips[i]);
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
