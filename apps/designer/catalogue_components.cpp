// A deleted catalogue's own files in its component folder.
#include "apps/designer/catalogue_components.h"

#include <cstring>

#include "apps/designer/organizer.h"
#include "common/files/kept_folders.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/win/handles.h"
#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_file.h"

namespace designer {

namespace {

// Whether `path` lies below `folder` (no "..", no other drive): only such
// a file may go with the catalogue.
bool IsBelow(const std::string& path, const std::string& folder) {
  const std::string inside = folder + "\\";
  return path.size() > inside.size() &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path.c_str(), static_cast<int>(inside.size()),
                        inside.c_str(), static_cast<int>(inside.size())) == CSTR_EQUAL &&
         tsl::StaysInside(std::string_view(path).substr(inside.size()));
}

void Add(std::vector<std::string>* files, const std::string& components, const char* path) {
  if (!path[0] || !IsBelow(path, components)) return;
  for (const std::string& known : *files)
    if (lstrcmpiA(known.c_str(), path) == 0) return;
  files->push_back(path);
}

void Collect(std::vector<std::string>* files, const std::string& components, int list, const RecordNode* first) {
  for (const RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_CATALOGUE_ITEM) {
      const auto* data = RecordData<CatalogueItemData>(const_cast<RecordNode*>(record));
      Add(files, components, data->online);
      Add(files, components, data->image);
      // A property's value is a file only where the record says so.
      if (list != CATALOGUE_PROPERTIES || (record->flags & CATALOGUE_PROPERTY_FILE)) Add(files, components, data->href);
    }
    Collect(files, components, list, record->child);
  }
}

// Removes the folders below `folder` that hold nothing, deepest first,
// then `folder` when it is empty then. A folder with anything in it stays.
void RemoveEmptyFolders(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  {
    tsl::FindHandle search(tsl::FindFirstEntry((folder + "\\*").c_str(), &entry));
    if (search) {
      do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && strcmp(entry.cFileName, ".") != 0 &&
            strcmp(entry.cFileName, "..") != 0)
          RemoveEmptyFolders(folder + "\\" + entry.cFileName);
      } while (tsl::FindNextEntry(search.get(), &entry));
    }
  }
  (void)tsl::RemoveFolder(folder.c_str());  // refused while anything is in it, as meant
}

}  // namespace

bool ComponentFolderIsOwn(const std::string& components) {
  if (components.empty() || tsl::IsRootOrEmpty(components) || IsSharedContentFolder(components)) return false;
  std::vector<std::string> options;
  for (const char* option : {"GlobalCatalogs", "CompanyCatalogs", "DepartmentCatalogs", "CompanyContent", "CompanyProjects"}) {
    char folder[MAX_PATH] = "";
    if (ReadOptionPath(folder, sizeof folder, option) && folder[0]) options.push_back(folder);
  }
  return tsl::FolderMayBeDeletedWhole(components, options);
}

bool ComponentFilesOf(HINSTANCE instance, const std::string& catalogue, const std::string& components,
                      std::vector<std::string>* files) {
  files->clear();
  CatalogueTree* tree = nullptr;
  CatalogueReadProblem problem;
  const bool read = ReadCatalogueFileChecked(nullptr, instance, &tree, catalogue.c_str(), &problem) != 0;
  if (read) {
    for (int list = 0; list < static_cast<int>(std::size(tree->lists)); ++list)
      Collect(files, components, list, tree->lists[list]);
  }
  FreeCatalogueTree(&tree);
  return read;
}

std::vector<NotDeleted> DeleteComponentFiles(const std::vector<std::string>& files, const std::string& components) {
  std::vector<NotDeleted> failed;
  for (const std::string& file : files) {
    if (!IsBelow(file, components) || !tsl::PathExists(file)) continue;
    if (!tsl::DeleteFileAt(file.c_str())) failed.push_back({file, GetLastError()});
  }
  if (tsl::PathExists(components)) RemoveEmptyFolders(components);
  return failed;
}

}  // namespace designer
