// The kit's copies of an author's or a shipped file (a tutorial's files, a
// picture taken into the gallery or into an imported page, a file given a
// free name in a project) and the project's lock: each is made under a
// name of its own and takes its name only once whole. Made under its own
// name, the file stood there unfinished while written, and one cut short
// (a full disk, Word ended) was kept by every later run because it was
// there: a copy, a picture or a lock is never made again over one that
// stands.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/files/free_name_copy.h"
#include "common/tests/support/names_made.h"
#include "common/tests/support/test_support.h"
#include "kit/gallery/gallery_images.h"
#include "kit/import/import_document.h"
#include "kit/panel/panel.h"
#include "kit/project/tutorial_copy.h"
#include "kit/tests/kit_in_process.h"

namespace {

using tsltest::ListFolder;
using tsltest::ReadFileBytes;
using tsltest::TempDir;
using tsltest::WriteFileBytes;

constexpr char kContent[] = "GIF89a the picture's bytes";

std::string UserName() {
  char name[300] = "";
  DWORD size = sizeof(name);
  GetUserNameA(name, &size);
  return name;
}

struct NewCopyCase {
  const char* name;
  const char* made;  // the file's name in the watched folder
  // Writes `made` into `folder` from the source folder `from`, which holds
  // "pic.gif"; false when the writer said it failed.
  std::function<bool(const std::string& from, const std::string& folder)> write;
  bool lock;  // the file holds the user's name rather than the source's bytes
};

TEST(NewCopies, TakeTheirNameOnlyWhole) {
  const NewCopyCase cases[] = {
      {"a tutorial's file", "pic.gif",
       [](const std::string& from, const std::string& folder) {
         kit::TutorialCopy copy;
         return kit::CopyTutorial(from, folder, &copy) && copy.folder == folder;
       },
       false},
      {"a picture taken into the gallery", "pic.gif",
       [](const std::string& from, const std::string& folder) {
         return kit::CopyGalleryImage(from + "\\pic.gif", folder, nullptr, nullptr) == folder + "\\pic.gif";
       },
       false},
      {"a picture of an imported page", "pic.gif",
       [](const std::string& from, const std::string& folder) {
         kit::KitContext kitContext{};
         kit::ImportContext context(kitContext);
         context.sourcePath = from + "\\intro.doc";
         // The pictures go into the project's "Images" folder, the one watched.
         const size_t slash = folder.find_last_of('\\');
         context.projectFolder = folder.substr(0, slash + 1);
         return kit::CopyImportImage(&context, "pic.gif") == "pic.gif";
       },
       false},
      {"a file given a free name", "pic.gif",
       [](const std::string& from, const std::string& folder) {
         bool made = false;
         return tsl::CopyUnderFreeName(from + "\\pic.gif", folder, "pic.gif", &made) == folder + "\\pic.gif" &&
                made;
       },
       false},
      {"the project's lock", "manual.usr",
       [](const std::string&, const std::string& folder) {
         std::string why;
         return kit::WriteUserLockFile((folder + "\\manual.zep").c_str(), &why);
       },
       true},
  };
  for (const NewCopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir from;
    TempDir project;
    ASSERT_TRUE(WriteFileBytes(from.file("pic.gif"), kContent));
    const std::string folder = project.file("Images");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    bool written = false;
    const tsltest::NamesMade made = tsltest::NamesMadeDuring(folder, [&] { written = c.write(from.path(), folder); });
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadFileBytes(folder + "\\" + c.made), c.lock ? UserName() : std::string(kContent));
    ASSERT_TRUE(made.watched);
    for (const std::string& name : made.created) EXPECT_NE(name, c.made) << "made under its own name, unfinished";
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{c.made}) << "nothing of the copy's left beside it";
  }
}

}  // namespace
