// Wizard page 206: the build options of the document (output folder,
// primary file and extension, header file of context ids, file name
// length, coding and the three option boxes).
#pragma once

#include <windows.h>

#include <cstdint>

namespace trovix {

INT_PTR CALLBACK BuildOptionsPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

// The flags with the build options (TROVIX_BUILD_OPTIONS of
// interfaces/record_flags.h) replaced by the boxes; the others kept.
uint32_t OptionFlags(uint32_t flags, bool noSpaces, bool clearOutput, bool keepTemporary);

}  // namespace trovix
