// The three data files the ActiveX control and the Java applet read at run
// time, written beside the contents page at the end of a build: the
// contents trees (TessalineContents.gif), the index keywords with the
// contents topics that carry them (TessalineIndex.gif) and the full-text
// words (TessalineFind.gif). The ".gif" names are what the control
// expects; the files are not pictures.
#pragma once

#include "interfaces/modbase.h"

namespace modtocplus {

// Each writes its file at path (created or truncated) from the build's
// lists and returns 1, or reports and returns 0: a file that cannot be
// created is not written, a file that fails on writing is deleted. The
// contents file takes its colours and tab settings from the contents
// frame's record (the frame being written).
[[nodiscard]] int WriteContentsData(BuildContext* context, const char* path);
[[nodiscard]] int WriteIndexData(BuildContext* context, const char* path);
[[nodiscard]] int WriteFindData(BuildContext* context, const char* path);

}  // namespace modtocplus
