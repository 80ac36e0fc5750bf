// The command in progress: its input, the field text and output it leaves
// for the macros, the seam through which the kit asks Word for work, and
// the insert and modify sheets every field record's commands run.
#include <cstring>

#include "kit/records/field_records.h"
#include "kit/panel/command_in_progress.h"

namespace kit {

CommandInputScope::CommandInputScope(KitContext& context, const char* input) : context_(context) {
  context.command.input = input;
  context.command.inCommand = 1;
  if (context.command.inputCopy) HeapFree(GetProcessHeap(), 0, context.command.inputCopy);
  context.command.inputCopy = nullptr;
  if (input) {
    const size_t bytes = strlen(input) + 1;
    context.command.inputCopy = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, bytes));
    if (context.command.inputCopy) memcpy(context.command.inputCopy, input, bytes);
    // The records read the kit's own copy from here on.
    context.command.input = context.command.inputCopy;
  }
}

CommandInputScope::~CommandInputScope() {
  CommandInProgress& command = context_.command;
  command.input = nullptr;
  command.inCommand = 0;
  if (command.inputCopy) HeapFree(GetProcessHeap(), 0, command.inputCopy);
  command.inputCopy = nullptr;
}

const char* CommandInput(const KitContext& context) { return context.command.input ? context.command.input : ""; }

char* CommandInputCopy(KitContext& context) {
  return context.command.input == context.command.inputCopy ? context.command.inputCopy : nullptr;
}

void SetFieldText(KitContext& context, const char* text) {
  lstrcpynA(context.command.fieldText, text ? text : "", sizeof(context.command.fieldText));
}

void SetCommandOutput(KitContext& context, const char* text) {
  lstrcpynA(context.command.outputText, text ? text : "", sizeof(context.command.outputText));
}

void SetKitWordSeam(KitContext& context, const KitWordSeam* seam) { context.seams.word = seam ? *seam : KitWordSeam{}; }

void AskWord(KitContext& context, int command, int state, const char* path) {
  if (context.seams.word.journal) context.seams.word.journal(context, command, state, path ? path : "");
}

void UndockKitPanel(KitContext& context) {
  if (context.seams.word.undockPanel) context.seams.word.undockPanel(context);
}

void DockKitPanel(KitContext& context, HWND active) {
  if (context.seams.word.dockPanel) context.seams.word.dockPanel(context, active);
}

INT_PTR RunInsertSheet(KitContext& context, RecordNode* record, UINT title) {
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
    context.modified = 1;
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
