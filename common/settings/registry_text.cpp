#include "common/settings/registry_text.h"

#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace tsl {

namespace {

// A value's name for the wide calls; null stays null (the default value).
// Read as every text held inside (WideText): UTF-8, or from an older
// project, the ANSI code page.
struct ValueName {
  explicit ValueName(const char* name) : wide(name ? WideText(name) : std::wstring()), given(name != nullptr) {}
  const wchar_t* get() const { return given ? wide.c_str() : nullptr; }
  std::wstring wide;
  bool given;
};

}  // namespace

namespace {

// The text read into `wide` (`read` bytes of it) as UTF-8; answers
// ERROR_INVALID_DATATYPE for a value that is no text.
LSTATUS TakeText(DWORD type, const wchar_t* wide, DWORD read, std::string* text) {
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATATYPE;
  std::wstring_view held(wide, read / sizeof(wchar_t));
  // Stored texts need not end with their zero; cut at the first one.
  const size_t zero = held.find(L'\0');
  if (zero != std::wstring_view::npos) held = held.substr(0, zero);
  *text = WideToUtf8(held);
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS QueryRegistryText(HKEY key, const char* name, std::string* text) {
  text->clear();
  const ValueName value(name);
  // Most texts (folders, names) fit a path's room and are read in one
  // call: under Wine each call is a round trip to the server, and a
  // build reads the program folder's value each time it runs.
  wchar_t first[MAX_PATH];
  DWORD type = 0, read = sizeof first;
  LSTATUS status = RegQueryValueExW(key, value.get(), nullptr, &type, reinterpret_cast<BYTE*>(first), &read);
  if (status == ERROR_SUCCESS) return TakeText(type, first, read, text);
  if (status != ERROR_MORE_DATA) return status;
  // A longer one is asked its size; one that grows between asking its
  // size and reading it is asked again, one that keeps growing is not read.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD bytes = 0;
    status = RegQueryValueExW(key, value.get(), nullptr, &type, nullptr, &bytes);
    if (status != ERROR_SUCCESS) return status;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATATYPE;
    std::wstring wide(bytes / sizeof(wchar_t) + 1, L'\0');
    read = bytes;
    status = RegQueryValueExW(key, value.get(), nullptr, &type, reinterpret_cast<BYTE*>(wide.data()), &read);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return status;
    return TakeText(type, wide.data(), read, text);
  }
  return ERROR_MORE_DATA;
}

bool ReadRegistryText(HKEY key, const char* name, std::string* text) {
  return QueryRegistryText(key, name, text) == ERROR_SUCCESS;
}

bool ReadRegistryText(HKEY root, const char* subkey, const char* name, std::string* text) {
  text->clear();
  RegKey key;
  if (RegOpenKeyExW(root, WideText(subkey ? subkey : "").c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS)
    return false;
  return ReadRegistryText(key.get(), name, text);
}

LSTATUS WriteRegistryText(HKEY key, const char* name, std::string_view text) {
  const ValueName value(name);
  const std::wstring wide = WideText(std::string(text).c_str());
  return RegSetValueExW(key, value.get(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                        static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

}  // namespace tsl
