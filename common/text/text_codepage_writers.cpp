// UTF-8 into the code page of a file format that demands one, with the
// writer's own answer to characters the code page lacks; the code page of
// a language and the charset name pages declare for it.
#include <cstdio>

#include "common/text/text_encoding.h"

namespace tsl {

namespace {

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// One character (one or two UTF-16 units) in the code page; empty when the
// code page has no byte sequence for it. closest allows Windows' best-fit
// form. Code pages such as 50220 and 54936 take no default character, so
// they cannot say what they lacked: their answer is taken as it is.
std::string EncodeOne(const wchar_t* units, int count, UINT codePage, bool closest) {
  char out[16];
  BOOL lacked = FALSE;
  const bool takesDefault = codePage < 50000;
  const int n = WideCharToMultiByte(codePage, closest || !takesDefault ? 0 : WC_NO_BEST_FIT_CHARS,
                                    units, count, out, sizeof out, nullptr,
                                    takesDefault ? &lacked : nullptr);
  if (n <= 0 || lacked) return {};
  return std::string(out, static_cast<size_t>(n));
}

template <typename Lacking>
std::string Encode(std::string_view utf8, UINT codePage, bool closest, Lacking lacking) {
  if (codePage == CP_UTF8 || IsAscii(utf8) || !IsValidUtf8(utf8)) return std::string(utf8);
  const std::wstring wide = Utf8ToWide(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < wide.size();) {
    int count = 1;
    if (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1]))
      count = 2;
    if (wide[i] < 0x80) {
      out += static_cast<char>(wide[i]);
    } else {
      const std::string bytes = EncodeOne(&wide[i], count, codePage, closest);
      if (!bytes.empty()) {
        out += bytes;
      } else {
        const uint32_t code =
            count == 2 ? 0x10000 + ((wide[i] - 0xD800u) << 10) + (wide[i + 1] - 0xDC00u) : wide[i];
        lacking(out, code);
      }
    }
    i += static_cast<size_t>(count);
  }
  return out;
}

}  // namespace

std::string Utf8ToCodePageClosest(std::string_view utf8, UINT codePage) {
  return Encode(utf8, codePage, true, [](std::string& out, uint32_t) { out += '?'; });
}

std::string Utf8ToCodePageReferences(std::string_view utf8, UINT codePage) {
  return Encode(utf8, codePage, false, [](std::string& out, uint32_t code) {
    char reference[16];
    snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned>(code));
    out += reference;
  });
}

UINT AnsiCodePageOfLanguage(LCID language) {
  char text[8] = "";
  if (GetLocaleInfoA(language, LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text) > 0) {
    UINT codePage = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c)
      codePage = codePage * 10 + static_cast<UINT>(*c - '0');
    // Languages written only in Unicode answer 0.
    if (codePage != 0 && IsValidCodePage(codePage)) return codePage;
  }
  return 1252;
}

std::string CharsetOfCodePage(UINT codePage) {
  // Windows' code page numbers beside the charset names browsers know;
  // the numbered families follow below.
  static constexpr struct {
    UINT codePage;
    const char* charset;
  } kNamed[] = {
      {CP_UTF8, "utf-8"},
      {932, "shift_jis"},
      {936, "gb2312"},
      {949, "ks_c_5601-1987"},
      {950, "big5"},
      {20866, "koi8-r"},
      {20932, "euc-jp"},
      {10000, "macintosh"},
  };
  for (const auto& named : kNamed)
    if (named.codePage == codePage) return named.charset;
  if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
    return "windows-" + std::to_string(codePage);
  if (codePage >= 28591 && codePage <= 28599) return "iso-8859-" + std::to_string(codePage - 28590);
  return {};
}

}  // namespace tsl
