// What deleting a company project takes from the project's own folder:
// only what the suite made there for the project. An author may keep files
// of their own in that folder (notes, a spreadsheet, an old site); those
// stay, and so does the folder while anything is left in it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "interfaces/records.h"

namespace author {

// The project's own folder, "<CompanyProjects>\<name>" beside its file:
// only for a project file in the company projects folder, under a name
// that names one folder there, whose catalogue (loaded) gives that folder
// as the project's directory. Empty otherwise: what a project file from
// elsewhere says its folder is does not count, since it could name any.
std::string ProjectOwnFolder(RecordNode* entry);

// Whether the document's file is one the add-in made for the project whose
// own folder is `own`: it lies there under the document's title with
// ".doc", where the author wizard creates documents (a rename moves the
// file and the title together). Any other file a project lists (beside
// its own, in a folder below it, anywhere) is the author's.
bool IsOwnDocumentFile(RecordNode* document, const std::string& own);

// The project's own paths in its folder `own`, for a loaded project entry:
// its own documents (IsOwnDocumentFile) with their markers, the pages and
// picture folders Word saved from them, the build's publishing project when it is
// one, and its log, its output folder when that holds nothing but a
// build's output, and the pictures the add-in copied into "Images" for
// its gallery and blocks.
struct ProjectOwnPaths {
  std::vector<std::string> files;
  std::vector<std::string> folders;  // deleted with everything in them
  // The file under the publishing project's name when it could not be
  // told from an author's (held by another program, or no modbase to read
  // it), or "Images" when the system stopped listing it midway (copies of
  // the gallery's pictures may lie beyond), with the system's code or else
  // the reason.
  std::string untold;
  DWORD untoldError = ERROR_SUCCESS;
  std::string untoldReason;
  // The files of listed documents that lie outside `own` (the author's,
  // IsOwnDocumentFile): they stay, and the author is told which.
  std::vector<std::string> keptOutside;
};
ProjectOwnPaths ProjectOwnPathsIn(RecordNode* entry, const std::string& own);

struct ProjectFolderDeletion {
  enum Outcome {
    kDeleted,    // everything went, the folder too
    kRefused,    // a folder the system keeps for the user, or one holding
                 // such a folder or an Options folder: nothing was touched
    kNotSeen,    // the folder could not be listed to its end, so whether
                 // it holds such a folder is not known: nothing was touched
    kKept,       // the project's own went; `path` is not the project's
    kNotListed,  // the project's own went; the folder stays, and `path`, it
                 // or its "Images", could not be listed to its end for the
                 // system's `error` before anything not the project's came
    kNotWhole,   // `path` of the project's could not go, for `reason`,
                 // else for the system's `error`
  } outcome = kDeleted;
  std::string path;
  DWORD error = ERROR_SUCCESS;
  std::string reason;
};
// What deleting the project does in its own folder, known before anything
// is deleted: whether the folder may be touched at all, and its own paths.
struct ProjectFolderPlan {
  std::string own;
  bool refused = false;
  bool notSeenWhole = false;  // refused since not listed to its end
  ProjectOwnPaths paths;
};
ProjectFolderPlan PlanProjectFolderDeletion(RecordNode* entry, const std::string& own);

// Deletes the plan's own paths, then the "Images" folder and the own
// folder itself once they are empty.
ProjectFolderDeletion DeleteProjectOwnPaths(const ProjectFolderPlan& plan);

}  // namespace author
