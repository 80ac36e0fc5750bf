// What every writer of the kit's fields reads in a kit build, in modbase
// and in the engines alike: the kit project's folders and the record a
// field names, the build's topic made for a kit topic, whether the page
// being written is a popup, and the paragraph the topic writer holds.
#pragma once

#include <cstdint>
#include <string_view>

#include "interfaces/modbase.h"
#include "interfaces/record_types.h"

// The folder of the context's kit project that holds records of the type
// (topics, links, pictures, buttons, tab bars, columns, add-ons); null
// outside a kit build or for another type.
RecordNode* KitFolderOf(const BuildContext* context, int type);
// The record of the type with that id in its folder (tabbed topics answer
// for topics), or null.
RecordNode* FindKitRecord(const BuildContext* context, int type, uint32_t id);
// The build's topic record (type 23) made for the kit topic (or
// external-topic reference), or null when none was made.
RecordNode* BuiltTopicOf(const BuildContext* context, const RecordNode* kitTopic);
// A popup or glossary topic of the build.
bool IsPopupTopic(const RecordNode* topic);
// The page being written is a popup or glossary topic.
bool InPopupTopic(const BuildContext* context);

// Text into the paragraph the topic writer holds.
void AppendToParagraph(BuildContext* context, std::string_view text);
void AppendEscapedToParagraph(BuildContext* context, const char* text);
// A tag (start tag, or with an ending an empty element) into the paragraph.
void AppendTagToParagraph(BuildContext* context, const RecordNode* tag, const char* emptyEnding = nullptr);
