// The pages of the project tree's own records (index terms and a topic's
// index list, context strings, URL entries, meta tags, tabbed topics and
// their tabs, documents, master and slave projects) and the project tree
// services they share: refreshing the panel's tree, deleting a record after
// asking, the references between records, and reading a program's header
// file for its context ids.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"

namespace kit {

struct KitContext;

// ---- The panel's project tree ----

// The tree of the panel's Project page, or null while the panel is down.
HWND KitProjectTree(const KitContext& context);
// Refills the panel's tree from the project; with a record, selects it.
void RefreshKitProjectTree(const KitContext& context, RecordNode* select = nullptr);

// A message box with a string of the kit, "%s" filled with arg; the answer.
int KitMessageBox(HWND owner, UINT id, const char* arg, UINT type);

// ---- References between records ----

// How many reference fields of the project's records point at `record`.
int CountRecordReferences(RecordNode* project, const RecordNode* record);
// Every reference to `record` goes: a topic style falls back to the first
// other topic style, a link style to the first other link style, and any
// other reference becomes none.
void DropRecordReferences(RecordNode* project, const RecordNode* record);

// ---- Deleting a record from a tree ----

// Asks whether the record (and its children) go, saying whether anything
// refers to them: IDYES (children too), IDNO (the children stay in its
// place) or IDCANCEL. Unless cancelled, references to the record are
// dropped, and with IDYES those to its children as well.
INT_PTR ConfirmDeleteRecord(const KitContext& context, HWND owner, RecordNode* record);
// The shared record trees work on the kit's table and ask the kit's
// question before a record is deleted (DeleteRecordFromTree).
void UseKitRecordTrees();

// ---- The pages ----

// The commands of the pages' menus are CMD_* of kit/kit_resource.h.

INT_PTR MetaTagsPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The meta tags' grid menu (a context request of the head's page).
void ShowMetaTagsMenu(HWND page, POINT screen);
INT_PTR MasterPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ExternalTopicsPage(const KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR NewDocumentPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TabbedTopicPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TabsPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The tabs page's own messages of WM_USER and above: its grid's menu and
// the topic button of a tab's editor.
INT_PTR TabsPageRequest(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR UrlPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ContextStringPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR IndexTermPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicIndexPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The topic index page's messages of WM_USER and above that are its own
// (the tree's context requests and redraws).
INT_PTR TopicIndexPageRequest(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The context menu of the topic index page's tree for `record` (a term or
// an index folder): with command 0 it is tracked at (x, y) and the chosen
// command is carried out.
void DoTopicIndexMenu(KitContext& kit, HWND page, RecordNode* record, int command, int x, int y);

// ---- Program header files ----

// Context strings a header file record may hold; the rest are reported.
constexpr int kMaxHeaderContexts = 4096;
// A context string's name keeps this many characters of the file's.
constexpr int kHeaderContextNameChars = 256;
// Makes the context ids the record's file declares its context strings (a
// name seen before keeps its topic); returns how many. A file that cannot
// be read is reported and the record keeps what it had.
int ReadHeaderFileContexts(KitContext& context, RecordNode* file);
// The number the program's header file (the string's parent record) gives
// a context string's name now; 0 when it gives none or cannot be read.
uint32_t ReadContextNumber(const RecordNode* contextString);

// ---- Commands of the panel's Project page ----

// A URL entry in the contents, after the selected record (or first inside
// it when it is open); the tree is refilled with it selected; done := 1.
RecordNode* AddUrlRecord(KitContext& context, HWND page, HWND tree, RecordNode* selected, int* done);
// A text-only popup in the text-only folder when it (or a popup in it) is
// selected; anywhere else a dialog explains how topics are added, and the
// answer is null.
RecordNode* AddTopicTextRecord(KitContext& context, HWND page, HWND tree, RecordNode* selected, int* done);
// A tabbed topic: sorted into the folder out of the contents when that
// folder (or a record directly in it) is selected, else placed in the
// contents as AddUrlRecord places a URL entry; done := 1.
RecordNode* AddTopicTabRecord(KitContext& context, HWND page, HWND tree, RecordNode* selected, int* done);

// A new document made in Word from a template, after its page took a name
// and a template (refused while the project is untitled); the new
// document or null.
RecordNode* AddNewDocument(KitContext& kit, HWND page, HWND tree);
// A file record (whose first field is its path) moved on disk, or only
// re-pointed when the author wants that after a failed move.
void MoveDocumentFile(const KitContext& kit, HWND page, HWND tree, RecordNode* record);

}  // namespace kit
