/*
 * Works out where a project's master document goes and clears an earlier one out of the way.
 * Deleting is the last step, reached only when the path is a file, the project file exists, and
 * its document list was read and does not name that path. Each refusal ends in an empty string, so
 * a caller has to test for that before saving.
 */
#include "addins/tslauthor/project/master_document.h"

#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/author_state.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

// Whether the project file lists `path` among its documents. False too
// when the file cannot be read whole: the box then names it and its fault,
// and `*read` says so.
bool ListsDocument(HWND owner, const std::string& projectFile, const std::string& path, bool* read) {
  CatalogueTree* tree = nullptr;
  *read = ReadCatalogueFile(owner, Instance(), &tree, projectFile.c_str()) != 0;
  bool listed = false;
  // Both sides of the comparison go through FullLongPath, so that differing spellings of one file
  // do not hide a listed document and let it be deleted.
  const std::string wanted = tsl::FullLongPath(path.c_str());
  for (RecordNode* document = *read ? tree->lists[CATALOGUE_DOCUMENTS] : nullptr; document && !listed;
       document = document->next) {
    char href[MAX_PATH];
    lstrcpynA(href, RecordData<CatalogueItemData>(document)->href, sizeof(href));
    // Resolved in a local copy because the call rewrites its buffer; the tree's own href stays as
    // read.
    ResolveProjectPath(projectFile.c_str(), href, sizeof(href));
    listed = EqualNoCase(tsl::FullLongPath(href), wanted);
  }
  FreeCatalogueTree(&tree);
  return listed;
}

}  // namespace

std::string FreeMasterDocumentPath(HWND owner, const std::string& projects, const std::string& name) {
  const std::string path = projects + "\\" + name + "\\" + name + ".doc";
  const DWORD attributes = tsl::FileAttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return path;
  const std::string projectFile = projects + "\\" + name + ".tsp";
  // Starts true because only ListsDocument sets it, and the earlier branches skip that call. False
  // from ListsDocument is ambiguous, so `read` must be tested before the file counts as unlisted.
  bool read = true;
  UINT kept = 0;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) kept = IDS_AUTHOR_MASTER_NOT_OWN;
  else if (!FileExists(projectFile)) kept = IDS_AUTHOR_MASTER_NOT_OWN;
  else if (ListsDocument(owner, projectFile, path, &read)) kept = IDS_AUTHOR_MASTER_IS_DOCUMENT;
  else if (!read) return std::string();  // the reader's box said why
  if (kept) {
    ShowAuthorMessage(owner, kept, 0, MB_OK | MB_ICONERROR, path.c_str());
    return std::string();
  }
  if (tsl::DeleteFileAt(path.c_str())) return path;
  ShowAuthorMessage(owner, IDS_AUTHOR_MASTER_NOT_DELETED, 0, MB_OK | MB_ICONERROR, path.c_str(),
                    tsl::SystemErrorText(GetLastError()).c_str());
  return std::string();
}

}  // namespace author
