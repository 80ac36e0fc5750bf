// Page 215 "Link - Introduction".
#include "addins/tslauthor/links/link_page.h"

#include <string>

#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_queries.h"
#include "addins/tslauthor/links/link_resource.h"
#include "addins/tslauthor/links/link_texts.h"
#include "addins/tslauthor/wizard/page_helpers.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/controls/edit_fields.h"
#include "common/resource_ids.h"

namespace author {

namespace {

// Indexed by link kind in OnShown, while ChooseKind goes the other way by subtracting the first
// button's id. The button ids must therefore be consecutive and in this order.
constexpr int kKinds[] = {IDC_LINK_KIND_TOPIC, IDC_LINK_KIND_WEB, IDC_LINK_KIND_MAIL, IDC_LINK_KIND_FILE};
constexpr size_t kTargetChars = 32;

bool HasLinkText(const AuthorState& state) { return state.displayTarget || state.givenText[0]; }

// A topic link never has its destination on this page, as it is chosen on the next one. The answer
// is false for it even if an address is left from another kind.
bool HasDestination(const AuthorState& state) {
  if (state.linkKind == LINK_TOPIC) return false;
  return state.linkKind == LINK_FILE ? state.filePath[0] != 0 : state.address[0] != 0;
}

void UpdateButtons(HWND frame, const AuthorState& state) {
  EnableWindow(GetDlgItem(frame, IDC_AUTHOR_NEXT), HasLinkText(state));
  EnableWindow(GetDlgItem(frame, IDC_AUTHOR_FINISH), HasLinkText(state) && HasDestination(state));
}

void ChooseKind(HWND frame, AuthorState& state, int button) {
  // The kind is kept in option as well, which OnShown reads to select the same button when the
  // page is shown again.
  state.option = state.linkKind = button - IDC_LINK_KIND_TOPIC;
  CheckRadioButton(frame, IDC_LINK_KIND_TOPIC, IDC_LINK_KIND_FILE, button);
  tsl::SetItemTextUtf8(frame, IDC_LINK_SHOW_TARGET, AuthorString(IDS_LINK_TOPIC_SHOWS + state.linkKind).c_str());
  const bool topic = state.linkKind == LINK_TOPIC;
  const bool file = state.linkKind == LINK_FILE;
  // A topic link has three steps here and the other kinds five, so steps 3 and 4 are hidden for it
  // and the last step is renumbered below.
  for (int id : {IDC_LINK_STEP3_TEXT, IDC_LINK_STEP4_TEXT, IDC_LINK_TARGET}) ShowControl(frame, id, !topic);
  ShowControl(frame, IDC_LINK_ADDRESS, !topic && !file);
  for (int id : {IDC_LINK_FILE, IDC_LINK_RELATIVE, IDC_LINK_COPY}) ShowControl(frame, id, file);
  if (topic) {
    tsl::SetItemTextUtf8(frame, IDC_LINK_STEP3_NUMBER, "");
    tsl::SetItemTextUtf8(frame, IDC_LINK_STEP4_NUMBER, "");
    tsl::SetItemTextUtf8(frame, IDC_LINK_LAST_NUMBER, "&3.");
    tsl::SetItemTextUtf8(frame, IDC_LINK_LAST_TEXT, AuthorString(IDS_LINK_CLICK_NEXT).c_str());
    SetStep(frame, IDS_STEP_LINK_STYLE);
  } else {
    // The prompts start at the Web kind, the first after the topic: Web is kind 1 and takes offset
    // 0, mail 2 takes 1, file 3 takes 2.
    tsl::SetItemTextUtf8(frame, IDC_LINK_STEP3_TEXT, AuthorString(IDS_LINK_ENTER_WEB + state.linkKind - 1).c_str());
    tsl::SetItemTextUtf8(frame, IDC_LINK_STEP3_NUMBER, "&3.");
    tsl::SetItemTextUtf8(frame, IDC_LINK_STEP4_NUMBER, "&4.");
    tsl::SetItemTextUtf8(frame, IDC_LINK_LAST_NUMBER, "&5.");
    tsl::SetItemTextUtf8(frame, IDC_LINK_LAST_TEXT, AuthorString(IDS_LINK_CLICK_FINISH).c_str());
    if (file) {
      // Setting the text raises EN_CHANGE, through which OnCommand stores the path once more.
      tsl::SetItemTextUtf8(frame, IDC_LINK_FILE, state.filePath);
      SetStep(frame, IDS_STEP_LINK_FILE);
    } else {
      // Setting the text also stores it again under this kind's scheme.
      tsl::SetItemTextUtf8(frame, IDC_LINK_ADDRESS, AddressWithoutScheme(state.address).c_str());
      SetStep(frame, state.linkKind == LINK_MAIL ? IDS_STEP_LINK_ADDRESS : IDS_STEP_LINK_URL);
    }
  }
  ShowControl(frame, IDC_AUTHOR_NEXT, topic);
  ShowControl(frame, IDC_AUTHOR_FINISH, !topic);
  // This comes last because it judges the destination by the new kind and by the address just
  // stored again under it.
  UpdateButtons(frame, state);
}

void OnOpen(HWND frame, AuthorState& state) {
  state.helpContext = 3005;
  SendDlgItemMessageA(frame, IDC_LINK_FILE, FILEM_SETTIPS, IDS_LINK_TIP_CLEAR,
                      reinterpret_cast<LPARAM>(Instance()));
  for (int id : {IDC_LINK_FILE, IDC_LINK_ADDRESS, IDC_LINK_TEXT})
    SendDlgItemMessageA(frame, id, EM_LIMITTEXT, kTextBytes - 1, 0);
  SetStep(frame, IDS_STEP_LINK_STYLE);
  CheckDlgButton(frame, IDC_LINK_RELATIVE, BST_CHECKED);
  CheckDlgButton(frame, IDC_LINK_COPY, BST_CHECKED);
  HWND target = GetDlgItem(frame, IDC_LINK_TARGET);
  // The list starts after the "none" entry. The box can be typed in, so an empty text already
  // stands for no target.
  for (UINT id = IDS_TARGET_BLANK; id <= IDS_TARGET_TOP; ++id)
    tsl::AddComboText(target, AuthorString(id).c_str());
  tsl::SetWindowTextUtf8(target, state.targetFrame);
  // The two buttons only mirror displayTarget. The given text is filled in either way, so it is
  // there when the user switches to it.
  CheckRadioButton(frame, IDC_LINK_SHOW_TARGET, IDC_LINK_SHOW_TEXT,
                   state.displayTarget ? IDC_LINK_SHOW_TARGET : IDC_LINK_SHOW_TEXT);
  tsl::SetItemTextUtf8(frame, IDC_LINK_TEXT, state.givenText);
}

// The page host shows every control of the page once it is open: the
// kind's own controls are chosen after that.
void OnShown(HWND frame, AuthorState& state) {
  // An option outside the link kinds falls back to the topic kind and so cannot index past the end
  // of kKinds.
  const int kind = state.option >= LINK_TOPIC && state.option <= LINK_FILE ? state.option : LINK_TOPIC;
  ChooseKind(frame, state, kKinds[kind]);
}

void OnAddress(HWND frame, AuthorState& state) {
  const std::string typed = ControlText(frame, IDC_LINK_ADDRESS);
  // What was typed is turned into a mail or Web address by the current kind, so linkKind must be
  // set before the address field is filled.
  const std::string address = state.linkKind == LINK_MAIL ? MailAddress(typed) : WebAddress(typed);
  lstrcpynA(state.address, address.c_str(), sizeof(state.address));
  UpdateButtons(frame, state);
}

// The two notifications need different sources. At CBN_SELCHANGE the edit part still shows the old
// text, so the new one is read from the selected list entry; at CBN_EDITCHANGE the box's own text
// is current.
void OnTarget(HWND frame, AuthorState& state, bool chosen) {
  HWND combo = GetDlgItem(frame, IDC_LINK_TARGET);
  std::string text;
  if (chosen) {
    const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (index >= 0) text = tsl::ComboItemText(combo, static_cast<int>(index));
    if (text.size() >= kTextBytes) text.clear();
  } else {
    text = ControlText(frame, IDC_LINK_TARGET);
  }
  // Names longer than 32 bytes are cut to that length, and lstrcpynA keeps the result within the
  // field.
  lstrcpynA(state.targetFrame, text.substr(0, kTargetChars).c_str(), sizeof(state.targetFrame));
}

void OnFinish(HWND frame, AuthorState& state) {
  // Both flags are cleared first, so a Web or mail link does not carry the check boxes' state
  // along with it.
  state.relativeLink = state.copyFile = 0;
  std::string output = state.address;
  if (state.linkKind == LINK_FILE) {
    output = state.filePath;
    state.relativeLink = IsDlgButtonChecked(frame, IDC_LINK_RELATIVE) == BST_CHECKED;
    state.copyFile = IsDlgButtonChecked(frame, IDC_LINK_COPY) == BST_CHECKED;
  }
  // The output and the flags have to be complete before the wizard is ended with the insert
  // request on the next line.
  PutText(state.output, kOutputBytes, output);
  EndAuthorWizard(state, AREQ_INSERTLINK);
}

void OnNext(HWND frame, AuthorState& state) {
  // Only a topic link has a further page; for the other kinds the request is ignored.
  if (state.linkKind != LINK_TOPIC) return;
  ShowAuthorPage(frame, IDD_LINK_TOPIC);
}

BOOL OnCommand(HWND frame, AuthorState& state, int id, int code) {
  switch (id) {
    case IDC_LINK_KIND_TOPIC:
    case IDC_LINK_KIND_WEB:
    case IDC_LINK_KIND_MAIL:
    case IDC_LINK_KIND_FILE:
      if (code == BN_CLICKED) ChooseKind(frame, state, id);
      return TRUE;
    case IDC_LINK_SHOW_TARGET:
    case IDC_LINK_SHOW_TEXT:
      if (code == BN_CLICKED) state.displayTarget = id == IDC_LINK_SHOW_TARGET;
      UpdateButtons(frame, state);
      return TRUE;
    case IDC_LINK_TEXT:
      if (code == EN_CHANGE) {
        // The text is stored at each change, so UpdateButtons and OnFinish work from the state and
        // need not read the control.
        lstrcpynA(state.givenText, ControlText(frame, IDC_LINK_TEXT).c_str(), sizeof(state.givenText));
        UpdateButtons(frame, state);
      }
      return TRUE;
    case IDC_LINK_ADDRESS:
      if (code == EN_CHANGE) OnAddress(frame, state);
      return TRUE;
    case IDC_LINK_FILE:
      if (code == EN_CHANGE) {
        lstrcpynA(state.filePath, ControlText(frame, IDC_LINK_FILE).c_str(), sizeof(state.filePath));
        UpdateButtons(frame, state);
      }
      return TRUE;
    case IDC_LINK_TARGET:
      if (code == CBN_SELCHANGE) OnTarget(frame, state, true);
      if (code == CBN_EDITCHANGE) OnTarget(frame, state, false);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR OnMessage(HWND frame, AuthorState& state, UINT message, WPARAM wParam, LPARAM) {
  // The message also comes when the page is hidden, with wParam 0, and must not choose the kind
  // again then.
  if (message == WM_SHOWWINDOW && wParam) OnShown(frame, state);
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK LinkIntroPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {
      .open = OnOpen, .next = OnNext, .finish = OnFinish, .command = OnCommand, .other = OnMessage};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
