// The version resource of a loaded module: what the binding, the loader and
// the project writer compare and record.
#include <cstdio>

#include "common/settings/module_version.h"

namespace {

// The whole version block of a module, read once.
class VersionBlock {
 public:
  explicit VersionBlock(HMODULE module) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, sizeof(path));
    if (length == 0 || length >= sizeof(path)) return;
    Read(path);
  }
  explicit VersionBlock(const char* path) { Read(path); }
  ~VersionBlock() {
    if (block_) HeapFree(GetProcessHeap(), 0, block_);
  }
  VersionBlock(const VersionBlock&) = delete;
  VersionBlock& operator=(const VersionBlock&) = delete;

  void Read(const char* path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0) return;
    block_ = HeapAlloc(GetProcessHeap(), 0, size);
    if (block_ && !GetFileVersionInfoA(path, 0, size, block_)) {
      HeapFree(GetProcessHeap(), 0, block_);
      block_ = nullptr;
    }
  }

  const VS_FIXEDFILEINFO* Fixed() const {
    void* info = nullptr;
    UINT size = 0;
    if (!block_ || !VerQueryValueA(block_, "\\", &info, &size) || size < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(info);
  }
  // A value of the US English string table, or null.
  const char* String(const char* name) const {
    char query[96];
    snprintf(query, sizeof(query), "\\StringFileInfo\\040904E4\\%s", name);
    void* text = nullptr;
    UINT length = 0;
    if (!block_ || !VerQueryValueA(block_, query, &text, &length) || length == 0) return nullptr;
    return static_cast<const char*>(text);
  }

 private:
  void* block_ = nullptr;
};

FileVersion FixedVersionOf(const VersionBlock& block) {
  FileVersion version{};
  if (const VS_FIXEDFILEINFO* info = block.Fixed()) {
    version.fileHigh = info->dwFileVersionMS;
    version.fileLow = info->dwFileVersionLS;
    version.productHigh = info->dwProductVersionMS;
    version.productLow = info->dwProductVersionLS;
  }
  return version;
}

}  // namespace

FileVersion ReadModuleVersion(HMODULE module) { return FixedVersionOf(VersionBlock(module)); }

FileVersion ReadFileVersion(const char* path) { return FixedVersionOf(VersionBlock(path)); }

void ReadVersionString(HMODULE module, const char* name, char* out, size_t size) {
  if (size == 0) return;
  out[0] = 0;
  const VersionBlock block(module);
  if (const char* text = block.String(name)) snprintf(out, size, "%s", text);
}

void ReadGeneratorText(HMODULE module, char* out, size_t size) {
  out[0] = 0;
  const VersionBlock block(module);
  const char* product = block.String("ProductName");
  const char* version = block.String("FileVersion");
  if (product && version) snprintf(out, size, "%s %s", product, version);
}
