// modbase's longest build messages reach a host whole when the host formats
// them by their string ids.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/test_support.h"
#include "common/text/text_format.h"
#include "host/build_driver/build_resource.h"
#include "host/modbase_resource.h"
#include "host_binding.h"

namespace {

TEST(ModbaseTexts, LongMessagesFormattedByIdArriveWhole) {
  // Declared before the library handle, so it is destroyed after it: Windows won't delete a DLL
  // file that is still loaded.
  tsltest::TempDir folder;
  const tsl::LibraryHandle library(LoadLibraryA(hosttest::CopyModbase(folder.path()).c_str()));
  ASSERT_TRUE(library);
  HMODULE modbase = library.get();
  struct Case {
    UINT id;
    const char* a;
    const char* b;
    std::string expected;
  };
  // The second message takes only one insert, so its b is an empty string.
  const Case cases[] = {
      {IDS_BUILD_WONT_CLEAR_HOLDS, "C:\\help\\Output files", "C:\\help",
       "The output directory \"C:\\help\\Output files\" is not cleared: it is or holds \"C:\\help\", a folder "
       "of the program, of the project or of one of its documents or pictures. Nothing was deleted."},
      {IDS_BUILD_WONT_CLEAR_FOREIGN, "D:\\out", "",
       "The output directory \"D:\\out\" is not cleared: it holds files that no build made there. Empty it "
       "yourself or choose another output directory. Nothing was deleted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    char out[1024];
    // MAKEINTRESOURCEA packs the id into a pointer value, so the format is looked up among
    // modbase's string resources rather than read as text at an address.
    EXPECT_EQ(FormatResourceText(out, sizeof out, modbase, MAKEINTRESOURCEA(c.id), c.a, c.b), 1);
    EXPECT_EQ(out, c.expected);
  }
  // A text id given as an argument arrives whole as well.
  char out[1024];
  // Here the format is literal and the id is its argument. The brackets show that neither end of
  // the text is cut, and its own %d marks must stay as they are, since inserted text is not
  // formatted again.
  EXPECT_EQ(FormatResourceText(out, sizeof out, modbase, "[%s]", MAKEINTRESOURCEA(IDS_ENGINE_SETTINGS_DROPPED)), 1);
  EXPECT_STREQ(out,
               "[The project file's settings of engine module %d, item %d do not belong to the engine chosen in "
               "its global properties and were dropped.]");
}

}  // namespace
