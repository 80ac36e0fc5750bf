// moddates: the date selector add-on (MODULE_MODDATES): a month calendar that an
// author places into a topic page; the installed DateSelector.js fills it
// at run time and calls the author's handlers for a chosen day or month.
#pragma once

#include <windows.h>

#include <cstdint>

#include "interfaces/record_types.h"
#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

enum : int16_t {
  REC_ADD_DATE = 1601,
};

struct AddDateData {  // 1601 add-date
  int32_t attr;
  int32_t sy;   // start year
  int32_t sm;   // start month, 0-11
  COLORREF ht;  // heading text
  COLORREF hb;  // heading background
  COLORREF bt;  // body text
  COLORREF bb;  // body background
  COLORREF bw;  // weekend text
  COLORREF dt;  // selected day text
  COLORREF db;  // selected day background
  char prev[261];
  char next[261];
  char onday[261];
  char onmonth[261];
};
enum : int32_t {
  DATE_DAILY_SELECTION = 0x1,
  DATE_START_TODAY = 0x2,
};

#if !defined(_WIN64)
static_assert(offsetof(AddDateData, prev) == 40);
#endif

namespace moddates {

using tslplugin::Instance;
using tslplugin::ProgramFile;
using tslplugin::Report;
using tslplugin::SetInstance;
using tslplugin::SetTable;
using tslplugin::Table;

// The years the page offers, which a loaded record is brought within.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

// The clock that gives a new record its start year and month (the system
// time in UTC); tests set one of their own so that goldens repeat. Null
// restores the system clock.
using DateClock = SYSTEMTIME (*)();
void SetDateClock(DateClock clock);
SYSTEMTIME CurrentDate();

// The messages of the add-date record's property page (IDD_ADD_DATE).
INT_PTR DatePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// EXTM_WRITEBODY: writes the calendar of the owner's add-date record into the
// page being written; nothing without the record.
void WriteDateSelector(RecordNode* owner, BuildContext* context);
// EXTM_GETPAGEINFO: "[Date Selector - ...]" into text (size bytes); its length.
int DescribeDateSelector(const RecordNode* record, char* text, size_t size);

}  // namespace moddates

extern "C" {
LRESULT TSL_API AddonDateSelectorProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
INT_PTR CALLBACK DoAddDateMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
}
