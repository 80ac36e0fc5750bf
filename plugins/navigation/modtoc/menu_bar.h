// The menu bar footer (module 9, proc 4): a bar of menus whose drop-downs
// link to topics, files or URLs. The bar and the drop-downs are two small
// script files of document.write calls shared by every page that shows the
// same menu; the installed TessalineMenu.js drives the drop-downs.
#pragma once

#include <string>
#include <vector>

#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"  // the menu bar's texts

struct MenuColorData {  // 1313 menu-color
  int32_t attr;
  char font[68];
  int32_t size;
  COLORREF txtfore;
  COLORREF txtback;
  COLORREF selfore;
  COLORREF selback;
  COLORREF colhigh;
  COLORREF colshadow;
};

enum : int32_t {
  MENU_BOLD = 0x1,
  MENU_ITALIC = 0x2,
  MENU_CENTRED = 0x4,
  MENU_EVENLY_SPACED = 0x8,
  MENU_3D = 0x10,
};

// Kinds of the menu-layout records (attr bits 0-1): the owner's root, and
// the flat list of its children in which each menu table is followed by
// its items and separators.
enum : int32_t {
  MENU_ENTRY_ROOT = 0,
  MENU_ENTRY_TABLE = 1,
  MENU_ENTRY_ITEM = 2,
  MENU_ENTRY_SEPARATOR = 3,
};
constexpr int32_t kMenuEntryKindMask = 0x3;

namespace modtoc {

// Registers the handlers of menu-layout and menu-color.
void RegisterMenuRecords();

int32_t MenuEntryKind(const RecordNode* entry);
// A new, unlinked menu-layout record holding the entry.
RecordNode* NewMenuLayoutEntry(const MenuLayoutData& entry);
// True when the layout's flat list holds a menu table.
bool HasMenuTable(const RecordNode* layout);

// The generated files of one menu: names in the output root.
struct MenuFiles {
  std::string bar;     // "menubar_XXXXXXXX.js"
  std::string popups;  // "menupopups_XXXXXXXX.js"
  std::string css;     // "menubar_XXXXXXXX.css"
};
// Names from a hash of everything the files hold (the whole layout, the
// colours and the element end), so two menus of one build never share a
// file and a changed menu never reuses an old one. The drop-downs link
// from the current topic's folder, so their name holds its depth too.
MenuFiles MenuFileNames(const RecordNode* layout, const RecordNode* colors,
                        const BuildContext* context);

// A line of the scripts: document.write('markup'); with the markup escaped
// for the script string.
std::string DocumentWriteLine(const std::string& markup);
// A menu text for the markup: escaped as character references, blanks as
// no-break spaces.
std::string MenuText(const char* text, size_t size);

// Writes the bar's script file when it is missing or older than the
// project; returns false when it could not be written.
[[nodiscard]] bool WriteMenuBarScript(const std::string& path, const RecordNode* layout,
                                      const RecordNode* colors);
// The same for the drop-downs' script; item links are resolved here.
[[nodiscard]] bool WriteMenuPopupsScript(const std::string& path, const RecordNode* layout,
                                         const RecordNode* colors, BuildContext* context);
// Places the icon of every item the drop-downs' script shows in the build's
// image folder and lists it, as writing that script does: a script kept as
// up to date still shows the icons, which must reach this build's output.
void PlaceMenuIcons(BuildContext* context, const RecordNode* layout);
// The bar's style sheet, from a CSS list of its own; false (reported) when
// it could not be written.
[[nodiscard]] bool WriteMenuStyleSheet(const std::string& path, const RecordNode* colors, BuildContext* context);

// The link of an item through the callback table's ResolveLinkTarget; the
// url and target are empty when the item has no link.
bool ResolveMenuItemLink(BuildContext* context, RecordNode* item, std::string* url,
                         std::string* target);

// The layout page's dialog messages; false for those it leaves alone.
bool MenuLayoutPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);
// The layout tree's pictures: made when the proc is loaded, freed when it
// is unloaded; null in between.
void CreateMenuTreeImages();
void DestroyMenuTreeImages();
// The same for the colour page.
bool MenuColorPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result);

}  // namespace modtoc

extern "C" {
LRESULT TSL_API FooterMenuBarProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
INT_PTR CALLBACK DoMenuLayoutMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoMenuColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
}
