// The page of a topic: its title, which the project tree follows as it is
// typed, its style with a sample of it, and the three options of how topic
// fields behave in Word. A new topic is not kept without a title.
#include <windows.h>
#include <prsht.h>

#include "common/dialogs/message_box.h"
#include "common/controls/record_combo.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/style_preview.h"
#include "kit/project/kit_options.h"

namespace kit {

namespace {

constexpr int kTitleChars = 128;
constexpr int kTutorialTopic = 800;

struct OptionBox {
  int control;
  int KitOptions::*option;
};
const OptionBox kOptionBoxes[] = {
    {IDC_OPT_AUTOCLOSE, &KitOptions::autoClose},
    {IDC_OPT_AUTOINSERT, &KitOptions::autoInsert},
    {IDC_OPT_AUTODELETE, &KitOptions::autoDelete},
};

ZepTopicData* Topic(RecordNode* record) { return RecordData<ZepTopicData>(record); }
bool IsNew(RecordNode* record) { return Topic(record)->id == 0; }
HWND StyleCombo(HWND page) { return GetDlgItem(page, IDC_TOPIC_STYLE); }

RecordNode* TopicStylesFolder(const KitContext& kit) {
  ZepProjectData* project = OpenProjectData(kit);
  return project ? project->topicStyles : nullptr;
}

void ShowSample(HWND page) {
  SendDlgItemMessageA(page, IDC_TOPIC_SAMPLE, kStylePreviewShow, 0,
                      reinterpret_cast<LPARAM>(GetSelectedComboRecord(StyleCombo(page))));
}

void Load(KitContext& kit, HWND page, RecordNode* topic, bool first) {
  PageUpdate updating(page);
  ZepTopicData* data = Topic(topic);
  SendDlgItemMessageA(page, IDC_TOPIC_TITLE, EM_LIMITTEXT, kTitleChars, 0);
  SetControlText(page, IDC_TOPIC_TITLE, data->title);
  RecordNode* styles = TopicStylesFolder(kit);
  FillRecordComboBox(StyleCombo(page), styles ? styles->child : nullptr);
  if (first && !data->style) data->style = FirstChildOf(styles);
  SelectRecordInComboBox(StyleCombo(page), data->style);
  for (const OptionBox& box : kOptionBoxes) SetChecked(page, box.control, kit.options.*box.option != 0);
  if (first) SetUpFieldSheet(kit, page, IsNew(topic), kTutorialTopic);
  ShowSample(page);
}

// Typing renames the topic at once, so the tree shows the title it will
// have; an empty field names it untitled.
void TakeTitleAsTyped(HWND page, RecordNode* topic) {
  char title[kTitleChars + 1];
  GetControlText(page, IDC_TOPIC_TITLE, title, sizeof(title));
  if (!title[0]) LoadKitString(IDS_UNTITLED_TOPIC, title, sizeof(title));
  SetField(Topic(topic)->title, sizeof(Topic(topic)->title), title);
  if (g_table.UpdateTocWindow) g_table.UpdateTocWindow();
}

bool Store(KitContext& kit, HWND page, RecordNode* topic) {
  ZepTopicData* data = Topic(topic);
  char title[kTitleChars + 1];
  GetControlText(page, IDC_TOPIC_TITLE, title, sizeof(title));
  if (!title[0] && !IsNew(topic)) LoadKitString(IDS_UNTITLED_TOPIC, title, sizeof(title));
  bool changed = StoreText(data->title, title);
  if (RecordNode* style = GetSelectedComboRecord(StyleCombo(page))) changed |= StoreValue(data->style, style);
  for (const OptionBox& box : kOptionBoxes) changed |= StoreValue(kit.options.*box.option, IsChecked(page, box.control) ? 1 : 0);
  if (!IsNew(topic)) ResortTopicFolder(topic);
  return changed;
}

// OK of the sheet: a new topic needs a title before it is kept.
void Accept(KitContext& kit, HWND page, RecordNode* topic) {
  char title[kTitleChars + 1];
  GetControlText(page, IDC_TOPIC_TITLE, title, sizeof(title));
  if (IsNew(topic) && !title[0]) {
    char text[128];
    LoadKitString(IDS_NEW_TOPIC_NO_TITLE, text, sizeof(text));
    DisplayMessageBox(SheetOfPage(page), text, nullptr, MB_OK | MB_ICONWARNING);
    SetFocus(GetDlgItem(page, IDC_TOPIC_TITLE));
    return;
  }
  ApplyKitPage(kit, page, Store);
  EndFieldSheet(page, IDOK);
}

void OnCommand(KitContext& kit, HWND page, int id, int code) {
  RecordNode* topic = PageRecord(page);
  if (!topic || PageUpdate::Active(page)) return;
  switch (id) {
    case IDOK: Accept(kit, page, topic); break;
    // A topic is deleted without a question: its fields are asked about later.
    case IDC_SHEET_DELETE: EndFieldSheet(page, kSheetDeleted); break;
    case IDC_TOPIC_TITLE:
      if (code == EN_CHANGE) TakeTitleAsTyped(page, topic);
      break;
    case IDC_TOPIC_STYLE:
      if (code == CBN_SELCHANGE) ShowSample(page);
      break;
  }
}

}  // namespace

INT_PTR TopicPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const int kCombos[] = {IDC_TOPIC_STYLE};
  static const FieldSheetPage kPage = {kCombos, 1, Load, OnCommand, Store, nullptr, nullptr};
  return RunFieldSheetPage(kit, kPage, page, message, wParam, lParam);
}

}  // namespace kit
