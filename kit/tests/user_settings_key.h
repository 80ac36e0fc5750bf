// Settings of a program the test starts: a key of this user that the
// program takes as its HKEY_CURRENT_USER (it is given the key's path),
// holding the suite's Options for it, removed with the test.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/registry_failure.h"

namespace kittest {

class UserSettingsKey {
 public:
  explicit UserSettingsKey(const char* program) {
    char name[96];
    snprintf(name, sizeof(name), "Software\\TessalineTests\\%s_%lu", program, GetCurrentProcessId());
    path_ = name;
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    made_ = RegCreateKeyExA(HKEY_CURRENT_USER, (path_ + "\\" TSL_OPTIONS_KEY).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &options_, nullptr);
    if (made_ != ERROR_SUCCESS) options_ = nullptr;
  }
  // Only the test's own key goes. Software\TessalineTests stays: the
  // tests running beside this one make their keys under it, and one made
  // by a process that another then removes, before the first has made its
  // own key inside, leaves the first a deleted key (ERROR_KEY_DELETED).
  ~UserSettingsKey() {
    if (options_) RegCloseKey(options_);
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
  }
  UserSettingsKey(const UserSettingsKey&) = delete;
  UserSettingsKey& operator=(const UserSettingsKey&) = delete;
  // Whether the value was written; if not, the failure names the value,
  // the key and the system's code.
  ::testing::AssertionResult Set(const char* name, const std::string& text) {
    return Written(name, options_ ? RegSetValueExA(options_, name, 0, REG_SZ,
                                                   reinterpret_cast<const BYTE*>(text.c_str()),
                                                   static_cast<DWORD>(text.size() + 1))
                                  : made_);
  }
  ::testing::AssertionResult Set(const char* name, DWORD value) {
    return Written(name, options_ ? RegSetValueExA(options_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                                   sizeof(value))
                                  : made_);
  }
  const std::string& path() const { return path_; }

 private:
  ::testing::AssertionResult Written(const char* name, LSTATUS status) const {
    if (status == ERROR_SUCCESS) return ::testing::AssertionSuccess();
    const std::string call =
        options_ ? "writing " + std::string(name) + " in" : "making the key for " + std::string(name) + ",";
    return ::testing::AssertionFailure() << tsltest::RegistryFailure(call.c_str(), path_ + "\\" TSL_OPTIONS_KEY, status);
  }

  std::string path_;
  HKEY options_ = nullptr;
  LSTATUS made_ = ERROR_SUCCESS;
};

}  // namespace kittest
