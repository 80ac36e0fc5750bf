// The texts of kit fields in Word documents: the MACROBUTTON code Word
// keeps for each field, and the way back from such a code to its record.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/dialogs/message_box.h"
#include "common/text/text_format.h"
#include "kit/records/field_records.h"
#include "kit/kit_resource.h"
#include "kit/word/zep_command.h"
#include "kit/panel/command_in_progress.h"

namespace kit {

namespace {

// The prefix and 8 digits of a code.
constexpr int kTokenChars = 11;

// The record of the type and id anywhere below folder (topics sit in
// nested folders).
RecordNode* FindBelow(RecordNode* folder, int type, int32_t id) {
  for (RecordNode* record = folder ? folder->child : nullptr; record; record = record->next) {
    if (record->type == type) {
      const int32_t* recordId = FieldRecordId(record);
      if (recordId && *recordId == id) return record;
    }
    if (RecordNode* found = FindBelow(record, type, id)) return found;
  }
  return nullptr;
}

void ShowRecordNotFound(const KitContext& context, HWND owner, const char* token) {
  char format[512];
  LoadKitString(IDS_RECORD_NOT_FOUND, format, sizeof(format));
  DisplayMessageBox(owner, WholeResourceText(nullptr, format, token).c_str(), context.productName,
                    MB_OK | MB_ICONWARNING);
}

}  // namespace

int32_t ReadUpperHex(const char* text) {
  uint32_t value = 0;
  for (const char* c = text; c && *c; ++c) {
    if (*c >= '0' && *c <= '9') {
      value = value * 16 + static_cast<uint32_t>(*c - '0');
    } else if (*c >= 'A' && *c <= 'F') {
      value = value * 16 + static_cast<uint32_t>(*c - 'A' + 10);
    } else {
      break;
    }
  }
  return static_cast<int32_t>(value);
}

const char* FieldPrefixOf(int type) {
  for (const FieldCodeKind& kind : FieldCodeKinds()) {
    if (kind.type == type) return kind.prefix;
  }
  return nullptr;
}

void KitFieldCode(const KitContext& context, char* out, int size, const char* prefix, int32_t id, const char* text) {
  if (size <= 0) return;
  snprintf(out, static_cast<size_t>(size), "MACROBUTTON %s %s%08X%s", context.fieldMacro ? context.fieldMacro : "",
           prefix, static_cast<unsigned>(id), text ? text : "");
}

int FieldTextRoom(const KitContext& context) {
  // "MACROBUTTON ", the macro, a blank, the three letters and eight digits.
  const int code = 12 + lstrlenA(context.fieldMacro ? context.fieldMacro : "") + 1 + 3 + 8;
  return std::min(kFieldTextBytes, kCommandOutputBytes - code) - 1;
}

RecordNode* FindFieldRecordById(const KitContext& context, int type, int32_t id) {
  ZepProjectData* project = OpenProjectData(context);
  for (const FieldCodeKind& kind : FieldCodeKinds()) {
    if (kind.type == type) return project ? FindBelow(project->*kind.folder, type, id) : nullptr;
  }
  return nullptr;
}

RecordNode* FindFieldRecord(KitContext& context, HWND owner, const char* code) {
  char token[16] = {};
  const char* first = code ? strchr(code, ' ') : nullptr;
  const char* second = first ? strchr(first + 1, ' ') : nullptr;
  if (second) {
    const char* start = second + 1;
    lstrcpynA(token, start, kTokenChars + 1);
    for (const FieldCodeKind& kind : FieldCodeKinds()) {
      if (strncmp(token, kind.prefix, 3) != 0) continue;
      RecordNode* record = FindFieldRecordById(context, kind.type, ReadUpperHex(token + 3));
      if (kind.type == REC_ZEP_LINK && strlen(start) >= kTokenChars) {
        // Word may keep a mark and a blank between the code and the text.
        const char* text = start + kTokenChars;
        if (*text == '\x01') text = text[1] ? text + 2 : text + 1;
        SetFieldText(context, text);
        context.command.input = context.command.fieldText;
      }
      if (record) return record;
      break;
    }
  }
  ShowRecordNotFound(context, owner, token);
  return nullptr;
}

}  // namespace kit
