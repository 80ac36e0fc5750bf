// A deleted catalogue's own files in its component folder.
#include "apps/designer/catalogue_components.h"

#include <algorithm>
#include <cstring>

#include "apps/designer/organizer.h"
#include "common/files/file_checks.h"
#include "common/files/kept_folders.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_file.h"
#include "common/text/text_compare.h"

namespace designer {

namespace {

// Only a file below the folder (no "..", no other drive) may go with the
// catalogue.
bool IsBelow(const std::string& path, const std::string& folder) { return tsl::LiesBelow(path, folder); }

void Add(std::vector<std::string>* files, const std::string& components, const char* path) {
  if (!path[0] || !IsBelow(path, components)) return;
  for (const std::string& known : *files)
    if (EqualNoCase(known.c_str(), path)) return;
  files->push_back(path);
}

void Collect(std::vector<std::string>* files, const std::string& components, int list, const RecordNode* first) {
  for (const RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_CATALOGUE_ITEM) {
      const auto* data = RecordData<CatalogueItemData>(const_cast<RecordNode*>(record));
      Add(files, components, data->online);
      Add(files, components, data->image);
      // A property's value is a file only where the record says so.
      if (list != CATALOGUE_PROPERTIES || (record->flags & ITEM_FILE_PROPERTY)) Add(files, components, data->href);
    }
    Collect(files, components, list, record->child);
  }
}

// The folders of the deleted files up to `components`, deepest first, go
// when nothing is left in them: the removal refuses a folder holding
// anything, as meant. An empty folder no delete emptied is not touched.
void RemoveEmptiedFolders(const std::vector<std::string>& deleted, const std::string& components) {
  std::vector<std::string> folders;
  for (const std::string& file : deleted) {
    for (std::string at = file.substr(0, file.find_last_of('\\')); at.size() > components.size();
         at.resize(at.find_last_of('\\')))
      folders.push_back(at);
  }
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& folder : folders) (void)tsl::RemoveFolder(folder.c_str());
  // The folder itself is the catalogue's by its name, unless it is one the
  // system or the suite keeps.
  if (ComponentFolderIsOwn(components)) (void)tsl::RemoveFolder(components.c_str());
}

}  // namespace

std::string ComponentFolderOf(const std::string& catalogue) { return tsl::WithoutExtension(catalogue); }

bool ComponentFolderIsOwn(const std::string& components) {
  if (components.empty() || tsl::IsRootOrEmpty(components) || IsSharedContentFolder(components)) return false;
  std::vector<std::string> options;
  for (const char* option : {"GlobalCatalogs", "CompanyCatalogs", "DepartmentCatalogs", "CompanyContent", "CompanyProjects"}) {
    char folder[MAX_PATH] = "";
    if (ReadOptionPath(folder, sizeof folder, option) && folder[0]) options.push_back(folder);
  }
  return tsl::FolderMayBeDeletedWhole(components, options);
}

ComponentList ComponentFilesOf(HINSTANCE instance, CallbackTable* table, const std::string& catalogue,
                               const std::string& components, std::vector<std::string>* files) {
  files->clear();
  CatalogueTree* tree = nullptr;
  CatalogueReadProblem problem;
  ComponentList known = ReadCatalogueFileChecked(nullptr, instance, &tree, catalogue.c_str(), &problem)
                            ? ComponentList::kKnown
                            : ComponentList::kUnreadable;
  if (known == ComponentList::kKnown) {
    for (int list = 0; list < static_cast<int>(std::size(tree->lists)); ++list)
      Collect(files, components, list, tree->lists[list]);
    // A window layout's own files lie in a folder of their own beside its
    // project, which the catalogue does not name: its project does.
    for (RecordNode* layout = tree->lists[CATALOGUE_LAYOUTS]; layout && known == ComponentList::kKnown;
         layout = layout->next) {
      const char* project = RecordData<CatalogueItemData>(layout)->href;
      if (layout->type != REC_CATALOGUE_ITEM || !IsBelow(project, components) || !tsl::IsExistingFile(project)) continue;
      std::vector<std::string> inner;
      if (!table) known = ComponentList::kNeedsModbase;
      else if (!LayoutProjectFiles(table, project, &inner)) known = ComponentList::kUnreadable;
      for (const std::string& file : inner) Add(files, components, file.c_str());
    }
  }
  FreeCatalogueTree(&tree);
  if (known != ComponentList::kKnown) files->clear();
  return known;
}

std::vector<NotDeleted> DeleteComponentFiles(const std::vector<std::string>& files, const std::string& components) {
  std::vector<NotDeleted> failed;
  std::vector<std::string> deleted;
  for (const std::string& file : files) {
    if (!IsBelow(file, components) || !tsl::PathExists(file)) continue;
    if (tsl::DeleteFileAt(file.c_str())) deleted.push_back(file);
    else failed.push_back({file, GetLastError()});
  }
  if (tsl::PathExists(components)) RemoveEmptiedFolders(deleted, components);
  return failed;
}

}  // namespace designer
