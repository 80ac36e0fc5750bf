// Closes a file handle, then a registry key if non-null.
void B(HANDLE file, HKEY key) {
  CloseHandle(file);
  if (key) ::RegCloseKey(key);
}
