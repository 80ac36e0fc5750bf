#include <cstdio>

#include "common/tests/support/registry_failure.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace tsltest {

PrivateUserRegistry::PrivateUserRegistry() {
  static unsigned counter = 0;
  char name[96];
  std::snprintf(name, sizeof name, "Software\\TessalineTests\\%lu_%u", GetCurrentProcessId(), ++counter);
  path_ = name;
  LSTATUS status = ERROR_SUCCESS;
  const char* call = "making";
  {
    // The override holds the key on its own: ours is closed at once.
    tsl::RegKey key;
    status = RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, key.out(), nullptr);
    if (status == ERROR_SUCCESS) {
      status = RegOverridePredefKey(HKEY_CURRENT_USER, key.get());
      call = "taking as HKEY_CURRENT_USER";
    }
  }
  active_ = status == ERROR_SUCCESS;
  // The test asserts active(); its output then says why it is not.
  if (!active_)
    std::fprintf(stderr, "The test's own registry: %s\n", RegistryFailure(call, path_, status).c_str());
}

// The parent of the tests' keys stays: tests of other processes make theirs
// under it meanwhile, and one removed between another's making it and
// making its key inside leaves that one a deleted key (ERROR_KEY_DELETED).
PrivateUserRegistry::~PrivateUserRegistry() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
}

}  // namespace tsltest
