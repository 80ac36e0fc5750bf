// CloseHandle(file) in a comment is no close, nor is EndPaint(window, &paint).
void A(HDC dc, HFONT font, HMENU menu, HHOOK hook) {
  HGDIOBJ old = SelectObject(dc, font);
  FreeLibraryAndExitThread(self, 0);
  DestroyMenu(menu);  // raw close: the system gives this menu back to us
  UnhookWindowsHookEx(hook);  // raw close: the hook lives in a block other processes share
  MyEndPaint(dc);
}
