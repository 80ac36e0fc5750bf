// The command line of helpdesk: options "-e" and "-t" with their values,
// then the calling module's path.
#include "apps/helpdesk/helpdesk.h"

#include <string_view>

namespace helpdesk {

namespace {

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// A value in double quotes runs to the next double quote (or the end), a
// bare one to the next blank.
std::string TakeValue(std::string_view& text) {
  size_t end;
  std::string value;
  if (!text.empty() && text.front() == '"') {
    end = text.find('"', 1);
    value = std::string(text.substr(1, end == std::string_view::npos ? end : end - 1));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return value;
  }
  end = text.find_first_of(" \t");
  value = std::string(text.substr(0, end));
  text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  return value;
}

}  // namespace

Arguments ParseArguments(const char* commandLine) {
  Arguments arguments;
  std::string_view text = commandLine ? commandLine : "";
  SkipBlanks(text);
  while (text.size() >= 2 && text.front() == '-') {
    const char letter = text[1];
    text.remove_prefix(2);
    std::string value = TakeValue(text);
    if (letter == 'e' || letter == 'E') arguments.engine = std::move(value);
    if (letter == 't' || letter == 'T') arguments.contents = std::move(value);
    SkipBlanks(text);
  }
  if (!text.empty() && text.front() == '"') {
    arguments.module = TakeValue(text);
  } else {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
      text.remove_suffix(1);
    arguments.module = std::string(text);
  }
  return arguments;
}

}  // namespace helpdesk
