// Placeholders until the page-writer services are written.
#include "host/page_services.h"

extern "C" {
RecordNode* TSL_API AddCssStringRecord(BuildContext*, const char*, const char*) { return nullptr; }
int TSL_API CopyDirectoryToOutput(BuildContext*, const char*, const char*) { return 0; }
void TSL_API IncludeHtmlFile(BuildContext*, const char*, int) {}
}  // extern "C"

void TSL_API ConvertHtmlFileToPage(BuildContext*, char*) {}
int TSL_API WriteCssFile(BuildContext*, HINSTANCE, const char*) { return 0; }
void TSL_API RewriteLinkHref(BufferedFile*, BuildContext*, RecordNode*, const char*, char*) {}
int TSL_API ResolveBookmarkLink(BuildContext*, RecordNode**, char*, const char*) { return 0; }
