// modbase's page-writer services: CSS records and the project style sheet,
// inclusion and single-page conversion of HTML files, copies of folders,
// and the rewriting of links and bookmark links. Reached through the
// context's service slots; three are exported under their names as well.
#pragma once

#include "common/paths/url_path.h"  // PathToFileUrl
#include "interfaces/modbase.h"

extern "C" {

MODBASE_API RecordNode* TSL_API AddCssStringRecord(BuildContext* context, const char* selector,
                                                   const char* declarations);
MODBASE_API int TSL_API CopyDirectoryToOutput(BuildContext* context, const char* folder,
                                              const char* subfolder);
MODBASE_API void TSL_API IncludeHtmlFile(BuildContext* context, const char* path, int head);

}  // extern "C"

void TSL_API ConvertHtmlFileToPage(BuildContext* context, char* path);
[[nodiscard]] int TSL_API WriteCssFile(BuildContext* context, HINSTANCE module, const char* path);
void TSL_API RewriteLinkHref(BufferedFile* reader, BuildContext* context, RecordNode* anchor,
                             const char* linkText, char* href);
int TSL_API ResolveBookmarkLink(BuildContext* context, RecordNode** anchor, char* href,
                                const char* bookmark, const char* linkText);

// 1 when the path's extension is one of the Options value SoundExtensions
// (";"-separated; ".wav;.mid" when missing or empty).
int TSL_API IsSoundFile(const char* path);
