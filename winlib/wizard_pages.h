// The page host: a "page" is a dialog template whose controls are created
// directly in a host window, so that every page of a wizard shares one
// window, one message procedure and one tab order. Pages are registered in
// groups, switched, messaged and removed; a page that is not kept has its
// controls only while it is current.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win/handles.h"

struct WizardPage {
  WizardPage* next;
  bool created;  // its controls exist
  bool keep;     // controls made at registration and never destroyed
  HWND host;
  int group;
  int index;
  HINSTANCE module;
  tsl::FontHandle font;  // made from the template
  bool hasOffset;
  POINT offset;            // added to each control's place (zero for this suite's pages)
  DLGPROC proc;            // called with the host window
  const char* templateId;  // the template as given: an ordinal or name
  char templateName[80];   // a name given as text, copied
};

// One control of a dialog template. The rectangle is in host pixels
// (MapDialogRect of the host); class and title are the template's texts
// (the class atoms 0x80-0x85 by their names); an ordinal title has a null
// text and its number in titleOrdinal.
struct DialogTemplateItem {
  DWORD style;
  DWORD exStyle;
  RECT rect;
  DWORD id;
  const wchar_t* className;
  const wchar_t* title;
  WORD titleOrdinal;
};
using DialogTemplateItemProc = BOOL (*)(WizardPage* page, const DialogTemplateItem& item, LPARAM data);

// Registers a page; with keep, creates its controls now (hidden) and sends
// the procedure WM_INITDIALOG (0, 0). Returns 0 when the template is missing.
int AddWizardPage(HWND host, int group, int index, HINSTANCE module, const char* templateId,
                  DLGPROC proc, BOOL keep);
// Makes page `index` current (*current holds the current index, -1 none).
void SwitchWizardPage(HWND host, int group, int* current, int index);
// The page procedure's answer, 0 without such a page; index -1 calls every
// page of the group and answers 0.
LRESULT SendWizardPageMessage(HWND host, int group, int index, UINT message, WPARAM wParam, LPARAM lParam);
void RemoveWizardPages(int group);
WizardPage* FindWizardPage(int group, int index);

// Walks the page's template (classic or extended) item by item until the
// procedure answers FALSE; returns the number of items visited, -1 when
// the template is missing or does not hold together.
int EnumDialogTemplateItems(WizardPage* page, DialogTemplateItemProc proc, LPARAM data);
BOOL CreatePageControlProc(WizardPage* page, const DialogTemplateItem& item, LPARAM data);
// data: the HDWP of a DeferWindowPos batch, or 0 to move each at once.
BOOL HidePageControlProc(WizardPage* page, const DialogTemplateItem& item, LPARAM data);
BOOL ShowPageControlProc(WizardPage* page, const DialogTemplateItem& item, LPARAM data);
BOOL DestroyPageControlProc(WizardPage* page, const DialogTemplateItem& item, LPARAM data);
