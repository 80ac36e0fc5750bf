// The catalogue designer: one program with two modes chosen by its file
// name. Developer (full design mode) builds company catalogues from global
// ones and decides what Editor shows; Editor (editing mode) edits
// department catalogues within what Developer allowed. The main window is a
// wizard whose pages' controls live in the main window itself.
//
// The program is this library (so that its tests drive the real windows in
// the test's own process) and a WinMain.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <string>

#include "apps/designer/catalogue_exchange.h"
#include "common/controls/record_tree_messages.h"
#include "common/win/handles.h"
#include "interfaces/modbase.h"
#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_block.h"
#include "winlib/layout_preview.h"

namespace designer {

// Private messages of the main window and its pages. A page brings
// its buttons up to date for its selection on RECORDTREEM_SELCHANGED,
// which its record tree posts it after a new selection and which it posts
// itself after a change.
enum : UINT {
  PAGEM_SKIP = 2061,              // non-zero: editing mode skips the page
  PAGEM_PROMPTFORCONTROL = 2065,  // wParam a control id; the prompt id, bit 31 for the label prompt (IDD_PROMPT_LABEL)
  // The add-in's CATM_ messages (winlib/catalogue/catalogue_block.h) stand
  // beside these: CATM_SETPROPERTIES is passed on to the page.
};
constexpr LRESULT kPromptLabelDialog = static_cast<LRESULT>(0x80000000u);

// The submenus of the context menus (IDM_DESIGNER_CONTEXT), by position.
enum : int {
  DESIGNER_MENU_CATALOG = 0,
  DESIGNER_MENU_CONTENT = 1,
  DESIGNER_MENU_PROPERTY = 2,
  DESIGNER_MENU_STYLE = 3,
};

// Catalogue folder kinds (the entry's kind, also its picture).
enum : int {
  KIND_COMPANY = 12,
  KIND_GLOBAL = 14,
  KIND_DEPARTMENT = 20,
};

struct DesignerState {
  HINSTANCE instance = nullptr;
  bool editing = false;            // editing mode (Editor)
  bool preview = false;            // full design mode showing a catalogue as Editor would
  bool started = false;            // started by file name in editing mode: no way back
  RecordNode* catalogs = nullptr;  // the catalogue list: folder entries holding file entries
  RecordNode* open = nullptr;      // the open catalogue's entry
  CatalogueTree* tree = nullptr;   // the working tree
  bool modified = false;
  int page = -1;  // the current page, -1 before the first
  bool organizerRunning = false;
  std::string helpFile;
  DWORD helpContext = 0;
  char user[128] = "";
  char company[128] = "";
  std::string lastSelected[2];  // the last selected catalogue's path, per mode
  tsl::AcceleratorTableHandle keys;
  UINT lastKey = 0;  // the key of the last key press, for the accelerators that share a command
  tsl::BrushHandle faceBrush;
  tsl::BrushHandle windowBrush;
  tsl::FontHandle bigFont;
  tsl::FontHandle smallFont;
  tsl::ImageListHandle records;
  tsl::ImageListHandle checks;
  HWND tooltip = nullptr;
  HWND main = nullptr;
  tsl::KernelHandle mapping;  // the shared block, made on the add-in's first request
  tsl::MappedView<char> mappingView;
  GalleryLevelTable galleryLevels;  // the gallery item last placed at each depth
  WNDPROC mainProc = nullptr;       // before the caption help button
};

DesignerState& State();
HWND MainWindow();

// Program: start (the mode from the program's file name; the main window
// shown as the show command asks, or null when it may not start), the
// loop, the end.
HWND StartDesigner(HINSTANCE instance, const char* programPath, int show = SW_SHOWNORMAL);
int RunMessageLoop();
void EndDesigner();
// The mode a program file name gives: true for editing mode.
bool IsEditingModeName(const char* programPath);

// The main window.
void SetDesignerMode(HWND window, bool editing, bool preview);
void SetWizardStep(HWND window, UINT fullStep, UINT editingStep);
void SetWizardDiagram(HWND window, int fullDiagram, int editingDiagram);
void SetPageHelp(DWORD fullContext, DWORD editingContext);
void GoToWizardPage(HWND window, int page);
int NextPageFrom(int page);
int PreviousPageFrom(int page);
void NextWizardPage(HWND window);
void PreviousWizardPage(HWND window);
// The step stays at least this long (a flow chart step flashing by is not seen).
void HoldWizardStep(DWORD since, DWORD milliseconds);
void ShowAboutBox(HWND window);
// "%d %sbytes in %d handles" of the pool's use.
std::string MemoryLine(uint32_t bytes, uint32_t handles);

// Prompts and fixed sections.
void EnsureCatalogueDefaults();
RecordNode* FindPrompt(int controlId);
RecordNode* FindFixedSection(int id);
void ShowPrompt(HWND window, int promptId, HWND valueControl);
void StorePromptValue(HWND window, int promptId, HWND control);
bool IsPromptHidden(int promptId);
bool IsPageTrivial(RecordNode* list, const char* selected, int promptId);
void SetPromptTooltip(HWND window, RecordNode* prompt);
void EditControlPrompt(HWND window, HWND control, POINT at);
// The text of a prompt as the current mode shows it.
const char* PromptText(const RecordNode* prompt);

// Catalogue sets.
// Lists the catalogues of the kind's folder under a folder entry (with
// its string) or under `parent`. A folder the system stops listing midway
// is named with the reason in a box (owner's): the list holds what was
// listed.
RecordNode* ListCatalogs(HWND owner, int folderStringId, int kind, RecordNode* parent, uint32_t flags);
void RebuildCatalogList(HWND owner);
RecordNode* NewCatalog(HWND window, RecordNode* base);
[[nodiscard]] int DeleteCatalog(HWND window, RecordNode* entry);
int HasEditableCatalogs();
// Whether a company project was made from the department template. Not
// known when the projects folder could not be listed to its end before
// one was found: a box (owner's) has then said so, and the template stays.
enum class TemplateUse { kUnused,
                         kUsed,
                         kNotKnown };
TemplateUse DepartmentTemplateUse(HWND owner, const char* templatePath);
// After a save: a Word template of the catalog's that company projects were
// made from, no longer matching it, goes when the user says so; a file of
// that name no project names stays, and the user is told.
void CheckOldDepartmentTemplate(HWND owner, const char* templatePath);
// Saves the open catalogue (asking first unless told not to) and organizes
// it; 0 when it was not saved, and when the organized file could not be
// read back, which closes the catalogue.
[[nodiscard]] int SaveCatalog(HWND window, bool withoutAsking);
// The open catalogue's title (the value of prompt 4003).
const char* CatalogTitle();
// Reads a catalogue into the working tree; reports a failure to the user.
[[nodiscard]] bool OpenCatalogFile(HWND window, const char* path);
// Makes the catalogue in the working tree the open one, as the entry's
// file, unchanged so far: defaults of a catalogue made by an older
// version, the entry's name as its title.
void TakeOpenCatalog(RecordNode* entry);
// Opens the entry's catalogue for editing. A catalogue that cannot be read
// whole is named to the user and not opened, so that nothing is ever
// saved over it; false then.
[[nodiscard]] bool OpenCatalog(HWND window, RecordNode* entry);
void MarkModified();

// Pages.
INT_PTR CALLBACK SelectPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK StartPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PropertiesPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GalleryPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK StylesPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HeadersPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK WindowLayoutsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FinishPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OrganizerPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Shows an image of the CompanyContent folder in a picture control.
void ShowContentPicture(HWND picture, const char* name);
// Moves a small dialog to the point, kept inside the work area.
void PlaceDialogNear(HWND dialog, POINT at);
// The record of the tree item under the mouse, selected, with the mouse's
// screen position in *at; null over no item.
RecordNode* SelectRecordUnderCursor(HWND tree, POINT* at);
// Shows or hides a control of the main window.
void ShowControl(HWND window, int id, bool show);

// DD_LAYOUT (winlib/layout_preview.h), registered at start with the
// designer's host: each preview reaches modbase through the designer's one
// binding.
// False when it could not be registered (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterLayoutClass(HINSTANCE instance);
void UnregisterLayoutClass(HINSTANCE instance);

// The add-in's CATM_ messages to the main window; true when the message is
// one of them, with the answer. CloseCatalogueMapping at the window's end.
bool HandleCatalogueMessage(HWND window, UINT message, LRESULT* answer);
void CloseCatalogueMapping();

// The layout pages' list menu ("New item", and with a selection "Delete"
// and "Properties"; none in Editor), and the deleting of a leaving
// record's files that no other record of the catalogue names.
void ShowLayoutListMenu(HWND window, POINT at, bool selection);
void DeleteItemFiles(HWND owner, const RecordNode* leaving, std::initializer_list<const char*> paths);

// A layout page: a list of the catalogue in an owner-drawn combo, the
// chosen item's name kept in the catalogue, the chosen item shown beside
// it, and Developer's dialog for a new or an edited item.
struct LayoutListPage {
  int list;  // the catalogue's list
  int comboId;
  UINT emptyText;  // the combo's text while the list is empty
  int prompt;      // the page's first prompt; the second follows it
  DWORD help;      // full-mode context id (editing mode: + 1000)
  UINT step, editingStep;
  char* (*chosen)(CatalogueTree* tree);
  size_t chosenSize;
  void (*show)(HWND window, RecordNode* selected);       // null: nothing chosen
  RecordNode* (*edit)(HWND window, RecordNode* record);  // null record: a new item
};
INT_PTR RunLayoutListPage(const LayoutListPage& page, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog that edits a gallery record: IDD_GALLERY_SECTION for the
// user's sections, else by the item's kind IDD_GALLERY_LIST_ITEM,
// IDD_GALLERY_IMAGE_ITEM or IDD_GALLERY_ITEM.
int GalleryDialogFor(const RecordNode* record, bool section);
// Runs a gallery dialog for the record, or for a new one of the kind; the
// new or edited record, null on Cancel.
RecordNode* EditGalleryItem(HWND window, int dialog, RecordNode* record, uint32_t kindBits);

// Dialog 215, a style layout: its name, templates, heading levels, preview
// and style mapping. A null record makes a new layout with the default
// mapping; the edited or new record, null on Cancel.
RecordNode* EditStyleLayout(HWND window, RecordNode* record);

// Dialog 5080: the record a holder (type 21: the record and the title)
// carries, one tab per page of the record (when it shows its own page) and
// of its property records, made by their record handlers of the table,
// and the help page of `help` last; the dialog's result.
INT_PTR ShowDesignerProperties(CallbackTable* table, RecordNode* holder, RecordNode* help);
// After the record's engine changed in the dialog's page: the pages of the
// property records that are not kept (RECORD_KEEPPAGE) and those records
// go, the engine makes its own, and their pages are added before the help.
void SwitchDesignerProperties(CallbackTable* table, HWND page, RecordNode* record, ModuleEntry* engine);

// Message boxes with a string id and one text argument.
int AskUser(HWND window, UINT textId, const char* argument, UINT captionId, UINT type);

}  // namespace designer
