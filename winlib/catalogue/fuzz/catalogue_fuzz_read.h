// What the hand-run fuzzers of catalogue files share: the pieces of the
// format their mutations insert, the read of a damaged input from a file
// of the fuzzer's folder, the promise of a refused read, the boxes a
// program's own read and save show, and the run over seed files.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "winlib/catalogue/catalogue_file.h"

namespace catfuzz {

// Pieces of catalogue files, whole and broken.
inline std::vector<std::string_view> CataloguePieces() {
  return {
      "<",
      ">",
      "/>",
      "\"",
      "'",
      "=",
      "<item name=\"x\">",
      "</item>",
      "<item flags=\"#00000004\" />",
      "<content>",
      "</content>",
      "<prompts>",
      "<prompt type=\"4003\" />",
      "</prompts>",
      "<style style=\"s\" />",
      "<footers selected=\"x\">",
      "</footers>",
      "</tessaline-catalogue>",
      // A root written by a build later than any reading it.
      "<tessaline-catalogue generator=\"Tessaline 99\" version=\"1\" build=\"2147483647\">",
      "build=\"2147483647\"",
      "<x-unknown a=\"1\">",
      "</x-unknown>",
      "&#233;",
      "&#0;",
      "&amp;",
      "%base%\\",
      "%CompanyContent%",
      "%nothing%",
      "\r\n",
      "\t",
      "<?xml?>",
      "\xE9",
      std::string_view("\0", 1),
  };
}

// One input read as a catalogue file; the tree is the caller's to free.
struct CatalogueFuzzRead {
  int ok = 0;
  CatalogueTree* tree = nullptr;
  CatalogueReadProblem problem;
};

// Writes the input to path and reads it.
inline CatalogueFuzzRead ReadInputAsCatalogue(const std::string& path, const std::string& input) {
  tsltest::WriteFileBytes(path, input);
  CatalogueFuzzRead read;
  read.ok = ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &read.tree, path.c_str(), &read.problem);
  return read;
}

// Empty when a refused read kept its promise: a reason given, no record
// left in the tree and the file as it was; else what broke it.
inline std::string RefusedReadBroke(const CatalogueFuzzRead& read, const std::string& path, const std::string& input) {
  if (read.problem.status == CATALOGUE_READ_OK) return "refused without a reason";
  if (read.problem.status == CATALOGUE_READ_DAMAGED && read.problem.reasonId == 0) return "damaged without a reason";
  for (RecordNode* list : read.tree->lists)
    if (list) return "a refused file left records in the tree";
  if (tsltest::ReadFileBytes(path) != input) return "the refused file was changed";
  return {};
}

// The texts of the message boxes shown since the last Clear(): a program's
// own read and save say what they refused in a box, which a fuzzer
// answers and looks at.
class Boxes {
 public:
  Boxes() { SetMessageBoxHook(Keep); }
  ~Boxes() { SetMessageBoxHook(nullptr); }
  Boxes(const Boxes&) = delete;
  Boxes& operator=(const Boxes&) = delete;

  static void Clear() { Texts().clear(); }
  static const std::vector<std::string>& Shown() { return Texts(); }
  // Empty when exactly one box was shown and it named the file.
  static std::string NamedOnce(const std::string& path) {
    if (Texts().size() != 1 || Texts()[0].find(path) == std::string::npos) return "not named in one box";
    return {};
  }
  static std::string Last() { return Texts().empty() ? std::string() : Texts().back(); }

 private:
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
  }
  static int CALLBACK Keep(HWND, const char* text, const char*, UINT) {
    Texts().emplace_back(text ? text : "");
    return IDOK;
  }
};

// The main of a catalogue fuzzer: "name seconds seed..." runs rounds over
// the seed files (and `builtIn` seeds) with mutate and check, saving the
// first input that breaks the oracle as failureName; "name check input"
// checks a saved input again. Gives what RunMutationRounds gives, 2 for a
// wrong call.
inline int RunCatalogueFuzzer(int argc, char** argv, const char* usage, tsltest::TextMutator& mutator,
                              const std::function<std::string(const std::string&)>& check,
                              const char* failureName, std::vector<std::string> builtIn = {},
                              bool seedsNeeded = true) {
  if (argc < (seedsNeeded ? 3 : 2)) {
    std::fprintf(stderr, "usage: %s\n", usage);
    return 2;
  }
  if (strcmp(argv[1], "check") == 0) {
    if (argc < 3) return 2;
    return tsltest::CheckSavedInput(argv[2], check);
  }
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  for (std::string& seed : builtIn) seeds.push_back(std::move(seed));
  return tsltest::RunMutationRounds(
      mutator, atoi(argv[1]), seeds,
      [&mutator](const std::string& seed) { return mutator.Mutated(seed, 4, 48); },
      [&check](const std::string&, const std::string& input) { return check(input); }, failureName);
}

}  // namespace catfuzz
