// Message boxes whose texts and captions are texts or string ids.
#include <cstdarg>
#include <string>

#include "common/text/resource_text_format.h"
#include "common/text/text_format.h"

void __cdecl ShowWarningBox(HWND owner, HINSTANCE module, const char* caption, const char* format,
                            ...) {
  std::string loadedCaption;
  std::string loadedFormat;
  char text[512];
  TextSink sink(text, sizeof(text));
  va_list args;
  va_start(args, format);
  AppendResourceText(sink, module, ResolveWholeResourceText(module, format, loadedFormat), args, false);
  va_end(args);
  if (owner) SetForegroundWindow(owner);
  DisplayMessageBox(owner, text, caption ? ResolveWholeResourceText(module, caption, loadedCaption) : nullptr,
                    MB_OK | MB_ICONWARNING);
}

namespace {

// The text with each %s replaced by argument and %% by %. Any other %
// sequence stays as it is: the text may come from anywhere, so it is never
// handed to printf as a format.
void SubstituteArgument(TextSink& sink, const char* text, const char* argument) {
  for (const char* p = text; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      sink.Append(argument);
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      sink.Put('%');
      ++p;
    } else {
      sink.Put(*p);
    }
  }
}

}  // namespace

int TSL_API ShowMessageBox(HWND owner, HINSTANCE module, const char* text, const char* argument,
                           const char* caption, UINT type) {
  std::string loadedText;
  std::string loadedCaption;
  const char* body = ResolveWholeResourceText(module, text, loadedText);
  char formatted[520];
  if (argument) {
    TextSink sink(formatted, sizeof(formatted));
    SubstituteArgument(sink, body, argument);
    body = formatted;
  }
  const char* title = caption ? ResolveWholeResourceText(module, caption, loadedCaption) : nullptr;
  return DisplayMessageBox(owner, body, title, type);
}
