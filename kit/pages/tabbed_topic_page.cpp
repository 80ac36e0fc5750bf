// The page of a tabbed topic: its title, which the project tree follows as
// it is typed, its style with a sample, and the font, size and colours of
// its row of tabs. Tabbed topics are made and deleted in the project tree,
// so the page keeps no insert or delete conventions.
#include <windows.h>
#include <prsht.h>

#include "common/controls/color_controls.h"
#include "common/controls/record_combo.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/style_preview.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

// Edits a tabbed topic's record through RunFieldSheetPage, which is given Load, Command and Store
// in kTabbedTopicPage. Load copies the record into the controls, and Store copies them back. The
// title alone is also written at each keystroke, so that the contents window can follow it. A
// newly picked style only changes the sample until Store runs.
constexpr int kTitleChars = 128;

// Ties a colour control to its member in the record, so that Load and Store walk the same table
// and a further colour needs just one row.
struct ColourField {
  int control;
  COLORREF ZepTopicTabData::*colour;
};
const ColourField kColours[] = {
    {IDC_TOPICTAB_ACTIVE_TEXT, &ZepTopicTabData::atext},
    {IDC_TOPICTAB_ACTIVE_BACK, &ZepTopicTabData::aback},
    {IDC_TOPICTAB_INACTIVE_TEXT, &ZepTopicTabData::itext},
    {IDC_TOPICTAB_INACTIVE_BACK, &ZepTopicTabData::iback},
    {IDC_TOPICTAB_BORDER, &ZepTopicTabData::tbrdr},
};

ZepTopicTabData* Tab(RecordNode* record) { return RecordData<ZepTopicTabData>(record); }
HWND StyleCombo(HWND page) { return GetDlgItem(page, IDC_TOPICTAB_STYLE); }

// Shows the combo's selection rather than the record's style, so a choice can be seen before it is
// stored.
void ShowSample(HWND page) {
  SendDlgItemMessageA(page, IDC_TOPICTAB_SAMPLE, kStylePreviewShow, 0,
                      reinterpret_cast<LPARAM>(GetSelectedComboRecord(StyleCombo(page))));
}

void Load(KitContext& kit, HWND page, RecordNode* record, bool first) {
  // While this lives, Command ignores notifications; otherwise filling the title box would be
  // taken for typing and written back to the record.
  PageUpdate updating(page);
  ZepTopicTabData* data = Tab(record);
  // The buffers that read the title have one char more, for the terminator.
  SendDlgItemMessageA(page, IDC_TOPICTAB_TITLE, EM_LIMITTEXT, kTitleChars, 0);
  SetControlText(page, IDC_TOPICTAB_TITLE, data->title);
  ZepProjectData* project = OpenProjectData(kit);
  RecordNode* styles = project ? project->topicStyles : nullptr;
  FillRecordComboBox(StyleCombo(page), styles ? styles->child : nullptr);
  // On the first load a topic without a style gets the first one in the list, written into the
  // record itself.
  if (first && !data->style) data->style = FirstChildOf(styles);
  SelectRecordInComboBox(StyleCombo(page), data->style);
  FillFontCombo(page, IDC_TOPICTAB_FONT, data->font);
  FillSizeCombo(page, IDC_TOPICTAB_SIZE, data->size);
  for (const ColourField& field : kColours)
    SendDlgItemMessageA(page, field.control, COLORDLGM_SETCOLOR, 0, static_cast<LPARAM>(data->*field.colour));
  // Must follow the selection above, since the sample is taken from the combo.
  ShowSample(page);
}

// An emptied title names the topic untitled.
void TitleFromPage(HWND page, char* title, int size) {
  GetControlText(page, IDC_TOPICTAB_TITLE, title, size);
  if (!title[0]) LoadKitString(IDS_UNTITLED_TOPIC, title, size);
}

void Command(KitContext&, HWND page, int id, int code) {
  RecordNode* record = PageRecord(page);
  // Skips changes made by Load itself and pages that have no record.
  if (!record || PageUpdate::Active(page)) return;
  if (id == IDC_TOPICTAB_TITLE && code == EN_CHANGE) {
    char title[kTitleChars + 1];
    TitleFromPage(page, title, sizeof(title));
    SetField(Tab(record)->title, sizeof(Tab(record)->title), title);
    if (g_table.UpdateTocWindow) g_table.UpdateTocWindow();
  } else if (id == IDC_TOPICTAB_STYLE && code == CBN_SELCHANGE) {
    ShowSample(page);
  }
}

bool Store(KitContext&, HWND page, RecordNode* record) {
  ZepTopicTabData* data = Tab(record);
  char title[kTitleChars + 1];
  TitleFromPage(page, title, sizeof(title));
  SetField(data->title, sizeof(data->title), title);
  // With nothing selected the topic keeps the style it had.
  if (RecordNode* style = GetSelectedComboRecord(StyleCombo(page))) data->style = style;
  for (const ColourField& field : kColours) {
    data->*field.colour =
        static_cast<COLORREF>(SendDlgItemMessageA(page, field.control, COLORDLGM_GETCOLOR, 0, 0));
  }
  StoreChosenFont(page, IDC_TOPICTAB_FONT, data->font, sizeof(data->font));
  StoreChosenSize(page, IDC_TOPICTAB_SIZE, data->size);
  // Comes after the new title is in the record, so the folder is sorted with it.
  ResortTopicFolder(record);
  // Returned without comparing old and new values, unlike a store that tracks its changes.
  return true;
}

const int kRecordCombos[] = {IDC_TOPICTAB_STYLE};
// The 1 is the length of kRecordCombos and must grow with it.
const FieldSheetPage kTabbedTopicPage = {kRecordCombos, 1, Load, Command, Store, nullptr, nullptr};

}  // namespace

INT_PTR TabbedTopicPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunFieldSheetPage(kit, kTabbedTopicPage, page, message, wParam, lParam);
}

}  // namespace kit
