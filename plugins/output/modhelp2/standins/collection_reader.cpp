// The attributes the compiler stand-in reads of a collection's files. The
// files' structure is checked by xmllint; this only finds values.
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/text_encoding.h"
#include "plugins/output/modhelp2/standins/standin_calls.h"

namespace help2standin {

namespace {

// A character as UTF-8; U+FFFD for what is none.
std::string Utf8Of(long code) {
  // Zero lands here too, which is what strtol gives for a reference without digits such as "&#x;".
  if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  std::wstring wide;
  if (code >= 0x10000) {
    // Windows' wchar_t has 16 bits, so such a character needs a surrogate pair: 0x1F600 less
    // 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
    wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    wide += static_cast<wchar_t>(code);
  }
  return tsl::WideToUtf8(wide);
}

// Decodes in one pass, and decoded text isn't looked at again: "&#38;lt;" becomes "&lt;", not "<".
std::string Decoded(const std::string& value) {
  static const struct {
    const char* name;
    char c;
  } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // An ampersand with no semicolon after it is kept as plain text.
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
      out += Utf8Of(code);
      known = true;
    }
    for (const auto& entity : kEntities) {
      if (!known && name == entity.name) {
        out += entity.c;
        known = true;
      }
    }
    // For an unknown name only the ampersand is copied here; the characters after it follow in the
    // next passes.
    if (!known) {
      out += value[i];
      continue;
    }
    // Moves to the semicolon, which the loop's own step then passes.
    i = end;
  }
  return out;
}

}  // namespace

// Searches the text for tags rather than parsing it. Values come in the order of the file, and a
// tag without the attribute adds none.
std::vector<std::string> AttributeValues(const std::string& file, const char* element,
                                         const char* attribute) {
  // The text in the encoding the file declares (UTF-8 without one).
  const UINT codePage = tsl::CodePageFromCharset(tsl::FindDeclaredCharset(file));
  const std::string xml = codePage && codePage != CP_UTF8 ? tsl::DecodeToUtf8(file, codePage) : file;
  std::vector<std::string> values;
  const std::string open = std::string("<") + element;
  const std::string name = std::string(" ") + attribute + "=\"";
  for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    // The character after the name must end it, or a search for "File" would also take an element
    // named "FileList".
    const char after = at + open.size() < xml.size() ? xml[at + open.size()] : 0;
    if (after != ' ' && after != '>' && after != '/' && after != '\r' && after != '\n') continue;
    // The tag ends at the first '>', so a value has to carry that character as a reference such as
    // "&#62;".
    const size_t end = xml.find('>', at);
    const std::string tag = xml.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The leading blank in name keeps the search from matching the end of a longer attribute name.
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
