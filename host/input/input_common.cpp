// What the input procs answer alike: names, filters and extensions.
#include <cstring>

#include "common/paths/path_parts.h"
#include "common/text/string_resource.h"
#include "host/input/input_procs.h"
#include "host/modbase_internal.h"
#include "common/text/text_compare.h"

namespace modbase {

// Answers the messages that page readers share out of each reader's PageReader record, and returns
// false for the others so that the calling proc can handle them. Texts go back through the
// caller's buffer, with p1 as its size and p2 as its address, while the answer stays 0.
LRESULT AnswerText(UINT stringId, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (!out || size == 0) return 0;
  out[0] = 0;
  LoadStringUtf8(g_instance, stringId, out, static_cast<int>(size));
  return 0;
}

// A separator drops the dot found before it, so "v1.2\page" gives "" and "a.b.htm" gives ".htm".
// The result points into path and lives no longer than it.
const char* ExtensionOf(const char* path) {
  const char* dot = nullptr;
  for (const char* c = path; *c; ++c) {
    if (*c == '.') dot = c;
    if (tsl::IsPathSeparator(*c)) dot = nullptr;
  }
  return dot ? dot : "";
}

// The list must end with a null pointer.
bool IsExtensionIn(const char* extension, const char* const* list) {
  if (!extension) return false;
  for (; *list; ++list) {
    if (EqualNoCase(extension, *list)) return true;
  }
  return false;
}

bool AnswerPageReader(const PageReader& reader, UINT message, WPARAM p1, LPARAM p2,
                      LRESULT* answer) {
  *answer = 0;
  switch (message) {
    case EXTM_INIT:
    case EXTM_UNLOAD:
      ClearStyleSheetCache();
      return true;
    case EXTM_GETNAME:
      *answer = AnswerText(reader.nameId, p1, p2);
      return true;
    case EXTM_GETNOTE:
      // Here p1 is the destination and needs room for MAX_PATH bytes; longer text is cut.
      if (p1 && p2) lstrcpynA(reinterpret_cast<char*>(p1), reinterpret_cast<const char*>(p2), MAX_PATH);
      *answer = 1;
      return true;
    case EXTM_GETFILTER:
      *answer = AnswerText(reader.filterId, p1, p2);
      return true;
    case EXTM_ACCEPTSITEM:
      *answer = IsExtensionIn(reinterpret_cast<const char*>(p2), reader.extensions) ? 1 : 0;
      return true;
    case EXTM_COLLECTINPUT:
      *answer = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace modbase
