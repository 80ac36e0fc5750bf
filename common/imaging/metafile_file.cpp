#include "common/imaging/metafile_file.h"

#include <vector>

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

}  // namespace tsl
