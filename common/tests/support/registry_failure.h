// What a test says of a registry call of its own setup that failed: the
// call, the key of this user, and the system's code with its words, so a
// setup that failed once in a loaded run can be told apart from another.
#pragma once

#include <windows.h>

#include <string>

#include "common/text/system_error_text.h"

namespace tsltest {

inline std::string RegistryFailure(const char* call, const std::string& userKey, LSTATUS status) {
  return std::string(call) + " HKEY_CURRENT_USER\\" + userKey + " failed with error " + std::to_string(status) + ": " +
         tsl::SystemErrorText(static_cast<DWORD>(status));
}

}  // namespace tsltest
