#include "common/text/text_collation.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "common/text/text_encoding.h"

namespace {

constexpr size_t kShortText = 128;

// ASCII text is most of what is sorted: it is widened on the stack, so that
// a sort of many words pays no allocation per comparison.
bool WidenShortAscii(const char* text, wchar_t (&wide)[kShortText], int* length) {
  size_t n = 0;
  for (; text[n] != 0; ++n) {
    const auto c = static_cast<unsigned char>(text[n]);
    if (c >= 0x80 || n + 1 >= kShortText) return false;
    wide[n] = c;
  }
  *length = static_cast<int>(n);
  return true;
}

// The one choice of collation both the comparison and the keys make.
constexpr DWORD kCollation = NORM_IGNORECASE;

int Collate(const wchar_t* a, int aLength, const wchar_t* b, int bLength) {
  return CompareStringW(LOCALE_USER_DEFAULT, kCollation, a, aLength, b, bLength) - CSTR_EQUAL;
}

}  // namespace

namespace tsl {

int CollateNoCase(const char* a, const char* b) {
  wchar_t shortA[kShortText];
  wchar_t shortB[kShortText];
  int lengthA = 0;
  int lengthB = 0;
  if (WidenShortAscii(a, shortA, &lengthA) && WidenShortAscii(b, shortB, &lengthB))
    return Collate(shortA, lengthA, shortB, lengthB);
  const std::wstring wideA = WideText(a);
  const std::wstring wideB = WideText(b);
  return Collate(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(), static_cast<int>(wideB.size()));
}

void CollationKeyNoCase(const char* text, std::string* key) {
  key->clear();
  wchar_t shortText[kShortText];
  int length = 0;
  std::wstring wide;
  const wchar_t* source = shortText;
  if (!WidenShortAscii(text, shortText, &length)) {
    wide = WideText(text);
    source = wide.c_str();
    length = static_cast<int>(wide.size());
  }
  if (length == 0) return;
  // The key's bytes end with a zero byte, which the string does not keep.
  key->assign(static_cast<size_t>(length) * 8 + 16, '\0');
  int made = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kCollation, source, length,
                          reinterpret_cast<wchar_t*>(key->data()), static_cast<int>(key->size()));
  if (made == 0) {
    made = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kCollation, source, length, nullptr, 0);
    if (made <= 0) return key->clear();
    key->assign(static_cast<size_t>(made), '\0');
    made = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kCollation, source, length,
                        reinterpret_cast<wchar_t*>(key->data()), made);
    if (made <= 0) return key->clear();
  }
  key->resize(static_cast<size_t>(made) - 1);
}

std::string CollationKeyNoCase(const char* text) {
  std::string key;
  CollationKeyNoCase(text, &key);
  return key;
}

}  // namespace tsl
