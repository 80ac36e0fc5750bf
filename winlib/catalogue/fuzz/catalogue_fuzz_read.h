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

#include "common/tests/support/seed_fuzzer.h"
#include "common/tests/support/shown_boxes.h"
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

// The boxes a program's own read and save show, answered and kept.
using Boxes = tsltest::ShownBoxes;

// The main of a catalogue fuzzer: the run over seed files.
using tsltest::RunSeedFuzzer;

}  // namespace catfuzz
