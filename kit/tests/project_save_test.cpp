// A kit project whose save fails tells the author why in the box that says
// so: the file, and the element whose values are too long to be written
// whole, not a system reason that has nothing to do with it. The file keeps
// what it held.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/tests/support/overlong_record.h"
#include "kit/panel/panel.h"
#include "kit/tests/kit_box_test.h"

namespace {

using kittest::g_boxes;
using ProjectSave = kittest::KitBoxTest;

TEST_F(ProjectSave, AnElementTooLongToWriteIsNamedInTheBox) {
  ASSERT_TRUE(kit::WriteProjectOrSay(kit::Kit(), nullptr, project_.c_str(), kit::Kit().project));
  const std::string before = tsltest::ReadFileBytes(project_);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(tsltest::RegisterOverlongRecord(kit::g_table));
  RecordNode* note = tsltest::NewOverlongRecord(kit::g_table);
  ASSERT_NE(note, nullptr);
  kit::g_table.AppendToLinkedList(&kit::Kit().project->child, kit::Kit().project, note, nullptr);

  EXPECT_FALSE(kit::WriteProjectOrSay(kit::Kit(), nullptr, project_.c_str(), kit::Kit().project));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Can't save " + project_ +
                            ": the values of <overlong-note> are too long to be written whole; the file was left as it was");
  EXPECT_EQ(tsltest::ReadFileBytes(project_), before);
  for (const std::string& name : tsltest::ListFolder(folder_.path()))
    EXPECT_EQ(name.find(".$$$"), std::string::npos) << "the unfinished copy is left beside it";
}

}  // namespace
