// The version resource of a loaded module: what the binding, the loader and
// the project writer compare and record.
#include <cstdio>

#include "common/settings/module_version.h"

#include <cwchar>
#include <string>

#include "common/settings/program_folder.h"
#include "common/text/text_encoding.h"

namespace {

// The whole version block of a module, read once. Read wide: the module's
// path is UTF-8, and may lie in a folder "Программы".
class VersionBlock {
 public:
  // A path that cannot be had whole comes back empty from ModuleFilePath; block_ then stays null
  // and each getter answers as if the module had no version resource.
  explicit VersionBlock(HMODULE module) {
    const std::string path = tsl::ModuleFilePath(module);
    if (!path.empty()) Read(path.c_str());
  }
  explicit VersionBlock(const char* path) { Read(path); }
  ~VersionBlock() {
    if (block_) HeapFree(GetProcessHeap(), 0, block_);
  }
  VersionBlock(const VersionBlock&) = delete;
  VersionBlock& operator=(const VersionBlock&) = delete;

  // Runs once for an object, from its constructor: block_ is set without a look at what it held
  // before.
  void Read(const char* path) {
    const std::wstring wide = tsl::WidePath(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &ignored);
    if (size == 0) return;
    block_ = HeapAlloc(GetProcessHeap(), 0, size);
    // A block that could not be filled is freed at once, so a block_ that is not null always holds
    // data the queries can search.
    if (block_ && !GetFileVersionInfoW(wide.c_str(), 0, size, block_)) {
      HeapFree(GetProcessHeap(), 0, block_);
      block_ = nullptr;
    }
  }

  // The answer points into block_ and is good only while this object lives; FixedVersionOf copies
  // the numbers out.
  const VS_FIXEDFILEINFO* Fixed() const {
    void* info = nullptr;
    UINT size = 0;
    if (!block_ || !VerQueryValueW(block_, L"\\", &info, &size) || size < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(info);
  }
  // A value of the US English string table as UTF-8; empty when there is
  // none.
  std::string String(const char* name) const { return StringOf(L"040904E4", name); }
  // The same from the string table of the first translation listed.
  std::string FirstTranslationString(const char* name) const {
    struct Translation {
      WORD language;
      WORD codePage;
    };
    void* found = nullptr;
    UINT size = 0;
    if (!block_ || !VerQueryValueW(block_, L"\\VarFileInfo\\Translation", &found, &size) ||
        size < sizeof(Translation) || !found)
      return {};
    const auto* translation = static_cast<const Translation*>(found);
    wchar_t table[16];
    // Language and code page as four hex digits each name the table: 0x0407 and 0x04B0 give
    // "040704b0", eight characters and the terminator, well within the 16.
    swprintf(table, 16, L"%04x%04x", translation->language, translation->codePage);
    return StringOf(table, name);
  }

 private:
  std::string StringOf(const wchar_t* table, const char* name) const {
    // For "ProductName" in the US English table this asks for
    // \StringFileInfo\040904E4\ProductName.
    const std::wstring query = L"\\StringFileInfo\\" + std::wstring(table) + L"\\" + tsl::Utf8ToWide(name);
    void* text = nullptr;
    UINT length = 0;
    if (!block_ || !VerQueryValueW(block_, query.c_str(), &text, &length) || length == 0 || !text) return {};
    const auto* wide = static_cast<const wchar_t*>(text);
    // The length reported may count the terminator, so the text ends at the first null, or at
    // length when there is none.
    return tsl::WideToUtf8(std::wstring_view(wide, wcsnlen(wide, length)));
  }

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

// With size 0 nothing is written, not even the terminator. Otherwise out is emptied first, so a
// missing text leaves it empty; a text longer than size - 1 bytes is cut.
void ReadVersionString(HMODULE module, const char* name, char* out, size_t size) {
  if (size == 0) return;
  out[0] = 0;
  const VersionBlock block(module);
  const std::string text = block.String(name);
  if (!text.empty()) snprintf(out, size, "%s", text.c_str());
}

std::string ReadFileVersionString(const char* path, const char* name) {
  return VersionBlock(path).FirstTranslationString(name);
}

// One block serves both texts. Either one missing leaves out empty, so a name never stands without
// its version.
void ReadGeneratorText(HMODULE module, char* out, size_t size) {
  out[0] = 0;
  const VersionBlock block(module);
  const std::string product = block.String("ProductName");
  const std::string version = block.String("FileVersion");
  if (!product.empty() && !version.empty()) snprintf(out, size, "%s %s", product.c_str(), version.c_str());
}
