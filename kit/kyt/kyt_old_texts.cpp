// The texts of a predecessor project as the suite holds them. Apart from
// the reader, which stays free of Windows calls so that it can be fuzzed
// natively (kit/fuzz/run_kyt_fuzz.sh).
#include <algorithm>
#include <string>
#include <string_view>

#include "common/text/text_encoding.h"
#include "kit/kyt/kyt_project.h"

namespace kyt {

std::string KytTexts::Decode(std::string_view saved) {
  std::string text = tsl::DecodeToUtf8(saved, codePage_ ? codePage_ : CP_ACP);
  text.erase(std::remove_if(text.begin(), text.end(),
                            [this](char c) {
                              if (static_cast<unsigned char>(c) >= 32 || c == '\t' || c == '\r' || c == '\n')
                                return false;
                              if (leftOut_.find(c) == std::string::npos) leftOut_ += c;
                              return true;
                            }),
             text.end());
  return text;
}

}  // namespace kyt
