/*
 * Takes paths apart as plain text, without touching the disk. ExtensionAt decides where an
 * extension starts for WithExtension and ExtensionOf.
 */
#include "addins/tsltrovix/document_paths.h"

#include <windows.h>

namespace trovix {

namespace {

// Where the file name's extension starts, npos without one.
size_t ExtensionAt(const std::string& path) {
  // A point before the last separator belongs to a folder: "C:\v1.2\Guide" has no extension.
  const size_t slash = path.find_last_of("\\/:");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

}  // namespace

std::string WithExtension(const std::string& path, const char* extension) {
  const size_t dot = ExtensionAt(path);
  return (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
}

// MAX_PATH counts the terminating zero. A document name of 256 characters without extension fits
// by itself, but ".trx" makes it 260 and it is refused.
bool DocumentFilesFit(const std::string& document) {
  if (document.size() >= MAX_PATH) return false;
  for (const char* extension : {".trx", ".tsl", ".htm"})
    if (WithExtension(document, extension).size() >= MAX_PATH) return false;
  return true;
}

std::string ExtensionOf(const std::string& path) {
  const size_t dot = ExtensionAt(path);
  return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last point only: "a.b.doc" gives "a.b".
std::string BaseNameOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace trovix
