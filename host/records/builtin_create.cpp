// Creation defaults of the built-in record types (RECM_CREATE) and the
// repairs made after loading (RECM_VERIFY), with the helpers that keep a
// record's dependent records in place.
#include <cstdio>
#include <cstring>

#include "host/build_driver/program_folder_report.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"
#include "host/records/builtin_records.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "interfaces/record_flags.h"
#include "common/text/text_compare.h"

namespace modbase {

namespace {

// Whether a pattern of the style folders beside `folder` (the document's
// page, paragraph and character styles) already has the class name.
bool PatternClassTaken(const RecordNode* folder, const char* name) {
  const RecordNode* first = folder;
  while (first->prev) first = first->prev;
  for (const RecordNode* styles = first; styles; styles = styles->next) {
    for (const RecordNode* style = styles->child; style; style = style->next)
      if (style->type == REC_PATTERN && EqualNoCase(RecordData<PatternData>(style)->className, name))
        return true;
  }
  return false;
}

// A new pattern's class is the first of "pattern1", "pattern2", ... that no
// other pattern of the document uses: a name the author reads on the
// pattern's page and in the output's style sheet, not a number of the
// moment it was made.
void NameNewPattern(const RecordNode* folder, PatternData* data) {
  char name[sizeof(data->className)];
  for (unsigned n = 1;; ++n) {
    snprintf(name, sizeof(name), "pattern%u", n);
    if (!folder || !PatternClassTaken(folder, name)) break;
  }
  lstrcpynA(data->className, name, sizeof(data->className));
}

const char* const kDefaultTargets[] = {"_blank", "_parent", "_self", "_top"};
const int16_t kGlobalFolders[] = {REC_HEADERS, REC_FOOTERS, REC_META_TAGS,
                                  REC_SCRIPTS, REC_HTML_TAGS, REC_BAGGAGE_FILES,
                                  REC_STYLESHEET_FILES, REC_TARGETS};

void AppendChild(RecordNode* parent, RecordNode* record) {
  if (parent) {
    AppendToLinkedList(&parent->child, parent, record, nullptr);
  } else {
    AppendToLinkedList(&g_table->TocLayoutList, nullptr, record, nullptr);
  }
}

void AppendAsProperty(RecordNode* owner, RecordNode* record) {
  if (owner) AppendProperty(&owner->properties, owner, record, nullptr);
}

// Items given in place of their folder stand for the folder.
RecordNode* FolderOf(RecordNode* parent, int16_t itemType) {
  return parent && parent->type == itemType ? parent->parent : parent;
}

void LoadText(UINT id, char* out, int size) {
  if (LoadStringUtf8(g_instance, id, out, size) <= 0) out[0] = 0;
}

// Each installed engine that keeps settings per target gets its own record
// under the target.
void CreateEngineTargetRecords(RecordNode* target) {
  for (ModuleEntry* entry = GetModulePntr(-1, 0); entry; entry = entry->next) {
    if (entry->kind != PROC_KIND_ENGINE || !entry->proc) continue;
    const int type = static_cast<int>(entry->proc(0, EXTM_GETTARGETTYPE, 0, 0));
    if (type == 0) continue;
    bool present = false;
    for (RecordNode* child = target->child; child; child = child->next) {
      if (child->type == type) present = true;
    }
    if (!present) CreateRecord(type, reinterpret_cast<WPARAM>(entry), target);
  }
}

void CreateStyleProperties(RecordNode* mapping, int folderType, int level) {
  CreateRecord(REC_ACTION, MAKEWPARAM(folderType, level), mapping);
  CreateRecord(REC_CSS_RULES, 0, mapping);
  CreateRecord(REC_WATERMARK, 0, mapping);
  if (folderType == REC_PAGE_STYLES) {
    CreateRecord(REC_HEADERS, 0, mapping);
    CreateRecord(REC_FOOTERS, 0, mapping);
    CreateRecord(REC_META_TAGS, 0, mapping);
    CreateRecord(REC_SCRIPTS, 0, mapping);
    CreateRecord(REC_PAGE_PROPERTIES, level, mapping);
  }
}

void EnsureStyleProperties(RecordNode* mapping, int folderType) {
  EnsurePropertyRecord(mapping, REC_ACTION, folderType);
  EnsurePropertyRecord(mapping, REC_CSS_RULES, 0);
  EnsurePropertyRecord(mapping, REC_WATERMARK, 0);
  if (folderType == REC_PAGE_STYLES) {
    for (int type = REC_HEADERS; type <= REC_PAGE_PROPERTIES; ++type) {
      EnsureChildRecord(mapping, type, 0);
    }
  }
}

void EnsureLayoutRecord(RecordNode* item, int16_t type) {
  auto* data = RecordData<TocItemData>(item);
  for (RecordNode* folder = data->fileLayout; folder; folder = folder->next) {
    if (folder->type == type) {
      VerifyRecordList(&folder->child, folder);
      return;
    }
  }
  CreateRecord(type, 0, item);
}

// Action levels arrive as the style's outline level: 9 means excluded,
// 10 a popup and 11 an auto-linked definition.
int32_t ActionLevel(int outlineLevel) {
  if (outlineLevel >= 1 && outlineLevel <= 8) return outlineLevel;
  if (outlineLevel == 10) return 9;
  if (outlineLevel == 11) return 10;
  return 0;
}

// A new record's own values: what its page shows before the author
// changes anything. `folder` is the style folder a class or pattern goes
// into.
void FillDefaults(int16_t type, RecordNode* record, WPARAM wParam, RecordNode* parent,
                  const RecordNode* folder) {
  switch (type) {
    case REC_TOPIC:
    case REC_URL:
      RecordData<TopicRecord>(record)->document = parent;
      break;
    case REC_CLASS:
      if (const auto* style = reinterpret_cast<const RecordNode*>(wParam))
        *RecordData<ClassData>(record) = *RecordData<ClassData>(style);
      break;
    case REC_PATTERN: {
      auto* data = RecordData<PatternData>(record);
      lstrcpyA(data->face, "Arial");
      data->size = 12;
      data->attr = PATTERN_BOLD;
      lstrcpyA(data->tag, StyleFolderTypeOf(folder) == REC_CHAR_STYLES ? "span" : "p");
      NameNewPattern(folder, data);
      break;
    }
    case REC_ACTION: {
      auto* data = RecordData<ActionData>(record);
      data->type = LOWORD(wParam);
      data->level = ActionLevel(HIWORD(wParam));
      break;
    }
    case REC_OPTIONS:
      if (wParam >= 1 && wParam <= 8) RecordData<OptionsData>(record)->flags = TOPIC_OPTION_AUTOLINK | TOPIC_OPTION_FIRST_ONLY;
      break;
    case REC_BKCOLOR:
      RecordData<BkColorData>(record)->color = GetSysColor(COLOR_WINDOW);
      break;
    case REC_WATERMARK: {
      auto* data = RecordData<WatermarkData>(record);
      data->color = GetSysColor(COLOR_WINDOW);
      data->tile = 3;
      break;
    }
    case REC_PARAMETER:
    case REC_EVENT:
      record->flags = RECORD_CONTAINER;
      break;
    case REC_LINKS:
      lstrcpyA(RecordData<LinksData>(record)->page, "page");
      break;
    case REC_GLOBAL_PROPERTIES: {
      auto* data = RecordData<GlobalPropertiesData>(record);
      data->module = MODULE_MODBASE;
      data->item = 7;
      data->size = 128;
      lstrcpyA(data->name, "default");
      lstrcpyA(data->ext, ".htm");
      break;
    }
    case REC_HTML_TAG:
      lstrcpyA(RecordData<HtmlTagData>(record)->name, "body");
      break;
    case REC_META:
      LoadText(IDS_NEW_META, RecordData<MetaData>(record)->name, sizeof(MetaData::name));
      break;
    case REC_SEARCH:
      LoadText(IDS_NEW_SEARCH, RecordData<SearchData>(record)->find, sizeof(SearchData::find));
      break;
    case REC_SCRIPT_INLINE:
      RecordData<ScriptInlineData>(record)->language = static_cast<int32_t>(wParam);
      break;
    case REC_BAGGAGE_FILE:
      LoadText(IDS_DEFAULT_SUBFOLDER, RecordData<BaggageFileData>(record)->dst,
               sizeof(BaggageFileData::dst));
      break;
    case REC_STYLESHEET: {
      auto* data = RecordData<StylesheetData>(record);
      const std::string program = ProgramFolderOrReport("msxsl.exe");
      if (!program.empty()) {
        snprintf(data->exe, sizeof(data->exe), "%s\\msxsl.exe", program.c_str());
      } else {
        lstrcpyA(data->exe, "msxsl.exe");
      }
      lstrcpyA(data->cmd, "-xe -o %2 %1 %3");
      break;
    }
    case REC_HEADFOOT:
      if (const auto* footer = reinterpret_cast<ModuleEntry*>(wParam)) {
        auto* data = RecordData<HeadFootData>(record);
        data->module = footer->moduleNumber;
        data->item = footer->procId;
        record->order = static_cast<int32_t>(footer->proc(0, EXTM_GETORDER, 0, 0));
      }
      break;
    case REC_TARGET: {
      auto* data = RecordData<TargetData>(record);
      if (wParam) {
        lstrcpynA(data->name, reinterpret_cast<const char*>(wParam), sizeof(data->name));
      } else {
        LoadText(IDS_NEW_TARGET, data->name, sizeof(data->name));
      }
      break;
    }
    default:
      break;
  }
}

// Where the record goes: the contents list, a contents item's layout, a
// folder (an item given in place of its folder stands for it), or the
// owner's properties. Topics and style folders made under anything but a
// contents item stay unlinked, for the caller to place.
void LinkNewRecord(int16_t type, RecordNode* record, RecordNode* parent, RecordNode* folder) {
  switch (type) {
    case REC_TABLE_OF_CONTENTS:
      AppendToLinkedList(&g_table->TocLayoutList, nullptr, record, nullptr);
      break;
    case REC_TOPIC:
    case REC_URL:
    case REC_PAGE_STYLES:
    case REC_PARA_STYLES:
    case REC_CHAR_STYLES:
      if (parent && parent->type == REC_TOC_ITEM) {
        AppendToLinkedList(&RecordData<TocItemData>(parent)->fileLayout, nullptr, record, nullptr);
      }
      break;
    case REC_CLASS:
    case REC_PATTERN:
      AppendChild(folder, record);
      break;
    case REC_ACTION:
    case REC_OPTIONS:
    case REC_BKCOLOR:
    case REC_WATERMARK:
    case REC_PARAMETER:
    case REC_EVENT:
    case REC_CSS_RULES:
    case REC_OUTPUT_FILENAME:
    case REC_LINKS:
      AppendAsProperty(parent, record);
      break;
    case REC_GLOBAL_PROPERTIES: {
      // The global properties take a list head, not a parent.
      auto** list = parent ? reinterpret_cast<RecordNode**>(parent) : &g_table->GlobalSettingsList;
      AppendToLinkedList(list, nullptr, record, nullptr);
      break;
    }
    case REC_HTML_TAG:
    case REC_META:
    case REC_SEARCH:
    case REC_SCRIPT_INLINE:
    case REC_BAGGAGE_FILE:
    case REC_STYLESHEET:
    case REC_SCRIPT_FILE:
    case REC_HEADFOOT:
    case REC_TARGET:
      AppendChild(FolderOf(parent, type), record);
      break;
    default:
      AppendChild(parent, record);
      break;
  }
}

// The records a new one brings with it, made once it is in its place: a
// contents item's style folders, the default targets, a style's
// properties, a footer's own records.
void CreateDependents(int16_t type, RecordNode* record, WPARAM wParam, RecordNode* folder) {
  switch (type) {
    case REC_TOC_ITEM:
      if (wParam) {
        CreateRecord(REC_PAGE_STYLES, 0, record);
        CreateRecord(REC_PARA_STYLES, 0, record);
        CreateRecord(REC_CHAR_STYLES, 0, record);
      }
      break;
    case REC_TARGETS:
      if (wParam) {
        for (const char* name : kDefaultTargets) {
          CreateRecord(REC_TARGET, reinterpret_cast<WPARAM>(name), record);
        }
      }
      break;
    case REC_PAGE_PROPERTIES:
      CreateRecord(REC_OUTPUT_FILENAME, 0, record);
      CreateRecord(REC_OPTIONS, wParam, record);
      CreateRecord(REC_WATERMARK, 0, record);
      break;
    case REC_CLASS: {
      // A class copied from a document's style keeps that style's level.
      const auto* style = reinterpret_cast<const RecordNode*>(wParam);
      CreateStyleProperties(record, StyleFolderTypeOf(folder), style ? style->order : 0);
      break;
    }
    case REC_PATTERN:
      CreateStyleProperties(record, StyleFolderTypeOf(folder), 0);
      break;
    case REC_GLOBAL_PROPERTIES:
      if (wParam) {
        CreateRecord(REC_LINKS, 0, record);
        for (int16_t global : kGlobalFolders) {
          CreateRecord(global, global == REC_TARGETS ? 1 : 0, record);
        }
      }
      break;
    case REC_HTML_TAG:
      CreateRecord(REC_PARAMETER, 0, record);
      CreateRecord(REC_EVENT, 0, record);
      CreateRecord(REC_CSS_RULES, 0, record);
      CreateRecord(REC_WATERMARK, 0, record);
      break;
    case REC_HEADFOOT:
      if (auto* footer = reinterpret_cast<ModuleEntry*>(wParam))
        footer->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(record), 0);
      SetDirty();
      break;
    case REC_TARGET:
      CreateEngineTargetRecords(record);
      break;
    default:
      break;
  }
}

}  // namespace

RecordNode* CreateBuiltinRecord(int16_t type, WPARAM wParam, RecordNode* parent) {
  if (!g_table || type == REC_HELP_PAGE) return nullptr;
  RecordNode* record = NewRecord(type);
  if (!record) return nullptr;
  // The global properties take a list head, not a parent; a class or
  // pattern given one of its kind goes into that one's folder.
  RecordNode* context = type == REC_GLOBAL_PROPERTIES ? nullptr : parent;
  if (type == REC_CLASS || type == REC_PATTERN) context = FolderOf(FolderOf(parent, REC_CLASS), REC_PATTERN);
  SetBuiltinHeader(record, context, true);
  FillDefaults(type, record, wParam, parent, context);
  LinkNewRecord(type, record, parent, context);
  CreateDependents(type, record, wParam, context);
  return record;
}

void VerifyBuiltinRecord(int16_t type, RecordNode* record, RecordNode* parent) {
  (void)parent;
  switch (type) {
    case REC_TOC_ITEM:
      EnsureLayoutRecord(record, REC_PAGE_STYLES);
      EnsureLayoutRecord(record, REC_PARA_STYLES);
      EnsureLayoutRecord(record, REC_CHAR_STYLES);
      break;
    case REC_CLASS:
    case REC_PATTERN:
      EnsureStyleProperties(record, StyleFolderTypeOf(record->parent));
      break;
    case REC_PAGE_PROPERTIES:
      EnsurePropertyRecord(record, REC_OUTPUT_FILENAME, 0);
      EnsurePropertyRecord(record, REC_OPTIONS, 0);
      EnsurePropertyRecord(record, REC_WATERMARK, 0);
      break;
    case REC_GLOBAL_PROPERTIES: {
      EnsurePropertyRecord(record, REC_LINKS, 0);
      for (int16_t folder : kGlobalFolders) {
        EnsureChildRecord(record, folder, folder == REC_TARGETS ? 1 : 0);
      }
      auto* data = RecordData<GlobalPropertiesData>(record);
      VerifyRecordList(&data->engineSettings, nullptr);
      break;
    }
    case REC_HTML_TAG:
      EnsurePropertyRecord(record, REC_PARAMETER, 0);
      EnsurePropertyRecord(record, REC_EVENT, 0);
      EnsurePropertyRecord(record, REC_CSS_RULES, 0);
      EnsurePropertyRecord(record, REC_WATERMARK, 0);
      break;
    case REC_TARGETS:
      for (const char* name : kDefaultTargets) {
        if (!FindInLinkedList(record->child, FindRecordName, reinterpret_cast<LPARAM>(name), 0)) {
          CreateRecord(REC_TARGET, reinterpret_cast<WPARAM>(name), record);
        }
      }
      break;
    case REC_TARGET:
      CreateEngineTargetRecords(record);
      break;
    case REC_HEADFOOT: {
      const auto* data = RecordData<HeadFootData>(record);
      if (ModuleEntry* footer = GetModulePntr(data->module, data->item)) {
        footer->proc(0, EXTM_ENSURERECORDS, reinterpret_cast<WPARAM>(record), 0);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace modbase

using namespace modbase;

extern "C" {

RecordNode* TSL_API EnsurePropertyRecord(RecordNode* record, int type, WPARAM wParam) {
  if (RecordNode* property = FindProperty(record, type)) {
    if (RecordHandler* handler = GetRecordHandlerPntr(type)) {
      SendRecordMessage(handler, property, RECM_VERIFY, reinterpret_cast<WPARAM>(record), 0);
    }
    return property;
  }
  return CreateRecord(type, wParam, record);
}

RecordNode* TSL_API EnsureChildRecord(RecordNode* record, int type, WPARAM wParam) {
  if (RecordNode* child = FindInLinkedList(record->child, FindRecordType, 0, type)) return child;
  return CreateRecord(type, wParam, record);
}

}  // extern "C"
