// Placeholders until the element walk, topic split and paragraph output
// are written.
#include "convert/build_services.h"
#include "convert/topic_handlers.h"

void WalkWordHtml(BufferedFile*, BuildContext*, int) {}
void HandleSpanTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleBreakTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleTableTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleTableCellTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleEmptyTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleDivTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleParagraphTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleConditionalTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleStyleSheetTag(BufferedFile*, BuildContext*, RecordNode*) {}
void StartTopic(BuildContext*, int, int) {}
void EndTopic(BuildContext*, int) {}
void WriteParagraph(BuildContext*, RecordNode*, const char*) {}
void CloseOpenListLevels(BuildContext*) {}
RecordNode* TSL_API AddStyleToCss(BuildContext*, RecordNode*, const char*, RecordNode*) {
  return nullptr;
}
int TSL_API CreateUniqueFilename(BuildContext*, char*) { return 1; }
