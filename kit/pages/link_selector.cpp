// The link selector's slots in the kit's table. The selector never keeps a
// link in the host record: it finds (or, the first time, makes) the zeplink
// the record's link block names and edits that.
#include "kit/pages/link_selector.h"

#include <cstring>
#include <string>

#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"
#include "common/controls/edit_fields.h"
#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"
#include "convert/reader/tag_values.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "interfaces/page_messages.h"

namespace kit {

namespace {

// Lets the link selector in a host dialog edit a zeplink of the open project, with the host's link
// block holding only the zeplink's id. InitZepLinkControls fills the combos and has to run before
// ShowZepLinkControls, which finds or creates the zeplink and selects its values.
// HandleZepLinkCommand then follows the author's actions and ReadZepLinkControls writes the final
// state back, both marking the project dirty when a value differs. ResolveZepLinkTarget has the
// build write the link into a temporary element and reads the href and target from it. The kit's
// table is how callers reach these functions.
constexpr int kKindCombo = 0, kLabel = 1, kTopicField = 2, kFileField = 3, kUrlField = 4, kTargetCombo = 6;
constexpr int kTextLimit = 260;
constexpr int kTopicLimit = 128;
// What a resolved link gives its caller: an href and a target window name.
constexpr int kHrefBytes = 261, kTargetBytes = 33;
// The link block's kinds when the kit first meets it.
constexpr int32_t kBlockUrl = 1, kBlockFile = 2;

HWND Control(HWND dialog, int base, int offset) { return GetDlgItem(dialog, base + offset); }

// The slot may be empty, in which case the change is kept but nothing is flagged.
void MarkDirty() {
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
}

// The id lies in the block's reserved bytes; copying it with memcpy avoids relying on their type
// or alignment. SetBlockLinkId writes it the same way.
int32_t BlockLinkId(const LinkFields* link) {
  int32_t id;
  memcpy(&id, link->reserved, sizeof(id));
  return id;
}

void SetBlockLinkId(LinkFields* link, int32_t id) { memcpy(link->reserved, &id, sizeof(id)); }

// The selector offers three kinds only, so a kind other than file or URL is shown as the topic
// entry.
int EntryOfKind(uint32_t kind) { return kind == ZEPLINK_FILE ? 1 : kind == ZEPLINK_URL ? 2
                                                                                       : 0; }
// Entry 0 and CB_ERR both give a text topic. The numbers must match the order in which
// InitZepLinkControls adds the strings.
uint32_t KindOfEntry(LRESULT entry) { return entry == 1 ? ZEPLINK_FILE : entry == 2 ? ZEPLINK_URL
                                                                                    : ZEPLINK_TOPIC_TEXT; }

// Only the kind bits are replaced, so flags such as ZEPLINK_OF_SETTING stay set.
void SetKind(ZepLinkData* data, uint32_t kind) { data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | kind; }

// The target an entry of the target combo stands for: none for entry 0.
RecordNode* TargetOfEntry(HWND combo, LRESULT entry) {
  // Covers CB_ERR (-1) as well as entry 0, which is added without a record as its item data.
  if (entry <= 0) return nullptr;
  return reinterpret_cast<RecordNode*>(SendMessageA(combo, CB_GETITEMDATA, entry, 0));
}

// No target is kept as the project's hidden "<<none>>" target, as new
// field records keep it; a link without any target counts the same.
bool IsNoTarget(const KitContext& kit, RecordNode* target) { return !target || target == NoneTarget(OpenProject(kit)); }

// Stores the combo's choice in the zeplink. With nothing selected, the link keeps its target.
void ApplyTarget(const KitContext& kit, HWND dialog, int base, ZepLinkData* data) {
  HWND combo = Control(dialog, base, kTargetCombo);
  const LRESULT entry = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (entry == CB_ERR) return;
  RecordNode* target = TargetOfEntry(combo, entry);
  // The link may hold null or the hidden target while the combo gives null for both. Without this
  // test, a link that already has the hidden target would be marked dirty though nothing changed.
  if (!target && IsNoTarget(kit, data->target)) return;
  if (target != data->target) {
    data->target = target ? target : NoneTarget(OpenProject(kit));
    MarkDirty();
  }
}

// Leaves exactly one of the three fields visible, as they serve the same purpose for different
// kinds. CB_ERR falls to the topic field, in line with KindOfEntry.
void ShowFieldOfEntry(HWND dialog, int base, LRESULT entry) {
  ShowWindow(Control(dialog, base, kTopicField), entry != 1 && entry != 2 ? SW_SHOW : SW_HIDE);
  ShowWindow(Control(dialog, base, kFileField), entry == 1 ? SW_SHOW : SW_HIDE);
  ShowWindow(Control(dialog, base, kUrlField), entry == 2 ? SW_SHOW : SW_HIDE);
  char label[64];
  LoadKitString(entry == 1 ? IDS_LABEL_FILE_FIELD : entry == 2 ? IDS_LABEL_URL_FIELD
                                                               : IDS_LABEL_TOPIC_FIELD,
                label,
                sizeof(label));
  tsl::SetWindowTextUtf8(Control(dialog, base, kLabel), label);
}

// An element of the build's own pool, as the build's services expect.
RecordNode* NewScratchElement(const char* name) {
  // The node and its tag data share one block of memory, cleared before use so that links and
  // values start out empty. The result is null when the slot is unset or the allocation fails;
  // otherwise the caller must release the element through the table, as ResolveZepLinkTarget does.
  constexpr unsigned kBytes = sizeof(RecordNode) + sizeof(TagRecord);
  auto* element = g_table.AllocateMemory ? static_cast<RecordNode*>(g_table.AllocateMemory(kBytes)) : nullptr;
  if (!element) return nullptr;
  memset(element, 0, kBytes);
  element->type = REC_TAG;
  lstrcpynA(RecordData<TagRecord>(element)->name, name, sizeof(TagRecord::name));
  return element;
}

// Shared by the file and URL fields, which both edit href. Filling a field from href can itself
// raise EN_CHANGE; the comparison keeps that from marking the project dirty.
void ApplyText(HWND field, ZepLinkData* data) {
  char text[sizeof(data->href)] = "";
  tsl::CopyUtf8Into(tsl::WindowTextUtf8(field), text);
  if (!EqualNoCase(text, data->href)) {
    SetField(data->href, sizeof(data->href), text);
    MarkDirty();
  }
}

}  // namespace

// Walks the project's links for the id in the block. The result is null for a null block, without
// an open project, or when no link has that id, which is how ShowZepLinkControls recognises a
// block that needs a new zeplink.
RecordNode* ZepLinkOf(const KitContext& kit, const LinkFields* link) {
  ZepProjectData* project = OpenProjectData(kit);
  if (!link || !project) return nullptr;
  const int32_t id = BlockLinkId(link);
  for (RecordNode* record = FirstChildOf(project->links); record; record = record->next) {
    if (record->type == REC_ZEP_LINK && RecordData<ZepLinkData>(record)->id == id) return record;
  }
  return nullptr;
}

void TSL_API InitZepLinkControls(HWND dialog, int base) {
  const KitContext& kit = Kit();
  SendMessageA(Control(dialog, base, kTopicField), EM_LIMITTEXT, kTopicLimit, 0);
  SendMessageA(Control(dialog, base, kFileField), EM_LIMITTEXT, kTextLimit, 0);
  SendMessageA(Control(dialog, base, kUrlField), EM_LIMITTEXT, kTextLimit, 0);
  HWND kinds = Control(dialog, base, kKindCombo);
  // This order fixes the entry numbers that EntryOfKind and KindOfEntry use: topic 0, file 1, URL
  // 2.
  for (UINT id : {IDS_LINK_KIND_TOPIC, IDS_LINK_KIND_FILE, IDS_LINK_KIND_URL}) {
    char text[64];
    LoadKitString(id, text, sizeof(text));
    tsl::AddComboText(kinds, text);
  }
  // Entry 0 is always "no target": the project's own "<<none>>" need not
  // sort first ("_blank" or a name beginning with a digit can come before it).
  HWND targets = Control(dialog, base, kTargetCombo);
  char none[64];
  LoadKitString(IDS_TARGET_NONE, none, sizeof(none));
  tsl::AddComboText(targets, none);
  ZepProjectData* project = OpenProjectData(kit);
  RecordNode* noneTarget = NoneTarget(OpenProject(kit));
  for (RecordNode* target = FirstChildOf(project ? project->targets : nullptr); target; target = target->next) {
    // Entry 0 already stands for this target, so listing it again would offer the same choice
    // twice.
    if (target == noneTarget) continue;
    const char* name = RecordData<ZepTargetData>(target)->name;
    const LRESULT entry = tsl::AddComboText(targets, name);
    // The record travels with its entry, so TargetOfEntry needs no lookup by name. The index comes
    // from the insertion itself and not from a counter, which would be off by the skipped target.
    SendMessageA(targets, CB_SETITEMDATA, entry, reinterpret_cast<LPARAM>(target));
  }
}

void SelectTargetInCombo(HWND dialog, int base, const char* name) {
  HWND combo = Control(dialog, base, kTargetCombo);
  LRESULT found = 0;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  // Starts at 1 because entry 0 has no record to compare. The loop does not stop at a match: with
  // matches at entries 2 and 5, entry 5 is selected.
  for (LRESULT entry = 1; entry < count; ++entry) {
    RecordNode* target = TargetOfEntry(combo, entry);
    if (target && name && EqualNoCase(RecordData<ZepTargetData>(target)->name, name)) found = entry;
  }
  SendMessageA(combo, CB_SETCURSEL, found, 0);
}

void TSL_API ShowZepLinkControls(HWND dialog, int base, LinkFields* block) {
  const KitContext& kit = Kit();
  RecordNode* link = ZepLinkOf(kit, block);
  ZepProjectData* project = OpenProjectData(kit);
  // First use of this block: a zeplink is made in the project's links folder, which must exist.
  if (!link && block && project && project->links) {
    link = CreateRecord(REC_ZEP_LINK, 1, reinterpret_cast<LPARAM>(project->links));
    if (!link) return;
    auto* data = RecordData<ZepLinkData>(link);
    data->show[0] = data->hide[0] = 0;
    data->flags |= ZEPLINK_OF_SETTING;
    // The block's numbering is not the combo's. Block kind 1 becomes ZEPLINK_URL, which is combo
    // entry 2, and block kind 2 becomes ZEPLINK_FILE, which is entry 1; other values become a text
    // topic.
    SetKind(data, block->kind == kBlockUrl ? ZEPLINK_URL : block->kind == kBlockFile ? ZEPLINK_FILE
                                                                                     : ZEPLINK_TOPIC_TEXT);
    // Ties the block to the new record. Without the id, the next call would not find the zeplink
    // and would create another one.
    SetBlockLinkId(block, data->id);
    MarkDirty();
  }
  if (!link) return;
  auto* data = RecordData<ZepLinkData>(link);
  const uint32_t kind = data->flags & ZEPLINK_KIND_MASK;
  SendMessageA(Control(dialog, base, kKindCombo), CB_SETCURSEL, EntryOfKind(kind), 0);
  SendMessageA(Control(dialog, base, kTopicField), GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(data->topic));
  if (kind == ZEPLINK_FILE) tsl::SetWindowTextUtf8(Control(dialog, base, kFileField), data->href);
  if (kind == ZEPLINK_URL) tsl::SetWindowTextUtf8(Control(dialog, base, kUrlField), data->href);
  SelectTargetInCombo(dialog, base, data->target ? RecordData<ZepTargetData>(data->target)->name : nullptr);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the handler is called directly to show the right
  // field. The combo's id is base itself because kKindCombo is 0, and store is 0 so that the kind
  // is not written back.
  HandleZepLinkCommand(dialog, MAKEWPARAM(base, CBN_SELCHANGE), Control(dialog, base, kKindCombo), base, block, 0);
  // Posted, not sent, so the dialog updates its controls after the current message has been
  // handled.
  PostMessageA(dialog, PAGEM_UPDATECONTROLS, 0, 0);
}

// Writes the controls into the zeplink the block names and does nothing when there is none; unlike
// ShowZepLinkControls, it never creates one.
void TSL_API ReadZepLinkControls(HWND dialog, int base, LinkFields* block) {
  const KitContext& kit = Kit();
  RecordNode* link = ZepLinkOf(kit, block);
  if (!link) return;
  auto* data = RecordData<ZepLinkData>(link);
  const LRESULT entry = SendMessageA(Control(dialog, base, kKindCombo), CB_GETCURSEL, 0, 0);
  const uint32_t kind = KindOfEntry(entry);
  if ((data->flags & ZEPLINK_KIND_MASK) != kind) {
    SetKind(data, kind);
    MarkDirty();
  }
  // Only the value the kind uses is read: a topic link keeps its old href, and a file or URL link
  // keeps its old topic.
  if (kind == ZEPLINK_FILE || kind == ZEPLINK_URL) {
    ApplyText(Control(dialog, base, kind == ZEPLINK_FILE ? kFileField : kUrlField), data);
  } else {
    auto* topic = reinterpret_cast<RecordNode*>(SendMessageA(Control(dialog, base, kTopicField), GENERICEDITM_GETITEM, 0, 0));
    if (topic != data->topic) {
      data->topic = topic;
      MarkDirty();
    }
  }
  ApplyTarget(kit, dialog, base, data);
}

// Handles one notification from the selector's controls and returns 0 for all of them. When the
// block names no zeplink, a change of kind still switches the visible field, but nothing is
// stored.
int TSL_API HandleZepLinkCommand(HWND dialog, WPARAM command, HWND, int base, LinkFields* block, int store) {
  const KitContext& kit = Kit();
  RecordNode* link = ZepLinkOf(kit, block);
  auto* data = link ? RecordData<ZepLinkData>(link) : nullptr;
  const int id = LOWORD(command), code = HIWORD(command);
  if (id == base + kKindCombo && code == CBN_SELCHANGE) {
    const LRESULT entry = SendMessageA(Control(dialog, base, kKindCombo), CB_GETCURSEL, 0, 0);
    ShowFieldOfEntry(dialog, base, entry);
    if (store && data && (data->flags & ZEPLINK_KIND_MASK) != KindOfEntry(entry)) {
      SetKind(data, KindOfEntry(entry));
      MarkDirty();
    }
  } else if (id == base + kTopicField && code == GENERICEDITM_PRESSBUTTON && data) {
    // The chooser starts from the topic in the field and leaves its choice
    // in the zeplink, which the field then shows.
    HWND field = Control(dialog, base, kTopicField);
    // Kept so that a chooser left without a new choice does not mark the project dirty.
    RecordNode* before = data->topic;
    data->topic = reinterpret_cast<RecordNode*>(SendMessageA(field, GENERICEDITM_GETITEM, 0, 0));
    ChooseTopic(dialog, link);
    SendMessageA(field, GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(data->topic));
    if (store && data->topic != before) MarkDirty();
  } else if ((id == base + kFileField || id == base + kUrlField) && code == EN_CHANGE && store && data) {
    // The difference is the field's offset: with base 100, id 103 gives 3, which is kFileField.
    ApplyText(Control(dialog, base, id - base), data);
  } else if (id == base + kTargetCombo && code == CBN_SELCHANGE && store && data) {
    ApplyTarget(kit, dialog, base, data);
  }
  return 0;
}

int TSL_API ResolveZepLinkTarget(BuildContext* context, LinkFields* block, LPARAM text, char* href, char* target) {
  // Emptied before the checks, so a caller that gets 0 finds empty strings and no leftovers. The
  // target buffer is optional, href is not.
  if (href) href[0] = 0;
  if (target) target[0] = 0;
  if (!context || !block || !href || !context->services.WriteLinkField || !context->services.GetTagValue) return 0;
  RecordNode* element = NewScratchElement("a");
  if (!element) return 0;
  // The build writes the zeplink into the element as it would into a page.
  RecordNode* written = context->services.WriteLinkField(nullptr, context, static_cast<uint32_t>(BlockLinkId(block)),
                                                         reinterpret_cast<const char*>(text), REC_ZEP_LINK, nullptr,
                                                         element);
  // The build may return an element other than the one passed in. It is released here only if it
  // differs, since the scratch element is released below and must not be freed twice.
  if (written && written != element) g_table.DeleteAllFromLinkedList(&written);
  // The callers hold a link field's worth: a longer link or target is not
  // handed out cut, where it would lead elsewhere.
  std::string link, window;
  const bool linked = GetWholeTagValue(context->services.GetTagValue, element, "href", &link) && !link.empty();
  const bool targeted = target && GetWholeTagValue(context->services.GetTagValue, element, "target", &window);
  // Both values are copies in std::string by now, so the element can go before the results are
  // examined.
  g_table.DeleteAllFromLinkedList(&element);
  if (!linked) return 0;
  const bool linkFits = tsl::StoreIfFits(link, href, kHrefBytes);
  if (linkFits && (!targeted || tsl::StoreIfFits(window, target, kTargetBytes))) return 1;
  // The href may already have been stored when the target turns out too long, so both outputs are
  // emptied again.
  href[0] = 0;
  if (target) target[0] = 0;
  if (g_table.ReportMessage)
    g_table.ReportMessage(REPORT_WARNING, g_instance, MAKEINTRESOURCEA(IDS_ZEP_LINK_TOO_LONG),
                          (linkFits ? window : link).c_str());
  return 0;
}

void FillKitLinkSelectorSlots() {
  g_table.InitLinkControls = InitZepLinkControls;
  g_table.ShowLinkControls = ShowZepLinkControls;
  g_table.ReadLinkControls = ReadZepLinkControls;
  g_table.HandleLinkCommand = HandleZepLinkCommand;
  g_table.ResolveLinkTarget = ResolveZepLinkTarget;
}

}  // namespace kit
