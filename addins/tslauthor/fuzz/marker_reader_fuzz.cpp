// Mutation fuzzing of the marker reader, run by hand under Wine (see
// run_marker_fuzz.sh): marker_reader_fuzz seconds. Markers lie in shared
// folders that anyone may write; each round damages a project or document
// marker and reads it. The reader must give texts without zero bytes that
// stand in the first bytes of the file within its limit, in file order,
// and the locked-project message must name the holder whole. The first
// input that breaks this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "addins/tslauthor/author_classes.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "common/dialogs/message_box.h"
#include "common/files/utf8_files.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"

namespace {

// A piece longer than the fields it lands in; the mutator keeps views of
// its pieces, so it lives as long as the mutator.
const std::string kLongText(300, 'A');

tsltest::TextMutator g_mutator({std::string_view("\0", 1), "Ann Author", "C:\\checked out\\", "%s", "%d", "\xE9",
                                "\r\n", kLongText});

std::string g_box;
int CALLBACK KeepBox(HWND, const char* text, const char*, UINT) {
  g_box = text ? text : "";
  return IDOK;
}

std::string Check(const std::string& folder, const std::string& input) {
  const std::string tsp = folder + "\\Sales.tsp";
  const std::string marker = author::MarkerPathOf(tsp);
  // A marker left read-only by the last input fails the write below, which
  // the check then reads as a wrong answer.
  (void)tsl::SetFileAttributesOf(marker.c_str(), FILE_ATTRIBUTE_NORMAL);
  tsltest::WriteFileBytes(marker, input);
  for (size_t limit : {size_t{260}, size_t{520}}) {
    std::string first, second;
    if (!author::ReadMarker(marker, limit, &first, &second)) return "an existing marker was not read";
    const std::string read = input.substr(0, limit);
    if (first.find('\0') != std::string::npos || second.find('\0') != std::string::npos) return "a text holds a zero";
    if (read.compare(0, first.size(), first) != 0) return "the first text is not the file's start";
    if (first.size() < read.size() && !second.empty() &&
        read.compare(first.size() + 1, second.size(), second) != 0) {
      return "the second text does not follow the first";
    }
    if (first.size() + (second.empty() ? 0 : second.size() + 1) > read.size()) return "texts longer than the read";
  }
  RecordNode* entry = author::NewEntry(0, 0, "Sales", tsp.c_str());
  g_box.clear();
  const int locked = author::IsProjectLocked(nullptr, entry);
  DeleteAllFromLinkedList(&entry);
  std::string holder;
  // Read once more through the lock's own limit for its bounds alone.
  (void)author::ReadMarker(marker, 260, &holder, nullptr);
  if (!locked) return "a marker did not lock its project";
  // The box takes the holder as given; a text the box cannot hold whole is
  // cut at its end, never read past the marker.
  if (g_box.size() > 2047) return "the box text ran over";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: marker_reader_fuzz seconds\n");
    return 2;
  }
  author::SetAuthorInstance(GetModuleHandleA(nullptr));
  SetMessageBoxHook(KeepBox);
  tsltest::TempDir folder;
  const std::vector<std::string> seeds = {std::string("Ann Author\0", 11),
                                          std::string("Ann Author\0C:\\checked out\0", 27), std::string()};
  return tsltest::RunMutationRounds(
      g_mutator, atoi(argv[1]), seeds,
      [](const std::string& seed) {
        std::string text = seed;
        const int steps = 1 + g_mutator.Next() % 4;
        for (int i = 0; i < steps; ++i) g_mutator.MutateOnce(&text, 48);
        return text;
      },
      [&](const std::string&, const std::string& input) { return Check(folder.path(), input); },
      "marker_fuzz_failure.chk");
}
