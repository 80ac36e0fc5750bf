#include <cstdio>

#include "common/tests/support/test_support.h"

namespace tsltest {

PrivateUserRegistry::PrivateUserRegistry() {
  static unsigned counter = 0;
  char name[96];
  std::snprintf(name, sizeof name, "Software\\TessalineTests\\%lu_%u", GetCurrentProcessId(), ++counter);
  path_ = name;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) == ERROR_SUCCESS) {
    active_ = RegOverridePredefKey(HKEY_CURRENT_USER, key) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
}

PrivateUserRegistry::~PrivateUserRegistry() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TessalineTests");
}

}  // namespace tsltest
