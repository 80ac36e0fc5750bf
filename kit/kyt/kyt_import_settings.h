// The settings a predecessor project's windows and backgrounds give the new
// kit project: the chosen engine's settings list made for the contents the
// help system code chose and filled from the "contents" and "main"
// windows, the engine settings of each target window, and backgrounds
// (colour and watermark) of topic styles, panes and frames.
#pragma once

#include "interfaces/records.h"
#include "kit/kyt/kyt_import_rules.h"
#include "kit/kyt/kyt_pictures.h"
#include "kit/kyt/kyt_project.h"

namespace kit {

// The background's colour and watermark into the record's watermark
// property, or, without one, its colour into the bkcolor property. A
// watermark picture lands in the new project's Images folder.
void ApplyKytBackground(RecordNode* record, const kyt::KytBackground& background,
                        const kyt::KytImageOptions& options);

// A target window's engine settings under the zeptarget: the frame
// target is not kept to the frame set, the HTML Help target is, and takes
// the window's place, size and caption unless it is the main window.
void ApplyKytTargetWindow(RecordNode* target, const kyt::KytRecord& window);

// The chosen engine's zepcompiler record (under `compilers`) gets a new
// settings list made for the chosen contents proc, sized by the "contents"
// window, and the windows' settings are applied to its contents pane and
// main window. Nothing happens when the engine or its record is missing.
void CreateKytEngineSettings(const kyt::KytProject& project, const kyt::KytRecord& main, RecordNode* compilers,
                             const kyt::OutputChoice& choice, const kyt::KytImageOptions& options);

}  // namespace kit
