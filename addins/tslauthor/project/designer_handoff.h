// The hand-off to the catalogue designer while it has a catalogue open:
// gallery items taken from Word's clipboard (commands 81-83) and the
// catalogue's properties, read and written through the shared block
// "TessalineMapping" and the designer's CATM_ messages.
#pragma once

#include <windows.h>

#include <string>

#include "addins/tslauthor/author_state.h"
#include "winlib/catalogue/catalogue_block.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

// The designer's messages are the CATM_ ones of
// winlib/catalogue/catalogue_block.h.

// The designer's main window, or null when it is not running.
HWND FindDesigner();

int PrepareDesignerItem(HWND owner);     // command 81
int AddDesignerItem(const char* input);  // command 82
int RefreshDesigner();                   // command 83

// Writes the clipboard's Rich Text Format to the RTF path and its enhanced
// metafile (when there is one; else *emfPath is emptied) to the EMF path,
// each whole (tsl::SaveWholeFile: a file marked read-only is not saved
// over), then empties the clipboard. kNotWritten, with the system's error
// kept and *failedPath (when given) naming the file, when the clipboard
// held the text but a file could not be written; no file of the item is
// left then.
enum class ClipboardSave { kNothingToSave,
                           kSaved,
                           kNotWritten };
[[nodiscard]] ClipboardSave SaveClipboardRtfAndEmf(const std::string& rtfPath, std::string* emfPath,
                                                   std::string* failedPath = nullptr);
// The base name of a gallery content file: the system time as 16
// upper-case hex digits.
std::string ContentFileName(const FILETIME& time);

// The catalogue entries of the designer-properties page: first the
// catalogue open in the designer (its properties only, no file), then the
// company catalogue files, sorted by name.
RecordNode* ReadDesignerProperties();
// Hands the root's properties to the designer's open catalogue. False, with
// *reason the message that says why, when nothing was handed over (the
// designer is gone, or the list does not fit the exchange whole).
[[nodiscard]] bool WriteDesignerProperties(CatalogueTree* root, UINT* reason);
// Frees the entries and the catalogues they hold.
void FreeDesignerEntries(RecordNode** entries);

}  // namespace author
