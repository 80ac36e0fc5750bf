// The link selector's controls: which of them a kind shows, and how their
// values reach the page's link block. Values are stored only when they
// differ, so that re-reading unchanged controls leaves the project clean.
#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "host/pages/link_selector.h"

#include <initializer_list>

#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"

namespace modbase {

namespace {

// Moves a link's kind, file, URL and target between a LinkFields block and a group of dialog
// controls whose ids are offsets from firstId. InitLinkControls has to run first, because it fills
// the lists that ShowLinkControls then selects from. After that, HandleLinkCommand follows single
// edits and ReadLinkControls collects everything at once. Both store through the same helpers,
// which call SetDirty when a field changed.
constexpr int kKindCount = 3;
constexpr int kTargetCount = 5;
constexpr int kHiddenEditChars = 128;
// The typing limit leaves out the terminator, so StoreControlText reads into a buffer one larger:
// 260 characters need 261 bytes.
constexpr int kPathChars = MAX_PATH;

// The values double as positions in the kind list and are stored as such in link->kind, so the
// order of the IDS_LINK_KINDS strings must match them.
enum LinkKind : int32_t { LINK_NONE = 0,
                          LINK_TO_URL = 1,
                          LINK_TO_FILE = 2 };

void Show(HWND dialog, int id, bool visible) {
  if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
}

// The chosen target: empty for "<<none>>" (the first entry) or no choice.
void SelectedTarget(HWND dialog, int id, char* out, int size) {
  // Emptied first, so that each early way out, and a name too long for the buffer, yields an empty
  // target.
  out[0] = '\0';
  LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  // CB_ERR is -1, so one test covers both no choice and the first entry.
  if (index <= 0) return;
  const std::string chosen = tsl::ComboItemText(GetDlgItem(dialog, id), static_cast<int>(index));
  if (chosen.size() < static_cast<size_t>(size)) tsl::CopyUtf8Into(chosen, out, static_cast<size_t>(size));
}

// Frame names are case-sensitive in the browser, so the match is too.
void SelectTarget(HWND dialog, int id, const char* target) {
  HWND combo = GetDlgItem(dialog, id);
  LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  LRESULT chosen = 0;
  for (LRESULT i = 1; target[0] && i < count; ++i) {
    if (tsl::ComboItemText(combo, static_cast<int>(i)) == target) {
      chosen = i;
      break;
    }
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// Taking the field as an array reference keeps its size N in the type; a plain pointer would lose
// it.
template <size_t N>
void StoreControlText(HWND dialog, int id, char (&field)[N]) {
  char text[kPathChars + 1];
  GetControlText(dialog, id, text, sizeof(text));
  if (StoreText(field, text)) SetDirty();
}

void StoreTarget(HWND dialog, int id, LinkFields* link) {
  // Sized like the field itself, so a target that fits here also fits there.
  char target[sizeof(link->target)];
  SelectedTarget(dialog, id, target, sizeof(target));
  if (StoreText(link->target, target)) SetDirty();
}

}  // namespace

void SetLinkKind(HWND dialog, int firstId, int kind) {
  // CB_SETCURSEL sends no CBN_SELCHANGE, so this call does not lead back into HandleLinkCommand.
  SendDlgItemMessageA(dialog, firstId + LINK_KIND, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
  const bool linked = kind == LINK_TO_URL || kind == LINK_TO_FILE;
  if (linked) {
    char label[64];
    LoadPageString(kind == LINK_TO_URL ? IDS_LINK_URL_LABEL : IDS_LINK_FILE_LABEL, label, sizeof(label));
    SetControlText(dialog, firstId + LINK_TEXT_LABEL, label);
  }
  // The URL and file boxes share one label, so at most one of them is shown. The hidden one keeps
  // its text, and switching back brings it up again.
  Show(dialog, firstId + LINK_URL, kind == LINK_TO_URL);
  Show(dialog, firstId + LINK_FILE, kind == LINK_TO_FILE);
  for (int part : {LINK_TEXT_LABEL, LINK_TARGET_LABEL, LINK_TARGET}) Show(dialog, firstId + part, linked);
}

void TSL_API InitLinkControls(HWND dialog, int firstId) {
  SendDlgItemMessageA(dialog, firstId + LINK_HIDDEN_EDIT, EM_LIMITTEXT, kHiddenEditChars, 0);
  SendDlgItemMessageA(dialog, firstId + LINK_FILE, EM_LIMITTEXT, kPathChars, 0);
  SendDlgItemMessageA(dialog, firstId + LINK_URL, EM_LIMITTEXT, kPathChars, 0);
  FillListFromStrings(dialog, firstId + LINK_KIND, IDS_LINK_KINDS, kKindCount);
  FillListFromStrings(dialog, firstId + LINK_TARGET, IDS_LINK_TARGETS, kTargetCount);
  Show(dialog, firstId + LINK_HIDDEN_EDIT, false);
}

void TSL_API ShowLinkControls(HWND dialog, int firstId, LinkFields* link) {
  if (!link) return;
  SetLinkKind(dialog, firstId, link->kind);
  SetControlText(dialog, firstId + LINK_FILE, link->file);
  SetControlText(dialog, firstId + LINK_URL, link->url);
  SelectTarget(dialog, firstId + LINK_TARGET, link->target);
}

void TSL_API ReadLinkControls(HWND dialog, int firstId, LinkFields* link) {
  if (!link) return;
  LRESULT kind = SendDlgItemMessageA(dialog, firstId + LINK_KIND, CB_GETCURSEL, 0, 0);
  // With nothing selected the stored kind stays as it was.
  if (kind != CB_ERR && StoreValue(link->kind, static_cast<int32_t>(kind))) SetDirty();
  // File and URL are both read whatever the kind, so the one not in use is kept too.
  StoreControlText(dialog, firstId + LINK_FILE, link->file);
  StoreControlText(dialog, firstId + LINK_URL, link->url);
  StoreTarget(dialog, firstId + LINK_TARGET, link);
}

// The low word of command is the control id and the high word its notification code. With store
// zero or link null, a new kind still switches the visible controls, but nothing is written.
int TSL_API HandleLinkCommand(HWND dialog, WPARAM command, HWND, int firstId, LinkFields* link,
                              int store) {
  const int id = LOWORD(command), code = HIWORD(command);
  const bool storing = store && link;
  if (id == firstId + LINK_KIND && code == CBN_SELCHANGE) {
    LRESULT kind = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (kind == CB_ERR) return 0;
    if (storing && StoreValue(link->kind, static_cast<int32_t>(kind))) SetDirty();
    SetLinkKind(dialog, firstId, static_cast<int>(kind));
  } else if (id == firstId + LINK_FILE && code == EN_CHANGE) {
    if (storing) StoreControlText(dialog, id, link->file);
  } else if (id == firstId + LINK_URL && code == EN_CHANGE) {
    if (storing) StoreControlText(dialog, id, link->url);
  } else if (id == firstId + LINK_TARGET && code == CBN_SELCHANGE) {
    if (storing) StoreTarget(dialog, id, link);
  }
  return 0;
}

}  // namespace modbase
