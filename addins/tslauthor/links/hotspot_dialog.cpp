// The hotspot link editor (dialog 224): the image-map editor of a picture
// of the document on the left and, on the right, the link of the selected
// hotspot: a topic of the project, a file, an e-mail address or a Web
// site, with a target frame. The editor saves the map page; this dialog
// fills in the hotspots' links and keeps the topic lists current.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <cstring>

#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/links/link_resource.h"
#include "addins/tslauthor/links/link_texts.h"
#include "addins/tslauthor/wizard/page_helpers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/small_dialogs.h"
#include "addins/tslauthor/word/topic_update.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/controls/edit_fields.h"
#include "common/controls/hotspot_editor.h"
#include "common/controls/splitter_bar.h"
#include "common/dialogs/help_or_reason.h"
#include "common/dialogs/html_help.h"
#include "common/imaging/hotspot.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "winlib/caption_help.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

// Saving and restoring the window's placement must use the same name, or the stored place is not
// found again.
constexpr char kPlacementValue[] = "TessalineImageEditor";
// The pane offset is counted from the splitter's left edge and so covers the bar and a gap: 4 + 5
// = 9. A change to either of the first two calls for a new offset.
constexpr int kSplitterWidth = 4, kGap = 5, kPaneOffset = 9, kMinHeight = 190;
// The link pane's controls, enabled only while a hotspot is current.
constexpr int kPaneControls[] = {IDC_HOTSPOT_KIND_LABEL, IDC_HOTSPOT_KIND, IDC_HOTSPOT_FIELD_LABEL,
                                 IDC_HOTSPOT_ADDRESS, IDC_HOTSPOT_FILE, IDC_HOTSPOT_TARGET_LABEL,
                                 IDC_HOTSPOT_TARGET, IDC_HOTSPOT_TREE, IDC_HOTSPOT_ALL,
                                 IDC_HOTSPOT_UPDATE, IDC_HOTSPOT_COPY};

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
HWND Editor(HWND dialog) { return Item(dialog, IDC_HOTSPOT_EDITOR); }
HWND Tree(HWND dialog) { return Item(dialog, IDC_HOTSPOT_TREE); }
// The kind box lists the kinds in their order from its first entry.
HotspotKind Kind(HWND dialog) {
  // The box answers CB_ERR, which is -1, when nothing is selected; that counts as a topic link.
  const LRESULT index = SendDlgItemMessageA(dialog, IDC_HOTSPOT_KIND, CB_GETCURSEL, 0, 0);
  return HotspotKindOf(index < 0 ? kHotspotTopic : kHotspotTopic + static_cast<int>(index));
}

int ClientWidth(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  return client.right;
}

int SplitterPosition(HWND dialog) {
  HWND bar = Item(dialog, IDC_HOTSPOT_SPLITTER);
  if (!bar) return -1;
  RECT place;
  GetWindowRect(bar, &place);
  // Passing two points converts the whole rectangle from screen to client coordinates, the ones
  // Layout works in.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place.left;
}

int HeightOf(HWND dialog, int id) {
  RECT place;
  GetWindowRect(Item(dialog, id), &place);
  return place.bottom - place.top;
}

// ---- layout ----------------------------------------------------------------

void Layout(HWND dialog, AuthorState& state, int splitter) {
  RECT client;
  GetClientRect(dialog, &client);
  // The right pane keeps at least its starting width. The lower bound matters because std::clamp
  // is undefined when its upper limit is below the lower one: a client 300 wide with a pane of 250
  // gives 300 - 250 - 4 = 46, raised to the smallest position, 100.
  const int limit = std::max<int>(state.smallestSplitter, client.right - state.rightPaneWidth - kSplitterWidth);
  splitter = std::clamp(splitter, state.smallestSplitter, limit);
  HWND bar = Item(dialog, IDC_HOTSPOT_SPLITTER);
  MoveWindow(bar, splitter, 0, kSplitterWidth, client.bottom, TRUE);
  // The bar gets the same limits as the clamp above, recomputed at each layout because the right
  // one moves with the window's width.
  SendMessageA(bar, BARM_SETRANGE, 1, MAKELPARAM(state.smallestSplitter, limit));
  MoveWindow(Editor(dialog), 0, 0, splitter, client.bottom, TRUE);

  const int left = splitter + kPaneOffset;
  const int width = std::max(0, static_cast<int>(client.right) - left - kGap);
  int y = kGap;
  auto place = [&](int id, int height) {
    MoveWindow(Item(dialog, id), left, y, width, height, TRUE);
  };
  for (int id : {IDC_HOTSPOT_KIND_LABEL, IDC_HOTSPOT_KIND, IDC_HOTSPOT_FIELD_LABEL}) {
    // The height given to a combo box includes its drop-down list, hence 200. Its closed height
    // must not be passed back here, or the list would have no room to open; the row is advanced by
    // an edit's height plus 4 instead.
    const int height = id == IDC_HOTSPOT_KIND ? 200 : HeightOf(dialog, id);
    place(id, height);
    y += (id == IDC_HOTSPOT_KIND ? HeightOf(dialog, IDC_HOTSPOT_ADDRESS) + 4 : height) + kGap;
  }
  const int row = HeightOf(dialog, IDC_HOTSPOT_ADDRESS);
  place(IDC_HOTSPOT_ADDRESS, row);
  // The address and file fields share one place, which works because ApplyKind shows at most one
  // of them.
  place(IDC_HOTSPOT_FILE, row);
  y += row + kGap;
  // The tree starts where the target label goes. They can overlap since ApplyKind shows the tree
  // for topics and the target controls for the other kinds.
  const int treeTop = y;
  place(IDC_HOTSPOT_TARGET_LABEL, HeightOf(dialog, IDC_HOTSPOT_TARGET_LABEL));
  y += HeightOf(dialog, IDC_HOTSPOT_TARGET_LABEL) + kGap;
  place(IDC_HOTSPOT_TARGET, 200);
  y += row + 4 + kGap;
  place(IDC_HOTSPOT_COPY, HeightOf(dialog, IDC_HOTSPOT_COPY));

  const int buttonHeight = HeightOf(dialog, IDC_HOTSPOT_UPDATE);
  RECT button;
  GetWindowRect(Item(dialog, IDC_HOTSPOT_UPDATE), &button);
  const int buttonWidth = button.right - button.left;
  const int buttonTop = client.bottom - kGap - buttonHeight;
  MoveWindow(Item(dialog, IDC_HOTSPOT_UPDATE), client.right - kGap - buttonWidth, buttonTop, buttonWidth,
             buttonHeight, TRUE);
  const int boxHeight = HeightOf(dialog, IDC_HOTSPOT_ALL);
  // The check box is centred on the button's height: a button 23 high and a box 13 high put it 5
  // below the button's top.
  MoveWindow(Item(dialog, IDC_HOTSPOT_ALL), left, buttonTop + (buttonHeight - boxHeight) / 2,
             std::max(0, width - buttonWidth - kGap), boxHeight, TRUE);
  // The tree takes what is left between the fields and the button row; a window too low for it
  // gives a height of 0, not a negative one.
  MoveWindow(Tree(dialog), left, treeTop, width, std::max(0, buttonTop - kGap - treeTop), TRUE);
  InvalidateRect(dialog, nullptr, TRUE);
}

// ---- the link pane ---------------------------------------------------------

void ApplyKind(HWND dialog, HotspotKind kind) {
  // The same zero-based index selects the box entry and the field label's string, so the label
  // strings must stand in the order of the kinds.
  const int index = kind - kHotspotTopic;
  SendDlgItemMessageA(dialog, IDC_HOTSPOT_KIND, CB_SETCURSEL, index, 0);
  for (int id : {IDC_HOTSPOT_TREE, IDC_HOTSPOT_UPDATE, IDC_HOTSPOT_ALL}) ShowControl(dialog, id, kind == kHotspotTopic);
  ShowControl(dialog, IDC_HOTSPOT_ADDRESS, kind == kHotspotMail || kind == kHotspotWeb);
  for (int id : {IDC_HOTSPOT_FILE, IDC_HOTSPOT_COPY}) ShowControl(dialog, id, kind == kHotspotFile);
  for (int id : {IDC_HOTSPOT_TARGET_LABEL, IDC_HOTSPOT_TARGET}) ShowControl(dialog, id, kind != kHotspotTopic);
  tsl::SetItemTextUtf8(dialog, IDC_HOTSPOT_FIELD_LABEL, AuthorString(IDS_HOTSPOT_KIND_TOPIC + index).c_str());
}

// Entry 0 is the "no target" entry that OnInitDialog adds first, so it gives an empty text, as
// does a box with no selection. A name too long for the record also gives none, since a cut name
// would be another frame's.
std::string ChosenTarget(HWND dialog) {
  HWND combo = Item(dialog, IDC_HOTSPOT_TARGET);
  const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (index <= 0) return {};
  std::string text = tsl::ComboItemText(combo, static_cast<int>(index));
  if (text.size() >= kHotspotTargetBytes) return {};
  return text;
}

RecordNode* CurrentHotspot(HWND dialog) {
  RecordNode* selection = nullptr;
  SendMessageA(Editor(dialog), SHEDIMAGEM_GETSELECTION, 0, reinterpret_cast<LPARAM>(&selection));
  return selection;
}

// Stores the pane's link into the current hotspot; the map is marked
// changed only when something differs.
void Commit(HWND dialog, AuthorState& state) {
  // The hotspot remembered in the state is used, not the editor's selection: when the editor
  // reports a change it has already moved on, while the pane still shows the link of the earlier
  // hotspot.
  RecordNode* hotspot = state.currentHotspot;
  if (!hotspot) return;
  HotspotLinkInput input;
  input.kind = Kind(dialog);
  input.target = ChosenTarget(dialog);
  RecordNode* topic = GetSelectedRecord(Tree(dialog));
  // The tree also holds records that are not topics, such as the groups. With one of those
  // selected the topic fields of the input stay at their defaults.
  if (IsTopic(topic)) {
    RecordNode* group = GroupOfTopic(topic);
    input.topicChosen = true;
    input.topicDocument = group ? ItemOf(group)->href : "";
    // For a topic record the style field holds its bookmark, as FindTopic also assumes.
    input.topicBookmark = ItemOf(topic)->style;
    input.topicTitle = ItemOf(topic)->name;
  }
  input.file = ControlText(dialog, IDC_HOTSPOT_FILE);
  input.copyFile = IsDlgButtonChecked(dialog, IDC_HOTSPOT_COPY) == BST_CHECKED;
  input.address = ControlText(dialog, IDC_HOTSPOT_ADDRESS);
  const HotspotLink link = MakeHotspotLink(input);
  HotspotData* data = HotspotOf(hotspot);
  // A stored kind of 0 is compared as a topic, so a hotspot that has had no kind yet does not
  // differ by the number alone.
  const HotspotLink stored{data->user == 0 ? kHotspotTopic : data->user, data->href, data->alt, data->target};
  // A href longer than the record holds would lead elsewhere cut short:
  // it is not stored at all.
  if (link == stored || link.href.size() >= sizeof(data->href)) return;
  // All four values are written together; ShowSelection reads href and alt according to the kind,
  // so a new kind beside old texts would be misread.
  data->user = link.kind;
  lstrcpynA(data->href, link.href.c_str(), sizeof(data->href));
  lstrcpynA(data->alt, link.alt.c_str(), sizeof(data->alt));
  lstrcpynA(data->target, link.target.c_str(), sizeof(data->target));
  SendMessageA(Editor(dialog), SHEDIMAGEM_SETMODIFIED, 0, 0);
}

// Searches depth first, each record before its children and these before the next sibling.
// Bookmark or title is enough for a match and an empty one matches nothing. The first hit wins, so
// a title match early in the tree comes before a bookmark match further down.
RecordNode* FindTopic(RecordNode* first, const char* bookmark, const char* title) {
  for (RecordNode* topic = first; topic; topic = topic->next) {
    if (IsTopic(topic) && ((*bookmark && strcmp(ItemOf(topic)->style, bookmark) == 0) ||
                           (*title && strcmp(ItemOf(topic)->name, title) == 0)))
      return topic;
    if (RecordNode* found = FindTopic(topic->child, bookmark, title)) return found;
  }
  return nullptr;
}

// Finds the topic a stored link leads to, first by document and bookmark, then by title alone;
// null if neither is found.
RecordNode* TopicOfLink(AuthorState& state, const HotspotData* data) {
  RecordNode* groups = ProjectTopicGroups(state);
  const std::string href = data->href;
  const size_t hash = href.find('#');
  if (hash != std::string::npos) {
    const std::string file = href.substr(0, hash), bookmark = href.substr(hash + 1);
    for (RecordNode* group = groups; group; group = group->next) {
      // Only file names are compared, with the folder of the group's document left aside. A group
      // of that name without the topic does not end the search; later groups are tried as well.
      if (!EqualNoCase(FileNameOf(ItemOf(group)->href), file)) continue;
      if (RecordNode* topic = FindTopic(group->child, bookmark.c_str(), data->alt)) return topic;
    }
  }
  // The title, kept in alt, still finds the topic when the href has no "#" or its document gave no
  // match. The empty bookmark makes FindTopic go by title only.
  return *data->alt ? FindTopic(groups, "", data->alt) : nullptr;
}

void ShowSelection(HWND dialog, AuthorState& state) {
  // From here on the pane belongs to the new hotspot, so anything typed for the earlier one must
  // have been committed before this call.
  state.currentHotspot = CurrentHotspot(dialog);
  if (RecordNode* hotspot = state.currentHotspot) {
    const HotspotData* data = HotspotOf(hotspot);
    const HotspotKind kind = HotspotKindOf(data->user);
    switch (kind) {
      case kHotspotTopic:
        SelectRecordInTree(Tree(dialog), TopicOfLink(state, data));
        break;
      case kHotspotFile:
        tsl::SetItemTextUtf8(dialog, IDC_HOTSPOT_FILE, data->href);
        // For a file link alt holds the copy flag as a number, not a title. An empty alt reads as
        // 0 and clears the box.
        CheckDlgButton(dialog, IDC_HOTSPOT_COPY, atoi(data->alt) ? BST_CHECKED : BST_UNCHECKED);
        break;
      case kHotspotMail:
        // The scheme's 7 characters are hidden from the user. An href without it, for instance one
        // left from another kind, shows as an empty address.
        tsl::SetItemTextUtf8(dialog, IDC_HOTSPOT_ADDRESS, strncmp(data->href, "mailto:", 7) == 0 ? data->href + 7 : "");
        break;
      case kHotspotWeb:
        tsl::SetItemTextUtf8(dialog, IDC_HOTSPOT_ADDRESS, data->href);
        break;
    }
    ApplyKind(dialog, kind);
    HWND target = Item(dialog, IDC_HOTSPOT_TARGET);
    // A target that is not in the list gives a negative index, and the box then shows its first
    // entry.
    LRESULT index = *data->target ? tsl::FindComboText(target, data->target, true, 0)
                                  : 0;
    SendMessageA(target, CB_SETCURSEL, index < 0 ? 0 : index, 0);
  }
  // The message is posted, so EnablePane runs after the current notification has been dealt with.
  // It is sent without a hotspot too, which is what disables the pane after a deselection.
  PostMessageA(dialog, RECORDTREEM_SELCHANGED, 0, 0);
}

void EnablePane(HWND dialog, AuthorState& state) {
  const bool current = state.currentHotspot != nullptr;
  for (int id : kPaneControls) EnableWindow(Item(dialog, id), current);
  // The loop above has enabled Update along with the rest; for topics it is narrowed here, because
  // an update needs a selected record unless it covers all documents.
  if (current && Kind(dialog) == kHotspotTopic)
    EnableWindow(Item(dialog, IDC_HOTSPOT_UPDATE), GetSelectedRecord(Tree(dialog)) != nullptr || state.allDocuments);
}

void FillTree(HWND dialog, AuthorState& state) {
  RefillRecordTree(Tree(dialog), ProjectTopicGroups(state));
}

// ---- messages --------------------------------------------------------------

void OnInitDialog(HWND dialog, AuthorState& state) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
  state.wizard = dialog;
  SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(Instance(), MAKEINTRESOURCEA(IDI_AUTHOR))));
  state.helpContext = 3012;
  AddCaptionHelpButton(dialog);
  CenterWindowInWorkArea(dialog);
  // The starting place must be read before Layout moves anything: the right pane's width follows
  // from it. A client 500 wide with the bar at 280 gives 500 - 280 - 4 = 216, which then serves as
  // the pane's least width.
  const int splitter = SplitterPosition(dialog);
  state.rightPaneWidth = ClientWidth(dialog) - splitter - kSplitterWidth;
  state.smallestSplitter = 100;
  MakeWizardResources(state);

  ScanCataloguesAndProjects(dialog, state, false);
  FindProjectOfDocument(dialog, state, false);
  CheckDlgButton(dialog, IDC_HOTSPOT_ALL, state.allDocuments ? BST_CHECKED : BST_UNCHECKED);
  // The entries must go in by kind, beginning with the topic, because Kind and ApplyKind convert
  // between entry and kind by adding or subtracting kHotspotTopic.
  for (UINT id = IDS_HOTSPOT_KINDS; id < IDS_HOTSPOT_KINDS + kHotspotKinds; ++id)
    tsl::AddComboText(GetDlgItem(dialog, IDC_HOTSPOT_KIND), AuthorString(id).c_str());
  for (UINT id = IDS_TARGET_NONE; id <= IDS_TARGET_TOP; ++id)
    tsl::AddComboText(GetDlgItem(dialog, IDC_HOTSPOT_TARGET), AuthorString(id).c_str());
  ApplyKind(dialog, kHotspotTopic);
  SendDlgItemMessageA(dialog, IDC_HOTSPOT_TARGET, CB_SETCURSEL, 0, 0);
  SendDlgItemMessageA(dialog, IDC_HOTSPOT_ADDRESS, EM_LIMITTEXT, kAddressTextChars, 0);
  SendDlgItemMessageA(dialog, IDC_HOTSPOT_FILE, FILEM_SETTIPS, IDS_LINK_TIP_CLEAR, reinterpret_cast<LPARAM>(Instance()));
  TreeView_SetImageList(Tree(dialog), state.treeImages.get(), TVSIL_NORMAL);

  RecordNode* project = state.selectedProject;
  // If the project cannot be loaded the tree stays empty, but the dialog opens and the picture is
  // still passed to the editor.
  if (project && LoadProject(dialog, project)) {
    RebuildTopicGroups(project);
    FillTree(dialog, state);
  }
  state.currentHotspot = nullptr;
  // Restoring the placement shows the dialog: the link pane must already
  // be disabled then, not once a posted message comes round, or a click
  // in that gap would meet a pane that seems ready with no hotspot chosen.
  EnablePane(dialog, state);

  char picture[MAX_PATH];
  // For this dialog givenText carries the picture's path. It is resolved in a local copy, so the
  // state keeps the path as it was given.
  lstrcpynA(picture, state.givenText, sizeof(picture));
  if (project) ResolveProjectPath(EntryOf(project)->path, picture, sizeof(picture));
  std::string page = picture;
  const size_t dot = page.rfind('.');
  // The extension is replaced only if no backslash follows the last dot: "C:\v1.2\map" becomes
  // "C:\v1.2\map.htm" and not "C:\v1.htm".
  page = (dot == std::string::npos || page.find('\\', dot) != std::string::npos ? page : page.substr(0, dot)) + ".htm";
  // An existing map page is preferred to the bare picture, so that work on a picture mapped
  // earlier goes on from its page.
  SendMessageA(Editor(dialog), SHEDIMAGEM_LOADFILE, 0,
               reinterpret_cast<LPARAM>(FileExists(page) ? page.c_str() : picture));

  const int stored = RestoreWindowPlacement(dialog, kPlacementValue);
  // A stored position below the smallest one does not count, and the bar goes where the dialog
  // template put it.
  Layout(dialog, state, stored >= state.smallestSplitter ? stored : splitter);
}

void OnCancel(HWND dialog, AuthorState& state) {
  // The editor is asked first whether it can close. A zero answer leaves the dialog open with
  // nothing released.
  if (!SendMessageA(Editor(dialog), WM_COMMAND, SHED_CMD_CAN_CLOSE, 0)) return;
  EndAuthorWizard(state, AREQ_DONE);
}

void OnDestroy(HWND dialog, AuthorState& state) {
  FreeAuthorLists(state);
  DeleteAllFromLinkedList(&state.newRecord);
  FreeWizardResources(state);
  // A place not stored only opens the editor at its default place.
  if (!IsIconic(dialog))
    (void)SaveWindowPlacement(dialog, kPlacementValue, static_cast<DWORD>(SplitterPosition(dialog)));
  // These point to records and a window that do not outlast the dialog, so the state must not
  // carry them on.
  state.currentHotspot = nullptr;
  state.updateGroup = nullptr;
  state.wizard = nullptr;
}

// Each finished copy refills the tree, as its topics may have changed. The hotspot's topic is
// selected again only after the last one, since another refill would follow before that.
void OnContentsCopied(HWND dialog, AuthorState& state) {
  const bool more = ContinueTopicUpdate(dialog, state);
  FillTree(dialog, state);
  if (!more) ShowSelection(dialog, state);
}

void OnEditorCommand(HWND dialog, AuthorState& state, WORD code) {
  switch (code) {
    case SHEDN_SELCHANGE:
      // The order matters: Commit takes the pane's values for the hotspot being left, and
      // ShowSelection then overwrites both the pane and the remembered hotspot.
      Commit(dialog, state);
      ShowSelection(dialog, state);
      break;
    case SHEDN_DELETING:
      // The hotspot is forgotten without a commit. If the pointer stayed, the next selection
      // change would write the link into a deleted record.
      state.currentHotspot = nullptr;
      break;
    case SHEDN_HELP:
      OpenHelpOrSayWhy(dialog, Instance(), state.helpFile, state.noHelpFile.c_str(), kHtmlHelpContext, state.helpContext);
      break;
    default:
      break;
  }
}

BOOL OnCommand(HWND dialog, AuthorState& state, int id, WORD code) {
  switch (id) {
    case IDCANCEL:
      OnCancel(dialog, state);
      return TRUE;
    case IDC_HOTSPOT_EDITOR:
      OnEditorCommand(dialog, state, code);
      return TRUE;
    case IDC_HOTSPOT_KIND:
      if (code == CBN_SELCHANGE) {
        // Choosing a kind only changes what the pane shows. The hotspot itself changes at the next
        // Commit.
        ApplyKind(dialog, Kind(dialog));
        PostMessageA(dialog, RECORDTREEM_SELCHANGED, 0, 0);
      }
      return TRUE;
    case IDC_HOTSPOT_ALL:
      state.allDocuments = IsDlgButtonChecked(dialog, IDC_HOTSPOT_ALL) == BST_CHECKED;
      PostMessageA(dialog, RECORDTREEM_SELCHANGED, 0, 0);
      return TRUE;
    case IDC_HOTSPOT_UPDATE:
      // The link is stored before the update starts: when the update ends, ShowSelection fills the
      // pane from the hotspot again, and a choice not yet stored would be lost.
      Commit(dialog, state);
      StartTopicUpdate(dialog, state, GetSelectedRecord(Tree(dialog)));
      return TRUE;
    case IDC_HOTSPOT_TREE:
      if (code == RECORDTREEN_SELCHANGED) PostMessageA(dialog, RECORDTREEM_SELCHANGED, 0, 0);
      return TRUE;
    case kWakeCommand:
      if (code == ACONT_TOCCOPIED) OnContentsCopied(dialog, state);
      return TRUE;
    case IDM_AUTHOR_HELP_PAGE:
      OpenHelpOrSayWhy(dialog, Instance(), state.helpFile, state.noHelpFile.c_str(), kHtmlHelpContext, state.helpContext);
      return TRUE;
    case IDM_AUTHOR_HELP_CONTENTS:
      OpenHelpOrSayWhy(dialog, Instance(), state.helpFile, state.noHelpFile.c_str(), kHtmlHelpContents, 0);
      return TRUE;
    case IDM_AUTHOR_HELP_INDEX:
      OpenHelpOrSayWhy(dialog, Instance(), state.helpFile, state.noHelpFile.c_str(), kHtmlHelpIndex, 0);
      return TRUE;
    case IDM_AUTHOR_ABOUT:
      ShowAboutBox(dialog, state);
      return TRUE;
    default:
      return FALSE;
  }
}

void ShowHelpMenu(HWND dialog, LPARAM point) {
  // The handle wrapper destroys the loaded menu on return. TrackPopupMenu comes back only once the
  // popup has closed, so the menu lives long enough.
  const tsl::MenuHandle menu(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDR_AUTHOR_HELP_MENU)));
  if (!menu) return;
  // Screen coordinates can be negative on a monitor left of or above the main one, so each half is
  // taken as signed: 0xFFF6 is -10, not 65526.
  TrackPopupMenu(GetSubMenu(menu.get(), AUTHOR_MENU_HELP), TPM_LEFTBUTTON, static_cast<short>(LOWORD(point)),
                 static_cast<short>(HIWORD(point)), 0, dialog, nullptr);
}

}  // namespace

INT_PTR CALLBACK HotspotDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    OnInitDialog(dialog, *reinterpret_cast<AuthorState*>(lParam));
    // FALSE tells the system not to set the focus to the default control.
    return FALSE;
  }
  AuthorState* state = PageState(dialog);
  // Some messages, WM_GETMINMAXINFO for one, can reach a dialog before WM_INITDIALOG has tied the
  // state to it.
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      return OnCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
    case WM_SIZE:
      // A minimized window has an empty client area; a layout for it would push the splitter to
      // its smallest position and lose the user's place.
      if (wParam != SIZE_MINIMIZED) Layout(dialog, *state, SplitterPosition(dialog));
      return TRUE;
    case BARM_VERTMOVED:
      Layout(dialog, *state, static_cast<short>(LOWORD(lParam)));
      return TRUE;
    case RECORDTREEM_SELCHANGED:
      EnablePane(dialog, *state);
      return TRUE;
    case RECM_CONTEXTMENU:
      if (wParam == static_cast<WPARAM>(-1)) ShowHelpMenu(dialog, lParam);
      return TRUE;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      // The least width is the smallest editor, the bar, the right pane and both frame edges: with
      // 100, 4, 216 and frames of 4 that is 328. Layout can then keep the pane at full width.
      limits->ptMinTrackSize.x =
          state->smallestSplitter + 2 * GetSystemMetrics(SM_CXSIZEFRAME) + state->rightPaneWidth + kSplitterWidth;
      limits->ptMinTrackSize.y = kMinHeight;
      return TRUE;
    }
    case WM_NOTIFY:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case RECM_CHANGED: {
      LRESULT result = 0;
      RecordNode* groups = ProjectTopicGroups(*state);
      if (HandleRecordTreeMsgs(dialog, message, wParam, lParam, Tree(dialog), &groups, &result)) {
        // The return value of a dialog procedure only says that the message was handled; the
        // result for the sender has to be stored in DWLP_MSGRESULT.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      OnDestroy(dialog, *state);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace author
