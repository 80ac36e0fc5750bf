// What the link, footnote and picture handlers read from the build
// context, in one place: the folders, the document, the pass and the kind
// of build.
#pragma once

#include <windows.h>

#include <string>

#include "common/helpdata/build_context_text.h"
#include "interfaces/record_types.h"
#include "interfaces/modbase.h"

// Link and path buffers the handlers rewrite in place hold this many bytes.
constexpr size_t kLinkPathBytes = MAX_PATH;

// The picture subfolder of the output ("Images" unless the project names
// another).
const char* ImageFolderOf(const BuildContext* context);
// The input document being converted (empty outside a document).
const char* DocumentPathOf(const BuildContext* context);
// The word before PAGEREF page numbers ("page" unless the project names
// another).
const char* PageWordOf(const BuildContext* context);

inline bool IsKitBuild(const BuildContext* context) { return context->kitProject != nullptr; }
inline bool IsSecondPass(const BuildContext* context) { return context->pass == 2; }
inline const TopicRecord* CurrentTopicOf(const BuildContext* context) {
  return context->currentTopic ? RecordData<TopicRecord>(context->currentTopic) : nullptr;
}
