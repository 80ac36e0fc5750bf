#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "common/text/system_error_text.h"

namespace {

// A failed open says what the number means: the codes ShellExecute has of
// its own in words, the others in the system's.
TEST(ShellOpenErrorText, NamesWhatStoppedTheOpen) {
  struct Case {
    INT_PTR code;
    const char* path;
    std::string expected;
  };
  const Case cases[] = {
      {SE_ERR_NOASSOC, "C:\\out put\\default.htm", "No program is registered to open \".htm\" files"},
      {SE_ERR_ASSOCINCOMPLETE, "C:\\a.folder\\report.PDF", "No program is registered to open \".PDF\" files"},
      // A dot in a folder's name is not the file's extension.
      {SE_ERR_NOASSOC, "C:\\a.folder\\README", "No program is registered to open files without an extension"},
      {SE_ERR_SHARE, "C:\\x.doc", "Another program has the file open and does not share it"},
      {SE_ERR_DDEBUSY, "C:\\x.doc", "The program registered for the file did not answer the request to open it"},
      {SE_ERR_DLLNOTFOUND, "C:\\x.doc", "A library the program registered for the file needs was not found"},
      {0, "C:\\x.doc", "The system is out of memory or resources"},
      {ERROR_FILE_NOT_FOUND, "C:\\x.doc", tsl::SystemErrorText(ERROR_FILE_NOT_FOUND)},
      {ERROR_ACCESS_DENIED, "C:\\x.doc", tsl::SystemErrorText(ERROR_ACCESS_DENIED)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(tsl::ShellOpenErrorText(c.code, c.path), c.expected);
  }
  // The system's own codes come as words, not figures.
  EXPECT_EQ(tsl::SystemErrorText(ERROR_FILE_NOT_FOUND).find("error "), std::string::npos);
}

}  // namespace
