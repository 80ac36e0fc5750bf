// Reading a program's header file for its context ids: C and Visual
// dataFlex defines, Pascal and Visual Basic constants. Each id with a
// number becomes a context string of the header file record, keeping the
// topic the author gave the same name before; the number itself is read
// again whenever it is needed, as the program may have changed it. The file is the program's,
// not ours: lines, names and values are cut to their buffers, and a file
// that cannot be read or declares too many ids is reported.
#include <windows.h>

#include <cstring>
#include <new>

#include "common/files/buffered_file.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

constexpr int kLineBytes = 1024;
constexpr int kNameChars = 260;
constexpr int kValueChars = 16;
constexpr int kTokenChars = 260;

// One token of a line: blanks before it are skipped, quoted text is kept
// whole, and it ends at one of the delimiters, which is answered (0 at the
// line's end) and passed over.
char NextToken(const char*& at, const char* delimiters, char* out, int size) {
  while (*at == ' ') ++at;
  int length = 0;
  auto keep = [&](char c) {
    if (length < size - 1) out[length++] = c;
  };
  if (*at == '"') {
    for (++at; *at && *at != '"'; ++at) keep(*at);
    if (*at == '"') ++at;
  }
  for (; *at && !strchr(delimiters, *at); ++at) keep(*at);
  out[length] = 0;
  const char delimiter = *at;
  if (delimiter) ++at;
  return delimiter;
}

bool Is(const char* token, const char* word) { return CompareAsciiNoCase(token, word) == 0; }

struct Declaration {
  char name[kNameChars + 1];
  char value[kValueChars + 1];
};

// The name and value a line declares; false for any other line. Once a
// define is seen, the file is taken for a C (or dataFlex) file and its
// constants are no longer looked for.
bool ParseLine(const char* line, bool& defineMode, Declaration& out) {
  out.name[0] = out.value[0] = 0;
  char token[kTokenChars + 1];
  const char* at = line;
  char delimiter = NextToken(at, " =;/'", token, sizeof(token));
  if (Is(token, "#define")) {
    defineMode = true;
    NextToken(at, " /", out.name, sizeof(out.name));
    NextToken(at, " /", out.value, sizeof(out.value));
  } else if (Is(token, "DEFINE")) {
    defineMode = true;
    NextToken(at, " /", out.name, sizeof(out.name));
    NextToken(at, " /", token, sizeof(token));
    if (Is(token, "FOR")) NextToken(at, " /", out.value, sizeof(out.value));
  } else if (!defineMode) {
    while (delimiter && (Is(token, "const") || Is(token, "global") || Is(token, "public")))
      delimiter = NextToken(at, " =;/'", token, sizeof(token));
    if (delimiter != '=') return false;
    lstrcpynA(out.name, token, sizeof(out.name));
    NextToken(at, " /;'", out.value, sizeof(out.value));
  }
  return out.name[0] && out.value[0];
}

// Defines write hexadecimal as 0x..., Basic and Pascal as &H... and $....
uint32_t NumberOf(char* value, bool defineMode) {
  CharUpperA(value);
  if (defineMode && StartsWithNoCase(value, "0X")) return TextToNumber(value + 2, 16);
  if (!defineMode && StartsWithNoCase(value, "&H")) return TextToNumber(value + 2, 16);
  if (!defineMode && value[0] == '$') return TextToNumber(value + 1, 16);
  return TextToNumber(value, 10);
}

RecordNode* FindByName(RecordNode* first, const char* name) {
  for (RecordNode* record = first; record; record = record->next) {
    if (CompareAsciiNoCase(RecordData<ZepContextStringData>(record)->name, name) == 0) return record;
  }
  return nullptr;
}

void Report(UINT id, const char* path, int count = 0) {
  if (!g_table.ReportMessage) return;
  g_table.ReportMessage(REPORT_WARNING, g_instance, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id)), path,
                        count);
}

// Each declaration of a number other than 0 in the file, in order, until
// visit answers false. False when the file cannot be opened.
template <typename Visit>
bool ForEachContextNumber(const char* path, bool* readFailed, Visit visit) {
  BufferedFile* reader = new (std::nothrow) BufferedFile;
  if (!reader) return false;
  if (!path[0] || !OpenBufferedFile(reader, path, GENERIC_READ)) {
    delete reader;
    return false;
  }
  bool defineMode = false;
  char line[kLineBytes + 1];
  Declaration declared;
  while (ReadBufferedLine(reader, line, kLineBytes)) {
    if (!ParseLine(line, defineMode, declared)) continue;
    const uint32_t number = NumberOf(declared.value, defineMode);
    if (number != 0 && !visit(declared.name, number)) break;
  }
  if (readFailed) *readFailed = reader->readFailed;
  CloseReadBufferedFile(reader);
  delete reader;
  return true;
}

}  // namespace

uint32_t ReadContextNumber(const RecordNode* context) {
  if (!context || context->type != REC_ZEP_CONTEXTSTRING || !context->parent ||
      context->parent->type != REC_ZEP_HEADERFILE)
    return 0;
  const char* name = RecordData<ZepContextStringData>(context)->name;
  uint32_t found = 0;
  ForEachContextNumber(RecordData<ZepHeaderFileData>(context->parent)->href, nullptr,
                       [&](const char* declared, uint32_t number) {
                         if (CompareAsciiNoCase(declared, name) != 0) return true;
                         found = number;
                         return false;
                       });
  return found;
}

int ReadHeaderFileContexts(RecordNode* file) {
  if (!file || file->type != REC_ZEP_HEADERFILE) return 0;
  const char* path = RecordData<ZepHeaderFileData>(file)->href;
  // The author's assignments stay until the file can be read again.
  RecordNode* before = file->child;
  file->child = nullptr;
  for (RecordNode* record = before; record; record = record->next) record->parent = nullptr;
  int count = 0;
  bool readFailed = false;
  const bool opened = ForEachContextNumber(path, &readFailed, [&](const char* name, uint32_t) {
    if (count == kMaxHeaderContexts) {
      Report(IDS_HEADER_TOO_MANY, path, kMaxHeaderContexts);
      return false;
    }
    RecordNode* context = NewKitRecord(REC_ZEP_CONTEXTSTRING);
    if (!context) return false;
    auto* data = RecordData<ZepContextStringData>(context);
    SetField(data->name, kHeaderContextNameChars + 1, name);
    if (RecordNode* old = FindByName(before, data->name)) {
      data->topic = RecordData<ZepContextStringData>(old)->topic;
      MovePendingReferences(old, context);
    }
    AppendChild(file, context);
    ++count;
    return true;
  });
  if (!opened) {
    file->child = before;
    for (RecordNode* record = before; record; record = record->next) record->parent = file;
    Report(IDS_HEADER_UNREADABLE, path);
    return 0;
  }
  if (readFailed) Report(IDS_HEADER_UNREADABLE, path);
  g_table.DeleteAllFromLinkedList(&before);
  if (file->child) file->flags |= RECORD_CONTAINER;
  SortChildrenByLabel(file);
  return count;
}

}  // namespace kit
