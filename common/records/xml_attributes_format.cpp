// FormatXmlAttributes: the attribute list of a record's element, escaped
// for XML, without the attributes whose value is empty or zero.
#include <cstdarg>
#include <cstring>

#include "common/text/text_format.h"
#include "common/text/text_sink.h"
#include "common/files/xml_escape.h"

namespace {

void AppendEscaped(TextSink& sink, const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (!IsXmlReferencedByte(*p)) {
      sink.Put(static_cast<char>(*p));
      continue;
    }
    sink.Put('&');
    sink.Put('#');
    sink.AppendDecimal(*p);
    sink.Put(';');
  }
}

}  // namespace

int __cdecl FormatXmlAttributes(char* out, size_t size, const char* format, ...) {
  TextSink sink(out, size);
  if (sink.overflow()) return 0;
  va_list args;
  va_start(args, format);
  // An attribute runs from a literal blank (or the start) to the next one;
  // it is dropped, blank and all, when one of its values was empty or 0.
  size_t attributeStart = 0;
  bool attributeEmpty = false;
  bool fitted = true;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      if (*p == ' ') {
        if (attributeEmpty) sink.Truncate(attributeStart);
        attributeEmpty = false;
        attributeStart = sink.length();
      }
      sink.Put(*p);
    } else {
      char placeholder = *++p;
      if (placeholder == '\0') break;  // a lone % at the end gives nothing
      switch (placeholder) {
        case 's':
        case 'S': {
          const char* text = va_arg(args, const char*);
          if (!text || !*text) {
            attributeEmpty = true;
          } else if (placeholder == 's') {
            AppendEscaped(sink, text);
          } else {
            sink.Append(text);
          }
          break;
        }
        case 'X':
        case 'd': {
          uint32_t value = va_arg(args, uint32_t);
          if (value == 0) {
            attributeEmpty = true;
          } else if (placeholder == 'X') {
            sink.AppendHex8(value);
          } else {
            sink.AppendDecimal(value);
          }
          break;
        }
        default:
          sink.Put(placeholder);
          break;
      }
    }
    if (sink.overflow()) {
      // Keep only the attributes that fitted whole: a cut value would
      // leave an open quote or half a character reference.
      sink.Truncate(attributeStart);
      fitted = false;
      break;
    }
  }
  va_end(args);
  if (attributeEmpty) sink.Truncate(attributeStart);
  size_t blanks = strspn(out, " ");
  if (blanks > 0) memmove(out, out + blanks, sink.length() - blanks + 1);
  return fitted ? 1 : 0;
}
