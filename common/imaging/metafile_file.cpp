#include "common/imaging/metafile_file.h"

#include <vector>

#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"

namespace tsl {

bool SaveEnhancedMetafile(HENHMETAFILE picture, const std::string& path) {
  const UINT size = picture ? GetEnhMetaFileBits(picture, 0, nullptr) : 0;
  std::vector<BYTE> bits(size);
  if (!size || GetEnhMetaFileBits(picture, size, bits.data()) != size) {
    SetLastError(ERROR_INVALID_DATA);  // no picture the system can give as bytes
    return false;
  }
  return SaveWholeFile(path.c_str(), bits.data(), bits.size());
}

bool SaveRichTextAndPicture(const void* rtf, size_t size, HENHMETAFILE picture, const std::string& rtfPath,
                            std::string* emfPath, std::string* failed) {
  *failed = rtfPath;
  if (!MayReplace(rtfPath.c_str())) return false;
  if (picture && !MayReplace(emfPath->c_str())) {
    *failed = *emfPath;
    return false;
  }
  const bool rtfWasThere = PathExists(rtfPath);
  if (!SaveWholeFile(rtfPath.c_str(), rtf, size)) return false;
  if (!picture) {
    emfPath->clear();
    return true;
  }
  if (SaveEnhancedMetafile(picture, *emfPath)) return true;
  *failed = *emfPath;
  // Content without the picture Word gave would show another preview: the
  // rich text file made for it goes again (one that stood there before
  // keeps the new text, whole).
  if (!rtfWasThere) {
    const DWORD error = GetLastError();
    (void)DeleteFileAt(rtfPath.c_str());  // made just now by this call; the failure is reported
    SetLastError(error);
  }
  return false;
}

}  // namespace tsl
