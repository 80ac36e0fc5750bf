// One pass of a build over the input tree: each document goes to its input
// proc or to the engine; URL entries of the contents become link entries.
#include <cstddef>
#include <cstring>

#include "common/paths/path_parts.h"
#include "common/records/entry_title.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_resource.h"
#include "host/modbase_internal.h"
#include "interfaces/record_flags.h"
#include "common/files/utf8_files.h"

using namespace modbase;

namespace {

bool ErrorReported() {
  return g_table->ReportMessage && g_table->ReportMessage(0, nullptr, nullptr) != 0;
}

RecordNode* AppendContentsEntry(RecordNode** head, RecordNode* parent, RecordNode* entry) {
  if (parent) {
    AppendToLinkedList(&parent->child, parent, entry, nullptr);
    parent->flags |= RECORD_CONTAINER;
  } else {
    AppendToLinkedList(head, nullptr, entry, nullptr);
  }
  return entry;
}

RecordNode* MakeContentsLink(BuildContext* context, RecordNode* item, RecordNode** head,
                             RecordNode* parent) {
  RecordNode* url = FindOwnRecord(item, REC_URL);
  if (!url) return nullptr;
  RecordNode* entry = NewBuildRecord(REC_CONTENTS_LINK, sizeof(ContentsLinkData));
  if (!entry) return nullptr;
  entry->image = item->image;
  auto* link = RecordData<ContentsLinkData>(entry);
  StoreTitleStart(EntryTitle(item), link->topic.title, sizeof(link->topic.title));
  // Both copies go between fields of one size: they always fit.
  (void)tsl::StoreIfFits(FieldText(RecordData<UrlData>(url)->url), link->url, sizeof(link->url));
  if (StartsWithNoCase(link->url, "file:")) CopyLinkedFile(context, link->url, sizeof(link->url));
  (void)tsl::StoreIfFits(FieldText(link->url), link->topic.file, sizeof(link->topic.file));
  return AppendContentsEntry(head, parent, entry);
}

// A document listed in the project that is not there is an error of the
// project, not something to pass over in silence.
bool SourceExists(const TocItemData* toc) {
  return toc->src[0] && tsl::FileAttributesOf(toc->src) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

namespace modbase {

// The per-document part of the context starts at contentsHead. In pass 2
// the element pending before the next paragraph and the raw-HTML span mode
// carry over from one document into the next.
void ResetDocumentState(BuildContext* context) {
  RecordNode* pendingElement = context->writer.pendingElement;
  const int32_t rawHtmlSpan = context->writer.rawHtmlSpan;
  constexpr size_t start = offsetof(BuildContext, contentsHead);
  memset(reinterpret_cast<char*>(context) + start, 0, sizeof(BuildContext) - start);
  if (context->pass == 2) {
    context->writer.pendingElement = pendingElement;
    context->writer.rawHtmlSpan = rawHtmlSpan;
  }
}

// "file:///C|/docs/a.pdf" names C:/docs/a.pdf; such a file travels with
// the output into its "Execute" folder.
void CopyLinkedFile(BuildContext* context, char* url, size_t size) {
  char file[MAX_PATH + 1];
  if (!tsl::StoreIfFits(url, file, sizeof(file)) || !FileUrlToPath(file, sizeof(file))) return;
  if (!context->services.CopyFileToOutput(context, file, "Execute")) return;
  if (!tsl::StoreIfFits(file, url, size)) return;
  context->engine->proc(0, EXTM_FILECOPIED, reinterpret_cast<WPARAM>(url),
                        reinterpret_cast<LPARAM>(context));
}

int RunTopicPass(RecordNode* node, BuildContext* context, RecordNode** contentsHead,
                 RecordNode* contentsParent) {
  for (; node; node = node->next) {
    if (ErrorReported()) return 0;
    RecordNode* item = RecordData<InputDocumentData>(node)->tocItem;
    const auto* toc = RecordData<TocItemData>(item);
    RecordNode* childParent = contentsParent;

    if (toc->module == 0 && toc->item == 0) {
      if (context->pass == 1) {
        if (RecordNode* entry = MakeContentsLink(context, item, contentsHead, contentsParent))
          childParent = entry;
      }
    } else {
      ResetDocumentState(context);
      context->contentsHead = contentsHead;
      context->contentsParent = contentsParent;
      context->headingLevel = 1;
      context->currentTocItem = item;
      context->writer.noHeadingYet = 1;
      const bool continueLevels = context->topicCount != 0 && !(toc->attr & TOCITEM_RESTART_LEVELS);
      context->writer.continueLevels = continueLevels;
      ModuleEntry* input = GetModulePntr(toc->module, toc->item);
      context->inputProc = input;
      if (input && input->kind == PROC_KIND_INPUT && !SourceExists(toc)) {
        Report(REPORT_ERROR, IDS_BUILD_DOCUMENT_MISSING, toc->src);
        return 0;
      }
      if (!input || !input->proc ||
          !input->proc(0, EXTM_BUILD, 0, reinterpret_cast<LPARAM>(context))) {
        context->engine->proc(0, EXTM_WRITETOPICS, 0, reinterpret_cast<LPARAM>(context));
        DeleteAllFromLinkedList(&context->writer.metaTags);
        DeleteAllFromLinkedList(&context->writer.scripts);
      }
      if (context->pass == 1 && !continueLevels && context->levelTopics[1])
        childParent = context->levelTopics[1];
    }
    if (node->child) {
      // Nested under a topic, the child documents' topics become its
      // children: their root list is the topic's own child list.
      RecordNode** childHead = childParent == contentsParent ? contentsHead : &childParent->child;
      if (!RunTopicPass(node->child, context, childHead, childParent)) return 0;
      if (childParent && childParent->child) childParent->flags |= RECORD_CONTAINER;
    }
  }
  return ErrorReported() ? 0 : 1;
}

}  // namespace modbase
