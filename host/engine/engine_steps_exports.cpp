// The standard steps of the browser engine that engines in other modules
// run for the same messages (EXTM_WRITETOPICS, EXTM_ADDDEFAULTCSS,
// EXTM_WRITETABBEDTOPIC):
// exported by name and looked up through modbase's module entry, so that
// no plug-in links against modbase.
#include "host/engine/engine_browser.h"
#include "host/engine/frame_contents.h"

extern "C" {

__declspec(dllexport) int TSL_API ProcessInputDocument(BuildContext* context);
__declspec(dllexport) void TSL_API AddDefaultCssRules(BuildContext* context, RecordNode* watermark);
__declspec(dllexport) void TSL_API WriteTabbedTopic(BuildContext* context, RecordNode* topic);

int TSL_API ProcessInputDocument(BuildContext* context) {
  return context ? modbase::ProcessInputDocument(context) : 0;
}

void TSL_API AddDefaultCssRules(BuildContext* context, RecordNode* watermark) {
  if (context) modbase::AddDefaultCssRules(context, watermark);
}

void TSL_API WriteTabbedTopic(BuildContext* context, RecordNode* topic) {
  if (context && topic) modbase::WriteTabbedTopic(context, topic);
}

}  // extern "C"
