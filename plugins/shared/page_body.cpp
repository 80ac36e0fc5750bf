// Reading the pages the build wrote.
#include "common/text/text_compare.h"
#include "plugins/shared/page_body.h"

#include <windows.h>

#include <cctype>
#include <cstring>

#include "common/files/utf8_files.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace tslplugin {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Replaces `bytes` with the file's whole content. On failure it answers false with the reason in
// GetLastError, and `bytes` may already have been resized.
bool ReadPage(const std::string& path, std::string* bytes) {
  // Page names are UTF-8, as the buffered file that writes them back reads them.
  tsl::FileHandle owner(tsl::OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!owner) return false;
  HANDLE file = owner.get();
  // The caller reports the reason: closing the file must not lose it.
  DWORD error = ERROR_SUCCESS;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) {
    error = GetLastError();
  } else if (size.QuadPart >= 0x40000000) {
    // The limit of 1 GiB also keeps the size within the DWORD that ReadFile takes.
    error = ERROR_FILE_TOO_LARGE;
  } else {
    bytes->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file skips the read and counts as success.
    if (!bytes->empty()) {
      if (!ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr))
        error = GetLastError();
      else if (read != bytes->size())
        error = ERROR_HANDLE_EOF;
    }
  }
  owner.reset();
  if (error == ERROR_SUCCESS) return true;
  SetLastError(error);
  return false;
}

// A match must end at or before `limit`, not merely start there; `limit` must not exceed the
// text's length.
size_t FindNoCase(const std::string& text, std::string_view what, size_t from, size_t limit) {
  for (size_t i = from; i + what.size() <= limit; ++i) {
    if (EqualNoCase(std::string_view(text).substr(i, what.size()), what))
      return i;
  }
  return std::string::npos;
}

size_t FindBodyTag(const std::string& page, size_t from) {
  for (size_t at = FindNoCase(page, "<body", from, page.size()); at != std::string::npos;
       at = FindNoCase(page, "<body", at + 5, page.size())) {
    // Looks at the character after the five of "<body", so "<bodyguard>" is passed over and the
    // search goes on; at the end of the page the 0 matches nothing.
    const char next = at + 5 < page.size() ? page[at + 5] : 0;
    if (next == '>' || IsBlank(next)) return at;
  }
  return std::string::npos;
}

// Keeps the attributes in their order, duplicates included: BGCOLOR="#FFF" nowrap gives bgcolor
// with #FFF and nowrap with an empty value.
Attributes ReadAttributes(std::string_view text) {
  Attributes list;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == '/')) ++at;
    const size_t name = at;
    while (at < text.size() && !IsBlank(text[at]) && text[at] != '=' && text[at] != '/') ++at;
    // An "=" with no name before it ends the reading; the attributes found so far are kept.
    if (at == name) break;
    std::string key(text.substr(name, at - name));
    std::string value;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && text[at] == '=') {
      ++at;
      while (at < text.size() && IsBlank(text[at])) ++at;
      // An unquoted value runs to the next blank and may contain "/"; a quoted one without its
      // closing quote takes the rest of the text.
      const char quote = at < text.size() && (text[at] == '"' || text[at] == '\'') ? text[at] : 0;
      if (quote) ++at;
      const size_t start = at;
      while (at < text.size() && (quote ? text[at] != quote : !IsBlank(text[at]))) ++at;
      value.assign(text.substr(start, at - start));
      if (quote && at < text.size()) ++at;
      tsl::DecodeCharacterReferences(value.data());
      // Decoding works in place and can shorten the text, so the string is cut at its new
      // terminator.
      value.resize(strlen(value.c_str()));
    }
    // Only names are lowered, values keep their case; the cast is needed because tolower is
    // undefined for negative characters.
    for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    list.emplace_back(std::move(key), std::move(value));
  }
  return list;
}

}  // namespace tslplugin
