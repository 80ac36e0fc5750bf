// Mutation fuzzing of a window layout's project as the organizer gathers
// it after a save, run by hand under Wine (see run_organizer_layout_fuzz.sh):
// organizer_layout_fuzz seconds seed.tsl... Each round damages a seed
// project the way disks, copies, editors and newer versions do, makes it
// the window layout of a department catalogue and runs the organizer with
// modbase bound, as the designer's page does. The author's project is
// never written over and nothing beside it goes; a layout the organizer
// gathered is a project modbase reads that holds every record of the
// author's unless the run said why; one it left where it is was said as
// an error of the run. The first input that breaks this is saved beside
// the artifacts.
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "apps/designer/designer.h"
#include "apps/designer/modbase_binding.h"
#include "apps/designer/organizer.h"
#include "common/tests/support/folder_contents.h"
#include "common/tests/support/seed_fuzzer.h"
#include "common/tests/support/test_support.h"
#include "host/fuzz/publishing_fragments.h"
#include "host/tests/publishing_records.h"
#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

tsltest::TextMutator g_mutator(hostfuzz::PublishingProjectFragments());

// Whether the run gave a warning or an error, its own or modbase's while
// it read the layout.
bool g_said = false;
int __cdecl Note(int level, HINSTANCE, LPCSTR, ...) {
  if (level >= REPORT_WARNING) g_said = true;
  return 0;
}

class Session {
 public:
  Session(const std::string& folder, CallbackTable* table) : folder_(folder), table_(table) {}
  long gathered() const { return gathered_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    const std::string round = folder_ + "\\Round", content = round + "\\Content", company = round + "\\Company";
    const std::string project = content + "\\layout.tsl", catalogue = company + "\\Sales.tsk";
    tsltest::RemoveTree(round);
    const std::map<std::string, std::string> authors = {{"layout.tsl", input}};
    if (!CreateDirectoryA(round.c_str(), nullptr) || !tsltest::WriteFolderContents(content, authors) ||
        !CreateDirectoryA(company.c_str(), nullptr) || !WriteLayoutCatalogue(catalogue, project))
      return "the round's folders could not be made";

    designer::OrganizerRun run;
    run.instance = GetModuleHandleA(nullptr);
    run.report = Note;
    run.table = table_;
    g_said = false;
    designer::SetRunServices(nullptr, Note);
    (void)designer::OrganizeCatalogue(run, catalogue.c_str(), "Sales");
    designer::ClearRunServices();

    if (tsltest::FolderContents(content) != authors) return "the author's layout project or its folder changed";
    const std::string copy = company + "\\Sales\\window layouts\\Standard.tsl";
    if (!tsltest::FileExists(copy)) return run.errors > 0 ? "" : "a layout left where it is was not said";
    ++gathered_;
    if (!Readable(copy)) return "a gathered layout project cannot be read";
    // Written again to name the gathered files, it keeps every record, or
    // the run said why.
    if (!g_said && hosttest::CountRecords(tsltest::ReadFileBytes(copy)) < hosttest::CountRecords(input))
      return "a gathered layout project lost a record without a word";
    return "";
  }

 private:
  // A department catalogue whose one window layout is the project.
  static bool WriteLayoutCatalogue(const std::string& catalogue, const std::string& project) {
    CatalogueTree* tree = nullptr;
    if (!CreateCatalogueTree(&tree)) return false;
    RecordNode* layout = NewCatalogueItem(0, "Standard");
    bool written = false;
    if (layout) {
      lstrcpynA(RecordData<CatalogueItemData>(layout)->href, project.c_str(), sizeof(CatalogueItemData::href));
      RecordData<CatalogueItemData>(layout)->level = 1 | (7 << 16);
      AppendToLinkedList(&tree->lists[CATALOGUE_LAYOUTS], nullptr, layout, nullptr);
      written = WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, catalogue.c_str()) == 1;
    }
    FreeCatalogueTree(&tree);
    return written;
  }

  // Whether modbase reads the project whole, in project slots of its own.
  bool Readable(const std::string& path) {
    designer::ProjectLists lists;
    designer::UseProjectLists(&lists);
    ModuleEntry* base = table_->GetModulePntr(MODULE_MODBASE, 1);
    const bool read = base && base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(path.c_str())) != 0;
    table_->DeleteAllFromLinkedList(&table_->TocLayoutList);
    table_->DeleteAllFromLinkedList(&table_->GlobalSettingsList);
    designer::ReturnProjectLists(&lists);
    return read;
  }

  std::string folder_;
  CallbackTable* table_;
  long gathered_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  UINT failure = 0;
  CallbackTable* table = designer::AcquireModbase(&failure);
  if (!table) {
    std::fprintf(stderr, "modbase could not be bound (%u)\n", failure);
    return 2;
  }
  int result = 2;
  {
    tsltest::TempDir folder;
    Session session(folder.path(), table);
    result = tsltest::RunSeedFuzzer(
        argc, argv, "organizer_layout_fuzz seconds seed.tsl... | organizer_layout_fuzz check input.tsl", g_mutator,
        [&](const std::string& input) { return session.Check(input); }, "organizer_layout_fuzz_input.tsl");
    if (result != 2) std::printf("%ld layouts gathered\n", session.gathered());
  }
  designer::ReleaseModbase();
  return result;
}
