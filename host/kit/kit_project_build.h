// The steps of a kit build inside modbase (host/kit/kit_build.h has what other
// modules call): the build itself, the names of the kit's topic pages,
// master and slave projects, and the contents tree of the kit's topics.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/win/handles.h"
#include "interfaces/record_types.h"
#include "interfaces/modbase.h"

class Conversion;

namespace modbase {

// EXTM_BUILD with a kit project: the whole build. With previewTopic set,
// only that topic is built and every other page is a placeholder.
void BuildKitProject(RecordNode* project, const char* projectPath, RecordNode* previewTopic);
// The output path of a kit topic's page (made unique in the context's
// names, short enough to be written whole); a context-string or fixed name
// that had to change is reported when report is set. Empty when the
// page's folder leaves no room for its name, an error when report is set.
std::string KitTopicPath(BuildContext* context, Conversion& conversion, const RecordNode* kitTopic, bool report);
// EXTM_SETUPBUILDCONTEXT: every kit topic's page as a build would name it
// (ZepTopicData::page), without building; the output settings' defaults
// stay in the project's zepcompilers record.
void NameKitTopicFiles(RecordNode* project, const char* projectPath);
// The kit topic (238 or 252) keeps the path of its page.
void SetKitTopicPage(RecordNode* topic, const std::string& path);
// The defaults a kit build gives empty output settings: the project's
// folder with "Output files", size 256 when out of 8-256, "default", ".htm".
void ApplyKitDefaults(ZepCompilersData* settings, const std::string& projectPath);
// The kit's output settings as global properties, with the defaults of a
// kit build (the output folder without a trailing backslash).
void TakeOutputSettings(GlobalPropertiesData* settings, const RecordNode* compilers,
                        const char* projectPath);
// The project's window-layout record (zepcompiler) of the engine, or null.
RecordNode* EngineSettingsRecord(const RecordNode* project, int module, int item);
// A slave's master's output settings (its zepcompilers record with the
// engines' settings below it), read through the kit's reader with the
// defaults of a kit build filled in; null when the project names no master
// or the master cannot be read. The caller frees the record.
RecordNode* ReadMasterOutputSettings(const RecordNode* project);
// A slave builds with its master's output settings and engine, into the
// folder named after the slave's project file in the master's output
// (without a trailing backslash).
void TakeMasterOutputSettings(GlobalPropertiesData* settings, const RecordNode* masterOptions,
                              const char* projectPath);
// The topic the kit asks a preview of (the project's previewTopic when it
// is a topic of the project's own tree), or null for a full build.
RecordNode* PreviewTopicOf(const RecordNode* project);
// A preview's start: the topics counted for its progress entry (pushed)
// and the placeholder pages' style rules added.
void StartPreview(BuildContext* context);
// In a preview build: the page that stands in for a topic (a topic record
// of the contents) the preview leaves out.
void WritePreviewPlaceholder(BuildContext* context, Conversion& conversion, RecordNode* topic);
// TslZep.dll from modbase's own folder (never from the current folder, a
// document's inside Word), or none.
tsl::LibraryHandle LoadKitLibrary();
// A project file's name without folder and extension: the subfolder of the
// master's output a slave builds into.
std::string FileBaseName(const std::string& path);
// The master project file the kit project names, or empty.
std::string MasterProjectPath(const RecordNode* project);
// Topic options of a topic style's flags.
int TopicOptionsOfStyle(const RecordNode* style);
// The lines of the style's title area (1 to 5); 0 without a topic style.
int TitleLinesOfStyle(const RecordNode* style);

// The style class record made for each topic style of the build.
using KitStyleClasses = std::map<const RecordNode*, RecordNode*>;
// Topic records for the kit's topics: level-1 topics into the contents,
// the others onto the loose-topic list.
void BuildKitContentsTree(BuildContext* context, Conversion& conversion, RecordNode** contentsHead,
                          const KitStyleClasses& classes);
// A keyword of the index type ("", "A", "F") on the topic record.
void AddTopicKeyword(BuildContext* context, Conversion& conversion, RecordNode* topic, const char* keyword,
                     const char* indexType);

// Reads the master and slave projects and takes the master's settings;
// false when an error was reported.
bool ResolveMasterProject(BuildContext* context, RecordNode* project, const char* projectPath);
// The folders a kit build must never clear: the program's, the project's
// with its standard subfolders, and the folders of every file the project
// names (documents, pictures, button and link images, shipping files,
// header files, style sheets, master and slave projects).
std::vector<std::string> KitKeptFolders(const RecordNode* project, const char* projectPath);
// What a cleared output of a kit project keeps of its old top level: what
// its slave projects built there, and the "Execute" folder.
std::function<bool(const std::string& name, bool directory)> KeptInKitOutput(RecordNode* project);

// After a full build: unused records go, counters follow what is kept,
// topics no document holds are reported.
void TidyKitProject(BuildContext* context, RecordNode* project);

// The tab bars' pages start over in each build.
void ResetKitTabPages();

}  // namespace modbase
