// The command in progress: its input, the field text and output it leaves
// for the macros, the seam through which the kit asks Word for work, and
// the insert and modify sheets every field record's commands run.
#include <cstring>

#include "kit/records/field_records.h"
#include "kit/panel/command_in_progress.h"

namespace kit {

CommandInProgress g_command;

namespace {

char* g_inputCopy;
KitWordSeam g_word;

}  // namespace

CommandInputScope::CommandInputScope(const char* input) {
  g_command.pInput = input;
  g_command.inCommand = 1;
  if (g_inputCopy) HeapFree(GetProcessHeap(), 0, g_inputCopy);
  g_inputCopy = nullptr;
  if (input) {
    const size_t bytes = strlen(input) + 1;
    g_inputCopy = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, bytes));
    if (g_inputCopy) memcpy(g_inputCopy, input, bytes);
    // The records read the kit's own copy from here on.
    g_command.pInput = g_inputCopy;
  }
}

CommandInputScope::~CommandInputScope() {
  g_command.pInput = nullptr;
  g_command.inCommand = 0;
  if (g_inputCopy) HeapFree(GetProcessHeap(), 0, g_inputCopy);
  g_inputCopy = nullptr;
}

const char* CommandInput() { return g_command.pInput ? g_command.pInput : ""; }

char* CommandInputCopy() { return g_command.pInput == g_inputCopy ? g_inputCopy : nullptr; }

void SetFieldText(const char* text) {
  lstrcpynA(g_command.fieldText, text ? text : "", sizeof(g_command.fieldText));
}

void SetCommandOutput(const char* text) {
  lstrcpynA(g_command.outputText, text ? text : "", sizeof(g_command.outputText));
}

void SetKitWordSeam(const KitWordSeam* seam) { g_word = seam ? *seam : KitWordSeam{}; }

void AskWord(int command, int state, const char* path) {
  if (g_word.journal) g_word.journal(command, state, path ? path : "");
}

void UndockKitPanel() {
  if (g_word.undockPanel) g_word.undockPanel();
}

void DockKitPanel(HWND active) {
  if (g_word.dockPanel) g_word.dockPanel(active);
}

INT_PTR RunInsertSheet(RecordNode* record, UINT title) {
  if (!record) return 0;
  int32_t* id = FieldRecordId(record);
  const int32_t saved = id ? *id : 0;
  if (id) *id = 0;
  char text[128];
  LoadKitString(title, text, sizeof(text));
  const INT_PTR result =
      g_table.ShowGenericProperties ? g_table.ShowGenericProperties(record, text) : IDCANCEL;
  if (result == IDOK) {
    if (id) *id = saved;
    Kit().modified = 1;
    return result;
  }
  // The counter gives the id back: ids are never reused, but an id never
  // handed out is not used.
  RecordNode* project = ProjectOf(record);
  if (project) {
    if (auto counter = FieldCounter(record->type)) --(RecordData<ZepProjectData>(project)->*counter);
  }
  if (record->parent) g_table.DeleteFromLinkedList(&record->parent->child, record, record, 0);
  return result;
}

INT_PTR RunModifySheet(RecordNode* record, UINT title) {
  char text[128];
  LoadKitString(title, text, sizeof(text));
  return g_table.ShowGenericProperties ? g_table.ShowGenericProperties(record, text) : IDCANCEL;
}

}  // namespace kit
