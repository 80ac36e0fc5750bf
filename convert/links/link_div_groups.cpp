// DIV_ bookmark groups: paragraphs that carry the same DIV_ bookmark share
// one div with the bookmark's name as id.
#include <cstring>
#include <string>

#include "common/text/text_compare.h"
#include "common/text/small_html_tag_reader.h"
#include "convert/copy/copy_file.h"
#include "convert/page/element_rules.h"
#include "convert/reader/group_stack.h"
#include "convert/shared/link_handlers.h"
#include "convert/reader/link_text.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_writer.h"

namespace {

// The names behind the context's div-bookmark record.
struct DivGroupNames {
  char requested[kGroupNameChars + 1];
  char open[kGroupNameChars + 1];
  bool written;  // the open div's start tag was written
};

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

// The div's start tag as the project's element rules make it; empty when
// a rule drops divs of that id.
std::string DivStartTag(BuildContext* context, Conversion& conversion, const char* id) {
  RecordNode* tag = NewTagRecord("div");
  if (!tag) return {};
  SetTagValue(tag, "id", id);
  std::string markup;
  if (ApplyElementRules(context, conversion, tag, 0)) markup = FormatStartTag(tag, nullptr);
  DeleteTagRecord(&tag);
  return markup;
}

// The innermost open span or div group the walk keeps, or null (also when
// the groups are nested deeper than the stack keeps).
RecordNode* InnermostOpenGroup(BuildContext* context) {
  const int depth = context->writer.groupDepth;
  return depth > 0 && depth <= kGroupStackDepth ? context->writer.groupStack[depth - 1] : nullptr;
}

}  // namespace

void RequestDivGroup(BuildContext* context, Conversion& conversion, const char* name) {
  // A longer name is not cut to fit: two groups would become one, under
  // an id the author never wrote. Its paragraphs go without a div, and
  // that is said once.
  const bool fits = strlen(name) <= static_cast<size_t>(kGroupNameChars);
  if (!fits) ReportValueOnce(context, conversion, name, name, IDS_LINK_DIV_NAME_TOO_LONG);
  if (DivGroupNames* names = Names(context, true)) lstrcpyA(names->requested, fits ? name : "");
}

void OpenDivGroup(BuildContext* context, Conversion& conversion) {
  DivGroupNames* names = Names(context, false);
  if (!names) return;
  if (strcmp(names->requested, names->open) != 0) {
    if (names->open[0] && names->written) WriteMarkup(context, "</div>");
    names->written = false;
    if (names->requested[0]) {
      const std::string start = DivStartTag(context, conversion, names->requested);
      WriteMarkup(context, start);
      names->written = !start.empty();
    }
    lstrcpyA(names->open, names->requested);
  }
  names->requested[0] = 0;
  if (!names->open[0]) FreeNames(context);
}

void CloseDivGroup(BuildContext* context) {
  DivGroupNames* names = Names(context, false);
  if (names && names->open[0] && names->written) WriteMarkup(context, "</div>");
  FreeNames(context);
}

void DropEmptyDivGroup(BuildContext* context) {
  RecordNode* group = InnermostOpenGroup(context);
  TextBuffer* paragraph = ParagraphOf(context);
  if (!group || strcmp(RecordData<TagRecord>(group)->name, "div") != 0 || !paragraph->text ||
      paragraph->position == 0 || paragraph->text[paragraph->position - 1] != '>')
    return;
  const std::string_view text(paragraph->text, paragraph->position);
  const size_t start = text.rfind("<div");
  if (start == std::string_view::npos || text.find('>', start) != text.size() - 1 ||
      (text[start + 4] != ' ' && text[start + 4] != '>'))
    return;
  TruncateTextBuffer(paragraph, static_cast<int>(start));
  group->flags |= TAG_SUPPRESSED;
}
