// QRTOC.dll in the tests' Wine prefix: its path in the bin folder,
// registration through regsvr32 as an installer does it, and the registry
// trees it writes read back as text lines.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qrtoctest {

// The full path of the QRTOC.dll beside the test program.
std::string ControlPath();

// Runs regsvr32 /s (with /u to unregister) on the control; its exit code.
DWORD RunRegsvr32(bool unregister);

// Every key and value under HKEY_CLASSES_ROOT\key, one line each:
// "key" for a key without a default value, "key = text" for a default
// value, "key [name] = text" for a named one. Empty when key is missing.
std::vector<std::string> RegistryTree(const std::string& key);

}  // namespace qrtoctest
