// A help system's data files as a build writes them, in a scratch folder,
// for the contents control in its test container: a small contents tree
// with books, pages and a web link, full-text words, index keywords and
// two lists. The control finds them beside the page that hosts it.
#pragma once

#include <windows.h>

#include <string>

#include "common/tests/support/test_support.h"
#include "control/tests/help_files.h"

namespace qrtoctest {

using helpfiles::Entry;
using helpfiles::Named;

constexpr uint32_t kAllTabs = tsl::kFindTab | tsl::kIndexTab | tsl::kTablesTab;

// Entry numbers in reading order: 0 Getting started, 1 Installing,
// 2 First steps, 3 Reference, 4 Apple, 5 Apricot, 6 Web site, 7 Changes,
// 8 Apple again (the same page and title as 4, not in the tree).
inline helpfiles::Contents FixtureContents(uint32_t options = kAllTabs) {
  helpfiles::Contents contents;
  contents.options = options;
  contents.trees = {
      Entry{"Getting started", 1, "start", tsl::kEntryInContents, {Entry{"Installing", 2, "install"}, Entry{"First steps", 3, "first"}}},
      Entry{"Reference", 4, "reference", tsl::kEntryInContents, {Entry{"Apple", 5, "apple", tsl::kEntryInTables | tsl::kEntryInContents}, Entry{"Apricot", 6, "apricot"}, Entry{"Web site", tsl::kLinkTopicNumber, "ffffffff", tsl::kEntryInContents, {}, "http://example.com/site.htm"}}},
      Entry{"Changes", 7, "changes"},
      Entry{"Apple", 5, "apple", 0}};
  return contents;
}

class HelpFolder {
 public:
  explicit HelpFolder(const helpfiles::Contents& contents = FixtureContents()) {
    tsltest::WriteFileBytes(folder_.file("kytctnts.gif"), contents.Bytes());
    tsltest::WriteFileBytes(
        folder_.file("kytftsu.gif"),
        helpfiles::FindBytes({Named{"apple", {5}}, Named{"fruit", {5, 6}}, Named{"install", {2}},
                              Named{"steps", {3}}, Named{"changes", {7}}},
                             {"the"}));
    tsltest::WriteFileBytes(folder_.file("kytindex.gif"),
                            helpfiles::IndexBytes({Named{"Fruit", {6, 5}}, Named{"Setup", {2}},
                                                   Named{"Versions", {7}}}));
    tsltest::WriteFileBytes(folder_.file("kytlists.gif"),
                            helpfiles::ListsBytes({Named{"Tables", {5}}, Named{"Figures", {2, 3}}}));
  }
  const tsltest::TempDir& Folder() const { return folder_; }
  // The folder as the control's base: a file URL ending in "/".
  std::string Base() const;
  // The location of the page hosting the control.
  std::string PageLocation() const { return Base() + "qrtoc.htm"; }

 private:
  tsltest::TempDir folder_;
};

}  // namespace qrtoctest
