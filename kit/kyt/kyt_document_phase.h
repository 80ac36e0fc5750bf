// The document phase of importing a predecessor project: after the
// project phase made the kit's open project, Word opens each imported
// document in turn (state 14), and for every Kyt field in it asks which of
// the new project's records its reference now names (command 57). The
// image of the old project and the progress window live until the last
// document is handed out.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace kyt {
struct KytProject;
}

namespace kit {

struct KitContext;

// Starts the document phase for the open project, keeping the image whose
// records know their kit records. `notify` (the Tasks page) is posted
// TASKM_PROJECTREADY when the last document was handed out; `progress` is
// the progress window, destroyed then. An import still running is ended
// first, without its notice.
void BeginKytDocumentPhase(KitContext& context, std::unique_ptr<kyt::KytProject> image, const std::string& kytPath,
                           HWND notify, HWND progress);
// Whether a document phase runs.
bool KytDocumentPhaseRunning(const KitContext& context);
// Ends a running document phase at once (its project is closed): the
// image is freed and the progress window destroyed, nobody is told.
void AbandonKytDocumentPhase(KitContext& context);

// State 14: hands Word the next imported document that exists (its path in
// the command output; 14), or ends the import (0).
int NextKytImportDocument(KitContext& context);
// Command 57: resolves the Kyt field code of the command input to the
// current topic, link or picture and the field text; 0.
int ResolveKytFieldReference(KitContext& context);

}  // namespace kit
