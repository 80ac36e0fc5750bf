// A Web browser that refuses to start, as Chromium does when it is run as
// root: it is started with the page and ends at once with an error. Test
// in Tessapress meets it through the registration of web pages.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 1; }
