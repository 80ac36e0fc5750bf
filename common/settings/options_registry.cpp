// Reading and writing the Options values and other texts of the current
// user's registry.
#include <string>

#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/settings/registry_text.h"
#include "common/settings/whole_option.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace {

using tsl::RegKey;

// The text, path and folder readers below all go through here, so they look under the current user
// only; false tells them to answer as for an unset value.
bool ReadUserText(const char* subkey, const char* name, std::string& text) {
  return tsl::ReadRegistryText(HKEY_CURRENT_USER, subkey, name, &text);
}

}  // namespace

DWORD TSL_API ReadOptionDword(HKEY key, const char* name, DWORD defaultValue) {
  // Declared outside the branch so that a key opened here stays open for the query below. A key
  // the caller passed stays the caller's.
  RegKey options;
  if (!key) {
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_READ, options.out()) != ERROR_SUCCESS)
      return defaultValue;
    key = options.get();
  }
  DWORD type = 0, value = 0, bytes = sizeof value;
  // A value of another type or length counts as not set: a text "1" gives defaultValue, not 1.
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) != ERROR_SUCCESS ||
      type != REG_DWORD || bytes != sizeof value)
    return defaultValue;
  return value;
}

// Returns the bytes stored without the terminator; 0 stands for an empty text as well as for none.
int TSL_API ReadUserString(const char* subkey, const char* name, char* out, size_t size) {
  if (!out || size == 0) return 0;
  out[0] = '\0';
  std::string text;
  if (!ReadUserText(subkey, name, text)) return 0;
  // Cut between characters: half a letter would show as another.
  if (text.size() >= size) text.resize(tsl::Utf8PrefixLength(text, size - 1));
  (void)tsl::StoreIfFits(text, out, size);  // cut to fit just above
  // The length after the cut: "abü" takes four bytes, so with size 4 only "ab" is held and 2 is
  // returned.
  return static_cast<int>(text.size());
}

// All or nothing, unlike ReadUserString: a path that does not fit gives 0, since a cut one would
// name another folder. One closing backslash is dropped, so "C:\Data\" is given as "C:\Data" and
// callers add their own.
int TSL_API ReadOptionPath(char* out, size_t size, const char* name) {
  if (!out || size == 0) return 0;
  out[0] = '\0';
  std::string text;
  if (!ReadUserText(TSL_OPTIONS_KEY, name, text)) return 0;
  if (!text.empty() && text.back() == '\\') text.pop_back();
  if (text.empty() || !tsl::StoreIfFits(text, out, size)) return 0;
  return 1;
}

namespace tsl {

// Sets no limit on length, so the caller can name a folder too long to use. True may come with an
// empty folder, when the value is empty or a lone backslash; callers test for that.
bool ReadWholeOptionFolder(const char* name, std::string* folder) {
  folder->clear();
  if (!ReadUserText(TSL_OPTIONS_KEY, name, *folder)) return false;
  if (!folder->empty() && folder->back() == '\\') folder->pop_back();
  return true;
}

}  // namespace tsl

int TSL_API WriteOption(const char* text, const char* name) {
  RegKey key;
  // Opens the key, or creates it when this is the first option written.
  LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_WRITE, nullptr, key.out(), nullptr);
  // A null text is stored as an empty value; the value is not deleted.
  if (status == ERROR_SUCCESS) status = tsl::WriteRegistryText(key.get(), name, text ? text : "");
  // The registry answers with its code; the caller reports the reason.
  if (status != ERROR_SUCCESS) SetLastError(static_cast<DWORD>(status));
  return status == ERROR_SUCCESS;
}
