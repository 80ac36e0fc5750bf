// The pages of the project and author wizards, and what they share: the
// state record of the frame they stand in, the flow chart's step, the
// frame's buttons and the way every operation reaches the finish page.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "addins/tslauthor/author_state.h"

namespace author {

// Project wizard.
INT_PTR CALLBACK ProjectStartPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);  // 201
INT_PTR CALLBACK ProjectTitlePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);  // 202
INT_PTR CALLBACK CollatePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);       // 206
INT_PTR CALLBACK BuildOptionsPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);  // 220
INT_PTR CALLBACK BuildPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);         // 207
INT_PTR CALLBACK FindReplacePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);   // 226
// Author wizard.
INT_PTR CALLBACK AuthorStartPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);    // 203
INT_PTR CALLBACK DocumentTitlePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);  // 204
INT_PTR CALLBACK CheckOutPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);       // 213
INT_PTR CALLBACK CheckInPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);        // 214
INT_PTR CALLBACK ContentPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);        // 205
INT_PTR CALLBACK PropertyPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);       // 219

// What Finish on page 210 does in the project and in the author wizard,
// and the continuations the finish page hears (100 and 101).
int FinishProjectOperation(HWND frame, AuthorState& state);
int FinishAuthorOperation(HWND frame, AuthorState& state);
void ContinueAfterFinish(HWND frame, AuthorState& state, int continuation);
// Continuation 101: the content of the new document, then request 5.
void ContinueNewDocument(HWND frame, AuthorState& state);

// Dialog 123: a new title for a document; 1 when it was renamed.
int RenameDocumentDialog(HWND owner, AuthorState& state, RecordNode* document);

AuthorState* PageState(HWND frame);
void SetStep(HWND frame, UINT step);
void EnableFrameButton(HWND frame, int id, bool enabled);
// Presses a frame button as a click does (Next, Finish).
void PressFrameButton(HWND frame, int id);
// Leads to the finish page with its sentence (a string id and one text).
void LeadToFinish(HWND frame, AuthorState& state, int helpContext, UINT text, const std::string& argument,
                  int backPage, UINT step);
// Back to the project wizard's first page, letting go of the project this
// wizard held (the order and find-and-replace pages).
void BackToProjectStart(HWND frame, AuthorState& state);
// Back from the page that named a new project or document: the record
// being created is freed (and no longer selected) and `page` shown.
void DropNewRecord(HWND frame, AuthorState& state, int page);
// A property's row in a grid: its name, its value and its flags.
void ShowPropertyRow(NMLVDISPINFOA* info, RecordNode* property);  // ansi: property grid
// Enables Next while the edit holds text (the title and find pages).
void NextWhileFilled(HWND frame, int edit);
// The text of a dialog item.
std::string ItemText(HWND window, int id);
// A project or document title must name one file: no path characters,
// nothing a file name cannot hold, not "." or "..".
bool IsUsableTitle(const std::string& title);
// A document's title is kept whole in its record, or not taken: a longer
// one is named to the author with the limit (owner's box); false then.
bool DocumentTitleFitsOrSay(HWND owner, const std::string& title);
// The project and document names of a record (entry name or item title)
// and the path of a document.
std::string NameOf(RecordNode* record);
std::string DocumentPathOf(RecordNode* document);
// A tree of the page that shows records with the state's images.
void PrepareRecordTree(HWND tree, AuthorState& state, bool checks);
// The callback table whose list services the record trees use when the
// author drags a document.
void UseAuthorRecordTable();
// Answers the message when it is one of the record tree's (WM_NOTIFY, drag);
// 1 when it was.
int HandleTreeMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, HWND tree, RecordNode** head,
                      INT_PTR* result);

}  // namespace author
