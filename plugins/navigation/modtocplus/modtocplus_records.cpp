// modtocplus's record types and their record messages. Each type's
// attribute list is written and read with one format, so the two never
// disagree.
#include "plugins/navigation/modtocplus/modtocplus_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/files/buffered_file.h"
#include "common/helpdata/color_text.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "common/text/string_resource.h"
#include "plugins/shared/engine_settings_records.h"
#include "plugins/navigation/modtocplus/contents_pages.h"
#include "plugins/navigation/modtocplus/modtocplus_string_ids.h"

namespace modtocplus {

namespace {

// Turns the five property record types into attribute text and back, gives new records their
// defaults and repairs loaded ones. The exported procedures at the end each bind one record type
// and pass into RecordMessage, which handles verification itself and hands other messages to the
// shared engine with kRecords. That table leads back here through WriteAttributes, ReadAttributes,
// SetDefaults and PageMessage. The functions that receive a record choose its data struct by
// record->type, so a new type needs a case in each as well as an entry in kTypes. The label record
// also draws on string resources through ApplyTocLanguage.
const RecordDescriptor kTabsDescriptor = {
    "tsl-tabs", "face=\"%s\" size=\"%d\" color=\"#%X\" attrib=\"#%X\"", REC_TSL_TABS};
const RecordDescriptor kJTabsDescriptor = {
    "tsl-jtabs", "face=\"%s\" size=\"%d\" color=\"#%X\" attrib=\"#%X\"", REC_TSL_JTABS};
// The placeholders follow the argument lists in WriteAttributes and ReadAttributes: lang, the
// thirteen labels, then base. Inserting or moving an attribute here means changing both lists in
// the same way.
const RecordDescriptor kLangDescriptor = {
    "tsl-lang",
    "lang=\"%d\" tc=\"%s\" tf=\"%s\" ti=\"%s\" tt=\"%s\" bo=\"%s\" bc=\"%s\" bs=\"%s\" bt=\"%s\" "
    "ba=\"%s\" be=\"%s\" br=\"%s\" bf=\"%s\" bi=\"%s\" base=\"%s\"",
    REC_TSL_LANG};
const RecordDescriptor kDhtmlOptionsDescriptor = {
    "dhtml-options", "contents=\"%s\" find=\"%s\" index=\"%s\" found=\"%s\" attrib=\"#%X\"",
    REC_DHTML_OPTIONS};
const RecordDescriptor kDhtmlColorDescriptor = {
    "dhtml-color", "txtfore=\"#%X\" selfore=\"#%X\" selback=\"#%X\" ovrfore=\"#%X\"",
    REC_DHTML_COLOR};

// Each entry ties a record type to its data size, its message procedure and its descriptor. Both
// tabs types store a TslTabsData but keep separate descriptors and procedures.
const tslplugin::RecordTypeInfo kTypes[] = {
    {{REC_TSL_TABS, RecordSize<TslTabsData>(), kModtocplusImage, 452, 0}, 4101, DoTslTabsMsgs, &kTabsDescriptor},
    {{REC_TSL_JTABS, RecordSize<TslTabsData>(), kModtocplusImage, 451, 0}, 4106, DoTslJTabsMsgs, &kJTabsDescriptor},
    {{REC_TSL_LANG, RecordSize<TslLangData>(), kModtocplusImage, 453, 0}, 4105, DoTslLangMsgs, &kLangDescriptor},
    {{REC_DHTML_OPTIONS, RecordSize<DhtmlOptionsData>(), kModtocplusImage, 461, 0}, 4103, DoDhtmlOptionMsgs, &kDhtmlOptionsDescriptor},
    {{REC_DHTML_COLOR, RecordSize<DhtmlColorData>(), kModtocplusImage, 462, 0}, 4104, DoDhtmlColorMsgs, &kDhtmlColorDescriptor},
};

// Used both for new records and to replace an empty face in VerifyRecord.
constexpr char kDefaultTabFace[] = "MS Sans Serif";

// Anything other than REC_TSL_TABS gets the jtabs descriptor, so callers must have narrowed the
// type to the two tabs types first, as the case labels do.
const RecordDescriptor& TabsDescriptorOf(int16_t type) {
  return type == REC_TSL_TABS ? kTabsDescriptor : kJTabsDescriptor;
}

// Cuts text that doesn't fit and still terminates it, provided size is at least 1; a null text
// gives an empty string.
void CopyText(char* out, size_t size, const char* text) {
  snprintf(out, size, "%s", text ? text : "");
}

// The thirteen label fields in the table's order.
char* const* LabelFields(TslLangData* d, char* (&fields)[13]) {
  // The order must match the labels in the language strings, because ApplyTocLanguage fills the
  // fields by position alone. The code base is left out since no language supplies it.
  char* list[13] = {d->tc, d->tf, d->ti, d->tt, d->bo, d->bc, d->bs,
                    d->bt, d->ba, d->be, d->br, d->bf, d->bi};
  // Copies the pointers, not the label text, so writing through fields changes the record itself.
  memcpy(fields, list, sizeof list);
  return fields;
}

// The arguments are variadic, so their order and types must agree with the descriptor's
// placeholders.
int WriteAttributes(char* out, size_t size, const RecordNode* record, const char*) {
  switch (record->type) {
    case REC_TSL_TABS:
    case REC_TSL_JTABS: {
      const auto* d = RecordData<TslTabsData>(record);
      return FormatXmlAttributes(out, size, TabsDescriptorOf(record->type).format, d->face, d->size,
                                 d->color, d->attrib);
    }
    case REC_TSL_LANG: {
      const auto* d = RecordData<TslLangData>(record);
      return FormatXmlAttributes(out, size, kLangDescriptor.format, d->lang, d->tc, d->tf, d->ti, d->tt,
                                 d->bo, d->bc, d->bs, d->bt, d->ba, d->be, d->br, d->bf, d->bi, d->base);
    }
    case REC_DHTML_OPTIONS: {
      const auto* d = RecordData<DhtmlOptionsData>(record);
      return FormatXmlAttributes(out, size, kDhtmlOptionsDescriptor.format, d->contents, d->find,
                                 d->index, d->found, d->attrib);
    }
    case REC_DHTML_COLOR: {
      const auto* d = RecordData<DhtmlColorData>(record);
      return FormatXmlAttributes(out, size, kDhtmlColorDescriptor.format, d->txtfore, d->selfore,
                                 d->selback, d->ovrfore);
    }
    default:
      // An unknown type yields an empty attribute list and still counts as success, so out must
      // have room for the terminator.
      out[0] = 0;
      return 1;
  }
}

// Mirrors WriteAttributes: each text placeholder takes a buffer followed by its size, each number
// or colour just a pointer. The sizes bound the text taken from the file to the record's fields.
int ReadAttributes(RecordNode* record, const char* values) {
  switch (record->type) {
    case REC_TSL_TABS:
    case REC_TSL_JTABS: {
      auto* d = RecordData<TslTabsData>(record);
      return ParseXmlAttributesBounded(values, TabsDescriptorOf(record->type).format, d->face, sizeof d->face,
                                       &d->size, &d->color, &d->attrib);
    }
    case REC_TSL_LANG: {
      auto* d = RecordData<TslLangData>(record);
      return ParseXmlAttributesBounded(values, kLangDescriptor.format, &d->lang, d->tc, sizeof d->tc, d->tf,
                                       sizeof d->tf, d->ti, sizeof d->ti, d->tt, sizeof d->tt, d->bo,
                                       sizeof d->bo, d->bc, sizeof d->bc, d->bs, sizeof d->bs, d->bt,
                                       sizeof d->bt, d->ba, sizeof d->ba, d->be, sizeof d->be, d->br,
                                       sizeof d->br, d->bf, sizeof d->bf, d->bi, sizeof d->bi, d->base,
                                       sizeof d->base);
    }
    case REC_DHTML_OPTIONS: {
      auto* d = RecordData<DhtmlOptionsData>(record);
      return ParseXmlAttributesBounded(values, kDhtmlOptionsDescriptor.format, d->contents,
                                       sizeof d->contents, d->find, sizeof d->find, d->index,
                                       sizeof d->index, d->found, sizeof d->found, &d->attrib);
    }
    case REC_DHTML_COLOR: {
      auto* d = RecordData<DhtmlColorData>(record);
      return ParseXmlAttributesBounded(values, kDhtmlColorDescriptor.format, &d->txtfore, &d->selfore,
                                       &d->selback, &d->ovrfore);
    }
    default:
      return 1;
  }
}

void SetDefaults(RecordNode* record, const RecordNode*) {
  switch (record->type) {
    case REC_TSL_TABS:
    case REC_TSL_JTABS: {
      auto* d = RecordData<TslTabsData>(record);
      d->attrib = TABS_FIND | TABS_INDEX | TABS_SINGLE_INDEX_TOPIC;
      CopyText(d->face, sizeof d->face, kDefaultTabFace);
      d->size = 9;
      d->color = kNoColor;
      break;
    }
    case REC_TSL_LANG: {
      auto* d = RecordData<TslLangData>(record);
      d->lang = 1;
      // Needs lang set first, since it picks the string by that number.
      ApplyTocLanguage(d);
      // The language strings hold no code base, so it gets its own default.
      CopyText(d->base, sizeof d->base, ".");
      break;
    }
    case REC_DHTML_OPTIONS: {
      auto* d = RecordData<DhtmlOptionsData>(record);
      d->attrib = DHTML_TOOLBAR;
      CopyText(d->contents, sizeof d->contents, "Contents");
      CopyText(d->find, sizeof d->find, "Find");
      CopyText(d->index, sizeof d->index, "Index");
      CopyText(d->found, sizeof d->found, "Topics found");
      break;
    }
    case REC_DHTML_COLOR: {
      auto* d = RecordData<DhtmlColorData>(record);
      d->txtfore = 0;
      d->selfore = kNoColor;
      d->selback = kNoColor;
      // A COLORREF keeps red in its low byte, so this red is the number 0xFF, not 0xFF0000.
      d->ovrfore = RGB(255, 0, 0);
      break;
    }
    default:
      break;
  }
}

// A loaded record is brought within what its page could have given: a tab
// font of a size the combo offers and a face (an empty face would leave
// the control to a font of its own); a language of the table, whose labels
// are the table's (the page edits labels only for the custom language), and
// an unknown language taken as the custom one, which keeps its labels.
void VerifyRecord(RecordNode* record) {
  switch (record->type) {
    case REC_TSL_TABS:
    case REC_TSL_JTABS: {
      auto* d = RecordData<TslTabsData>(record);
      // The casts give all three arguments one type, which std::clamp needs to deduce its template
      // parameter. A size of 0 becomes kSmallestTabFont.
      d->size = std::clamp(d->size, static_cast<int32_t>(kSmallestTabFont), static_cast<int32_t>(kLargestTabFont));
      if (!d->face[0]) CopyText(d->face, sizeof d->face, kDefaultTabFace);
      break;
    }
    case REC_TSL_LANG: {
      auto* d = RecordData<TslLangData>(record);
      // Must come before the labels are applied: a lang of -1 becomes 0, and ApplyTocLanguage then
      // returns without touching the labels.
      if (d->lang < 0 || d->lang >= kTocLanguages) d->lang = 0;
      ApplyTocLanguage(d);
      break;
    }
    default:
      break;
  }
}

// Plain property records of the contents frame: no panes, no target window.
const tslplugin::EngineRecords kRecords = {
    kTypes,
    0,
    {},
    {},
    0,
    0,
    WriteAttributes,
    ReadAttributes,
    SetDefaults,
    PageMessage,
};

// For RECM_VERIFY the page argument carries a record pointer instead of a window, so it must be
// caught before the engine sees it. Verification goes by the record's own type, not by the type
// argument.
INT_PTR RecordMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RECM_VERIFY) {
    if (page) VerifyRecord(reinterpret_cast<RecordNode*>(page));
    return 0;
  }
  return tslplugin::EngineRecordMessage(kRecords, type, page, message, wParam, lParam);
}

}  // namespace

// Does nothing until the callback table is set, which is why the EXTM_INIT handlers call SetTable
// first.
void RegisterRecordTypes(std::initializer_list<int16_t> types) {
  if (Table()) tslplugin::RegisterRecordTypes(kRecords, types);
}

void ApplyTocLanguage(TslLangData* language) {
  if (language->lang < 1 || language->lang >= kTocLanguages) return;
  // Starts empty so that, if no string is loaded, no separator is found and the labels stay as
  // they are.
  char text[512] = "";
  LoadStringUtf8(Instance(), IDS_MODTOCPLUS_LANGUAGES + language->lang, text, sizeof text);
  char* fields[13];
  LabelFields(language, fields);
  // The first field is the language's name.
  const char* cursor = strchr(text, '|');
  // With "X|Contents|Find", cursor starts at the first bar; tc becomes "Contents", tf becomes
  // "Find", and the missing next bar ends the loop, leaving the remaining labels unchanged.
  for (char* field : fields) {
    if (!cursor) break;
    ++cursor;
    const char* end = strchr(cursor, '|');
    const size_t length = end ? static_cast<size_t>(end - cursor) : strlen(cursor);
    // Leaves one byte for the terminator, which memcpy doesn't add.
    const size_t kept = length < kLangLabelBytes - 1 ? length : kLangLabelBytes - 1;
    memcpy(field, cursor, kept);
    field[kept] = 0;
    // Rests on the bar before the next label, or is null after the last one.
    cursor = end;
  }
}

}  // namespace modtocplus

using modtocplus::RecordMessage;

extern "C" {

// Has the dialog procedure signature, as the property page uses it directly; the record type is
// fixed here because the message doesn't carry it.
INT_PTR CALLBACK DoTslTabsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_TSL_TABS, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoTslJTabsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_TSL_JTABS, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoTslLangMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_TSL_LANG, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoDhtmlOptionMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_DHTML_OPTIONS, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoDhtmlColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_DHTML_COLOR, context, message, wParam, lParam);
}

}  // extern "C"
