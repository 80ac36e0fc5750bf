// Tab bars and column headers: the records of both fields, the text of a
// tab bar built from its boxes, the font list of their pages and the
// commands that insert and edit the fields.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/controls/font_face_combo.h"
#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/records/command_records.h"

namespace kit {

namespace {

// Answers the record messages of tab bar and column fields and runs the commands that insert and
// edit them. Both handlers pass page messages to the property page first, then treat the requests
// that need work of their own and leave the rest to HandleKitRecord. A command puts its record in
// commandRecords.currentObject and the field's text in SetFieldText, then returns a code from 20
// to 25 that tells which change was made. A result of 0 means that no field change follows.
constexpr char kDefaultFont[] = "tahoma";
constexpr int kDefaultSize = 8;

}  // namespace

// Empty boxes are skipped unless the tab is enabled on an existing bar, which then gets the
// untitled caption. With boxes "A", "" and "C" and the second one enabled, an existing bar yields
// three parts, a new one "A|C".
void BuildTabBarText(char* out, int size, const char* const boxes[kMaxTabs],
                     const bool enabled[kMaxTabs], bool isNew) {
  char untitled[64];
  LoadKitString(IDS_UNTITLED_TAB, untitled, sizeof(untitled));
  std::string text;
  for (int i = 0; i < kMaxTabs; ++i) {
    const char* caption = boxes[i] ? boxes[i] : "";
    if (*caption) {
      text += caption;
    } else if (!isNew && enabled[i]) {
      text += untitled;
    } else {
      continue;
    }
    text += '|';
  }
  // Each part was followed by a bar, so the last one is surplus. The test is needed because
  // pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  lstrcpynA(out, text.c_str(), size);
}

// Counts the bars plus one: "A|B|C" gives 3, and empty parts count too, so "A||" also gives 3.
// Null and empty text have no tabs.
int CountTabs(const char* text) {
  if (!text || !*text) return 0;
  int count = 1;
  for (const char* c = text; *c; ++c) count += *c == '|';
  return count;
}

// A nonzero result keeps the font enumeration going; 0 would end it after the first face.
int CALLBACK EnumFontFamExComboProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM combo) {
  AddFontFaceOnce(reinterpret_cast<HWND>(combo), font);
  return 1;
}

INT_PTR CALLBACK DoZepTabBarMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TabBarPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TABBAR);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* bar = NewFieldRecord(kit, REC_ZEP_TABBAR, reinterpret_cast<RecordNode*>(lParam));
      if (!bar) return 0;
      auto* data = RecordData<ZepTabBarData>(bar);
      data->atext = data->aback = data->itext = data->iback = data->tbrdr = data->tback = kNoColor;
      SetField(data->font, sizeof(data->font), kDefaultFont);
      data->size = kDefaultSize;
      return reinterpret_cast<INT_PTR>(bar);
    }
    case RECM_READ: {
      auto* bar = reinterpret_cast<RecordNode*>(HandleKitRecord(kit, type, context, message, wParam, lParam));
      // Font and size are filled in as a pair, so a record read without a font also has its size
      // replaced by the default.
      if (bar && !RecordData<ZepTabBarData>(bar)->font[0]) {
        SetField(RecordData<ZepTabBarData>(bar)->font, sizeof(ZepTabBarData::font), kDefaultFont);
        RecordData<ZepTabBarData>(bar)->size = kDefaultSize;
      }
      return reinterpret_cast<INT_PTR>(bar);
    }
    case RECM_GETLABEL:
      return LabelWithIdAndText(lParam, "TAB", &ZepTabBarData::id, &ZepTabBarData::text);
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepColumnMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return ColumnPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_COLUMN);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* column = NewFieldRecord(kit, REC_ZEP_COLUMN, reinterpret_cast<RecordNode*>(lParam));
      if (!column) return 0;
      auto* data = RecordData<ZepColumnData>(column);
      data->text = data->back = data->high = data->shadow = kNoColor;
      SetField(data->font, sizeof(data->font), kDefaultFont);
      data->size = kDefaultSize;
      return reinterpret_cast<INT_PTR>(column);
    }
    case RECM_GETLABEL:
      return LabelWithIdAndText(lParam, "COL", &ZepColumnData::id, &ZepColumnData::caption);
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// The record exists before the sheet opens, so the sheet works on the record itself. Without IDOK
// the current object and the field text stay as they were.
int InsertNewTabBar(KitContext& kit) {
  ZepProjectData* project = OpenProjectData(kit);
  if (!project || !project->tabBars) return 0;
  RecordNode* bar = CreateRecord(REC_ZEP_TABBAR, 0, reinterpret_cast<LPARAM>(project->tabBars));
  if (!bar || RunInsertSheet(kit, bar, IDS_INSERT_TABBAR) != IDOK) return 0;
  kit.commandRecords.currentObject = bar;
  SetFieldText(kit, RecordData<ZepTabBarData>(bar)->text);
  return 20;
}

int EditTabBarField(KitContext& kit, HWND, RecordNode* bar) {
  if (!bar || bar->type != REC_ZEP_TABBAR) return 0;
  kit.commandRecords.currentObject = bar;
  auto* data = RecordData<ZepTabBarData>(bar);
  char before[sizeof(data->text)];
  // The sheet changes the record in place, so the old text must be copied first, both for the
  // comparison and for the tab count.
  lstrcpynA(before, data->text, sizeof(before));
  const INT_PTR result = RunModifySheet(bar, IDS_MODIFY_TABBAR);
  // The count comes from the old text, since that is what the field in the document was built
  // from. "A|B|C" gives "|||" and code 22.
  if (result == 7) {
    // One "|" per tab: the macros remove that many parts of the field.
    const std::string bars(static_cast<size_t>(CountTabs(before)), '|');
    SetFieldText(kit, bars.c_str());
    return 22;
  }
  // Only the tab text decides here; a change of font or colour alone returns 0 and sends no new
  // field text.
  if (strcmp(before, data->text) == 0) return 0;
  SetFieldText(kit, data->text);
  return 21;
}

int InsertNewColumn(KitContext& kit) {
  NormalizeSmartQuotes(CommandInputCopy(kit));
  ZepProjectData* project = OpenProjectData(kit);
  if (!project || !project->columns) return 0;
  RecordNode* column = CreateRecord(REC_ZEP_COLUMN, 0, reinterpret_cast<LPARAM>(project->columns));
  if (!column) return 0;
  // Input given with the command becomes the caption before the sheet opens; with empty input the
  // record keeps the caption it was created with.
  if (*CommandInput(kit)) SetField(RecordData<ZepColumnData>(column)->caption, 129, CommandInput(kit));
  if (RunInsertSheet(kit, column, IDS_INSERT_COLUMN) != IDOK) return 0;
  kit.commandRecords.currentObject = column;
  SetFieldText(kit, RecordData<ZepColumnData>(column)->caption);
  return 23;
}

int EditColumnField(KitContext& kit, HWND, RecordNode* column) {
  if (!column || column->type != REC_ZEP_COLUMN) return 0;
  kit.commandRecords.currentObject = column;
  auto* data = RecordData<ZepColumnData>(column);
  char before[sizeof(data->caption)];
  lstrcpynA(before, data->caption, sizeof(before));
  const INT_PTR result = RunModifySheet(column, IDS_MODIFY_COLUMN);
  // Unlike a tab bar, a column is removed by its old caption, not by a row of bars, and the
  // sheet's later edits play no part in it.
  if (result == 7) {
    SetFieldText(kit, before);
    return 25;
  }
  if (strcmp(before, data->caption) == 0) return 0;
  SetFieldText(kit, data->caption);
  return 24;
}

}  // namespace kit
