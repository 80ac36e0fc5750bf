// The record messages of the print settings: write, read, create with
// defaults, verify and label. A file property's value is kept in the
// project file with its folder folded into a path macro, so a project
// moves between machines with the program folder.
#include "plugins/output/modprint/print_records.h"

#include <commctrl.h>

#include "common/files/buffered_file.h"
#include "common/records/record_tree_write.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "common/text/string_resource.h"
#include "plugins/output/modprint/print_ids.h"
#include "plugins/shared/plugin_records.h"
#include "interfaces/record_flags.h"

namespace modprint {

namespace {

const RecordDescriptor kPageDescriptor = {"print-page", nullptr, REC_PRINT_PAGE};
// Writing and reading share this format, so the order of its fields has to match the arguments in
// both WriteAttributes and ReadRecord.
const RecordDescriptor kLayoutDescriptor = {
    "print-layout", "template=\"%s\" see=\"%s\" page=\"%s\" seepage=\"%s\"", REC_PRINT_LAYOUT};
const RecordDescriptor kPropDescriptor = {"print-prop", "flags=\"#%X\" name=\"%s\" value=\"%s\"",
                                          REC_PRINT_PROP};

// Ties each record type to its data size, dialog template, procedure and tag descriptor.
// RegisterPrintRecords and NewPrintRecord both work from this table, so a new type needs a row
// here before it can be registered or made.
const tslplugin::RecordTypeInfo kTypes[] = {
    {{REC_PRINT_PAGE, RecordSize<PrintPageData>(), 46, 350, RECORD_FIXED}, IDD_PRINT_WINDOW, DoPrintWindowMsgs, &kPageDescriptor},
    {{REC_PRINT_LAYOUT, RecordSize<PrintLayoutData>(), 40, 351, 0}, IDD_PRINT_LAYOUT, DoPrintLayoutMsgs, &kLayoutDescriptor},
    {{REC_PRINT_PROP, RecordSize<PrintPropData>(), 40, 352, 0}, IDD_PRINT_PROPERTIES, DoPrintPropMsgs, &kPropDescriptor},
};

const char* DocumentPathOf(const BufferedFile* file) { return file ? file->path : ""; }

void WriteAttributes(TagWriter* writer, RecordNode* record) {
  char* out = writer->attributes;
  // A page has no format of its own, so this empty text is its whole attribute list.
  out[0] = 0;
  if (record->type == REC_PRINT_LAYOUT) {
    const auto* d = RecordData<PrintLayoutData>(record);
    if (!FormatXmlAttributes(out, kTagAttributeBytes, kLayoutDescriptor.format, d->templateName, d->see,
                             d->page, d->seePage))
      FailCutAttributes(writer);
  } else if (record->type == REC_PRINT_PROP) {
    auto* d = RecordData<PrintPropData>(record);
    // A file's value is written with its folder folded into a macro; the
    // record keeps the path it had.
    char value[sizeof d->value];
    memcpy(value, d->value, sizeof value);
    if (record->flags & VALUE_IS_PATH) ShortenPathMacros(DocumentPathOf(writer->file), value, sizeof value);
    if (!FormatXmlAttributes(out, kTagAttributeBytes, kPropDescriptor.format, record->flags, d->name,
                             value))
      FailCutAttributes(writer);
  }
}

// Without a reader the answer is a new record with nothing parsed into it; the layout's default
// words are not filled in here.
RecordNode* ReadRecord(int16_t type, const TagReader* reader) {
  RecordNode* record = NewPrintRecord(type);
  if (!record || !reader) return record;
  const char* values = reader->token;
  if (type == REC_PRINT_LAYOUT) {
    auto* d = RecordData<PrintLayoutData>(record);
    tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(values, kLayoutDescriptor.format, d->templateName,
                                                             sizeof d->templateName, d->see, sizeof d->see, d->page,
                                                             sizeof d->page, d->seePage, sizeof d->seePage));
  } else if (type == REC_PRINT_PROP) {
    auto* d = RecordData<PrintPropData>(record);
    uint32_t flags = 0;
    // Each text is followed by the size of its field, the number by none. The flags have to be
    // known before the value is expanded, since they say whether it is a path at all.
    tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(values, kPropDescriptor.format, &flags, d->name, sizeof d->name,
                                                             d->value, sizeof d->value));
    record->flags = flags;
    if (flags & VALUE_IS_PATH) (void)tslplugin::ExpandReadPath(reader, d->value, sizeof d->value);  // reported
  }
  return record;
}

std::string LoadText(UINT id) { return LoadModuleString(id); }

// Cuts a text that is too long: a field of 32 bytes takes 31 and the closing zero.
void CopyText(char* field, size_t size, const std::string& text) {
  lstrcpynA(field, text.c_str(), static_cast<int>(size));
}

void SetLayoutDefaults(RecordNode* record) {
  auto* d = RecordData<PrintLayoutData>(record);
  CopyText(d->templateName, sizeof d->templateName, LoadText(IDS_DEFAULT_TEMPLATE));
  CopyText(d->see, sizeof d->see, LoadText(IDS_SEE));
  CopyText(d->page, sizeof d->page, LoadText(IDS_ON_PAGE));
  CopyText(d->seePage, sizeof d->seePage, LoadText(IDS_SEE_PAGE));
}

// "name,E:text" or "name,F:file"; false for a text of another form.
bool ParseDefaultProperty(const std::string& text, RecordNode* prop) {
  // In "Logo,F:logo.gif" the comma is at 4, the kind at 5, the colon at 6 and the value starts at
  // 7. The first comma ends the name, so a value may hold commas but a name may not. "Logo,E:"
  // passes with an empty value. On false, prop is left unchanged.
  const size_t comma = text.find(',');
  if (comma == std::string::npos || comma + 2 >= text.size() || text[comma + 2] != ':') return false;
  const char kind = text[comma + 1];
  if (kind != 'E' && kind != 'F') return false;
  auto* d = RecordData<PrintPropData>(prop);
  CopyText(d->name, sizeof d->name, text.substr(0, comma));
  std::string value = text.substr(comma + 3);
  // A file is given relative to the print templates folder. The flag makes WriteAttributes fold
  // the resulting path into a macro and ReadRecord expand it again.
  if (kind == 'F') {
    value = tslplugin::ProgramFile(std::string(tsl::runtime::kPrintTemplatesFolder) + "\\" + value);
    prop->flags |= VALUE_IS_PATH;
  }
  CopyText(d->value, sizeof d->value, value);
  return true;
}

// The list record with the eight default properties as its children. The
// host's AppendProperty clears a record's child link, so the list is
// attached to its owner before it is filled.
RecordNode* AppendPropertyList(RecordNode* owner) {
  RecordNode* list = NewPrintRecord(REC_PRINT_PROP);
  if (!list) return nullptr;
  // The list and its rows share one record type; this flag marks the list.
  list->flags = kPrintPropList;
  if (owner) tslplugin::AppendPropertyTo(owner, list);
  for (UINT id = IDS_FIRST_PROPERTY; id < IDS_FIRST_PROPERTY + IDS_PROPERTY_COUNT; ++id) {
    RecordNode* prop = NewPrintRecord(REC_PRINT_PROP);
    // A record that cannot be made ends the list with the rows so far. A malformed text costs just
    // its own row, which is freed directly because it is not linked yet.
    if (!prop) break;
    if (!ParseDefaultProperty(LoadText(id), prop)) {
      Table()->FreeMemory(prop);
      continue;
    }
    Table()->AppendToLinkedList(&list->child, list, prop, nullptr);
  }
  return list;
}

RecordNode* CreateRecord(int16_t type, RecordNode* parent) {
  RecordNode* record = nullptr;
  if (type == REC_PRINT_LAYOUT) {
    record = NewPrintRecord(type);
    if (record) SetLayoutDefaults(record);
  } else if (type == REC_PRINT_PROP) {
    // Returns at once because the list is already attached to parent; appending it again below
    // would clear its child link and lose the rows.
    return AppendPropertyList(parent);
  } else if (type == REC_PRINT_PAGE) {
    record = CreateDefaultPrintRecords();
    // A page goes among the parent's children, whereas a layout or a property list is attached as
    // a property.
    if (record && parent) Table()->AppendToLinkedList(&parent->child, parent, record, nullptr);
    return record;
  }
  if (record && parent) tslplugin::AppendPropertyTo(parent, record);
  return record;
}

void Label(UINT id, LPARAM info) {
  auto* display = reinterpret_cast<NMTVDISPINFOA*>(info);  // ansi: record text request
  if (!display || !display->item.pszText) return;
  LoadStringUtf8(Instance(), id, display->item.pszText, display->item.cchTextMax);
}

}  // namespace

// These messages arrive through the dialog procedures, so context, typed as a window, carries a
// record here, and RECM_VERIFY is the one case that uses it. Reading and creating answer with the
// record's pointer, null when none was made.
INT_PTR PrintRecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<RecordNode*>(context);
  switch (message) {
    case RECM_WRITE:
      // The writer hands the record in lParam.
      if (lParam && wParam)
        WriteAttributes(reinterpret_cast<TagWriter*>(wParam), reinterpret_cast<RecordNode*>(lParam));
      return 0;
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadRecord(type, reinterpret_cast<TagReader*>(wParam)));
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(CreateRecord(type, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      if (type == REC_PRINT_PAGE && record) {
        tslplugin::EnsureRecordUnder(record, REC_PRINT_LAYOUT);
        tslplugin::EnsureRecordUnder(record, REC_PRINT_PROP);
      }
      return 0;
    case RECM_GETLABEL:
      // The answer 1 says a label was supplied; the other types answer 0.
      if (type == REC_PRINT_PAGE) {
        Label(IDS_PAGE_LABEL, lParam);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

// The dialog procedures ask this before anything else. The list has to match the switch in
// PrintRecordMessage: a message handled there but missing here would reach the dialog code, with a
// record where it expects a window.
bool IsPrintRecordMessage(UINT message) {
  return message == RECM_WRITE || message == RECM_READ || message == RECM_CREATE ||
         message == RECM_VERIFY || message == RECM_GETLABEL;
}

void RegisterPrintRecords() { tslplugin::RegisterRecordTypes(kTypes); }

RecordNode* NewPrintRecord(int16_t type) { return tslplugin::NewRecordOf(kTypes, type); }

// The caller owns the page. If the layout cannot be made, the page is still returned with its
// property list, which AppendPropertyList attaches itself.
RecordNode* CreateDefaultPrintRecords() {
  RecordNode* page = NewPrintRecord(REC_PRINT_PAGE);
  if (!page) return nullptr;
  if (RecordNode* layout = NewPrintRecord(REC_PRINT_LAYOUT)) {
    SetLayoutDefaults(layout);
    tslplugin::AppendPropertyTo(page, layout);
  }
  AppendPropertyList(page);
  return page;
}

RecordNode* PrintLayoutOf(RecordNode* page) {
  return tslplugin::FindPropertyOf(page, REC_PRINT_LAYOUT);
}

// Finds the list record, not a row: the list is attached to the page, and the rows are the list's
// children.
RecordNode* PrintPropertiesOf(RecordNode* page) {
  return tslplugin::FindPropertyOf(page, REC_PRINT_PROP);
}

}  // namespace modprint
