/*
 * Formats numbers into a local scratch buffer, then hands the digits to Append, which enforces the
 * size limit.
 */
#include "common/text/text_sink.h"

#include "common/files/buffered_file.h"

void TextSink::AppendDecimal(uint32_t value) {
  char digits[16];
  NumberToText(digits, value, 10, 0);
  Append(digits);
}

void TextSink::AppendHex8(uint32_t value) {
  char digits[16];
  NumberToText(digits, value, 16, 8);
  Append(digits);
}
