// Whole image files read into memory and written from it, by wide paths;
// apart from the rest of the kit, which stays free of Windows calls so that
// it can be fuzzed and benchmarked natively.
#include <cstdio>

#include "common/imaging/image_kit.h"
#include "common/text/text_encoding.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"

namespace imgkit {

bool ReadWholeFile(const char* path, std::vector<uint8_t>* data) {
  data->clear();
  FILE* f = path ? tsl::OpenStdioFile(path, "rb") : nullptr;
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && static_cast<uint64_t>(size) <= kMaxImageBytes && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    data->resize(static_cast<size_t>(size));
    ok = size == 0 || std::fread(data->data(), 1, data->size(), f) == data->size();
  }
  std::fclose(f);
  if (!ok) data->clear();
  return ok;
}

namespace {

int WriteWhole(const char* path, const std::vector<uint8_t>& data, tsl::TemporaryPlace place) {
  // A picture is put in place whole or not at all, and one marked
  // read-only is not saved over: the old file keeps its bytes either way.
  if (!path || !*path) return kImageOpenFailed;
  if (tsl::SaveWholeFile(path, data.data(), data.size(), FILE_ATTRIBUTE_NORMAL, place)) return kImageOk;
  return GetLastError() == ERROR_FILE_READ_ONLY ? kImageOpenFailed : kImageWriteFailed;
}

}  // namespace

int WriteWholeFile(const char* path, const std::vector<uint8_t>& data) {
  return WriteWhole(path, data, tsl::TemporaryPlace::kBeside);
}

int WriteWholeOutputFile(const char* path, const std::vector<uint8_t>& data) {
  return WriteWhole(path, data, tsl::TemporaryPlace::kStaging);
}

}  // namespace imgkit
