// The captions of the contents control's tabs and buttons, which a page
// replaces through the Tabs and Buttons properties: a value is split at
// "|" into one part per caption, the last caption taking all the text
// after its separator; a part that is missing or empty keeps the caption.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tsl {

enum TabCaption : size_t { kContentsCaption,
                           kFindTabCaption,
                           kIndexTabCaption,
                           kTablesCaption,
                           kTabCaptions };

enum ButtonCaption : size_t {
  kOpenCaption,
  kCloseCaption,
  kSortCaption,
  kTreeCaption,
  kAndCaption,
  kOrCaption,
  kResultsCaption,  // the find pane's and the index pane's
  kFindCaption,
  kIndexCaption,
  kButtonCaptions
};

struct ControlCaptions {
  std::array<std::string, kTabCaptions> tabs{"Contents", "Find", "Index", "Tables"};
  std::array<std::string, kButtonCaptions> buttons{"Open", "Close", "Sort", "Tree", "And",
                                                   "Or", "Results", "Find", "Index"};
  std::string extension = ".htm";  // what an entry's file name gets to become its page
};

void ReplaceCaptions(std::string_view value, std::span<std::string> captions);

}  // namespace tsl
