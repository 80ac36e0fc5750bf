// The kit's own open and save of a kit project, taken over one input as
// the panel takes them once Word has closed the open project's documents,
// without a window: the kit's code runs in this process (this header
// brings the kit's state, so one source file of a program includes it).
// A project is open under its own name and lock, the input is opened over
// it, then the open project is changed and saved. The oracle: the open
// either refuses the input with an error that names it, keeps the open
// project as it was, under its name and lock, and saves that one, leaving
// the input byte for byte as it was and nothing made beside it; or it
// reads the input whole without an error, takes its name and lock, and
// saves it with every record it held (unless the open warned of
// something) as a file that opens again and saves to the same bytes. Shared
// by the hand-run fuzzer and the seed run of the tests.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/tests/kit_in_process.h"

namespace kitfuzz {

class OpenSave {
 public:
  // Starts the kit in this process; `open` is the project the author has
  // open before each input.
  OpenSave(const std::string& folder, std::string open)
      : projects_(folder + "\\Projects"), open_(std::move(open)) {
    started_ = CreateDirectoryA(projects_.c_str(), nullptr) &&
               kittest::StartKitInProcess(host_, folder, projects_ + "\\Open.zep", NoSheet);
    // The kit reads and writes a project's root with the version of the
    // library as Word loads it: one mapped as data names no file, and so
    // no version, and every author's project would be newer than it.
    library_ = started_ ? LoadLibraryA("TslZep.dll") : nullptr;
    started_ = library_ != nullptr;
    if (started_) resources_ = std::exchange(kit::g_instance, library_);
    kit::SetPanelDialogs(kit_, &kNoFileDialogs);
  }
  ~OpenSave() {
    kit::SetPanelDialogs(kit_, nullptr);
    if (library_) {
      kit::g_instance = resources_;
      FreeLibrary(library_);
    }
    kittest::StopKitInProcess();
  }
  OpenSave(const OpenSave&) = delete;
  OpenSave& operator=(const OpenSave&) = delete;

  bool started() const { return started_; }
  long opened() const { return opened_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    const std::string openPath = projects_ + "\\Open.zep", inputPath = projects_ + "\\Input.zep";
    if (!tsltest::WriteFileBytes(openPath, open_)) return "the open project's file cannot be written";
    kit_.modified = 0;
    host_.log.clear();
    if (!kit::LoadProjectFile(kit_, nullptr, openPath)) return "the project open before cannot be opened: " + LastLine();
    const std::string before = Held();
    if (!tsltest::WriteFileBytes(inputPath, input)) return "the input cannot be written";
    const std::vector<std::string> files = tsltest::ListFolder(projects_);
    host_.log.clear();
    Asked() = false;
    if (!kit::LoadProjectFile(kit_, nullptr, inputPath)) return Refused(openPath, inputPath, input, before, files);
    ++opened_;
    return Opened(openPath, inputPath, input);
  }

 private:
  static INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

  // Every file dialog is cancelled, and noted: the saves here have a name.
  static bool& Asked() {
    static bool asked = false;
    return asked;
  }
  static bool NoNewProject(HWND, std::string*, std::string*) {
    Asked() = true;
    return false;
  }
  static bool NoFile(HWND, bool, const char*, const char*, const char*, const char*, std::string*) {
    Asked() = true;
    return false;
  }
  static INT_PTR NoShell(HWND, const char*, const char*, const char*) { return 0; }
  static constexpr kit::ProjectDialogs kNoFileDialogs = {NoNewProject, NoFile, NoShell};

  std::string LastLine() const { return host_.log.empty() ? std::string() : host_.log.back(); }

  bool ErrorNames(const std::string& path) const {
    for (const std::string& line : host_.Lines("ERROR: "))
      if (line.find(path) != std::string::npos) return true;
    return false;
  }

  // What the open project is, written beside it (its paths then kept
  // relative to the same folder); the open project's file stays current.
  std::string Held() {
    const std::string path = projects_ + "\\Held.zep";
    const bool modified = kit_.modified != 0;
    const bool written = kit::WriteZepProjectFile(kit_, nullptr, path.c_str(), kit_.project) == 1;
    kit::SetCurrentZepPath(kit_, kit::OpenProjectPath(kit_));
    kit_.modified = modified;
    return written ? tsltest::ReadFileBytes(path) : "(the open project cannot be written)";
  }

  // The author changes the open project and saves it.
  bool ChangeAndSave() {
    kit_.modified = 1;
    return kit::SaveProject(kit_, nullptr) == 1 && !Asked();
  }

  static bool Locked(const std::string& path) { return tsltest::FileExists(kit::UserLockPath(path.c_str())); }

  std::string Refused(const std::string& openPath, const std::string& inputPath, const std::string& input,
                      const std::string& before, const std::vector<std::string>& files) {
    if (!ErrorNames(inputPath)) return "a refused project was not named with an error: " + LastLine();
    if (kit::OpenProjectPath(kit_) != openPath || kit_.untitled) return "a refused project took the open project's name";
    if (!Locked(openPath)) return "the open project lost its lock to a refused one";
    if (Held() != before) return "a refused project changed the open project";
    if (!ChangeAndSave()) return "the open project could not be saved after a refused one: " + LastLine();
    if (tsltest::ReadFileBytes(inputPath) != input) return "a refused project's file was changed";
    if (tsltest::ReadFileBytes(openPath) != before) return "the open project was not saved as it was held";
    if (tsltest::ListFolder(projects_) != files) return "a file was made or removed beside a refused project";
    return {};
  }

  // The record elements of a kit project file: start and empty tags
  // other than the root's, the properties' and the declaration, counted up
  // to the root's end.
  static int CountRecords(std::string text) {
    // The reader drops line ends everywhere, also inside names.
    std::erase(text, '\r');
    std::erase(text, '\n');
    int count = 0;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
      size_t end = at + 1;
      while (end < text.size() && !strchr(" \t/>", text[end]) && text[end]) ++end;
      const std::string name = text.substr(at + 1, end - at - 1);
      if (text.compare(at, 11, "</zep-file>") == 0) break;
      if (!name.empty() && name[0] != '/' && name[0] != '?' && name != "zep-file" && name != "properties") ++count;
    }
    return count;
  }

  std::string Opened(const std::string& openPath, const std::string& inputPath, const std::string& input) {
    if (!host_.Lines("ERROR: ").empty()) return "an opened project was reported: " + host_.Lines("ERROR: ").front();
    const bool warned = !host_.Lines("WARNING: ").empty();
    if (kit::OpenProjectPath(kit_) != inputPath || kit_.untitled) return "an opened project is not the open one";
    if (!Locked(inputPath) || Locked(openPath)) return "the lock did not go with the opened project";
    if (!ChangeAndSave()) return "an opened project could not be saved: " + LastLine();
    const std::string first = tsltest::ReadFileBytes(inputPath);
    if (!warned && CountRecords(first) < CountRecords(input)) return "a record was lost silently";
    if (!kit::LoadProjectFile(kit_, nullptr, inputPath)) return "a saved project cannot be opened again: " + LastLine();
    if (!ChangeAndSave()) return "a project opened again could not be saved: " + LastLine();
    if (tsltest::ReadFileBytes(inputPath) != first) return "a saved project does not save again to the same bytes";
    return {};
  }

  kit::KitContext& kit_ = kit::Kit();
  std::string projects_;
  std::string open_;
  hosttest::HostBinding host_;
  HMODULE library_ = nullptr;
  HINSTANCE resources_ = nullptr;
  bool started_ = false;
  long opened_ = 0;
};

}  // namespace kitfuzz
