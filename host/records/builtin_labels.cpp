// Tree labels of the built-in record types (RECM_GETLABEL) and what may be
// dropped on them in a project tree (RECM_CANACCEPT, RECM_ACCEPT).
#include <cstdio>
#include <cstring>

#include "common/records/entry_title.h"
#include "common/controls/color16.h"
#include "common/text/string_resource.h"
#include "host/records/builtin_records.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "interfaces/record_flags.h"

namespace modbase {

namespace {

// One folder of the tree: its label and up to two record types it takes as children. A 0 in items
// marks an unused slot, so a comparison with items has to rule out type 0 first.
struct FolderInfo {
  int16_t type;
  UINT label;
  int16_t items[2];
};

const FolderInfo kFolders[] = {
    {REC_TABLE_OF_CONTENTS, IDS_LABEL_TABLE_OF_CONTENTS, {REC_TOC_ITEM, 0}},
    {REC_PAGE_STYLES, IDS_LABEL_PAGE_STYLES, {REC_CLASS, REC_PATTERN}},
    {REC_PARA_STYLES, IDS_LABEL_PARA_STYLES, {REC_CLASS, REC_PATTERN}},
    {REC_CHAR_STYLES, IDS_LABEL_CHAR_STYLES, {REC_CLASS, REC_PATTERN}},
    {REC_HEADERS, IDS_LABEL_HEADERS, {REC_HEADFOOT, 0}},
    {REC_FOOTERS, IDS_LABEL_FOOTERS, {REC_HEADFOOT, 0}},
    {REC_META_TAGS, IDS_LABEL_META_TAGS, {REC_META, 0}},
    {REC_SCRIPTS, IDS_LABEL_SCRIPTS, {REC_SCRIPT_FILE, REC_SCRIPT_INLINE}},
    {REC_PAGE_PROPERTIES, IDS_LABEL_PAGE_PROPERTIES, {0, 0}},
    {REC_HTML_TAGS, IDS_LABEL_HTML_TAGS, {REC_HTML_TAG, 0}},
    {REC_SEARCH_FOLDER, IDS_LABEL_SEARCH_AND_REPLACE, {REC_SEARCH, 0}},
    {REC_BAGGAGE_FILES, IDS_LABEL_BAGGAGE_FILES, {REC_BAGGAGE_FILE, 0}},
    {REC_STYLESHEET_FILES, IDS_LABEL_STYLESHEET_FILES, {REC_STYLESHEET, 0}},
    {REC_TARGETS, IDS_LABEL_TARGETS, {REC_TARGET, 0}},
};

// A null result means the type is no folder; the label and drop code below use that as their test.
const FolderInfo* FindFolder(int16_t type) {
  for (const FolderInfo& folder : kFolders) {
    if (folder.type == type) return &folder;
  }
  return nullptr;
}

// A string that cannot be loaded leaves an empty text, so callers never go on with an
// uninitialized buffer.
void LoadLabel(UINT id, char* text, int size) {
  if (LoadStringUtf8(g_instance, id, text, size) <= 0) text[0] = 0;
}

void PatternLabel(const PatternData* data, char* text, int size) {
  char part[64];
  LoadLabel(IDS_LABEL_PATTERN, part, sizeof(part));
  // The loaded string is itself the format and has to take the face as a string and the size as a
  // number, in that order. snprintf returns the length it wanted, not the length it stored, so a
  // length of size or more means the label is already full.
  int length = snprintf(text, size, part, data->face, data->size);
  const struct {
    uint32_t bit;
    UINT label;
  } attributes[] = {{PATTERN_BOLD, IDS_LABEL_BOLD}, {PATTERN_ITALIC, IDS_LABEL_ITALIC}, {PATTERN_UNDERLINED, IDS_LABEL_UNDERLINED}};
  for (const auto& attribute : attributes) {
    // Once the label is full or formatting has failed, size - length would no longer be a valid
    // room, so the remaining attributes are left out.
    if (!(data->attr & attribute.bit) || length < 0 || length >= size) continue;
    LoadLabel(attribute.label, part, sizeof(part));
    length += snprintf(text + length, size - length, "%s", part);
  }
  // Only the sixteen named colours of the pattern page are named.
  if (int index = GetStandardColorIndex(data->color); index > 0 && length >= 0 && length < size)
    snprintf(text + length, size - length, "%s", StandardColorNames[index]);
}

// Builds "find...contain...end". The middle part appears only together with an end: find "<a",
// contain "x" and end ">" give "<a...x...>", while without the end the label is just "<a".
void SearchLabel(const SearchData* data, char* text, int size) {
  int length = snprintf(text, size, "%s", data->find);
  if (data->contain[0] && data->end[0] && length >= 0 && length < size)
    length += snprintf(text + length, size - length, "...%s", data->contain);
  if (data->end[0] && length >= 0 && length < size)
    snprintf(text + length, size - length, "...%s", data->end);
}

void StylesheetLabel(const StylesheetData* data, char* text, int size) {
  // Kinds up to 1 are labelled as links, 2 and 3 as parsed, and everything above as replaced.
  const UINT prefix = data->kind <= 1   ? IDS_LABEL_LINK
                      : data->kind <= 3 ? IDS_LABEL_PARSE
                                        : IDS_LABEL_REPLACE;
  FileLabel(prefix, data->src, text, size);
}

void FooterLabel(RecordNode* record, char* text, int size) {
  const auto* data = RecordData<HeadFootData>(record);
  // If the module entry is not found, the text stays as LabelBuiltinRecord cleared it, unless the
  // settings record below supplies a name.
  if (ModuleEntry* footer = GetModulePntr(data->module, data->item)) {
    char name[512] = "";
    footer->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
    lstrcpynA(text, name, size);
  }
  // The footer's own settings record may name it better.
  if (RecordNode* property = record->properties) {
    if (RecordHandler* handler = GetRecordHandlerPntr(property->type)) {
      char better[512] = "";
      // The settings record is asked through its own handler, with the same kind of request
      // HandleBuiltinRecordMessage answers: buffer, buffer size, and the record in lParam.
      NMTVDISPINFOA request{};  // ansi: record text request
      request.item.pszText = better;
      request.item.cchTextMax = sizeof(better);
      request.item.lParam = reinterpret_cast<LPARAM>(property);
      SendRecordMessage(handler, property, RECM_GETLABEL, 0, reinterpret_cast<LPARAM>(&request));
      // An empty answer keeps the module's name.
      if (better[0]) lstrcpynA(text, better, size);
    }
  }
}

// Moves a run of one record relative to a target of the same tree. A
// record that stands alone (read from the clipboard, say) is in no list,
// so there is nothing to unlink it from; the move only places it.
void Move(RecordNode** head, RecordNode* dropped, RecordNode* target, int before, int into) {
  // A record that is the only one in its list also has no neighbours and no parent. The comparison
  // with the head tells it from one that is in no list, and it still has to be unlinked.
  const bool standsAlone = !dropped->prev && !dropped->next && !dropped->parent && *head != dropped;
  MoveInLinkedList(head, dropped, dropped, target, before, into, standsAlone ? 0 : 1);
}

// The dropped record takes the place of the old one, which is deleted.
void Replace(RecordNode** head, RecordNode* old, RecordNode* dropped) {
  // The old record marks the position, so it must stay in the list until the dropped one has been
  // placed beside it.
  Move(head, dropped, old, 0, 0);
  DeleteFromLinkedList(head, old, old, 0);
  SetParentInLinkedList(*head, nullptr);
}

// Looks at direct children only and returns the first match, or null.
RecordNode* ChildOfType(RecordNode* record, int type) {
  for (RecordNode* child = record->child; child; child = child->next) {
    if (child->type == type) return child;
  }
  return nullptr;
}

// Makes a class or pattern match the folder it now lies in. Call it after the move: the folder is
// found through the parent link, which still names the old place before that.
void FitStyleToFolder(RecordNode* mapping) {
  const int folder = StyleFolderTypeOf(mapping->parent);
  RecordNode* action = FindProperty(mapping, REC_ACTION);
  if (action) RecordData<ActionData>(action)->type = folder;
  mapping->image = 40;
  mapping->flags = RECORD_SIBLINGSONLY | RECORD_HASMENU;
  if (folder == REC_PAGE_STYLES) {
    mapping->order = STYLE_NUMBER_PAGE_CLASS;
    mapping->image = 0;
    mapping->flags = RECORD_CONTAINER | RECORD_SIBLINGSONLY | RECORD_HASMENU;
    if (action) action->order = STYLE_NUMBER_PAGE_ACTION;
    // Page styles need these property records and one child for each page part; the Ensure calls
    // run after the move so that a style that arrives without them is completed.
    EnsurePropertyRecord(mapping, REC_ACTION, REC_PAGE_STYLES);
    EnsurePropertyRecord(mapping, REC_CSS_RULES, 0);
    EnsurePropertyRecord(mapping, REC_WATERMARK, 0);
    // The loop counts through type numbers, so the types from REC_HEADERS to REC_PAGE_PROPERTIES
    // must stay consecutive and be child types of a page style.
    for (int type = REC_HEADERS; type <= REC_PAGE_PROPERTIES; ++type) {
      EnsureChildRecord(mapping, type, 0);
    }
  } else {
    mapping->order = folder == REC_PARA_STYLES ? STYLE_NUMBER_PARA_CLASS : STYLE_NUMBER_CHAR_CLASS;
    if (action) {
      action->order = STYLE_NUMBER_ACTION;
      auto* data = RecordData<ActionData>(action);
      // Outside the page styles a level above 1 is not kept: 3 becomes 0, while 0 and 1 stay.
      if (data->level > 1) data->level = 0;
    }
    // Paragraph and character styles have no page parts, so any children are deleted here.
    DeleteAllFromLinkedList(&mapping->child);
  }
}

// Tells the folder from the style number in the header instead of from the parent, so it also
// works for a record that is not in a tree yet. 0 means the number belongs to no style folder.
int MappingNumberFolder(const RecordNode* mapping) {
  switch (mapping->order) {
    case STYLE_NUMBER_PAGE_CLASS:
    case STYLE_NUMBER_PAGE_PATTERN:
      return REC_PAGE_STYLES;
    case STYLE_NUMBER_PARA_CLASS:
    case STYLE_NUMBER_PARA_PATTERN:
      return REC_PARA_STYLES;
    case STYLE_NUMBER_CHAR_CLASS:
    case STYLE_NUMBER_CHAR_PATTERN:
      return REC_CHAR_STYLES;
    default:
      return 0;
  }
}

// The types that accept a drop of their own kind and have no other drop rules;
// CanAcceptBuiltinRecord asks this last.
bool IsItemType(int16_t type) {
  switch (type) {
    case REC_META:
    case REC_SCRIPT_FILE:
    case REC_SCRIPT_INLINE:
    case REC_BAGGAGE_FILE:
    case REC_STYLESHEET:
    case REC_HTML_TAG:
    case REC_SEARCH:
    case REC_TARGET:
    case REC_HEADFOOT:
    case REC_TOC_ITEM:
      return true;
    default:
      return false;
  }
}

// Both ranges rest on the numeric order of the record types. A type inserted between their ends
// becomes droppable on the global properties.
bool IsGlobalFolder(int type) {
  return (type >= REC_HEADERS && type <= REC_SCRIPTS) ||
         (type >= REC_HTML_TAGS && type <= REC_STYLESHEET_FILES) || type == REC_TARGETS;
}

}  // namespace

// "<prefix><file name and extension>" or "<prefix><<no file>>".
void FileLabel(UINT prefix, const char* path, char* text, int size) {
  char start[64];
  char file[MAX_PATH];
  LoadLabel(prefix, start, sizeof(start));
  // Only a backslash separates folders. A path without one is taken whole, and one that ends in a
  // backslash, such as "C:\work\", has an empty name and gets the "no file" label.
  const char* name = strrchr(path, '\\');
  name = name ? name + 1 : path;
  if (*name) {
    lstrcpynA(file, name, sizeof(file));
  } else {
    LoadLabel(IDS_LABEL_NO_FILE, file, sizeof(file));
  }
  snprintf(text, size, "%s%s", start, file);
}

// Returns 1 when the type has a label here, 0 for a null record or any other type. The text is
// cleared before anything is checked, so the buffer needs at least one byte.
int LabelBuiltinRecord(int16_t type, RecordNode* record, char* text, int size) {
  text[0] = 0;
  if (!record) return 0;
  if (const FolderInfo* folder = FindFolder(type)) {
    LoadLabel(folder->label, text, size);
    return 1;
  }
  switch (type) {
    case REC_TOC_ITEM:
      // EntryTitle gives the whole title even where the field of the record holds only its start;
      // the label then takes as much as fits.
      if (size > 0) StoreTitleStart(EntryTitle(record), text, static_cast<size_t>(size));
      break;
    case REC_TOPIC:
    case REC_URL:
      LoadLabel(IDS_LABEL_TOC_ENTRY, text, size);
      break;
    case REC_GLOBAL_PROPERTIES:
      LoadLabel(IDS_LABEL_GLOBAL_PROPERTIES, text, size);
      break;
    case REC_OUTPUT_FILENAME:
      lstrcpynA(text, RecordData<OutputFilenameData>(record)->src, size);
      break;
    case REC_HEADFOOT:
      FooterLabel(record, text, size);
      break;
    case REC_UNKNOWN:
      snprintf(text, size, "<%s>", RecordData<UnknownData>(record)->element);
      break;
    case REC_CLASS: {
      const auto* data = RecordData<ClassData>(record);
      // The Word style name wins, then tag and class, then the tag alone: tag "p" with class
      // "note" shows as "p.note".
      if (data->wordStyle[0]) {
        lstrcpynA(text, data->wordStyle, size);
      } else if (data->className[0]) {
        snprintf(text, size, "%s.%s", data->tag, data->className);
      } else {
        lstrcpynA(text, data->tag, size);
      }
      break;
    }
    case REC_PATTERN:
      PatternLabel(RecordData<PatternData>(record), text, size);
      break;
    case REC_META:
      lstrcpynA(text, RecordData<MetaData>(record)->name, size);
      break;
    case REC_SCRIPT_FILE:
      FileLabel(IDS_LABEL_INCLUDE, RecordData<ScriptFileData>(record)->src, text, size);
      break;
    case REC_SCRIPT_INLINE:
      // Language 1 is VBScript; any other value is labelled as JavaScript.
      LoadLabel(RecordData<ScriptInlineData>(record)->language == 1 ? IDS_LABEL_VBSCRIPT_BLOCK
                                                                    : IDS_LABEL_JAVASCRIPT_BLOCK,
                text, size);
      break;
    case REC_HTML_TAG:
      lstrcpynA(text, RecordData<HtmlTagData>(record)->name, size);
      break;
    case REC_SEARCH:
      SearchLabel(RecordData<SearchData>(record), text, size);
      break;
    case REC_BAGGAGE_FILE:
      FileLabel(IDS_LABEL_SHIP, RecordData<BaggageFileData>(record)->src, text, size);
      break;
    case REC_STYLESHEET:
      StylesheetLabel(RecordData<StylesheetData>(record), text, size);
      break;
    case REC_TARGET:
      lstrcpynA(text, RecordData<TargetData>(record)->name, size);
      break;
    default:
      return 0;
  }
  return 1;
}

// Answers from types alone and changes nothing. AcceptBuiltinRecord asks it again before it acts,
// so a drop that is allowed here may still be refused there for reasons of style number or a
// missing counterpart.
int CanAcceptBuiltinRecord(int16_t type, RecordNode* record, int droppedType) {
  if (const FolderInfo* folder = FindFolder(type)) {
    if (type == REC_PAGE_PROPERTIES) return droppedType == type;
    // The test for a nonzero type keeps a dropped type 0 from matching an unused slot of the
    // folder.
    return droppedType == type || (droppedType && (droppedType == folder->items[0] ||
                                                   droppedType == folder->items[1]));
  }
  switch (type) {
    case REC_CLASS:
    case REC_PATTERN:
      // A style in the page styles also takes the page parts, from headers to page properties;
      // paragraph and character styles take only their own type.
      return droppedType == type ||
             (StyleFolderTypeOf(record->parent) == REC_PAGE_STYLES &&
              droppedType >= REC_HEADERS && droppedType <= REC_PAGE_PROPERTIES);
    case REC_GLOBAL_PROPERTIES:
      return IsGlobalFolder(droppedType) || droppedType == REC_GLOBAL_PROPERTIES;
    default:
      return IsItemType(type) && droppedType == type;
  }
}

// Carries out a drop and returns 1, or returns 0 with the tree untouched: each refusal comes
// before the first move. A record cannot be dropped on itself.
int AcceptBuiltinRecord(int16_t type, RecordNode** head, RecordNode* dropped, RecordNode* record) {
  if (!head || !dropped || !record || dropped == record) return 0;
  if (!CanAcceptBuiltinRecord(type, record, dropped->type)) return 0;
  if (type == REC_TABLE_OF_CONTENTS && dropped->type == REC_TABLE_OF_CONTENTS) {
    // A dropped table of contents replaces the whole list. It is unlinked first, or deleting the
    // list would delete it too.
    UnlinkFromLinkedList(head, dropped, dropped, 0);
    // As the new head it has no neighbours and no parent, so links left from its old place are
    // cleared.
    dropped->next = dropped->prev = dropped->parent = nullptr;
    DeleteAllFromLinkedList(head);
    *head = dropped;
    return 1;
  }
  if (FindFolder(type)) {
    // A folder dropped on its own kind replaces that folder with everything in it; the contents
    // are not merged.
    if (dropped->type == type) {
      Replace(head, record, dropped);
      return 1;
    }
    if (type >= REC_PAGE_STYLES && type <= REC_CHAR_STYLES) {
      // The style number decides which style folder a class or pattern belongs to; one made for
      // another folder is refused before it is moved.
      if (MappingNumberFolder(dropped) != type) return 0;
      // The last argument places the record inside the folder instead of beside it.
      // FitStyleToFolder then finds the folder through the new parent.
      Move(head, dropped, record, 0, 1);
      FitStyleToFolder(dropped);
      return 1;
    }
    Move(head, dropped, record, 0, 1);
    return 1;
  }
  switch (type) {
    case REC_CLASS:
    case REC_PATTERN:
      if (dropped->type == type) {
        // Equal style numbers mean the same kind of style, so a paragraph class cannot land among
        // character classes.
        if (dropped->order != record->order) return 0;
        Move(head, dropped, record, 0, 0);
        FitStyleToFolder(dropped);
        return 1;
      }
      // A page part of the same type is replaced instead of added a second time.
      if (RecordNode* old = ChildOfType(record, dropped->type)) {
        Replace(head, old, dropped);
      } else {
        Move(head, dropped, record, 0, 1);
      }
      return 1;
    case REC_GLOBAL_PROPERTIES:
      // Global properties only exchange a folder they already have; without one of that type the
      // drop is refused.
      if (RecordNode* old = ChildOfType(record, dropped->type)) {
        Replace(head, old, dropped);
        return 1;
      }
      return 0;
    // Only the item types get this far, since CanAcceptBuiltinRecord has turned down the rest. The
    // dropped item goes beside its target, not into it.
    default:
      Move(head, dropped, record, 0, 0);
      return 1;
  }
}

}  // namespace modbase
