// The tracking ActiveX and Java contents: a page that embeds the contents
// control (an object) or the applet with its parameters, beside the three
// data files they read (control_data_files.h).
#pragma once

#include <string>

#include "interfaces/modbase.h"

namespace modtocplus {

// Writes "qrtoc" + the output extension (made unique) into the output
// folder with the data files; outName (260 bytes, may be null) receives
// the page's file name. 1 only when the page and all three data files
// were written.
[[nodiscard]] int WriteTocObjectPage(BuildContext* context, char* outName, bool applet);

// The frames designer's picture of the contents frame: the tabs the
// frame's tabs record shows, the button row and sample lines on the page
// colour, drawn off screen at the window's size and copied into dc.
void DrawObjectTocPreview(HWND window, HDC dc, RecordNode* frame);

// True when the build runs from a kit project whose master project file
// exists: the runtime then lies one folder up.
bool HasExistingMaster(const BuildContext* context);

// The installed runtime the build copies beside the page (ProgramDir +
// "\\ActiveXTessaline" or "\\JavaTessaline").
std::string ObjectRuntimeFolder(bool applet);

}  // namespace modtocplus
