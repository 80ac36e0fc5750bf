// The seam every message box of the suite goes through.
#include "common/dialogs/message_box.h"

namespace {

int CALLBACK PlatformMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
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
