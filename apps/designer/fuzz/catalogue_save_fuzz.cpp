// Mutation fuzzing of a catalogue as the designer opens and saves it, run
// by hand under Wine (see run_catalogue_save_fuzz.sh): catalogue_save_fuzz
// seconds seed.tsk... Each round damages a seed catalogue the way disks,
// copies, editors and newer versions do, puts it in a department
// catalogue's file and takes the user's path through it: the catalogue is
// opened, changed, and saved as the finish page and closing the designer
// save it. A catalogue the designer refuses is named in a box and stays
// unopened, and its file is afterwards byte for byte what it was; one it
// opens is saved as what it held open, or, holding elements the designer
// does not know, kept as it was once the user was asked. The first input that breaks this
// is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/designer/designer.h"
#include "common/tests/support/test_support.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/fuzz/catalogue_fuzz_read.h"

namespace {

// The catalogue's pieces and a title other than the file's name.
std::vector<std::string_view> DesignerPieces() {
  std::vector<std::string_view> pieces = catfuzz::CataloguePieces();
  pieces.push_back("<prompt type=\"4003\" prompt=\"Title\" default=\"Other\" />");
  return pieces;
}

tsltest::TextMutator g_mutator(DesignerPieces());

// The department catalogue's entry, as the designer lists the file.
RecordNode* CatalogueEntry(const std::string& path) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(CatalogueEntryData)));
  if (!record) return nullptr;
  record->type = REC_CATALOGUE_ENTRY;
  record->image = designer::KIND_DEPARTMENT;
  record->flags = RECORD_HASMENU;
  CatalogueEntryData* entry = RecordData<CatalogueEntryData>(record);
  entry->kind = designer::KIND_DEPARTMENT;
  lstrcpynA(entry->extension, ".tsk", sizeof entry->extension);
  lstrcpynA(entry->name, "Sales", sizeof entry->name);
  lstrcpynA(entry->path, path.c_str(), sizeof entry->path);
  return record;
}

class Session {
 public:
  explicit Session(const std::string& folder) : folder_(folder) {}
  long opened() const { return opened_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    const std::string path = folder_ + "\\Sales.tsk";
    tsltest::WriteFileBytes(path, input);
    RecordNode* entry = CatalogueEntry(path);
    if (!entry) return "no entry for the catalogue";
    designer::DesignerState& state = designer::State();
    state.open = nullptr;
    state.modified = false;
    catfuzz::Boxes::Clear();
    const bool opened = designer::OpenCatalog(nullptr, entry);
    std::string why = opened ? Opened(path, input, entry) : Refused(path, input);
    state.open = nullptr;
    state.modified = false;
    FreeCatalogueTree(&state.tree);
    DeleteAllFromLinkedList(&entry);
    return why;
  }

 private:
  std::string Refused(const std::string& path, const std::string& input) {
    designer::DesignerState& state = designer::State();
    if (const std::string why = catfuzz::Boxes::NamedOnce(path); !why.empty()) return "a refused catalogue was " + why;
    if (state.open) return "a refused catalogue was opened";
    // Whatever the user then does (a change, then closing), nothing may
    // be saved over the file.
    state.modified = true;
    if (!designer::SaveCatalog(nullptr, true)) return "closing after a refused catalogue failed";
    if (tsltest::ReadFileBytes(path) != input) return "a refused catalogue's file was changed";
    return {};
  }

  std::string Opened(const std::string& path, const std::string& input, RecordNode* entry) {
    designer::DesignerState& state = designer::State();
    ++opened_;
    if (!catfuzz::Boxes::Shown().empty()) return "an opened catalogue was reported: " + catfuzz::Boxes::Last();
    if (state.open != entry) return "the catalogue read is not the open one";
    // What the designer holds open, written beside the file: its save
    // must write the same.
    const std::string expected = folder_ + "\\expected.tsk";
    if (!WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), state.tree, expected.c_str()))
      return "the catalogue held open cannot be written";
    state.modified = true;
    if (!designer::SaveCatalog(nullptr, true)) {
      // A file holding elements the reader passed over is saved over only
      // once the user says Yes, which the box keeper never does: asked in
      // one box naming the file, it keeps its bytes.
      if (catfuzz::Boxes::NamedOnce(path).empty() && tsltest::ReadFileBytes(path) == input) return {};
      return "the catalogue held open could not be saved: " + catfuzz::Boxes::Last();
    }
    if (tsltest::ReadFileBytes(path) != tsltest::ReadFileBytes(expected))
      return "the saved catalogue is not what was held open";
    return {};
  }

  std::string folder_;
  long opened_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  designer::State().instance = GetModuleHandleA(nullptr);
  const catfuzz::Boxes boxes;
  tsltest::TempDir folder;
  Session session(folder.path());
  const int result = catfuzz::RunSeedFuzzer(
      argc, argv, "catalogue_save_fuzz seconds seed.tsk... | catalogue_save_fuzz check input.tsk", g_mutator,
      [&](const std::string& input) { return session.Check(input); }, "catalogue_save_fuzz_input.tsk");
  if (result != 2) std::printf("%ld inputs opened as catalogues\n", session.opened());
  return result;
}
