// Files a topic refers to (pictures, sounds, videos, downloads) are copied
// into the output folder once per source and once per content, and the
// reference is rewritten to the copy. The list of files placed in the
// output and the checksum that names identical content live here too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/file_checks.h"
#include "common/files/free_name_copy.h"
#include "convert/build_services.h"
#include "convert/copy/copy_source.h"
#include "convert/shared/conversion.h"
#include "convert/shared/link_context.h"
#include "convert/link_string_ids.h"

// Output subfolders besides the picture folder.
constexpr char kMultimediaFolder[] = "Multimedia";
constexpr char kExecuteFolder[] = "Execute";

// High 16 bits the byte count, low 16 bits the sum of the bytes taken as
// signed 8-bit values, both modulo 65536; 1 when both are 0 (an empty or
// unreadable file). The kit's publishing compares files by it.
uint32_t ComputeFileChecksum(const char* path);
// True when both files can be read and hold the same bytes.
using tsl::FilesHaveSameBytes;

// Turns a link into a full path: "%20" becomes a blank, "file:///C|/x"
// becomes "C:/x"; a link beginning with "\\" or "//", or holding ":"
// without beginning with ".", stays; any other is resolved against the
// output folder (relativeToOutput) or the current document's folder.
// link holds kLinkPathBytes. Returns 1 when the text changed, 0 when it
// did not; -1 when the full path would not fit: the link is left as given
// and names no file to look for (relative, the process's current folder
// would answer for it), and that is reported once per build and document.
[[nodiscard]] int ResolveFilePath(BuildContext* context, Conversion& conversion, char* link, int relativeToOutput);
// ResolveLinkPath from the given document (the current one when null);
// false when the full path would not fit size bytes: the link is left as
// given, names no file to look for, and that is reported once per build
// and document.
[[nodiscard]] bool ResolveLinkOfDocument(BuildContext* context, Conversion& conversion, const char* document,
                                         char* link, size_t size);

// Copies the linked file into the output folder (or its subfolder) and
// rewrites link to "./subfolder/name" or "name"; a copy is rescaled when
// a percent is not 100. Returns 1 when the file is in place, 0 when it is
// not: missing (a local file is reported once per build), refused
// (copy_source.h) or not copied. Link then holds what the page may keep:
// nothing for a refused file, or for a reference that names a place on
// this computer ("file:", a drive, a share, the root); else the reference
// as given. When `known` names the path the link resolves to, the disk is
// not asked again whether it is there.
int CopyScaledFileToOutput(BuildContext* context, Conversion& conversion, char* link, const char* subfolder,
                           int widthPercent, int heightPercent, const LookedUpFile* known = nullptr);

// Warns that source could not be copied to target, with the system's
// reason for `error`: the page links a file the output lacks.
void ReportCopyFailure(const char* source, const char* target, DWORD error);

// The scale of a copy: width percent in the low 16 bits, height percent in
// the high 16 bits.
constexpr uint32_t CopyScale(int widthPercent, int heightPercent) {
  return (static_cast<uint32_t>(widthPercent) & 0xFFFF) |
         ((static_cast<uint32_t>(heightPercent) & 0xFFFF) << 16);
}
constexpr uint32_t kOwnSize = CopyScale(100, 100);

// Chooses the output name of a source: the name of its first copy at the
// same scale, the name of a copied file with the same content and scale,
// or the wanted name made free with "_2", "_3" ... name holds the wanted
// file name (kLinkPathBytes) and receives the chosen output name:
// subfolder, backslash, file name (or the file name alone). Returns false
// when no name could be chosen. newName, when given, learns whether the
// name is new to this build (no copy of this build stands under it yet).
bool PlaceCopiedFile(BuildContext* context, Conversion& conversion, const char* source, const char* subfolder,
                     char* name, uint32_t scale = kOwnSize, bool* newName = nullptr);

// The folder the page scripts are copied from: the program folder of the
// module that builds (common/settings/program_folder.h), read once per
// build.
std::string PageScriptFolder(BuildContext* context, Conversion& conversion);

// Whether the build has put a copy of source, at its own size, into the
// output folder itself.
bool WasPlacedThisBuild(BuildContext* context, Conversion& conversion, const std::string& source);

// What the build found when it looked into a picture a page shows: 1 it
// reads as a picture, 0 it does not, -1 not looked into yet. A source the
// build found missing is taken as read (there is nothing to look into).
int PictureVerdict(BuildContext* context, Conversion& conversion, const char* source);
void KeepPictureVerdict(BuildContext* context, Conversion& conversion, const char* source, bool readable);

// True when a reference as a document writes it names a local file (a
// relative path, a drive path, a share or a "file:" URL) rather than the
// web, mail, a script or an anchor.
bool IsLocalFileReference(std::string_view reference);
// Marks a source the build found missing in the build's copied-file list,
// once per source and build (COPIEDFILE_MISSING_SOURCE): true the first
// time. The compiled help's compiler, which meets every link to it again,
// leaves its own word about it out.
bool NoteMissingSource(BuildContext* context, Conversion& conversion, const char* source);
// Warns, once per source and build, that the file a page refers to is not
// there (or, with IDS_LINK_PATH_TOO_LONG, cannot be named): the reference
// as written and the current document are named.
void ReportMissingFile(BuildContext* context, Conversion& conversion, const char* source, const char* reference,
                       UINT stringId = IDS_LINK_FILE_MISSING);
// True the first time a build asks about the subject with the message,
// false after: what is said about a file is said once a build.
bool FirstWordAbout(BuildContext* context, Conversion& conversion, const std::string& subject, UINT stringId);
// Warns, once per build, about a value of the current document that is
// not used as written: the message names what is shown and the document.
void ReportValueOnce(BuildContext* context, Conversion& conversion, const std::string& value, const char* shown,
                     UINT stringId);

// Reads the link an attribute of tag names into link (kLinkPathBytes):
// true when there is one that fits. False when the attribute is missing
// or empty, and when the link is longer than a path can be: cut, it would
// name another file or send the page's reader elsewhere, so the element
// keeps it as written, and a local one is reported once per build and
// document, naming the element. A caller that leaves the element out
// instead passes the message that says so, and any long link is reported.
[[nodiscard]] bool ReadLinkAttribute(BuildContext* context, Conversion& conversion, const RecordNode* tag,
                                     const char* attribute, char* link, UINT leftOutId = 0);
// The same for a link the caller took out of an attribute's text (the
// picture of a rollover script): written is the attribute's whole text,
// value the link in it. True when value fits link (kLinkPathBytes).
[[nodiscard]] bool StoreAttributeLink(BuildContext* context, Conversion& conversion, const RecordNode* tag,
                                      const char* attribute, const std::string& written, const std::string& value,
                                      char* link, UINT leftOutId = 0);

// Small path helpers of the linked files.
// What follows the last "\", "/" or ":" of a path.
std::string_view FileNameOf(std::string_view path);
// The path with its extension (if any) replaced: "a\b.gif" -> "a\b.htm".
std::string ReplaceExtension(std::string_view path, const char* extension);

// An absolute link stays; any other is cut to its file name and extension.
void ReduceToFileName(char* link);

// Puts an output-relative path on the build's output-file list, as
// AddToOutputFileList does; true when it was not listed before (the
// build's first word about that file).
bool ListOutputFile(BuildContext* context, Conversion& conversion, const char* path);

// List predicate over topics: the topic's output file name and extension
// equal the text (key, a const char*), without regard to case.
int TSL_API MatchOutputFileName(RecordNode* topic, LPARAM key, LPARAM);
