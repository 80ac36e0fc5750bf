// A build that clears its output first writes the new output into a folder
// beside the old one and swaps the two at the end, carrying along what the
// old output keeps (the Execute folder, the slaves' help). The swap is
// driven here directly, with the build's reports recorded, to reach moments
// a whole build cannot be stopped at: a file of the author's landing in the
// old output while the build carries entries out of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/files/folder_clearing.h"
#include "common/settings/settings.h"
#include "common/tests/support/held_file.h"
#include "common/tests/support/test_support.h"
#include "host/build/build_driver.h"
#include "host/build/build_resource.h"
#include "host/modbase_internal.h"
#include "interfaces/record_types.h"

namespace {

struct Said {
  UINT id;
  std::string first;  // the message's first argument, a path for every message of the swap
};
std::vector<Said> g_said;

bool SaidAbout(UINT id, const std::string& path) {
  for (const Said& said : g_said)
    if (said.id == id && said.first == path) return true;
  return false;
}

std::string Listing() {
  std::string text;
  for (const Said& said : g_said) text += std::to_string(said.id) + " " + said.first + "\n";
  return text;
}

// An old output (a marked folder with a start page) and a build that
// clears it first, prepared: the new output is written into `fresh`.
class OutputFolderSwap : public ::testing::Test {
 protected:
  void SetUp() override {
    site_ = temp_.path() + "\\out";
    fresh_ = site_ + ".tessaline-new";
    project_ = temp_.path() + "\\help.tsl";
    ASSERT_TRUE(CreatePath(site_.c_str()));
    ASSERT_TRUE(tsltest::WriteFileBytes(site_ + "\\default.htm", "old"));
    ASSERT_TRUE(tsl::MarkBuildOutput(site_.c_str()));
  }
  // A build that clears the output first starts; false when it may not.
  bool Prepare() {
    g_said.clear();
    settings_ = GlobalPropertiesData{};
    lstrcpyA(settings_.src, site_.c_str());
    settings_.attr = 2;
    prepared_ = modbase::PrepareOutputFolder(&settings_, project_.c_str(), {});
    return prepared_.writeTo == fresh_ + "\\";
  }
  // The old output cannot move aside, so the new one cannot take its place.
  void BlockSwap() { ASSERT_TRUE(tsltest::WriteFileBytes(site_ + ".tessaline-old", "someone's file")); }

  tsltest::TempDir temp_;
  std::string site_;
  std::string fresh_;
  std::string project_;
  GlobalPropertiesData settings_{};
  modbase::PreparedOutput prepared_;
};

// The record of the pages the old output's build wrote stays with the old
// output until the new one stands: a refused swap leaves it, and a later
// build that does not clear the output still removes the pages that build
// wrote and this one would not. After a swap the new output's record
// stands.
TEST_F(OutputFolderSwap, TheOldOutputsPageRecordStaysUntilTheNewOutputStands) {
  const std::string record = "\\.tessaline-build\\pages.txt";
  ASSERT_TRUE(CreatePath((site_ + "\\.tessaline-build").c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(site_ + record, "default.htm\r\nold.htm\r\n"));
  BlockSwap();
  ASSERT_TRUE(Prepare()) << Listing();
  ASSERT_TRUE(CreatePath((fresh_ + "\\.tessaline-build").c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(fresh_ + record, "default.htm\r\n"));
  ASSERT_TRUE(tsltest::WriteFileBytes(fresh_ + "\\default.htm", "new"));
  modbase::FinishOutputFolder(&settings_, prepared_, true);
  EXPECT_TRUE(SaidAbout(IDS_BUILD_CANT_REPLACE_OUTPUT, site_)) << Listing();
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + record), "default.htm\r\nold.htm\r\n");
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\default.htm"), "old");

  ASSERT_TRUE(DeleteFileA((site_ + ".tessaline-old").c_str()));
  ASSERT_TRUE(Prepare()) << Listing();
  ASSERT_TRUE(CreatePath((fresh_ + "\\.tessaline-build").c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(fresh_ + record, "default.htm\r\n"));
  ASSERT_TRUE(tsltest::WriteFileBytes(fresh_ + "\\default.htm", "new"));
  modbase::FinishOutputFolder(&settings_, prepared_, true);
  EXPECT_TRUE(g_said.empty()) << Listing();
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + record), "default.htm\r\n");
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\default.htm"), "new");
  EXPECT_FALSE(tsltest::FileExists(site_ + ".tessaline-old"));
}

// What cannot go back into the old output when the swap is refused (an
// author's file took its place meanwhile) stays where the build left it,
// and the next build that clears the output first refuses to take that
// folder away instead of deleting it with what it holds.
TEST_F(OutputFolderSwap, WhatCannotGoBackIntoTheOldOutputIsNeverDeleted) {
  // What the old output keeps, and a file inside each to find it by.
  const std::map<std::string, std::pair<std::string, std::string>> kept = {
      {"Execute", {"Execute\\run.bat", "the author's script"}},
      {"Slave.chm", {"Slave.chm", "the slave's help"}},
  };
  ASSERT_TRUE(CreatePath((site_ + "\\Execute").c_str()));
  for (const auto& [name, file] : kept) ASSERT_TRUE(tsltest::WriteFileBytes(site_ + "\\" + file.first, file.second));
  ASSERT_TRUE(Prepare()) << Listing();
  ASSERT_TRUE(tsltest::WriteFileBytes(fresh_ + "\\default.htm", "new"));
  BlockSwap();

  // Asked about each entry of the old output in turn, after the first of
  // the kept ones has been carried out of it: an author's file takes its
  // place.
  std::string taken;
  const auto carried = [&](const std::string& name, bool) {
    for (const auto& [keptName, file] : kept) {
      if (!taken.empty() || tsltest::FileExists(site_ + "\\" + keptName)) continue;
      taken = keptName;
      EXPECT_TRUE(tsltest::WriteFileBytes(site_ + "\\" + keptName, "arrived meanwhile"));
    }
    return kept.count(name) != 0;
  };
  modbase::FinishOutputFolder(&settings_, prepared_, true, carried);
  ASSERT_FALSE(taken.empty());
  SCOPED_TRACE(taken);
  const auto& [stranded, content] = kept.at(taken);
  EXPECT_TRUE(SaidAbout(IDS_BUILD_CANT_GIVE_BACK, fresh_ + "\\" + taken)) << Listing();
  EXPECT_EQ(tsltest::ReadFileBytes(fresh_ + "\\" + stranded), content);
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\" + taken), "arrived meanwhile");
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\default.htm"), "old");
  for (const auto& [name, file] : kept) {
    if (name != taken) {
      EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\" + file.first), file.second) << name;
    }
  }

  // The next build that clears the output first.
  EXPECT_FALSE(Prepare());
  EXPECT_EQ(prepared_.writeTo, "");
  EXPECT_TRUE(SaidAbout(IDS_BUILD_WONT_REMOVE_NEW_OUTPUT, fresh_)) << Listing();
  EXPECT_EQ(tsltest::ReadFileBytes(fresh_ + "\\" + stranded), content);
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\default.htm"), "old");
}

// The new output cannot give up its mark while the swap is refused (a
// virus checker holds the mark open): nothing of the old output goes into
// it then, so nothing of the author's can be left in a folder that still
// looks like a build's own, and the next build that clears the output
// first may take it away. Carried first and the mark's removal tried only
// once a give-back had failed, the author's script stayed in the marked
// folder, and the next build deleted it.
TEST_F(OutputFolderSwap, ANewOutputThatKeepsItsMarkTakesNothingOfTheOldOne) {
  const std::vector<std::pair<std::string, std::string>> kept = {
      {"Execute\\run.bat", "the author's script"},
      {"Slave.chm", "the slave's help"},
  };
  ASSERT_TRUE(CreatePath((site_ + "\\Execute").c_str()));
  for (const auto& [file, content] : kept) ASSERT_TRUE(tsltest::WriteFileBytes(site_ + "\\" + file, content));
  const auto keptNames = [](const std::string& name, bool) { return name == "Execute" || name == "Slave.chm"; };
  ASSERT_TRUE(Prepare()) << Listing();
  ASSERT_TRUE(tsltest::WriteFileBytes(fresh_ + "\\default.htm", "new"));
  BlockSwap();
  // As in the test above, an author's file takes the place of whatever
  // has left the old output when the next entry is asked about.
  std::vector<std::string> taken;
  const auto carried = [&](const std::string& name, bool directory) {
    for (const char* place : {"Execute", "Slave.chm"}) {
      if (!tsltest::FileExists(site_ + "\\" + place) && tsltest::WriteFileBytes(site_ + "\\" + place, "arrived meanwhile"))
        taken.push_back(place);
    }
    return keptNames(name, directory);
  };
  {
    tsltest::HeldFile mark(fresh_ + "\\" + tsl::kBuildOutputMarkName);
    ASSERT_TRUE(mark.held());
    modbase::FinishOutputFolder(&settings_, prepared_, true, carried);
  }
  EXPECT_EQ(taken, std::vector<std::string>{});
  EXPECT_TRUE(SaidAbout(IDS_BUILD_CANT_REPLACE_OUTPUT, fresh_ + "\\" + tsl::kBuildOutputMarkName)) << Listing();
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\default.htm"), "old");
  for (const auto& [file, content] : kept) EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\" + file), content) << file;

  // The next build that clears the output first takes the unfinished
  // new output away and, once its swap is let through, carries what the
  // old output keeps into the new one.
  ASSERT_TRUE(DeleteFileA((site_ + ".tessaline-old").c_str()));
  ASSERT_TRUE(Prepare()) << Listing();
  EXPECT_FALSE(tsltest::FileExists(fresh_ + "\\default.htm"));
  ASSERT_TRUE(tsltest::WriteFileBytes(fresh_ + "\\default.htm", "newer"));
  modbase::FinishOutputFolder(&settings_, prepared_, true, keptNames);
  EXPECT_TRUE(g_said.empty()) << Listing();
  EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\default.htm"), "newer");
  for (const auto& [file, content] : kept) EXPECT_EQ(tsltest::ReadFileBytes(site_ + "\\" + file), content) << file;
  // Standing, it is marked as the build's again.
  EXPECT_TRUE(tsltest::FileExists(site_ + "\\" + tsl::kBuildOutputMarkName));
  EXPECT_FALSE(tsltest::FileExists(fresh_));
}

}  // namespace

// The test program stands in for modbase: no host, and the build's
// reports recorded.
namespace modbase {
HINSTANCE g_instance = nullptr;
CallbackTable* g_table = nullptr;
int Report(int, UINT stringId, LPARAM a, LPARAM, LPARAM) {
  g_said.push_back({stringId, a ? reinterpret_cast<const char*>(a) : ""});
  return 0;
}
}  // namespace modbase
