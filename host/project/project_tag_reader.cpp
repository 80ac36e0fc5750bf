// The tag reader of project files: tokens inside a tag, whole tags with
// their attribute pairs, and lists of records built through the record
// handlers. Project files come from anywhere, so every buffer is bounded and
// a damaged file stops the reading with the reader marked failed.
#include <cstring>

#include "common/files/buffered_file.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"

using namespace modbase;

namespace {

// Far deeper than any project nests; a file nesting deeper is damaged.
constexpr int kMaxNesting = 200;

struct StructuralElement {
  const char* name;
};

const StructuralElement kStructural[] = {
    {"?xml"},
    {"tessaline-file"},
    {"toc-layout"},
    {"global-settings"},
    {"file-layout"},
    {"properties"},
    {"engine-module"},
    {"zep-file"},
};

void MarkDamaged(TagReader* reader, UINT stringId, const char* other = nullptr) {
  if (!reader->failed)
    Report(REPORT_ERROR, stringId, reader->tagName,
           other);
  reader->failed = 1;
}

// Whether the tag just read is the end tag the open element expects; any
// other end tag means a start or end tag was lost or damaged, and reading
// on would move records into the wrong list.
bool ClosesElement(TagReader* reader, const char* open) {
  if (!open || strcmp(reader->tagName, open) == 0) return true;
  MarkDamaged(reader, IDS_END_TAG_MISMATCH, open);
  return false;
}

bool IsAttributeName(const char* name) {
  if (!*name) return false;
  for (; *name; ++name) {
    const char c = *name;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
          c == '-' || c == '_' || c == ':' || c == '.'))
      return false;
  }
  return true;
}

RecordHandler* HandlerForTag(const TagReader* reader) {
  if (reader->handler) return reader->handler;
  return GetRecordHandlerPntr(REC_UNKNOWN);
}

// Reads one element with its handler and links nothing.
RecordNode* ReadRecord(TagReader* reader) {
  RecordHandler* handler = HandlerForTag(reader);
  if (!handler) return nullptr;
  reader->descriptor = handler->descriptor;
  auto* record = reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_READ, reinterpret_cast<WPARAM>(reader), 0));
  if (!record) MarkDamaged(reader, IDS_OUT_OF_MEMORY_READING);
  return record;
}

// A start tag: its content becomes the record's children, up to the end
// tag of the same name.
void ReadChildren(RecordNode* record, TagReader* reader) {
  char open[kTagNameBytes];
  lstrcpynA(open, reader->tagName, sizeof(open));
  record->flags |= RECORD_CONTAINER;
  RecordNode* saved = reader->parent;
  reader->parent = record;
  ReadRecordListClosedBy(&record->child, record, reader, open);
  reader->parent = saved;
}

void ReadProperties(RecordNode* owner, TagReader* reader) {
  RecordNode* last = nullptr;
  while (!reader->failed && ReadTag(reader)) {
    if (reader->kind == TAG_KIND_END) {
      ClosesElement(reader, "properties");
      return;
    }
    if (reader->type == RECORD_TYPE_STRUCTURAL) {
      MarkDamaged(reader, IDS_ELEMENT_OUT_OF_PLACE);
      return;
    }
    RecordNode* property = ReadRecord(reader);
    if (!property) return;
    last = AppendProperty(&owner->properties, owner, property, last);
    if (reader->kind == TAG_KIND_START) ReadChildren(property, reader);
  }
}

}  // namespace

namespace modbase {

void ReadRecordListClosedBy(RecordNode** head, RecordNode* parent, TagReader* reader,
                            const char* open) {
  RecordNode* saved = reader->parent;
  if (++reader->depth > kMaxNesting) {
    MarkDamaged(reader, IDS_NESTING_TOO_DEEP);
    --reader->depth;
    return;
  }
  RecordNode* last = nullptr;
  while (!reader->failed && ReadTag(reader)) {
    if (reader->kind == TAG_KIND_END) {
      ClosesElement(reader, open);
      break;
    }
    if (reader->type != RECORD_TYPE_STRUCTURAL) {
      RecordNode* record = ReadRecord(reader);
      if (!record) break;
      last = AppendToLinkedList(head, parent, record, last);
      if (reader->kind == TAG_KIND_START) ReadChildren(record, reader);
      reader->parent = saved;
      continue;
    }
    // Only a record's own blocks may follow it; a list, root or declaration
    // here is a damaged file whose records would change places.
    const bool ownBlock = reader->structuralIndex == STRUCT_PROPERTIES ||
                          reader->structuralIndex == STRUCT_FILE_LAYOUT;
    if (!ownBlock || !last) {
      MarkDamaged(reader, IDS_ELEMENT_OUT_OF_PLACE);
      break;
    }
    if (reader->kind != TAG_KIND_START) continue;  // an empty block
    if (reader->structuralIndex == STRUCT_PROPERTIES) {
      ReadProperties(last, reader);
    } else {
      // The layout list's records have no parent, but its entries (topics)
      // learn their item from the reader.
      RecordNode* scratch = nullptr;
      RecordNode** layout =
          last->type == REC_TOC_ITEM ? &RecordData<TocItemData>(last)->fileLayout : &scratch;
      if (last->type != REC_TOC_ITEM) MarkDamaged(reader, IDS_ELEMENT_OUT_OF_PLACE);
      reader->parent = last;
      ReadRecordListClosedBy(layout, nullptr, reader, "file-layout");
      reader->parent = saved;
      DeleteAllFromLinkedList(&scratch);
    }
  }
  reader->parent = saved;
  --reader->depth;
}

}  // namespace modbase

extern "C" {

int TSL_API ReadTagToken(TagReader* reader, char* out, int size, char* delimiter) {
  const char previous = *delimiter;
  out[0] = 0;
  if (previous == '/' || previous == '>' || previous == 0) return 0;
  bool quoted = false;
  bool started = false;
  int length = 0;
  for (;;) {
    char c;
    if (!ReadBufferedByte(reader->file, &c)) {
      *delimiter = 0;
      break;
    }
    if (c == '\r' || c == '\n') continue;
    // The writer spells every "<" in a value as a reference, so one inside
    // a tag is where a damaged tag runs into the next: reading on would
    // swallow the elements that follow into a value.
    if (c == '<') {
      MarkDamaged(reader, IDS_TAG_UNCLOSED);
      *delimiter = 0;
      break;
    }
    if (c == '"') {
      quoted = !quoted;
      started = true;
      continue;
    }
    if (c == 0) {
      *delimiter = 0;
      break;
    }
    if (!quoted) {
      if (c == ' ') {
        if (!started) continue;
        *delimiter = c;
        break;
      }
      if (c == '/' && !(length == 0 && !started && previous == '<')) {
        *delimiter = c;
        break;
      }
      if (c == '=' || c == '>') {
        *delimiter = c;
        break;
      }
    }
    started = true;
    if (length + 1 < size) {
      out[length++] = c;
    } else {
      MarkDamaged(reader, IDS_TAG_TOO_LONG);
    }
  }
  out[length] = 0;
  return length;
}

int TSL_API ReadTag(TagReader* reader) {
  reader->kind = TAG_KIND_END;
  reader->structuralIndex = STRUCT_XML;
  reader->handler = nullptr;
  reader->descriptor = nullptr;
  reader->token[0] = reader->token[1] = 0;
  char c = 0;
  do {
    if (!ReadBufferedByte(reader->file, &c)) {
      reader->tagName[0] = 0;
      Progress(nullptr, 0, static_cast<int>(reader->file->position), 0);
      return 0;
    }
    // Only line ends and indentation lie between the elements the writer
    // writes (and a byte order mark before the first); anything else is
    // a damaged tag whose record would be lost.
    if (c != '<' && c != ' ' && c != '\t' && c != '\r' && c != '\n' &&
        reader->file->position > 3) {
      MarkDamaged(reader, IDS_TEXT_OUTSIDE_ELEMENTS);
    }
  } while (c != '<');

  char delimiter = '<';
  ReadTagToken(reader, reader->token, kTagTokenBytes, &delimiter);
  const char* name = reader->token;
  reader->kind = TAG_KIND_START;
  if (name[0] == '/') {
    reader->kind = TAG_KIND_END;
    ++name;
  } else if (name[0] == '?') {
    reader->kind = TAG_KIND_EMPTY;
  }
  lstrcpynA(reader->tagName, name, kTagNameBytes);
  if (reader->tagName[0] == 0) MarkDamaged(reader, IDS_ELEMENT_NAME_MISSING);
  // A quote or a blank in a name, or an "=" right after it, is a damaged
  // byte: kept, the element would be saved under another name or lose what
  // follows, and read back differently each time.
  const char* plainName = reader->tagName[0] == '?' ? reader->tagName + 1 : reader->tagName;
  if (reader->tagName[0] && (!IsAttributeName(plainName) || delimiter == '='))
    MarkDamaged(reader, IDS_ELEMENT_NAME_DAMAGED);

  reader->type = 0;
  reader->structuralIndex = STRUCT_NONE;
  for (int i = 0; i < STRUCT_NONE; ++i) {
    if (strcmp(reader->tagName, kStructural[i].name) == 0) {
      reader->type = RECORD_TYPE_STRUCTURAL;
      reader->structuralIndex = i;
      break;
    }
  }
  if (reader->type == 0) {
    for (RecordHandler* handler = GetRecordHandlerPntr(RECORD_TYPE_ALL); handler;
         handler = handler->next) {
      if (handler->descriptor && handler->descriptor->element &&
          strcmp(handler->descriptor->element, reader->tagName) == 0) {
        reader->type = handler->type;
        reader->handler = handler;
        reader->descriptor = handler->descriptor;
        break;
      }
    }
  }

  // Attribute pairs: name, zero, value, zero, ..., an empty name. The last
  // byte of the buffer is kept for the closing empty name.
  int at = 0;
  const int room = kTagTokenBytes - 1;
  while (delimiter != '/' && delimiter != '>' && delimiter != 0) {
    ReadTagToken(reader, reader->token + at, room - at, &delimiter);
    // The writer writes every value behind its name; a word on its own is
    // left out of the record, which the author hears of.
    if (delimiter != '=' && reader->token[at] && !reader->failed)
      Report(REPORT_WARNING, IDS_ATTRIBUTE_WITHOUT_VALUE, reader->tagName,
             reader->token + at);
    if (delimiter == '=') {
      // A name the writer could not have written is a damaged byte; its
      // value would be lost (or, kept for an unknown element, spelled
      // differently by every save).
      if (!IsAttributeName(reader->token + at)) MarkDamaged(reader, IDS_ATTRIBUTE_NAME_DAMAGED);
      at += static_cast<int>(strlen(reader->token + at)) + 1;
      if (at >= room) {
        MarkDamaged(reader, IDS_TAG_TOO_LONG);
        at = room - 1;
      }
      ReadTagToken(reader, reader->token + at, room - at, &delimiter);
      at += static_cast<int>(strlen(reader->token + at)) + 1;
      if (at >= room) {
        MarkDamaged(reader, IDS_TAG_TOO_LONG);
        at = room - 1;
      }
    }
  }
  reader->token[at] = 0;

  if (delimiter == '/') {
    // "/>" closes an empty element; anything else between them is a
    // damaged tag that would swallow the next.
    reader->kind = TAG_KIND_EMPTY;
    do {
      if (!ReadBufferedByte(reader->file, &c)) {
        MarkDamaged(reader, IDS_TAG_UNCLOSED);
        break;
      }
      if (c != '>' && c != ' ' && c != '\r' && c != '\n') {
        MarkDamaged(reader, IDS_TAG_UNCLOSED);
        break;
      }
    } while (c != '>');
  }
  // The file ended before the tag did; the caller names the file itself.
  if (delimiter == 0) MarkDamaged(reader, IDS_FILE_ENDS_IN_TAG);
  Progress(nullptr, 0, static_cast<int>(reader->file->position), 0);
  return 1;
}

void TSL_API ReadRecordList(RecordNode** head, RecordNode* parent, TagReader* reader) {
  ReadRecordListClosedBy(head, parent, reader, nullptr);
}

void TSL_API VerifyRecordList(RecordNode** head, RecordNode* parent) {
  for (RecordNode* record = *head; record; record = record->next) {
    if (RecordHandler* handler = GetRecordHandlerPntr(record->type)) {
      SendRecordMessage(handler, record, RECM_VERIFY, reinterpret_cast<WPARAM>(parent),
                        reinterpret_cast<LPARAM>(head));
    }
    VerifyRecordList(&record->child, record);
  }
}

}  // extern "C"
