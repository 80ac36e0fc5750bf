// Tessapress's own open and save of a publishing project, taken over one
// input as an author takes them: Tessapress runs in this process with its
// main window (the engines keep their layouts in the frames page's
// designers, so the open needs them), a project is open under its own
// name, the input is opened over it through File > Open's call, then the
// open project is changed and saved through File > Save's. The oracle: the open either refuses the input in a
// box that names it, keeps the open project as it was and saves that one
// under its own name, leaving the input byte for byte as it was; or it
// reads the input whole, says nothing, and saves it with every record it
// held (unless the open warned of something) as a file that opens again
// and saves to the same bytes. Shared by the hand-run fuzzer and the
// seed run of the tests.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "apps/tessapress/tessapress.h"
#include "common/tests/support/shown_boxes.h"
#include "common/tests/support/test_support.h"
#include "host/tests/publishing_records.h"

namespace pressfuzz {

class OpenSave {
 public:
  // Starts Tessapress in this process; `open` is the project the author
  // has open before each input.
  OpenSave(const std::string& folder, std::string open) : folder_(folder), open_(std::move(open)) {
    press::SetFileDialogHook(AnswerNoFile);
    main_ = press::StartTessapress(GetModuleHandleA(nullptr), "");
  }
  ~OpenSave() {
    if (main_) {
      press::State().modified = false;
      DestroyWindow(main_);
      tsltest::PumpPendingMessages();
      press::EndTessapress();
    }
    press::SetFileDialogHook(nullptr);
  }
  OpenSave(const OpenSave&) = delete;
  OpenSave& operator=(const OpenSave&) = delete;

  bool started() const { return main_ != nullptr; }
  long opened() const { return opened_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    const std::string why = Round(input);
    tsltest::PumpPendingMessages();
    return why;
  }

 private:
  std::string Round(const std::string& input) {
    const std::string openPath = folder_ + "\\Open.tsl", inputPath = folder_ + "\\Input.tsl";
    if (!tsltest::WriteFileBytes(openPath, open_)) return "the open project's file cannot be written";
    press::State().modified = false;
    tsltest::ShownBoxes::Clear();
    if (press::OpenPublishingProject(main_, openPath.c_str()) != 1)
      return "the project open before cannot be opened: " + tsltest::ShownBoxes::Last();
    const std::string before = Held();
    if (!tsltest::WriteFileBytes(inputPath, input)) return "the input cannot be written";
    tsltest::ShownBoxes::Clear();
    press::State().errors = press::State().warnings = 0;
    Asked() = false;
    if (press::OpenPublishingProject(main_, inputPath.c_str()) != 1) return Refused(openPath, inputPath, input, before);
    ++opened_;
    return Opened(inputPath, input);
  }

  // Every file dialog is cancelled, and noted: the saves here have a name.
  static bool& Asked() {
    static bool asked = false;
    return asked;
  }
  static std::vector<std::string> AnswerNoFile(const press::FileDialogRequest&) {
    Asked() = true;
    return {};
  }

  // What the open project is, written beside it (its paths then shortened
  // to the same folder's macros).
  std::string Held() {
    const std::string path = folder_ + "\\Held.tsl";
    (void)DeleteFileA(path.c_str());
    if (press::WritePublishingProject(main_, path.c_str()) != 1) return "(the open project cannot be written)";
    return tsltest::ReadFileBytes(path);
  }

  // The author changes the open project and saves it.
  bool ChangeAndSave() {
    press::State().modified = true;
    return press::SavePublishingProject(main_) == 1 && !Asked();
  }

  std::string Refused(const std::string& openPath, const std::string& inputPath, const std::string& input,
                      const std::string& before) {
    const std::vector<std::string>& boxes = tsltest::ShownBoxes::Shown();
    if (boxes.empty() || boxes.back().find(inputPath) == std::string::npos)
      return "a refused project was not named in a box";
    if (press::ProjectPath() != openPath || press::State().untitled)
      return "a refused project took the open project's name";
    if (Held() != before) return "a refused project changed the open project";
    if (!ChangeAndSave()) return "the open project could not be saved after a refused one: " + tsltest::ShownBoxes::Last();
    if (tsltest::ReadFileBytes(inputPath) != input) return "a refused project's file was changed";
    if (tsltest::ReadFileBytes(openPath) != before) return "the open project was not saved as it was held";
    return {};
  }

  std::string Opened(const std::string& inputPath, const std::string& input) {
    const bool reported = press::State().warnings || press::State().errors;
    if (!tsltest::ShownBoxes::Shown().empty()) return "an opened project was reported: " + tsltest::ShownBoxes::Last();
    if (press::ProjectPath() != inputPath || press::State().untitled) return "an opened project is not the open one";
    if (!ChangeAndSave()) return "an opened project could not be saved: " + tsltest::ShownBoxes::Last();
    const std::string first = tsltest::ReadFileBytes(inputPath);
    if (!reported) {
      const std::map<std::string, int> saved = hosttest::RecordsBySection(first);
      for (const auto& [section, records] : hosttest::RecordsBySection(input)) {
        const auto kept = saved.find(section);
        if ((kept == saved.end() ? 0 : kept->second) < records)
          return "a record was lost silently from " + (section.empty() ? std::string("the root") : section);
      }
    }
    press::State().modified = false;
    if (press::OpenPublishingProject(main_, inputPath.c_str()) != 1)
      return "a saved project cannot be opened again: " + tsltest::ShownBoxes::Last();
    if (!ChangeAndSave()) return "a project opened again could not be saved: " + tsltest::ShownBoxes::Last();
    if (tsltest::ReadFileBytes(inputPath) != first) return "a saved project does not save again to the same bytes";
    return {};
  }

  std::string folder_;
  std::string open_;
  HWND main_ = nullptr;
  long opened_ = 0;
};

}  // namespace pressfuzz
