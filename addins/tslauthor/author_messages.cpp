#include "addins/tslauthor/author_messages.h"

#include "addins/tslauthor/author_state.h"
#include "common/dialogs/message_box.h"
#include "common/text/text_format.h"

namespace author {

void FormatAuthorText(char* out, size_t size, UINT id, const char* a, const char* b) {
  char format[1024] = "";
  LoadStringA(Instance(), id, format, sizeof(format));
  FormatResourceText(out, size, Instance(), format, a ? a : "", b ? b : "");
}

int ShowAuthorMessage(HWND owner, UINT id, UINT captionId, UINT type, const char* a, const char* b) {
  char text[2048];
  FormatAuthorText(text, sizeof(text), id, a, b);
  char caption[128] = "";
  if (captionId) LoadStringA(Instance(), captionId, caption, sizeof(caption));
  return DisplayMessageBox(owner, text, captionId ? caption : nullptr, type);
}

}  // namespace author
