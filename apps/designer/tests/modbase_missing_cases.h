// Program folders in which the designer finds no modbase, each with what
// the designer says of it: the folder modbase was looked for in, or a
// program folder too long to be held whole and the reason.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"

namespace designertest {

struct ModbaseMissing {
  const char* what;
  std::string programDir;  // the ProgramDir option's value
  std::string said;
  bool tooLong;  // the folder named is too long to be held whole
};

// The folders lie in `folder`, the one without modbase made there.
inline std::vector<ModbaseMissing> ModbaseMissingCases(const tsltest::TempDir& folder) {
  const std::string nowhere = folder.file("Program without modbase");
  EXPECT_TRUE(CreateDirectoryA(nowhere.c_str(), nullptr)) << nowhere;
  const std::string tooLong = folder.file(std::string(MAX_PATH, 'p'));
  return {
      {"a program folder too long to be held whole", tooLong,
       "Can't look for \"modbase.dll\" in the program folder \"" + tooLong +
           "\": its path is longer than the 259 characters a path can hold",
       true},
      {"a program folder without modbase", nowhere, "modbase.dll was not found in \"" + nowhere + "\\\".", false},
  };
}

}  // namespace designertest
