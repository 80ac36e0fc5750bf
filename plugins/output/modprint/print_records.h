// The print settings records: the page (the settings list's one record,
// which owns the preview window while one shows it), its layout (template
// and the words of cross-references) and the template properties, a list
// record whose children are name and value pairs.
#pragma once

#include "interfaces/record_types.h"
#include "plugins/output/modprint/modprint.h"

enum : int16_t {
  REC_PRINT_PAGE = 1501,
  REC_PRINT_LAYOUT = 1502,
  // REC_PRINT_PROP = 1503 (interfaces/record_types.h)
};

// The list record is a container.
constexpr uint32_t kPrintPropList = 4;

struct PrintPageData {  // 1501 print-page
  HWND preview;         // run time only
};

struct PrintLayoutData {  // 1502 print-layout
  char templateName[261];
  char see[33];
  char page[33];
  char seePage[33];
};

#if !defined(_WIN64)
static_assert(sizeof(RecordNode) + sizeof(PrintPageData) == 44);
static_assert(sizeof(RecordNode) + offsetof(PrintLayoutData, see) == 301);
static_assert(sizeof(RecordNode) + offsetof(PrintLayoutData, page) == 334);
static_assert(sizeof(RecordNode) + offsetof(PrintLayoutData, seePage) == 367);
static_assert(sizeof(RecordNode) + sizeof(PrintLayoutData) == 400);
#endif

namespace modprint {

// Registers the three handlers with the table of EXTM_INIT.
void RegisterPrintRecords();
// A new record of the type (header set, unlinked), or null.
RecordNode* NewPrintRecord(int16_t type);
// The default settings: a page record with its layout and the list of
// the eight template properties.
RecordNode* CreateDefaultPrintRecords();

// The page's layout and property list (either may be null).
RecordNode* PrintLayoutOf(RecordNode* page);
RecordNode* PrintPropertiesOf(RecordNode* page);

// The record messages of one type, which its page procedure passes on.
INT_PTR PrintRecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam);
bool IsPrintRecordMessage(UINT message);

}  // namespace modprint

extern "C" {
MODPRINT_API INT_PTR CALLBACK DoPrintWindowMsgs(HWND context, UINT message, WPARAM wParam,
                                                LPARAM lParam);
MODPRINT_API INT_PTR CALLBACK DoPrintLayoutMsgs(HWND context, UINT message, WPARAM wParam,
                                                LPARAM lParam);
MODPRINT_API INT_PTR CALLBACK DoPrintPropMsgs(HWND context, UINT message, WPARAM wParam,
                                              LPARAM lParam);
}
