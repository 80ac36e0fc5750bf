// The property pages of the kit's records. A record type's handler is also
// the dialog procedure of its page: the record messages go to the record
// code, the window messages below WM_USER come here, with the kit's context
// the handler fetched for pages that need it.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <cstdint>

#include "common/dialogs/record_pages.h"
#include "interfaces/modbase.h"
#include "interfaces/page_messages.h"
#include "kit/kit_seams.h"

namespace kit {

struct KitContext;

// True for the dialog messages a page answers.
inline bool IsPageMessage(UINT message) { return message < WM_USER; }

// ---- The sheets of field records ----

// The sheet's answer when its record was deleted.
constexpr INT_PTR kSheetDeleted = 7;
// The property sheet around a page (the page's parent is its tab control).
HWND SheetOfPage(HWND page);
// The first page of a field record's sheet, on its first initialisation:
// a new record hides the sheet's Cancel and shows OK and "&Cancel"; an
// existing record opened from its Word field shows "&Delete"; in tutorial
// mode the help pane shows `tutorialTopic` for a new record, the next
// topic for one opened from its field.
void SetUpFieldSheet(const KitContext& kit, HWND page, bool isNew, int tutorialTopic);
void EndFieldSheet(HWND page, INT_PTR result);
// "&Delete" on the page of a record that is not new: asks, and on Yes ends
// the sheet with kSheetDeleted.
void AskAndDeleteField(HWND page, bool isNew);
// OK (applies the page with `store` and ends the sheet) and "&Delete" (as
// AskAndDeleteField) of a field record's first page; false for other ids.
// A page's store: takes the controls into the record; true when it changed.
using KitPageStore = bool (*)(KitContext& kit, HWND page, RecordNode* record);
bool HandleSheetButton(KitContext& kit, HWND page, int id, bool isNew, KitPageStore store);
// PSN_APPLY of a page whose store takes the kit's context, as ApplyPageWith
// applies a plain one.
INT_PTR ApplyKitPage(KitContext& kit, HWND page, KitPageStore store);
// A record combo's or record field's request for a record's label,
// answered by the record's handler; false for other notifications.
bool AnswerRecordLabel(LPARAM lParam);

// The message handling every field record's first page shares: its
// owner-drawn record combos, loading (first: the page window is new),
// commands (optional), record labels, the apply and, optionally, what it
// leaves when it is destroyed.
struct FieldSheetPage {
  const int* recordCombos;
  int comboCount;
  void (*load)(KitContext& kit, HWND page, RecordNode* record, bool first);
  void (*command)(KitContext& kit, HWND page, int id, int code);
  KitPageStore store;
  void (*destroy)(KitContext& kit, HWND page, RecordNode* record);
  // Optional: with it, OK and "&Delete" are handled before `command` (as
  // HandleSheetButton, the record being new when this answers true).
  bool (*isNew)(RecordNode* record);
};
INT_PTR RunFieldSheetPage(KitContext& kit, const FieldSheetPage& layout, HWND page, UINT message, WPARAM wParam,
                          LPARAM lParam);

// ---- The topic chooser ----

// Lets the author check the topic a link, picture or button (or a tab
// rule's temporary link) points to; the record's topic is the choice.
INT_PTR ChooseTopic(HWND owner, RecordNode* record);
INT_PTR CALLBACK DoCheckTopicMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Stores a control's text into a record's text field; true when it changed.
template <size_t N>
bool StoreControlText(HWND page, int id, char (&field)[N]) {
  char text[N];
  GetControlText(page, id, text, N);
  return StoreText(field, text);
}

// ---- How a picture or button is shown, and what it does when clicked ----

// The display (document) and alignment (page) combos of both pages: their
// lists, their selection from the flags, and the flags with the chosen
// display and alignment (other bits kept).
void SetUpLookControls(HWND page, int displayId, int alignId);
void LoadLookControls(HWND page, uint32_t flags, int displayId, int alignId);
uint32_t ChosenLook(HWND page, uint32_t flags, int displayId, int alignId);

// The action combo, the field of each action and the target combo are the
// same controls on both pages; the index and target combos are record
// combos (two of them).
const int* ActionRecordCombos();
constexpr int kActionRecordComboCount = 2;
void SetUpActionControls(HWND page);
void LoadActionControls(const KitContext& kit, HWND page, RecordNode* record);
// Shows the label and field the action needs and the target, hides the rest.
void ShowActionControls(HWND page, uint32_t action);
uint32_t ChosenAction(HWND page);
// Action, topic, href (from the file or URL field of those actions),
// index and target; true when one changed.
bool StoreActionControls(HWND page, RecordNode* record);
// A picture or button being inserted (its id is 0 while the sheet runs).
bool IsNewFieldObject(RecordNode* record);
// The commands the picture and button pages answer alike: the action combo
// and the topic field's button. False for other commands.
bool HandleActionCommand(HWND page, RecordNode* record, int id, int code);
// Runs the topic chooser for the record (a link, picture or button) with
// the topic the field shows; the field shows the choice, and the record
// keeps its own topic until the page is applied.
void ChooseTopicInField(HWND page, int fieldId, RecordNode* record);
// An image picked from outside the project may be copied into it; a path
// still being typed is not a file yet and is not offered.
void OfferImageCopy(const KitContext& kit, HWND page, int id);

// ---- Fonts, sizes and colours of tab bars and column headers ----

// Every installed face but symbol fonts, and the record's face when this
// machine lacks it; the record's face is selected.
void FillFontCombo(HWND page, int id, const char* font);
// Sizes 6 to 16 points; the record's size selected when listed.
void FillSizeCombo(HWND page, int id, int size);
// Store the selection (nothing without one); true when the field changed.
bool StoreChosenFont(HWND page, int id, char* font, size_t size);
bool StoreChosenSize(HWND page, int id, int32_t& size);
void ShowColor(HWND page, int id, COLORREF color);
bool StoreColor(HWND page, int id, COLORREF& color);

// ---- The image-map editor ----

// The picture's hotspots, each with a link of the project, edited in the
// modal "Image map editor" (the picture page's "&Image map" button).
// Returns IDCANCEL, the only way it closes.
INT_PTR RunImageMapEditor(const KitContext& kit, HWND owner, RecordNode* picture);
// The same, as the picture page's seam takes it (the kit installs it at
// start-up).
void OpenImageMapEditor(const KitContext& kit, HWND owner, RecordNode* picture);

// ---- Adding files to a folder record ----

// Asks for files in a multiple-selection open dialog (title and filter
// are string ids of the kit; the filter's parts separated by "|") and adds
// a record of the type under the folder (or under the parent of a record
// of that type) for each file it does not list yet; the project tree, when
// given, is refilled with the last file added or found selected.
void AddFilesToFolder(const KitContext& context, HWND owner, HWND tree, RecordNode* folder, int type, UINT titleId,
                      UINT filterId);
// The files an open dialog chose, as the folder, then each name, each
// ended by a zero and the names by an empty one: a record of the type for
// each file the folder does not hold yet. The last record added or found.
RecordNode* AddChosenFiles(RecordNode* folder, int type, const char* chosen);
// Tests answer the open dialog themselves; null restores the real one
// (OpenFilesDialog: kit_seams.h).
OpenFilesDialog SetOpenFilesDialog(KitContext& context, OpenFilesDialog dialog);

// ---- The pages ----

INT_PTR CompilersPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicFilePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TargetPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicStylePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR StyleAssignPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LinkStylePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CssRulesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR HeaderFilesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR BaggageFilePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LinkPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicTextPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The picture page also takes PAGEM_UPDATECONTROLS, which it posts itself
// to enable the sheet's "&Image map" button; the object page its
// context-menu request.
bool IsPicturePageMessage(UINT message);
INT_PTR PicturePage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
bool IsPictureObjectPageMessage(UINT message);
INT_PTR PictureObjectPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ButtonPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TabBarPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ColumnPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR AddonPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The image-map editor of a plain-image picture, opened by the sheet's
// "&Image map" button; the editor installs itself (none: the button does
// nothing). (ImageMapEditor: kit_seams.h.)
void SetImageMapEditor(KitContext& kit, ImageMapEditor editor);
// The layout page also takes the focus message it posts itself.
bool IsLayoutPageMessage(UINT message);
INT_PTR CompilerLayoutPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kit
