// The pages of the other project files: the subfolder a shipped file goes
// to, and the header file the build generates (its path, its syntax and
// whether context strings follow the topics' titles).
#include <windows.h>
#include <prsht.h>

#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "interfaces/record_flags.h"

namespace kit {

namespace {

constexpr int kSyntaxCount = 5;

void SetUpHeaderFiles(HWND page, RecordNode*) {
  FillListFromStrings(page, IDC_HEADER_SYNTAX, IDS_SYNTAX_FIRST, kSyntaxCount);
  SendDlgItemMessageA(page, IDC_HEADER_INC, EM_LIMITTEXT, MAX_PATH, 0);
}

void LoadHeaderFiles(HWND page, RecordNode* record) {
  const auto* data = RecordData<ZepHeaderFilesData>(record);
  SendDlgItemMessageA(page, IDC_HEADER_SYNTAX, CB_SETCURSEL, (data->attrib & HEADERFILES_SYNTAX_MASK) >> HEADERFILES_SYNTAX_SHIFT, 0);
  SetChecked(page, IDC_HEADER_TITLES, (data->attrib & HEADERFILES_TITLE_CONTEXTS) != 0);
}

// The syntax and the check box make the whole attribute word.
bool StoreHeaderFiles(HWND page, RecordNode* record) {
  auto* data = RecordData<ZepHeaderFilesData>(record);
  const LRESULT syntax = SendDlgItemMessageA(page, IDC_HEADER_SYNTAX, CB_GETCURSEL, 0, 0);
  uint32_t attrib = static_cast<uint32_t>(syntax == CB_ERR ? 0 : syntax) << HEADERFILES_SYNTAX_SHIFT;
  if (IsChecked(page, IDC_HEADER_TITLES)) attrib |= HEADERFILES_TITLE_CONTEXTS;
  return StoreValue(data->attrib, attrib);
}

const PageField kHeaderFilesFields[] = {
    PAGE_TEXT(IDC_HEADER_INC, ZepHeaderFilesData, inc, 0),
};
const FieldPage kHeaderFilesPage = {kHeaderFilesFields, CountOf(kHeaderFilesFields), SetUpHeaderFiles,
                                    LoadHeaderFiles, StoreHeaderFiles, nullptr};

void SetUpBaggage(HWND page, RecordNode*) { SendDlgItemMessageA(page, IDC_BAGGAGE_DIR, EM_LIMITTEXT, 255, 0); }

const PageField kBaggageFields[] = {
    PAGE_TEXT_LIMIT(IDC_BAGGAGE_DIR, ZepBaggageFileData, dir, 255, 0),
};
const FieldPage kBaggagePage = {kBaggageFields, CountOf(kBaggageFields), SetUpBaggage, nullptr, nullptr,
                                nullptr};

}  // namespace

INT_PTR HeaderFilesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunFieldPage(kHeaderFilesPage, page, message, wParam, lParam);
}

INT_PTR BaggageFilePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunFieldPage(kBaggagePage, page, message, wParam, lParam);
}

}  // namespace kit
