// The example manual built by the console host with the contents control
// or the Java applet as its contents frame (the frame-set project's
// contents frame switched to that style), for the tests that read or host
// what the build wrote.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/tests/support/test_support.h"
#include "control/help_data.h"
#include "control/tests/help_model_double.h"

namespace helptest {

// The contents styles of the page that embeds an object (their item ids).
enum class ObjectStyle { kControl = 1,
                         kApplet = 2 };

// Builds the example in a copy inside folder; answers the output folder
// (with a trailing backslash), empty after a failure the test reported.
// frameProperties go into the contents frame's properties (a language
// record, say); log, when given, receives the build's log.
std::string BuildControlExample(const tsltest::TempDir& folder, ObjectStyle style = ObjectStyle::kControl,
                                std::string_view frameProperties = {}, std::string* log = nullptr);

// The control's model of a built site, read through file:// URLs as the
// control reads it, with its index and full-text words.
struct ExampleModel {
  explicit ExampleModel(const std::string& output);
  std::string base;  // the output folder's URL, ending in "/"
  tsl::UrlFetcher fetcher;
  RecordingView view;
  tsl::HelpData help{fetcher, view};
};

// The <param> elements of an object's page, as the browser hands them to
// the control.
std::vector<std::pair<std::wstring, std::wstring>> PageParameters(const std::string& page);

}  // namespace helptest
