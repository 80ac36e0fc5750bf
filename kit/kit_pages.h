// The property pages of the kit's records. A record type's handler is also
// the dialog procedure of its page: the record messages go to the record
// code, the window messages below WM_USER come here.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/record_pages.h"
#include "host/modbase.h"

namespace kit {

// True for the dialog messages a page answers.
inline bool IsPageMessage(UINT message) { return message < WM_USER; }

// ---- The sheets of field records ----

// The sheet's answer when its record was deleted.
constexpr INT_PTR kSheetDeleted = 7;
// The property sheet around a page (the page's parent is its tab control).
HWND SheetOfPage(HWND page);
// The first page of a field record's sheet, on its first initialisation:
// a new record hides the sheet's Cancel and shows OK and "&Cancel"; an
// existing record opened from its Word field shows "&Delete"; in tutorial
// mode the help pane shows `tutorialTopic` for a new record, the next
// topic for one opened from its field.
void SetUpFieldSheet(HWND page, bool isNew, int tutorialTopic);
void EndFieldSheet(HWND page, INT_PTR result);
// "&Delete" on the page of a record that is not new: asks, and on Yes ends
// the sheet with kSheetDeleted.
void AskAndDeleteField(HWND page, bool isNew);
// A record combo's or record field's request for a record's label,
// answered by the record's handler; false for other notifications.
bool AnswerRecordLabel(LPARAM lParam);

// The message handling every field record's first page shares: its
// owner-drawn record combos, loading (first: the page window is new),
// commands, record labels, the apply and, optionally, what it leaves
// when it is destroyed.
struct FieldSheetPage {
  const int* recordCombos;
  int comboCount;
  void (*load)(HWND page, RecordNode* record, bool first);
  void (*command)(HWND page, int id, int code);
  bool (*store)(HWND page, RecordNode* record);
  void (*destroy)(HWND page, RecordNode* record);
};
INT_PTR RunFieldSheetPage(const FieldSheetPage& layout, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ---- The topic chooser ----

// Lets the author check the topic a link, picture or button (or a tab
// rule's temporary link) points to; the record's topic is the choice.
INT_PTR ChooseTopic(HWND owner, RecordNode* record);
INT_PTR CALLBACK DoCheckTopicMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- The pages ----

INT_PTR CompilersPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicFilePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TargetPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicStylePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LinkStylePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CssRulesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR HeaderFilesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR BaggageFilePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LinkPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicTextPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The layout page also takes the focus message it posts itself.
bool IsLayoutPageMessage(UINT message);
INT_PTR CompilerLayoutPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kit
