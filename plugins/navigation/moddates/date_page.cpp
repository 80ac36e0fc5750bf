// The date selector's property page: the month the calendar starts at (or
// the reader's current date), daily selection, the colours of heading,
// body, weekend and chosen day, and the texts and handlers.
#include <windows.h>

#include "common/dialogs/record_pages.h"
#include "plugins/navigation/moddates/date_page_ids.h"
#include "plugins/navigation/moddates/moddates.h"
#include "plugins/navigation/moddates/moddates_string_ids.h"

namespace moddates {

namespace {

constexpr int kMonths = 12;

const PageField kDateFields[] = {
    PAGE_SPIN(IDC_DATE_YEAR, AddDateData, sy, kFirstYear, kLastYear),
    PAGE_COMBO(IDC_DATE_MONTH, AddDateData, sm, 0),
    PAGE_BIT(IDC_DATE_DAILY, AddDateData, attr, DATE_DAILY_SELECTION),
    PAGE_BIT(IDC_DATE_TODAY, AddDateData, attr, DATE_START_TODAY),
    PAGE_COLOR(IDC_DATE_HEAD_TEXT, AddDateData, ht),
    PAGE_COLOR(IDC_DATE_HEAD_BACK, AddDateData, hb),
    PAGE_COLOR(IDC_DATE_BODY_TEXT, AddDateData, bt),
    PAGE_COLOR(IDC_DATE_BODY_BACK, AddDateData, bb),
    PAGE_COLOR(IDC_DATE_WEEKEND, AddDateData, bw),
    PAGE_COLOR(IDC_DATE_DAY_TEXT, AddDateData, dt),
    PAGE_COLOR(IDC_DATE_DAY_BACK, AddDateData, db),
    PAGE_TEXT(IDC_DATE_PREVIOUS, AddDateData, prev, 0),
    PAGE_TEXT(IDC_DATE_NEXT, AddDateData, next, 0),
    PAGE_TEXT(IDC_DATE_ON_DAY, AddDateData, onday, 0),
    PAGE_TEXT(IDC_DATE_ON_MONTH, AddDateData, onmonth, 0),
};

void FillMonths(HWND page, RecordNode*) { FillListFromStrings(page, IDC_DATE_MONTH, IDS_MODDATES_MONTHS, kMonths); }

// A calendar that starts at the reader's date has no start month of its
// own: year and month are offered only without it.
void EnableStart(HWND page) {
  const bool own = !IsChecked(page, IDC_DATE_TODAY);
  EnableWindow(GetDlgItem(page, IDC_DATE_YEAR), own);
  EnableWindow(GetDlgItem(page, IDC_DATE_MONTH), own);
}

void LoadStart(HWND page, RecordNode*) { EnableStart(page); }

void ChooseStart(HWND page, RecordNode*, int id, int code, HWND) {
  if (id == IDC_DATE_TODAY && code == BN_CLICKED) EnableStart(page);
}

const FieldPage kDatePage = {kDateFields, CountOf(kDateFields), FillMonths, LoadStart, nullptr, ChooseStart};

}  // namespace

INT_PTR DatePageMessage(int16_t, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunFieldPage(kDatePage, page, message, wParam, lParam);
}

}  // namespace moddates
