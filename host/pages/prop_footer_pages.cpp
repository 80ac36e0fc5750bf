// Pages of the footer and frame-content records: the citation message,
// the related list, the included HTML file, the bread-crumb trail's link
// rules and the frame's file or URL.
#include <windows.h>

#include "host/modbase_internal.h"
#include "host/pages/prop_footer_pages.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"

namespace modbase {

namespace {

// ---- Citation message ----
const PageField kCitationFields[] = {
    PAGE_TEXT(IDC_CITATION_MESSAGE, CitationData, message, 0),
};
const FieldPage kCitationPage = {kCitationFields, CountOf(kCitationFields), nullptr, nullptr, nullptr,
                                 nullptr};

// ---- Related list ----
const PageField kRelatedFields[] = {
    PAGE_CHOICE(IDC_RELATED_CHILDREN, RelatedListData, mode, RELATED_LIST_CHILDREN),
    PAGE_CHOICE(IDC_RELATED_SIBLINGS, RelatedListData, mode, RELATED_LIST_SIBLINGS),
    PAGE_TEXT(IDC_RELATED_CAPTION, RelatedListData, caption, 0),
};
const FieldPage kRelatedPage = {kRelatedFields, CountOf(kRelatedFields), nullptr, nullptr, nullptr, nullptr};

// ---- Included HTML file: the tree label names the file as it is typed ----
void SetUpFootFile(HWND page, RecordNode*) { SetFileFieldTips(page, IDC_FOOTFILE_FILE, IDS_TIP_FOOTFILE); }
const PageField kFootFileFields[] = {
    PAGE_TEXT(IDC_FOOTFILE_FILE, FootFileData, src, FIELD_LIVE_LABEL),
};
const FieldPage kFootFilePage = {kFootFileFields, CountOf(kFootFileFields), SetUpFootFile, nullptr, nullptr,
                                 nullptr};

// ---- Frame file: the designer's preview follows the typed text; the host
// applies the page before it redraws ----
void SetUpFrameFile(HWND page, RecordNode*) { SetFileFieldTips(page, IDC_FRAMEFILE_FILE, IDS_TIP_FRAMEFILE); }
void FrameFileCommand(HWND page, RecordNode*, int id, int code, HWND) {
  if (id == IDC_FRAMEFILE_FILE && code == EN_CHANGE) UpdateFramePreview(page);
}
const PageField kFrameFileFields[] = {
    PAGE_TEXT(IDC_FRAMEFILE_FILE, FrameFileData, src, 0),
};
const FieldPage kFrameFilePage = {kFrameFileFields, CountOf(kFrameFileFields), SetUpFrameFile, nullptr, nullptr,
                                  FrameFileCommand};

// ---- Link rules of the bread-crumb trail ----
const RuleGridSpec kLinkRules = {IDC_CSS_GRID, IDS_LINK_RULES, true, true};

}  // namespace

bool FooterPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  if (IsRecordMessage(message)) return false;
  const FieldPage* table = nullptr;
  switch (type) {
    case REC_CITATION: table = &kCitationPage; break;
    case REC_RELATED_LIST: table = &kRelatedPage; break;
    case REC_FOOTFILE: table = &kFootFilePage; break;
    case REC_FRAME_FILE: table = &kFrameFilePage; break;
    case REC_BREAD_CRUMB_TRAIL:
      *result = RunRuleGridPage(kLinkRules, page, message, wParam, lParam);
      return true;
    default:
      return false;
  }
  *result = RunFieldPage(*table, page, message, wParam, lParam);
  return true;
}

}  // namespace modbase
