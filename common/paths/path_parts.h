// Small pieces of path handling shared by the path macros and the URL and
// path conversions. Paths are ANSI texts with backslashes (links may hold
// forward slashes); nothing here touches the file system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tsl {

inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// Drive and folder of a file path without the trailing separator:
// "E:\work" for "E:\work\doc.tsl", "C:" for "C:\doc.tsl", "E:" for
// "E:doc.tsl". Empty for a null path or a bare file name.
std::string DocumentFolder(const char* documentPath);

// The path without the extension of its last part, the text from its last
// dot on: "E:\work\doc" for "E:\work\doc.tsl", "E:\work\doc.old" for
// "E:\work\doc.old.tsl". A last part without a dot leaves the path as it
// is, however the folders above it are named ("E:\work.d\doc").
std::string WithoutExtension(std::string_view path);

// Copies text with its terminating zero into out when it fits in size
// bytes; otherwise out is left as it was and the result is false.
[[nodiscard]] bool StoreIfFits(std::string_view text, char* out, size_t size);

// Length of the text in a buffer of size bytes, size when no zero ends it
// there.
size_t BoundedLength(const char* text, size_t size);

// A drive path ("C:\x", "C:/x") or a share ("\\server\x", "//server/x"):
// a path that names the same file whatever the process's current folder.
bool IsFullPath(std::string_view path);

// A drive ("C:", "C:\"), a share ("\\server\share"), the current drive's
// root ("\") or nothing at all: folders no deletion may be aimed at.
bool IsRootOrEmpty(std::string_view path);

// Whether a relative path (a subfolder or file name below the output
// folder) stays inside the folder it is joined to: not rooted, no drive or
// stream colon, and no part made of dots and blanks only ("..", ".. " and
// "..." all climb out, since Windows drops trailing dots and blanks). An
// empty path stays (it names the folder itself).
bool StaysInside(std::string_view relative);

// Whether `path` names something below `folder` (trailing separators of
// the folder aside): the folder, case ignored, a separator, then a
// relative path that StaysInside. The folder itself is not below it.
bool LiesBelow(std::string_view path, std::string_view folder);

// A file or folder name that names exactly one entry of the folder it is
// put in: not empty, no separators, drive colon, wildcard, quote, angle
// bracket, pipe or control byte, not "." or "..", no trailing dot or
// blank (Windows drops them), and not a device name (CON, NUL, COM1 ...
// with or without an extension).
bool IsSafeFileName(std::string_view name);

// Whether Windows takes the name for a device in every folder: CON, PRN,
// AUX, NUL, COM1-9, LPT1-9 (case aside), with or without an extension,
// and also with blanks or dots after the name ("NUL   ", "Con .").
bool IsDeviceName(std::string_view name);

// A page or file extension: a dot followed by 1 to 16 ASCII letters or
// digits.
bool IsSafeExtension(std::string_view extension);

}  // namespace tsl
