// The image-map editor host.
#include "kit/kit_pages.h"

namespace kit {

INT_PTR RunImageMapEditor(HWND, RecordNode*) { return IDCANCEL; }

}  // namespace kit
