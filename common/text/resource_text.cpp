// User-visible texts built from string ids of a module's string table.
#include <shlwapi.h>

#include "common/text/resource_text_format.h"
#include "common/text/text_format.h"

namespace {
// Formats and text arguments given as ids are loaded with at most 127
// characters.
constexpr int kLoadedTextBytes = 128;
}  // namespace

const char* ResolveResourceText(HINSTANCE module, const char* textOrId, char* buffer, int size) {
  if (textOrId && !IS_INTRESOURCE(textOrId)) return textOrId;
  if (size > 0) buffer[0] = '\0';
  if (textOrId && size > 1) {
    // A missing id loads nothing and reads as an empty text.
    if (LoadStringA(module, static_cast<UINT>(reinterpret_cast<uintptr_t>(textOrId)), buffer,
                    size) <= 0) {
      buffer[0] = '\0';
    }
  }
  return buffer;
}

void AppendResourceText(TextSink& sink, HINSTANCE module, const char* format, va_list args,
                        bool withFileName) {
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      sink.Put(*p);
      continue;
    }
    char placeholder = *++p;
    if (placeholder == '\0') break;  // a lone % at the end gives nothing
    switch (placeholder) {
      case 's': {
        char loaded[kLoadedTextBytes];
        sink.Append(ResolveResourceText(module, va_arg(args, const char*), loaded,
                                        sizeof(loaded)));
        break;
      }
      case 'd':
        sink.AppendDecimal(va_arg(args, uint32_t));
        break;
      case 'X':
        sink.AppendHex8(va_arg(args, uint32_t));
        break;
      case 'f':
        if (withFileName) {
          const char* path = va_arg(args, const char*);
          if (path) sink.Append(PathFindFileNameA(path));
          break;
        }
        [[fallthrough]];
      default:
        sink.Put(placeholder);
        break;
    }
  }
}

int __cdecl FormatResourceText(char* out, size_t size, HINSTANCE module, const char* format,
                               ...) {
  TextSink sink(out, size);
  char loaded[kLoadedTextBytes];
  va_list args;
  va_start(args, format);
  AppendResourceText(sink, module, ResolveResourceText(module, format, loaded, sizeof(loaded)),
                     args, true);
  va_end(args);
  return sink.overflow() ? 0 : 1;
}
