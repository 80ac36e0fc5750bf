// UTF-8 to the help's code page, through Windows' own tables.
#include "plugins/output/modchm/help_text.h"

#include <cstdio>

namespace modchm {

namespace {

// Takes UTF-8 through UTF-16 and encodes it one character at a time, handing a character without
// bytes in the code page to a callback its caller supplies. ToHelpText accepts closest forms and
// its callback adds "?"; ToHelpPage refuses them and its callback writes a reference.
// HelpAttributeValue escapes what ToHelpText returns. No state is kept between calls.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), n);
  return wide;
}

bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// One character (one or two UTF-16 units) in the code page; empty when the
// code page has no byte sequence for it. bestFit allows the closest form.
std::string Encode(const wchar_t* units, int count, UINT codePage, bool bestFit) {
  char out[16];
  BOOL lossy = FALSE;
  const DWORD flags = bestFit ? 0 : WC_NO_BEST_FIT_CHARS;
  // Windows requires a null used-default pointer for UTF-8, so lossy stays FALSE there.
  const int n = WideCharToMultiByte(codePage, flags, units, count, out, sizeof out, nullptr,
                                    codePage == CP_UTF8 ? nullptr : &lossy);
  if (n <= 0 || lossy) return {};
  return std::string(out, static_cast<size_t>(n));
}

template <typename Missing>
std::string Convert(std::string_view utf8, bool bestFit, Missing missing) {
  if (IsAscii(utf8)) return std::string(utf8);
  const std::wstring wide = Wide(utf8);
  // Empty input has already returned as ASCII, so an empty result here means the strict decoding
  // failed.
  if (wide.empty()) return std::string(utf8);  // not UTF-8: already in the code page
  const UINT codePage = HelpCodePage();
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < wide.size();) {
    int count = 1;
    if (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1]))
      count = 2;
    if (wide[i] < 0x80) {
      out += static_cast<char>(wide[i]);
    } else {
      std::string bytes = Encode(&wide[i], count, codePage, bestFit);
      if (bytes.empty()) {
        // A surrogate pair is joined into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200
        // = 0x1F600, which ToHelpPage writes as "&#128512;".
        const uint32_t code = count == 2 ? 0x10000 + ((wide[i] - 0xD800) << 10) +
                                               (wide[i + 1] - 0xDC00)
                                         : wide[i];
        missing(out, code);
      } else {
        out += bytes;
      }
    }
    // A pair advances by two, so its low half is not encoded again alone.
    i += static_cast<size_t>(count);
  }
  return out;
}

}  // namespace

UINT HelpCodePage() {
  char text[8] = "";
  if (GetLocaleInfoA(kHelpLanguage, LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text) > 0) {
    const UINT codePage = static_cast<UINT>(atoi(text));
    // Zero, from a locale without an ANSI code page or from text that is no number, falls through
    // to 1252.
    if (codePage != 0) return codePage;
  }
  return 1252;
}

std::string ToHelpText(std::string_view utf8) {
  return Convert(utf8, true, [](std::string& out, uint32_t) { out += '?'; });
}

std::string ToHelpPage(std::string_view utf8) {
  return Convert(utf8, false, [](std::string& out, uint32_t code) {
    char reference[16];
    snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned>(code));
    out += reference;
  });
}

std::string HelpAttributeValue(std::string_view utf8) {
  const std::string text = ToHelpText(utf8);
  std::string out;
  out.reserve(text.size());
  // Escaping follows the conversion because a closest form may itself be a character that needs
  // escaping. The unsigned type keeps bytes from 0x80 up out of the c < 32 test.
  for (unsigned char c : text) {
    if (c < 32 || c == '"' || c == '&' || c == '<' || c == '>') {
      char reference[8];
      snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned>(c));
      out += reference;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace modchm
