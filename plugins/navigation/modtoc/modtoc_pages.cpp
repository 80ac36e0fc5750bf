// Which page answers the dialog messages of each of modtoc's record types.
#include "plugins/navigation/modtoc/modtoc_pages.h"

#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoc {

// Routes a page message to the function for the record type and passes its answer back. The
// toolbar and the contents button list share one grid page; links and headings share another,
// which is also given the type. An unlisted type returns false with *result untouched.
bool PageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  switch (type) {
    case REC_TSL_TOOLBAR:
    case REC_TSL_TOC_TBAR:
      return ButtonGridPageMessage(page, message, wParam, lParam, result);
    case REC_TSL_TOC_LINK:
    case REC_TSL_TOC_HEAD:
      return StyleGridPageMessage(type, page, message, wParam, lParam, result);
    case REC_SENSE_OPTIONS:
      return SenseOptionsPageMessage(page, message, wParam, lParam, result);
    case REC_SENSE_COLOR:
      return SenseColorPageMessage(page, message, lParam, result);
    case REC_TSL_TBAR_COLOR:
      return ToolbarColorPageMessage(page, message, lParam, result);
    default:
      return false;
  }
}

}  // namespace modtoc
