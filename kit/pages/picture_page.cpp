// The page of a picture: its graphic or movie (a new file fills the
// picture's parameters from the image parameters file), how the document
// shows it, its alignment and transition, and what a click on it does. The
// sheet's "&Image map" button opens the image-map editor for plain images.
#include <windows.h>
#include <prsht.h>

#include "common/controls/edit_fields.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/panel/command_in_progress.h"

namespace kit {

namespace {

constexpr int kTutorialTopic = 804;
// Entries in the transition list, so the valid indexes run from 0 to 25.
constexpr int kTransitionCount = 26;
// Five digits let the user type delays up to 99999, which fits the 32-bit field that Store writes.
constexpr int kDelayDigits = 5;

ZepPictureData* Picture(RecordNode* record) { return RecordData<ZepPictureData>(record); }

// An image map belongs to a plain image: a picture without an object head
// is one too.
bool IsPlainImage(RecordNode* picture) {
  // Type 0 is also the first entry of the object page's tag list, the plain image; the other tags
  // stand for objects, applets and embeds.
  RecordNode* object = g_table.FindProperty(picture, REC_ZEP_PICOBJECT);
  return !object || RecordData<ZepPicObjectData>(object)->type == 0;
}

// Gives an index from 0 to 25 in every case: with nothing selected, CB_ERR becomes 0 and so does
// an index past the list, so Store cannot write an unknown transition.
int ChosenTransition(HWND page) {
  const LRESULT chosen = SendDlgItemMessageA(page, IDC_PIC_TRANS, CB_GETCURSEL, 0, 0);
  return chosen == CB_ERR || chosen >= kTransitionCount ? 0 : static_cast<int>(chosen);
}

void SetUpControls(HWND page) {
  SendDlgItemMessageA(page, IDC_PIC_FILE, EM_LIMITTEXT, MAX_PATH, 0);
  SendDlgItemMessageA(page, IDC_PIC_DELAY, EM_LIMITTEXT, kDelayDigits, 0);
  SendDlgItemMessageA(page, IDC_PIC_ALT, EM_LIMITTEXT, 128, 0);
  SendDlgItemMessageA(page, IDC_PIC_NAME, EM_LIMITTEXT, 32, 0);
  SetFileFieldTips(page, IDC_PIC_FILE, IDS_TIP_BROWSE_GRAPHIC);
  SetUpLookControls(page, IDC_PIC_DISPLAY, IDC_PIC_ALIGN);
  FillListFromStrings(page, IDC_PIC_TRANS, IDS_TRANSITION_FIRST, kTransitionCount);
  SetUpActionControls(page);
}

// Copies the record into the controls. The inner block limits the life of the PageUpdate guard: it
// covers the filling of the fields and has ended when the sheet around the page is set up.
void Load(KitContext& kit, HWND page, RecordNode* picture, bool first) {
  {
    PageUpdate updating(page);
    const ZepPictureData* data = Picture(picture);
    if (first) SetUpControls(page);
    SetControlText(page, IDC_PIC_FILE, data->file);
    LoadLookControls(page, data->flags, IDC_PIC_DISPLAY, IDC_PIC_ALIGN);
    // A stored transition outside 0 to 25 is shown as entry 0. A record holding 26, for example,
    // selects entry 0, and the next Store then writes 0 into it.
    const bool known = data->trans >= 0 && data->trans < kTransitionCount;
    SendDlgItemMessageA(page, IDC_PIC_TRANS, CB_SETCURSEL, known ? data->trans : 0, 0);
    SetDlgItemInt(page, IDC_PIC_DELAY, static_cast<UINT>(data->delay), FALSE);
    SetControlText(page, IDC_PIC_ALT, data->alt);
    SetControlText(page, IDC_PIC_NAME, data->name);
    LoadActionControls(kit, page, picture);
  }
  if (first) SetUpFieldSheet(kit, page, IsNewFieldObject(picture), kTutorialTopic);
  // The button lives on the sheet, not on the page, and is revealed only for a picture that
  // already exists, while a command is running, and only if the picture is a plain image.
  if (!IsNewFieldObject(picture) && kit.command.inCommand && IsPlainImage(picture)) {
    if (HWND button = GetDlgItem(SheetOfPage(page), IDC_SHEET_IMAGEMAP)) ShowWindow(button, SW_SHOW);
  }
  // Posted rather than sent, so the button's state is worked out after Load has returned and from
  // the file name then in the field.
  PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
}

// The image map needs a graphic to draw on.
void EnableImageMapButton(HWND page, RecordNode* picture) {
  HWND button = GetDlgItem(SheetOfPage(page), IDC_SHEET_IMAGEMAP);
  if (!button) return;
  char file[MAX_PATH + 1];
  // Reads the field and not the record, so the button follows a name that is typed but not yet
  // stored. The buffer has room for the MAX_PATH characters the field accepts and the terminator.
  GetControlText(page, IDC_PIC_FILE, file, sizeof(file));
  EnableWindow(button, file[0] && IsPlainImage(picture));
}

// Writes every control back and reports whether anything differed. The results are joined with |=
// because a short-circuiting || would skip the remaining fields after the first change.
bool Store(KitContext&, HWND page, RecordNode* picture) {
  ZepPictureData* data = Picture(picture);
  bool changed = StoreControlText(page, IDC_PIC_FILE, data->file);
  changed |= StoreValue(data->flags, ChosenLook(page, data->flags, IDC_PIC_DISPLAY, IDC_PIC_ALIGN));
  changed |= StoreControlText(page, IDC_PIC_ALT, data->alt);
  changed |= StoreControlText(page, IDC_PIC_NAME, data->name);
  changed |= StoreValue(data->trans, static_cast<int32_t>(ChosenTransition(page)));
  // An empty field or text that is not a number reads as 0, since GetDlgItemInt returns 0 when it
  // cannot convert.
  changed |= StoreValue(data->delay, static_cast<int32_t>(GetDlgItemInt(page, IDC_PIC_DELAY, nullptr, FALSE)));
  changed |= StoreActionControls(page, picture);
  return changed;
}

void OnFileChange(const KitContext& kit, HWND page, RecordNode* picture) {
  // The offer comes before the field is read, so the parameters are looked up for whatever file
  // name it leaves there.
  OfferImageCopy(kit, page, IDC_PIC_FILE);
  char file[MAX_PATH + 1];
  GetControlText(page, IDC_PIC_FILE, file, sizeof(file));
  ApplyImageParameters(kit, page, picture, file);
  PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
}

void OnCommand(KitContext& kit, HWND page, int id, int code) {
  RecordNode* picture = PageRecord(page);
  // The action controls see each command first; one they handle goes no further.
  if (HandleActionCommand(page, picture, id, code)) return;
  switch (id) {
    case IDC_SHEET_IMAGEMAP:
      // The kind of picture is tested again when the button is pressed. Without a registered
      // editor the command does nothing.
      if (const ImageMapEditor editor = kit.seams.imageMapEditor; IsPlainImage(picture) && editor)
        editor(kit, SheetOfPage(page), picture);
      break;
    case IDC_PIC_FILE:
      // EN_CHANGE comes with each edit of the text, so this also runs for partly typed paths.
      if (code == EN_CHANGE) OnFileChange(kit, page, picture);
      break;
  }
}

}  // namespace

// The editor is kept in the kit's context; setting null turns the image map command into a no-op.
void SetImageMapEditor(KitContext& kit, ImageMapEditor editor) { kit.seams.imageMapEditor = editor; }

// The update message has to be counted here as well, because Load and OnFileChange post it to the
// page itself.
bool IsPicturePageMessage(UINT message) { return IsPageMessage(message) || message == PAGEM_UPDATECONTROLS; }

INT_PTR PicturePage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Answered before the shared sheet code runs. The message is posted, so the record is looked up
  // afresh when it arrives.
  if (message == PAGEM_UPDATECONTROLS) {
    if (RecordNode* picture = PageRecord(page)) EnableImageMapButton(page, picture);
    return TRUE;
  }
  static const FieldSheetPage kPage = {ActionRecordCombos(), kActionRecordComboCount, Load, OnCommand, Store,
                                       nullptr, IsNewFieldObject};
  return RunFieldSheetPage(kit, kPage, page, message, wParam, lParam);
}

}  // namespace kit
