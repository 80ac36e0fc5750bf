// CloseHandle(file) in a comment is no close.
void A(HDC dc, HFONT font, HMENU menu) {
  HGDIOBJ old = SelectObject(dc, font);
  FreeLibraryAndExitThread(self, 0);
  DestroyMenu(menu);  // raw close: the system gives this menu back to us
}
