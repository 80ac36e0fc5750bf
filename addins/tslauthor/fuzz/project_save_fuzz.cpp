// Mutation fuzzing of a company project as the add-in opens and saves it,
// run by hand under Wine (see run_project_save_fuzz.sh): project_save_fuzz
// seconds seed.tsp... Each round damages a seed project the way disks,
// copies, editors and newer versions do, puts it in a project file and
// takes the author's path through it: the project is loaded, then saved as
// every Finish saves it. A project the add-in refuses is named in a box
// with the file, and the file is afterwards byte for byte what it was; one
// it loads is saved as what the catalogue reader read from it. The first
// input that breaks this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <string>

#include "addins/tslauthor/author_classes.h"
#include "addins/tslauthor/project/project_model.h"
#include "common/tests/support/test_support.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/fuzz/catalogue_fuzz_read.h"

namespace {

tsltest::TextMutator g_mutator(catfuzz::CataloguePieces());

class Session {
 public:
  explicit Session(const std::string& folder) : folder_(folder) {}
  long loaded() const { return loaded_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    const std::string path = folder_ + "\\Sales.tsp";
    tsltest::WriteFileBytes(path, input);
    const std::string expected = WhatTheReaderKeeps(input);
    RecordNode* entry = author::NewEntry(author::ENTRY_IMAGE_PROJECT, RECORD_CONTAINER, "Sales", path.c_str());
    if (!entry) return "no entry for the project";
    catfuzz::Boxes::Clear();
    const bool loaded = author::LoadProject(nullptr, entry);
    const int saved = author::SaveCatalogueProject(nullptr, entry);
    author::UnloadProject(entry);
    DeleteAllFromLinkedList(&entry);
    const std::string after = tsltest::ReadFileBytes(path);
    if (!loaded) {
      if (saved) return "a project that was not loaded was saved";
      if (after != input) return "a refused project's file was changed";
      if (const std::string why = catfuzz::Boxes::NamedOnce(path); !why.empty()) return "a refused project was " + why;
      return {};
    }
    ++loaded_;
    if (expected.empty())
      return after != input ? "a project the catalogue reader refuses was saved over"
                            : "the add-in loaded a project the catalogue reader refuses";
    if (!saved) {
      // A project holding elements the reader passed over is saved over
      // only once the user says Yes, which the box keeper never does:
      // asked in one box naming the file, it keeps its bytes.
      if (passedOver_ > 0 && catfuzz::Boxes::NamedOnce(path).empty() && after == input) return {};
      return "a loaded project could not be saved: " + catfuzz::Boxes::Last();
    }
    if (after != expected) return "the saved project is not what was read";
    return {};
  }

 private:
  // What writing the input's catalogue gives; empty when the reader
  // refuses the input.
  std::string WhatTheReaderKeeps(const std::string& input) {
    const std::string copy = folder_ + "\\reader.tsp";
    catfuzz::CatalogueFuzzRead read = catfuzz::ReadInputAsCatalogue(copy, input);
    std::string bytes;
    const std::string written = folder_ + "\\written.tsp";
    DeleteFileA(written.c_str());
    // Written under the project's own folder, so that the paths the
    // reader expanded go back into the same macros.
    passedOver_ = read.ok ? read.problem.passedOver : 0;
    if (read.ok && WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), read.tree, written.c_str()))
      bytes = tsltest::ReadFileBytes(written);
    FreeCatalogueTree(&read.tree);
    return bytes;
  }

  std::string folder_;
  long loaded_ = 0;
  int passedOver_ = 0;  // elements the reader passed over in the last input
};

}  // namespace

int main(int argc, char** argv) {
  author::SetAuthorInstance(GetModuleHandleA(nullptr));
  const catfuzz::Boxes boxes;
  tsltest::TempDir folder;
  Session session(folder.path());
  const int result = catfuzz::RunSeedFuzzer(
      argc, argv, "project_save_fuzz seconds seed.tsp... | project_save_fuzz check input.tsp", g_mutator,
      [&](const std::string& input) { return session.Check(input); }, "project_save_fuzz_input.tsp");
  if (result != 2) std::printf("%ld inputs loaded as projects\n", session.loaded());
  return result;
}
