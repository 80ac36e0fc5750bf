// An Options value of the machine's user set for a test whose programs,
// started as processes of their own, read it there (a private registry
// would not reach them); the old value is put back, or the value removed,
// at the end of the scope.
#pragma once

#include <windows.h>

#include <string>

#include "common/settings/settings.h"

namespace tsltest {

class SavedOption {
 public:
  SavedOption(const char* name, const std::string& value) : name_(name) {
    char old[MAX_PATH] = "";
    had_ = ReadUserString(TSL_OPTIONS_KEY, name, old, sizeof old) != 0;
    old_ = old;
    WriteOption(value.c_str(), name);
  }
  ~SavedOption() {
    if (had_) {
      WriteOption(old_.c_str(), name_);
      return;
    }
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, name_);
      RegCloseKey(key);
    }
  }
  SavedOption(const SavedOption&) = delete;
  SavedOption& operator=(const SavedOption&) = delete;

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace tsltest
