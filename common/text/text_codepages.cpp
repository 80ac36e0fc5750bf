// Code pages: the number of a charset name, the charset a page declares,
// and the conversions between code pages, UTF-8 and UTF-16.
#include <cstring>

#include "common/text/text_encoding.h"

namespace tsl {

namespace {

// How far into a page its declaration is looked for: Word writes the
// Content-Type meta right after <head>, before its style sheet.
constexpr size_t kDeclarationWindow = 16384;

struct CharsetName {
  const char* name;
  UINT codePage;
};

// Charset names as Word, other editors and XML declarations write them.
// Browsers read the Latin-1 and ASCII labels as Windows-1252, and so do we:
// Word writes curly quotes as bytes 0x91-0x94 under either label.
constexpr CharsetName kCharsets[] = {
    {"utf-8", CP_UTF8},
    {"utf8", CP_UTF8},
    {"unicode-1-1-utf-8", CP_UTF8},
    {"utf-16", 1200},
    {"utf-16le", 1200},
    {"unicode", 1200},
    {"utf-16be", 1201},
    {"unicodefffe", 1201},
    {"us-ascii", 1252},
    {"ascii", 1252},
    {"iso-8859-1", 1252},
    {"iso8859-1", 1252},
    {"latin1", 1252},
    {"l1", 1252},
    {"iso_8859-1", 1252},
    {"cp819", 1252},
    {"x-cp1252", 1252},
    {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},
    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},
    {"iso-8859-8-i", 38598},
    {"iso-8859-9", 1254},
    {"iso-8859-13", 28603},
    {"iso-8859-15", 28605},
    {"latin-9", 28605},
    {"koi8-r", 20866},
    {"koi8r", 20866},
    {"koi8-u", 21866},
    {"shift_jis", 932},
    {"shift-jis", 932},
    {"sjis", 932},
    {"x-sjis", 932},
    {"ms_kanji", 932},
    {"csshiftjis", 932},
    {"windows-31j", 932},
    {"euc-jp", 20932},
    {"x-euc-jp", 20932},
    {"iso-2022-jp", 50220},
    {"csiso2022jp", 50220},
    {"gb2312", 936},
    {"gbk", 936},
    {"x-gbk", 936},
    {"gb_2312-80", 936},
    {"chinese", 936},
    {"csgb2312", 936},
    {"gb18030", 54936},
    {"hz-gb-2312", 52936},
    {"big5", 950},
    {"big5-hkscs", 950},
    {"cn-big5", 950},
    {"x-x-big5", 950},
    {"csbig5", 950},
    {"ks_c_5601-1987", 949},
    {"ks_c_5601", 949},
    {"euc-kr", 949},
    {"korean", 949},
    {"csksc56011987", 949},
    {"iso-2022-kr", 50225},
    {"macintosh", 10000},
    {"x-mac-roman", 10000},
    {"mac", 10000},
    {"x-mac-cyrillic", 10007},
    {"x-mac-ce", 10029},
    {"x-mac-japanese", 10001},
    {"tis-620", 874},
    {"iso-8859-11", 874},
    {"windows-874", 874},
    {"ibm866", 866},
    {"cp866", 866},
    {"ibm850", 850},
    {"ibm437", 437},
    {"cp437", 437},
    {"viscii", 1258},
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string Normalised(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ' && c != '\t' && c != '"' && c != '\'') out += LowerAscii(c);
  return out;
}

// Position of needle in text ignoring ASCII case, from at; npos when none.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t at) {
  for (size_t i = at; i + needle.size() <= text.size(); ++i) {
    size_t j = 0;
    while (j < needle.size() && LowerAscii(text[i + j]) == needle[j]) ++j;
    if (j == needle.size()) return i;
  }
  return std::string_view::npos;
}

// The name that follows "charset=" or "encoding=" at text[at].
std::string NameAt(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '"' || text[at] == '\'')) ++at;
  size_t end = at;
  while (end < text.size() && end - at < 40) {
    const char c = text[end];
    const bool nameChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
    if (!nameChar) break;
    ++end;
  }
  return std::string(text.substr(at, end - at));
}

}  // namespace

UINT CodePageFromCharset(std::string_view name) {
  const std::string key = Normalised(name);
  if (key.empty()) return 0;
  for (const CharsetName& known : kCharsets)
    if (key == known.name) return known.codePage;
  // windows-125x, cp125x, x-cp125x and the like name their number.
  for (const char* prefix : {"windows-", "x-cp", "cp", "ms"}) {
    const size_t length = strlen(prefix);
    if (key.compare(0, length, prefix) != 0 || key.size() == length) continue;
    UINT number = 0;
    for (size_t i = length; i < key.size(); ++i) {
      if (key[i] < '0' || key[i] > '9' || number > 100000) return 0;
      number = number * 10 + static_cast<UINT>(key[i] - '0');
    }
    return IsValidCodePage(number) ? number : 0;
  }
  return 0;
}

std::string FindDeclaredCharset(std::string_view bytes) {
  const std::string_view window = bytes.substr(0, kDeclarationWindow);
  // An XML declaration comes first when there is one.
  if (window.compare(0, 5, "<?xml") == 0) {
    const size_t close = window.find("?>");
    const size_t encoding = FindNoCase(window.substr(0, close), "encoding=", 0);
    if (encoding != std::string_view::npos) return NameAt(window, encoding + 9);
  }
  for (size_t meta = FindNoCase(window, "<meta", 0); meta != std::string_view::npos;
       meta = FindNoCase(window, "<meta", meta + 5)) {
    const size_t close = window.find('>', meta);
    const std::string_view tag =
        window.substr(meta, close == std::string_view::npos ? std::string_view::npos : close - meta);
    const size_t charset = FindNoCase(tag, "charset=", 0);
    if (charset != std::string_view::npos) {
      std::string name = NameAt(tag, charset + 8);
      if (!name.empty()) return name;
    }
  }
  return {};
}

UINT DetectPageCodePage(std::string_view bytes, size_t* markLength) {
  size_t mark = 0;
  UINT codePage = 0;
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    mark = 3;
    codePage = CP_UTF8;
  } else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) {
    mark = 2;
    codePage = 1200;
  } else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0) {
    mark = 2;
    codePage = 1201;
  }
  if (markLength) *markLength = mark;
  if (codePage) return codePage;
  codePage = CodePageFromCharset(FindDeclaredCharset(bytes));
  // A page whose declaration could be read in ASCII is not UTF-16, whatever
  // it says; and a code page this system cannot convert is no help.
  if (codePage == 1200 || codePage == 1201) codePage = CP_UTF8;
  if (codePage && codePage != CP_UTF8 && !IsValidCodePage(codePage)) codePage = 0;
  if (codePage) return codePage;
  // Undeclared: text that holds non-ASCII characters and is valid UTF-8 is
  // UTF-8 (ANSI text practically never is); anything else is ANSI.
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  return !ascii && IsValidUtf8(bytes) ? CP_UTF8 : GetACP();
}

std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string WideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                        nullptr, nullptr);
  return utf8;
}

namespace {

// A single-byte code page maps every byte alone, so a page is converted
// through a table of the 256 bytes' UTF-8 forms instead of through a UTF-16
// copy of the whole page. False when the code page is not single-byte.
bool DecodeSingleByteToUtf8(std::string_view bytes, UINT codePage, std::string* out) {
  CPINFO info{};
  if (!GetCPInfo(codePage, &info) || info.MaxCharSize != 1) return false;
  char every[256];
  for (int i = 0; i < 256; ++i) every[i] = static_cast<char>(i);
  wchar_t wide[256];
  if (MultiByteToWideChar(codePage, 0, every, 256, wide, 256) != 256) return false;
  std::string forms[256];
  for (int i = 0; i < 256; ++i) AppendUtf8(forms[i], wide[i]);
  out->clear();
  out->reserve(bytes.size() + bytes.size() / 8);
  size_t plain = 0;  // the start of a run of bytes that stand for themselves
  for (size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const std::string& form = forms[byte];
    if (form.size() == 1 && form[0] == bytes[at]) continue;
    out->append(bytes.data() + plain, at - plain);
    out->append(form);
    plain = at + 1;
  }
  out->append(bytes.data() + plain, bytes.size() - plain);
  return true;
}

}  // namespace

bool IsWholeUtf16(std::string_view bytes, UINT codePage) {
  if (bytes.size() % 2) return false;
  bool wantSecondHalf = false;
  for (size_t at = 0; at < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    const unsigned unit = codePage == 1201 ? (first << 8) | second : first | (second << 8);
    const bool firstHalf = unit >= 0xD800 && unit <= 0xDBFF;
    const bool secondHalf = unit >= 0xDC00 && unit <= 0xDFFF;
    if (secondHalf != wantSecondHalf) return false;
    wantSecondHalf = firstHalf;
  }
  return !wantSecondHalf;
}

std::string DecodeToUtf8(std::string_view bytes, UINT codePage) {
  if (bytes.empty()) return {};
  if (codePage == 1200 || codePage == 1201) {
    std::wstring wide(bytes.size() / 2, L'\0');
    for (size_t i = 0; i < wide.size(); ++i) {
      const auto first = static_cast<unsigned char>(bytes[2 * i]);
      const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
      wide[i] = static_cast<wchar_t>(codePage == 1200 ? first | (second << 8) : (first << 8) | second);
    }
    return WideToUtf8(wide);
  }
  if (codePage == CP_UTF8) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    // Stray bytes become U+FFFD through the round trip.
  } else if (std::string decoded; DecodeSingleByteToUtf8(bytes, codePage, &decoded)) {
    return decoded;
  }
  const int length =
      MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (length <= 0) return DecodeToUtf8(bytes, 1252);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return WideToUtf8(wide);
}

std::string DecodePageToUtf8(std::string_view bytes) {
  size_t mark = 0;
  const UINT codePage = DetectPageCodePage(bytes, &mark);
  std::string decoded = DecodeCharacterReferencesInPage(DecodeToUtf8(bytes.substr(mark), codePage));
  // The walk writes a no-break space as its reference, as it always has;
  // as a raw character it would be two bytes the walk cannot tell apart.
  size_t at = decoded.find("\xC2\xA0");
  if (at == std::string::npos) return decoded;
  std::string out;
  out.reserve(decoded.size() + decoded.size() / 8);
  size_t copied = 0;
  for (; at != std::string::npos; at = decoded.find("\xC2\xA0", at + 2)) {
    out.append(decoded, copied, at - copied);
    out += "&#160;";
    copied = at + 2;
  }
  out.append(decoded, copied, std::string::npos);
  return out;
}

std::string DecodeProjectFileToUtf8(std::string_view bytes) {
  size_t mark = 0;
  const UINT declared = DetectPageCodePage(bytes, &mark);
  const std::string charset = FindDeclaredCharset(bytes);
  if (mark || declared == CP_UTF8 || declared == 1200 || declared == 1201)
    return DecodeToUtf8(bytes.substr(mark), declared);
  // Written before projects were UTF-8: "iso-8859-1" stood for the ANSI
  // code page, and "&#N;" for N 128-255 for that code page's byte N.
  std::string raw;
  raw.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '&' && at + 2 < bytes.size() && bytes[at + 1] == '#') {
      size_t end = at + 2;
      unsigned code = 0;
      while (end < bytes.size() && end - at < 6 && bytes[end] >= '0' && bytes[end] <= '9')
        code = code * 10 + static_cast<unsigned>(bytes[end++] - '0');
      if (end < bytes.size() && bytes[end] == ';' && end > at + 2 && code >= 128 && code <= 255) {
        raw += static_cast<char>(code);
        at = end;
        continue;
      }
    }
    raw += bytes[at];
  }
  const UINT codePage = CodePageFromCharset(charset) == 1252 || charset.empty() ? GetACP() : declared;
  return DecodeToUtf8(raw, codePage);
}

std::string Utf8ToCodePage(std::string_view utf8, UINT codePage, bool* lossy) {
  if (lossy) *lossy = false;
  if (utf8.empty()) return {};
  if (codePage == CP_UTF8) return std::string(utf8);
  const std::wstring wide = Utf8ToWide(utf8);
  BOOL usedDefault = FALSE;
  // Code pages such as 50220 and 54936 take no default character.
  const bool takesDefault = codePage < 50000;
  const int length = WideCharToMultiByte(codePage, takesDefault ? WC_NO_BEST_FIT_CHARS : 0,
                                         wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         takesDefault ? "?" : nullptr,
                                         takesDefault ? &usedDefault : nullptr);
  if (length <= 0) {
    if (lossy) *lossy = true;
    return {};
  }
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, takesDefault ? WC_NO_BEST_FIT_CHARS : 0, wide.data(),
                      static_cast<int>(wide.size()), out.data(), length,
                      takesDefault ? "?" : nullptr, takesDefault ? &usedDefault : nullptr);
  if (lossy) *lossy = usedDefault != FALSE;
  return out;
}

std::wstring WideText(std::string_view held) {
  if (held.empty()) return {};
  if (IsValidUtf8(held)) return Utf8ToWide(held);
  const int size = static_cast<int>(held.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, held.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, held.data(), size, wide.data(), length);
  return wide;
}

std::wstring WideText(const char* held) { return held ? WideText(std::string_view(held)) : std::wstring(); }

std::wstring WidePath(const char* path) { return WideText(path); }

}  // namespace tsl
