// The texts of the common controls' items in UTF-8, through the wide
// messages: tree and list-view items, list-view columns, tab labels,
// status-bar parts and tooltips. The caller fills the control's wide
// structure as it needs (images, data, place); the helper puts the text
// in. A window created wide hears its controls' notifications in the wide
// form (TVN_*W, LVN_*W, TTN_GETDISPINFOW); AnswerTipText and
// NotifiedText read and answer them.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>

namespace tsl {

// ---- Tree views ----
// The new item (null when the tree refused it); TVIF_TEXT is added.
HTREEITEM InsertTreeText(HWND tree, TVINSERTSTRUCTW insert, std::string_view text);
bool SetTreeItemText(HWND tree, HTREEITEM item, std::string_view text);
std::string TreeItemText(HWND tree, HTREEITEM item);

// ---- List views ----
// The new item's index (-1 when refused); LVIF_TEXT is added.
int InsertListViewText(HWND view, LVITEMW item, std::string_view text);
bool SetListViewText(HWND view, int item, int subItem, std::string_view text);
std::string ListViewText(HWND view, int item, int subItem);
// The new column's index (-1 when refused); LVCF_TEXT is added.
int InsertListViewColumnText(HWND view, int at, LVCOLUMNW column, std::string_view text);

// ---- Tabs ----
// The new tab's index (-1 when refused); TCIF_TEXT is added.
int InsertTabText(HWND tabs, int at, TCITEMW item, std::string_view text);
bool SetTabText(HWND tabs, int at, std::string_view text);
std::string TabText(HWND tabs, int at);

// ---- Status bars ----
// `drawing` is SB_SETTEXT's type (0, SBT_NOBORDERS, SBT_POPOUT...).
bool SetStatusText(HWND bar, int part, std::string_view text, UINT drawing = 0);
std::string StatusText(HWND bar, int part);

// ---- Tooltips ----
// TTM_ADDTOOLW / TTM_UPDATETIPTEXTW with the tool's text. A tool whose text
// is asked for (LPSTR_TEXTCALLBACKW) is added with AddTool and no text.
bool AddToolText(HWND tips, TTTOOLINFOW tool, std::string_view text);
bool AddTool(HWND tips, TTTOOLINFOW tool);
void UpdateToolText(HWND tips, TTTOOLINFOW tool, std::string_view text);
// Answers a tooltip's request for its text (TTN_GETDISPINFOW): `kept`
// holds the wide text until the tooltip has copied it.
void AnswerTipText(NMTTDISPINFOW* request, std::string_view text, std::wstring& kept);

// ---- Notifications ----
// The text a wide notification hands over (a label typed into a tree or
// list view, LVN_ENDLABELEDITW / TVN_ENDLABELEDITW): null stays "none".
bool NotifiedText(const wchar_t* text, std::string* out);

}  // namespace tsl
