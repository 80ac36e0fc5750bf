// The replace dialog's button page (1363): the designer's rows in a
// property grid and the button they draw; OK saves the button's up, down
// and over pictures beside the project, makes a button record of them and
// puts its field on the clipboard.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/controls/bitmap_view.h"
#include "common/controls/property_grid.h"
#include "common/dialogs/record_pages.h"
#include "common/files/utf8_files.h"
#include "common/helpdata/color_text.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"
#include "common/win/handles.h"
#include "kit/pages/kit_folders.h"
#include "kit/records/field_records.h"
#include "kit/gallery/gallery_button.h"
#include "kit/gallery/gallery_button_rows.h"
#include "kit/gallery/gallery_pages.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/kyt/kyt_picture_parts.h"
#include "kit/project/kit_options.h"

namespace kit {

namespace {

using Rows = std::vector<GalleryButtonRow>;

// The page owns the rows through DWLP_USER: OnInit stores them and WM_DESTROY deletes them.
// Outside that span the slot is null, so code that reads the rows checks the answer first.
Rows* RowsOf(HWND page) { return reinterpret_cast<Rows*>(GetWindowLongPtrA(page, DWLP_USER)); }

HWND GridOf(HWND page) { return GetDlgItem(page, IDC_GALLERY_GRID); }

// Draws the button through the standard colours into a new bitmap.
HBITMAP DrawPreview(const GalleryButton& button) {
  // The null DC asks for the size only. Width is in the low word and height in the high word, so a
  // button 80 wide and 20 high comes back as 0x00140050.
  const LONG size = DrawGalleryButton(button, nullptr, false, false, true);
  tsl::MemoryDc memory;
  tsl::BitmapHandle bitmap;
  {
    // The bitmap is made from the screen's DC, because a new memory DC holds a monochrome bitmap
    // and one compatible with it would lose the colours.
    const tsl::WindowDc screen(nullptr);
    memory.reset(CreateCompatibleDC(screen.get()));
    bitmap.reset(CreateCompatibleBitmap(screen.get(), LOWORD(size), HIWORD(size)));
  }
  HDC dc = memory.get();
  const tsl::GdiObject<HPALETTE> palette(CreateStandardPalette());
  HPALETTE oldPalette = palette ? SelectPalette(dc, palette.get(), FALSE) : nullptr;
  if (palette) RealizePalette(dc);
  {
    // This scope ends before the bitmap is handed out, since a bitmap still selected into one DC
    // cannot be selected into another.
    const tsl::SelectedObject drawn(dc, bitmap.get());
    DrawGalleryButton(button, dc, false, false, false);
  }
  // The palette is chosen back before it goes.
  if (palette) SelectPalette(dc, oldPalette, FALSE);
  return bitmap.release();
}

// Redraws from the rows as they stand, so a changed value has to be stored in its row before this
// is called.
void UpdatePreview(HWND page) {
  Rows* rows = RowsOf(page);
  if (!rows) return;
  HBITMAP bitmap = DrawPreview(GalleryButtonFromRows(*rows));
  // The control takes the bitmap over.
  if (bitmap) SendMessageA(GetDlgItem(page, IDC_GALLERY_BUTTON_PREVIEW), BITMAPM_SETIMAGE,
                           reinterpret_cast<WPARAM>(bitmap), 0);
}

void OnInit(const KitContext& kit, HWND page) {
  auto* rows = new Rows;
  SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(rows));
  char text[512];
  // The row texts have consecutive string ids and the loop stops at the first id that loads
  // nothing, so a gap in the ids would cut off the rows after it.
  for (UINT id = IDS_GALLERY_BUTTON_ROWS; LoadStringUtf8(g_instance, id, text, sizeof(text)) > 0; ++id)
    rows->push_back(ParseGalleryButtonRow(id, text));
  HWND grid = GridOf(page);
  // Each grid item carries only its row's index. OnGridRequest finds the row again by that number,
  // so the vector must keep its order while the page lives.
  for (size_t i = 0; i < rows->size(); ++i) SendMessageA(grid, LB_ADDSTRING, 0, static_cast<LPARAM>(i));  // ansi: suite control
  // The file row's dialog opens in the gallery.
  if (kit.options.gallery[0]) (void)tsl::SetCurrentFolder(kit.options.gallery);
  UpdatePreview(page);
}

// Answers the grid from the rows: it hands out names, values and flags, and takes edited values
// back. The texts are pointers into the row's own strings, not copies.
LRESULT OnGridRequest(HWND page, NMLVDISPINFOA* info) {  // ansi: property grid
  Rows* rows = RowsOf(page);
  // A negative lParam turns into a huge size_t here, so the one comparison below rejects it too.
  const auto index = static_cast<size_t>(info->item.lParam);
  if (!rows || index >= rows->size()) return 0;
  GalleryButtonRow& row = (*rows)[index];
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      if (info->item.mask & LVIF_STATE) return 0;
      if (info->item.iSubItem == 0) {
        info->item.pszText = const_cast<char*>(row.row.name.c_str());
      } else if (info->item.iSubItem == 1) {
        info->item.pszText = const_cast<char*>(row.value.c_str());
      } else {
        // With neither column 0 nor 1 asked for, iSubItem carries the handle of the window to fill
        // with the row's choices.
        FillCssGridChoices(reinterpret_cast<HWND>(static_cast<INT_PTR>(info->item.iSubItem)), row.row);
        return 0;
      }
      info->item.state = row.row.flags;
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      // Names and headings are the designer's own.
      return info->item.iSubItem != 1 || row.row.flags == PRF_BOLD;
    case LVN_ENDLABELEDITA:  // ansi: property grid
      // A null text, as a list view sends for a cancelled edit, keeps the old value, and an
      // unchanged text saves a redraw.
      if (info->item.iSubItem == 1 && info->item.pszText && row.value != info->item.pszText) {
        row.value = info->item.pszText;
        UpdatePreview(page);
      }
      return 1;
  }
  return 0;
}

// Saves one picture of the button; false leaves the path empty.
bool SaveButtonPicture(const GalleryButton& button, const std::string& path, bool pressed, bool embossed) {
  // The size is measured with both flags false whatever is drawn, so the up, down and over
  // pictures get canvases of equal size.
  const LONG size = DrawGalleryButton(button, nullptr, false, false, true);
  kyt::parts::Canvas canvas(LOWORD(size), HIWORD(size));
  if (!canvas.ok()) return false;
  DrawGalleryButton(button, canvas.dc(), pressed, embossed, false);
  return kyt::parts::SaveGif(canvas, path, false);
}

LRESULT OnOk(KitContext& kit, HWND page) {
  Rows* rows = RowsOf(page);
  ZepProjectData* project = OpenProjectData(kit);
  if (!rows || !project || !project->buttons) return 0;
  // This has to come before the rows are read: text still being typed reaches its row only through
  // LVN_ENDLABELEDITA.
  SendMessageA(GridOf(page), PROPERTYM_ENDEDIT, 0, 0);
  const GalleryButton button = GalleryButtonFromRows(*rows);
  const std::string images = GalleryProjectFolder(kit) + "Images";
  if (!MakeKitFolder(page, images)) return 0;
  // The stem is settled once, before anything is saved, so the three pictures share it; after the
  // first save the same call would find that file and pick another number.
  const std::string stem = GalleryButtonImageStem(button, images, ReadOptionDword(nullptr, "Ascii127", 0) != 0);
  RecordNode* record = NewFieldRecord(kit, REC_ZEP_BUTTON, project->buttons);
  if (!record) return 0;
  ZepButtonData* data = RecordData<ZepButtonData>(record);
  data->target = NoneTarget(kit.project);
  // Each entry ties a path buffer inside the new record to its file suffix and drawing flags. Only
  // the up picture is embossed; the over picture uses the same flags as the preview.
  const struct {
    char* path;
    size_t size;
    const char* suffix;
    bool pressed, embossed;
  } pictures[] = {{data->up, sizeof(data->up), "Up.gif", false, true},
                  {data->down, sizeof(data->down), "Down.gif", true, false},
                  {data->over, sizeof(data->over), "Over.gif", false, false}};
  for (const auto& picture : pictures) {
    const std::string path = stem + picture.suffix;
    lstrcpynA(picture.path, path.c_str(), static_cast<int>(picture.size));
    // A picture that could not be saved gets an empty path in the record, and the loop goes on
    // with the others.
    if (!SaveButtonPicture(button, path, picture.pressed, picture.embossed)) picture.path[0] = 0;
  }
  return PasteNewField(kit, page, data->up, "BTN", data->id);
}

}  // namespace

INT_PTR CALLBACK DoGalleryButtonPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  switch (message) {
    case WM_INITDIALOG:
      OnInit(kit, page);
      return FALSE;
    case GALLERYM_SHOWN:
      SendMessageA(GetParent(page), GALLERYM_ENABLEOK, TRUE, 0);
      return TRUE;
    case GALLERYM_OK:
      return AnswerGridRequest(page, OnOk(kit, page));
    case WM_DESTROY:
      // Clearing the slot after the delete makes messages that still arrive find null instead of
      // freed rows.
      delete RowsOf(page);
      SetWindowLongPtrA(page, DWLP_USER, 0);
      return FALSE;
  }
  switch (ClassifyGridPageMessage(page, IDC_GALLERY_GRID, message, wParam, lParam)) {
    case GridPageEvent::Request:
      return AnswerGridRequest(page, OnGridRequest(page, reinterpret_cast<NMLVDISPINFOA*>(lParam)));  // ansi: property grid
    default:
      return FALSE;
  }
}

}  // namespace kit
