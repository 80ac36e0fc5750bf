#include "addins/tsltrovix/layout_preview.h"

#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_state.h"

namespace trovix {

namespace {

// The preview works in the session's table, whose project slots then hold
// the open layout project; the tool keeps the last preview made for its
// host services. The class is registered only while a session holds
// modbase (the session's start said why when it found none), so a preview
// always has the table.
CallbackTable* BindPreview(HWND window, void**, UINT* note, std::string*) {
  State().preview = window;
  *note = 0;
  return State().table.GetModulePntr ? &State().table : nullptr;
}

void UnbindPreview(HWND window, void*, CallbackTable*) {
  if (State().preview == window) State().preview = nullptr;
}

void TellSaveFailed(HWND window, const char* path, const char* reason) {
  TrovixBox(GetParent(window), IDS_TROVIX_LAYOUT_NOT_SAVED, MB_OK | MB_ICONWARNING, path, reason);
}

LayoutPreviewHost g_host{nullptr,
                         IDS_TROVIX_NOTE_NO_FILE,
                         IDS_TROVIX_NOTE_INVALID,
                         IDS_TROVIX_NOTE_NO_ENGINE,
                         IDS_TROVIX_NOTE_ENGINE_MISSING,
                         260,
                         true,
                         BindPreview,
                         nullptr,
                         UnbindPreview,
                         TellSaveFailed,
                         IDS_TROVIX_LAYOUT_NOT_AS_READ};

}  // namespace

bool RegisterLayoutClass(HINSTANCE instance) {
  g_host.strings = instance;
  return RegisterLayoutPreviewClass(instance, &g_host);
}

void UnregisterLayoutClass(HINSTANCE instance) { UnregisterLayoutPreviewClass(instance); }

}  // namespace trovix
