// The steps of a kit build inside modbase (host/kit_build.h has what other
// modules call): the build itself, the names of the kit's topic pages,
// master and slave projects, and the contents tree of the kit's topics.
#pragma once

#include <map>
#include <string>

#include "host/modbase.h"

namespace modbase {

// EXTM_BUILD with a kit project: the whole build. With previewTopic set,
// only that topic is built and every other page is a placeholder.
void BuildKitProject(RecordNode* project, const char* projectPath, RecordNode* previewTopic);
// The output path of a kit topic's page (made unique in the context's
// names); a context-string or fixed name that had to change is reported
// when report is set.
std::string KitTopicPath(BuildContext* context, const RecordNode* kitTopic, bool report);
// The master project file the kit project names, or empty.
std::string MasterProjectPath(const RecordNode* project);
// Topic options of a topic style's flags.
int TopicOptionsOfStyle(const RecordNode* style);

// The style class record made for each topic style of the build.
using KitStyleClasses = std::map<const RecordNode*, RecordNode*>;
// Topic records for the kit's topics: level-1 topics into the contents,
// the others onto the loose-topic list.
void BuildKitContentsTree(BuildContext* context, RecordNode** contentsHead,
                          const KitStyleClasses& classes);
// A keyword of the index type ("", "A", "F") on the topic record.
void AddTopicKeyword(BuildContext* context, RecordNode* topic, const char* keyword,
                     const char* indexType);

// Reads the master and slave projects and takes the master's settings;
// false when an error was reported.
bool ResolveMasterProject(BuildContext* context, RecordNode* project, const char* projectPath);
// Empties the output folder of a kit project, keeping what its slave
// projects built there.
void ClearKitOutputFolder(RecordNode* project, const std::string& folder);

// After a full build: unused records go, counters follow what is kept,
// topics no document holds are reported.
void TidyKitProject(BuildContext* context, RecordNode* project);

// The tab bars' pages start over in each build.
void ResetKitTabPages();

}  // namespace modbase
