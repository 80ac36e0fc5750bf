// User-visible texts built from string ids of a module's string table.
#include <shlwapi.h>

#include "common/text/resource_text_format.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"

const char* ResolveResourceText(HINSTANCE module, const char* textOrId, char* buffer, int size) {
  if (textOrId && !IS_INTRESOURCE(textOrId)) return textOrId;
  if (size > 0) buffer[0] = '\0';
  if (textOrId && size > 1) {
    // A missing id loads nothing and reads as an empty text.
    if (LoadStringUtf8(module, static_cast<UINT>(reinterpret_cast<uintptr_t>(textOrId)), buffer,
                       size) <= 0) {
      buffer[0] = '\0';
    }
  }
  return buffer;
}

const char* ResolveWholeResourceText(HINSTANCE module, const char* textOrId, std::string& loaded) {
  if (textOrId && !IS_INTRESOURCE(textOrId)) return textOrId;
  loaded = textOrId ? LoadStringResource(module, static_cast<UINT>(reinterpret_cast<uintptr_t>(textOrId)))
                    : std::string();
  return loaded.c_str();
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
        std::string loaded;
        sink.Append(ResolveWholeResourceText(module, va_arg(args, const char*), loaded));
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
  std::string loaded;
  va_list args;
  va_start(args, format);
  AppendResourceText(sink, module, ResolveWholeResourceText(module, format, loaded), args, true);
  va_end(args);
  return sink.overflow() ? 0 : 1;
}

std::string WholeResourceText(HINSTANCE module, const char* format, ...) {
  std::string loaded;
  const char* resolved = ResolveWholeResourceText(module, format, loaded);
  std::string text(256, '\0');
  va_list args;
  va_start(args, format);
  for (;;) {
    // The sink only says that the text did not fit: it is made again in
    // twice the room until it does (every argument is a finite text).
    va_list pass;
    va_copy(pass, args);
    TextSink sink(text.data(), text.size());
    AppendResourceText(sink, module, resolved, pass, true);
    va_end(pass);
    if (!sink.overflow()) {
      text.resize(sink.length());
      break;
    }
    text.resize(text.size() * 2);
  }
  va_end(args);
  return text;
}
