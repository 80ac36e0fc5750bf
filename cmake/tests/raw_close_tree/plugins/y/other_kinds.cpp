// Releases handles of several kinds by direct calls, a few of them guarded, scope-qualified or
// spaced differently, and then frees three blocks of memory.
void D(HWND window, PAINTSTRUCT* paint, HIMAGELIST list, HICON icon, HCURSOR cursor, HENHMETAFILE picture,
       HACCEL keys, void* view, HHOOK hook, HGLOBAL memory) {
  ImageList_Destroy(list);
  if (icon) DestroyIcon(icon);
  ::DestroyCursor(cursor);
  DeleteEnhMetaFile(picture);
  EndPaint(window, paint);
  DestroyAcceleratorTable(keys);
  UnmapViewOfFile (view);
  UnhookWindowsHookEx(hook);
  // Memory, not handles: never read as closes.
  GlobalFree(memory);
  HeapFree(GetProcessHeap(), 0, view);
  LocalFree(memory);
}
