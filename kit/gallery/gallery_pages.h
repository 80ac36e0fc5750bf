// What the replace dialog and its three pages (gallery items, gallery
// images, the button designer) share.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kit {

struct KitContext;

// The dialog asks its current page to act on OK; the page answers 0 to
// stay or the dialog's result.
constexpr UINT GALLERYM_OK = WM_APP + 1;
// The dialog asks the items page to delete the selected item.
constexpr UINT GALLERYM_DELETE = WM_APP + 2;
// A page tells the dialog whether OK can act now (wParam).
constexpr UINT GALLERYM_ENABLEOK = WM_APP + 3;
// The dialog tells a page it is shown (it reports whether OK can act).
constexpr UINT GALLERYM_SHOWN = WM_APP + 4;

INT_PTR CALLBACK DoGalleryItemsPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoGalleryImagesPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoGalleryButtonPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The open project's folder with a closing backslash; empty while the
// project has no file.
std::string GalleryProjectFolder(const KitContext& kit);
// Whether the gallery has its folder, which both dialogs need (the items
// and images lie there). Without one the user is told why: the folder
// named as too long to be held whole, or no program folder known to hold
// the default one.
[[nodiscard]] bool GalleryFolderUsable(const KitContext& kit, HWND owner);
// Shows a kit message with its "%s" filled, with the error icon.
void ShowGalleryError(HWND owner, UINT id, const std::string& path);
// Says that the gallery's folder was not listed to its end, naming it with
// the system's reason: a page shows what it found before that.
void ShowGalleryFolderNotListed(HWND owner, const std::string& folder, DWORD reason);
// A new picture or button of the open project puts its field on the
// clipboard: the dialog's result, or 0 after the failure was shown.
LRESULT PasteNewField(KitContext& kit, HWND page, const char* image, const char* letters, int32_t id);
// A small window without caption shown while work runs; null when it
// cannot be made. Closed with DestroyWindow.
HWND ShowGalleryWait(HWND owner, int dialogId);

}  // namespace kit
