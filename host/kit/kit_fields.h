// What the kit build's writers share inside modbase: the kit project's
// folders, the record a field names, marking records used, the built topic
// of a kit topic, element ids, and the CSS pieces of tab bars.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "convert/topics/kit_build_records.h"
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

// The field's record, marked used; missing, it is reported with
// missingId (a kit warning id) and null is returned.
RecordNode* TakeKitRecord(const BuildContext* context, int type, uint32_t id, UINT missingId);
// The record takes part in this build; in a full build a topic also
// learns the document it was met in.
void MarkKitRecordUsed(RecordNode* record);
// A file the kit project names: a relative path is taken from the
// project's folder. One whose full path would not fit is reported and
// gives an empty path: taken as it is, the process's current folder would
// answer for it.
std::string KitProjectFile(const BuildContext* context, const char* path);
// "ZEP" and the id as eight upper-case hexadecimal digits.
std::string KitElementId(uint32_t id);
// The topic record of the page being written, or null.
const TopicRecord* CurrentBuiltTopic(const BuildContext* context);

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
