// Placeholder until the build's CSS collection is written.
#include "convert/build_services.h"
#include "convert/topic_handlers.h"

RecordNode* TSL_API AddStyleToCss(BuildContext*, RecordNode*, const char*, RecordNode*) {
  return nullptr;
}
