// The font-size offset some authors set for the JavaHelp viewer, whose
// fonts look smaller than a browser's: JavaHelpFontSizeAdd points are
// added to every size the style sheet gives in points.
#include <cstdlib>
#include <string>

#include "common/settings/settings.h"
#include "convert/reader/tag_values.h"
#include "plugins/output/modjavahelp/help_set_files.h"

namespace modjavahelp {

namespace {

constexpr size_t kFontSizeChars = 32;

}  // namespace

std::string OffsetFontSize(std::string_view value, int offset) {
  // Only a number of points: "1.2em", "12px" and "small" keep their
  // meaning, which points added to them would change.
  std::string text(value.substr(0, kFontSizeChars));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.size() < 3 || text.compare(text.size() - 2, 2, "pt") != 0) return std::string(value);
  const std::string number = text.substr(0, text.size() - 2);
  size_t digits = 0;
  size_t dots = 0;
  for (char c : number) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++dots;
    else
      return std::string(value);
  }
  if (digits == 0 || dots > 1) return std::string(value);
  const size_t dot = number.find('.');
  const long whole = strtol(number.substr(0, dot).c_str(), nullptr, 10) + offset;
  if (whole <= 0) return std::string(value);
  // The decimals stay as the author wrote them.
  return std::to_string(whole) + (dot == std::string::npos ? "" : number.substr(dot)) + "pt";
}

void ApplyFontSizeOffset(BuildContext* context) {
  const int offset = static_cast<int>(ReadOptionDword(nullptr, "JavaHelpFontSizeAdd", 0));
  const BuildServices& services = context->services;
  if (offset == 0 || !services.SetTagValue || !services.GetTagValue) return;
  for (RecordNode* rule = context->cssRecords; rule; rule = rule->next) {
    // Whole: a size cut short could read as another number of points.
    std::string value;
    if (!GetWholeTagValue(services.GetTagValue, rule, "font-size", &value)) continue;
    const std::string sized = OffsetFontSize(value, offset);
    if (sized != value) context->services.SetTagValue(rule, "font-size", sized.c_str());
  }
}

}  // namespace modjavahelp
