// Attribute lists, user-visible texts from string ids, message boxes from
// string ids, the message pump of long operations and window centring.
//
// Texts and string ids share one argument: a value whose upper bits are
// zero is a string id of the given module's string table (a missing id
// reads as an empty text). Pass ids as MAKEINTRESOURCEA(id) so they keep
// pointer width inside variable argument lists.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "common/dialogs/message_box.h"
#include "interfaces/records.h"

extern "C" {

// The attribute list described by format (id="%d" title="%s"):
//   %s  text escaped for XML: bytes 0-31, '"', '&', '<' and '>' as &#N;.
//       Bytes from 128 up pass unchanged: texts are UTF-8 inside and the
//       files are UTF-8, so a reference per byte would turn each letter of
//       more than one byte into several wrong ones.
//   %S  text unchanged
//   %X  8 upper-case hexadecimal digits
//   %d  unsigned decimal
//   %c  for any other c: that character
// An attribute (text between literal blanks) in which a text was empty or a
// number 0 is dropped; leading blanks of the result are removed.
// Returns 1; 0 when the result did not fit size bytes: out then holds the
// complete attributes that fitted, and an element written with them would
// lose the others.
[[nodiscard]] int __cdecl FormatXmlAttributes(char* out, size_t size, const char* format, ...);

// A user-visible text. format and every %s argument are texts or string
// ids (loaded whole, however long):
//   %s  text or id, unchanged     %d  unsigned decimal
//   %X  8 upper-case hex digits   %f  file name (with extension) of a path
//   %c  for any other c: that character
// Returns 1; 0 when the text was cut to fit size bytes (still zero-ended).
[[nodiscard]] int __cdecl FormatResourceText(char* out, size_t size, HINSTANCE module, const char* format, ...);

// The text of a text-or-id argument: text itself, or the string id loaded
// into buffer (size bytes); "" for a null text or a missing id.
const char* ResolveResourceText(HINSTANCE module, const char* textOrId, char* buffer, int size);

// Brings owner to the foreground and shows a warning box with only OK.
// caption (null for none) and format are texts or ids (loaded whole); the
// text (at most 511 characters) takes %s (text or id), %d and %X.
void __cdecl ShowWarningBox(HWND owner, HINSTANCE module, const char* caption, const char* format,
                            ...);

// A message box of the given type (MB_ buttons and icon flags); text and
// caption are texts, ids or null. When argument is non-null, each %s of the
// text is replaced by it (and %% by %). Returns the button chosen.
int TSL_API ShowMessageBox(HWND owner, HINSTANCE module, const char* text, const char* argument,
                           const char* caption, UINT type);

// Handles every waiting message of the thread; messages the dialog's
// navigation accepts go to dialog (may be null). A quit message is put back
// into the queue for the caller's own loop; the result is then 1, else 0.
int TSL_API PumpMessages(HWND dialog);

// Moves the window (size and z-order kept) so that its centre lies at the
// centre of its parent's or owner's window rectangle (the work area when it
// has neither).
void TSL_API CenterWindow(HWND window);
// The same, centred in the desktop work area.
void TSL_API CenterWindowInWorkArea(HWND window);
// Moves the window's top left corner to the point, but no further than
// keeps the whole window inside the work area.
void TSL_API PlaceWindowAt(HWND window, POINT at);

}  // extern "C"

// The text FormatResourceText makes, whole however long its arguments: a
// message that names a file, or a name the user acts on, is never shown cut.
std::string WholeResourceText(HINSTANCE module, const char* format, ...);

// The most bytes FormatXmlAttributes needs (its zero included) for a format
// of formatLength characters whose texts hold textBytes bytes in all and
// which has `numbers` %d or %X: no text byte takes more than six bytes
// escaped ("&#34;" takes five) and a number takes at most ten digits. A
// buffer of this size cannot be too small.
constexpr size_t XmlAttributesBound(size_t formatLength, size_t textBytes, size_t numbers) {
  return formatLength + 6 * textBytes + 10 * numbers + 1;
}
