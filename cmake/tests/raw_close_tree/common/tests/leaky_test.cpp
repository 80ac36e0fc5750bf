// Opens a handle and closes it directly with CloseHandle.
void T() { HANDLE h = Open(); CloseHandle(h); }
