// A call into the kit from outside it: a macro Word runs, or a message to a
// window of the kit's that Word's message loop, or another add-in's,
// delivers. A Trovix wizard between its steps, or a TslAuthor build, may
// hold modbase then; the kit's code finds its record types, modules and
// project through modbase and reports through the kit's own slots only
// while modbase has the kit's table.
#pragma once

#include <windows.h>

#include <cstring>

#include "common/settings/modbase_binding.h"
#include "kit/kit_internal.h"

namespace kit {

// modbase and the plug-ins have the kit's table for the length of the
// call, and the host that held modbase has it back after; calls within it
// find the kit holding modbase and change nothing.
class KitCall {
 public:
  KitCall() : call_(g_modbase, &g_table) {}

 private:
  tsl::ModbaseCall call_;
};

// An export another module calls with the table it bound (a program
// reading or publishing a kit project) reads with that table: the records
// come from its pool and are read by its handlers. Inside Word the kit
// bound modbase itself, and its table holds its module list, record types
// and project lists: another host's table is never copied over it, and the
// export holds modbase as a call into the kit instead.
inline void TakeCallerTable(const CallbackTable* table) {
  if (!g_modbase && table != &g_table) memmove(&g_table, table, sizeof(CallbackTable));
}

// A dialog procedure of the kit's as a call into the kit.
template <DLGPROC Proc>
INT_PTR CALLBACK AsKitCall(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const KitCall call;
  return Proc(window, message, wParam, lParam);
}

// A window procedure of the kit's as a call into the kit.
template <WNDPROC Proc>
LRESULT CALLBACK AsKitWindowCall(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const KitCall call;
  return Proc(window, message, wParam, lParam);
}

}  // namespace kit
