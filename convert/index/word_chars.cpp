/*
 * Classifies characters in two ways: whether a byte belongs to a word, and which letter bucket a
 * character sorts under. LoadWordCharTable sets defaults, then lets the one file FindLocaleFile
 * picks overwrite single entries through ReadWordCharFile. Buckets follow the system's collation:
 * ASCII codes use a table filled once, other codes are compared directly. Both number them 0
 * before A, 1 to 26 for A to Z, and 27 after Z.
 */
#include "convert/index/word_chars.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <string>

#include "common/files/buffered_file.h"
#include "common/files/file_checks.h"
#include "common/text/text_collation.h"

namespace {

std::string Folder(const char* path) {
  std::string folder = path ? path : "";
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

}  // namespace

std::string FindLocaleFile(const char* projectPath, const char* programDir, const char* extension) {
  if (projectPath && *projectPath) {
    std::string path = projectPath;
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    // A dot in a folder name is no extension: "C:\a.b\book" keeps its whole text and gets the new
    // extension appended.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    path += extension;
    if (tsl::IsExistingFile(path)) return path;
  }
  if (programDir && *programDir) {
    char language[6] = "";
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SABBREVLANGNAME, language, sizeof language);
    const std::string localized = Folder(programDir) + "tessaline_" + language + extension;
    // With no language name the localized path would end in a bare underscore, so it is passed
    // over.
    if (*language && tsl::IsExistingFile(localized)) return localized;
    const std::string fallback = Folder(programDir) + "tessaline" + extension;
    if (tsl::IsExistingFile(fallback)) return fallback;
  }
  return {};
}

bool ReadWordCharFile(unsigned char table[256], const char* path, bool* cut) {
  BufferedFile file;
  if (!OpenDecodedText(&file, path, kWordCharFileBytes, cut)) return false;
  char line[32];
  while (ReadBufferedLine(&file, line, 31)) {
    const char* equals = strchr(line, '=');
    if (!equals) continue;
    unsigned byte = 0;
    for (const char* p = line; p < equals; ++p) {
      if (*p >= '0' && *p <= '9')
        byte = byte * 16 + (*p - '0');
      else if (*p >= 'A' && *p <= 'F')
        byte = byte * 16 + (*p - 'A' + 10);
      else
        break;
      // Stops before a long number can overflow; the test after the loop then drops the line.
      if (byte > 0xFF) break;
    }
    // Text is UTF-8: bytes from 128 up are pieces of characters, whose
    // classes come from the system (letters of every script are word
    // characters), so only the ASCII entries can be set.
    if (byte > 0x7F) continue;
    unsigned value = 0;
    // Keeps the low 8 bits at each digit, so 255 stays 255 and 256 becomes 0.
    for (const char* p = equals + 1; *p >= '0' && *p <= '9'; ++p) value = (value * 10 + (*p - '0')) & 0xFF;
    table[byte] = static_cast<unsigned char>(value);
  }
  CloseDecodedPage(&file);
  return true;
}

bool LoadWordCharTable(unsigned char table[256], const char* projectPath, const char* programDir,
                       std::string* found, bool* cut) {
  // Defaults come first because the file changes only the entries it lists. Byte 0, the end of a
  // text, is no word character.
  for (int b = 0; b < 256; ++b) table[b] = b >= 0x80 || (b && IsCharAlphaNumericA(static_cast<char>(b))) ? 1 : 0;
  table[static_cast<unsigned char>('-')] = 1;
  table[static_cast<unsigned char>('\'')] = 1;
  const std::string path = FindLocaleFile(projectPath, programDir, ".dlm");
  if (found) *found = path;
  if (cut) *cut = false;
  // Finding no file counts as success with the defaults; false means the file found could not be
  // opened.
  return path.empty() || ReadWordCharFile(table, path.c_str(), cut);
}

void BuildLetterBucketTable(unsigned char buckets[256]) {
  for (int b = 0; b < 256; ++b) {
    const char text[2] = {static_cast<char>(b), 0};
    if (tsl::CollateNoCase(text, "A") < 0) {
      buckets[b] = 0;
    } else if (tsl::CollateNoCase(text, "Z") > 0) {
      buckets[b] = 27;
    } else {
      // Stands when no letter from B to Z sorts after the character. Otherwise the first that does
      // gives the bucket: for "C" that is D, so 3.
      int bucket = 26;
      for (char letter = 'B'; letter <= 'Z'; ++letter) {
        const char other[2] = {letter, 0};
        if (tsl::CollateNoCase(other, text) > 0) {
          bucket = letter - 'A';
          break;
        }
      }
      buckets[b] = static_cast<unsigned char>(bucket);
    }
  }
}

int LetterBucketOfCode(uint32_t code) {
  if (code < 0x80) {
    // Made once, whichever build asks first: builds may run at once on
    // several threads, and the language's initialisation lets every other
    // caller wait until the table is whole.
    static const std::array<unsigned char, 256> ascii = [] {
      std::array<unsigned char, 256> table{};
      BuildLetterBucketTable(table.data());
      return table;
    }();
    return ascii[code];
  }
  std::wstring character;
  // UTF-16 needs a surrogate pair here: 0x1F600 becomes D83D DE00.
  if (code >= 0x10000) {
    character += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    character += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    character += static_cast<wchar_t>(code);
  }
  auto compare = [&](wchar_t letter) {
    // Subtracting CSTR_EQUAL gives a negative, zero or positive order. A failed call returns 0 and
    // so counts as sorting before the letter.
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, character.c_str(),
                          static_cast<int>(character.size()), &letter, 1) -
           CSTR_EQUAL;
  };
  if (compare(L'A') < 0) return 0;
  if (compare(L'Z') > 0) return 27;
  // The last letter that does not sort after the character.
  int low = 1;
  int high = 26;
  while (low < high) {
    // Rounds up so that low = middle always advances: with 25 and 26 left, rounding down would
    // pick 25 again and never end.
    const int middle = (low + high + 1) / 2;
    if (compare(static_cast<wchar_t>(L'A' + middle - 1)) >= 0)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}
