// Text of links: the plain text of an HTML fragment (link texts,
// titles, field results) and the words a link takes from the paragraph
// that holds it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/files/xml_escape.h"
#include "convert/reader/text_buffer.h"

// Plain text of an HTML fragment: tags dropped (quoted attribute text
// inside them respected), decimal references and "lt", "gt", "amp",
// "quot", "nbsp" decoded (nbsp and &#160; as a blank), other references
// copied as written, curly double quotes (147, 148) straightened, CR and LF
// as blanks, blank runs folded to one. At most `maximum` characters are
// written, then a zero; out needs maximum + 1 bytes.
void HtmlToPlainText(const char* fragment, char* out, int maximum);

// The position of the ">" that ends the tag starting at text[start] ("<"),
// quoted attribute values respected; text.size() when the text ends inside
// the tag.
size_t MarkupTagEnd(std::string_view text, size_t start);

// Cuts the last word of the paragraph (with the blanks that follow it) and
// copies it into word (at most size - 1 characters). Tags at the end of
// the paragraph stay where they are; the word is the text before them.
// Returns false (word empty, paragraph unchanged) when there is no word.
bool CutLastWord(TextBuffer* paragraph, char* word, size_t size);

// When the last word of the paragraph begins with pageWord (any case)
// followed by a character that is not a letter or digit (the blank after
// it, a colon, the end), that word and the blanks after it are cut:
// "see page " before a page number field becomes "see ".
bool CutPageWord(TextBuffer* paragraph, std::string_view pageWord);

// Takes the paragraph back to position (where it stood earlier); a
// position at or beyond its end changes nothing.
void TruncateTextBuffer(TextBuffer* paragraph, int position);
