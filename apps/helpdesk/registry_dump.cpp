// The suite's settings as text for the support mail: every value and
// subkey of a key below HKEY_CURRENT_USER. A value whose name says it is
// a password or other secret is named, but its data never leaves the
// machine in a mail.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "apps/helpdesk/helpdesk.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace helpdesk {

namespace {

constexpr DWORD kNameCharacters = 260;

bool Contains(std::string_view name, std::string_view part) {
  if (part.size() > name.size()) return false;
  for (size_t at = 0; at + part.size() <= name.size(); ++at) {
    size_t i = 0;
    while (i < part.size() && std::tolower(static_cast<unsigned char>(name[at + i])) == part[i]) ++i;
    if (i == part.size()) return true;
  }
  return false;
}

bool IsSecretName(std::string_view name) {
  return Contains(name, "password") || Contains(name, "passwd") || Contains(name, "secret");
}

// Read wide and written as UTF-8: the folders the Options name may be
// named in any script ("Zoë Обзор"), and the ANSI calls would hand them
// over as question marks.
void DumpKey(HKEY key, const std::string& path, std::string& out) {
  out += "\r\n[HKEY_CURRENT_USER\\" + path + "]\r\n";
  for (DWORD index = 0;; ++index) {
    wchar_t wideName[kNameCharacters] = L"";
    DWORD nameSize = kNameCharacters;
    wchar_t data[kNameCharacters] = {};
    DWORD dataSize = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    const LONG status =
        RegEnumValueW(key, index, wideName, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize);
    if (status == ERROR_NO_MORE_ITEMS) break;
    // A value larger than the buffer is shown by name only.
    const bool whole = status == ERROR_SUCCESS;
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) break;
    const std::string name = tsl::WideToUtf8(wideName);
    const std::string shown = !name.empty() ? name : "(default)";
    if (IsSecretName(name)) {
      out += "  " + shown + " = (not shown)\r\n";
    } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
      const size_t characters = whole ? dataSize / sizeof(wchar_t) : kNameCharacters - 1;
      data[characters < kNameCharacters ? characters : kNameCharacters - 1] = 0;
      out += "  " + shown + " = \"" + tsl::WideToUtf8(data) + "\"\r\n";
    } else if (type == REG_DWORD && whole && dataSize == sizeof(DWORD)) {
      DWORD value;
      memcpy(&value, data, sizeof(value));
      char text[48];
      snprintf(text, sizeof(text), "%lu (0x%08lX)", static_cast<unsigned long>(value),
               static_cast<unsigned long>(value));
      out += "  " + shown + " = " + text + "\r\n";
    } else {
      out += "  " + shown + " = (Bad type)\r\n";
    }
  }
  for (DWORD index = 0;; ++index) {
    wchar_t name[kNameCharacters] = L"";
    DWORD nameSize = kNameCharacters;
    if (RegEnumKeyExW(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::string subpath = path + "\\" + tsl::WideToUtf8(name);
    tsl::RegKey subkey;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, subkey.out()) != ERROR_SUCCESS) continue;
    DumpKey(subkey.get(), subpath, out);
  }
}

}  // namespace

std::string RegistryDump(const char* subkey) {
  std::string out;
  tsl::RegKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey, 0, KEY_READ, key.out()) != ERROR_SUCCESS) return out;
  DumpKey(key.get(), subkey, out);
  return out;
}

std::string RegistryDumps() {
  return RegistryDump("Software\\Hollenbrake") + RegistryDump("Software\\VB and VBA Program Settings\\Tessaline");
}

}  // namespace helpdesk
