/*
 * Finds the control's DLL, has regsvr32 register or unregister it, and turns registry trees into
 * sorted text lines that a test compares with a plain list. A tree is read by one recursive walk
 * that opens each key by its full path from the root and appends to a shared vector.
 */
#include "control/tests/qrtoc_registry.h"

#include <algorithm>

#include "common/tests/support/example_build.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace qrtoctest {

namespace {

// Appends the lines of one key, then those of its subkeys. A key that can't be opened adds
// nothing, so a missing tree gives an empty list.
void Collect(HKEY parent, const std::string& path, std::vector<std::string>* lines) {
  tsl::RegKey owned;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, owned.out()) != ERROR_SUCCESS) return;
  const HKEY key = owned.get();
  bool hasDefault = false;
  for (DWORD i = 0;; ++i) {
    char name[256] = "";
    DWORD nameLength = sizeof name;
    char data[2048] = "";
    // One byte is held back so that data stays zero-terminated even when the stored string is not.
    DWORD dataLength = sizeof data - 1;
    DWORD type = 0;
    if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataLength) !=
        ERROR_SUCCESS) {
      break;
    }
    // Other types show only their number: a REG_DWORD reads "<type 4>".
    const std::string text = type == REG_SZ ? std::string(data) : "<type " + std::to_string(type) + ">";
    if (name[0] == '\0') {
      hasDefault = true;
      lines->push_back(path + " = " + text);
    } else {
      lines->push_back(path + " [" + name + "] = " + text);
    }
  }
  if (!hasDefault) lines->push_back(path);
  for (DWORD i = 0;; ++i) {
    char name[256] = "";
    DWORD nameLength = sizeof name;
    if (RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    Collect(parent, path + "\\" + name, lines);
  }
}

}  // namespace

std::string ControlPath() {
  char program[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string path = program;
  // Cuts after the last backslash, which stays.
  path.resize(path.find_last_of('\\') + 1);
  return path + "QRTOC.dll";
}

DWORD RunRegsvr32(bool unregister) {
  tsltest::TempDir logs;
  return tsltest::RunLogged(std::string("regsvr32.exe /s ") + (unregister ? "/u " : "") + "\"" + ControlPath() +
                                "\"",
                            logs.file("regsvr32.log"), 60000);
}

std::vector<std::string> RegistryTree(const std::string& key) {
  std::vector<std::string> lines;
  Collect(HKEY_CLASSES_ROOT, key, &lines);
  // Makes the result independent of enumeration order; expected lists must be sorted likewise.
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace qrtoctest
