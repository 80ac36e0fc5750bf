// Where the running test program lies: the build's bin folder, beside the
// programs and libraries under test.
#pragma once

#include <windows.h>

#include <string>

namespace tsltest {

// Without a trailing backslash.
inline std::string TestProgramFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

// What only the tests use (fixture plug-ins, the tests' mail clients, the
// stand-ins of missing tools): the test material folder beside bin, never
// in the program folder. Without a trailing backslash.
inline std::string TestMaterialFolder() { return TestProgramFolder() + "\\..\\test_material"; }

// Word's stand-ins as Word 2000 (word_standin9.exe) and Word 97
// (word_standin8.exe) in the test material. Without a trailing backslash.
inline std::string WordStandinFolder() { return TestMaterialFolder() + "\\word"; }

// The console host, which builds, reads and imports projects for the tests
// and the build's scripts. The suite does not ship it, so it lies in the
// test material; it works with the program folder beside that.
inline std::string ConsoleHostPath() { return TestMaterialFolder() + "\\host\\tslhost.exe"; }

// The console host's path quoted, to start a command line with.
inline std::string ConsoleHost() { return "\"" + ConsoleHostPath() + "\""; }

}  // namespace tsltest
