// Whether a file a page or a project refers to may be copied into the
// output: never a device, a file of the system or one that cannot be read
// to its end, nor, into the picture folder, a file that holds no picture;
// a file from outside the folders of the document, the project and the
// program is copied with a warning that names it and what refers to it.
#pragma once

#include <windows.h>

#include <string>

#include "convert/shared/conversion.h"
#include "interfaces/modbase.h"

enum class CopySourceVerdict {
  kCopy,     // copy it (said when it comes from outside)
  kRefused,  // never copied; said, and the page drops the reference
};

// Judges the existing file `source` (a full path) to be copied into
// `subfolder` of the output (null or empty: the output folder). Says what
// it finds, naming the file and the document (else the project) that
// refers to it, once per source and build.
CopySourceVerdict JudgeCopySource(BuildContext* context, Conversion& conversion, const std::string& source,
                                  const char* subfolder);

// Whether `source` (a full path) is the page script of the program folder
// (PageScriptFolder), which the build links itself.
bool IsPageScript(BuildContext* context, Conversion& conversion, const std::string& source);

// What the disk said of one resolved path, which the steps of one showing
// of a picture (its map, the check of its bytes, its copy) share rather
// than each ask again: under Wine a name its folder lacks costs a look-up
// each time.
struct LookedUpFile {
  const char* path;  // resolved as ResolveFilePath resolves a link
  DWORD attributes = INVALID_FILE_ATTRIBUTES;
  DWORD error = ERROR_SUCCESS;  // the system's reason where it found no name
  // A file, not a folder.
  bool exists() const { return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY); }
};
// Asks the disk about `path` once.
LookedUpFile LookUpFile(const char* path);

// Whether `source` (a full path) names no file at all, and so nothing to
// judge: a device's name ("aux.wav") names the device in every folder, and
// a file of the system may be one the system does not say is there, so
// neither ever counts as missing. When `known` names the same path, the
// disk is not asked again.
bool IsMissingSource(const std::string& source, const LookedUpFile* known = nullptr);

// Whether a reference as a document writes it names a place on the build's
// computer whatever the page's folder: a "file:" URL, a drive, a share or
// a path from the root. Such a reference never reaches a page.
bool IsMachineReference(const std::string& reference);
