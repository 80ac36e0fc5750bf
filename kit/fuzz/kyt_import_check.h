// The import of a predecessor project taken over one input as the panel
// and the console import it, without a window: the kit's code runs in this
// process (this header brings the kit's state, so one source file of a
// program includes it). The old project's folder holds the files of a good
// project, its project file and its hypergraphics picture those of the
// input; the new project goes into an empty folder of its own. The oracle:
// the import either refuses the input with a reason and makes nothing, or
// it writes the new project, which reads back whole; either way every file
// of the old project is byte for byte as it was, and nothing is made
// beside them. Shared by the hand-run fuzzer and the seed run of the tests.
#pragma once

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "common/tests/support/folder_contents.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "kit/kit_internal.h"
#include "kit/kyt/kyt_import.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_sample_project.h"

namespace kytfuzz {

// The old project's file and its hypergraphics picture, by their names
// below its folder.
constexpr char kProjectName[] = "project.kyt";
constexpr char kPictureName[] = "docs\\map.shg";
// What parts one input into the project file and the picture after it; an
// input without it keeps the good project's picture.
constexpr char kPictureMark[] = "\r\n--docs\\map.shg--\r\n";

inline std::string JoinedInput(const std::string& project, const std::string& picture) {
  return project + kPictureMark + picture;
}

// Lays the sample out in folder (made here) with its hypergraphics
// picture, as an author's old project lies in its folder; false when a
// file of it could not be written.
inline bool LaySample(kytfix::Sample& sample, const std::string& folder) {
  sample.hotspots = true;
  if (!CreateDirectoryA(folder.c_str(), nullptr) || !CreateDirectoryA((folder + "\\docs").c_str(), nullptr)) return false;
  kytfix::WriteSampleProject(sample, folder);
  return tsltest::FileExists(folder + "\\" + kProjectName) && tsltest::FileExists(folder + "\\" + kPictureName) &&
         tsltest::FileExists(folder + "\\docs\\paper.gif");  // the last it writes
}

class ImportSession {
 public:
  // Starts the kit in this process; `old` holds the files of a good old
  // project by their names below its folder (FolderContents).
  ImportSession(const std::string& folder, std::map<std::string, std::string> old)
      : folder_(folder), old_(std::move(old)) {
    started_ = kittest::StartKitInProcess(host_, folder, folder + "\\Open.zep", NoSheet);
  }
  ~ImportSession() {
    kit::FreeProject(kit_, &project_);
    kit::FreeProject(kit_, &again_);
    kittest::StopKitInProcess();
  }
  ImportSession(const ImportSession&) = delete;
  ImportSession& operator=(const ImportSession&) = delete;

  bool started() const { return started_; }
  long imported() const { return imported_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    std::map<std::string, std::string> files = old_;
    const size_t mark = input.find(kPictureMark);
    files[kProjectName] = input.substr(0, mark);
    if (mark != std::string::npos) files[kPictureName] = input.substr(mark + strlen(kPictureMark));
    const std::string round = folder_ + "\\Round", oldFolder = round + "\\old", made = round + "\\new";
    tsltest::RemoveTree(round);
    if (!CreateDirectoryA(round.c_str(), nullptr) || !tsltest::WriteFolderContents(oldFolder, files) ||
        !CreateDirectoryA(made.c_str(), nullptr))
      return "the round's folders could not be made";
    kit::FreeProject(kit_, &project_);
    std::string why;
    const std::string zep = made + "\\imported.zep";
    const int done = kit::ImportKytProjectAs(kit_, (oldFolder + "\\" + kProjectName).c_str(), zep.c_str(), &project_, &why);
    if (tsltest::FolderContents(oldFolder) != files) return "the old project's folder changed";
    if (!done) {
      if (why.empty()) return "the import was refused without a reason";
      if (project_) return "a refused import left a project";
      if (!tsltest::ListFolder(made).empty()) return "a refused import left files in the new project's folder";
      return "";
    }
    ++imported_;
    if (!project_) return "an import that was taken left no project";
    kit::FreeProject(kit_, &again_);
    if (kit::ReadZepProjectFile(kit_, nullptr, zep.c_str(), &again_, 0) != 1 || !again_)
      return "the imported project does not read back";
    return "";
  }

 private:
  static INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

  kit::KitContext& kit_ = kit::Kit();
  std::string folder_;
  std::map<std::string, std::string> old_;
  hosttest::HostBinding host_;
  RecordNode* project_ = nullptr;
  RecordNode* again_ = nullptr;
  bool started_ = false;
  long imported_ = 0;
};

}  // namespace kytfuzz
