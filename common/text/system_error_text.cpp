#include "common/text/system_error_text.h"

#include <shellapi.h>

#include <cstring>

#include "common/text/text_encoding.h"

namespace tsl {

namespace {

// The system's own text for the code without its line end and final stop;
// empty when it has none.
std::wstring OwnText(DWORD code) {
  wchar_t text[512] = L"";
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), text, 512, nullptr);
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ' ||
                        text[length - 1] == L'.')) {
    --length;
  }
  return std::wstring(text, length);
}

}  // namespace

std::string SystemErrorText(DWORD code) {
  // The code every writer answers for a file marked read-only (see
  // MayReplace): one wording for all, whatever the system has for it.
  if (code == ERROR_FILE_READ_ONLY) return kFileReadOnlyText;
  const std::wstring text = OwnText(code);
  if (text.empty()) return "error " + std::to_string(code);
  return WideToUtf8(text);
}

bool HasSystemErrorText(DWORD code) { return code == ERROR_FILE_READ_ONLY || !OwnText(code).empty(); }

std::string ShellOpenErrorText(INT_PTR code, const char* path) {
  // ShellExecute's answer when the system ran out of memory or resources,
  // the one failure it has no name for.
  constexpr INT_PTR kShellOutOfResources = 0;
  switch (code) {
    case kShellOutOfResources: return "The system is out of memory or resources";
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE: {
      const char* name = path ? path : "";
      const char* slash = std::strrchr(name, '\\');
      const char* dot = std::strrchr(slash ? slash : name, '.');
      if (!dot) return "No program is registered to open files without an extension";
      return std::string("No program is registered to open \"") + dot + "\" files";
    }
    case SE_ERR_SHARE: return "Another program has the file open and does not share it";
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY: return "The program registered for the file did not answer the request to open it";
    case SE_ERR_DLLNOTFOUND: return "A library the program registered for the file needs was not found";
    default: return SystemErrorText(static_cast<DWORD>(code));
  }
}

}  // namespace tsl
