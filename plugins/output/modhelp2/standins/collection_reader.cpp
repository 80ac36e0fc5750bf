// The attributes the compiler stand-in reads of a collection's files. The
// files' structure is checked by xmllint; this only finds values.
#include <cstdlib>
#include <cstring>

#include "plugins/output/modhelp2/standins/standin_calls.h"

namespace help2standin {

namespace {

std::string Decoded(const std::string& value) {
  static const struct {
    const char* name;
    char c;
  } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const size_t end = value[i] == '&' ? value.find(';', i) : std::string::npos;
    if (end == std::string::npos) {
      out += value[i];
      continue;
    }
    const std::string name = value.substr(i + 1, end - i - 1);
    bool known = false;
    if (name.size() > 1 && name[0] == '#') {
      const long code = name[1] == 'x' ? strtol(name.c_str() + 2, nullptr, 16)
                                       : strtol(name.c_str() + 1, nullptr, 10);
      // The collection's code page holds one byte per character.
      out += code > 0 && code < 256 ? static_cast<char>(code) : '?';
      known = true;
    }
    for (const auto& entity : kEntities) {
      if (!known && name == entity.name) {
        out += entity.c;
        known = true;
      }
    }
    if (!known) {
      out += value[i];
      continue;
    }
    i = end;
  }
  return out;
}

}  // namespace

std::vector<std::string> AttributeValues(const std::string& xml, const char* element,
                                         const char* attribute) {
  std::vector<std::string> values;
  const std::string open = std::string("<") + element;
  const std::string name = std::string(" ") + attribute + "=\"";
  for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const char after = at + open.size() < xml.size() ? xml[at + open.size()] : 0;
    if (after != ' ' && after != '>' && after != '/' && after != '\r' && after != '\n') continue;
    const size_t end = xml.find('>', at);
    const std::string tag = xml.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const size_t start = tag.find(name);
    if (start == std::string::npos) continue;
    const size_t valueStart = start + name.size();
    const size_t valueEnd = tag.find('"', valueStart);
    if (valueEnd == std::string::npos) continue;
    values.push_back(Decoded(tag.substr(valueStart, valueEnd - valueStart)));
  }
  return values;
}

}  // namespace help2standin
