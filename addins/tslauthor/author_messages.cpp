/*
 * Turns a string of the add-in's own table and up to three inserts into text, alone or in a
 * message box.
 */
#include "addins/tslauthor/author_messages.h"

#include "addins/tslauthor/author_state.h"
#include "common/dialogs/message_box.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"

namespace author {

std::string AuthorText(UINT id, const char* a, const char* b, const char* c) {
  return WholeResourceText(Instance(), MAKEINTRESOURCEA(id), a ? a : "", b ? b : "", c ? c : "");
}

// With captionId 0 a null caption is passed on, not an empty one.
int ShowAuthorMessage(HWND owner, UINT id, UINT captionId, UINT type, const char* a, const char* b, const char* c) {
  char caption[128] = "";
  if (captionId) LoadStringUtf8(Instance(), captionId, caption, sizeof(caption));
  return DisplayMessageBox(owner, AuthorText(id, a, b, c).c_str(), captionId ? caption : nullptr, type);
}

}  // namespace author
