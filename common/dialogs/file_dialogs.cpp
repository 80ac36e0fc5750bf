#include "common/dialogs/file_dialogs.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/text/text_encoding.h"

namespace tsl {

namespace {

// A list of texts each ended by a zero, the list by a second zero (a
// dialog's filter), in wide characters.
std::wstring WideTextList(const char* list) {
  std::wstring wide;
  for (const char* text = list; text && *text; text += strlen(text) + 1) {
    wide += WideText(text);
    wide += L'\0';
  }
  wide += L'\0';
  return wide;
}

// A text for the wide structure: null stays null, a resource number stays
// the number.
struct WideArgument {
  explicit WideArgument(const char* text) : number(IS_INTRESOURCE(text)), given(text != nullptr) {
    if (number) resource = reinterpret_cast<const wchar_t*>(text);
    else if (given) wide = WideText(text);
  }
  const wchar_t* get() const { return number ? resource : given ? wide.c_str()
                                                                : nullptr; }
  bool number;
  bool given;
  const wchar_t* resource = nullptr;
  std::wstring wide;
};

// Writes the dialog's wide answer into the ANSI buffer as UTF-8: the path,
// or each text of a multiple choice and the closing zero. False when it
// does not fit.
bool StoreChoice(const std::wstring& chosen, bool several, char* out, DWORD size) {
  std::string text;
  for (size_t at = 0; at < chosen.size() && chosen[at];) {
    const size_t end = chosen.find(L'\0', at);
    text += WideToUtf8(std::wstring_view(chosen).substr(at, end - at));
    text += '\0';
    if (!several || end == std::wstring::npos) break;
    at = end + 1;
  }
  if (several) text += '\0';
  if (text.empty() || text.size() > size) return false;
  memcpy(out, text.data(), text.size());
  return true;
}

}  // namespace

BOOL RunFileDialog(OPENFILENAMEA* request, bool save) {
  if (!request || !request->lpstrFile || request->nMaxFile == 0) return FALSE;
  const std::wstring filter = WideTextList(request->lpstrFilter);
  const WideArgument folder(request->lpstrInitialDir), title(request->lpstrTitle), extension(request->lpstrDefExt),
      dialogTemplate(request->lpTemplateName);
  // The wide buffer holds as many characters as the request's holds bytes;
  // every character takes at least one byte of UTF-8, so what fits here
  // may still not fit there, which StoreChoice finds.
  std::vector<wchar_t> file(request->nMaxFile + 1, L'\0');
  const std::wstring start = WidePath(request->lpstrFile);
  if (start.size() < request->nMaxFile) std::copy(start.begin(), start.end(), file.begin());
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = request->hwndOwner;
  dialog.hInstance = request->hInstance;
  dialog.lpstrFilter = request->lpstrFilter ? filter.c_str() : nullptr;
  dialog.nFilterIndex = request->nFilterIndex;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = request->nMaxFile;
  dialog.lpstrInitialDir = folder.get();
  dialog.lpstrTitle = title.get();
  dialog.Flags = request->Flags;
  dialog.lpstrDefExt = extension.get();
  dialog.lCustData = request->lCustData;
  dialog.lpfnHook = request->lpfnHook;
  dialog.lpTemplateName = dialogTemplate.get();
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) return FALSE;
  request->nFilterIndex = dialog.nFilterIndex;
  const bool several = (request->Flags & OFN_ALLOWMULTISELECT) != 0;
  if (!StoreChoice(std::wstring(file.data(), file.size()), several, request->lpstrFile, request->nMaxFile))
    return FALSE;
  // Where the name and its extension start, in bytes of the UTF-8 path;
  // several names start after the folder.
  const std::string path = request->lpstrFile;
  const bool manyNames = several && request->lpstrFile[path.size() + 1] != '\0';
  const size_t slash = path.find_last_of('\\');
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  request->nFileOffset = static_cast<WORD>(manyNames ? path.size() + 1 : name);
  request->nFileExtension = static_cast<WORD>(!manyNames && dot != std::string::npos && dot >= name ? dot + 1 : 0);
  return TRUE;
}

std::string BrowseForFolder(const BROWSEINFOA& request) {
  const WideArgument title(request.lpszTitle);
  wchar_t display[MAX_PATH] = L"";
  BROWSEINFOW info{};
  info.hwndOwner = request.hwndOwner;
  info.pidlRoot = request.pidlRoot;
  info.pszDisplayName = display;
  info.lpszTitle = title.get();
  info.ulFlags = request.ulFlags;
  info.lpfn = request.lpfn;
  info.lParam = request.lParam;
  info.iImage = request.iImage;
  LPITEMIDLIST list = SHBrowseForFolderW(&info);
  if (!list) return {};
  std::string folder = PathOfItemList(list);
  CoTaskMemFree(list);
  return folder;
}

std::string PathOfItemList(PCIDLIST_ABSOLUTE list) {
  // Long paths need SHGetPathFromIDListEx, which older systems lack; a
  // folder of the browser's is within MAX_PATH.
  wchar_t path[MAX_PATH] = L"";
  if (!list || !SHGetPathFromIDListW(list, path)) return {};
  return WideToUtf8(path);
}

UINT DroppedFileCount(HDROP drop) { return DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0); }

std::string DroppedFile(HDROP drop, UINT index) {
  const UINT length = DragQueryFileW(drop, index, nullptr, 0);
  if (length == 0) return {};
  std::wstring path(length + 1, L'\0');
  if (DragQueryFileW(drop, index, path.data(), length + 1) != length) return {};
  path.resize(length);
  return WideToUtf8(path);
}

}  // namespace tsl
