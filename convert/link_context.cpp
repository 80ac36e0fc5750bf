/*
 * Reads the build's settings and the current document from the context's records, with a fallback
 * ("Images", "page" or an empty text) where none is set.
 */
#include "convert/link_context.h"

std::string OutputFolderOf(const BuildContext* context) {
  if (!context->globalProperties) return {};
  // Trailing separators of either kind go: "out\/" gives "out", and a path of separators alone
  // gives an empty string.
  std::string folder = RecordData<GlobalPropertiesData>(context->globalProperties)->src;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

const char* ImageFolderOf(const BuildContext* context) {
  return context->imageFolder && *context->imageFolder ? context->imageFolder : "Images";
}

const char* DocumentPathOf(const BuildContext* context) {
  return context->currentTocItem ? RecordData<TocItemData>(context->currentTocItem)->src : "";
}

const char* PageWordOf(const BuildContext* context) {
  if (!context->globalProperties) return "page";
  // The first links record decides, even when its word is empty.
  for (const RecordNode* p = context->globalProperties->properties; p; p = p->properties) {
    if (p->type == REC_LINKS) {
      const char* word = RecordData<LinksData>(p)->page;
      return *word ? word : "page";
    }
  }
  return "page";
}
