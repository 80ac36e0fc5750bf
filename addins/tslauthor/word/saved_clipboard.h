// The user's clipboard kept aside while the macros copy a table of
// contents through it, and the topics read from that copy.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "interfaces/records.h"

namespace author {

struct SavedClipboardFormat {
  UINT format = 0;
  std::string name;       // registered formats only
  HANDLE data = nullptr;  // a copy owned by the record until put back
};
using SavedClipboard = std::vector<SavedClipboardFormat>;

// Copies every format the clipboard holds, then empties it. Pictures
// (bitmaps, metafiles, palettes) are copied as the objects they are.
// Formats with nothing that can be copied are not kept.
SavedClipboard SaveClipboard(HWND window);
// Empties the clipboard and puts the saved formats back (registered ones
// under the id their name has now); the copies then belong to the
// clipboard. Copies that could not be put back are freed.
void RestoreClipboard(HWND window, SavedClipboard* saved);
// Frees saved copies (for a save that is not put back).
void FreeSavedClipboard(SavedClipboard* saved);

// Reads the clipboard's "Rich Text Format": when it holds data, the topic
// list is emptied and filled from it (within the data's size). Returns
// whether the list was replaced.
bool ScanClipboardRtf(HWND window, RecordNode** topics, RecordNode* group);

}  // namespace author
