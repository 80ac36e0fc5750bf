// The page of a link: the text the field shows, the link's style, what it
// does (its action) and the controls that action needs (a topic, a file, a
// URL, an index term, the two images of a collapsible block), its target,
// alt text and identifier, and the two options of new links.
#include <windows.h>
#include <prsht.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <cstring>

#include "common/controls/edit_fields.h"
#include "common/controls/record_combo.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/project/kit_options.h"
#include "kit/panel/command_in_progress.h"
#include "kit/records/command_records.h"

namespace kit {

namespace {

// Edits one link record on a page of the field sheet. LinkPage passes RunFieldSheetPage a table of
// callbacks: Load copies the record and the kit's options into the controls, OnCommand reacts to
// the author's choices, and Store copies the controls back and reports whether anything changed.
// The kind, kept in the masked bits of the flags, decides which controls are visible and whether
// the file field or the URL field supplies href. The action combo's entry number is the kind value
// itself, so both must stay in the same order.
constexpr int kTextChars = 128;
// Entries 0 to 10, one for each kind the combo can give. A new kind needs its string at the
// matching position, or the page would store a different action from the one chosen.
constexpr int kActionCount = 11;
constexpr int kTutorialTopic = 802;
const int kRecordCombos[] = {IDC_LINK_STYLE, IDC_LINK_INDEX, IDC_LINK_TARGET};

ZepLinkData* Link(RecordNode* record) { return RecordData<ZepLinkData>(record); }
// An id of 0 marks a link that has not been numbered yet; Load gives such a link its defaults and
// shows no LNK label for it.
bool IsNew(RecordNode* record) { return Link(record)->id == 0; }
uint32_t Kind(RecordNode* record) { return Link(record)->flags & ZEPLINK_KIND_MASK; }
HWND Control(HWND page, int id) { return GetDlgItem(page, id); }

// CB_ERR is -1, which cast to uint32_t would set every bit and spill over the other flags in
// Store, so no selection reads as ZEPLINK_NONE.
uint32_t ChosenKind(HWND page) {
  const LRESULT chosen = SendDlgItemMessageA(page, IDC_LINK_ACTION, CB_GETCURSEL, 0, 0);
  return chosen == CB_ERR ? uint32_t{ZEPLINK_NONE} : static_cast<uint32_t>(chosen);
}

void FillRecords(HWND page, int id, RecordNode* folder, RecordNode* selected) {
  FillRecordComboBox(Control(page, id), folder ? folder->child : nullptr);
  SelectRecordInComboBox(Control(page, id), selected);
}

// Takes the first style whose title matches exactly, case included. With no open project or no
// match it gives null, and the caller then leaves the link's style alone.
RecordNode* StyleTitled(const KitContext& kit, const char* title) {
  ZepProjectData* project = OpenProjectData(kit);
  for (RecordNode* style = project ? FirstChildOf(project->linkStyles) : nullptr; style; style = style->next) {
    if (strcmp(RecordData<ZepLinkStyleData>(style)->title, title) == 0) return style;
  }
  return nullptr;
}

// What the kind needs is shown, the rest hidden; the labels name it.
void ShowControlsOfKind(HWND page, uint32_t kind) {
  // A range test, so the topic kinds must keep consecutive values from ZEPLINK_TOPIC_TEXT to
  // ZEPLINK_SIBLINGS.
  const bool topic = kind >= ZEPLINK_TOPIC_TEXT && kind <= ZEPLINK_SIBLINGS;
  const bool block = kind == ZEPLINK_SECTION_SHOWN || kind == ZEPLINK_SECTION_HIDDEN;
  // Collapsible blocks have no target window; their second label names the hidden image instead,
  // which is why the label is shown for target or block but the combo for target alone.
  const bool target = kind != ZEPLINK_NONE && kind != ZEPLINK_INLINE && !block;
  const struct {
    int id;
    bool shown;
  } shown[] = {
      {IDC_LINK_WHAT_LABEL, kind != ZEPLINK_NONE && kind != ZEPLINK_INLINE},
      {IDC_LINK_TOPIC, topic},
      {IDC_LINK_URL, kind == ZEPLINK_URL},
      {IDC_LINK_FILE, kind == ZEPLINK_FILE},
      {IDC_LINK_INDEX, kind == ZEPLINK_INDEX},
      {IDC_LINK_SHOW, block},
      {IDC_LINK_HIDE, block},
      {IDC_LINK_TARGET_LABEL, target || block},
      {IDC_LINK_TARGET, target},
  };
  // Controls are hidden but not emptied, so text typed for one action is still there when the
  // author switches away and back.
  for (const auto& control : shown) ShowWindow(Control(page, control.id), control.shown ? SW_SHOW : SW_HIDE);
  UINT label = IDS_LABEL_WHAT_TOPIC;
  if (kind == ZEPLINK_FILE) label = IDS_LABEL_WHAT_FILE;
  if (kind == ZEPLINK_URL) label = IDS_LABEL_WHAT_URL;
  if (kind == ZEPLINK_INDEX) label = IDS_LABEL_WHAT_INDEX;
  if (block) label = IDS_LABEL_WHAT_VISIBLE;
  char text[32];
  LoadKitString(label, text, sizeof(text));
  SetControlText(page, IDC_LINK_WHAT_LABEL, text);
  LoadKitString(block ? IDS_LABEL_HIDDEN : IDS_LABEL_TARGET, text, sizeof(text));
  SetControlText(page, IDC_LINK_TARGET_LABEL, text);
}

void SetUpControls(HWND page) {
  // A first limit only: Load sets the limit of the text field again once it knows how long the
  // shown text is.
  SendDlgItemMessageA(page, IDC_LINK_TEXT, EM_LIMITTEXT, kTextChars, 0);
  SendDlgItemMessageA(page, IDC_LINK_URL, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_LINK_FILE, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_LINK_SHOW, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_LINK_HIDE, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_LINK_ALT, EM_LIMITTEXT, 128, 0);
  SendDlgItemMessageA(page, IDC_LINK_NAME, EM_LIMITTEXT, 32, 0);
  FillListFromStrings(page, IDC_LINK_ACTION, IDS_LINK_ACTION_FIRST, kActionCount);
  SendDlgItemMessageA(page, IDC_LINK_TOPIC, GENERICEDITM_SETTIPS, IDS_TIP_CHOOSE_TOPIC,
                      reinterpret_cast<LPARAM>(g_instance));
  SetFileFieldTips(page, IDC_LINK_FILE, IDS_TIP_BROWSE_LINK_FILE);
  SetFileFieldTips(page, IDC_LINK_SHOW, IDS_TIP_CLEAR_GRAPHIC);
  SetFileFieldTips(page, IDC_LINK_HIDE, IDS_TIP_CLEAR_GRAPHIC);
}

// The first time a new link is shown: the last style chosen, and the topic
// whose title the typed link text is.
void ChooseForNewLink(KitContext& kit, RecordNode* link) {
  // Load has already set a default style, so a remembered title that no longer exists in the
  // project leaves that default in place.
  if (kit.options.linkStyle) {
    if (RecordNode* style = StyleTitled(kit, kit.commandRecords.lastLinkStyle)) Link(link)->style = style;
  }
  if (kit.options.linkSmart && kit.command.inCommand && *CommandInput(kit)) ChooseLinkTopicFromInput(kit, link, CommandInput(kit));
}

// Runs for the first display and for later refreshes. Limits, tips, defaults and the sheet's own
// set-up belong to the first run; the values are written to the controls each time.
void Load(KitContext& kit, HWND page, RecordNode* link, bool first) {
  PageUpdate updating(page);
  ZepLinkData* data = Link(link);
  ZepProjectData* project = OpenProjectData(kit);
  if (first) {
    SetUpControls(page);
    // Comes before ChooseForNewLink, so that the remembered style can replace this default for a
    // new link.
    if (!data->style && project) data->style = FirstChildOf(project->linkStyles);
    if (IsNew(link)) ChooseForNewLink(kit, link);
  }
  // The field's text is shown whole, however long (an address the author
  // selected): what is typed stays within kTextChars, but a longer text is
  // never cut on its way back into the document.
  std::string text;
  // Text from the running command wins over the id label. Without it, a link with id 0x1A shows
  // LNK0000001A, 11 characters and so within label, and a new link shows an empty field.
  if (kit.command.inCommand && *CommandInput(kit)) {
    text = CommandInput(kit);
  } else if (!IsNew(link)) {
    char label[16];
    snprintf(label, sizeof(label), "LNK%08X", static_cast<unsigned>(data->id));
    text = label;
  }
  // A 300 character address raises the limit to 300, while a 40 character text leaves it at 128.
  const size_t limit = std::max(text.size(), static_cast<size_t>(kTextChars));
  SendDlgItemMessageA(page, IDC_LINK_TEXT, EM_LIMITTEXT, limit, 0);
  SetControlText(page, IDC_LINK_TEXT, text.c_str());
  FillRecords(page, IDC_LINK_STYLE, project ? project->linkStyles : nullptr, data->style);
  FillRecords(page, IDC_LINK_INDEX, project ? project->assocIndexes : nullptr, data->index);
  FillRecords(page, IDC_LINK_TARGET, project ? project->targets : nullptr, data->target);
  SendDlgItemMessageA(page, IDC_LINK_ACTION, CB_SETCURSEL, Kind(link), 0);
  SendDlgItemMessageA(page, IDC_LINK_TOPIC, GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(data->topic));
  // File and URL links share href, so it goes only into the field of the current kind and the
  // other one is emptied.
  SetControlText(page, IDC_LINK_FILE, Kind(link) == ZEPLINK_FILE ? data->href : "");
  SetControlText(page, IDC_LINK_URL, Kind(link) == ZEPLINK_URL ? data->href : "");
  SetControlText(page, IDC_LINK_SHOW, data->show);
  SetControlText(page, IDC_LINK_HIDE, data->hide);
  SetControlText(page, IDC_LINK_ALT, data->alt);
  SetControlText(page, IDC_LINK_NAME, data->name);
  SetChecked(page, IDC_LINK_SMART, kit.options.linkSmart != 0);
  SetChecked(page, IDC_LINK_KEEPSTYLE, kit.options.linkStyle != 0);
  ShowControlsOfKind(page, Kind(link));
  if (first) SetUpFieldSheet(kit, page, IsNew(link), kTutorialTopic);
}

RecordNode* ShownTopic(HWND page) {
  return reinterpret_cast<RecordNode*>(SendDlgItemMessageA(page, IDC_LINK_TOPIC, GENERICEDITM_GETITEM, 0, 0));
}

// Writes the page back to the link and the options. Each step uses |=, which evaluates its right
// side even when changed is already true; a short-circuiting || would skip the remaining fields
// after the first change. The field text set by SetFieldText does not count towards the result.
bool Store(KitContext& kit, HWND page, RecordNode* link) {
  ZepLinkData* data = Link(link);
  // As long as the page shows it: a field text's own length at most.
  char text[kFieldTextBytes];
  GetControlText(page, IDC_LINK_TEXT, text, sizeof(text));
  SetFieldText(kit, text);
  bool changed = false;
  // With no style selected, both the link's style and the remembered title stay as they were. The
  // title saved here is what ChooseForNewLink later looks up through StyleTitled.
  if (RecordNode* style = GetSelectedComboRecord(Control(page, IDC_LINK_STYLE))) {
    changed |= StoreValue(data->style, style);
    lstrcpynA(kit.commandRecords.lastLinkStyle, RecordData<ZepLinkStyleData>(style)->title, sizeof(kit.commandRecords.lastLinkStyle));
  }
  const uint32_t kind = ChosenKind(page);
  // Replaces only the kind bits; flags outside ZEPLINK_KIND_MASK survive.
  changed |= StoreValue(data->flags, (data->flags & ~ZEPLINK_KIND_MASK) | kind);
  changed |= StoreValue(data->topic, ShownTopic(page));
  // Only the field that belongs to the kind may write href. For the other kinds href keeps its
  // earlier value, which Load does not show.
  if (kind == ZEPLINK_FILE) changed |= StoreControlText(page, IDC_LINK_FILE, data->href);
  if (kind == ZEPLINK_URL) changed |= StoreControlText(page, IDC_LINK_URL, data->href);
  changed |= StoreControlText(page, IDC_LINK_SHOW, data->show);
  changed |= StoreControlText(page, IDC_LINK_HIDE, data->hide);
  if (RecordNode* index = GetSelectedComboRecord(Control(page, IDC_LINK_INDEX))) changed |= StoreValue(data->index, index);
  if (RecordNode* target = GetSelectedComboRecord(Control(page, IDC_LINK_TARGET)))
    changed |= StoreValue(data->target, target);
  changed |= StoreControlText(page, IDC_LINK_ALT, data->alt);
  changed |= StoreControlText(page, IDC_LINK_NAME, data->name);
  // The options belong to the kit, not to this link, yet changing a check box alone is enough to
  // make Store return true.
  changed |= StoreValue(kit.options.linkSmart, IsChecked(page, IDC_LINK_SMART) ? 1 : 0);
  changed |= StoreValue(kit.options.linkStyle, IsChecked(page, IDC_LINK_KEEPSTYLE) ? 1 : 0);
  return changed;
}

void OnCommand(KitContext& kit, HWND page, int id, int code) {
  RecordNode* link = PageRecord(page);
  switch (id) {
    case IDC_LINK_ACTION:
      // Only the display follows the new choice; the record keeps its old kind until Store runs.
      if (code == CBN_SELCHANGE) ShowControlsOfKind(page, ChosenKind(page));
      break;
    case IDC_LINK_TOPIC:
      if (code == GENERICEDITM_PRESSBUTTON) ChooseTopicInField(page, IDC_LINK_TOPIC, link);
      break;
    case IDC_LINK_SHOW:
    case IDC_LINK_HIDE:
      if (code == EN_CHANGE) OfferImageCopy(kit, page, id);
      break;
  }
}

// The field shows the kind's own text where the author gave none.
void LeaveDisplayText(KitContext& kit, HWND, RecordNode* link) { SetLinkDisplayText(kit, link); }

}  // namespace

INT_PTR LinkPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // The 3 is the number of entries in kRecordCombos and must change along with that array.
  static const FieldSheetPage kPage = {kRecordCombos, 3, Load, OnCommand, Store, LeaveDisplayText, IsNew};
  return RunFieldSheetPage(kit, kPage, page, message, wParam, lParam);
}

}  // namespace kit
