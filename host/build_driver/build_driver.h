// The publishing build: modbase's internal proc runs it for EXTM_BUILD. It
// collects the input documents of the contents layout, fills the build
// context and its services, and drives the engine, the footers and the
// input procs through two passes over the documents.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/files/page_write_behind.h"
#include "common/paths/path_parts.h"
#include "convert/shared/conversion.h"
#include "host/build_driver/build_page_sweep.h"
#include "interfaces/modbase.h"

// An input document (REC_INPUT_DOCUMENT) stands for a toc-item; the input
// tree mirrors the contents layout.
struct InputDocumentData {
  RecordNode* tocItem;
};

namespace modbase {

// EXTM_BUILD with p1 0: the whole publishing build of the project at path.
void BuildPublishingProject(const char* projectPath);

// The input tree of the sibling chain starting at node, appended under
// parent in *head.
void CollectInputDocuments(RecordNode** head, RecordNode* parent, RecordNode* node);
// One pass over the input documents; 1 when no error has been reported.
[[nodiscard]] int RunTopicPass(RecordNode* node, BuildContext* context, RecordNode** contentsHead,
                               RecordNode* contentsParent);

// Projects being read while the input is collected; paths are kept in
// their full form, so that one project named two ways is one entry.
void AddOpenProject(const char* path);
bool FindOpenProject(const char* path);
void RemoveOpenProject(const char* path);
// Included projects' toc-item lists, kept until the build ends; what
// their items share with the owner toc-item stays the owner's.
void KeepIncludedProject(RecordNode* list, RecordNode* owner);
// The toc-item lists of the projects included so far in this build.
std::vector<RecordNode*> IncludedProjectLists();
void ReleaseBuildLists();

// A build context for the global properties (zeroed, services filled) with
// the conversion that goes with it for as long as it lives; every list it
// holds is freed with it. Whoever runs the build holds one and hands the
// conversion to the converter.
class OwnedBuildContext {
 public:
  OwnedBuildContext(RecordNode* global, ModuleEntry* engine, const char* projectPath);
  ~OwnedBuildContext();
  OwnedBuildContext(const OwnedBuildContext&) = delete;
  OwnedBuildContext& operator=(const OwnedBuildContext&) = delete;

  // Null when no context could be made.
  BuildContext* get() const { return context_; }
  Conversion& conversion() { return conversion_->get(); }

  // The build's new topic pages are written from here on by writers of
  // this build's own, while the build goes on.
  void WritePagesBehind();
  // Every page handed to the writers is in place (`stopped`: a build that
  // ends early drops those not begun), and each that failed is reported;
  // false when one did. Called before anything reads, lists or sweeps the
  // pages.
  [[nodiscard]] bool CollectWrittenPages(bool stopped);

 private:
  BuildContext* context_ = nullptr;
  std::unique_ptr<ConversionOwner> conversion_;
  std::unique_ptr<tsl::PageWriteBehind> pageWriter_;
};
// The steps before the first document: EXTM_SETUP to the engine, the
// letter buckets, word characters and stop words, EXTM_PREPARE to the
// engine and the footers, and the home page's name taken before any topic
// is named (an old page of that name deleted).
void PrepareBuild(BuildContext* context, Conversion& conversion, GlobalPropertiesData* settings,
                  const char* projectPath);
// The per-document part of the context zeroed for the next document.
void ResetDocumentState(BuildContext* context);
// A "file:" address of the contents: the file copied into the output's
// "Execute" folder and the address turned into its output link.
void CopyLinkedFile(BuildContext* context, char* url, size_t size);

// Sends the message to every footer proc, in module-list order.
void SendToFooters(BuildContext* context, UINT message, WPARAM p1, LPARAM p2);
// 1 when a stylesheet of the global settings asks for an XSL step and its
// file exists.
int HasXslTransform(RecordNode* globalProperties);
// Level-10 topics from the loose list into the glossary list, longest
// title first, equal lengths in alphabetical order.
void SortGlossaryTopics(BuildContext* context);
void CopyBaggageFiles(BuildContext* context);
[[nodiscard]] int CopyBaggageFile(BuildContext* context, const char* source, const char* subfolder);
// The numbers of the bookmarks named in the project's context-id header.
void ReadHelpContextMap(BuildContext* context);
void LoadStopWords(BuildContext* context, Conversion& conversion);
// The word characters of the full-text search, from the first locale file
// found; one that cannot be read is a warning with its path and reason.
void LoadWordCharacters(BuildContext* context, const char* projectPath);

// Stores modbase's services in slots 29 to 53 and points the topic
// writer's reports at the host.
void FillBuildServices(BuildContext* context);

// The global-properties record's own record of a type: a property first,
// else a child.
RecordNode* FindOwnRecord(RecordNode* record, int type);
// A zeroed record of the type with size bytes of data, from the pool.
RecordNode* NewBuildRecord(int16_t type, size_t size);

// The output folder a build of the project at projectPath writes to: src,
// resolved against the project's folder when it is relative, or "Output
// files" beside the project when it is empty; without a trailing
// separator.
std::string OutputFolderFor(const char* src, const char* projectPath);
// False, reported as an error naming the folder, when the settings' output
// folder still holds a folder macro ("%base%" of a project whose path made
// it too long to fill in when read): a build that went on would make a
// folder of that name.
[[nodiscard]] bool OutputFolderExpanded(const GlobalPropertiesData* settings);
// Where a build writes and where its site ends up, each with a trailing
// backslash. They differ when the settings ask for the output to be
// cleared first: the build then writes a whole new site into a hidden
// folder beside the old one, which stays in place until the new one is
// complete and then takes it in (FinishOutputFolder).
struct PreparedOutput {
  std::string writeTo;  // empty when the build cannot go on (reported)
  std::string site;
  bool clearing = false;
  // Folded paths below the site of the files no build made there
  // (FilesNoBuildMade). A build that does not clear its output writes
  // beside it when there are any, and puts its site in place only where
  // it replaces none of them.
  std::set<std::string> foreign;
  // When the build began, as a file time (NoteBuildWriting).
  ULONGLONG start = 0;
  // The folder whose pages the build's page sweep looks after: the site
  // itself where the build writes beside an author's output, since its
  // earlier pages stay there.
  const std::string& swept() const { return !clearing && writeTo != site ? site : writeTo; }
};
// The output folder of the settings (OutputFolderFor), created and, when
// this build made it or is to clear it, marked as a build's output; a
// folder ClearingRefused refuses to clear stops the build. What a cleared
// build stopped at the wrong moment left beside the folder is mended
// first. The folder written to is also stored in src.
PreparedOutput PrepareOutputFolder(GlobalPropertiesData* settings, const char* projectPath,
                                   const std::vector<std::string>& kept);
// After the build: for a cleared output, a completed build's new site is
// moved into the output file by file, each over its namesake, and then
// what the old site held and the new one lacks goes, except the top-level
// entries `carried` names (with what they hold) and names beginning with a
// dot; the new folder goes. A build that did not complete leaves the old
// site as it was and its new folder goes. src names the site again.
void FinishOutputFolder(GlobalPropertiesData* settings, const PreparedOutput& output, bool completed,
                        const std::function<bool(const std::string& name, bool directory)>& carried = {});
// The end of a build's output, in its order: for a build that wrote into
// its output, the page sweep (FinishPageSweep with sweepCompleted) and
// the new site's merge (FinishOutputFolder with completed); for one that
// wrote beside an output holding files no build made, the check that its
// new site replaces none of them (each that it would is reported as an
// error naming the folder and the file, and nothing is put in place), the
// merge without removing anything, then the page sweep of the output.
// The output is then done with (writeTo empties).
void FinishBuildOutput(GlobalPropertiesData* settings, PreparedOutput* output, const PageSweep& sweep,
                       bool sweepCompleted, bool completed, const std::vector<std::string>& listed,
                       const std::function<bool(const std::string& name, bool directory)>& carried = {});
// Creates the missing folders above the folder (not the folder itself),
// each marked as a build's output: a slave's output lies in its master's,
// which the slave's build may be the first to make.
void MakeParentFolders(const std::string& folder);
// The program's folders: modbase's own and the ProgramDir option's.
std::vector<std::string> ProgramFolders();
// The folders a publishing build must never clear: the program's, the
// project's, and those of the documents of the contents layouts (the
// project's and its included projects').
std::vector<std::string> KeptFolders(const char* projectPath, const std::vector<RecordNode*>& layouts);
// Whether the folder must not be cleared (tsl::MayClearFolder with the
// folders to keep); true with an error reported that names the root, the
// kept folder it is or holds, or the foreign files it holds.
bool ClearingRefused(const std::string& folder, const std::vector<std::string>& kept);
// The home page name and the page extension checked as plain names (a
// name that is not one becomes "default", an extension ".htm", reported
// when report is set), and the longest file name kept within 8 to 256.
void CheckOutputNames(GlobalPropertiesData* settings, bool report);
// The full, long form of a path for comparisons; the path itself when it
// cannot be resolved.
std::string FullPathOf(const char* path);
// Whether the relative path stays inside the folder it is taken from
// (the common library's check).
using tsl::StaysInside;

}  // namespace modbase
