// The kit's help file: found once when Word starts the kit, and opened by
// the Help commands of the project tree, the topic index and the image-map
// editor (the tutorial's help panes show it too).
#pragma once

#include <windows.h>

namespace kit {

struct KitContext;

// Keeps the personality's help file of the program folder in kit.helpFile.
// Without one (no program folder known whole, or a path longer than the
// field) kit.helpFile is empty, the debug trace says why, and Help tells it.
void FindKitHelpFile(KitContext& kit);

// Opens the kit's help at the topic of the context number. Without a help
// file the viewer is not asked for a file of no name: a box over owner
// says why there is none.
void OpenKitHelp(const KitContext& kit, HWND owner, DWORD_PTR context);

}  // namespace kit
