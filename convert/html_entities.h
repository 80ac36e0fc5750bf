// Character references of Word HTML. Pages are written in Windows-1252, so
// a reference to a character beyond byte 255 is mapped to its Windows-1252
// byte where it has one (&#8217; is byte 146) and otherwise kept as the
// reference, which every writer of the suite passes through unescaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Windows-1252 byte of a Unicode character, or 0 when it has none.
unsigned char UnicodeToWindows1252(uint32_t code);

// The byte a reference stands for, given the text between "&" and ";":
// "amp", "lt", "gt", "quot" (any case) and decimal "#N" whose character has
// a Windows-1252 byte. -1 for any other reference.
int DecodeCharacterReference(std::string_view name);

// True when text starts with a decimal reference "&#N;" that has no
// Windows-1252 byte (and so was kept as written); *length gets its length.
bool IsKeptCharacterReference(std::string_view text, size_t* length);

// Decodes the references of a zero-ended text in place; references that
// cannot become one byte are left as written.
void DecodeHtmlEntities(char* text);

// The reference an XML reader accepts for the text between "&" and ";":
// XML's own five names and numbers of XML characters as written, an HTML
// name (nbsp, eacute, mdash...) as its decimal number. Empty for any other
// text, which is then no reference at all.
std::string XmlCharacterReference(std::string_view name);
