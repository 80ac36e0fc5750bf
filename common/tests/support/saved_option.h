// A text value of the machine's user set for a test whose programs,
// started as processes of their own, read it there (a private registry
// would not reach them); the old value is put back, or the value removed,
// at the end of the scope.
#pragma once

#include <windows.h>

#include <string>

#include "common/settings/settings.h"

namespace tsltest {

// The value `name` of the key below HKEY_CURRENT_USER (made when missing).
class SavedUserText {
 public:
  SavedUserText(std::string key, const char* name, const std::string& value) : key_(std::move(key)), name_(name) {
    char old[1024] = "";
    DWORD size = sizeof old - 1;
    had_ = RegGetValueA(HKEY_CURRENT_USER, key_.c_str(), name, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS;
    old_ = old;
    Write(value);
  }
  ~SavedUserText() {
    if (had_) {
      Write(old_);
      return;
    }
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, name_);
      RegCloseKey(key);
    }
  }
  SavedUserText(const SavedUserText&) = delete;
  SavedUserText& operator=(const SavedUserText&) = delete;

 private:
  void Write(const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
      return;
    RegSetValueExA(key, name_, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }
  std::string key_;
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// An Options value of the suite.
class SavedOption : public SavedUserText {
 public:
  SavedOption(const char* name, const std::string& value) : SavedUserText(TSL_OPTIONS_KEY, name, value) {}
};

}  // namespace tsltest
