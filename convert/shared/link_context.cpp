/*
 * Reads texts from the build context without copying them, falling back to literals, so callers
 * must not free the results.
 */
#include "convert/shared/link_context.h"

const char* ImageFolderOf(const BuildContext* context) {
  return context->imageFolder && *context->imageFolder ? context->imageFolder : "Images";
}

const char* DocumentPathOf(const BuildContext* context) {
  return context->currentTocItem ? RecordData<TocItemData>(context->currentTocItem)->src : "";
}

const char* PageWordOf(const BuildContext* context) {
  if (!context->globalProperties) return "page";
  for (const RecordNode* p = context->globalProperties->properties; p; p = p->properties) {
    if (p->type == REC_LINKS) {
      // The first links record decides: an empty word there gives "page" without trying later
      // records.
      const char* word = RecordData<LinksData>(p)->page;
      return *word ? word : "page";
    }
  }
  return "page";
}
