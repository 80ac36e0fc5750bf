/* Wraps CloseHandle in a static Close that returns a bool. */
struct File { static bool Close(HANDLE h) { return CloseHandle(h) != 0; } };
