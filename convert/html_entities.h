// Character references of Word HTML. The page text is UTF-8 (the reader
// decoded it), so a reference decodes to the UTF-8 of its character; the
// rules of what a reference stands for live in common/text_encoding.h.
#pragma once

#include <string>
#include <string_view>

// Decodes the references of a zero-ended text in place (numbers, HTML's
// names); text that is no reference is left as written.
void DecodeHtmlEntities(char* text);

// The reference an XML reader accepts for the text between "&" and ";":
// XML's own five names and numbers of XML characters as written, an HTML
// name (nbsp, eacute, mdash...) as its decimal number. Empty for any other
// text, which is then no reference at all.
std::string XmlCharacterReference(std::string_view name);
