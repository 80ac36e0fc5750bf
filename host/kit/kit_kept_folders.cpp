// The folders a kit build must never clear: besides the program's, every
// folder the kit project reads from. A kit project keeps its documents and
// pictures in folders of their own below the project's (the output folder
// may lie there too), so each of them is named, not only the project's.
#include <string>
#include <vector>

#include "common/paths/path_parts.h"
#include "common/paths/url_path.h"
#include "host/build_driver/build_driver.h"
#include "host/kit/kit_project_build.h"
#include "host/modbase_internal.h"

using namespace modbase;

namespace {

// The standard subfolders of a kit project, which hold what the author
// added to it even when no record names a file there yet.
constexpr const char* kProjectSubfolders[] = {"Documents", "Images", "Multimedia", "Baggage"};

struct KeptFolderWalk {
  const char* projectPath;
  std::vector<std::string>* folders;

  void AddFileFolder(const char* path, size_t size) {
    const std::string file(path, tsl::BoundedLength(path, size));
    if (!file.empty()) folders->push_back(tsl::DocumentFolder(tsl::AbsolutePathFrom(projectPath, file).c_str()));
  }
  template <size_t N>
  void Add(const char (&path)[N]) {
    AddFileFolder(path, N);
  }

  void AddFilesOf(const RecordNode* record) {
    switch (record->type) {
      case REC_ZEP_DOCUMENT: Add(RecordData<ZepDocumentData>(record)->href); break;
      case REC_ZEP_PICTURE: Add(RecordData<ZepPictureData>(record)->file); break;
      case REC_ZEP_BUTTON: {
        const auto* button = RecordData<ZepButtonData>(record);
        Add(button->up);
        Add(button->over);
        Add(button->down);
        break;
      }
      case REC_ZEP_LINK: {
        const auto* link = RecordData<ZepLinkData>(record);
        Add(link->show);
        Add(link->hide);
        break;
      }
      case REC_ZEP_BAGGAGEFILE: Add(RecordData<ZepBaggageFileData>(record)->href); break;
      case REC_ZEP_HEADERFILE: Add(RecordData<ZepHeaderFileData>(record)->href); break;
      case REC_ZEP_SLAVEFILE: Add(RecordData<ZepSlaveFileData>(record)->href); break;
      case REC_ZEP_MASTERSLAVE: Add(RecordData<ZepMasterSlaveData>(record)->href); break;
      case REC_STYLESHEET: Add(RecordData<StylesheetData>(record)->src); break;
      default: break;
    }
  }

  // The records of a list with their children and property records.
  void Visit(const RecordNode* first) {
    for (const RecordNode* record = first; record; record = record->next) {
      AddFilesOf(record);
      Visit(record->child);
      for (const RecordNode* property = record->properties; property; property = property->properties) {
        AddFilesOf(property);
        Visit(property->child);
      }
    }
  }
};

}  // namespace

namespace modbase {

std::vector<std::string> KitKeptFolders(const RecordNode* project, const char* projectPath) {
  std::vector<std::string> folders = ProgramFolders();
  const std::string projectFolder = tsl::DocumentFolder(projectPath);
  if (!projectFolder.empty()) {
    folders.push_back(projectFolder);
    for (const char* name : kProjectSubfolders) folders.push_back(projectFolder + "\\" + name);
  }
  KeptFolderWalk walk{projectPath, &folders};
  walk.Visit(project);
  std::erase(folders, std::string());
  return folders;
}

}  // namespace modbase
