// The pages of the browser contents styles that show the HTML Help
// contents control (or its Java applet) in the contents frame: the
// contents and index pages that hold the control, and, when the author
// asks for the contents/index toolbar, a toolbar page and a frame set that
// stacks it over the control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "interfaces/modbase.h"

namespace modchm {

enum class ContentsControl { kActiveX,
                             kJava };

// Writes the pages of the contents frame whose record is frame (its
// properties hold hhpages, hhfont, hhxformat and the frame border), with
// the .hhc and .hhk the control reads, and copies the control's run-time
// folder. framePage (MAX_PATH bytes, may be null) receives the page the
// contents frame shows. Answers 1 when everything was written.
[[nodiscard]] int WriteHhTocFrames(BuildContext* context, RecordNode* frame, ContentsControl control,
                                   char* framePage);

// The control's "Flags" value for an hhxformat attribute: its extended
// window styles (top byte) and its window and tree styles (low 24 bits,
// with the control's own 0x10); empty for the default attribute, whose
// page leaves the param out.
std::string ControlFlagsValue(uint32_t attrib);

// The applet's code base: the hhpages base ("." when empty), reached from
// a slave project's output folder, which lies one folder below its
// master's.
std::string AppletCodeBase(std::string_view base, bool slave);

// A build of a kit project whose master project file exists.
bool IsSlaveBuild(const BuildContext* context);

}  // namespace modchm
