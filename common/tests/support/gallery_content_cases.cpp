/*
 * Fills the clipboard with a rich text and a drawn metafile, and checks the two files a writer
 * makes from such content. The check takes the result the writer reported and compares it with the
 * case and with what now lies in the folder.
 */
#include "common/tests/support/gallery_content_cases.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/tests/support/test_support.h"

namespace tsltest {

bool PutRichTextAndPicture(std::string_view rtf) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, rtf.size());
  void* bytes = text ? GlobalLock(text) : nullptr;
  if (bytes) {
    memcpy(bytes, rtf.data(), rtf.size());
    GlobalUnlock(text);
  }
  bool put = bytes && SetClipboardData(RegisterClipboardFormatA("Rich Text Format"), text);
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 0, 0, 40, 20);
  // The call stands before the && so that the picture is put even when the text was refused.
  put = SetClipboardData(CF_ENHMETAFILE, CloseEnhMetaFile(dc)) && put;
  CloseClipboard();
  return put;
}

void ExpectGalleryContent(const GalleryContentCase& c, bool written, DWORD error, const std::string& folder,
                          const std::string& rtfPath, const std::string& emfPath, const std::string& failed,
                          std::string_view rtf) {
  EXPECT_EQ(written, c.written);
  if (c.written) {
    // Only the first rtf.size() bytes count, since a global memory block may be larger than the
    // size asked for.
    EXPECT_EQ(ReadFileBytes(rtfPath).substr(0, rtf.size()), rtf);
    EXPECT_EQ(ReadFileBytes(emfPath).substr(0, 4), std::string("\x01\0\0\0", 4)) << "a metafile header";
  } else {
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_READ_ONLY));
    EXPECT_EQ(failed, c.emfFailed ? emfPath : rtfPath);
    EXPECT_EQ(ReadFileBytes(failed), "earlier");
    // No half item, and nothing written over: the rich text file is as it
    // was before, or not there.
    EXPECT_EQ(FileExists(rtfPath), c.rtf != TargetKind::kMissing);
    if (c.rtf != TargetKind::kMissing) {
      EXPECT_EQ(ReadFileBytes(rtfPath), "earlier");
    }
  }
  // For "picture read-only" this is 0 + 1: the old picture alone, without a leftover temporary
  // file.
  EXPECT_EQ(ListFolder(folder).size(), static_cast<size_t>(FileExists(rtfPath)) + FileExists(emfPath))
      << "nothing beside them";
}

}  // namespace tsltest
