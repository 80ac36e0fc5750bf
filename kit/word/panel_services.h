// The panel's services that the commands start, set by the panel
// (SetKitPanelServices) and kept in the kit's context.
#pragma once

#include <windows.h>

namespace kit {

struct KitContext;

// The panel fills them when it exists; a missing one does nothing and
// answers 0.
struct KitPanelServices {
  void (*about)(HWND owner);
  int (*galleryInsert)(const KitContext& context, HWND owner);
  int (*galleryReplace)(const KitContext& context, HWND owner);
  void (*buildTestPage)(KitContext& context, const char* input);
  int (*resolveKytField)();
  int (*convertNextDocument)(KitContext& context);
  int (*nextKytImportDocument)();
  int (*saveProject)(KitContext& context, HWND owner);
  // The page running a standard-document import and the path of the
  // document imported; null while no import runs.
  HWND(*importPage)
  (const KitContext& context, const char** documentPath);
  // Creates the panel (hidden is fine) as a child of Word's frame window.
  HWND(*createPanel)
  (HWND frame);
  // Asks whether to save a modified project; 0 when the user cancelled.
  int (*querySaveProject)(KitContext& context, HWND owner);
};

}  // namespace kit
