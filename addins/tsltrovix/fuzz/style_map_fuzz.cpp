// Mutation fuzzing of a document's settings as the wizard reads them and
// works on their style map, run by hand under Wine (see
// run_style_map_fuzz.sh): style_map_fuzz seconds [seed.trx...]. Without
// seeds it starts from the default map of a new document. Each round
// damages the settings file the way disks, copies and editors do and reads
// it. A refused file leaves an empty tree and the file as it was. An
// accepted one gets the map the wizard shows (a style layout, then the
// styles a document uses offered and the unused ones cut), the file read
// still as it was; what is then saved beside it can be read again. The
// first input that breaks this is saved beside the artifacts.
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
    const std::string path = folder_ + "\\input.trx";
    catfuzz::CatalogueFuzzRead read = catfuzz::ReadInputAsCatalogue(path, input);
    std::string why = read.ok ? Accepted(read.tree, input) : catfuzz::RefusedReadBroke(read, path, input);
    FreeCatalogueTree(&read.tree);
    return why;
  }

 private:
  std::string Accepted(CatalogueTree* settings, const std::string& input) {
    ++accepted_;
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
    const std::string saved = folder_ + "\\saved.trx";
    if (!WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), settings, saved.c_str()))
      return "the map that was read cannot be saved";
    CatalogueTree* again = nullptr;
    CatalogueReadProblem second;
    const int ok = ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &again, saved.c_str(), &second);
    FreeCatalogueTree(&again);
    if (!ok) return "the saved map cannot be read";
    if (Input() != input) return "saving changed the file read";
    return {};
  }

  std::string Input() const { return tsltest::ReadFileBytes(folder_ + "\\input.trx"); }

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

std::string Mutate(std::string text) { return g_mutator.Mutated(std::move(text), 4, 48); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: style_map_fuzz seconds [seed.trx...]\n"
                 "       style_map_fuzz check input.trx\n");
    return 2;
  }
  trovix::State().instance = GetModuleHandleA(nullptr);
  tsltest::TempDir folder;
  Session session(folder.path());
  if (strcmp(argv[1], "check") == 0) {
    if (argc < 3) return 2;
    return tsltest::CheckSavedInput(argv[2], [&](const std::string& input) { return session.Check(input); });
  }
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  const std::string fresh = DefaultSettings(folder.path());
  if (fresh.empty()) {
    std::fprintf(stderr, "the default settings could not be written\n");
    return 2;
  }
  seeds.push_back(fresh);
  const int result = tsltest::RunMutationRounds(
      g_mutator, atoi(argv[1]), seeds, Mutate,
      [&](const std::string&, const std::string& input) { return session.Check(input); }, "style_map_fuzz_input.trx");
  std::printf("%ld inputs read as settings\n", session.accepted());
  return result;
}
