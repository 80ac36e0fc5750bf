// The suite's settings in the registry of the current user, the path macros
// that keep project files independent of where folders are installed,
// window placement, folder-tree utilities, the debug trace and the system
// error box.
//
// Buffers: every function that writes a path or text takes the size of the
// caller's buffer in bytes and never writes beyond it. A result that would
// not fit fails cleanly: the buffer keeps its old contents and the result
// says so.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "interfaces/records.h"

extern "C" {

// Key below HKEY_CURRENT_USER that holds the Options values.
#define TSL_OPTIONS_KEY "Software\\Hollenbrake\\Tessaline\\Options"

// ---- Registry ----

// A REG_DWORD value from the open key, or from the Options key when key is
// null; the default when the key or value is missing or not a DWORD.
DWORD TSL_API ReadOptionDword(HKEY key, const char* name, DWORD defaultValue);

// Empties out, then reads the text value of the subkey below
// HKEY_CURRENT_USER into it, cut to size - 1 characters. Returns the length
// of out (0 when missing or not text).
[[nodiscard]] int TSL_API ReadUserString(const char* subkey, const char* name, char* out, size_t size);

// The folder held by an Options value, with one trailing backslash removed.
// Returns 1 when the value exists, is not empty and fits in size bytes;
// otherwise 0 and out is empty. A folder is never cut short, since a cut
// path names another folder.
[[nodiscard]] int TSL_API ReadOptionPath(char* out, size_t size, const char* name);

// Writes the text as a REG_SZ Options value (zero byte included), creating
// the key when needed. Returns 1 on success, 0 on failure with the
// registry's reason kept.
[[nodiscard]] int TSL_API WriteOption(const char* text, const char* name);

// ---- Path macros ----
//
// A stored path may begin with a folder macro between percent signs:
// %base% (the folder of the current document or project file, compared
// exactly) or one of the Options folders %GlobalCatalogs%,
// %CompanyCatalogs%, %DepartmentCatalogs%, %CompanyContent%,
// %CompanyProjects%, %ProgramDir% (names compared without regard to case, as
// the registry does). No other name is expanded: a project file must not be
// able to pull any other Options value (such as a stored password) into a
// path. Unknown macros and macros whose folder is not set stay as written.

// Replaces the macros of path in place. Returns 1 on success (also when
// there was nothing to replace), 0 when the result would not fit in size
// bytes (path unchanged, its macros still in it: a step that goes on with
// it would make a folder named "%base%").
[[nodiscard]] int TSL_API ExpandPathMacros(const char* documentPath, char* path, size_t size);

// Replaces the first folder that path lies in, tried in the order base,
// GlobalCatalogs, CompanyCatalogs, DepartmentCatalogs, CompanyContent,
// CompanyProjects, ProgramDir, by its macro. A folder matches whole folders
// only: D:\Prog matches D:\Prog\x but not D:\Program Files\x. A candidate
// whose macro would not fit in size bytes is passed over. Returns the length
// of the result plus one, 0 for an empty path. It cannot fail: a path no
// folder fits is left as written, which a later expansion reads back the
// same, so a writer may pass over the result.
int TSL_API ShortenPathMacros(const char* documentPath, char* path, size_t size);

// ---- Window placement ----
//
// An Options text value "left,top,width,height,screen width,screen height,
// extra" of unsigned 32-bit decimals (so -8 is stored as 4294967288).

// Moves and sizes the window to the stored rectangle (z-order unchanged)
// when all seven numbers are present and the screen size is the stored one.
// Returns the stored extra number, or -1 when nothing was changed.
[[nodiscard]] int TSL_API RestoreWindowPlacement(HWND window, const char* name);

// Stores the window's rectangle, the screen size and extra. Does nothing
// for a maximised or minimised window. Returns 1 when the value was written.
[[nodiscard]] int TSL_API SaveWindowPlacement(HWND window, const char* name, DWORD extra);

// ---- Folders ----

// Deletes every file of the folder and, recursively, every subfolder whose
// name does not begin with "." (such as ".svn"), then the folder itself.
// Refuses an empty path and drive or share roots. Returns 1 when the folder
// is gone afterwards (or never existed), 0 otherwise. A folder of the tree
// that cannot be listed to its end stops the deletion there: nothing more
// is deleted, and 0 comes with the system's reason kept.
[[nodiscard]] int TSL_API DeleteDirectory(const char* path);

// Creates every missing folder of the path from the root down; existing
// folders and roots are passed over. Returns 1 when the whole path exists
// as a folder afterwards; otherwise 0 with the system's reason why the
// first missing folder could not be made kept.
[[nodiscard]] int TSL_API CreatePath(const char* path);

// Creates the destination path and copies every file of the source into it
// (overwriting) and, recursively, every subfolder whose name does not begin
// with ".". Returns the number of files and folders that could not be
// copied or created (0 when everything was copied); a folder that could
// not be listed to its end counts as one.
[[nodiscard]] int TSL_API CopyDirectory(const char* source, const char* destination);

// ---- Debug trace ----
//
// Texts go to an outside monitor: the top-level window of class "DBWin",
// appended at the end of its first child (an edit control). Nothing happens
// without a monitor, and a monitor that does not answer within half a
// second (busy or hung) loses the text instead of stopping the caller.
// Callers trace only when the Options value DebugMessages is non-zero.

// Appends text; with pump set, waiting messages are handled afterwards.
// Returns 1 when a monitor took the text, 0 when there is none or it did
// not answer.
[[nodiscard]] int TSL_API WriteToDebugWindow(const char* text, BOOL pump);
// The non-null texts joined (at most 4095 characters), no line end.
void TSL_API DebugTrace(const char* text1, const char* text2, const char* text3);
// The same with "\r\n" added; waiting messages are handled.
void TSL_API DebugTraceLine(const char* text1, const char* text2, const char* text3);
// text (may be null) and the value in radix with upper-case digits, padded
// with zeros to width; no line end.
void TSL_API DebugTraceNumber(const char* text, DWORD value, int radix, int width);

// A message box owned by the active window with the system's text for the
// error code, an error icon and no caption text.
void TSL_API ShowSystemError(DWORD code);

}  // extern "C"

namespace tsl {

// The first folder macro the path still holds ("%base%", or an Options
// folder macro in any case), or empty. A stored path keeps one when its
// folder could not be filled in (the result too long, the folder not
// set): a step that would make or write into such a path stops instead,
// naming it, rather than making a folder of that name.
std::string HeldPathMacro(const char* path);

}  // namespace tsl
