// What a picture or a button does when it is clicked: the action combo,
// the one field each action needs (a topic, a file, a URL, an index term)
// and the target, with the controls both pages share. Links, pictures and
// buttons keep these fields at the same places, so one view serves all.
#include <windows.h>

#include "winlib/project_folder.h"
#include "common/controls/edit_fields.h"
#include "common/records/zep_link_fields.h"
#include "common/controls/record_combo.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "common/files/utf8_files.h"

namespace kit {

namespace {

// Carries a record's flags, topic, href, index and target between its ZepLinkFields and the page's
// controls. The SetUp functions fill the combos and must run before the Load functions, which
// select entries by position. A combo position is itself the value kept in the flags, so the order
// of the string resources must match those values. The action chosen in the combo decides which
// field ShowActionControls shows and which text StoreActionControls reads back.
ZepLinkFields* Click(RecordNode* record) { return RecordData<ZepLinkFields>(record); }

// Bounds both the strings loaded into the action combo and the positions accepted from it, so
// positions 0 to 4 count as actions.
constexpr int kActionCount = 5;
// ActionRecordCombos hands this out as a bare pointer, so a caller has to know its length of two.
const int kActionRecordCombos[] = {IDC_ACTION_INDEX, IDC_ACTION_TARGET};

// The list is filled before the selection, which can only find a record already in it. A null
// folder passes on a null list.
void FillRecords(HWND page, int id, RecordNode* folder, RecordNode* selected) {
  FillRecordComboBox(GetDlgItem(page, id), folder ? folder->child : nullptr);
  SelectRecordInComboBox(GetDlgItem(page, id), selected);
}

RecordNode* ShownTopic(HWND page, int id) {
  return reinterpret_cast<RecordNode*>(SendDlgItemMessageA(page, id, GENERICEDITM_GETITEM, 0, 0));
}

constexpr int kDisplayCount = 2;
constexpr int kAlignCount = 3;

// No selection, or a position past the known entries, counts as the first entry: with a count of
// 3, position 2 stays 2 and position 3 becomes 0.
int Chosen(HWND page, int id, int count) {
  const LRESULT chosen = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
  return chosen == CB_ERR || chosen >= count ? 0 : static_cast<int>(chosen);
}

// The counterpart of Chosen: a stored value without an entry selects entry 0, so an unknown value
// reads back as 0.
void Select(HWND page, int id, uint32_t value, int count) {
  SendDlgItemMessageA(page, id, CB_SETCURSEL, value < static_cast<uint32_t>(count) ? value : 0, 0);
}

}  // namespace

void SetUpLookControls(HWND page, int displayId, int alignId) {
  FillListFromStrings(page, displayId, IDS_DISPLAY_FIRST, kDisplayCount);
  FillListFromStrings(page, alignId, IDS_ALIGN_FIRST, kAlignCount);
}

void LoadLookControls(HWND page, uint32_t flags, int displayId, int alignId) {
  Select(page, displayId, (flags & ZEPPICTURE_DISPLAY_MASK) >> ZEPPICTURE_DISPLAY_SHIFT, kDisplayCount);
  Select(page, alignId, (flags & ZEPPICTURE_ALIGN_MASK) >> ZEPPICTURE_ALIGN_SHIFT, kAlignCount);
}

// Replaces only the display and alignment bits and returns the result. Bits outside the two masks,
// taken from the flags passed in, survive, and storing the result is left to the caller.
uint32_t ChosenLook(HWND page, uint32_t flags, int displayId, int alignId) {
  return (flags & ~(ZEPPICTURE_DISPLAY_MASK | ZEPPICTURE_ALIGN_MASK)) | static_cast<uint32_t>(Chosen(page, displayId, kDisplayCount)) << ZEPPICTURE_DISPLAY_SHIFT |
         static_cast<uint32_t>(Chosen(page, alignId, kAlignCount)) << ZEPPICTURE_ALIGN_SHIFT;
}

const int* ActionRecordCombos() { return kActionRecordCombos; }

// An empty selection means no action, not the first entry as in Chosen.
uint32_t ChosenAction(HWND page) {
  const LRESULT chosen = SendDlgItemMessageA(page, IDC_ACTION, CB_GETCURSEL, 0, 0);
  return chosen == CB_ERR || chosen >= kActionCount ? ZEPPICTURE_NONE : static_cast<uint32_t>(chosen);
}

void SetUpActionControls(HWND page) {
  FillListFromStrings(page, IDC_ACTION, IDS_PICTURE_ACTION_FIRST, kActionCount);
  SendDlgItemMessageA(page, IDC_ACTION_URL, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_ACTION_FILE, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_ACTION_TOPIC, GENERICEDITM_SETTIPS, IDS_TIP_CHOOSE_TOPIC,
                      reinterpret_cast<LPARAM>(g_instance));
  SetFileFieldTips(page, IDC_ACTION_FILE, IDS_TIP_BROWSE_LINK_FILE);
}

void ShowActionControls(HWND page, uint32_t action) {
  const bool linked = action != ZEPPICTURE_NONE;
  const struct {
    int id;
    bool shown;
  } shown[] = {
      {IDC_ACTION_LABEL, linked},
      {IDC_ACTION_TOPIC, action == ZEPPICTURE_TOPIC},
      {IDC_ACTION_FILE, action == ZEPPICTURE_FILE},
      {IDC_ACTION_URL, action == ZEPPICTURE_URL},
      {IDC_ACTION_INDEX, action == ZEPPICTURE_INDEX},
      {IDC_ACTION_TARGET_LABEL, linked},
      {IDC_ACTION_TARGET, linked},
  };
  // Each row is set on every call, so changing the action also hides the field of the previous
  // one.
  for (const auto& control : shown) ShowWindow(GetDlgItem(page, control.id), control.shown ? SW_SHOW : SW_HIDE);
  // Both labels have just been hidden, and ZEPPICTURE_NONE has no string in the run of labels used
  // below.
  if (!linked) return;
  // "&Topic", "&File", "&URL", "&Index" follow the actions in order.
  char label[32];
  LoadKitString(IDS_LABEL_WHAT_TOPIC + (action - ZEPPICTURE_TOPIC), label, sizeof(label));
  SetControlText(page, IDC_ACTION_LABEL, label);
}

void LoadActionControls(const KitContext& kit, HWND page, RecordNode* record) {
  const ZepLinkFields* data = Click(record);
  ZepProjectData* project = OpenProjectData(kit);
  const uint32_t action = data->flags & ZEPPICTURE_ACTION_MASK;
  SendDlgItemMessageA(page, IDC_ACTION, CB_SETCURSEL, action < kActionCount ? action : ZEPPICTURE_NONE, 0);
  SendDlgItemMessageA(page, IDC_ACTION_TOPIC, GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(data->topic));
  // One href serves both files and URLs, so it is shown only in the field its action names. The
  // other is blanked, or a URL would turn up as a file name when the author switches the action.
  SetControlText(page, IDC_ACTION_FILE, action == ZEPPICTURE_FILE ? data->href : "");
  SetControlText(page, IDC_ACTION_URL, action == ZEPPICTURE_URL ? data->href : "");
  FillRecords(page, IDC_ACTION_INDEX, project ? project->assocIndexes : nullptr, data->index);
  FillRecords(page, IDC_ACTION_TARGET, project ? project->targets : nullptr, data->target);
  // Takes the action from the combo, not the flags, so an unknown stored action, selected as
  // ZEPPICTURE_NONE above, also shows no action fields.
  ShowActionControls(page, ChosenAction(page));
}

// Returns whether a field changed. The results are gathered with |=, which does not short-circuit,
// so a change in one field never skips storing the next.
bool StoreActionControls(HWND page, RecordNode* record) {
  ZepLinkFields* data = Click(record);
  const uint32_t action = ChosenAction(page);
  bool changed = StoreValue(data->flags, (data->flags & ~ZEPPICTURE_ACTION_MASK) | action);
  changed |= StoreValue(data->topic, ShownTopic(page, IDC_ACTION_TOPIC));
  // For other actions the href is left alone: going from a URL to a topic keeps the old URL in the
  // record.
  if (action == ZEPPICTURE_FILE || action == ZEPPICTURE_URL) {
    char href[sizeof(data->href)];
    GetControlText(page, action == ZEPPICTURE_FILE ? IDC_ACTION_FILE : IDC_ACTION_URL, href, sizeof(href));
    changed |= StoreText(data->href, href);
  }
  // Without a selected record the stored index stays as it is, and the target below follows the
  // same rule. Neither can be cleared here.
  if (RecordNode* index = GetSelectedComboRecord(GetDlgItem(page, IDC_ACTION_INDEX)))
    changed |= StoreValue(data->index, index);
  if (RecordNode* target = GetSelectedComboRecord(GetDlgItem(page, IDC_ACTION_TARGET)))
    changed |= StoreValue(data->target, target);
  return changed;
}

// An id of zero marks a record as new.
bool IsNewFieldObject(RecordNode* record) { return Click(record)->id == 0; }

// True means the control belongs to this group, even when its notification code is ignored. False
// leaves the id to the page's own handling.
bool HandleActionCommand(HWND page, RecordNode* record, int id, int code) {
  switch (id) {
    case IDC_ACTION:
      if (code == CBN_SELCHANGE) ShowActionControls(page, ChosenAction(page));
      return true;
    case IDC_ACTION_TOPIC:
      if (code == GENERICEDITM_PRESSBUTTON) ChooseTopicInField(page, IDC_ACTION_TOPIC, record);
      return true;
  }
  return false;
}

// ChooseTopic works on the record, so the record's topic is lent to it: the topic shown goes in,
// the outcome goes to the field, and the stored topic is put back. Without the restore, the choice
// would be in the record before the page is stored, and StoreActionControls would see no change.
void ChooseTopicInField(HWND page, int fieldId, RecordNode* record) {
  RecordNode*& topic = Click(record)->topic;
  RecordNode* kept = topic;
  topic = ShownTopic(page, fieldId);
  ChooseTopic(SheetOfPage(page), record);
  SendDlgItemMessageA(page, fieldId, GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(topic));
  topic = kept;
}

// Only an existing file is offered for copying; a folder or a path that isn't found ends here
// quietly.
void OfferImageCopy(const KitContext& kit, HWND page, int id) {
  char path[MAX_PATH];
  GetControlText(page, id, path, sizeof(path));
  const DWORD attributes = tsl::FileAttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  OfferCopyToImages(page, id, nullptr, 0, kit.projectPath);
}

}  // namespace kit
