// Routes a dialog message of a built-in type's page to the page code of
// its group. Record messages stay with the record code.
#include "host/pages/prop_page.h"

namespace modbase {

bool IsRecordMessage(UINT message) {
  switch (message) {
    case RECM_WRITE:
    case RECM_READ:
    case RECM_GETLABEL:
    case RECM_CREATE:
    case RECM_VERIFY:
    case RECM_ADDCSS:
    case RECM_PICTUREPATH:
    case RECM_CANACCEPT:
    case RECM_ACCEPT:
      return true;
  }
  return false;
}

bool HandlePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                       INT_PTR* result) {
  if (IsRecordMessage(message)) return false;
  using Handler = bool (*)(int16_t, HWND, UINT, WPARAM, LPARAM, INT_PTR*);
  static const Handler kGroups[] = {StylePageMessage, BackgroundPageMessage,
                                    CssPageMessage, OutputPageMessage,
                                    ContentsPageMessage, FurniturePageMessage,
                                    TagPageMessage, EntryGridPageMessage};
  for (Handler group : kGroups)
    if (group(type, page, message, wParam, lParam, result)) return true;
  // A folder's placeholder page and the types without a page answer
  // nothing of their own.
  *result = 0;
  return true;
}

}  // namespace modbase
