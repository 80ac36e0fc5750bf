// The texts of a predecessor project as the suite holds them. Apart from
// the reader, which stays free of Windows calls so that it can be fuzzed
// natively (kit/fuzz/run_kyt_fuzz.sh).
#include <algorithm>
#include <string>
#include <string_view>

#include "common/text/text_encoding.h"
#include "kit/kyt/kyt_project.h"

namespace kyt {

std::string TextOfOldCodePage(std::string_view saved) {
  // The predecessor wrote its texts in the system's ANSI code page; inside
  // they are UTF-8. Control bytes other than tab and line ends are no
  // text's and no XML file may hold them.
  std::string text = tsl::DecodeToUtf8(saved, CP_ACP);
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\r' && c != '\n'; }),
             text.end());
  return text;
}

}  // namespace kyt
