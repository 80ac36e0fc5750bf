// Mutation fuzzing of the readers of the lists a server gives back when a
// help system is published ("_directory.txt" and "_file_checksums.txt"),
// run by hand under Wine (run_ftp_lists_fuzz.sh): ftp_lists_fuzz seconds
// seed... Each round reads a mutated listing and checksum list into a tree,
// and the same text as a server's folder listing. Besides a crash, it
// stops at the first input after which the tree holds a name that is not
// one safe entry name, the listing of the tree read back again is not the
// same tree, or the folder listing gave an entry that no line of its own
// could name or that reads otherwise written back, and saves that input.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "kit/ftp/ftp_listing.h"
#include "kit/ftp/ftp_tree.h"

namespace {

bool AllNamesSafe(const kit::PublishEntry& folder) {
  for (const kit::PublishEntry& child : folder.children) {
    if (!kit::IsPublishableName(child.name)) return false;
    if (child.IsFolder() && !AllNamesSafe(child)) return false;
  }
  return true;
}

// Empty when the folder listing's reader kept its promise on the input.
std::string CheckFolderListing(const std::string& text) {
  std::vector<kit::TargetEntry> entries;
  (void)kit::ParseFolderListing(text, &entries);
  std::string again;
  for (const kit::TargetEntry& entry : entries) {
    if (entry.name.empty() || entry.name == "." || entry.name == ".." || entry.name.find('\n') != std::string::npos)
      return "the folder listing gave an entry no line names";
    again += std::string(entry.folder ? "drwxr-xr-x 1 a b " : "-rw-r--r-- 1 a b ") + std::to_string(entry.size) +
             " Jan 01 00:00 " + entry.name + "\r\n";
  }
  std::vector<kit::TargetEntry> reread;
  if (kit::ParseFolderListing(again, &reread) != 0 || reread.size() != entries.size())
    return "the folder listing's entries read otherwise";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (reread[i].name != entries[i].name || reread[i].folder != entries[i].folder ||
        reread[i].size != entries[i].size)
      return "the folder listing's entries read otherwise";
  }
  return {};
}

// Empty when the readers kept their promise on the input.
std::string Check(const std::string&, const std::string& text) {
  if (std::string failure = CheckFolderListing(text); !failure.empty()) return failure;
  kit::PublishEntry root;
  root.flags = kit::PUBLISH_FOLDER;
  kit::ListReadReport report;
  int folders = 0;
  kit::ParseDirectoryList(text, root, &folders, &report);
  kit::ReadChecksumFile(text, root, &report);
  if (!AllNamesSafe(root)) return "a name that is not one safe entry was read";
  const std::string listing = kit::WriteDirectoryList(root);
  kit::PublishEntry again;
  again.flags = kit::PUBLISH_FOLDER;
  kit::ListReadReport second;
  kit::ParseDirectoryList(listing, again, &folders, &second);
  if (second.refused || kit::WriteDirectoryList(again) != listing) return "the tree's own listing reads otherwise";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ftp_lists_fuzz seconds seed...\n");
    return 2;
  }
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  tsltest::TextMutator mutator({"..", ".", "/", "\\", ":", "|", ",", "*", "\r\n", "\n", "\r", std::string_view("\0", 1),
                                "0", "4294967295", "4294967296", "-1", "C:", "..\\", "./", "sub\r\n", "*\r\n",
                                "a.htm|1,0\r\n", "FFFFFFFF .\\", "0000000 .\\", "NUL", "com1.htm", " ", "\x7f",
                                "\xc3\xa9", " Jan 01 00:00 ", "<DIR>", "drwxr-xr-x", "-rw-r--r--", "12-16-26  02:52AM ", std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")});
  return tsltest::RunMutationRounds(
      mutator, atoi(argv[1]), seeds,
      [&](const std::string& seed) {
        std::string text = seed;
        for (int steps = 1 + mutator.Next() % 8; steps > 0; --steps) mutator.MutateOnce(&text);
        return text;
      },
      Check, "ftp_lists_fuzz_failure.txt");
}
