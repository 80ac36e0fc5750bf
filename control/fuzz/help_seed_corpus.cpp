// Writes the seed inputs of help_data_fuzz into a folder: data files of
// small help systems as the build lays them out, joined at the marker.
#include <cstdio>
#include <string>
#include <vector>

#include "control/tests/help_files.h"

using namespace helpfiles;

namespace {

// Has to equal the marker of help_data_fuzz byte for byte, or the target takes a whole seed as the
// contents file.
const std::string kMarker = "\n--file--\n";

void WriteSeed(const std::string& folder, const char* name, const std::vector<std::string>& files) {
  std::string bytes;
  // Only the order tells the files apart when the target cuts them: contents, full text, index,
  // lists.
  for (size_t i = 0; i < files.size(); ++i) bytes += (i ? kMarker : "") + files[i];
  FILE* out = fopen((folder + "/" + name).c_str(), "wb");
  if (!out) return;
  fwrite(bytes.data(), 1, bytes.size(), out);
  fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string folder = argv[1];
  Contents contents;
  contents.trees = {Entry{"Start", 1, "start", tsl::kEntryInContents, {Entry{"Install", 2, "install", tsl::kEntryInContents, {Entry{"Deep", 5, "deep"}}}, Entry{"Web", tsl::kLinkTopicNumber, "", tsl::kEntryInContents, {}, "http://example.com/"}}},
                    Entry{"Loose", 3, "loose", 0},
                    Entry{"Term", 4, "term", tsl::kEntryInTables}};
  const std::string index = IndexBytes({Named{"install", {1, 2}}, Named{"web, site", {3}}, Named{"none", {}, 0}});
  // Topics 1, 2 and 5 are Start, Install and Deep, so the word leads to entries of the tree above.
  const std::string find = FindBytes({Named{"alpha", {1, 2, 5}}, Named{"beta", {4}}}, {"the", "a"});
  const std::string lists = ListsBytes({Named{"Figures", {1, 4}}, Named{"Tables", {2}}});
  WriteSeed(folder, "plain", {contents.Bytes(), find, index, lists});
  // The target serves the same files for both folders, so each keyword, word and list arrives
  // three times and is merged.
  contents.subProjects = {"sub", "more"};
  WriteSeed(folder, "subprojects", {contents.Bytes(), find, index, lists});
  contents.master = "main";
  contents.subProjects = {};
  // Without a fourth part the lists file is not found when the target loads this seed.
  WriteSeed(folder, "master", {contents.Bytes(), find, index});
  return 0;
}
