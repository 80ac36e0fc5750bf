void C(HDC dc, HGDIOBJ old, HFONT font) {
  SelectObject(dc, old);
  DeleteObject(font);  // raw close:
}
