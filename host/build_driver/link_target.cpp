// Links of toolbar buttons and similar records: a URL stays as written, a
// local file is copied into the output's "Execute" folder and linked there.
#include "host/build_driver/link_target.h"

#include <cstring>

#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"

using namespace modbase;

int TSL_API ResolveLinkTarget(BuildContext* context, LinkFields* link, LPARAM, char* url,
                              char* target) {
  if (url) url[0] = 0;
  if (target) target[0] = 0;
  if (!link || !url) return 0;
  if (link->kind == 1) {
    lstrcpynA(url, link->url, sizeof(link->url));
    if (target) lstrcpynA(target, link->target, sizeof(link->target));
    return 1;
  }
  if (link->kind != 2) return 0;
  lstrcpynA(url, link->file, sizeof(link->file));
  if (target) lstrcpynA(target, link->target, sizeof(link->target));
  if (!context || !context->services.CopyFileToOutput) return 0;
  const std::string folder = LoadModbaseString(IDS_EXECUTE_FOLDER);
  // The copier answers 1 for a path it only completed ("path changed")
  // when the file is missing: only a link into the output is a copy.
  if (!context->services.CopyFileToOutput(context, url, folder.c_str()) || strchr(url, ':') ||
      url[0] == '\\' || url[0] == '/')
    return 0;
  if (context->engine && context->engine->proc)
    context->engine->proc(0, EXTM_REWRITELINK, reinterpret_cast<WPARAM>(url),
                          reinterpret_cast<LPARAM>(context));
  return 1;
}
