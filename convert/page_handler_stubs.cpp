// Placeholders until the page head, body and end are written.
#include "convert/build_services.h"
#include "convert/topic_handlers.h"

// Empty bodies that satisfy calls to the page handlers: the file, context and tag passed in are
// left untouched, so calls may come in any order.
void HandleHtmlTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleHeadTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleMetaTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleScriptTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleBodyTag(BufferedFile*, BuildContext*, RecordNode*) {}
void WriteTopicHead(BuildContext*) {}
void WriteBodyTag(BuildContext*, int) {}
void WriteTopicEnd(BuildContext*, int) {}
// Answers 1 whatever the text, null included, since neither argument is read; the result doesn't
// show that anything was written.
int TSL_API WriteToHtmlFile(BuildContext*, const char*) { return 1; }
void TSL_API WriteDoctype(BuildContext*) {}
