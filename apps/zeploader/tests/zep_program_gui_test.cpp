// zep started as a user starts it, on a machine where Word is installed
// but the kit's library is not in the Windows folder: the program finds
// Word, shows the missing library in its error box and ends when the box
// is answered, without starting Word.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "apps/zeploader/tests/loader_fixtures.h"

namespace {

TEST(ZepProgram, AMissingKitLibraryIsShownAndTheProgramEnds) {
  loadertest::ExpectMissingKitLibraryShown("zep.exe", "ZEP loading error!", "ZEP", "zep_program_error.bmp");
}

}  // namespace
