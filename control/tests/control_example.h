// The example manual built by the console host with the contents control
// as its contents frame (the frame-set project's contents frame switched
// to the control's style), for the tests that read or host what the build
// wrote.
#pragma once

#include <string>

#include "common/tests/support/test_support.h"

namespace helptest {

// Builds the example in a copy inside folder; answers the output folder
// (with a trailing backslash), empty after a failure the test reported.
std::string BuildControlExample(const tsltest::TempDir& folder);

}  // namespace helptest
