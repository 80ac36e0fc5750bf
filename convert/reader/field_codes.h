// Word field codes as Word HTML carries them: the text between a
// "[if supportFields]" comment and its "[endif]" (index entries XE,
// MACROBUTTON with the kit's element codes), and the "mso-field-code"
// style of cross-reference spans (PAGEREF, REF). Everything here works on
// bounded buffers: an over-long argument is cut, never overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Longest field name looked at ("MACROBUTTON" is the longest that matters).
constexpr size_t kFieldNameChars = 31;

// Reads the next argument at *cursor into out (at most size - 1 characters):
// blanks are skipped first; text in double quotes is taken whole without
// its quotes; otherwise the argument runs to a character of delimiters.
// *cursor moves past the delimiter. Returns the delimiter that ended the
// argument, 0 at the end of the text. whole, when given, learns whether
// the argument fitted out.
char ReadFieldArgument(const char** cursor, char* out, size_t size, const char* delimiters,
                       bool* whole = nullptr);

// Splits a field code: leading blanks, non-breaking spaces ("&nbsp;",
// "&#160;", byte 160) and leading tags are skipped; the first word goes to
// name (cut to kFieldNameChars; name needs kFieldNameChars + 1 bytes).
// Returns the rest of the code after that word.
const char* SplitFieldCode(const char* code, char* name);

// An index entry from the arguments of an XE field (already plain text):
// the first argument is the keyword, "\t" takes the next as see-also text,
// "\f" the next as index type, other switches are skipped. In the keyword
// commas become hyphens (commaChanged tells) and each colon ", " (levels).
// A text longer than its field is cut there, and cut tells: such an entry
// is not the author's.
struct IndexFieldText {
  char keyword[256];
  char seeAlso[256];
  char indexType[256];
  bool commaChanged;
  bool cut;
};
void ParseIndexField(const char* arguments, IndexFieldText* out);

// The kit's element code at the start of a MACROBUTTON's display text:
// three capital letters and eight hexadecimal digits ("LNK0000002A"), then
// the visible text.
struct KitElementCode {
  char letters[4];
  uint32_t id;
  const char* visibleText;  // into the text given
};
bool ParseKitElementCode(const char* displayText, KitElementCode* out);

// Which kit field service a MACROBUTTON asks for: each names the slot of
// the context's services that writes the field.
enum KitFieldService {
  KIT_FIELD_NONE = 0,
  KIT_FIELD_TOPIC,          // the services' WriteTopicField
  KIT_FIELD_LINK,           // the services' WriteLinkField
  KIT_FIELD_COLLAPSE_END,   // the services' EndCollapsibleSection
  KIT_FIELD_PICTURE,        // the services' WritePictureField
  KIT_FIELD_BUTTON,         // the services' WriteButtonField
  KIT_FIELD_TAB_BAR,        // the services' WriteTabBarField
  KIT_FIELD_NEXT_TAB_PAGE,  // the services' StartNextTabPage
  KIT_FIELD_COLUMN,         // the services' WriteColumnField
  KIT_FIELD_ADDON,          // the services' WriteAddonField
};
// The service for a macro name ("ZepField", "TslField", "ZepCollapse",
// "TslCollapse"; any case) and the code's letters; KIT_FIELD_NONE when the
// pair names none.
KitFieldService KitFieldServiceFor(std::string_view macro, std::string_view letters);

// The href of a cross-reference field ("PAGEREF _Toc123 \h"): "#" and the
// second word, cut at a double quote. Empty when the code has no second
// word. out needs size bytes.
void CrossReferenceHref(const char* fieldCode, char* out, size_t size);
