// The seam every message box of the suite goes through.
#include "common/dialogs/message_box.h"

#include <string>

#include "common/text/text_encoding.h"

namespace {

// Texts are UTF-8 inside: a box naming a file in any script shows the
// name as it is, which the ANSI box would spell in the system's code page.
int CALLBACK PlatformMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const std::wstring wideText = tsl::Utf8ToWide(text ? text : "");
  const std::wstring wideCaption = caption ? tsl::Utf8ToWide(caption) : std::wstring();
  return MessageBoxW(owner, wideText.c_str(), caption ? wideCaption.c_str() : nullptr, type);
}

MessageBoxHook g_messageBoxHook = PlatformMessageBox;

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = g_messageBoxHook;
  g_messageBoxHook = hook ? hook : PlatformMessageBox;
  return previous == PlatformMessageBox ? nullptr : previous;
}

int TSL_API DisplayMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return g_messageBoxHook(owner, text, caption, type);
}
