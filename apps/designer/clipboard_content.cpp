// Word's clipboard as gallery content files.
#include "apps/designer/clipboard_content.h"

#include <cstdio>
#include <set>

#include "common/files/utf8_files.h"
#include "common/imaging/metafile_file.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"

namespace designer {

UINT RichTextClipboardFormat() { return RegisterClipboardFormatA("Rich Text Format"); }

namespace {

// The stems NewContentFileStem handed out.
std::set<std::string>& HandedOutStems() {
  static std::set<std::string> stems;
  return stems;
}

}  // namespace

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
  const std::string stem = content + name;
  HandedOutStems().insert(stem);
  return stem;
}

bool IsNewContentFile(const std::string& path) {
  // A stem with an extension: the stem, a dot, and no further folder.
  for (const std::string& stem : HandedOutStems())
    if (path.size() > stem.size() + 1 && path[stem.size()] == '.' &&
        path.find_first_of("\\/", stem.size()) == std::string::npos && StartsWithNoCase(path, stem))
      return true;
  return false;
}

bool MakeClipboardFileNames(std::string* rtf, std::string* emf) {
  const std::string stem = NewContentFileStem();
  if (stem.empty()) return false;
  *rtf = stem + ".rtf";
  *emf = stem + ".emf";
  return true;
}

bool WriteClipboardContent(HWND owner, const std::string& rtf, std::string* emf, std::string* failed) {
  std::string failedPath = rtf;
  if (failed) *failed = rtf;
  if (!OpenClipboard(owner)) return false;
  bool written = false;
  DWORD error = ERROR_SUCCESS;
  if (HANDLE data = GetClipboardData(RichTextClipboardFormat())) {
    const SIZE_T size = GlobalSize(data);
    if (const void* bytes = GlobalLock(data)) {
      // Each file whole, never over one marked read-only; an item whose
      // picture failed leaves no file of its own.
      written = tsl::SaveRichTextAndPicture(bytes, size, static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)),
                                            rtf, emf, &failedPath);
      error = GetLastError();
      GlobalUnlock(data);
    } else {
      error = GetLastError();
    }
  }
  CloseClipboard();
  if (failed) *failed = failedPath;
  SetLastError(error);
  return written;
}

}  // namespace designer
