// Mutation fuzzing of the catalogue reader, run by hand under Wine (see
// run_catalogue_fuzz.sh): catalogue_reader_fuzz seconds seed.tsk... Each
// round damages a seed catalogue the way disks, copies and editors do and
// reads it. The reader must either refuse the file with a reason, leaving
// an empty tree and the file as it was, or accept it, the file as it was,
// so that writing,
// reading and writing again gives the same bytes, with every record of the
// file kept unless it reported elements passed over. The first input that
// breaks this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "common/text/text_encoding.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/fuzz/catalogue_fuzz_read.h"

namespace {

tsltest::TextMutator g_mutator(catfuzz::CataloguePieces());

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// Start and empty tags of records up to the root's end.
int CountRecordTags(const std::string& text) {
  const std::string lower = Lower(text);
  const size_t end = lower.find("</tessaline-catalogue");
  int count = 0;
  for (size_t at = lower.find('<'); at != std::string::npos && at < end; at = lower.find('<', at + 1)) {
    for (const char* name : {"item", "prompt", "style"}) {
      const size_t length = strlen(name);
      if (lower.compare(at + 1, length, name) == 0 && at + 1 + length < lower.size() &&
          strchr(" \t\r\n/>", lower[at + 1 + length]))
        ++count;
    }
  }
  return count;
}

int CountRecords(const RecordNode* first) {
  int count = 0;
  for (const RecordNode* record = first; record; record = record->next) count += 1 + CountRecords(record->child);
  return count;
}

class Session {
 public:
  explicit Session(const std::string& folder) : folder_(folder) {}
  long accepted() const { return accepted_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    const std::string path = folder_ + "\\input.tsk";
    catfuzz::CatalogueFuzzRead read = catfuzz::ReadInputAsCatalogue(path, input);
    std::string why = read.ok ? Accepted(read.tree, input, read.problem) : catfuzz::RefusedReadBroke(read, path, input);
    FreeCatalogueTree(&read.tree);
    return why;
  }

 private:
  std::string Accepted(CatalogueTree* tree, const std::string& input, const CatalogueReadProblem& problem) {
    if (problem.status != CATALOGUE_READ_OK) return "accepted with a problem";
    ++accepted_;
    int records = 0;
    for (RecordNode* list : tree->lists) records += CountRecords(list);
    if (tsltest::ReadFileBytes(folder_ + "\\input.tsk") != input) return "the file read was changed";
    // The tags the file holds are those of its text, in whatever encoding
    // it is (16-bit text holds no tag in its raw bytes).
    if (problem.passedOver == 0 && records != CountRecordTags(tsl::DecodeProjectFileToUtf8(input)))
      return "a record was lost silently";
    const std::string first = Write(tree, "first.tsk");
    if (first.empty()) return "what was read cannot be written";
    CatalogueTree* again = nullptr;
    CatalogueReadProblem second;
    const std::string firstPath = folder_ + "\\first.tsk";
    const int ok = ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &again, firstPath.c_str(), &second);
    std::string why;
    if (!ok) why = "what was written cannot be read";
    else if (Write(again, "first.tsk") != first) why = "the round trip is not stable";
    FreeCatalogueTree(&again);
    return why;
  }

  std::string Write(CatalogueTree* tree, const char* name) {
    const std::string path = folder_ + "\\" + name;
    if (!WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str())) return {};
    return tsltest::ReadFileBytes(path);
  }

  std::string folder_;
  long accepted_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  tsltest::TempDir folder;
  Session session(folder.path());
  const int result = catfuzz::RunSeedFuzzer(
      argc, argv, "catalogue_reader_fuzz seconds seed.tsk... | catalogue_reader_fuzz check input.tsk", g_mutator,
      [&](const std::string& input) { return session.Check(input); }, "catalogue_fuzz_input.tsk");
  if (result != 2) std::printf("%ld inputs read as catalogues\n", session.accepted());
  return result;
}
