/*
 * Finishes a topic page in the second pass. WriteTopicEnd closes what the topic left open, adds
 * footers, image maps and the popup frame, writes the closing tags and closes the file, and only
 * then runs the XML transforms. A provisional kit topic goes through the same steps, but its page
 * and record are removed at the end instead of being transformed.
 */
#include <string>

#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "common/files/utf8_files.h"
#include "interfaces/record_flags.h"

namespace {

// Topic flag: a popup link was written into the topic.

// The end tags of the span and div groups still open, innermost first.
void CloseOpenGroups(BuildContext* context) {
  // The depth can count past the stack, so only slots that exist are read.
  const int kept = context->writer.groupDepth < kGroupStackDepth ? context->writer.groupDepth
                                                                 : kGroupStackDepth;
  for (int i = kept - 1; i >= 0; --i) {
    RecordNode* group = context->writer.groupStack[i];
    if (!group) continue;
    // WriteBodyTag writes no start tag for a suppressed group, so no end tag is due here. Clearing
    // the flag lets the group open on the next page if it is still on the stack.
    if (group->flags & TAG_SUPPRESSED)
      group->flags &= ~TAG_SUPPRESSED;
    else
      WriteTagToHtmlFile(context, group, 0);
  }
}

// For a kit project the ids are ZepPopup, ZepPopupShadow and ZepPopupTopic. The shadow div is
// closed at once, while the topic div holds the iframe; the last two end tags close the topic div
// and the outer one.
void WritePopupFrame(BuildContext* context) {
  const std::string name = context->kitProject ? "ZepPopup" : "TessalinePopup";
  auto div = [&](const std::string& id) {
    return "<div id=\"" + id + "\" class=\"" + id + "\">";
  };
  WritePageText(context, div(name) + div(name + "Shadow") + "</div>" + div(name + "Topic") +
                             "<iframe id=\"" + name + "IFrame\" name=\"" + name +
                             "IFrameName\" frameborder=\"0\" scrolling=\"auto\"></iframe>" +
                             "</div></div>");
}

// Expects a provisional topic to be set. The wait comes before the deletion, and both context
// pointers are cleared before the record is freed so that neither is left pointing at it.
void DropProvisionalTopic(BuildContext* context) {
  RecordNode* topic = context->writer.provisionalKitTopic;
  // The page this build began for the topic; one that stays is named by
  // no contents or link of the build.
  WaitForTopicPage(context, RecordData<TopicRecord>(topic)->file);
  (void)tsl::DeleteFileAt(RecordData<TopicRecord>(topic)->file);
  context->writer.provisionalKitTopic = nullptr;
  if (context->currentTopic == topic) context->currentTopic = nullptr;
  DeleteAllFromLinkedList(&topic);
}

}  // namespace

void WriteTopicEnd(BuildContext* context, Conversion& conversion, int skipFooters) {
  // A page copied as it stands ends with the document's own end tags.
  if (context->pass != 2 || InCopyMode(context) || !TopicFileWriter(context)) return;

  // Lists and groups must end before the footers are written, or the footers would land inside
  // them.
  CloseOpenListLevels(context, conversion);
  CloseDivGroup(context);
  CloseOpenGroups(context);

  if (!skipFooters) {
    RecordNode* own = PageStyleList(context, REC_FOOTERS);
    CallHeadFootProcs(context, own, nullptr, TopicPageStyle(context), EXTM_WRITEBODY);
    CallHeadFootProcs(context, ProjectList(context, REC_FOOTERS), own, TopicPageStyle(context),
                      EXTM_WRITEBODY);
  }

  // The maps belong to this page alone; the list is emptied after writing so the next page does
  // not repeat them.
  for (RecordNode* entry = context->writer.imageMaps; entry; entry = entry->next)
    WriteImageMap(context, conversion, entry);
  DeleteAllFromLinkedList(&context->writer.imageMaps);

  if (context->currentTopic && (context->currentTopic->flags & TOPIC_USES_POPUPS))
    WritePopupFrame(context);

  // These closing calls are made even when skipFooters is set, for headers and footers alike.
  CallPageHeadFootProcs(context, REC_HEADERS, EXTM_WRITEBODYEND);
  CallPageHeadFootProcs(context, REC_FOOTERS, EXTM_WRITEBODYEND);
  if (context->engine && context->engine->proc)
    context->engine->proc(0, EXTM_WRITEBODYEND, 0, reinterpret_cast<LPARAM>(context));
  WritePageText(context, "</body></html>");
  // The file has to be closed before it can be deleted or transformed below.
  const int written = CloseTopicFile(context, &conversion);

  if (context->writer.provisionalKitTopic &&
      context->writer.provisionalKitTopic == context->currentTopic) {
    DropProvisionalTopic(context);
    return;
  }
  if (!written) return;
  // In XML mode the transform runs twice, with 1 and then with 0; otherwise only the second call
  // is made.
  if (InXmlMode(context)) TransformTopicXml(context, 1);
  TransformTopicXml(context, 0);
}
