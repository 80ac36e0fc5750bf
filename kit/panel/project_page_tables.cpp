// What the Project page decides from a record alone: the toolbar buttons
// it enables, the context menu it shows and where a dragged record may
// be dropped.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/dialogs/menu_text.h"
#include "interfaces/record_types.h"
#include "winlib/record_tree.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// Turns a record's type, flags and place in the tree into a toolbar mask, a popup menu or a
// verdict on a drop. The mask starts from the flags, is replaced or trimmed by type, and for
// topics is completed from the contents tree. A menu is either built from the footer modules or
// cut out of the loaded menu by index, and then loses the commands that do not fit the record.
// Trimming and dropping both depend on which folder of the topics a record lies in. The popups are
// handed out detached, so they pass to the caller.
bool OneOf(int type, std::initializer_list<int> types) {
  for (int t : types) {
    if (t == type) return true;
  }
  return false;
}

// The record's folder right below the topics folder; null outside.
RecordNode* TopicsFolderOf(RecordNode* record) {
  // The record itself is tested first, so a folder directly below the topics folder returns
  // itself. A topic nested in another topic climbs through that one until it reaches the folder.
  for (RecordNode* at = record; at; at = at->parent) {
    if (at->parent && at->parent->type == REC_ZEP_TOPICS) return at;
  }
  return nullptr;
}

int TopicsFolderType(RecordNode* record) {
  // Zero stands for a record outside the topics folders, and callers test it as false.
  RecordNode* folder = TopicsFolderOf(record);
  return folder ? folder->type : 0;
}

// The popup index of menu 1200 for a record type; -1 for none.
int PopupIndex(RecordNode* record) {
  // The numbers are positions in the menu resource, so both must change together. The first match
  // wins, so a type listed early never reaches the tests below it.
  const int type = record->type;
  if (OneOf(type, {REC_META_TAGS, REC_HTML_TAGS, REC_SEARCH_FOLDER, REC_BAGGAGE_FILES, REC_STYLESHEET_FILES,
                   REC_ZEP_TOPICSTYLES, REC_ZEP_LINKSTYLES, REC_ZEP_STANDARDINDEXES, REC_ZEP_ASSOCINDEXES,
                   REC_ZEP_HELPINDEXES, REC_ZEP_TARGETS})) return 0;
  if (OneOf(type, {REC_META, REC_BAGGAGE_FILE, REC_STYLESHEET, REC_HTML_TAG, REC_SEARCH, REC_ZEP_TARGET,
                   REC_ZEP_TOPICSTYLE, REC_ZEP_LINKSTYLE})) return 1;
  if (OneOf(type, {REC_ZEP_INCONTENTS, REC_ZEP_NOTINCONTENTS, REC_ZEP_AUTOLINK, REC_ZEP_RICHTEXT, REC_ZEP_TEXTONLY})) return 2;
  if (OneOf(type, {REC_ZEP_URL, REC_ZEP_TOPICTEXT, REC_ZEP_TOPIC, REC_ZEP_TOPICTAB})) return 3;
  // This looks at the parent before the single types below. A context string under a target
  // therefore gets popup 4 even when its topic is set, while elsewhere it gets 18.
  if (record->parent && record->parent->type == REC_ZEP_TARGET) return 4;
  if (OneOf(type, {REC_PAGE_PROPERTIES, REC_ZEP_COMPILERS, REC_ZEP_LINK, REC_ZEP_PICTURE, REC_ZEP_BUTTON,
                   REC_RELATED_HEAD_STYLE, REC_RELATED_BODY_STYLE})) return 4;
  if (type == REC_ZEP_CONTEXTSTRING) return RecordData<ZepContextStringData>(record)->topic ? 18 : 4;
  if (type == REC_ZEP_COMPILER) return 5;
  if (type == REC_SCRIPTS) return 6;
  if (OneOf(type, {REC_SCRIPT_FILE, REC_SCRIPT_INLINE})) return 7;
  if (type == REC_ZEP_DOCUMENTS) return 8;
  if (type == REC_ZEP_DOCUMENT) return 9;
  if (type == REC_ZEP_MASTERSLAVE) return 10;
  if (type == REC_ZEP_SLAVEFILE) return 11;
  if (type == REC_ZEP_HEADERFILES) return 12;
  if (type == REC_ZEP_HEADERFILE) return 13;
  if (type == REC_ZEP_SHIPPINGFILES) return 14;
  if (type == REC_ZEP_BAGGAGEFILE) return 15;
  if (OneOf(type, {REC_ZEP_TOPICS, REC_ZEP_STYLES, REC_ZEP_INDEXES, REC_ZEP_OTHERFILES,
                   REC_ZEP_GLOBALPROPERTIES})) return 16;
  if (type == REC_ZEP_INDEX) return 17;
  return -1;
}

int FindCommand(HMENU menu, UINT command) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    // GetMenuItemID gives -1 cast to UINT for an item that opens a submenu, so only plain items on
    // this level can match.
    if (GetMenuItemID(menu, i) == command) return i;
  }
  return -1;
}

bool IsSeparator(HMENU menu, int position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE;
  // Positions outside the menu answer false, so callers may pass at - 1 for the first item or at +
  // 1 for the last one.
  return position >= 0 && position < GetMenuItemCount(menu) && GetMenuItemInfoW(menu, position, TRUE, &info) &&
         (info.fType & MFT_SEPARATOR);
}

void Remove(HMENU menu, UINT command) {
  const int at = FindCommand(menu, command);
  // A command that is not in the popup is passed over, which lets one trim serve popups with
  // different items.
  if (at >= 0) DeleteMenu(menu, at, MF_BYPOSITION);
}

// The item and the separator before it.
void RemoveWithSeparatorBefore(HMENU menu, UINT command) {
  const int at = FindCommand(menu, command);
  if (at < 0) return;
  // Deleting an item shifts only those after it. With the item at 5 and its separator at 4, the
  // separator is still at 4 for the next line.
  DeleteMenu(menu, at, MF_BYPOSITION);
  if (IsSeparator(menu, at - 1)) DeleteMenu(menu, at - 1, MF_BYPOSITION);
}

// The item and the separator after it.
void RemoveWithSeparatorAfter(HMENU menu, UINT command) {
  const int at = FindCommand(menu, command);
  if (at < 0) return;
  // The separator goes first because the item before it then keeps its position. Deleted the other
  // way round, the separator would have slid from at + 1 to at.
  if (IsSeparator(menu, at + 1)) DeleteMenu(menu, at + 1, MF_BYPOSITION);
  DeleteMenu(menu, at, MF_BYPOSITION);
}

void TrimTopicMenu(HMENU menu, RecordNode* record) {
  const int folder = TopicsFolderType(record);
  // A record without children has nothing below it to sort.
  if (!record->child) RemoveWithSeparatorBefore(menu, CMD_SORT);
  switch (record->type) {
    case REC_ZEP_URL:
      RemoveWithSeparatorAfter(menu, CMD_VIEW_RECORD_OUTPUT);
      Remove(menu, CMD_VIEW_IN_WORD);
      break;
    case REC_ZEP_TOPICTEXT:
    case REC_ZEP_TOPICTAB:
      Remove(menu, CMD_VIEW_IN_WORD);
      break;
    case REC_ZEP_TOPIC:
      if (folder == REC_ZEP_AUTOLINK || folder == REC_ZEP_RICHTEXT) Remove(menu, CMD_VIEW_RECORD_OUTPUT);
      break;
    default:
      break;
  }
  // A folder of 0 also comes through here, so a topic record outside the topics folders loses both
  // commands. In the contents both stay; outside the contents only the tab topic does.
  if (folder != REC_ZEP_INCONTENTS && folder != REC_ZEP_NOTINCONTENTS) {
    Remove(menu, CMD_NEW_URL);
    Remove(menu, CMD_NEW_TAB_TOPIC);
  } else if (folder == REC_ZEP_NOTINCONTENTS) {
    Remove(menu, CMD_NEW_URL);
  }
}

}  // namespace

unsigned ProjectToolbarBits(const KitContext& context, RecordNode* record) {
  if (!record) return 0;
  unsigned bits = TOOL_PROPERTIES;
  if (record->flags & RECORD_HASMENU) bits |= TOOL_NEW;
  if (!(record->flags & RECORD_FIXED)) bits |= TOOL_DELETE;
  // Movable alone is not enough: the record also needs a sibling on that side to change places
  // with.
  if ((record->flags & RECORD_MOVABLE) && record->prev) bits |= TOOL_MOVEUP;
  if ((record->flags & RECORD_MOVABLE) && record->next) bits |= TOOL_MOVEDOWN;
  const int type = record->type;
  // From here the type overrules the flags. An assignment throws away the bits gathered above, a
  // slave file only loses Properties, and a type not named keeps what its flags gave it.
  if (OneOf(type, {REC_ZEP_DOCUMENTS, REC_ZEP_INCONTENTS, REC_ZEP_NOTINCONTENTS, REC_ZEP_AUTOLINK, REC_ZEP_RICHTEXT,
                   REC_ZEP_TEXTONLY, REC_ZEP_TOPICSTYLES, REC_ZEP_LINKSTYLES, REC_ZEP_STANDARDINDEXES,
                   REC_ZEP_ASSOCINDEXES, REC_ZEP_HELPINDEXES, REC_ZEP_SHIPPINGFILES, REC_ZEP_TARGETS,
                   REC_ZEP_HEADERFILES})) bits = TOOL_NEW;
  else if (OneOf(type, {REC_ZEP_TOPICS, REC_ZEP_STYLES, REC_ZEP_INDEXES, REC_ZEP_OTHERFILES})) bits = 0;
  else if (OneOf(type, {REC_ZEP_GLOBALPROPERTIES, REC_ZEP_COMPILERS, REC_ZEP_COMPILER, REC_ZEP_CONTEXTSTRING})) bits = TOOL_PROPERTIES;
  else if (type == REC_ZEP_MASTERSLAVE) bits = TOOL_NEW | TOOL_PROPERTIES;
  else if (OneOf(type, {REC_ZEP_DOCUMENT, REC_ZEP_HEADERFILE})) bits = TOOL_NEW | TOOL_DELETE;
  else if (OneOf(type, {REC_ZEP_TARGET, REC_ZEP_TOPICTEXT, REC_ZEP_TOPICSTYLE, REC_ZEP_LINKSTYLE, REC_ZEP_INDEX,
                        REC_ZEP_BAGGAGEFILE})) bits = TOOL_NEW | TOOL_PROPERTIES | TOOL_DELETE;
  else if (type == REC_ZEP_SLAVEFILE) bits &= ~TOOL_PROPERTIES;
  if (OneOf(type, {REC_ZEP_URL, REC_ZEP_TOPIC, REC_ZEP_TOPICTAB})) {
    // Topics get their move bits from the contents tree instead of the flags, so whatever was set
    // above is cleared first. A topic outside the contents ends up with none of the four.
    bits &= ~(TOOL_MOVEUP | TOOL_MOVEDOWN | TOOL_PROMOTE | TOOL_DEMOTE);
    ZepProjectData* project = OpenProjectData(context);
    RecordNode* contents = project ? project->inToc : nullptr;
    if (contents && IsInSubtree(contents, record) && record != contents) {
      const bool top = record->parent == contents;
      // A record directly below the contents folder has no higher level to go to.
      if (!top) bits |= TOOL_PROMOTE;
      // The record before it must be a topic or a tab topic; after a URL, Demote stays off.
      if (record->prev && OneOf(record->prev->type, {REC_ZEP_TOPIC, REC_ZEP_TOPICTAB})) bits |= TOOL_DEMOTE;
      const Neighbours around = FindNeighbours(contents->child, record);
      if (around.previous && around.previous != contents) bits |= TOOL_MOVEUP;
      if (around.next && !top) bits |= TOOL_MOVEDOWN;
    }
  }
  return bits;
}

// The order is that of the module list. FooterMenu counts its commands from CMD_NEW_FOOTER_FIRST
// in this order, so code that turns such a command back into a module must count the same way. The
// pointers refer to the list's own entries.
std::vector<ModuleEntry*> FooterModules() {
  std::vector<ModuleEntry*> footers;
  for (ModuleEntry* entry = g_table.ModuleList; entry; entry = entry->next) {
    if (entry->kind == PROC_KIND_FOOTER) footers.push_back(entry);
  }
  return footers;
}

namespace {

// Headers and footers: one "New <footer> ..." per footer module; a header
// or footer itself also offers Delete and Properties; Help comes last.
HMENU FooterMenu(RecordNode* record) {
  HMENU popup = CreatePopupMenu();
  if (!popup) return nullptr;
  const std::string format = PanelText(IDS_NEW_ITEM_FORMAT);
  int k = 0;
  for (ModuleEntry* footer : FooterModules()) {
    // The module is told 128, and the extra byte keeps room for the zero set below. Starting empty
    // gives a blank name if the module writes nothing.
    char name[129] = "";
    footer->proc(0, EXTM_GETNAME, 128, reinterpret_cast<LPARAM>(name));
    name[128] = 0;
    char item[300];
    // The format text must take exactly one string. A longer result is cut to fit the buffer.
    snprintf(item, sizeof(item), format.c_str(), name);
    tsl::AppendMenuText(popup, 0, CMD_NEW_FOOTER_FIRST + k++, item);
  }
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  if (record->type == REC_HEADFOOT) {
    tsl::AppendMenuText(popup, 0, CMD_DELETE, PanelText(IDS_DELETE_ITEM).c_str());
    tsl::AppendMenuText(popup, 0, CMD_PROPERTIES, PanelText(IDS_PROPERTIES_ITEM).c_str());
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  }
  tsl::AppendMenuText(popup, 0, CMD_HELP, PanelText(IDS_HELP_ITEM).c_str());
  return popup;
}

}  // namespace

HMENU ProjectRecordMenu(RecordNode* record) {
  // A null result means there is no menu to show; callers have to expect it.
  if (!record || !(record->flags & RECORD_HASMENU)) return nullptr;
  if (OneOf(record->type, {REC_HEADERS, REC_FOOTERS, REC_HEADFOOT})) {
    HMENU popup = FooterMenu(record);
    // Only a header or footer record was given Delete; for the two folders this finds nothing.
    if (popup && (record->flags & RECORD_FIXED)) Remove(popup, CMD_DELETE);
    return popup;
  }
  const int index = PopupIndex(record);
  if (index < 0) return nullptr;
  HMENU popup = nullptr;
  {
    // The handle destroys the loaded menu at the end of this block, together with every popup
    // still attached to it.
    const tsl::MenuHandle menus(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_KIT_MENU)));
    if (!menus) return nullptr;
    popup = GetSubMenu(menus.get(), index);
    // The popup outlives the menu it came from.
    if (popup) RemoveMenu(menus.get(), index, MF_BYPOSITION);
  }
  if (!popup) return nullptr;
  const int type = record->type;
  if (type == REC_ZEP_NOTINCONTENTS) {
    // These folders share popup 2, which is made for the contents folder, and lose what does not
    // apply to them. The contents folder itself keeps it whole.
    RemoveWithSeparatorBefore(popup, CMD_SORT);
    Remove(popup, CMD_NEW_URL);
  } else if (OneOf(type, {REC_ZEP_AUTOLINK, REC_ZEP_RICHTEXT, REC_ZEP_TEXTONLY})) {
    RemoveWithSeparatorBefore(popup, CMD_SORT);
    Remove(popup, CMD_NEW_URL);
    Remove(popup, CMD_NEW_TAB_TOPIC);
  } else if (OneOf(type, {REC_ZEP_URL, REC_ZEP_TOPICTEXT, REC_ZEP_TOPIC, REC_ZEP_TOPICTAB})) {
    TrimTopicMenu(popup, record);
  } else if (type == REC_ZEP_MASTERSLAVE && !RecordData<ZepMasterSlaveData>(record)->href[0]) {
    RemoveWithSeparatorBefore(popup, CMD_OPEN_MASTER);
  } else if (type == REC_ZEP_INDEX && !(record->parent && record->parent->type == REC_ZEP_HELPINDEXES)) {
    RemoveWithSeparatorAfter(popup, CMD_VIEW_RECORD_OUTPUT);
  }
  // This comes last so that it holds for each popup cut from the menu, whatever its type removed
  // before.
  if (record->flags & RECORD_FIXED) Remove(popup, CMD_DELETE);
  return popup;
}

int ProjectDropRefused(RecordNode* dragged, RecordNode* target) {
  // A record dropped on itself or below itself would become its own ancestor, so that is refused
  // before the types are compared.
  if (!dragged || !target || IsInSubtree(dragged, target)) return 1;
  const int folder = TopicsFolderType(target);
  switch (dragged->type) {
    case REC_HEADFOOT: return OneOf(target->type, {REC_HEADERS, REC_FOOTERS, REC_HEADFOOT}) ? 0 : 1;
    case REC_ZEP_URL: return folder == REC_ZEP_INCONTENTS ? 0 : 1;
    // The folder must be non-zero as well: a target outside the topics folders is refused, one
    // under the automatic links is accepted, and one under the text-only topics is refused.
    case REC_ZEP_TOPIC: return folder && folder != REC_ZEP_TEXTONLY ? 0 : 1;
    case REC_ZEP_TOPICTAB: return folder == REC_ZEP_INCONTENTS || folder == REC_ZEP_NOTINCONTENTS ? 0 : 1;
    case REC_ZEP_SLAVEFILE: return target->type == REC_ZEP_SLAVEFILE ? 0 : 1;
    default: return 1;
  }
}

}  // namespace kit
