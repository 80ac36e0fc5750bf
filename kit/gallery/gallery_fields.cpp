/*
 * Finds the kit's references in Rich Text and gives them new ids, and builds the Rich Text of a
 * single new field. The rewriting scans the source text while changing a copy; a new id is as long
 * as the old one, so positions found in one hold in the other. Along the way it notes whether a
 * topic reference comes before the first paragraph mark, which decides the result.
 */
#include "kit/gallery/gallery_fields.h"

#include <cctype>
#include <cstdio>

namespace kit {

namespace {

// How far from a field's start its reference may lie.
constexpr size_t kWindowBytes = 255;
// The 15 characters of "MACROBUTTON Zep", 5 of "Field" and 11 of the reference make 31.
constexpr size_t kShortestField = 31;

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  return true;
}

bool IsParagraphMark(std::string_view rtf, size_t at) {
  // The character after "\par" is checked so that longer control words such as "\pard" do not
  // count as paragraph marks.
  return rtf.compare(at, 4, "\\par") == 0 && at + 4 < rtf.size() &&
         (rtf[at + 4] == ' ' || rtf[at + 4] == '\\' || rtf[at + 4] == '}');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Where the field's reference begins, or npos: after the field's kind,
// blanks, line ends, braces and control words are passed over.
size_t ReferenceStart(std::string_view rtf, size_t field, bool* collapse) {
  size_t at = field + 15;  // "MACROBUTTON Zep"
  if (StartsWithNoCase(rtf, at, "Field")) {
    *collapse = false;
  } else if (StartsWithNoCase(rtf, at, "Collapse")) {
    *collapse = true;
  } else {
    return std::string_view::npos;
  }
  while (at < rtf.size() && rtf[at] != ' ' && rtf[at] != '}') ++at;
  while (at < rtf.size()) {
    const char c = rtf[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}') {
      ++at;
    } else if (c == '\\') {
      while (at < rtf.size() && rtf[at] != ' ' && rtf[at] != '}') ++at;
      // The blank or brace that ends a control word is passed over with it.
      if (at < rtf.size()) ++at;
    } else {
      break;
    }
  }
  return at;
}

}  // namespace

int RewriteGalleryFields(std::string_view rtf, MapGalleryReference map, void* context, std::string* rewritten) {
  rewritten->assign(rtf);
  bool paragraphSeen = false;
  int result = kGalleryPasted;
  for (size_t at = 0; at < rtf.size(); ++at) {
    if (IsParagraphMark(rtf, at)) paragraphSeen = true;
    if (rtf.size() - at < kShortestField || !StartsWithNoCase(rtf, at, "MACROBUTTON Zep")) continue;
    // Zeroing the struct also terminates the letters, which are compared as a string below.
    GalleryReference reference{};
    const size_t start = ReferenceStart(rtf, at, &reference.collapse);
    // The whole reference of 11 characters has to lie inside the text and within the window;
    // otherwise the field is copied unchanged.
    if (start == std::string_view::npos || start + 11 > rtf.size() || start + 11 > at + kWindowBytes) continue;
    bool valid = true;
    for (size_t i = 0; i < 3; ++i) {
      const char c = rtf[start + i];
      valid = valid && std::isalpha(static_cast<unsigned char>(c));
      reference.letters[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (size_t i = 3; i < 11 && valid; ++i) {
      const int digit = HexValue(rtf[start + i]);
      valid = digit >= 0;
      // Each digit shifts the id by four bits, so "0000002A" ends as 42. Lower-case digits are
      // read too, but written back in upper case.
      reference.id = reference.id << 4 | static_cast<uint32_t>(digit < 0 ? 0 : digit);
    }
    if (!valid) continue;
    if (std::string_view(reference.letters) == "TOP" && !paragraphSeen)
      result = kGalleryPastedTopic;
    char id[12];
    snprintf(id, sizeof(id), "%08X", map(reference, context));
    rewritten->replace(start + 3, 8, id);
    // The loop's own step then lands just behind the reference.
    at = start + 10;
  }
  return result;
}

std::string GalleryFieldRtf(const char* format, const char* macro, const char* letters, uint32_t id,
                            const std::string& imagePath) {
  char reference[16];
  snprintf(reference, sizeof(reference), "%.3s%08X", letters, id);
  std::string path = imagePath;
  // A backslash would start a control word in Rich Text.
  for (char& c : path)
    if (c == '\\') c = '/';
  // The format holds three "%s": the macro, the reference, the path.
  std::string out;
  const std::string values[] = {macro, reference, path};
  size_t next = 0;
  for (const char* p = format; *p; ++p) {
    // The places are filled by hand, so a percent sign inside a value is copied as it is, and a
    // fourth "%s" would stay in the text.
    if (p[0] == '%' && p[1] == 's' && next < 3) {
      out += values[next++];
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace kit
