// Mutation fuzzing of a document's settings as the wizard reads them,
// works on their style map and saves them, run by hand under Wine (see
// run_style_map_fuzz.sh): style_map_fuzz seconds [seed.trx...]. Without
// seeds it starts from the default map of a new document. Each round
// damages the settings file the way disks, copies and editors do and
// opens the wizard's settings of a document beside it. A refused file is
// named in a box, leaves an empty tree, and the wizard's save (as on
// Cancel or a build, after the author changed a page) writes nothing over
// it. An accepted one gets the map the wizard shows (a style layout, then
// the styles a document uses offered and the unused ones cut), the file
// read still as it was; the wizard's save then writes that map, which can
// be read again. The first input that breaks this is saved beside the
// artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addins/tsltrovix/style_map.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "common/text/text_compare.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/fuzz/catalogue_fuzz_read.h"

namespace {

// A name longer than the records hold.
const std::string kLongName(300, 'A');

// The catalogue's pieces and those of a style map: level items of every
// level and none, style records named and empty.
std::vector<std::string_view> StyleMapPieces() {
  std::vector<std::string_view> pieces = catfuzz::CataloguePieces();
  pieces.insert(pieces.end(), {"<item name=\"Heading 1\" flags=\"#00000004\">", "<item name=\"x\" level=\"12\">",
                               "<item level=\"0\">", "<style style=\"Heading 2\" />", "<style style=\"\" />",
                               "<styles>", "</styles>", kLongName});
  return pieces;
}

tsltest::TextMutator g_mutator(StyleMapPieces());

struct Scanned {
  const char* tag;
  const char* style;
};

// The styles of the document the map is worked on for: a heading the
// default map holds, one it does not, a character style and a link.
constexpr Scanned kDocumentStyles[] = {
    {"h1", "Heading 1"}, {"p", "Body Text"}, {"span", "Strong"}, {"a", "Hyperlink"}, {"p", "heading 2"}};

RecordNode* ScannedList() {
  RecordNode* list = nullptr;
  for (const Scanned& style : kDocumentStyles) {
    auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(ClassData)));
    if (!record) break;
    record->type = REC_CLASS;
    lstrcpyA(RecordData<ClassData>(record)->tag, style.tag);
    lstrcpyA(RecordData<ClassData>(record)->wordStyle, style.style);
    AppendToLinkedList(&list, nullptr, record, nullptr);
  }
  return list;
}

// Whether the document has paragraphs of the style (character styles and
// links are never mapped).
bool UsedByDocument(const char* name) {
  for (const Scanned& style : kDocumentStyles) {
    if (EqualNoCase(style.tag, "span") || EqualNoCase(style.tag, "a")) continue;
    if (EqualNoCase(style.style, name)) return true;
  }
  return false;
}

class Session {
 public:
  explicit Session(const std::string& folder) : folder_(folder) {}
  long accepted() const { return accepted_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    const std::string path = Path();
    tsltest::WriteFileBytes(path, input);
    trovix::TrovixState& state = trovix::State();
    lstrcpynA(state.documentPath, (folder_ + "\\input.doc").c_str(), sizeof(state.documentPath));
    catfuzz::Boxes::Clear();
    trovix::ReadTrovixSettings(nullptr);
    if (path != state.settingsPath) return "the wizard read other settings than the document's";
    std::string why = state.settingsUnreadable ? Refused(input) : Accepted(state.settings, input);
    FreeCatalogueTree(&state.settings);
    state.modified = false;
    return why;
  }

 private:
  std::string Refused(const std::string& input) {
    trovix::TrovixState& state = trovix::State();
    if (const std::string why = catfuzz::Boxes::NamedOnce(Path()); !why.empty()) return "a refused file was " + why;
    for (RecordNode* list : state.settings->lists)
      if (list) return "a refused file left records in the tree";
    // The author goes on with the defaults and changes a page; the
    // wizard's save must still leave the file alone.
    if (!trovix::EnsureStyleLayout(state.settings, true)) return "the wizard got no style layout";
    state.modified = true;
    if (trovix::SaveTrovixSettings(nullptr)) return "the defaults were saved over a refused file";
    if (Input() != input) return "the refused file was changed";
    return {};
  }

  std::string Accepted(CatalogueTree* settings, const std::string& input) {
    ++accepted_;
    if (!catfuzz::Boxes::Shown().empty()) return "an accepted file was reported: " + catfuzz::Boxes::Last();
    RecordNode* layout = trovix::EnsureStyleLayout(settings, true);
    if (!layout) return "the wizard got no style layout";
    RecordNode* scanned = ScannedList();
    for (const std::string& offered : trovix::CollectUnmappedStyles(settings, scanned, false))
      if (!UsedByDocument(offered.c_str())) return "a style the document has no paragraph of was offered";
    trovix::PruneStyleMap(settings, scanned);
    DeleteAllFromLinkedList(&scanned);
    for (const RecordNode* level = layout->child; level; level = level->next)
      for (const RecordNode* style = level->child; style; style = style->next)
        if (style->type == REC_CATALOGUE_STYLE && !(style->flags & RECORD_FIXED) &&
            !UsedByDocument(RecordData<CatalogueStyleData>(style)->name))
          return "a style the document does not use stayed in the map";
    if (Input() != input) return "the file read was changed";
    // What the map holds, written beside the file: the wizard's save must
    // write the same.
    const std::string expected = folder_ + "\\expected.trx";
    if (!WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), settings, expected.c_str()))
      return "the map that was read cannot be written";
    trovix::State().modified = true;
    if (!trovix::SaveTrovixSettings(nullptr)) {
      // Settings holding elements the reader passed over are saved over
      // only once the user says Yes, which the box keeper never does:
      // asked in one box naming the file, they keep their bytes.
      if (PassedOver() > 0 && catfuzz::Boxes::NamedOnce(Path()).empty() && Input() == input) return {};
      return "the wizard could not save the map it read";
    }
    if (Input() != tsltest::ReadFileBytes(expected)) return "the wizard saved other than the map it read";
    CatalogueTree* again = nullptr;
    CatalogueReadProblem second;
    const int ok = ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &again, Path().c_str(), &second);
    FreeCatalogueTree(&again);
    if (!ok) return "the saved map cannot be read";
    return {};
  }

  std::string Path() const { return folder_ + "\\input.trx"; }
  // Elements the catalogue reader passes over in the file.
  int PassedOver() const {
    CatalogueTree* probe = nullptr;
    CatalogueReadProblem problem;
    (void)ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &probe, Path().c_str(), &problem);
    FreeCatalogueTree(&probe);
    return problem.passedOver;
  }
  std::string Input() const { return tsltest::ReadFileBytes(Path()); }

  std::string folder_;
  long accepted_ = 0;
};

// The settings of a new document: the default map, as the wizard saves it.
std::string DefaultSettings(const std::string& folder) {
  CatalogueTree* settings = nullptr;
  if (!CreateCatalogueTree(&settings)) return {};
  std::string bytes;
  const std::string path = folder + "\\default.trx";
  if (trovix::EnsureStyleLayout(settings, true) &&
      WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), settings, path.c_str()))
    bytes = tsltest::ReadFileBytes(path);
  FreeCatalogueTree(&settings);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  trovix::State().instance = GetModuleHandleA(nullptr);
  const catfuzz::Boxes boxes;
  tsltest::TempDir folder;
  Session session(folder.path());
  std::string fresh = DefaultSettings(folder.path());
  if (fresh.empty()) {
    std::fprintf(stderr, "the default settings could not be written\n");
    return 2;
  }
  const int result = catfuzz::RunSeedFuzzer(
      argc, argv, "style_map_fuzz seconds [seed.trx...] | style_map_fuzz check input.trx", g_mutator,
      [&](const std::string& input) { return session.Check(input); }, "style_map_fuzz_input.trx", {std::move(fresh)},
      false);
  if (result != 2) std::printf("%ld inputs read as settings\n", session.accepted());
  return result;
}
