#include "common/imaging/picture_bytes.h"

#include <windows.h>

#include <cstring>
#include <string_view>

#include "common/text/text_compare.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace {

// Bytes read from a file's start: enough for every signature below and
// for the text before an SVG drawing's element.
constexpr size_t kHeadBytes = 1024;

bool Begins(const uint8_t* head, size_t size, std::string_view signature, size_t at = 0) {
  return size >= at + signature.size() && std::memcmp(head + at, signature.data(), signature.size()) == 0;
}

std::string_view ExtensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.find_first_of("\\/", dot) != std::string_view::npos) return {};
  return name.substr(dot);
}

// An XML text (after a byte-order mark, blanks, a prolog, comments or a
// document type) whose first element is svg.
bool BeginsSvg(const uint8_t* head, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(head), size);
  size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (at < text.size()) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos || text[at] != '<') return false;
    if (text.substr(at, 4) == "<svg") return true;
    if (text.substr(at, 2) != "<?" && text.substr(at, 2) != "<!") return false;
    const size_t end = text.find('>', at);
    if (end == std::string_view::npos) return false;
    at = end + 1;
  }
  return false;
}

}  // namespace

bool BeginsPicture(const uint8_t* head, size_t size, std::string_view fileName) {
  using namespace std::string_view_literals;
  if (Begins(head, size, "GIF87a"sv) || Begins(head, size, "GIF89a"sv)) return true;
  if (Begins(head, size, "\x89PNG\r\n\x1A\n"sv)) return true;
  if (Begins(head, size, "\xFF\xD8\xFF"sv)) return true;
  // A bitmap's header: "BM", then its size and two reserved words.
  if (Begins(head, size, "BM"sv) && size >= 14 && head[6] == 0 && head[7] == 0 && head[8] == 0 && head[9] == 0)
    return true;
  // Icons and cursors: reserved 0, type 1 or 2, at least one picture.
  if (size >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0 &&
      (head[4] | head[5]) != 0)
    return true;
  if (Begins(head, size, "II*\0"sv) || Begins(head, size, "MM\0*"sv)) return true;
  if (Begins(head, size, "RIFF"sv) && Begins(head, size, "WEBP"sv, 8)) return true;
  // Windows metafiles, placeable or plain (in memory or on disk, header
  // of 9 words, version 0x100 or 0x300).
  if (Begins(head, size, "\xD7\xCD\xC6\x9A"sv)) return true;
  if (size >= 6 && (head[0] == 1 || head[0] == 2) && head[1] == 0 && head[2] == 9 && head[3] == 0 && head[4] == 0 &&
      (head[5] == 1 || head[5] == 3))
    return true;
  // An enhanced metafile: record type 1, then " EMF" at byte 40.
  if (Begins(head, size, "\x01\0\0\0"sv) && Begins(head, size, " EMF"sv, 40)) return true;
  if (BeginsSvg(head, size)) return true;
  const std::string_view extension = ExtensionOf(fileName);
  if (EqualNoCase(extension, ".wmz") || EqualNoCase(extension, ".emz") || EqualNoCase(extension, ".svgz"))
    return Begins(head, size, "\x1F\x8B"sv);
  return false;
}

bool HoldsPictureBytes(const char* path) {
  const tsl::FileHandle file(
      tsl::OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  uint8_t head[kHeadBytes];
  size_t size = 0;
  while (size < sizeof head) {
    DWORD got = 0;
    if (!ReadFile(file.get(), head + size, static_cast<DWORD>(sizeof head - size), &got, nullptr)) return false;
    if (got == 0) break;
    size += got;
  }
  return BeginsPicture(head, size, path ? std::string_view(path) : std::string_view());
}
