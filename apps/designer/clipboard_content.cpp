// Word's clipboard as gallery content files.
#include "apps/designer/clipboard_content.h"

#include <cstdio>

#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/text/text_encoding.h"

namespace designer {

UINT RichTextClipboardFormat() { return RegisterClipboardFormatA("Rich Text Format"); }

std::string NewContentFileStem() {
  char folder[MAX_PATH] = "";
  if (!ReadOptionPath(folder, sizeof folder, "CompanyCatalogs") || !folder[0]) return {};
  const std::string content = std::string(folder) + "\\content";
  // Mostly there already; one that cannot be made fails the write of the
  // new file into it, which is reported with that file.
  (void)tsl::CreateFolder(content.c_str());
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  char name[40];
  snprintf(name, sizeof name, "\\%08lX%08lX", static_cast<unsigned long>(now.dwHighDateTime),
           static_cast<unsigned long>(now.dwLowDateTime));
  return content + name;
}

bool MakeClipboardFileNames(std::string* rtf, std::string* emf) {
  const std::string stem = NewContentFileStem();
  if (stem.empty()) return false;
  *rtf = stem + ".rtf";
  *emf = stem + ".emf";
  return true;
}

bool WriteClipboardContent(HWND owner, const std::string& rtf, std::string* emf) {
  if (!OpenClipboard(owner)) return false;
  bool written = false;
  if (HANDLE data = GetClipboardData(RichTextClipboardFormat())) {
    const SIZE_T size = GlobalSize(data);
    const void* bytes = GlobalLock(data);
    HANDLE file = tsl::OpenFileHandle(rtf.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (bytes && file != INVALID_HANDLE_VALUE) {
      DWORD done = 0;
      written = size <= MAXDWORD && WriteFile(file, bytes, static_cast<DWORD>(size), &done, nullptr) && done == size;
    }
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (bytes) GlobalUnlock(data);
    // Half a content file is no content file.
    if (!written) (void)tsl::DeleteFileAt(rtf.c_str());  // ours, just made; the failure is answered
  }
  if (written) {
    HENHMETAFILE picture = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    HENHMETAFILE copy = picture ? CopyEnhMetaFileW(picture, tsl::Utf8ToWide(*emf).c_str()) : nullptr;
    if (copy) DeleteEnhMetaFile(copy);
    else emf->clear();
  }
  CloseClipboard();
  return written;
}

}  // namespace designer
