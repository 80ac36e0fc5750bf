/*
 * Keeps the map that sorts Word styles into levels and carries it into the project's records. The
 * map is a tree in the catalogue settings: a layout record, below it a font overrides entry and
 * the level items, and below a level the styles that belong to it. EnsureStyleLayout finds or
 * makes that tree, CollectUnmappedStyles and PruneStyleMap compare it with the scanned styles, and
 * MergeStyleMap turns it into REC_CLASS records under the page styles of a contents item. Style
 * names are compared without regard to case.
 */
#include "addins/tsltrovix/style_map.h"

#include <windows.h>

#include "addins/tsltrovix/document_paths.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/text/text_compare.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/word_style_mapping.h"

namespace trovix {

namespace {

CatalogueItemData* ItemOf(RecordNode* record) { return RecordData<CatalogueItemData>(record); }
const CatalogueItemData* ItemOf(const RecordNode* record) { return RecordData<CatalogueItemData>(record); }
const char* StyleNameOf(const RecordNode* record) { return RecordData<CatalogueStyleData>(record)->name; }

// The tests of type, flag and range decide which children of the layout count as levels for
// MapHoldsStyle and MergeStyleMap.
bool IsLevelItem(const RecordNode* record) {
  return record->type == REC_CATALOGUE_ITEM && (record->flags & RECORD_FIXED) && ItemOf(record)->level >= 1 &&
         ItemOf(record)->level <= kStyleMapLevels;
}

std::string DefaultStyleOf(int level) {
  if (level == 10) return LoadText(IDS_TROVIX_POPUP);
  if (level == 11) return LoadText(IDS_TROVIX_GLOSSARY);
  return LoadText(IDS_TROVIX_HEADING) + std::to_string(level);
}

// Whether any record of the map (an item's name or a style's name) is
// the Word style.
bool MapNames(const RecordNode* first, const char* name) {
  for (const RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_CATALOGUE_ITEM && EqualNoCase(ItemOf(record)->name, name)) return true;
    if (record->type == REC_CATALOGUE_STYLE && EqualNoCase(StyleNameOf(record), name)) return true;
    // Descends to any depth and also matches item names, whereas MapHoldsStyle accepts only style
    // records directly below a level.
    if (MapNames(record->child, name)) return true;
  }
  return false;
}

bool Contains(const std::vector<std::string>& names, const char* name) {
  for (const std::string& candidate : names) {
    if (EqualNoCase(candidate.c_str(), name)) return true;
  }
  return false;
}

// Whether a level item of the map holds a style record of the name.
bool MapHoldsStyle(const RecordNode* styleLayout, const char* name) {
  for (const RecordNode* level = styleLayout ? styleLayout->child : nullptr; level; level = level->next) {
    if (!IsLevelItem(level)) continue;
    for (const RecordNode* style = level->child; style; style = style->next) {
      if (style->type == REC_CATALOGUE_STYLE && EqualNoCase(StyleNameOf(style), name)) return true;
    }
  }
  return false;
}

// The folder of a document's page styles: the build splits the document
// into pages at the elements of the styles mapped there.
RecordNode* PageStylesOf(CallbackTable& table, RecordNode* tocItem) {
  for (RecordNode* record = RecordData<TocItemData>(tocItem)->fileLayout; record; record = record->next) {
    if (record->type == REC_PAGE_STYLES) return record;
  }
  return CreateProjectRecord(table, REC_PAGE_STYLES, 0, tocItem);
}

RecordNode* FindClass(RecordNode* pageStyles, const char* wordStyle) {
  for (RecordNode* record = pageStyles ? pageStyles->child : nullptr; record; record = record->next) {
    if (record->type == REC_CLASS && EqualNoCase(RecordData<ClassData>(record)->wordStyle, wordStyle)) return record;
  }
  return nullptr;
}

// The project's numbering of a map level: 1-8 stay, 9 is out of the
// contents (0), 10 popup (9), 11 definition (10).
int ActionLevelOf(int level) {
  if (level >= 1 && level <= 8) return level;
  if (level == 10) return 9;
  if (level == 11) return 10;
  return 0;
}

}  // namespace

RecordNode* NewStyleRecord(const char* wordStyle) {
  RecordNode* style = NewCatalogueStyle(wordStyle);
  if (!style) return nullptr;
  style->flags = kStyleRecordFlags;
  style->image = CATALOGUE_IMAGE_ITEM;
  return style;
}

// Returns the last record linked, or null when not even the font overrides entry could be made. If
// a later level item cannot be made, the loop stops and the levels built so far stay in the
// layout.
RecordNode* CreateDefaultStyleMap(RecordNode* styleLayout) {
  RecordNode* overrides = NewCatalogueItem(kFontOverridesFlags, "(font overrides)");
  if (!overrides) return nullptr;
  overrides->image = CATALOGUE_IMAGE_SECTION;
  RecordNode* last = AppendToLinkedList(&styleLayout->child, styleLayout, overrides, nullptr);
  for (int level = 1; level <= kStyleMapLevels; ++level) {
    // The caption strings must have consecutive ids in level order: level 3 loads
    // IDS_TROVIX_LEVEL_FIRST + 2.
    RecordNode* item = NewCatalogueItem(kLevelItemFlags, LoadText(IDS_TROVIX_LEVEL_FIRST + level - 1).c_str());
    if (!item) break;
    item->image = CATALOGUE_IMAGE_SECTION;
    ItemOf(item)->level = level;
    AppendToLinkedList(&styleLayout->child, styleLayout, item, nullptr);
    last = item;
    if (RecordNode* style = NewStyleRecord(DefaultStyleOf(level).c_str())) {
      last = AppendToLinkedList(&item->child, item, style, nullptr);
    }
  }
  return last;
}

// The head of the list is taken as the layout. With create false this only looks and may return
// null; with create true a missing layout is made, and an existing one without children gets the
// default map. A layout that has children is returned as it is.
RecordNode* EnsureStyleLayout(CatalogueTree* settings, bool create) {
  if (!settings) return nullptr;
  RecordNode* layout = settings->lists[CATALOGUE_STYLES];
  if (!layout && create) {
    if (!settings->styleLayout[0]) lstrcpyA(settings->styleLayout, "Trovix");
    layout = NewCatalogueItem(kStyleLayoutFlags, settings->styleLayout);
    if (!layout) return nullptr;
    layout->image = CATALOGUE_IMAGE_ITEM;
    ItemOf(layout)->level = 4;
    AppendToLinkedList(&settings->lists[CATALOGUE_STYLES], nullptr, layout, nullptr);
  }
  if (layout && create && !layout->child) CreateDefaultStyleMap(layout);
  return layout;
}

std::vector<std::string> CollectUnmappedStyles(const CatalogueTree* settings, const RecordNode* scanned, bool all) {
  std::vector<std::string> names;
  const RecordNode* map = settings ? settings->lists[CATALOGUE_STYLES] : nullptr;
  for (const RecordNode* record = scanned; record; record = record->next) {
    if (record->type != REC_CLASS) continue;
    const ClassData* data = RecordData<ClassData>(record);
    // Inline elements mark runs of text inside a paragraph, so names found only on them are left
    // out of the list.
    if (!data->wordStyle[0] || EqualNoCase(data->tag, "span") || EqualNoCase(data->tag, "a")) continue;
    if (!all && MapNames(map, data->wordStyle)) continue;
    // The same style can be scanned on several elements; it is listed once, at its first place in
    // the scan.
    if (Contains(names, data->wordStyle)) continue;
    names.push_back(data->wordStyle);
  }
  return names;
}

void PruneStyleMap(CatalogueTree* settings, const RecordNode* scanned) {
  RecordNode* layout = settings ? settings->lists[CATALOGUE_STYLES] : nullptr;
  if (!layout) return;
  // The last argument has to be true: with false the list would leave out every style the map
  // names, and the loop below would then remove each style of the map that is not fixed.
  const std::vector<std::string> used = CollectUnmappedStyles(settings, scanned, true);
  for (RecordNode* level = layout->child; level; level = level->next) {
    for (RecordNode* style = level->child; style;) {
      // Taken first, because the record may be deleted below.
      RecordNode* next = style->next;
      if (!(style->flags & RECORD_FIXED) && style->type == REC_CATALOGUE_STYLE && !Contains(used, StyleNameOf(style))) {
        DeleteFromLinkedList(&level->child, style, style, 0);
      }
      style = next;
    }
    // An emptied level stays a container that offers its menu when the
    // author opens it, but is no longer shown open.
    if (!level->child) level->flags &= ~RECORD_EXPANDED;
  }
}

// Returns null when no input module is found for the file, before anything in the project is
// touched, or when no table of contents can be made. If the contents item or its page styles
// folder cannot be made, the module is still returned, without new mappings.
ModuleEntry* MergeStyleMap(CallbackTable& table, const char* htmlPath, const CatalogueTree* settings) {
  ModuleEntry* input = FindInputProc(htmlPath, false, nullptr);
  if (!input) return nullptr;
  RecordNode* layout = nullptr;
  for (RecordNode* record = table.TocLayoutList; record && !layout; record = record->next) {
    if (record->type == REC_TABLE_OF_CONTENTS) layout = record;
  }
  if (!layout) layout = CreateProjectRecord(table, REC_TABLE_OF_CONTENTS, 0, nullptr);
  if (!layout) return nullptr;
  const RecordNode* styleLayout = settings ? settings->lists[CATALOGUE_STYLES] : nullptr;
  RecordNode* tocItem = layout->child && layout->child->type == REC_TOC_ITEM ? layout->child : nullptr;
  RecordNode* pageStyles = nullptr;
  if (tocItem) {
    // The path is replaced only while the item stands alone. Once it has siblings or children, its
    // source is kept.
    if (!tocItem->next && !tocItem->child) {
      lstrcpynA(RecordData<TocItemData>(tocItem)->src, htmlPath, sizeof(TocItemData::src));
    }
    pageStyles = PageStylesOf(table, tocItem);
    for (RecordNode* record = pageStyles ? pageStyles->child : nullptr; record;) {
      RecordNode* next = record->next;
      // Mappings whose style is no longer held by a level go first; records of other types in the
      // folder stay.
      if (record->type == REC_CLASS && !MapHoldsStyle(styleLayout, RecordData<ClassData>(record)->wordStyle)) {
        table.DeleteFromLinkedList(&pageStyles->child, record, record, 0);
      }
      record = next;
    }
  } else {
    tocItem = CreateProjectRecord(table, REC_TOC_ITEM, 1, layout);
    if (!tocItem) return input;
    auto* data = RecordData<TocItemData>(tocItem);
    lstrcpynA(data->src, htmlPath, sizeof(data->src));
    data->module = input->moduleNumber;
    data->item = input->procId;
    lstrcpynA(data->title, BaseNameOf(htmlPath).c_str(), sizeof(data->title));
    pageStyles = PageStylesOf(table, tocItem);
  }
  if (!styleLayout || !pageStyles) return input;
  for (const RecordNode* level = styleLayout->child; level; level = level->next) {
    if (!IsLevelItem(level)) continue;
    const int mapLevel = ItemOf(level)->level;
    for (const RecordNode* style = level->child; style; style = style->next) {
      if (style->type != REC_CATALOGUE_STYLE) continue;
      // An existing mapping keeps its element and class name and only gets a new action level: a
      // style moved to level 10 gets 9, one moved to level 9 gets 0 and so leaves the contents.
      if (RecordNode* mapping = FindClass(pageStyles, StyleNameOf(style))) {
        // A mapping without an action property has no level to set: it
        // is left as the author made it.
        if (RecordNode* action = table.FindProperty(mapping, REC_ACTION)) {
          RecordData<ActionData>(action)->level = ActionLevelOf(mapLevel);
        }
        continue;
      }
      struct {
        RecordNode header;
        ClassData data;
      } scratch = {};
      scratch.header.type = REC_CLASS;
      scratch.header.order = mapLevel;
      lstrcpynA(scratch.data.wordStyle, StyleNameOf(style), sizeof(scratch.data.wordStyle));
      // The element and class name are worked out from the stored copy of the name, which
      // lstrcpynA cuts to the field when it is too long, so the fields of the record agree with
      // each other.
      MapWordStyleToElement(scratch.data.wordStyle, scratch.data.tag, sizeof(scratch.data.tag), scratch.data.className,
                            sizeof(scratch.data.className));
      CreateProjectRecord(table, REC_CLASS, reinterpret_cast<WPARAM>(&scratch.header), pageStyles);
    }
  }
  return input;
}

}  // namespace trovix
