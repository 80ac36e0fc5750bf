// What modbase's own source files share: the binding state, the version
// numbers of the modules and safe calls of the host's slots.
#pragma once

#include "interfaces/modbase.h"
#include "common/settings/module_version.h"

#include <commctrl.h>

namespace modbase {

// modbase's module instance, kept at attach.
extern HINSTANCE g_instance;
// The table last given to ExtCallBacks; null before the first binding.
extern CallbackTable* g_table;

// Versions of modules and files: common/module_version.h.

// The common library's window classes are registered at attach and
// unregistered at detach (common/controls/window_classes.h).

// Shared by the built-in pages while the internal proc is initialised
// (null before): the "Courier New" and "MS Sans Serif" fonts and the check
// box pictures of the parameter and event grids.
HFONT PageFixedFont();
HFONT PageSansFont();
HIMAGELIST PageStateImages();

// Host slots, called only when the host filled them.
int Report(int level, UINT stringId, LPARAM a = 0, LPARAM b = 0, LPARAM c = 0);
void Progress(LPCSTR text, int total, int position, UINT stringId);
void PopProgress();
void SetDirty();

// ReadRecordList for a list that the end tag `open` must close (any end
// tag when null); another end tag marks the reader failed.
void ReadRecordListClosedBy(RecordNode** head, RecordNode* parent, TagReader* reader,
                            const char* open);

}  // namespace modbase
