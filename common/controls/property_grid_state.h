// State of a DD_PROPERTY grid, shared by the grid's window code and its
// in-place editors.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "common/controls/property_grid.h"
#include "common/win/handles.h"

constexpr int kGridRowHeight = 17;
constexpr int kGridCheckWidth = 15;
constexpr int kGridTextMax = 260;

// Editors in the order of their saved window procedures.
enum GridEditor { kPlainEditor,
                  kFileEditor,
                  kGenericEditor,
                  kComboEditor,
                  kColorEditor,
                  kSpinEditor,
                  kEditorCount };

struct PropertyGrid {
  HWND plainEdit;
  HWND fileEditor;
  HWND comboEditor;
  HWND colorEditor;
  HWND spinEditor;
  HWND genericEditor;
  HWND editor;  // current editor; the plain edit until the first edit
  HWND scrollBar;
  tsl::FontHandle font;
  tsl::FontHandle boldFont;
  int scrollWidth;
  int32_t nameWidth;
  char* nameCaption;
  char* valueCaption;
  char* fileText;
  char captions[kGridTextMax];
  int32_t count;
  int32_t visibleRows;
  PropertyRow* editRow;  // null when no edit is open
  int32_t editColumn;    // PGC_NAME or PGC_VALUE
  PropertyRow* rows;
  int32_t topRow;
  PropertyRow* current;
  WNDPROC editorProcs[kEditorCount];
  HIMAGELIST stateImages;
  BOOL buttonPressed;  // a file or generic editor's button runs a dialog
};

inline PropertyGrid* GridState(HWND grid) {
  return reinterpret_cast<PropertyGrid*>(GetWindowLongPtrA(grid, 0));
}
inline PropertyRowData* RowData(PropertyRow* row) { return RecordData<PropertyRowData>(row); }

// Grid services used by the editors (property_grid.cpp).
const char* GridCellText(HWND grid, PropertyRow* row, int column);
LRESULT GridNotify(HWND grid, int code, PropertyRow* row, int subItem, UINT mask, uint32_t state,
                   char* text);
void GridPostSelChange(HWND grid);
void GridSetCurrent(HWND grid, PropertyRow* row);
void GridBringIntoView(HWND grid, PropertyRow* row);
bool GridCellRect(HWND grid, PropertyRow* row, int column, RECT* rect);
void GridAfterAcceptedEdit(HWND grid);

// Editors (property_grid_editors.cpp).
void CreateGridEditors(HWND grid, PropertyGrid* state);
void DestroyGridEditors(PropertyGrid* state);
bool OpenGridEdit(HWND grid, PropertyRow* row, int column);
void EndGridEdit(HWND grid, bool takeFocus);
void OnGridEditorCommand(HWND grid, HWND editor, int code);
