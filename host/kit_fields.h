// What the kit build's writers share inside modbase: the kit project's
// folders, the record a field names, marking records used, the built topic
// of a kit topic, element ids, and the CSS pieces of tab bars.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "interfaces/record_types.h"
#include "interfaces/modbase.h"

namespace modbase {

// The state of the kit build that runs now (one at a time): the topic a
// preview builds (null in a full build) and the zepdocument being
// converted. Field writers outside a kit build see both null.
struct KitBuildState {
  RecordNode* previewTopic = nullptr;
  RecordNode* currentDocument = nullptr;
};
KitBuildState& CurrentKitBuild();

// The folder of the context's kit project that holds records of the type
// (topics, links, pictures, buttons, tab bars, columns, add-ons); null
// outside a kit build or for another type.
RecordNode* KitFolderOf(const BuildContext* context, int type);
// The record of the type with that id in its folder (tabbed topics answer
// for topics), or null.
RecordNode* FindKitRecord(const BuildContext* context, int type, uint32_t id);
// The field's record, marked used; missing, it is reported with
// missingId (a kit warning id) and null is returned.
RecordNode* TakeKitRecord(const BuildContext* context, int type, uint32_t id, UINT missingId);
// The record takes part in this build; in a full build a topic also
// learns the document it was met in.
void MarkKitRecordUsed(RecordNode* record);
// A file the kit project names: a relative path is taken from the
// project's folder.
std::string KitProjectFile(const BuildContext* context, const char* path);
// "ZEP" and the id as eight upper-case hexadecimal digits.
std::string KitElementId(uint32_t id);
// The build's topic record (type 23) made for the kit topic (or
// external-topic reference), or null when none was made.
RecordNode* BuiltTopicOf(const BuildContext* context, const RecordNode* kitTopic);
// The topic record of the page being written, or null.
const TopicRecord* CurrentBuiltTopic(const BuildContext* context);
// Whether the page being written is a popup or glossary topic.
bool InPopupTopic(const BuildContext* context);

// Text into the paragraph the topic writer holds.
void AppendToParagraph(BuildContext* context, std::string_view text);
void AppendEscapedToParagraph(BuildContext* context, const char* text);
// A tag (start tag, or with an ending an empty element) into the paragraph.
void AppendTagToParagraph(BuildContext* context, const RecordNode* tag, const char* emptyEnding);

// A rule through the context's AddCssStringRecord slot.
RecordNode* AddKitCssRule(BuildContext* context, const std::string& selector,
                          const std::string& declarations);
// Sends RECM_ADDCSS to the handler of record's type, with rule as target.
void AddRecordCss(BuildContext* context, RecordNode* record, RecordNode* rule);
// The declarations of the css-rules record among record's properties and
// children (the builtin type or the kit's) into rule; false without one.
bool AddCssRulesOf(BuildContext* context, RecordNode* record, RecordNode* rule);

// The six rules of a tab bar whose element id is id.
struct TabBarColours {
  COLORREF bar;
  COLORREF border;
  COLORREF activeBack;
  COLORREF activeText;
  COLORREF inactiveText;
  COLORREF inactiveBack;
};
void AddTabCss(BuildContext* context, const std::string& id, const char* face, int size,
               const TabBarColours& colours);
// Width of a tab's caption in the face and size on the screen, plus 14.
int TabCellWidth(const char* face, int size, const char* caption);

}  // namespace modbase
