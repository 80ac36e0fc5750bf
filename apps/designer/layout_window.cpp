// The designer's host of DD_LAYOUT, the window-layout preview: each
// preview reaches modbase through the designer's one binding and takes its
// turn at the table's project slots with the other users of the binding.
#include <windows.h>

#include <string>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "apps/designer/modbase_binding.h"
#include "common/dialogs/message_box.h"
#include "common/text/text_format.h"
#include "winlib/layout_preview.h"

namespace designer {

namespace {

// Without modbase the preview can show nothing, and its note is the only
// place that says why: where modbase was looked for, or why it could not be.
CallbackTable* BindPreview(HWND, void** data, UINT* note, std::string* words) {
  CallbackTable* table = AcquireModbase(note);
  if (table)
    *data = new ProjectLists;
  else
    *words = ModbaseFailureText(*note);
  return table;
}

void UsePreviewProject(void* data) {
  if (data) UseProjectLists(static_cast<ProjectLists*>(data));
}

void UnbindPreview(HWND, void* data, CallbackTable* table) {
  auto* lists = static_cast<ProjectLists*>(data);
  if (lists) ReturnProjectLists(lists);
  delete lists;
  if (table) ReleaseModbase();
}

void TellSaveFailed(HWND window, const char* path, const char* reason) {
  const std::string text = WholeResourceText(State().instance, MAKEINTRESOURCEA(IDS_LAYOUT_CANNOT_SAVE), path, reason);
  (void)DisplayMessageBox(GetParent(window), text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

LayoutPreviewHost g_host{nullptr,
                         IDS_LAYOUT_NONE_SELECTED,
                         IDS_LAYOUT_NOT_FOUND,
                         IDS_LAYOUT_NO_ENGINE,
                         IDS_LAYOUT_ENGINE_MISSING,
                         80,
                         // A layout made here and saved unedited must still
                         // carry the engine's settings, or no build can use it.
                         true,
                         BindPreview,
                         UsePreviewProject,
                         UnbindPreview,
                         TellSaveFailed,
                         IDS_LAYOUT_NOT_AS_READ};

}  // namespace

bool RegisterLayoutClass(HINSTANCE instance) {
  g_host.strings = State().instance ? State().instance : instance;
  return RegisterLayoutPreviewClass(instance, &g_host);
}

void UnregisterLayoutClass(HINSTANCE instance) { UnregisterLayoutPreviewClass(instance); }

}  // namespace designer
