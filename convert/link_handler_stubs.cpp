// Placeholders until the link, footnote and image handlers are written:
// each appends the tag unchanged so the walk still produces pages.
#include "convert/build_services.h"
#include "convert/topic_handlers.h"

namespace {
// Puts the tag in the current paragraph and reads nothing from the file, so the element's content
// is left to the caller's walk.
void AppendUnchanged(BuildContext* context, RecordNode* tag) {
  AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}
}  // namespace

// The reader stays where it is: the comment's text is not skipped here.
void HandleCommentTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandleAnchorTag(BufferedFile*, BuildContext* context, RecordNode* tag) {
  AppendUnchanged(context, tag);
}
void HandleImageTag(BufferedFile*, BuildContext* context, RecordNode* tag) {
  AppendUnchanged(context, tag);
}
void HandleInputTag(BufferedFile*, BuildContext* context, RecordNode* tag) {
  AppendUnchanged(context, tag);
}
// A sound element leaves no trace in the page.
void HandleSoundTag(BufferedFile*, BuildContext*, RecordNode*) {}
void HandlePageReference(BufferedFile*, BuildContext*, RecordNode*) {}
void WriteFootnoteTopics(BufferedFile*, BuildContext*, RecordNode*) {}
void LinkKeywordsInParagraph(BufferedFile*, BuildContext*) {}
void ClearKeywordLinkMarks(BuildContext*) {}
// With these three empty, DIV_ bookmarks produce no divs.
void OpenDivGroup(BuildContext*) {}
void CloseDivGroup(BuildContext*) {}
void DropEmptyDivGroup(BuildContext*) {}
void WriteImageMap(BuildContext*, RecordNode*) {}
// Zero means not resolved; the link's buffer is left as it came.
int ResolveDocumentLink(BuildContext*, char*, const char*, const char*) { return 0; }
