// Character references of HTML and XML: what they stand for, decoded to
// UTF-8.
#include <cstring>
#include <string_view>

#include "common/text/text_encoding.h"

namespace tsl {

namespace {

// The longest reference name looked at; HTML's longest is far shorter.
constexpr size_t kReferenceNameChars = 31;

// HTML's names of the characters 160-255, in their order. Views, so that a
// name read from a page is held against each by length first, with no
// measuring of the name each time.
constexpr std::string_view kLatin1Names[96] = {
    "nbsp",
    "iexcl",
    "cent",
    "pound",
    "curren",
    "yen",
    "brvbar",
    "sect",
    "uml",
    "copy",
    "ordf",
    "laquo",
    "not",
    "shy",
    "reg",
    "macr",
    "deg",
    "plusmn",
    "sup2",
    "sup3",
    "acute",
    "micro",
    "para",
    "middot",
    "cedil",
    "sup1",
    "ordm",
    "raquo",
    "frac14",
    "frac12",
    "frac34",
    "iquest",
    "Agrave",
    "Aacute",
    "Acirc",
    "Atilde",
    "Auml",
    "Aring",
    "AElig",
    "Ccedil",
    "Egrave",
    "Eacute",
    "Ecirc",
    "Euml",
    "Igrave",
    "Iacute",
    "Icirc",
    "Iuml",
    "ETH",
    "Ntilde",
    "Ograve",
    "Oacute",
    "Ocirc",
    "Otilde",
    "Ouml",
    "times",
    "Oslash",
    "Ugrave",
    "Uacute",
    "Ucirc",
    "Uuml",
    "Yacute",
    "THORN",
    "szlig",
    "agrave",
    "aacute",
    "acirc",
    "atilde",
    "auml",
    "aring",
    "aelig",
    "ccedil",
    "egrave",
    "eacute",
    "ecirc",
    "euml",
    "igrave",
    "iacute",
    "icirc",
    "iuml",
    "eth",
    "ntilde",
    "ograve",
    "oacute",
    "ocirc",
    "otilde",
    "ouml",
    "divide",
    "oslash",
    "ugrave",
    "uacute",
    "ucirc",
    "uuml",
    "yacute",
    "thorn",
    "yuml",
};

struct NamedCharacter {
  std::string_view name;
  uint32_t code;
};

// HTML's names beyond Latin-1 that Word and typed HTML use.
constexpr NamedCharacter kOtherNames[] = {
    {"OElig", 338},
    {"oelig", 339},
    {"Scaron", 352},
    {"scaron", 353},
    {"Yuml", 376},
    {"fnof", 402},
    {"circ", 710},
    {"tilde", 732},
    {"ensp", 8194},
    {"emsp", 8195},
    {"thinsp", 8201},
    {"zwnj", 8204},
    {"zwj", 8205},
    {"lrm", 8206},
    {"rlm", 8207},
    {"ndash", 8211},
    {"mdash", 8212},
    {"lsquo", 8216},
    {"rsquo", 8217},
    {"sbquo", 8218},
    {"ldquo", 8220},
    {"rdquo", 8221},
    {"bdquo", 8222},
    {"dagger", 8224},
    {"Dagger", 8225},
    {"bull", 8226},
    {"hellip", 8230},
    {"permil", 8240},
    {"prime", 8242},
    {"Prime", 8243},
    {"lsaquo", 8249},
    {"rsaquo", 8250},
    {"oline", 8254},
    {"euro", 8364},
    {"trade", 8482},
    {"larr", 8592},
    {"uarr", 8593},
    {"rarr", 8594},
    {"darr", 8595},
    {"harr", 8596},
    {"minus", 8722},
    {"le", 8804},
    {"ge", 8805},
    {"ne", 8800},
    {"infin", 8734},
};

// Names that are case-insensitive in the pages Word and older editors wrote.
constexpr NamedCharacter kMarkupNames[] = {
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
};

bool EqualAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The number of "#N" or "#xN" as written; -1 when it is none or beyond
// Unicode.
int32_t WrittenNumber(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return -1;
  const bool hex = name.size() > 2 && (name[1] == 'x' || name[1] == 'X');
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return -1;
  uint32_t code = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return -1;
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    if (code > 0x10FFFF) return -1;
  }
  return static_cast<int32_t>(code);
}

int32_t NumberReference(std::string_view name) {
  const int32_t number = WrittenNumber(name);
  if (number < 0) return -1;
  uint32_t code = static_cast<uint32_t>(number);
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  if (code >= 0x80 && code <= 0x9F) {
    // Pages that were Windows-1252 wrote its curly quotes and dashes this way.
    const char byte = static_cast<char>(code);
    wchar_t wide = 0;
    if (MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &byte, 1, &wide, 1) == 1) code = wide;
  }
  return static_cast<int32_t>(code);
}

}  // namespace

int32_t CharacterReferenceCode(std::string_view name) {
  if (name.empty() || name.size() > kReferenceNameChars) return -1;
  if (name[0] == '#') return NumberReference(name);
  for (const NamedCharacter& markup : kMarkupNames)
    if (EqualAsciiNoCase(name, markup.name)) return static_cast<int32_t>(markup.code);
  for (size_t i = 0; i < 96; ++i)
    if (name == kLatin1Names[i]) return static_cast<int32_t>(160 + i);
  for (const NamedCharacter& other : kOtherNames)
    if (name == other.name) return static_cast<int32_t>(other.code);
  return -1;
}

void DecodeCharacterReferences(char* text) {
  if (!text) return;
  char* out = text;
  for (const char* in = text; *in;) {
    if (*in == '&') {
      const char* end = strchr(in + 1, ';');
      if (end && static_cast<size_t>(end - in - 1) <= kReferenceNameChars) {
        const int32_t code = CharacterReferenceCode(std::string_view(in + 1, end - in - 1));
        if (code > 0) {
          std::string bytes;
          AppendUtf8(bytes, static_cast<uint32_t>(code));
          // Never longer than the reference: "&#N;" takes at least as many
          // bytes as the UTF-8 of N.
          memcpy(out, bytes.data(), bytes.size());
          out += bytes.size();
          in = end + 1;
          continue;
        }
      }
    }
    *out++ = *in++;
  }
  *out = 0;
}

std::string XmlCharacterReference(std::string_view name) {
  for (const NamedCharacter& markup : kMarkupNames)
    if (name == markup.name) return "&" + std::string(name) + ";";
  if (!name.empty() && name[0] == '#') {
    // A number of a character XML has, in decimal (XML knows no "#X").
    const int32_t code = WrittenNumber(name);
    const bool xmlCharacter = code == 9 || code == 10 || code == 13 ||
                              (code >= 0x20 && code <= 0xD7FF) ||
                              (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
    return xmlCharacter ? "&#" + std::to_string(code) + ";" : std::string();
  }
  const int32_t code = CharacterReferenceCode(name);
  return code > 0 ? "&#" + std::to_string(code) + ";" : std::string();
}

std::string DecodeCharacterReferencesInPage(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t copied = 0;
  for (size_t amp = utf8.find('&'); amp != std::string_view::npos; amp = utf8.find('&', amp + 1)) {
    // A reference's name is short: the search for its end stops there, or
    // a page of ampersands without semicolons would be searched to its end
    // from each of them.
    const size_t nameEnd = utf8.substr(amp + 1, kReferenceNameChars + 1).find(';');
    if (nameEnd == std::string_view::npos) continue;
    const size_t end = amp + 1 + nameEnd;
    const int32_t code = CharacterReferenceCode(utf8.substr(amp + 1, end - amp - 1));
    if (code <= 0xA0 || code == 0xFFFE || code == 0xFFFF) continue;
    out.append(utf8.substr(copied, amp - copied));
    AppendUtf8(out, static_cast<uint32_t>(code));
    copied = end + 1;
    amp = end;
  }
  out.append(utf8.substr(copied));
  return out;
}

}  // namespace tsl
