// DIV_ bookmark groups: paragraphs that carry the same DIV_ bookmark share
// one div with the bookmark's name as id.
#include <cstring>
#include <string>

#include "common/text_compare.h"
#include "convert/group_stack.h"
#include "convert/link_handlers.h"
#include "convert/link_text.h"
#include "convert/topic_handlers.h"

namespace {

// The names behind the context's div-bookmark record.
struct DivGroupNames {
  // The name asked for since the last OpenDivGroup; empty when no bookmark asked for one.
  char requested[kGroupNameChars + 1];
  // The name of the div written and not yet closed; empty when none is open.
  char open[kGroupNameChars + 1];
};

// Without create this only looks, so a null answer means that no group is open or requested; with
// create it means that the memory ran out.
DivGroupNames* Names(BuildContext* context, bool create) {
  RecordNode*& record = context->writer.divBookmarks;
  if (!record && create) {
    record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(DivGroupNames)));
    if (record) record->type = REC_BOOKMARK;
  }
  return record ? RecordData<DivGroupNames>(record) : nullptr;
}

void FreeNames(BuildContext* context) {
  if (context->writer.divBookmarks) FreeMemory(context->writer.divBookmarks);
  context->writer.divBookmarks = nullptr;
}

void Write(BuildContext* context, const std::string& text) {
  if (context->services.WriteToHtmlFile) context->services.WriteToHtmlFile(context, text.c_str());
}

// The innermost open span or div group the walk keeps, or null (also when
// the groups are nested deeper than the stack keeps).
RecordNode* InnermostOpenGroup(BuildContext* context) {
  const int depth = context->writer.groupDepth;
  return depth > 0 && depth <= kGroupStackDepth ? context->writer.groupStack[depth - 1] : nullptr;
}

}  // namespace

// Writes nothing yet: the name waits for OpenDivGroup. A second request before that replaces the
// first, and a name longer than kGroupNameChars is cut.
void RequestDivGroup(BuildContext* context, const char* name) {
  if (DivGroupNames* names = Names(context, true))
    lstrcpynA(names->requested, name, sizeof(names->requested));
}

// With "a" open, a request for "a" writes nothing, one for "b" writes "</div>" and then the start
// of div "b", and no request at all writes only "</div>" and frees the record.
void OpenDivGroup(BuildContext* context) {
  DivGroupNames* names = Names(context, false);
  if (!names) return;
  if (strcmp(names->requested, names->open) != 0) {
    if (names->open[0]) Write(context, "</div>");
    if (names->requested[0]) Write(context, "<div id=\"" + EscapeMarkupText(names->requested) + "\">");
    lstrcpyA(names->open, names->requested);
  }
  // A request counts once: unless the same name is asked for again, the next call closes the
  // group.
  names->requested[0] = 0;
  if (!names->open[0]) FreeNames(context);
}

void CloseDivGroup(BuildContext* context) {
  DivGroupNames* names = Names(context, false);
  if (names && names->open[0]) Write(context, "</div>");
  FreeNames(context);
}

// Acts only when the innermost open group is a div and its start tag is the last thing in the
// paragraph, so that nothing has been written into it.
void DropEmptyDivGroup(BuildContext* context) {
  RecordNode* group = InnermostOpenGroup(context);
  TextBuffer* paragraph = ParagraphOf(context);
  if (!group || strcmp(RecordData<TagRecord>(group)->name, "div") != 0 || !paragraph->text ||
      paragraph->position == 0 || paragraph->text[paragraph->position - 1] != '>')
    return;
  const std::string_view text(paragraph->text, paragraph->position);
  const size_t start = text.rfind("<div");
  // The first ">" after the last "<div" must be the final character: "x<div id="a">" passes,
  // "<div><b>" does not. The character after "<div" keeps a longer element name from matching.
  if (start == std::string_view::npos || text.find('>', start) != text.size() - 1 ||
      (text[start + 4] != ' ' && text[start + 4] != '>'))
    return;
  TruncateTextBuffer(paragraph, static_cast<int>(start));
  group->flags |= TAG_SUPPRESSED;
}
