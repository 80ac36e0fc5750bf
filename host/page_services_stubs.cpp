// Placeholders until the page-writer services are written.
#include "host/page_services.h"

extern "C" {
void TSL_API IncludeHtmlFile(BuildContext*, const char*, int) {}
}  // extern "C"

void TSL_API ConvertHtmlFileToPage(BuildContext*, char*) {}
void TSL_API RewriteLinkHref(BufferedFile*, BuildContext*, RecordNode*, const char*, char*) {}
int TSL_API ResolveBookmarkLink(BuildContext*, RecordNode**, char*, const char*) { return 0; }
