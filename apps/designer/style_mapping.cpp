// The style mapping of a style layout and its copies.
#include "apps/designer/style_mapping.h"

#include <cstring>

#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/catalogue_kept_attributes.h"
#include "winlib/record_tree.h"

namespace designer {

namespace {

// Builds, copies and hands over the two-level record lists that form a style mapping: sibling
// groups, each with style records as children. NewDefaultStyleMapping makes the starting list,
// CopyStyleMapping gives the dialog a list it can change freely, and ReplaceStyleMapping puts the
// result under a layout. Both builders link a record only once it is complete, and on failure
// delete what they have linked and return null. The first group has null as parent until a layout
// takes the list.
constexpr uint32_t kHiddenGroupFlags = uint32_t{RECORD_HIDDEN} | RECORD_FIXED | RECORD_EXPANDED | RECORD_CONTAINER;
// Visible groups differ from the hidden one in accepting drops and lacking RECORD_HIDDEN. Both are
// fixed, which is how the dialog recognises a group.
constexpr uint32_t kGroupFlags = uint32_t{RECORD_FIXED} | RECORD_ACCEPTSDROP | RECORD_EXPANDED | RECORD_CONTAINER;
constexpr uint32_t kStyleFlags = RECORD_MOVABLE | RECORD_ACCEPTSDROP;
constexpr UINT kFirstGroupName = 13000;
constexpr UINT kHeadingText = 11081;
constexpr UINT kPopupText = 11089;
constexpr UINT kGlossaryText = 11090;

RecordNode* LastOf(RecordNode* first) {
  while (first && first->next) first = first->next;
  return first;
}

RecordNode* NewGroup(uint32_t flags, int level, const char* name) {
  RecordNode* group = NewCatalogueItem(flags, name);
  if (!group) return nullptr;
  group->image = CATALOGUE_IMAGE_SECTION;
  RecordData<CatalogueItemData>(group)->level = level;
  return group;
}

// Copies the data, image, flags, order and kept attributes, but no links: the caller sets child
// and parent. A record of any other type gives null, which makes the whole copy fail.
RecordNode* CopyRecord(const RecordNode* record) {
  RecordNode* copy = nullptr;
  if (record->type == REC_CATALOGUE_STYLE) {
    copy = NewCatalogueStyle("");
    if (copy) *RecordData<CatalogueStyleData>(copy) = *RecordData<CatalogueStyleData>(record);
  } else if (record->type == REC_CATALOGUE_ITEM) {
    copy = NewCatalogueItem(0, "");
    if (copy) *RecordData<CatalogueItemData>(copy) = *RecordData<CatalogueItemData>(record);
  }
  if (!copy) return nullptr;
  copy->image = record->image;
  copy->flags = record->flags;
  copy->order = record->order;
  // The mapping the copy replaces on OK keeps what a newer build wrote.
  if (!CopyKeptAttributes(record, copy)) {
    FreeMemory(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

RecordNode* NewMappedStyle(const char* name) {
  RecordNode* style = NewCatalogueStyle(name);
  if (!style) return nullptr;
  style->flags = kStyleFlags;
  style->image = CATALOGUE_IMAGE_ITEM;
  return style;
}

RecordNode* NewDefaultStyleMapping(HINSTANCE instance) {
  RecordNode* mapping = NewGroup(kHiddenGroupFlags, 0, "(font overrides)");
  if (!mapping) return nullptr;
  // Group 0 is the hidden one made above, so the loop makes groups 1 to 11 and uses the number as
  // the level too.
  for (int group = 1; group < kStyleGroups; ++group) {
    char name[129] = "";
    // The name texts are numbered in a row: group 1 takes 13000 and group 11 takes 13010.
    LoadStringUtf8(instance, kFirstGroupName + static_cast<UINT>(group - 1), name, sizeof name);
    RecordNode* made = NewGroup(kGroupFlags, group, name);
    char style[kStyleNameChars + 1] = "";
    if (group <= 9) {
      char heading[32] = "";
      LoadStringUtf8(instance, kHeadingText, heading, sizeof heading);
      // Groups 1 to 9 get the heading text with their number, so group 3 ends in "3". At most 31
      // bytes and one digit fit well into the 65 of style.
      wsprintfA(style, "%s%d", heading, group);
    } else {
      LoadStringUtf8(instance, group == 10 ? kPopupText : kGlossaryText, style, sizeof style);
    }
    RecordNode* record = made ? NewMappedStyle(style) : nullptr;
    if (!record) {
      // This group is not linked yet and has no child, so it is freed by itself; the list call
      // then deletes the groups before it.
      if (made) FreeMemory(made);
      DeleteAllFromLinkedList(&mapping);
      return nullptr;
    }
    AppendToLinkedList(&made->child, made, record, nullptr);
    AppendToLinkedList(&mapping, nullptr, made, LastOf(mapping));
  }
  return mapping;
}

RecordNode* CopyStyleMapping(const RecordNode* first, RecordNode* parent) {
  RecordNode* copy = nullptr;
  for (const RecordNode* record = first; record; record = record->next) {
    RecordNode* made = CopyRecord(record);
    if (!made) {
      DeleteAllFromLinkedList(&copy);
      return nullptr;
    }
    if (record->child) {
      made->child = CopyStyleMapping(record->child, made);
      // The source had children, so null here can only mean a failed copy. The inner call has
      // already removed its own part, leaving just this record and the earlier siblings.
      if (!made->child) {
        FreeMemory(made);
        DeleteAllFromLinkedList(&copy);
        return nullptr;
      }
    }
    AppendToLinkedList(&copy, parent, made, LastOf(copy));
  }
  return copy;
}

// Deletes the old groups first, so mapping must be a separate list and not the layout's own. Only
// the groups need a new parent; their styles still point to the same groups.
void ReplaceStyleMapping(RecordNode* layout, RecordNode* mapping) {
  DeleteAllFromLinkedList(&layout->child);
  layout->child = mapping;
  for (RecordNode* group = mapping; group; group = group->next) group->parent = layout;
}

}  // namespace designer
