// The menu bar's records: menu-layout (the owner's root and its flat list
// of tables, items and separators) and menu-color. Each is written and
// read with one format; icon and file paths are stored with the path
// macros folded, so a project moves with its pictures.
#include <cstdio>
#include <cstring>

#include "common/files/buffered_file.h"
#include "common/records/record_tree_write.h"
#include "common/settings/settings.h"
#include "plugins/shared/plugin_records.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/menu_color_page_ids.h"
#include "plugins/navigation/modtoc/menu_layout_page_ids.h"
#include "plugins/navigation/modtoc/modtoc_records.h"

namespace modtoc {

namespace {

// WriteLayout passes its values and ReadLayout its destinations in exactly this order, so an
// attribute added or moved here has to be added or moved in both calls. The attributes topid,
// tgtid and topic have no fields of their own: they come out of the link's reserved bytes.
const RecordDescriptor kMenuLayoutDescriptor = {
    "menu-layout",
    "attr=\"%d\" text=\"%s\" img=\"%s\" type=\"%d\" topid=\"%d\" tgtid=\"%d\" topic=\"%s\" "
    "file=\"%s\" url=\"%s\" target=\"%s\"",
    REC_MENU_LAYOUT};
// WriteColors and ReadColors rely on this order in the same way; the six colours travel as
// hexadecimal numbers behind a literal #.
const RecordDescriptor kMenuColorDescriptor = {
    "menu-color",
    "attr=\"%d\" font=\"%s\" size=\"%d\" txtfore=\"#%X\" txtback=\"#%X\" selfore=\"#%X\" "
    "selback=\"#%X\" colhigh=\"#%X\" colshadow=\"#%X\"",
    REC_MENU_COLOR};

constexpr int32_t kMenuLayoutOrder = 508;
constexpr int32_t kMenuColorOrder = 509;
constexpr int32_t kMenuTableImage = 18;
constexpr int32_t kMenuItemImage = 19;

// The link selector keeps the kit's topic reference in the part of the
// link block modbase leaves alone: topic id, target id, topic title.
constexpr size_t kTopicIdAt = 0;
constexpr size_t kTargetIdAt = 4;
constexpr size_t kTopicAt = 8;
// The title gets whatever the two four-byte ids leave of the reserved block, so it starts at byte
// 8 and runs to the block's last byte.
constexpr size_t kTopicBytes = sizeof(LinkFields::reserved) - kTopicAt;

// Copies the bytes instead of casting the pointer, because a number at an offset in a byte block
// need not be aligned for int32_t. The caller keeps the offset plus four within the block.
int32_t ReservedNumber(const LinkFields& link, size_t at) {
  int32_t value = 0;
  memcpy(&value, link.reserved + at, sizeof value);
  return value;
}

void SetReservedNumber(LinkFields& link, size_t at, int32_t value) {
  memcpy(link.reserved + at, &value, sizeof value);
}

// RECM_VERIFY passes the record in the window parameter. For the page messages the same parameter
// is a real window, so this cast belongs to record messages alone.
RecordNode* RecordOf(HWND context) { return reinterpret_cast<RecordNode*>(context); }

const char* DocumentPath(const BufferedFile* file) { return file ? file->path : nullptr; }

// The look is derived from the kind bits in attr, so attr must be filled in before this runs.
// Separators fall to the default case and share the item picture. The container flag is only added
// here and is not cleared when the kind is another one.
void SetLayoutLook(RecordNode* record) {
  switch (MenuEntryKind(record)) {
    case MENU_ENTRY_ROOT:
      record->image = kModtocImage;
      record->flags |= RECORD_CONTAINER;
      break;
    case MENU_ENTRY_TABLE:
      record->image = kMenuTableImage;
      break;
    default:
      record->image = kMenuItemImage;
      break;
  }
}

// Any type other than REC_MENU_LAYOUT is built as a colour record. The size chosen here must
// belong to the struct that RecordData later reads from the record. The result can be null, which
// the callers check.
RecordNode* NewMenuRecord(int16_t type) {
  const bool layout = type == REC_MENU_LAYOUT;
  return tslplugin::NewRecord({type, layout ? RecordSize<MenuLayoutData>() : RecordSize<MenuColorData>(),
                               kModtocImage, layout ? kMenuLayoutOrder : kMenuColorOrder, 0});
}

// The paths are shortened in local copies, since the shortening works in place and the record in
// memory has to keep its full paths.
void WriteLayout(TagWriter* writer, const RecordNode* record) {
  const auto* d = RecordData<MenuLayoutData>(record);
  const char* documentPath = DocumentPath(writer->file);
  char img[sizeof d->img];
  char file[sizeof d->link.file];
  // One byte longer than the stored title and zeroed, so that a title filling its whole space in
  // the reserved block still ends in a zero.
  char topic[kTopicBytes + 1] = "";
  snprintf(img, sizeof img, "%s", d->img);
  snprintf(file, sizeof file, "%s", d->link.file);
  memcpy(topic, d->link.reserved + kTopicAt, kTopicBytes);
  ShortenPathMacros(documentPath, img, sizeof img);
  ShortenPathMacros(documentPath, file, sizeof file);
  if (!FormatXmlAttributes(writer->attributes, kTagAttributeBytes, kMenuLayoutDescriptor.format,
                           d->attr, d->text, img, d->link.kind, ReservedNumber(d->link, kTopicIdAt),
                           ReservedNumber(d->link, kTargetIdAt), topic, file, d->link.url,
                           d->link.target))
    FailCutAttributes(writer);
}

void ReadLayout(TagReader* reader, RecordNode* record) {
  auto* d = RecordData<MenuLayoutData>(record);
  int32_t topicId = 0;
  int32_t targetId = 0;
  char topic[kTopicBytes] = "";
  tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(reader->token, kMenuLayoutDescriptor.format, &d->attr, d->text,
                                                           sizeof d->text, d->img, sizeof d->img, &d->link.kind, &topicId,
                                                           &targetId, topic, sizeof topic, d->link.file, sizeof d->link.file,
                                                           d->link.url, sizeof d->link.url, d->link.target, sizeof d->link.target));
  SetReservedNumber(d->link, kTopicIdAt, topicId);
  SetReservedNumber(d->link, kTargetIdAt, targetId);
  // The whole array is copied, zeros behind the title included. MenuFileNames hashes the reserved
  // block and SameEntry compares it byte for byte, so leftover bytes there would make equal links
  // look different.
  memcpy(d->link.reserved + kTopicAt, topic, kTopicBytes);
  // Reported; each kept as written.
  (void)tslplugin::ExpandReadPath(reader, d->img, sizeof d->img);
  (void)tslplugin::ExpandReadPath(reader, d->link.file, sizeof d->link.file);
  // Comes last because the picture depends on the attr that was just parsed.
  SetLayoutLook(record);
}

void WriteColors(TagWriter* writer, const RecordNode* record) {
  const auto* d = RecordData<MenuColorData>(record);
  if (!FormatXmlAttributes(writer->attributes, kTagAttributeBytes, kMenuColorDescriptor.format,
                           d->attr, d->font, d->size, d->txtfore, d->txtback, d->selfore, d->selback,
                           d->colhigh, d->colshadow))
    FailCutAttributes(writer);
}

void ReadColors(TagReader* reader, RecordNode* record) {
  auto* d = RecordData<MenuColorData>(record);
  // Text destinations are followed by their buffer size, numbers by nothing; the argument list has
  // to keep that pattern as well as the order of the format.
  tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(reader->token, kMenuColorDescriptor.format, &d->attr, d->font,
                                                           sizeof d->font, &d->size, &d->txtfore, &d->txtback, &d->selfore,
                                                           &d->selback, &d->colhigh, &d->colshadow));
}

RecordNode* CreateMenuRecord(int16_t type, RecordNode* parent) {
  RecordNode* record = NewMenuRecord(type);
  if (!record) return nullptr;
  tslplugin::AppendPropertyTo(parent, record);
  if (type == REC_MENU_LAYOUT) {
    SetLayoutLook(record);
    return record;
  }
  // These starting values equal kDefaultColors in the scripts file, so a project with a fresh
  // colour record gets the same bar and the same file names as one with no record. Change both
  // together.
  auto* d = RecordData<MenuColorData>(record);
  d->attr = MENU_3D;
  snprintf(d->font, sizeof d->font, "Tahoma");
  d->size = 8;
  d->txtfore = d->txtback = d->selfore = d->selback = d->colhigh = d->colshadow = kNoColor;
  return record;
}

// Serves both record types. The parameters change meaning with the message: writing takes the
// writer and the record, reading takes the reader, creating takes the parent in lParam. What is
// not a record message goes to the page of the type.
INT_PTR MenuRecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  switch (message) {
    case RECM_WRITE: {
      auto* writer = reinterpret_cast<TagWriter*>(wParam);
      auto* record = reinterpret_cast<RecordNode*>(lParam);
      if (!writer || !record) return 0;
      if (type == REC_MENU_LAYOUT) {
        WriteLayout(writer, record);
      } else {
        WriteColors(writer, record);
      }
      return 0;
    }
    case RECM_READ: {
      auto* reader = reinterpret_cast<TagReader*>(wParam);
      RecordNode* record = NewMenuRecord(type);
      // With no reader or no token there is nothing to parse, and the new record is handed back as
      // it was made; if making it failed, the answer is null.
      if (!record || !reader || !reader->token) return reinterpret_cast<INT_PTR>(record);
      if (type == REC_MENU_LAYOUT) {
        ReadLayout(reader, record);
      } else {
        ReadColors(reader, record);
      }
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(
          CreateMenuRecord(type, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      if (type == REC_MENU_LAYOUT && RecordOf(context)) SetLayoutLook(RecordOf(context));
      return 0;
    default: {
      INT_PTR result = 0;
      // The page's return value only says whether it took the message; the answer itself comes
      // back through result, which stays 0 unless the page sets it.
      if (type == REC_MENU_LAYOUT && MenuLayoutPageMessage(context, message, wParam, lParam, &result)) {
        return result;
      }
      if (type == REC_MENU_COLOR && MenuColorPageMessage(context, message, lParam, &result)) {
        return result;
      }
      return 0;
    }
  }
}

}  // namespace

void RegisterMenuRecords() {
  tslplugin::RegisterRecordType(REC_MENU_LAYOUT, IDD_MENU_LAYOUT, DoMenuLayoutMsgs,
                                &kMenuLayoutDescriptor);
  tslplugin::RegisterRecordType(REC_MENU_COLOR, IDD_MENU_COLOR, DoMenuColorMsgs,
                                &kMenuColorDescriptor);
}

// The record comes back unlinked, and the caller has to append it to a parent. The look is set
// after the copy because it reads the copied attr.
RecordNode* NewMenuLayoutEntry(const MenuLayoutData& entry) {
  RecordNode* record = NewMenuRecord(REC_MENU_LAYOUT);
  if (!record) return nullptr;
  memcpy(RecordData<MenuLayoutData>(record), &entry, sizeof entry);
  SetLayoutLook(record);
  return record;
}

// The kind is only part of attr, so the masked value, not attr itself, is what can be compared
// with the MENU_ENTRY constants. The entry must not be null.
int32_t MenuEntryKind(const RecordNode* entry) {
  return RecordData<MenuLayoutData>(entry)->attr & kMenuEntryKindMask;
}

// Looks at direct children only, which is enough because tables stand in the flat list beside
// their items. A null or empty layout has no table.
bool HasMenuTable(const RecordNode* layout) {
  if (!layout) return false;
  for (const RecordNode* entry = layout->child; entry; entry = entry->next) {
    if (MenuEntryKind(entry) == MENU_ENTRY_TABLE) return true;
  }
  return false;
}

}  // namespace modtoc

extern "C" {

// The message parameters do not name the record type, so each type has its own entry point that
// adds it.
INT_PTR CALLBACK DoMenuLayoutMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return modtoc::MenuRecordMessage(REC_MENU_LAYOUT, context, message, wParam, lParam);
}

INT_PTR CALLBACK DoMenuColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return modtoc::MenuRecordMessage(REC_MENU_COLOR, context, message, wParam, lParam);
}

}  // extern "C"
