/*
 * Turns a link from a converted page into a full local path, or an empty string when any check
 * fails. The text is first brought to one form (file URL decoded, backslashes, resolved against
 * the page), and only the result is judged by shape, extension and existence.
 */
#include "addins/tsltrovix/document_links.h"

#include <windows.h>

#include <cstring>

#include "addins/tsltrovix/document_paths.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/files/file_checks.h"
#include "common/paths/path_parts.h"
#include "common/paths/url_path.h"
#include "common/text/text_compare.h"

namespace trovix {

namespace {

constexpr const char* kWordExtensions[] = {".doc", ".docx", ".docm", ".rtf"};

bool IsWordDocumentName(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  for (const char* word : kWordExtensions) {
    if (EqualNoCase(extension.c_str(), word)) return true;
  }
  return false;
}

// A scheme of two or more letters before a colon ("http:", "mailto:");
// a single letter is a drive.
bool HasScheme(const std::string& link) {
  const size_t colon = link.find(':');
  // "C:\a.doc" has its colon at 1 and is a drive; "http:" has it at 4.
  if (colon == std::string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = link[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
          c == '.'))
      return false;
  }
  return true;
}

}  // namespace

std::string ConvertibleReference(const char* htmlPath, const char* link) {
  if (!htmlPath || !link || !*link) return std::string();
  char path[kOutputBytes];
  if (!tsl::StoreIfFits(link, path, sizeof(path))) return std::string();
  if (HasScheme(path) && !FileUrlToPath(path, sizeof(path))) return std::string();
  // Done before the share test, so "//server/a.doc" is caught as well.
  ConvertToBackslashes(path);
  if (path[0] == '\\' && path[1] == '\\') return std::string();  // a share is not a local document
  // A failed resolve is tolerated only for a path that names its own drive.
  if (ResolveLinkPath(htmlPath, path, sizeof(path)) < 1 && !(path[0] && path[1] == ':')) return std::string();
  const std::string full = path;
  if (full.size() < 3 || full[1] != ':' || full[2] != '\\') return std::string();
  // The colon search starts after the drive's, so "C:\a.doc:x" is refused.
  if (full.find_first_of("*?\"<>|") != std::string::npos || full.find(':', 2) != std::string::npos) return std::string();
  if (!IsWordDocumentName(full) || !tsl::IsExistingFile(full)) return std::string();
  return full;
}

}  // namespace trovix
