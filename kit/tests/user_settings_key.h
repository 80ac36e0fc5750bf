// Settings of a program the test starts: a key of this user that the
// program takes as its HKEY_CURRENT_USER (it is given the key's path),
// holding the suite's Options for it, removed with the test.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "common/settings/settings.h"

namespace kittest {

class UserSettingsKey {
 public:
  explicit UserSettingsKey(const char* program) {
    char name[96];
    snprintf(name, sizeof(name), "Software\\TessalineTests\\%s_%lu", program, GetCurrentProcessId());
    path_ = name;
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    RegCreateKeyExA(HKEY_CURRENT_USER, (path_ + "\\" TSL_OPTIONS_KEY).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &options_, nullptr);
  }
  ~UserSettingsKey() {
    if (options_) RegCloseKey(options_);
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TessalineTests");
  }
  bool Set(const char* name, const std::string& text) {
    return options_ && RegSetValueExA(options_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                      static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
  }
  bool Set(const char* name, DWORD value) {
    return options_ && RegSetValueExA(options_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                      sizeof(value)) == ERROR_SUCCESS;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  HKEY options_ = nullptr;
};

}  // namespace kittest
