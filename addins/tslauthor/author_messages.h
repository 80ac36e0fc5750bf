// TslAuthor's message boxes: texts from its string table with up to three
// inserted texts, through the suite's one message-box road (so tests answer
// them without a window).
#pragma once

#include <windows.h>

#include <string>

namespace author {

// The text of string `id` formatted with a, b and c (%s, texts or ids; %d
// through FormatResourceText), shown with the caption string (0 none).
int ShowAuthorMessage(HWND owner, UINT id, UINT captionId, UINT type, const char* a = nullptr,
                      const char* b = nullptr, const char* c = nullptr);
// The formatted text alone, whole however long the texts are.
std::string AuthorText(UINT id, const char* a = nullptr, const char* b = nullptr, const char* c = nullptr);

}  // namespace author
