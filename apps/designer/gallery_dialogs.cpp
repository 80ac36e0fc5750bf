// The gallery's item dialogs: 211 (content items and tables), 214 (the
// user's sections), 221 (list items) and 5081 (image items). Each opens at
// the cursor, enables OK once its required fields are set, and returns the
// new or edited record.
#include <windows.h>

#include <string>

#include "apps/designer/clipboard_content.h"
#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/html_help.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"
#include "common/dialogs/window_text.h"

namespace designer {

namespace {

// Runs the modal dialogs that make or edit one gallery record. EditGalleryItem finds the dialog's
// row in kKinds, puts a GalleryEdit on its stack and hands it to GalleryDialogProc, which reaches
// it through DWLP_USER from WM_INITDIALOG on. Typing, button clicks and clipboard changes lead
// back to EnableOk. OK goes through Accept, which for IDD_GALLERY_ITEM first has TakeContent
// settle the files and only then makes or overwrites the record, so Cancel or a failed save leaves
// the catalogue's record as it was.
struct DialogKind {
  int dialog;
  DWORD help;
  int required;   // a field that must be set besides the name (0: none)
  UINT fileTips;  // the tooltips of the field 1089 (0: none)
};
const DialogKind kKinds[] = {
    {IDD_GALLERY_ITEM, 1021, 0, IDS_CLEAR_RTF},
    {IDD_GALLERY_SECTION, 1022, 0, 0},
    {IDD_GALLERY_LIST_ITEM, 1023, IDC_ITEM_STYLE, 0},
    {IDD_GALLERY_IMAGE_ITEM, 1029, IDC_ITEM_TEMPLATE, IDS_CLEAR_IMAGE},
};

// Lives for the length of the modal call. Accept stores a newly made record in it, which is how
// the record gets back to EditGalleryItem.
struct GalleryEdit {
  const DialogKind* kind;
  RecordNode* record;  // null for a new one
  uint32_t kindBits;   // of a new item: its section's
  POINT at;
};

CatalogueItemData* Item(RecordNode* record) { return RecordData<CatalogueItemData>(record); }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool HasText(HWND dialog, int id) { return GetWindowTextLengthW(GetDlgItem(dialog, id)) > 0; }

void EnableOk(HWND dialog, const GalleryEdit* edit) {
  bool ok = HasText(dialog, IDC_ITEM_NAME);
  if (edit->kind->required) ok = ok && HasText(dialog, edit->kind->required);
  // With the clipboard choice the path field may stay empty, because TakeContent makes up the file
  // name itself.
  if (edit->kind->dialog == IDD_GALLERY_ITEM && Checked(dialog, IDC_CONTENT_FILE))
    ok = ok && HasText(dialog, IDC_ITEM_TEMPLATE);
  EnableWindow(GetDlgItem(dialog, IDOK), ok);
}

// CheckRadioButton clears every button whose id lies from the first to the last, so the clipboard
// id must be the lower one and no unrelated button's id may fall between the two.
void Choose(HWND dialog, int clipboard, int file, bool fromClipboard) {
  CheckRadioButton(dialog, clipboard, file, fromClipboard ? clipboard : file);
}

// A clipboard choice needs its format on the clipboard: without it the
// file choice takes over.
void FollowClipboard(HWND dialog, const GalleryEdit* edit) {
  if (edit->kind->dialog != IDD_GALLERY_ITEM) return;
  const bool text = IsClipboardFormatAvailable(RichTextClipboardFormat()) != FALSE;
  const bool picture = IsClipboardFormatAvailable(CF_ENHMETAFILE) != FALSE;
  EnableWindow(GetDlgItem(dialog, IDC_CONTENT_CLIPBOARD), text);
  EnableWindow(GetDlgItem(dialog, IDC_PREVIEW_CLIPBOARD), picture);
  // The switch goes one way: when the format comes back, the button is enabled again but the file
  // choice stays. With rich text and no metafile on the clipboard, the content choice is kept and
  // only the preview moves to its file.
  if (!text && Checked(dialog, IDC_CONTENT_CLIPBOARD)) Choose(dialog, IDC_CONTENT_CLIPBOARD, IDC_CONTENT_FILE, false);
  if (!picture && Checked(dialog, IDC_PREVIEW_CLIPBOARD)) Choose(dialog, IDC_PREVIEW_CLIPBOARD, IDC_PREVIEW_FILE, false);
  EnableOk(dialog, edit);
}

void InitDialog(HWND dialog, GalleryEdit* edit) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(edit));
  // A cursor at (300, 200) asks for a place near (290, 200).
  PlaceDialogNear(dialog, POINT{edit->at.x - 10, edit->at.y});
  SendDlgItemMessageA(dialog, IDC_ITEM_NAME, EM_LIMITTEXT, 128, 0);
  SendDlgItemMessageA(dialog, IDC_ITEM_STYLE, EM_LIMITTEXT, 64, 0);
  const LPARAM instance = reinterpret_cast<LPARAM>(State().instance);
  SendDlgItemMessageA(dialog, IDC_ITEM_PREVIEW, FILEM_SETTIPS, IDS_CLEAR_PREVIEW, instance);
  if (edit->kind->fileTips) SendDlgItemMessageA(dialog, IDC_ITEM_TEMPLATE, FILEM_SETTIPS, edit->kind->fileTips, instance);
  if (RecordNode* record = edit->record) {
    tsl::SetItemTextUtf8(dialog, IDC_ITEM_NAME, Item(record)->name);
    tsl::SetItemTextUtf8(dialog, IDC_ITEM_TEMPLATE, Item(record)->href);
    tsl::SetItemTextUtf8(dialog, IDC_ITEM_PREVIEW, Item(record)->image);
    tsl::SetItemTextUtf8(dialog, IDC_ITEM_STYLE, Item(record)->style);
  }
  if (edit->kind->dialog == IDD_GALLERY_ITEM) {
    // A new item takes what the clipboard holds; an existing one its files.
    const bool fresh = !edit->record;
    Choose(dialog, IDC_CONTENT_CLIPBOARD, IDC_CONTENT_FILE,
           fresh && IsClipboardFormatAvailable(RichTextClipboardFormat()));
    Choose(dialog, IDC_PREVIEW_CLIPBOARD, IDC_PREVIEW_FILE, fresh && IsClipboardFormatAvailable(CF_ENHMETAFILE));
    // The listener reports later changes only, so FollowClipboard is called once by hand for the
    // present state. WM_DESTROY takes the listener off again.
    AddClipboardFormatListener(dialog);
    FollowClipboard(dialog, edit);
  }
  EnableOk(dialog, edit);
}

// The gallery item dialog's (IDD_GALLERY_ITEM) content: an RTF file that exists, or the clipboard written
// into the content folder. False, with the reason shown, keeps the dialog.
bool TakeContent(HWND dialog, std::string* content, std::string* preview) {
  char path[261] = "";
  // One buffer serves both fields in turn, so the preview path is copied out before the content
  // path overwrites it. Unlike the content, the preview is not tested for existence here.
  tsl::ItemTextInto(dialog, IDC_ITEM_PREVIEW, path, sizeof path);
  *preview = path;
  if (Checked(dialog, IDC_CONTENT_FILE)) {
    tsl::ItemTextInto(dialog, IDC_ITEM_TEMPLATE, path, sizeof path);
    if (!tsl::PathExists(path)) {
      AskUser(dialog, IDS_FILE_MISSING, path, 0, MB_OK | MB_ICONSTOP);
      return false;
    }
    *content = path;
    return true;
  }
  std::string emf;
  if (!MakeClipboardFileNames(content, &emf)) {
    AskUser(dialog, IDS_NOT_INSTALLED, TSL_OPTIONS_KEY, 0, MB_OK | MB_ICONSTOP);
    return false;
  }
  std::string failed;
  if (!WriteClipboardContent(dialog, *content, &emf, &failed)) {
    // Read before anything else is called, since later calls may replace the thread's last error.
    const DWORD error = GetLastError();
    if (error == ERROR_SUCCESS) {
      // No rich text came from the clipboard: the system has no reason.
      AskUser(dialog, IDS_CANNOT_CREATE, content->c_str(), 0, MB_OK | MB_ICONSTOP);
      return false;
    }
    const std::string reason = tsl::SystemErrorText(error);
    const std::string text =
        WholeResourceText(State().instance, MAKEINTRESOURCEA(IDS_CONTENT_NOT_SAVED), failed.c_str(), reason.c_str());
    ShowMessageBox(dialog, State().instance, text.c_str(), nullptr, nullptr, MB_OK | MB_ICONSTOP);
    return false;
  }
  // The metafile's name is taken over only once the write has succeeded. With the file choice, the
  // path read from the field at the top stands.
  if (!Checked(dialog, IDC_PREVIEW_FILE)) *preview = emf;
  return true;
}

// Moves the fields into the record and returns true when the dialog may close. False keeps it open
// with the user's input still in the fields.
bool Accept(HWND dialog, GalleryEdit* edit) {
  std::string content, preview;
  const bool item = edit->kind->dialog == IDD_GALLERY_ITEM;
  // Comes before a record is made, so a refusal here leaves no new record without an owner.
  if (item && !TakeContent(dialog, &content, &preview)) return false;
  // A cut path would name another file: the item stays as it was.
  for (const std::string* path : {&content, &preview}) {
    // Uses >= because the field also holds the terminating zero: a 260-byte field would take 259
    // bytes of path. For the other dialogs both strings are empty and pass.
    if (path->size() >= sizeof(CatalogueItemData::href)) {
      AskUser(dialog, IDS_TEXT_TOO_LONG, path->c_str(), 0, MB_OK | MB_ICONSTOP);
      return false;
    }
  }
  if (!edit->record) {
    const bool section = edit->kind->dialog == IDD_GALLERY_SECTION;
    // The | binds before the ?:, so the kind bits go to items only and a section gets its plain
    // flags.
    edit->record = NewCatalogueItem(section ? kCatalogueSectionFlags : kCatalogueItemFlags | edit->kindBits, "");
    if (!edit->record) return false;
    // This image is a CATALOGUE_IMAGE_ number of the record itself; data->image below is the path
    // of the preview picture.
    edit->record->image = section ? CATALOGUE_IMAGE_FOLDER : CATALOGUE_IMAGE_STYLED;
  }
  CatalogueItemData* data = Item(edit->record);
  tsl::ItemTextInto(dialog, IDC_ITEM_NAME, data->name, sizeof data->name);
  if (item) {
    // Both fit: measured above.
    (void)CopyCatalogueText(data->href, sizeof data->href, content.c_str());
    (void)CopyCatalogueText(data->image, sizeof data->image, preview.c_str());
  } else {
    tsl::ItemTextInto(dialog, IDC_ITEM_PREVIEW, data->image, sizeof data->image);
    // The dialogs differ in their fields. One that is absent is skipped, which leaves the record's
    // stored value alone.
    if (GetDlgItem(dialog, IDC_ITEM_TEMPLATE)) tsl::ItemTextInto(dialog, IDC_ITEM_TEMPLATE, data->href, sizeof data->href);
    if (GetDlgItem(dialog, IDC_ITEM_STYLE)) tsl::ItemTextInto(dialog, IDC_ITEM_STYLE, data->style, sizeof data->style);
  }
  MarkModified();
  return true;
}

INT_PTR CALLBACK GalleryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored it. Messages can arrive before that, hence the tests
  // below.
  auto* edit = reinterpret_cast<GalleryEdit*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog, reinterpret_cast<GalleryEdit*>(lParam));
      return TRUE;
    case WM_CLIPBOARDUPDATE:
      if (edit) FollowClipboard(dialog, edit);
      return TRUE;
    case WM_DESTROY:
      RemoveClipboardFormatListener(dialog);
      return FALSE;
    case WM_COMMAND:
      if (!edit) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          if (Accept(dialog, edit)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDHELP:
          CallHtmlHelp(dialog, State().helpFile.c_str(), kHtmlHelpContext, edit->kind->help);
          return TRUE;
        default:
          // Edits of the fields and clicks on the radio buttons arrive here, and either can change
          // whether OK is allowed.
          EnableOk(dialog, edit);
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

// Picks the dialog from the flags of the record that is edited or that a new item is modelled on.
// The section request wins over the flags, and a null or unflagged record gets the general item
// dialog.
int GalleryDialogFor(const RecordNode* record, bool section) {
  if (section) return IDD_GALLERY_SECTION;
  if (record && (record->flags & ITEM_GALLERY_LIST)) return IDD_GALLERY_LIST_ITEM;
  if (record && (record->flags & ITEM_GALLERY_IMAGE)) return IDD_GALLERY_IMAGE_ITEM;
  return IDD_GALLERY_ITEM;
}

// Returns the edited record, or a new one that is in no list yet and that the caller must place.
// Null means cancelled, a dialog id not in kKinds, or a new record that was never accepted.
RecordNode* EditGalleryItem(HWND window, int dialog, RecordNode* record, uint32_t kindBits) {
  const DialogKind* kind = nullptr;
  for (const DialogKind& candidate : kKinds)
    if (candidate.dialog == dialog) kind = &candidate;
  if (!kind) return nullptr;
  // The mask matters because the bits are later ORed into the new record's flags: anything else
  // passed in would set unrelated flags.
  GalleryEdit edit{kind, record, kindBits & ITEM_GALLERY_KIND_BITS, {}};
  GetCursorPos(&edit.at);
  if (RunModalDialog(State().instance, MAKEINTRESOURCEA(dialog), window, GalleryDialogProc,
                     reinterpret_cast<LPARAM>(&edit)) != IDOK)
    return nullptr;
  return edit.record;
}

}  // namespace designer
