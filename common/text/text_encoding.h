// Text encodings. The suite keeps every text in UTF-8: pages are decoded
// from their own code page when they are read, and formats that demand a
// code page convert at their writer. All conversions go through Windows'
// own tables (MultiByteToWideChar / WideCharToMultiByte); this is the one
// place that knows code-page numbers, character references, percent
// escapes of links and the character classes of words.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tsl {

// ---- Code pages -----------------------------------------------------------

// The Windows code page of a charset name as pages and XML declarations
// give it ("windows-1251", "iso-8859-5", "koi8-r", "shift_jis", "euc-jp",
// "gb2312", "big5", "ks_c_5601-1987", "utf-8", "macintosh", ...; case and
// blanks ignored); 0 for a name it does not know.
UINT CodePageFromCharset(std::string_view name);

// The charset a page declares near its start: the charset of a
// "<meta ... content="...; charset=...">" (or "<meta charset=...>") or the
// encoding of an XML declaration, looked for in the first bytes only.
// Empty when there is none.
std::string FindDeclaredCharset(std::string_view bytes);

// The code page a page's bytes are in: a byte-order mark (UTF-8, UTF-16
// little or big endian) first, then the declared charset, else UTF-8 when
// the bytes hold non-ASCII and are valid UTF-8, else the system's ANSI code
// page. *markLength gets the length of the mark (0 for
// none).
UINT DetectPageCodePage(std::string_view bytes, size_t* markLength);

// ---- Conversions ----------------------------------------------------------

// bytes in codePage (1200 and 1201 for UTF-16 LE/BE) as UTF-8. Bytes that
// are no character of the code page become U+FFFD.
std::string DecodeToUtf8(std::string_view bytes, UINT codePage);
// A whole page as UTF-8: its code page found as DetectPageCodePage does,
// the byte-order mark dropped, then the character references of
// non-ASCII characters decoded (see DecodeCharacterReferencesInPage).
std::string DecodePageToUtf8(std::string_view bytes);

// A project file's bytes as UTF-8 (see OpenDecodedProjectFile).
std::string DecodeProjectFileToUtf8(std::string_view bytes);

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
// UTF-8 text in codePage, for the formats that demand one; a character the
// code page has no byte for becomes '?' and sets *lossy (when given).
std::string Utf8ToCodePage(std::string_view utf8, UINT codePage, bool* lossy = nullptr);

// For files whose reader takes a code page (compiled help's project,
// contents, index and pages), each with its own answer to a character the
// code page has no byte for: Utf8ToCodePageClosest writes its closest form
// where Windows knows one (an accented letter without its accent), else
// '?'; Utf8ToCodePageReferences writes a decimal character reference, so a
// page still shows it. Text that is no valid UTF-8 is taken to be in the
// code page already (older projects) and kept as it is.
std::string Utf8ToCodePageClosest(std::string_view utf8, UINT codePage);
std::string Utf8ToCodePageReferences(std::string_view utf8, UINT codePage);

// The ANSI code page of a Windows language (1252 for 0x409, 1251 for
// Russian, 932 for Japanese); 1252 when Windows does not know it.
UINT AnsiCodePageOfLanguage(LCID language);
// The charset name pages declare for a code page ("windows-1252",
// "shift_jis", "utf-8"); empty for a code page without one.
std::string CharsetOfCodePage(UINT codePage);

// Text held inside, for a wide call: as UTF-8 when it is valid UTF-8, else
// in the system's ANSI code page (text from an older project, or a string
// the ANSI resource calls loaded).
std::wstring WideText(const char* held);
std::wstring WideText(std::string_view held);
// A path for the wide file API, by the same rule (a path from an older
// project or a program's ANSI command line is in the ANSI code page).
std::wstring WidePath(const char* path);

// True when 16-bit text (no byte-order mark; code page 1200 low byte first,
// 1201 high byte first) is whole: an even count of bytes, and every half
// of a character pair beside its other half.
bool IsWholeUtf16(std::string_view bytes, UINT codePage);

// ---- UTF-8 ----------------------------------------------------------------

bool IsValidUtf8(std::string_view text);
// Appends the UTF-8 bytes of a code point (U+FFFD for a surrogate or a
// number beyond Unicode).
void AppendUtf8(std::string& out, uint32_t code);
// The code point at text[at] and, in *length, its byte count (at least 1).
// A byte that starts no valid sequence gives U+FFFD with length 1.
uint32_t DecodeUtf8At(std::string_view text, size_t at, size_t* length);
// The longest prefix of text of at most maxBytes bytes that does not cut a
// character.
size_t Utf8PrefixLength(std::string_view text, size_t maxBytes);
// Copies text into a fixed buffer of `size` bytes, zero-ended, cut to the
// longest start that keeps whole characters; the bytes copied.
size_t CopyUtf8Into(std::string_view text, char* out, size_t size);
template <size_t N>
size_t CopyUtf8Into(std::string_view text, char (&out)[N]) {
  return CopyUtf8Into(text, out, N);
}
// Bytes of the character that starts at text[0] (1 for a stray byte).
inline size_t Utf8SequenceLength(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2
                       : lead < 0xF0   ? 3
                                       : 4;
}

// ---- Character references -------------------------------------------------

// The code point a reference stands for, given the text between "&" and
// ";": decimal "#N", hexadecimal "#xN" and HTML's names (amp, lt, eacute,
// mdash, ...). A number from 128 to 159 means the Windows-1252 character
// of that byte, as browsers read it. -1 for anything else (no reference,
// zero, a surrogate, a number beyond Unicode).
int32_t CharacterReferenceCode(std::string_view name);

// Decodes every reference of a zero-ended UTF-8 text in place (the result
// is never longer); text that is no reference stays as written.
void DecodeCharacterReferences(char* text);

// The reference an XML reader accepts for the text between "&" and ";" of
// an HTML page: XML's own five names and numbers of XML characters as
// written, an HTML name (nbsp, eacute, mdash...) as its decimal number.
// Empty for any other text, which is then no reference at all.
std::string XmlCharacterReference(std::string_view name);

// A page's references to non-ASCII characters become the characters, so
// that titles, file names and words see them; references to ASCII (markup
// characters above all), to the no-break space and to control characters
// stay as written, so the page's markup means what it meant.
std::string DecodeCharacterReferencesInPage(std::string_view utf8);

// ---- Links ----------------------------------------------------------------

// A link as browsers expect it: bytes 128-255 (the UTF-8 of non-ASCII
// characters), blanks, control bytes and '"' as %XX; everything else
// (slashes, '#', '?', '%') as written.
std::string PercentEncodeLink(std::string_view link);
// A file's name, or its path below a folder, as a link names the file:
// '%' and '#', letters of a name ("100% sure.htm", "C# guide"), as %25
// and %23, so that neither reads as an escape or a bookmark; then as
// PercentEncodeLink. (A link an author wrote is no name: it keeps its
// escapes and bookmark, and goes through PercentEncodeLink alone.)
std::string FileNameLink(std::string_view name);
// Only the first step: '%' and '#' as %25 and %23, every other byte as
// it is, for a link whose other bytes a writer escapes its own way.
std::string EscapeNameDelimiters(std::string_view name);
// Every %XX (two hexadecimal digits) as its byte; other text as written.
std::string PercentDecode(std::string_view link);

// ---- Characters of words ----------------------------------------------------

// Letters and digits of every script (and marks that join letters).
bool IsLetterOrDigitCode(uint32_t code);
// Characters of scripts written without blanks between words (Han, kana,
// Thai and their neighbours): the word index keeps overlapping pairs.
bool IsUnspacedScriptCode(uint32_t code);
// A Latin letter without its accents ("e" for "é"), as the system
// decomposes it; any other code as it is.
uint32_t BaseLetterCode(uint32_t code);
uint32_t LowerCode(uint32_t code);
uint32_t UpperCode(uint32_t code);
// The whole text in lower or upper case, character by character.
std::string LowerUtf8(std::string_view text);
std::string UpperUtf8(std::string_view text);

}  // namespace tsl
