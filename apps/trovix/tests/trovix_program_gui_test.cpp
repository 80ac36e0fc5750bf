// trovix started as a user starts it, on a machine where Word is installed
// but the kit's library is not in the Windows folder: the program shows
// the missing library in its error box and ends when the box is answered,
// without starting Word.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "apps/zeploader/tests/loader_fixtures.h"

namespace {

TEST(TrovixProgram, AMissingKitLibraryIsShownAndTheProgramEnds) {
  loadertest::ExpectMissingKitLibraryShown("trovix.exe", "Trovix loading error!", "Trovix", "trovix_program_error.bmp");
}

}  // namespace
