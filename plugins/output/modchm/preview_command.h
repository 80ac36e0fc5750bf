// modchm's side of the preview protocol: finds or starts modchmpreview and
// hands it a command.
#pragma once

#include "plugins/output/modchm/preview_protocol.h"

namespace modchm {

// Answers 1 when the command was delivered (or when a close found no
// program), 0 otherwise.
int SendPreviewCommand(HWND owner, int command, const PreviewRecord* record);

// The requests of EXTM_PREVIEWOPEN, EXTM_PREVIEWSHOW and EXTM_PREVIEWTEST;
// answer SendPreviewCommand's.
int PreviewTextPopup(HWND owner, const char* compiledFile, int popupContext);
int PreviewTopic(HWND owner, const char* compiledFile, int context);
int PreviewKeyword(HWND owner, const char* compiledFile, const char* keyword);

}  // namespace modchm
