// The image-map editor host: the common hotspot editor above, the link of
// the selected hotspot below. Every hotspot's text names a zeplink of the
// project ("LNK" and its id in 8 hexadecimal digits); the fields edit that
// link, and a hotspot without one gets a new link when it is selected.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"
#include "common/controls/edit_fields.h"
#include "common/controls/help_pane.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/imaging/hotspot.h"
#include "common/controls/hotspot_editor.h"
#include "common/dialogs/html_help.h"
#include "common/controls/record_combo.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "interfaces/page_messages.h"
#include "kit/project/kit_help.h"
#include "common/files/utf8_files.h"

namespace kit {

namespace {

// Restoring at opening and saving at closing both use this name; if they differ, the stored place
// is never found.
constexpr char kPlacementValue[] = "ZepImageEditor";
// The smallest size the user can drag the window to, its frame and caption included.
constexpr int kMinWidth = 345, kMinHeight = 190;
// Typing limits of the fields. StoreLink sizes its file, URL and alternative-text buffers from the
// last two, plus one for the closing zero.
constexpr int kTopicChars = 128, kPathChars = 260, kAltChars = 128;
constexpr int kTutorialTopic = 808;
constexpr int kHelpTopic = 719;
// A hotspot's text naming a link: "LNK" and 8 hexadecimal digits.
constexpr size_t kReferenceChars = 11;

// The controls that edit the selected hotspot's link, with their labels.
constexpr int kLinkControls[] = {IDC_MAP_ACTION_LABEL, IDC_MAP_ACTION, IDC_MAP_WHAT_LABEL, IDC_MAP_TOPIC,
                                 IDC_MAP_FILE, IDC_MAP_URL, IDC_MAP_TARGET_LABEL, IDC_MAP_TARGET,
                                 IDC_MAP_ALT_LABEL, IDC_MAP_ALT};

// Null while no link is selected. Otherwise it is the link whose values the fields show and into
// which StoreLink puts them back.
RecordNode* SelectedLink(HWND dialog) { return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(dialog, DWLP_USER)); }
// Moves only the pointer: a caller that wants to keep what the fields hold must call StoreLink for
// the old link first.
void SelectLink(HWND dialog, RecordNode* link) { SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(link)); }
ZepLinkData* Link(RecordNode* link) { return RecordData<ZepLinkData>(link); }
HWND Editor(HWND dialog) { return GetDlgItem(dialog, IDC_MAP_EDITOR); }
HWND TargetCombo(HWND dialog) { return GetDlgItem(dialog, IDC_MAP_TARGET); }

// The host may leave SetDirtyFlag unset, so it is tested before the call.
void MarkDirty() {
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
}

// The entry numbers follow the order in which OnInitDialog adds the texts: topic 0, file 1, URL 2.
// Any other kind is shown as a topic.
int EntryOfKind(uint32_t kind) { return kind == ZEPLINK_FILE ? 1 : kind == ZEPLINK_URL ? 2
                                                                                       : 0; }
// The reverse of EntryOfKind. A combo without a selection answers -1, which also gives the topic
// kind.
uint32_t KindOfEntry(LRESULT entry) { return entry == 1 ? ZEPLINK_FILE : entry == 2 ? ZEPLINK_URL
                                                                                    : ZEPLINK_TOPIC_TEXT; }
int ActionEntry(HWND dialog) { return static_cast<int>(SendDlgItemMessageA(dialog, IDC_MAP_ACTION, CB_GETCURSEL, 0, 0)); }

// The field holds the topic record itself, and its choice can differ from the link's topic until
// that is stored.
RecordNode* FieldTopic(HWND dialog) {
  return reinterpret_cast<RecordNode*>(SendDlgItemMessageA(dialog, IDC_MAP_TOPIC, GENERICEDITM_GETITEM, 0, 0));
}

// The map beside the picture, or the picture alone when it has none.
void MapFileOf(RecordNode* picture, char* path, size_t size) {
  // The picture's own file is the answer on each way out below, unless a map is found.
  lstrcpynA(path, RecordData<ZepPictureData>(picture)->file, static_cast<int>(size));
  char* name = strrchr(path, '\\');
  char* dot = strrchr(path, '.');
  char map[MAX_PATH];
  lstrcpynA(map, path, sizeof(map));
  // A dot before the last backslash belongs to a folder and is no extension: C:\a.b\pic stays
  // whole, while C:\a.b\pic.gif is cut to C:\a.b\pic.
  if (dot && (!name || dot > name)) map[dot - path] = 0;
  // Leaves room for ".htm" and the closing zero: in 260 bytes a name of 255 characters still fits,
  // one of 256 does not and the picture's path stays.
  if (strlen(map) + 4 >= sizeof(map)) return;
  lstrcatA(map, ".htm");
  if (tsl::FileAttributesOf(map) != INVALID_FILE_ATTRIBUTES) lstrcpynA(path, map, static_cast<int>(size));
}

// Null when the text does not have the exact form or no link of the project has the id;
// LinkOfHotspot then makes a new link.
RecordNode* LinkOfReference(const KitContext& kit, const char* text) {
  if (strlen(text) != kReferenceChars || strncmp(text, "LNK", 3) != 0) return nullptr;
  // strtoul stops quietly at the first character that is no digit, so all eight are tested before
  // the conversion.
  for (const char* digit = text + 3; *digit; ++digit)
    if (!isxdigit(static_cast<unsigned char>(*digit))) return nullptr;
  // LNK0000001F gives 31. Ids are signed, so LNKFFFFFFFF gives -1, the same bits that
  // LinkOfHotspot prints for that id.
  const int32_t id = static_cast<int32_t>(strtoul(text + 3, nullptr, 16));
  ZepProjectData* project = OpenProjectData(kit);
  // The type is tested first, because the data of another kind of record must not be read as a
  // link.
  for (RecordNode* link = FirstChildOf(project ? project->links : nullptr); link; link = link->next) {
    if (link->type == REC_ZEP_LINK && Link(link)->id == id) return link;
  }
  return nullptr;
}

// The hotspot's link; a hotspot without one gets a new link of the
// project and its reference.
RecordNode* LinkOfHotspot(const KitContext& kit, HWND dialog, RecordNode* hotspot) {
  HotspotData* spot = HotspotOf(hotspot);
  // A reference that finds its link leaves the hotspot untouched. Other text, also a reference to
  // a link that is gone, is overwritten below.
  if (RecordNode* link = LinkOfReference(kit, spot->href)) return link;
  ZepProjectData* project = OpenProjectData(kit);
  // Without a links folder there is no place for a new link: the hotspot keeps its text and the
  // caller gets no link to select.
  if (!project || !project->links) return nullptr;
  RecordNode* link = CreateRecord(REC_ZEP_LINK, 1, reinterpret_cast<LPARAM>(project->links));
  if (!link) return nullptr;
  Link(link)->show[0] = Link(link)->hide[0] = 0;
  // Must write the form LinkOfReference accepts. Padding to eight digits gives the 11 characters
  // it asks for: id 31 becomes LNK0000001F.
  snprintf(spot->href, sizeof(spot->href), "LNK%08X", static_cast<unsigned>(Link(link)->id));
  // Both sides changed: the project gained a link, and the hotspot in the editor's map gained a
  // reference to it.
  MarkDirty();
  SendMessageA(Editor(dialog), SHEDIMAGEM_SETMODIFIED, 0, 0);
  return link;
}

// Stores the fields into the selected link when anything differs.
void StoreLink(HWND dialog, RecordNode* record) {
  ZepLinkData* link = Link(record);
  const uint32_t kind = KindOfEntry(ActionEntry(dialog));
  RecordNode* topic = FieldTopic(dialog);
  char file[kPathChars + 1] = "", url[kPathChars + 1] = "", alt[kAltChars + 1] = "";
  tsl::ItemTextInto(dialog, IDC_MAP_FILE, file, sizeof(file));
  tsl::ItemTextInto(dialog, IDC_MAP_URL, url, sizeof(url));
  tsl::ItemTextInto(dialog, IDC_MAP_ALT, alt, sizeof(alt));
  RecordNode* target = GetSelectedComboRecord(TargetCombo(dialog));
  // The topic kind takes the URL text too; it is not compared for that kind, but is written along
  // when something else differs.
  const char* href = kind == ZEPLINK_FILE ? file : url;
  bool same = target == link->target && EqualNoCase(alt, link->alt) && kind == (link->flags & ZEPLINK_KIND_MASK);
  // Only the destination the kind uses is compared, so a topic left in the hidden field does not
  // mark a file or URL link as changed.
  if (same) same = kind == ZEPLINK_TOPIC_TEXT ? topic == link->topic : EqualNoCase(href, link->href);
  if (same) return;
  // Stored for file and URL links too, so ShowLink can fill the topic field again and the topic is
  // there if the action goes back to it.
  link->topic = topic;
  // Replaces the kind bits alone; the link's other flags stay as they were.
  link->flags = (link->flags & ~ZEPLINK_KIND_MASK) | kind;
  link->target = target;
  SetField(link->alt, sizeof(link->alt), alt);
  SetField(link->href, sizeof(link->href), href);
  MarkDirty();
}

// The three destination fields lie in one place, so just one may be visible. Without a selected
// action the topic field is the one shown.
void ShowActionField(HWND dialog) {
  const int entry = ActionEntry(dialog);
  ShowWindow(GetDlgItem(dialog, IDC_MAP_TOPIC), entry != 1 && entry != 2 ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, IDC_MAP_FILE), entry == 1 ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, IDC_MAP_URL), entry == 2 ? SW_SHOW : SW_HIDE);
  char label[64];
  LoadKitString(entry == 1 ? IDS_LABEL_FILE_FIELD : entry == 2 ? IDS_LABEL_URL_FIELD
                                                               : IDS_LABEL_TOPIC_FIELD,
                label,
                sizeof(label));
  tsl::SetItemTextUtf8(dialog, IDC_MAP_WHAT_LABEL, label);
}

// Without a record the fields are emptied and the action combo loses its selection. Setting that
// combo by message sends no CBN_SELCHANGE, so the caller must run ShowActionField afterwards.
void ShowLink(HWND dialog, RecordNode* record) {
  const ZepLinkData* link = record ? Link(record) : nullptr;
  const uint32_t kind = link ? link->flags & ZEPLINK_KIND_MASK : uint32_t{ZEPLINK_TOPIC_TEXT};
  SendDlgItemMessageA(dialog, IDC_MAP_ACTION, CB_SETCURSEL, link ? EntryOfKind(kind) : -1, 0);
  SendDlgItemMessageA(dialog, IDC_MAP_TOPIC, GENERICEDITM_SETITEM, 0,
                      reinterpret_cast<LPARAM>(link ? link->topic : nullptr));
  // The href goes into the field of its own kind and the other field is emptied, so text of the
  // link shown before cannot be stored into this one.
  tsl::SetItemTextUtf8(dialog, IDC_MAP_FILE, link && kind == ZEPLINK_FILE ? link->href : "");
  tsl::SetItemTextUtf8(dialog, IDC_MAP_URL, link && kind == ZEPLINK_URL ? link->href : "");
  SelectRecordInComboBox(TargetCombo(dialog), link ? link->target : nullptr);
  tsl::SetItemTextUtf8(dialog, IDC_MAP_ALT, link ? link->alt : "");
}

void OnHotspotChanged(const KitContext& kit, HWND dialog) {
  // The fields still show the old link here, so they are stored before the pointer and the fields
  // move on to the new one.
  if (RecordNode* link = SelectedLink(dialog)) StoreLink(dialog, link);
  RecordNode* hotspot = nullptr;
  SendMessageA(Editor(dialog), SHEDIMAGEM_GETSELECTION, 0, reinterpret_cast<LPARAM>(&hotspot));
  // Selecting can change the project, since a hotspot without a link gets one here. Without a
  // hotspot the link is null, and the fields are emptied.
  RecordNode* link = hotspot ? LinkOfHotspot(kit, dialog, hotspot) : nullptr;
  SelectLink(dialog, link);
  ShowLink(dialog, link);
  ShowActionField(dialog);
  // Posted, so the controls are enabled or disabled after the current message is done, by the
  // selection that holds then.
  PostMessageA(dialog, PAGEM_UPDATECONTROLS, 0, 0);
}

// The hotspot goes, and its link with it.
void OnHotspotDeleting(const KitContext& kit, HWND dialog) {
  RecordNode* link = SelectedLink(dialog);
  // Cleared before the record is deleted and before any early return; otherwise the next
  // OnHotspotChanged would store the fields into a record that is gone.
  SelectLink(dialog, nullptr);
  ZepProjectData* project = OpenProjectData(kit);
  if (!link || !project || !project->links) return;
  g_table.DeleteFromLinkedList(&project->links->child, link, link, 0);
  MarkDirty();
}

void ChooseLinkTopic(HWND dialog) {
  RecordNode* link = SelectedLink(dialog);
  if (!link) return;
  // Taken before the field's topic replaces it, so the project is marked as changed for a topic
  // that was already waiting in the field as well as for a new choice.
  RecordNode* before = Link(link)->topic;
  // ChooseTopic works on the record's topic, so the one the field shows is put there first and the
  // result is read back into the field.
  Link(link)->topic = FieldTopic(dialog);
  ChooseTopic(dialog, link);
  SendDlgItemMessageA(dialog, IDC_MAP_TOPIC, GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(Link(link)->topic));
  if (Link(link)->topic != before) MarkDirty();
}

void EnableLinkControls(HWND dialog) {
  const bool selected = SelectedLink(dialog) != nullptr;
  for (int id : kLinkControls) EnableWindow(GetDlgItem(dialog, id), selected);
}

void OnInitDialog(const KitContext& kit, HWND dialog, RecordNode* picture) {
  // OnHotspotChanged below stores into the selected link, and at this point the fields hold
  // nothing worth storing.
  SelectLink(dialog, nullptr);
  char map[MAX_PATH] = "";
  if (picture) MapFileOf(picture, map, sizeof(map));
  SendMessageA(Editor(dialog), SHEDIMAGEM_LOADFILE, 0, reinterpret_cast<LPARAM>(map));
  SendDlgItemMessageA(dialog, IDC_MAP_TOPIC, EM_LIMITTEXT, kTopicChars, 0);
  SendDlgItemMessageA(dialog, IDC_MAP_FILE, EM_LIMITTEXT, kPathChars, 0);
  SendDlgItemMessageA(dialog, IDC_MAP_URL, EM_LIMITTEXT, kPathChars, 0);
  SendDlgItemMessageA(dialog, IDC_MAP_ALT, EM_LIMITTEXT, kAltChars, 0);
  // The order of these texts is the order EntryOfKind and KindOfEntry count on.
  for (UINT id : {IDS_LINK_KIND_TOPIC, IDS_LINK_KIND_FILE, IDS_LINK_KIND_URL}) {
    char text[64];
    LoadKitString(id, text, sizeof(text));
    tsl::AddComboText(GetDlgItem(dialog, IDC_MAP_ACTION), text);
  }
  ZepProjectData* project = OpenProjectData(kit);
  FillRecordComboBox(TargetCombo(dialog), FirstChildOf(project ? project->targets : nullptr));
  // Comes after both combos are filled, because showing the link selects entries in them.
  OnHotspotChanged(kit, dialog);
  if (kit.tutorial) {
    char target[MAX_PATH + 16];
    // HTML Help takes the name of a help window after the file, separated by ">".
    snprintf(target, sizeof(target), "%s>imagewnd", kit.helpFile);
    SendDlgItemMessageA(dialog, IDC_HELP_PANE, HELPM_SETFILE, 0, reinterpret_cast<LPARAM>(target));
    SendDlgItemMessageA(dialog, IDC_HELP_PANE, HELPM_SHOWCONTEXT, 0, kTutorialTopic);
  } else {
    // Not stored, or stored for another screen: the dialog stays where it opened.
    (void)RestoreWindowPlacement(dialog, kPlacementValue);
  }
  SendDlgItemMessageA(dialog, IDC_MAP_TOPIC, GENERICEDITM_SETTIPS, 0, IDS_TIP_CHOOSE_TOPIC);
  SendDlgItemMessageA(dialog, IDC_MAP_FILE, FILEM_SETTIPS, 0, IDS_TIP_BROWSE_LINK_FILE);
  // Gives the first layout once the dialog is set up. The zero parameters do no harm, as Layout
  // asks for the client size itself.
  PostMessageA(dialog, WM_SIZE, 0, 0);
}

// Bottom row: target and alternative text; the row above: the action and
// the destination field; the hotspot editor above them.
void Layout(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  auto height = [&](int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return static_cast<int>(r.bottom - r.top);
  };
  auto width = [&](int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return static_cast<int>(r.right - r.left);
  };
  // Rows are counted from the bottom up. With a text field 20 high and a client area 300 high, a
  // row is 26, the bottom row starts at 274, the upper one at 248, and the editor gets 239.
  const int row = height(IDC_MAP_ALT) + 6;
  const int bottom = client.bottom - row;
  const int upper = bottom - row;
  const int labelWidth = width(IDC_MAP_ACTION_LABEL);
  const int comboWidth = width(IDC_MAP_ACTION);
  // Two pairs of label and control. Labels 60 wide and combos 100 wide give x2 = 66, x3 = 174 and
  // x4 = 236; in a client area 500 wide, stretch is then 263.
  const int x1 = 4, x2 = x1 + labelWidth + 2, x3 = x2 + comboWidth + 8, x4 = x3 + labelWidth + 2;
  const int stretch = client.right - 1 - x4;
  // One for each control placed below: seven in the two rows, the three destination fields and the
  // editor.
  HDWP places = BeginDeferWindowPos(11);
  auto place = [&](int id, int x, int y, int w, int h) {
    // Each call may return another handle, which the next one must use. Null means the batch
    // failed; the remaining calls and EndDeferWindowPos are then skipped.
    if (places) places = DeferWindowPos(places, GetDlgItem(dialog, id), nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(IDC_MAP_TARGET_LABEL, x1, bottom + 3, labelWidth, height(IDC_MAP_TARGET_LABEL));
  place(IDC_MAP_TARGET, x2, bottom, comboWidth, height(IDC_MAP_TARGET));
  place(IDC_MAP_ALT_LABEL, x3, bottom + 3, labelWidth, height(IDC_MAP_ALT_LABEL));
  place(IDC_MAP_ALT, x4, bottom, stretch, height(IDC_MAP_ALT));
  place(IDC_MAP_ACTION_LABEL, x1, upper + 3, labelWidth, height(IDC_MAP_ACTION_LABEL));
  place(IDC_MAP_ACTION, x2, upper, comboWidth, height(IDC_MAP_ACTION));
  place(IDC_MAP_WHAT_LABEL, x3, upper + 3, labelWidth, height(IDC_MAP_WHAT_LABEL));
  // The hidden fields are placed too, so ShowActionField only has to switch which one is visible.
  for (int id : {IDC_MAP_TOPIC, IDC_MAP_FILE, IDC_MAP_URL}) place(id, x4, upper, stretch, height(id));
  place(IDC_MAP_EDITOR, 0, 0, client.right, upper - 9);
  if (places) EndDeferWindowPos(places);
}

// IDCANCEL is the one command that ends the dialog; IDOK, which Enter can send, has no case and
// does nothing.
void OnCommand(const KitContext& kit, HWND dialog, int id, int code) {
  switch (id) {
    case IDC_MAP_EDITOR:
      if (code == SHEDN_SELCHANGE) OnHotspotChanged(kit, dialog);
      if (code == SHEDN_DELETING) OnHotspotDeleting(kit, dialog);
      if (code == SHEDN_HELP) OpenKitHelp(kit, dialog, kHelpTopic);
      return;
    case IDC_MAP_TOPIC:
      if (code == GENERICEDITM_PRESSBUTTON) ChooseLinkTopic(dialog);
      return;
    case IDC_MAP_ACTION:
      if (code == CBN_SELCHANGE) ShowActionField(dialog);
      return;
    case IDCANCEL:
      // The editor may ask to save its map first, or refuse to close.
      if (SendMessageA(Editor(dialog), WM_COMMAND, SHED_CMD_CAN_CLOSE, 0)) EndDialog(dialog, IDCANCEL);
      return;
  }
}

}  // namespace

INT_PTR CALLBACK ImageMapEditorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const KitContext& kit = Kit();
  // The target combo's messages are tried before the switch; a zero answer lets the message go on
  // to it.
  if (INT_PTR handled = HandleRecordComboMsgs(dialog, message, wParam, lParam, TargetCombo(dialog), 0)) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, handled);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(kit, dialog, reinterpret_cast<RecordNode*>(lParam));
      return TRUE;
    case WM_COMMAND:
      OnCommand(kit, dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      if (AnswerRecordLabel(lParam)) return TRUE;
      return FALSE;
    case PAGEM_UPDATECONTROLS:
      EnableLinkControls(dialog);
      return TRUE;
    case WM_SIZE:
      // The tutorial dialog keeps the layout of its template: Layout has no place for the help
      // pane.
      if (!kit.tutorial) Layout(dialog);
      return TRUE;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {kMinWidth, kMinHeight};
      return TRUE;
    }
    case WM_DESTROY:
      // A place not stored only opens the editor at its default place.
      if (!kit.tutorial) (void)SaveWindowPlacement(dialog, kPlacementValue, 0);
      return FALSE;
  }
  return FALSE;
}

// The picture reaches OnInitDialog as the lParam of WM_INITDIALOG; a null one opens the editor
// with an empty file name.
INT_PTR RunImageMapEditor(const KitContext& kit, HWND owner, RecordNode* picture) {
  const int dialog = kit.tutorial ? IDD_IMAGE_MAP_TUTORIAL : IDD_IMAGE_MAP;
  return RunModalDialog(g_instance, MAKEINTRESOURCEA(dialog), owner, ImageMapEditorDlgProc,
                        reinterpret_cast<LPARAM>(picture));
}

void OpenImageMapEditor(const KitContext& kit, HWND owner, RecordNode* picture) { RunImageMapEditor(kit, owner, picture); }

}  // namespace kit
