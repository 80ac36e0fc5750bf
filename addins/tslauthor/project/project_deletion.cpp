#include "addins/tslauthor/project/project_deletion.h"

#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/build_log_file.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/project/publishing_project_file.h"
#include "common/files/folder_clearing.h"
#include "common/files/folder_entries.h"
#include "common/files/file_checks.h"
#include "common/files/free_name_copy.h"
#include "common/files/kept_folders.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/settings/modbase_binding.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

void AddIfBelow(std::vector<std::string>* paths, const std::string& own, const std::string& path) {
  if (tsl::LiesBelow(path, own)) paths->push_back(path);
}

// The copies the add-in made in "Images" of a picture: a file there of the
// picture's name (or a numbered one) is the author's unless it holds the
// picture's bytes.
// "Images" not listed to its end may hold copies not seen: it is named
// with the reason, and the folder stays.
void AddCopiesOf(ProjectOwnPaths* paths, const std::string& images, const std::string& picture) {
  DWORD listing = ERROR_SUCCESS;
  for (std::string& copy : tsl::CopiesUnderFreeNames(picture, images, FileNameOf(picture), &listing))
    paths->files.push_back(std::move(copy));
  if (listing != ERROR_SUCCESS && paths->untold.empty()) {
    paths->untold = images;
    paths->untoldError = listing;
  }
}

// The pictures of the project's gallery (copied into "Images" as an
// author inserts them), through every level of its content.
void AddGalleryPictures(ProjectOwnPaths* paths, const std::string& images, RecordNode* first) {
  for (RecordNode* item = first; item; item = item->next) {
    if (item->type == REC_CATALOGUE_ITEM && (item->flags & ITEM_GALLERY_IMAGE) && ItemOf(item)->href[0])
      AddCopiesOf(paths, images, ItemOf(item)->href);
    AddGalleryPictures(paths, images, item->child);
  }
}

bool Listed(const std::vector<std::string>& paths, const std::string& path) {
  for (const std::string& listed : paths)
    if (EqualNoCase(listed, path)) return true;
  return false;
}

// The first thing in `folder` that is not the project's (as listed) nor
// `skipped` into *path, left empty when there is none. ERROR_SUCCESS when
// one was found or the folder was listed to its end; else the system's
// reason why the listing stopped: what came after was not seen.
[[nodiscard]] DWORD FirstNotOwn(const std::string& folder, const ProjectOwnPaths& paths, const std::string& skipped,
                                std::string* path) {
  path->clear();
  const DWORD listing = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") return true;
    const std::string each = folder + "\\" + name;
    if (Listed(paths.files, each) || Listed(paths.folders, each) || EqualNoCase(each, skipped)) return true;
    *path = each;
    return false;
  });
  // A folder that is gone holds nothing.
  return listing == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : listing;
}

}  // namespace

std::string ProjectOwnFolder(RecordNode* entry) {
  const CatalogueTree* tree = entry ? EntryOf(entry)->catalogue : nullptr;
  if (!tree) return std::string();
  const std::string file = EntryOf(entry)->path;
  const std::string projects = OptionFolder("CompanyProjects");
  const std::string name = BaseNameOf(file);
  if (projects.empty() || !EqualNoCase(FolderOf(file), projects) || !tsl::IsSafeFileName(name)) return std::string();
  const std::string own = projects + "\\" + name;
  return EqualNoCase(tree->directory, own) ? own : std::string();
}

bool IsOwnDocumentFile(RecordNode* document, const std::string& own) {
  if (!document || own.empty()) return false;
  const std::string path(FieldText(ItemOf(document)->href));
  const std::string made = own + "\\" + std::string(FieldText(ItemOf(document)->name)) + ".doc";
  return EqualNoCase(path, made) && tsl::LiesBelow(path, own);
}

ProjectOwnPaths ProjectOwnPathsIn(RecordNode* entry, const std::string& own) {
  ProjectOwnPaths paths;
  const std::string name = EntryOf(entry)->name;
  // The build's publishing project, and not an author's file of its name.
  const std::string publishing = own + "\\" + name + ".tsl";
  switch (ReadPublishingProjectFile(publishing, &paths.untoldError)) {
    case PublishingProjectFile::kProject:
      paths.files.push_back(publishing);
      break;
    case PublishingProjectFile::kUnopened:
      paths.untold = publishing;
      break;
    case PublishingProjectFile::kNoReader: {
      paths.untold = publishing;
      const std::string problem = tsl::ModbaseFolderProblem(Instance());
      paths.untoldReason = problem.empty()
                               ? AuthorText(IDS_AUTHOR_NO_MODBASE_TO_TELL, tsl::ModbaseFolder(Instance()).c_str())
                               : AuthorText(IDS_AUTHOR_NO_MODBASE_TO_TELL_WHY, problem.c_str());
      break;
    }
    case PublishingProjectFile::kAbsent:
    case PublishingProjectFile::kNotProject:
      break;
  }
  // The build's log, and not an author's file of its name.
  const std::string log = own + "\\" + name + ".log";
  if (IsBuildLogFile(log)) paths.files.push_back(log);
  for (RecordNode* document = entry->child; document; document = document->next) {
    // An author's file the project lists stays, and what Word saved from
    // it with it: that cannot be told from the author's own pages.
    if (!IsOwnDocumentFile(document, own)) {
      const std::string path(FieldText(ItemOf(document)->href));
      if (!tsl::LiesBelow(path, own) && tsl::IsExistingFile(path)) {
        const std::string full = tsl::FullPath(path.c_str());
        paths.keptOutside.push_back(full.empty() ? path : full);
      }
      continue;
    }
    const std::string path = ItemOf(document)->href;
    paths.files.push_back(path);
    paths.files.push_back(MarkerPathOf(path));
    // What Word saved from the document for the build: its page and the
    // folder of the page's pictures.
    const std::string stem = FolderOf(path) + "\\" + BaseNameOf(path);
    paths.files.push_back(stem + ".htm");
    paths.folders.push_back(stem + "_files");
  }
  const CatalogueTree* tree = EntryOf(entry)->catalogue;
  const std::string output = tree && tree->htmldir[0] ? std::string(tree->htmldir) : own + "\\Output files";
  if (tsl::LiesBelow(output, own) && FolderExists(output) && tsl::HoldsOnlyBuildOutput(output.c_str()))
    paths.folders.push_back(output);
  const std::string images = own + "\\Images";
  // Without the program folder its pictures' copies cannot be told from
  // the author's own pictures: they stay.
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  for (const char* arrow : {tsl::runtime::kBlockExpanded, tsl::runtime::kBlockCollapsed})
    if (program.found()) AddCopiesOf(&paths, images, program.File(arrow));
  if (tree) AddGalleryPictures(&paths, images, tree->lists[CATALOGUE_CONTENT]);
  std::vector<std::string> below;
  for (const std::string& file : paths.files) AddIfBelow(&below, own, file);
  paths.files = std::move(below);
  return paths;
}

ProjectFolderPlan PlanProjectFolderDeletion(RecordNode* entry, const std::string& own) {
  ProjectFolderPlan plan;
  plan.own = own;
  std::vector<std::string> options;
  for (const char* option : {"CompanyProjects", "CompanyContent", "CompanyCatalogs", "DepartmentCatalogs", "ProgramDir"})
    options.push_back(OptionFolder(option));
  plan.refused = !tsl::FolderMayBeDeletedWhole(own, options, &plan.notSeenWhole);
  if (!plan.refused) plan.paths = ProjectOwnPathsIn(entry, own);
  return plan;
}

ProjectFolderDeletion DeleteProjectOwnPaths(const ProjectFolderPlan& plan) {
  ProjectFolderDeletion result;
  const std::string& own = plan.own;
  if (plan.refused) {
    result.outcome = plan.notSeenWhole ? ProjectFolderDeletion::kNotSeen : ProjectFolderDeletion::kRefused;
    result.path = own;
    return result;
  }
  const ProjectOwnPaths& paths = plan.paths;
  auto failed = [&](const std::string& path, DWORD error, const std::string& reason = std::string()) {
    if (result.outcome == ProjectFolderDeletion::kNotWhole) return;
    result.outcome = ProjectFolderDeletion::kNotWhole;
    result.path = path;
    result.error = error;
    result.reason = reason;
  };
  for (const std::string& file : paths.files) {
    if (!tsl::PathExists(file)) continue;
    if (!tsl::DeleteFileAt(file.c_str())) failed(file, GetLastError());
  }
  for (const std::string& folder : paths.folders) {
    if (!FolderExists(folder)) continue;
    SetLastError(ERROR_SUCCESS);
    if (!DeleteDirectory(folder.c_str())) failed(folder, GetLastError() ? GetLastError() : ERROR_DIR_NOT_EMPTY);
  }
  if (!paths.untold.empty()) failed(paths.untold, paths.untoldError, paths.untoldReason);
  if (result.outcome == ProjectFolderDeletion::kNotWhole) return result;
  // Folders the suite made go once empty; one holding anything stays, and
  // the removal's refusal is the answer wanted then.
  const std::string images = own + "\\Images";
  for (const std::string& folder : {images, own})
    if (FolderExists(folder)) (void)tsl::RemoveFolder(folder.c_str());
  if (FolderExists(own)) {
    result.outcome = ProjectFolderDeletion::kKept;
    // A folder the system stopped listing before anything not the
    // project's came is not said to hold nothing else: it is named.
    for (const std::string& folder : {own, images}) {
      const DWORD listing = FirstNotOwn(folder, paths, folder == own ? images : std::string(), &result.path);
      if (!result.path.empty()) break;
      if (listing != ERROR_SUCCESS) {
        result.outcome = ProjectFolderDeletion::kNotListed;
        result.path = folder;
        result.error = listing;
        break;
      }
    }
    if (result.path.empty()) result.path = own;
  }
  return result;
}

}  // namespace author
