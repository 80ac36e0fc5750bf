#include "kit/ftp/ftp_settings.h"

#include <wincrypt.h>

#include "common/settings/registry_text.h"
#include "common/settings/settings.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// The text of a value; a missing one is empty. One that cannot be read
// whole (longer than a setting holds, not text, or refused by the
// registry) is empty too, and the first such is kept in settings with the
// reason: read short or empty, a start folder would send the pages to
// another folder of the server.
std::string ReadText(HKEY key, const char* name, FtpSettings* settings) {
  // Read wide: a start folder "/Übung" or a user "Мария" comes whole.
  std::string text;
  LONG status = tsl::QueryRegistryText(key, name, &text);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status == ERROR_SUCCESS && tsl::Utf8ToWide(text).size() > static_cast<size_t>(kFtpTextChars))
    status = ERROR_MORE_DATA;
  if (status != ERROR_SUCCESS) {
    if (settings && settings->unreadable.empty()) {
      settings->unreadable = name;
      settings->unreadableStatus = status;
    }
    return {};
  }
  return text;
}

std::string ReadPassword(HKEY key) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, "FtpPassword", nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  if (type == REG_SZ) return ReadText(key, "FtpPassword", nullptr);
  if (type != REG_BINARY || size == 0 || size > 4096) return {};
  std::string sealed(size, '\0');
  if (RegQueryValueExA(key, "FtpPassword", nullptr, &type, reinterpret_cast<BYTE*>(sealed.data()), &size) !=
      ERROR_SUCCESS)
    return {};
  DATA_BLOB in{size, reinterpret_cast<BYTE*>(sealed.data())}, out{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return {};
  std::string password(reinterpret_cast<const char*>(out.pbData), out.cbData);
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  password.resize(strnlen(password.c_str(), kFtpTextChars));
  return password;
}

bool WritePassword(HKEY key, const std::string& password) {
  if (password.empty()) return tsl::WriteRegistryText(key, "FtpPassword", "") == ERROR_SUCCESS;
  DATA_BLOB in{static_cast<DWORD>(password.size()), reinterpret_cast<BYTE*>(const_cast<char*>(password.data()))};
  DATA_BLOB out{};
  if (!CryptProtectData(&in, L"FtpPassword", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return false;
  const bool ok = RegSetValueExA(key, "FtpPassword", 0, REG_BINARY, out.pbData, out.cbData) == ERROR_SUCCESS;
  LocalFree(out.pbData);
  return ok;
}

bool WriteText(HKEY key, const char* name, const std::string& text) {
  // Cut between characters: half a letter would read as another.
  const std::string cut = text.substr(0, tsl::Utf8PrefixLength(text, kFtpTextChars));
  return tsl::WriteRegistryText(key, name, cut) == ERROR_SUCCESS;
}

}  // namespace

FtpSettings ReadFtpSettings() {
  FtpSettings settings;
  settings.options = ReadOptionDword(nullptr, "FtpOptions", kDefaultFtpOptions);
  tsl::RegKey opened;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_READ, opened.out()) != ERROR_SUCCESS) return settings;
  HKEY key = opened.get();
  settings.server = ReadText(key, "FtpServer", &settings);
  settings.user = ReadText(key, "FtpUsername", &settings);
  settings.password = ReadPassword(key);
  settings.startFolder = ReadText(key, "FtpRemoveDirectory", &settings);
  return settings;
}

bool WriteFtpSettings(const FtpSettings& settings) {
  tsl::RegKey made;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, made.out(),
                      nullptr) != ERROR_SUCCESS)
    return false;
  HKEY key = made.get();
  const DWORD options = settings.options;
  const bool ok = WriteText(key, "FtpServer", settings.server) && WriteText(key, "FtpUsername", settings.user) &&
                  WritePassword(key, settings.password) &&
                  WriteText(key, "FtpRemoveDirectory", settings.startFolder) &&
                  RegSetValueExA(key, "FtpOptions", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&options),
                                 sizeof(options)) == ERROR_SUCCESS;
  return ok;
}

}  // namespace kit
