// Predicates for FindInLinkedList: which field of which record type a name,
// id, text or file path is compared with.
#include <string>

#include "interfaces/record_types.h"
#include "common/text/text_compare.h"

namespace {

// A null key becomes an empty view, since building a string_view from a null pointer is undefined.
// The predicates below still turn a null key away first, because an empty view could equal an
// empty field.
std::string_view KeyText(LPARAM key) {
  const char* text = reinterpret_cast<const char*>(key);
  return text ? std::string_view(text) : std::string_view();
}

// The name a record answers to for FindRecordName; false for types that
// have none.
bool RecordName(const RecordNode* record, std::string_view* name) {
  // The type decides which layout the data is read as, so a case must pair a type with its own
  // struct. Some types answer to a file or path instead of a name. On false, name is left as it
  // was.
  switch (record->type) {
    case REC_META: *name = FieldText(RecordData<MetaData>(record)->name); return true;
    case REC_CSS_RULE: *name = FieldText(RecordData<CssRuleData>(record)->name); return true;
    case REC_TARGET: *name = FieldText(RecordData<TargetData>(record)->name); return true;
    case REC_TSL_TOC_TBAR: *name = FieldText(RecordData<TslTocTbarData>(record)->name); return true;
    case REC_PRINT_PROP: *name = FieldText(RecordData<PrintPropData>(record)->name); return true;
    case REC_SCRIPT_FILE: *name = FieldText(RecordData<ScriptFileData>(record)->src); return true;
    case REC_OUTPUT_FILENAME: *name = FieldText(RecordData<OutputFilenameData>(record)->src); return true;
    case REC_BAGGAGE_FILE: *name = FieldText(RecordData<BaggageFileData>(record)->src); return true;
    case REC_STYLESHEET: *name = FieldText(RecordData<StylesheetData>(record)->src); return true;
    case REC_BOOKMARK: *name = FieldText(RecordData<BookmarkRecord>(record)->name); return true;
    case REC_CATALOGUE_ITEM: *name = FieldText(RecordData<CatalogueItemData>(record)->name); return true;
    case REC_CATALOGUE_STYLE:
    case REC_CATALOGUE_RECORD: *name = FieldText(RecordData<CatalogueStyleData>(record)->name); return true;
    case REC_CATALOGUE_ENTRY: *name = FieldText(RecordData<CatalogueEntryData>(record)->path); return true;
    default: return false;
  }
}

// Types that a search for REC_ZEP_TOPIC accepts as well. This works one way only: a search for
// REC_ZEP_TOPICTAB does not match a REC_ZEP_TOPIC record.
bool IsTopicAlias(int16_t type) { return type == REC_ZEP_TOPICTEXT || type == REC_ZEP_TOPICTAB; }
// Types that a search for REC_ZEP_EXTERNAL looks inside, because the external topics hang below
// one of their properties.
bool IsExternalOwner(int16_t type) { return type == REC_ZEP_MASTERSLAVE || type == REC_ZEP_SLAVEFILE; }

// The external topic with this id under the record's zepexternal head.
bool FindExternalTopic(RecordNode* record, int32_t id, RecordNode** found) {
  // The first property hangs on the record and each further one on the property before it, so the
  // field called properties also serves as the next link.
  PropertyNode* head = record->properties;
  while (head && head->type != REC_ZEP_EXTERNAL) head = head->properties;
  // The result tells whether there was a head to search, not whether the id was found. False
  // leaves found untouched; true with a null found means that no topic under the head matched.
  if (!head) return false;
  *found = nullptr;
  for (RecordNode* external = head->child; external; external = external->next) {
    if (external->type == REC_ZEP_EXTERNAL && RecordData<ZepExternalData>(external)->id == id) {
      *found = external;
      // With duplicate ids the first one in list order wins.
      break;
    }
  }
  return true;
}

// The array is taken by reference so that its size comes with it; a plain char pointer does not
// compile here. Apart from case the texts are compared as stored, with no step that makes a
// relative path equal to its absolute form.
template <size_t N>
bool SameFile(const char (&field)[N], std::string_view path) {
  return EqualNoCase(FieldText(field), path);
}

// zeppicture's file with its extension replaced by ".htm": the image-map
// page written beside the picture.
bool SameImageMapPage(const ZepPictureData* picture, std::string_view path) {
  const std::string_view file = FieldText(picture->file);
  // The last dot starts the extension, so maps.v2.gif gives maps.v2.htm. A file without a dot has
  // no such page and matches nothing.
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string page(file.substr(0, dot));
  page += ".htm";
  return EqualNoCase(page, path);
}

}  // namespace

// The type comes in the third argument, as in FindRecordId and FindRecordText; the second is
// ignored. Only the low 16 bits of the key are compared.
int TSL_API FindRecordType(RecordNode* record, LPARAM, LPARAM type) {
  return record->type == static_cast<int16_t>(type) ? 1 : 0;
}

int TSL_API FindRecordPntr(RecordNode* record, LPARAM target, LPARAM) {
  return record == reinterpret_cast<RecordNode*>(target) ? 1 : 0;
}

// Compares addresses, not contents. Passing 0 for one key leaves a search for the other alone.
int TSL_API FindEitherRecord(RecordNode* record, LPARAM one, LPARAM other) {
  return (record == reinterpret_cast<RecordNode*>(one) || record == reinterpret_cast<RecordNode*>(other))
             ? 1
             : 0;
}

// There is no type filter: a bookmark and a stylesheet with the same text both answer, so a caller
// that needs one type must check the record it gets.
int TSL_API FindRecordName(RecordNode* record, LPARAM name, LPARAM) {
  if (!name) return 0;
  std::string_view own;
  // The type test has to come first, or a record without a name would be compared as if its name
  // were empty.
  return RecordName(record, &own) && EqualNoCase(own, KeyText(name)) ? 1 : 0;
}

// Reads the id through the layout that belongs to the record's type. On 0 the id is not written,
// so a caller must test the result before reading it.
int TSL_API RecordOwnId(const RecordNode* record, int32_t* id) {
  switch (record->type) {
    case REC_ZEP_DOCUMENT: *id = RecordData<ZepDocumentData>(record)->id; return 1;
    case REC_ZEP_TOPICTEXT: *id = RecordData<ZepTopicTextData>(record)->id; return 1;
    case REC_ZEP_TOPICSTYLE: *id = RecordData<ZepTopicStyleData>(record)->id; return 1;
    case REC_ZEP_LINKSTYLE: *id = RecordData<ZepLinkStyleData>(record)->id; return 1;
    case REC_ZEP_INDEX: *id = RecordData<ZepIndexData>(record)->id; return 1;
    case REC_ZEP_TOPIC: *id = RecordData<ZepTopicData>(record)->id; return 1;
    case REC_ZEP_TOPICTAB: *id = RecordData<ZepTopicTabData>(record)->id; return 1;
    case REC_ZEP_EXTERNAL: *id = RecordData<ZepExternalData>(record)->id; return 1;
    case REC_ZEP_LINK: *id = RecordData<ZepLinkData>(record)->id; return 1;
    case REC_ZEP_PICTURE: *id = RecordData<ZepPictureData>(record)->id; return 1;
    case REC_ZEP_BUTTON: *id = RecordData<ZepButtonData>(record)->id; return 1;
    case REC_ZEP_TABBAR: *id = RecordData<ZepTabBarData>(record)->id; return 1;
    case REC_ZEP_COLUMN: *id = RecordData<ZepColumnData>(record)->id; return 1;
    case REC_ZEP_ADDON: *id = RecordData<ZepAddonData>(record)->id; return 1;
    case REC_ZEP_TARGET: *id = RecordData<ZepTargetData>(record)->dId; return 1;
    default: return 0;
  }
}

int TSL_API FindRecordId(RecordNode* record, LPARAM idKey, LPARAM typeKey) {
  const auto type = static_cast<int16_t>(typeKey);
  const auto id = static_cast<int32_t>(idKey);
  const int16_t own = record->type;
  // The type must match before an id is looked at, apart from the two widenings. Asked for
  // REC_ZEP_TOPIC with id 7, a REC_ZEP_TOPICTAB with id 7 gets past this test and matches below.
  if (own != type && !(type == REC_ZEP_TOPIC && IsTopicAlias(own)) &&
      !(type == REC_ZEP_EXTERNAL && IsExternalOwner(own)))
    return 0;

  // This goes by the record's own type, so an owner that is asked for by its own type is also
  // matched through the external topics it holds.
  if (own == REC_ZEP_MASTERSLAVE || own == REC_ZEP_SLAVEFILE) {
    // Callers read the external topic that matched from the owner's user
    // word.
    RecordNode* found = nullptr;
    // Without a head the user word keeps its old value. With one it is overwritten even when no
    // topic matches, then with 0, so it tells something about this search only after a result of
    // 1.
    if (!FindExternalTopic(record, id, &found)) return 0;
    record->user = reinterpret_cast<uintptr_t>(found);
    return found ? 1 : 0;
  }
  int32_t recordId;
  if (!RecordOwnId(record, &recordId)) return 0;
  return recordId == id ? 1 : 0;
}

// The href fields are compared without regard to case, while titles, names and index texts must
// match exactly: a search for Intro does not find intro.
int TSL_API FindRecordText(RecordNode* record, LPARAM textKey, LPARAM typeKey) {
  if (!textKey) return 0;
  const auto type = static_cast<int16_t>(typeKey);
  const int16_t own = record->type;
  if (own != type && !(type == REC_ZEP_TOPIC && IsTopicAlias(own))) return 0;
  const std::string_view text = KeyText(textKey);
  // The switch uses own, not the type asked for: a topic search that accepted a REC_ZEP_TOPICTAB
  // must read the title from that type's layout.
  switch (own) {
    case REC_ZEP_DOCUMENT: return SameFile(RecordData<ZepDocumentData>(record)->href, text);
    case REC_ZEP_SLAVEFILE: return SameFile(RecordData<ZepSlaveFileData>(record)->href, text);
    case REC_ZEP_HEADERFILE: return SameFile(RecordData<ZepHeaderFileData>(record)->href, text);
    case REC_ZEP_TARGET: return FieldText(RecordData<ZepTargetData>(record)->name) == text;
    case REC_ZEP_TOPICTEXT: return FieldText(RecordData<ZepTopicTextData>(record)->title) == text;
    case REC_ZEP_TOPICSTYLE: return FieldText(RecordData<ZepTopicStyleData>(record)->title) == text;
    case REC_ZEP_LINKSTYLE: return FieldText(RecordData<ZepLinkStyleData>(record)->title) == text;
    case REC_ZEP_INDEX: return FieldText(RecordData<ZepIndexData>(record)->index) == text;
    case REC_ZEP_TOPIC: return FieldText(RecordData<ZepTopicData>(record)->title) == text;
    case REC_ZEP_TOPICTAB: return FieldText(RecordData<ZepTopicTabData>(record)->title) == text;
    case REC_ZEP_CONTEXTSTRING: return FieldText(RecordData<ZepContextStringData>(record)->name) == text;
    default: return 0;
  }
}

// Tells whether the record refers to the file, whatever its type, so one predicate finds uses of a
// file across different kinds of records. A type with several file fields matches when one of them
// does.
int TSL_API FindRecordFile(RecordNode* record, LPARAM pathKey, LPARAM) {
  if (!pathKey) return 0;
  const std::string_view path = KeyText(pathKey);
  switch (record->type) {
    case REC_TOC_ITEM: return SameFile(RecordData<TocItemData>(record)->src, path);
    case REC_SCRIPT_FILE: return SameFile(RecordData<ScriptFileData>(record)->src, path);
    case REC_BAGGAGE_FILE: return SameFile(RecordData<BaggageFileData>(record)->src, path);
    case REC_FOOTFILE: return SameFile(RecordData<FootFileData>(record)->src, path);
    case REC_FRAME_FILE: return SameFile(RecordData<FrameFileData>(record)->src, path);
    case REC_WATERMARK: return SameFile(RecordData<WatermarkData>(record)->src, path);
    case REC_OUTPUT_FILENAME: return SameFile(RecordData<OutputFilenameData>(record)->src, path);
    case REC_STYLESHEET: {
      const auto* sheet = RecordData<StylesheetData>(record);
      return SameFile(sheet->src, path) || SameFile(sheet->exe, path);
    }
    case REC_LINKS: return SameFile(RecordData<LinksData>(record)->inc, path);
    // The whole value is compared, so a path that is only part of a longer value is not found.
    case REC_PARAMETER: return SameFile(RecordData<ParameterData>(record)->value, path);
    case REC_PRINT_PROP: return SameFile(RecordData<PrintPropData>(record)->value, path);
    case REC_ZEP_DOCUMENT: return SameFile(RecordData<ZepDocumentData>(record)->href, path);
    case REC_ZEP_SLAVEFILE: return SameFile(RecordData<ZepSlaveFileData>(record)->href, path);
    case REC_ZEP_HEADERFILE: return SameFile(RecordData<ZepHeaderFileData>(record)->href, path);
    case REC_ZEP_BAGGAGEFILE: return SameFile(RecordData<ZepBaggageFileData>(record)->href, path);
    case REC_ZEP_LINK: {
      const auto* link = RecordData<ZepLinkData>(record);
      return SameFile(link->show, path) || SameFile(link->hide, path) || SameFile(link->href, path);
    }
    // Besides its stored fields a picture answers for a page derived from its file: with map.gif
    // in file, a search for map.htm matches.
    case REC_ZEP_PICTURE: {
      const auto* picture = RecordData<ZepPictureData>(record);
      return SameFile(picture->file, path) || SameFile(picture->href, path) ||
             SameImageMapPage(picture, path);
    }
    case REC_ZEP_BUTTON: {
      const auto* button = RecordData<ZepButtonData>(record);
      return SameFile(button->up, path) || SameFile(button->over, path) ||
             SameFile(button->down, path) || SameFile(button->href, path);
    }
    case REC_ZEP_TABRULE: {
      std::string_view url = FieldText(RecordData<ZepTabRuleData>(record)->url);
      // Five is the length of the prefix: file:a.htm is compared as a.htm. Slashes that follow the
      // colon stay in the text.
      if (StartsWithNoCase(url, "file:")) url.remove_prefix(5);
      return EqualNoCase(url, path);
    }
    case REC_ZEP_PROJECT: return SameFile(RecordData<ZepProjectData>(record)->templatePath, path);
    case REC_HHBUTTONS: {
      const auto* buttons = RecordData<HhButtonsData>(record);
      return SameFile(buttons->url1, path) || SameFile(buttons->url2, path);
    }
    case REC_TSL_TOOLBAR: return SameFile(RecordData<TslToolbarData>(record)->href, path);
    case REC_TSL_TOC_TBAR: return SameFile(RecordData<TslTocTbarData>(record)->value, path);
    case REC_MENU_LAYOUT: {
      const auto* menu = RecordData<MenuLayoutData>(record);
      return SameFile(menu->img, path) || SameFile(menu->link.file, path);
    }
    case REC_PATHWAY: return SameFile(RecordData<PathwayData>(record)->src, path);
    case REC_ADD_PHOTO: {
      const std::string_view folder = FieldText(RecordData<AddPhotoData>(record)->dir);
      // The record names a folder, so a path matches by its beginning. The test for empty is
      // needed because an empty folder is the beginning of every path and would match them all.
      return !folder.empty() && StartsWithNoCase(path, folder);
    }
    default: return 0;
  }
}
