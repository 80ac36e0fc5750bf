// DD_ERRORLIST: the messages of a build as a list with level icons,
// banners for section lines and links for lines that carry a reference to
// an element of a document. Toward its owner it behaves like a read-only
// edit control: EM_REPLACESEL appends, WM_SETTEXT with a null text clears.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#define DD_ERRORLIST_CLASS "DD_ERRORLIST"

// Notification code (high word of WM_COMMAND's wParam) posted to the parent
// when the left button is released over a link; the parent then reads the
// link with WM_GETTEXT: reference, current file, "|", current project.
constexpr WORD ERRORLIST_LINKCLICKED = 1;
// Tooltip timer of the inner list box.
constexpr UINT_PTR ERRORLIST_TOOLTIP_TIMER = 101;

[[nodiscard]] bool RegisterErrorListClass(HINSTANCE instance);
void UnregisterErrorListClass(HINSTANCE instance);

// The line prefixes the list recognises, from the module's string table.
struct ErrorListPrefixes {
  std::string level[3];     // "ERROR: ", "WARNING: ", "INFO: "
  std::string currentFile;  // current-file line up to its "%"
  std::string section;      // section line up to its "%"
};
ErrorListPrefixes LoadErrorListPrefixes(HINSTANCE module);

enum ErrorListKind { ERRORLIST_PLAIN = -1,
                     ERRORLIST_ERROR = 0,
                     ERRORLIST_WARNING = 1,
                     ERRORLIST_INFO = 2 };

struct ErrorListEntry {
  int kind = ERRORLIST_PLAIN;
  std::string_view reference;  // three letters and eight hex digits, or empty
  std::string_view text;       // the text proper, to the line end
};

// Reads one line (without its line end).
ErrorListEntry ParseErrorListEntry(std::string_view line, const ErrorListPrefixes& prefixes);

// When `line` is a plain line beginning with `prefix`, stores the text
// between the prefix and the next double quote in `name` and returns true.
bool ReadNamedLine(std::string_view line, std::string_view prefix, std::string* name);
