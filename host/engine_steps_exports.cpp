// The standard steps of the browser engine that engines in other modules
// run for the same messages (EXTM_WRITETOPICS, EXTM_ADDDEFAULTCSS):
// exported by name and looked up through modbase's module entry, so that
// no plug-in links against modbase.
#include "host/engine_browser.h"
#include "host/frame_contents.h"

extern "C" {

__declspec(dllexport) int TSL_API ProcessInputDocument(BuildContext* context);
__declspec(dllexport) void TSL_API AddDefaultCssRules(BuildContext* context, RecordNode* watermark);

int TSL_API ProcessInputDocument(BuildContext* context) {
  return context ? modbase::ProcessInputDocument(context) : 0;
}

void TSL_API AddDefaultCssRules(BuildContext* context, RecordNode* watermark) {
  if (context) modbase::AddDefaultCssRules(context, watermark);
}

}  // extern "C"
