// Conversions between absolute file paths (backslashes), paths relative to a
// document or project, and URLs (forward slashes, "%XX" for blanks and
// non-ASCII characters), and
// the 32-bit name hash of predecessor project identifiers.
//
// All conversions work in place on the caller's buffer. Those whose result
// can grow take the buffer's size in bytes; when the result would not fit
// they leave the buffer unchanged and report it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "interfaces/records.h"

extern "C" {

// Every "%20" becomes a blank, and escapes that together are the UTF-8 of
// one character become that character; no other escape is decoded.
// Returns 1 when any was replaced, else 0.
int TSL_API DecodeUrlSpaces(char* text);

// Every blank becomes "%20", and so does every byte a browser expects
// escaped (the UTF-8 of non-ASCII characters, control bytes, '"'): "%XX".
// Returns 1 when any was replaced, 0 when there was none, -1 when the
// result would not fit in size bytes (text unchanged). (Where the link
// goes into a std::string, tsl::PercentEncodeLink has no such limit.)
[[nodiscard]] int TSL_API EncodeUrlSpaces(char* text, size_t size);

// Every backslash becomes "/" (every "/" a backslash); returns 1 when any
// character changed.
int TSL_API ConvertToSlashes(char* text);
int TSL_API ConvertToBackslashes(char* text);

// A "file:" URL (any case) becomes the local path a browser on Windows
// opens for it: "file:///C:/a" and "file:///C|/a", "file://C:/a" and
// "file://localhost/C:/a" are "C:/a"; "file://server/share/a" and
// "file:////server/share/a" are "//server/share/a"; "file:///a/b" is the
// rooted "/a/b"; "file:a" is the relative "a". Returns 1 when the link was
// a file URL and was rewritten, 0 otherwise (left as it was).
int TSL_API FileUrlToPath(char* link, size_t size);

// Turns a link found in a document into a full path: "%20" is decoded; a
// link beginning with two backslashes or "//", or one that does not begin
// with "." and holds a ":" (a drive or a scheme), is kept; any other link is
// resolved against the document's folder. Returns 1 when the link changed,
// 0 when it stayed as it was, -1 when the full path would not fit in size
// bytes (the link is then left exactly as given, and names no file that a
// caller may look for: relative, it would be taken from the process's
// current folder).
[[nodiscard]] int TSL_API ResolveLinkPath(const char* documentPath, char* link, size_t size);

// Replaces path by the full path it names relative to the document's
// folder ("." and ".." removed, "/" turned into backslashes). A path that
// names its drive or share ("C:\x", "\\server\share") is only tidied
// so, whatever the document and whether any of its folders is there.
// Returns 1 on success; 0 leaves path unchanged (resolution failed or the
// result would not fit in size bytes).
[[nodiscard]] int TSL_API MakeAbsolutePath(const char* documentPath, char* path, size_t size);

// Replaces a non-empty path by MakeRelativeUrl from the document's folder.
// Returns 1 on success (or for an empty path), 0 when the result would not
// fit (path unchanged).
[[nodiscard]] int TSL_API MakeRelativePath(const char* documentPath, char* path, size_t size);

// Replaces path by a URL relative to folder: "./img/a.gif" from E:\work for
// E:\work\img\a.gif, "../img/a.gif" from E:\work\sub; folders compare
// without regard to case. A path on another drive or share than the folder
// has no relative form and is kept absolute in "/" form ("E:/y/a.gif").
// Returns 1 on success, 0 when the result would not fit (path unchanged).
[[nodiscard]] int TSL_API MakeRelativeUrl(const char* folder, char* path, size_t size);

// When path lies in folder (compared without regard to case, whole folders
// only), out receives the rest of path behind the folder; otherwise out
// receives the file name and extension of path. Returns 1 on success, 0
// when the result would not fit in outSize bytes (out is then empty).
[[nodiscard]] int TSL_API GetPathBelowFolder(char* out, size_t outSize, const char* path, const char* folder);

// The predecessor's name hash: value * 43 + code per byte, letters counting
// the same in either case; 0 becomes 1.
DWORD TSL_API HashContextName(const char* name);
// HashContextName of the path's base name (no folder, no extension).
DWORD TSL_API HashFileName(const char* path);

// "file:///" and the path with ':' as '|', '\' as '/', blanks and the
// UTF-8 of non-ASCII names as "%XX"; answers the end of the URL in out. A
// URL that does not fit size bytes leaves out empty.
char* TSL_API PathToFileUrl(const char* path, char* out, size_t size);

}  // extern "C"

namespace tsl {

// MakeAbsolutePath for a path of any length: the full path the path names
// from the document's folder, or the path as it is when it cannot be
// resolved (no document folder, or too long).
std::string AbsolutePathFrom(const char* documentPath, std::string_view path);

}  // namespace tsl
