// Wizard page 206: the build options of the document (output folder,
// primary file and extension, header file of context ids, file name
// length, coding and the three option boxes).
#pragma once

#include <windows.h>

#include <cstdint>

namespace trovix {

INT_PTR CALLBACK BuildOptionsPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

// The option boxes' bits of the settings' flags.
enum : uint32_t {
  OPTION_NO_SPACES = 0x1,
  OPTION_CLEAR_OUTPUT = 0x2,
  OPTION_KEEP_TEMPORARY = 0x4,
};
// The flags with bits 1, 2 and 4 replaced by the boxes; the others kept.
uint32_t OptionFlags(uint32_t flags, bool noSpaces, bool clearOutput, bool keepTemporary);

}  // namespace trovix
