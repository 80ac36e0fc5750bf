// Prompt records and fixed content sections. Each wizard control 4000-4022
// has a prompt record in the catalogue: Developer labels the control with
// its own text and decides the text, the mouse-over text and the
// visibility that Editor gives it.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "common/dialogs/item_text.h"
#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/html_help.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/wizard_pages.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"

namespace designer {

namespace {

// Keeps the open catalogue's prompt records and fixed sections complete, and carries prompt text
// and values between those records and the wizard's controls. EnsureCatalogueDefaults must run on
// a loaded tree first, because the other functions quietly do nothing for a prompt they cannot
// find. Pages then call ShowPrompt when they start and StorePromptValue when the user types. In
// Developer mode EditControlPrompt asks the current page which prompt a control belongs to and
// edits that record in a modal dialog.
constexpr int kHeadingLevelsDefault = 4;

// The id does double duty: it is the string resource of the section's name and the value stored in
// the item's level, by which FindFixedSection recognises it.
struct FixedSection {
  int id;
  uint32_t flags;
};
// Hidden in Editor, locked, accepting drops, expanded containers; the kind
// bits say what the items made in a section are.
constexpr uint32_t kSection = RECORD_EXPANDED | RECORD_CONTAINER | RECORD_ACCEPTSDROP | RECORD_FIXED;
// Sections absent from a catalogue are appended in this order; one that is already there keeps its
// place in the list.
const FixedSection kFixedSections[] = {
    {SECTION_FIRST_DOCUMENT, kSection | RECORD_HIDDEN},
    {SECTION_LATER_DOCUMENT, kSection | RECORD_HIDDEN},
    {SECTION_NEW_DOCUMENT, kSection | RECORD_HIDDEN},
    {SECTION_GALLERY, kSection},
    {SECTION_BULLETS, kSection | ITEM_GALLERY_LIST},
    {SECTION_NUMBERS, kSection | ITEM_GALLERY_LIST},
    {SECTION_TABLES, kSection | ITEM_GALLERY_TABLE},
    {SECTION_EXTRAS, kSection},
    {SECTION_IMAGES, kSection | ITEM_GALLERY_IMAGE},
};

// Returns the list head by reference so that AppendToLinkedList can set it when the list is empty.
// The tree must not be null here; callers test it first.
RecordNode*& Prompts() { return State().tree->lists[CATALOGUE_PROMPTS]; }

RecordNode* LastOf(RecordNode* first) {
  while (first && first->next) first = first->next;
  return first;
}

// Lives on the stack of EditControlPrompt, which works because the dialog is modal and ends before
// that function returns.
struct PromptEdit {
  RecordNode* prompt;
  POINT at;
};

// The record is written only on OK, so Cancel leaves the flag and both texts as they were. Marking
// the catalogue modified is left to EditControlPrompt, which acts on the IDOK result.
INT_PTR CALLBACK PromptDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* edit = reinterpret_cast<PromptEdit*>(lParam);
      // Only WM_INITDIALOG brings the pointer in lParam; the later commands fetch it from here.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      auto* data = RecordData<CataloguePromptData>(edit->prompt);
      CheckDlgButton(dialog, IDC_PROMPT_HIDE, (edit->prompt->flags & PROMPT_HIDDEN_IN_EDITING) ? BST_CHECKED : BST_UNCHECKED);
      // One less than the field leaves room for the terminating zero. The limit counts characters
      // while the field holds bytes of UTF-8, so OK passes the field's size along as well.
      SendDlgItemMessageA(dialog, IDC_PROMPT_TEXT, EM_LIMITTEXT, sizeof data->prompt - 1, 0);
      SendDlgItemMessageA(dialog, IDC_PROMPT_TOOLTIP, EM_LIMITTEXT, sizeof data->tooltip - 1, 0);
      tsl::SetItemTextUtf8(dialog, IDC_PROMPT_TEXT, data->prompt);
      tsl::SetItemTextUtf8(dialog, IDC_PROMPT_TOOLTIP, data->tooltip);
      // At the point less 10 pixels.
      PlaceDialogNear(dialog, POINT{edit->at.x - 10, edit->at.y - 10});
      return TRUE;
    }
    case WM_COMMAND: {
      auto* edit = reinterpret_cast<PromptEdit*>(GetWindowLongPtrA(dialog, DWLP_USER));
      switch (LOWORD(wParam)) {
        case IDOK: {
          auto* data = RecordData<CataloguePromptData>(edit->prompt);
          if (IsDlgButtonChecked(dialog, IDC_PROMPT_HIDE) == BST_CHECKED) edit->prompt->flags |= PROMPT_HIDDEN_IN_EDITING;
          else edit->prompt->flags &= ~PROMPT_HIDDEN_IN_EDITING;
          tsl::ItemTextInto(dialog, IDC_PROMPT_TEXT, data->prompt, sizeof data->prompt);
          tsl::ItemTextInto(dialog, IDC_PROMPT_TOOLTIP, data->tooltip, sizeof data->tooltip);
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDHELP:
          CallHtmlHelp(dialog, State().helpFile.c_str(), kHtmlHelpContext, 1020);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

}  // namespace

// The pointer leads into the record itself, so it is good only as long as the record is, and its
// text changes with the record.
const char* PromptText(const RecordNode* prompt) {
  const auto* data = RecordData<CataloguePromptData>(prompt);
  return State().editing ? data->prompt : data->designPrompt;
}

RecordNode* FindPrompt(int controlId) {
  if (!State().tree) return nullptr;
  for (RecordNode* prompt = Prompts(); prompt; prompt = prompt->next)
    if (prompt->type == REC_CATALOGUE_PROMPT && RecordData<CataloguePromptData>(prompt)->controlId == controlId)
      return prompt;
  return nullptr;
}

// The flag is tested along with the level because only a fixed item holds a section id there; an
// ordinary item whose level happened to equal the id must not match.
RecordNode* FindFixedSection(int id) {
  if (!State().tree) return nullptr;
  for (RecordNode* item = State().tree->lists[CATALOGUE_CONTENT]; item; item = item->next)
    if (item->type == REC_CATALOGUE_ITEM && (item->flags & RECORD_FIXED) && RecordData<CatalogueItemData>(item)->level == id)
      return item;
  return nullptr;
}

// Can be run again on the same tree: whatever is found is kept and only absent records are made.
// If a record cannot be allocated it stops there, leaving the ones already added in the list.
void EnsureCatalogueDefaults() {
  DesignerState& state = State();
  if (!state.tree) return;
  for (int id = IDC_PROMPT_FIRST; id <= IDC_PROMPT_LAST; ++id) {
    // The strings lie in pairs, Developer's label first and Editor's default text after it. For
    // the third control the offset is 2 * 2 = 4, so its label is string 4 from the start and its
    // default text string 5.
    const UINT text = IDS_PROMPT_DESIGN_FIRST + 2 * (id - IDC_PROMPT_FIRST);
    RecordNode* prompt = FindPrompt(id);
    if (!prompt) {
      prompt = NewCataloguePrompt(id);
      if (!prompt) return;
      AppendToLinkedList(&Prompts(), nullptr, prompt, LastOf(Prompts()));
      auto* data = RecordData<CataloguePromptData>(prompt);
      // Only a new prompt gets the default Editor text, so wording changed in Developer survives.
      // The label below is reloaded every time and follows the program's resources.
      LoadStringUtf8(state.instance, text + 1, data->prompt, sizeof data->prompt);
      if (id == IDC_PROMPT_LEVELS) wsprintfA(data->value, "%d", kHeadingLevelsDefault);
    }
    auto* data = RecordData<CataloguePromptData>(prompt);
    LoadStringUtf8(state.instance, text, data->designPrompt, sizeof data->designPrompt);
  }
  // A reference to the head, not a copy, so that the first section appended to an empty list
  // becomes the head.
  RecordNode*& content = state.tree->lists[CATALOGUE_CONTENT];
  for (const FixedSection& fixed : kFixedSections) {
    RecordNode* section = FindFixedSection(fixed.id);
    if (!section) {
      section = NewCatalogueItem(0, "");
      if (!section) return;
      RecordData<CatalogueItemData>(section)->level = fixed.id;
      AppendToLinkedList(&content, nullptr, section, LastOf(content));
    }
    // A catalogue's flags for its sections are the program's, not the file's.
    section->flags = fixed.flags;
    section->image = CATALOGUE_IMAGE_SECTION;
    auto* data = RecordData<CatalogueItemData>(section);
    LoadStringUtf8(state.instance, fixed.id, data->name, sizeof data->name);
  }
}

// In Developer nothing counts as hidden, so each prompt stays reachable for editing. A prompt that
// has no record counts as visible.
bool IsPromptHidden(int promptId) {
  if (!State().editing) return false;
  const RecordNode* prompt = FindPrompt(promptId);
  return prompt && (prompt->flags & PROMPT_HIDDEN_IN_EDITING);
}

// Tells whether Editor's user has nothing to choose: the list is empty, or its single entry is
// already the selected one. With the one entry "Report", selected "Report" gives true and null
// gives false. For the levels prompt a single selected entry is not enough, since the level count
// can still be set unless that prompt is hidden.
bool IsPageTrivial(RecordNode* list, const char* selected, int promptId) {
  if (!State().editing) return false;
  if (!list) return true;
  if (list->next) return false;
  const char* name = list->type == REC_CATALOGUE_STYLE ? RecordData<CatalogueStyleData>(list)->name
                                                       : RecordData<CatalogueItemData>(list)->name;
  if (strcmp(name, selected ? selected : "") != 0) return false;
  return promptId != IDC_PROMPT_LEVELS || IsPromptHidden(IDC_PROMPT_LEVELS);
}

void ShowPrompt(HWND window, int promptId, HWND valueControl) {
  RecordNode* prompt = FindPrompt(promptId);
  if (!prompt) return;
  tsl::SetItemTextUtf8(window, promptId, PromptText(prompt));
  if (State().editing) SetPromptTooltip(window, prompt);
  if (valueControl) tsl::SetWindowTextUtf8(valueControl, RecordData<CataloguePromptData>(prompt)->value);
}

void StorePromptValue(HWND window, int promptId, HWND control) {
  RecordNode* prompt = FindPrompt(promptId);
  if (!prompt || !control) return;
  char text[261] = "";
  tsl::CopyUtf8Into(tsl::WindowTextUtf8(control), text, sizeof text);
  auto* data = RecordData<CataloguePromptData>(prompt);
  // Setting an edit control's text raises EN_CHANGE, so ShowPrompt filling a title comes back here
  // with the same text. This test keeps merely showing a page from marking the catalogue modified.
  if (strcmp(text, data->value) == 0) return;
  lstrcpynA(data->value, text, sizeof data->value);
  MarkModified();
  (void)window;
}

void SetPromptTooltip(HWND window, RecordNode* prompt) {
  HWND tooltip = State().tooltip;
  HWND control = GetDlgItem(window, RecordData<CataloguePromptData>(prompt)->controlId);
  if (!tooltip || !control) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  // The tooltip asks the window for the text each time it is about to show, so a later edit of the
  // record needs no update here.
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  // Removing the tool first keeps repeated calls from registering it twice, and takes away the
  // tooltip of a prompt whose text was emptied.
  SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (RecordData<CataloguePromptData>(prompt)->tooltip[0]) tsl::AddTool(tooltip, tool);
}

void EditControlPrompt(HWND window, HWND control, POINT at) {
  DesignerState& state = State();
  if (state.editing || !control) return;
  const LRESULT answer =
      SendWizardPageMessage(window, DESIGNER_PAGE_GROUP, state.page, PAGEM_PROMPTFORCONTROL, GetDlgCtrlID(control), 0);
  // The page's answer packs two things: the prompt's id and a bit choosing the dialog. The
  // properties page answers IDC_PROMPT_TITLE with the bit set for its title, which gives that id
  // and the label dialog. An answer of 0 means the control has no prompt.
  const int promptId = static_cast<int>(answer & ~kPromptLabelDialog);
  RecordNode* prompt = promptId ? FindPrompt(promptId) : nullptr;
  if (!prompt) return;
  PromptEdit edit{prompt, at};
  const int dialog = (answer & kPromptLabelDialog) ? IDD_PROMPT_LABEL : IDD_PROMPT_ITEM;
  if (RunModalDialog(state.instance, MAKEINTRESOURCEA(dialog), window, PromptDialogProc,
                     reinterpret_cast<LPARAM>(&edit)) != IDOK)
    return;
  SetPromptTooltip(window, prompt);
  MarkModified();
  InvalidateRect(GetDlgItem(window, promptId), nullptr, TRUE);
}

}  // namespace designer
