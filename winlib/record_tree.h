// Record trees in tree-view controls: each item's data is its RecordNode and
// each record keeps its item in `user`. Filling, refilling with the
// selection and scroll position kept, one message handler for what every
// dialog with a record tree does alike (labels, keys, expand state, right
// clicks, drag and drop), and the edits of a record hierarchy.
//
// Records belong to modbase's pool, so every list change goes through the
// callback table given to SetRecordTreeTable.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/controls/record_tree_messages.h"
#include "interfaces/modbase.h"
#include "interfaces/record_flags.h"

// The messages between a record tree and its dialog (RECORDTREEM_..., and
// the context-menu request and redraw RECM_CONTEXTMENU and RECM_CHANGED)
// are defined in common/controls/record_tree_messages.h and
// interfaces/modbase.h.

// The record flags the trees read (RECORD_MOVABLE, RECORD_HIDDEN, ...) are
// defined beside the other record flags, in interfaces/record_flags.h.

// Tree kinds by window style. A tree with the extended style
// WS_EX_CONTEXTHELP shows check boxes as state images (1 unchecked,
// 2 checked, 3 greyed; the tree's owner gives it the state image list);
// one with TREE_CHECKPAGE also keeps its expanded and hidden state in
// RECORD_CHECKEXPANDED and RECORD_CHECKHIDDEN. Hidden records are left out
// only by trees with WS_GROUP.
constexpr LONG TREE_CHECKPAGE = 0x01000000;

// The table whose list services the edits use (modbase's pool).
void SetRecordTreeTable(CallbackTable* table);
CallbackTable* RecordTreeTable();

// Inserts the list (and its children) under parent; returns the last item.
HTREEITEM InsertRecordsInTree(HWND tree, RecordNode* first, HTREEITEM parent);
// Deletes every item and inserts the list again, keeping the selected and
// the first visible record when they still exist.
void RefillRecordTree(HWND tree, RecordNode* first);
// Selects and shows the record's item (null clears the selection), then
// posts RECORDTREEM_SELCHANGED to the tree's parent.
void SelectRecordInTree(HWND tree, RecordNode* record);
RecordNode* GetTreeItemRecord(HWND tree, HTREEITEM item);
RecordNode* GetSelectedRecord(HWND tree);

// Checks or clears a record's check box and its item's state image.
void SetRecordCheck(HWND tree, RecordNode* record, bool checked);
// The label edit box of a record tree: Enter ends editing with the text,
// Escape without it, and neither reaches the dialog. The record tree
// handler installs it on TVN_BEGINLABELEDIT; it removes itself.
LRESULT CALLBACK TreeLabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
void SubclassTreeLabelEdit(HWND edit);

// The label a record's handler gives (RECM_GETLABEL); "" without one.
void GetRecordLabel(RecordNode* record, char* text, int size);
// Room for a record's label in UTF-8: the longest name field and more.
constexpr int kRecordLabelBytes = 1024;

// A record tree asks for its labels in the wide form, so that a name in any
// script shows as itself, and so tells of everything in the wide form
// (TVN_SELCHANGEDW, TVN_ENDLABELEDITW...).
// The text a label edit ended with (TVN_ENDLABELEDIT), in UTF-8; false when
// the edit was cancelled.
bool EndedLabelText(const NMHDR* header, std::string* text);

// For the messages a dialog does not handle itself: WM_NOTIFY of `tree`,
// the mouse messages of a drag and RECM_CHANGED. Returns 1 when
// the message was the tree's (result in *result), else 0. The dialog gets
// WM_COMMAND (tree id, RECORDTREEN_*) on a selection change, a double
// click, a changed check (Space or a click on the check box) and after a
// drop; the path of a kit file
// record is its item's tooltip (trees with TVS_INFOTIP); RECM_CONTEXTMENU with
// commands for keys: Delete 904, Shift+Left 912, Shift+Right 913,
// Shift+Up 914, Shift+Down 915.
int HandleRecordTreeMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, HWND tree,
                         RecordNode** head, LRESULT* result);

// The notification codes of the WM_COMMAND a record tree sends its dialog.
enum : int {
  RECORDTREEN_SELCHANGED = 1,
  RECORDTREEN_DBLCLK = 2,
  RECORDTREEN_CHECKCHANGED = 101,
  RECORDTREEN_DROPPED = 102,
};

// Commands of record tree edits, as the trees' keys send them.
enum : int {
  TREECMD_NEW = 901,
  TREECMD_DELETE = 904,
  TREECMD_PROMOTE = 912,
  TREECMD_DEMOTE = 913,
  TREECMD_MOVEUP = 914,
  TREECMD_MOVEDOWN = 915,
};

// EnumLinkedList visitor: with a = target, b = Neighbours*, finds the
// record visited before the target and the first record after its subtree.
struct Neighbours {
  RecordNode* previous;
  RecordNode* next;
  int found;
};
int TSL_API FindNeighboursProc(RecordNode* record, LPARAM target, LPARAM neighbours);
Neighbours FindNeighbours(RecordNode* first, RecordNode* record);
// Whether inner lies in outer's subtree (or is outer).
bool IsInSubtree(const RecordNode* outer, const RecordNode* inner);

// Hierarchy edits on the list at head; each returns 1 when it changed the
// list (the caller refills the tree and marks the project modified) and
// beeps otherwise.
int MoveTreeEntryUp(RecordNode** head, RecordNode* record);
int MoveTreeEntryDown(RecordNode** head, RecordNode* record);
// The hierarchy moves themselves: a record goes to right after its parent
// (an only child ends its parent's section), or into the section of the
// sibling before it as its last entry (a plain sibling becomes an open
// section). Containers left empty stop being containers.
void PromoteRecord(RecordNode** head, RecordNode* record);
void DemoteRecord(RecordNode** head, RecordNode* record);
// The kit's contents: only topics inside the in-contents folder move, a
// topic is not promoted out of the folder itself and is demoted only under
// a topic (or tab topic) before it.
int PromoteTopic(RecordNode** head, RecordNode* record);
int DemoteTopic(RecordNode** head, RecordNode* record);
// Sorts one sibling list by label, without regard to case.
void SortRecordsByLabel(RecordNode** head);
// Sorts the record's children by label, refills the tree and marks the
// project modified; returns 1. A record without children only beeps.
int SortChildren(HWND tree, RecordNode** head, RecordNode* record);

// The question asked before a record leaves its tree: IDYES deletes it
// with its children, IDNO deletes it and keeps its children in its place,
// IDCANCEL keeps it. Each host sets its own (the kit's names what in the
// project refers to the record, and drops those references unless the
// answer is IDCANCEL); a host that set none deletes nothing.
using RecordDeleteQuestion = INT_PTR (*)(HWND owner, RecordNode* record);
void SetRecordDeleteQuestion(RecordDeleteQuestion ask);
// Deletes the record after asking: a fixed record, or none, only beeps.
// Containers left empty stop being containers, the tree is refilled with
// the record after the deleted one selected (its first child when the
// children stayed, else the one before it), the project is marked
// modified and the tree focused. Returns 1 when the record was deleted.
int DeleteRecordFromTree(HWND tree, RecordNode** head, RecordNode* record);
// Locks the check boxes of a check-box tree: with lock, every record of the
// list and below; otherwise each record is unlocked and the children of a
// container (not fixed) are locked when its unchecked state (1 when
// unchecked) differs from `state`. Called with 0, 0 it locks everything
// below each unchecked section and unlocks the rest.
void MarkLockedRecords(RecordNode* first, int lock, int state);
// Containers left without children (and not fixed) stop being containers.
void ClearEmptyContainers(RecordNode* first);
