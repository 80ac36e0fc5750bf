/*
 * Helpers for the replace dialog and its pages: they derive the project's folder, check that a
 * gallery folder is set, report errors and finish a paste. File errors pass through
 * ShowGalleryError, which fills the path into a string resource. PasteNewField turns the
 * clipboard's outcome into the dialog result.
 */
#include "kit/gallery/gallery_pages.h"

#include "common/dialogs/dialog_boxes.h"
#include "common/text/system_error_text.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/gallery/gallery_clipboard.h"
#include "kit/gallery/gallery_fields.h"
#include "kit/kit_internal.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/kit_options.h"
#include "kit/project/program_file.h"

namespace kit {

namespace {

INT_PTR CALLBACK DoWaitMsgs(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

std::string GalleryProjectFolder(const KitContext& kit) {
  const std::string path = kit.projectPath;
  const size_t slash = path.find_last_of('\\');
  // The slash is kept, so "C:\Work\a.zep" gives "C:\Work\", while a path without a backslash gives
  // an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool GalleryFolderUsable(const KitContext& kit, HWND owner) {
  if (kit.options.gallery[0]) return true;
  if (!kit.options.galleryTooLong.empty())
    ShowFolderTooLong(owner, kit.options.galleryTooLong);
  else
    (void)KitProgramFileOrTell(owner, kDefaultGalleryFolder);
  return false;
}

void ShowGalleryError(HWND owner, UINT id, const std::string& path) {
  KitMessageBox(owner, id, path.c_str(), MB_OK | MB_ICONERROR);
}

void ShowGalleryFolderNotListed(HWND owner, const std::string& folder, DWORD reason) {
  ShowGalleryError(owner, IDS_GALLERY_NOT_LISTED, "\"" + folder + "\" (" + tsl::SystemErrorText(reason) + ")");
}

LRESULT PasteNewField(KitContext& kit, HWND page, const char* image, const char* letters, int32_t id) {
  // Marked before the clipboard is tried, so the project counts as changed even when that fails.
  kit.modified = 1;
  RefreshKitProjectTree(kit);
  if (const UINT failed = PutFieldOnClipboard(kit, page, image, letters, id)) {
    ShowGalleryError(GetParent(page), failed, image);
    return 0;
  }
  return kGalleryPasted;
}

HWND ShowGalleryWait(HWND owner, int dialogId) {
  HWND wait = CreateModelessDialog(g_instance, MAKEINTRESOURCEA(dialogId), owner, DoWaitMsgs, 0);
  if (!wait) return nullptr;
  ShowWindow(wait, SW_SHOW);
  UpdateWindow(wait);
  MSG message;
  // Handles the messages already queued, so the window can draw itself before the caller's work
  // blocks this thread.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return wait;
}

}  // namespace kit
