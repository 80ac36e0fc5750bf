/*
 * Copies items of a project's catalogue into the state's content list and brings pictures into the
 * project's folder. The collecting functions empty that list and then append flat copies, so the
 * catalogue's own items stay where they are. Sections are looked up in the state's selected
 * project, while properties come from the project passed in. Picture items pass through the same
 * copy routine that serves a single picture given by the author. The topic groups are rebuilt
 * separately, by moving the existing groups into document order.
 */
#include "addins/tslauthor/project/content_collection.h"

#include <cstring>

#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/small_dialogs.h"
#include "common/files/free_name_copy.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

// Null both for no project and for an entry that holds no catalogue, so callers need only one
// test.
CatalogueTree* TreeOf(RecordNode* project) { return project ? EntryOf(project)->catalogue : nullptr; }

// The copy stands alone: of the flags only the gallery kind bits survive, so a check mark or
// default mark stays behind, and children are not copied.
RecordNode* CollectedCopy(RecordNode* item) {
  RecordNode* copy = NewCatalogueItem(item->flags & ITEM_GALLERY_KIND_BITS, ItemOf(item)->name);
  if (!copy) return nullptr;
  lstrcpynA(ItemOf(copy)->style, ItemOf(item)->style, sizeof(CatalogueItemData::style));
  lstrcpynA(ItemOf(copy)->href, ItemOf(item)->href, sizeof(CatalogueItemData::href));
  ItemOf(copy)->level = ItemOf(item)->level;
  return copy;
}

void Collect(AuthorState& state, RecordNode* item) {
  RecordNode* copy = CollectedCopy(item);
  if (!copy) return;
  if (item->flags & ITEM_GALLERY_IMAGE) {
    const std::string copied = CopyPictureToProject(state.selectedProject, ItemOf(item)->href);
    // A picture that could not be copied keeps its source path.
    if (!copied.empty()) {
      const std::string field = ImagesFieldPath(copied);
      // The comparison is strict to leave room for the closing zero; a longer path would be cut by
      // lstrcpynA and name another file, so the source path stays instead.
      if (field.size() < sizeof(CatalogueItemData::href)) {
        lstrcpynA(ItemOf(copy)->href, field.c_str(), sizeof(CatalogueItemData::href));
      }
    }
  }
  AppendToLinkedList(&state.contentItems, nullptr, copy, nullptr);
}

}  // namespace

RecordNode* AppendPathItem(RecordNode** list, const char* path) {
  RecordNode* item = NewCatalogueItem(0, "");
  if (!item) return nullptr;
  lstrcpynA(ItemOf(item)->href, path, sizeof(CatalogueItemData::href));
  return AppendToLinkedList(list, nullptr, item, nullptr);
}

// Null means no catalogue, no such section or a section without items; callers can loop over the
// result without a test.
RecordNode* FindContentSection(AuthorState& state, int number) {
  CatalogueTree* tree = TreeOf(state.selectedProject);
  if (!tree) return nullptr;
  for (RecordNode* top = tree->lists[CATALOGUE_CONTENT]; top; top = top->next) {
    if (top->type == REC_CATALOGUE_ITEM && ItemOf(top)->level == number) return top->child;
  }
  return nullptr;
}

// An item with children is never collected itself; its check mark forces everything below it. A
// checked group with two unchecked leaves therefore yields both, even if one is marked
// forced-only. At an unforced level a forced-only item is skipped along with its children, checked
// or not.
void CollectCheckedContent(AuthorState& state, RecordNode* items, bool forced) {
  for (RecordNode* item = items; item; item = item->next) {
    if (item->type != REC_CATALOGUE_ITEM) continue;
    if ((item->flags & ITEM_FORCED_ONLY) && !forced) continue;
    if (item->child) {
      CollectCheckedContent(state, item->child, forced || (item->flags & RECORD_CHECKED));
    } else if (forced || (item->flags & RECORD_CHECKED)) {
      Collect(state, item);
    }
  }
}

// Nothing is filtered for duplicates: an item reached through two of these lists is collected
// twice.
void CollectDocumentContent(AuthorState& state, bool firstDocument) {
  DeleteAllFromLinkedList(&state.contentItems);
  CollectCheckedContent(state, FindContentSection(state, firstDocument ? SECTION_FIRST_DOCUMENT : SECTION_LATER_DOCUMENT), true);
  CollectCheckedContent(state, FindContentSection(state, SECTION_NEW_DOCUMENT), true);
  CollectCheckedContent(state, state.section, false);
}

int InsertDefaultItems(HWND owner, AuthorState& state, int section) {
  RecordNode* project = FindProjectOfDocument(owner, state, false);
  if (!project || !LoadProject(owner, project)) return 0;
  DeleteAllFromLinkedList(&state.contentItems);
  RecordNode* first = FindContentSection(state, section);
  state.section = first;
  // The check marks of these items are replaced by their default marks, so an earlier choice in
  // the gallery does not decide what is inserted.
  for (RecordNode* item = first; item; item = item->next) {
    if (item->flags & ITEM_DEFAULT) item->flags |= RECORD_CHECKED;
    else item->flags &= ~RECORD_CHECKED;
  }
  CollectCheckedContent(state, first, false);
  // With nothing collected, the section's first item becomes the default and is saved as such. If
  // the save fails only the default mark is taken back; the check mark stays, so the item can
  // still be collected this time.
  if (!state.contentItems && first) {
    first->flags |= uint32_t{ITEM_DEFAULT} | RECORD_CHECKED;
    // Not kept in the file (the save said why): not the default here either.
    if (!SaveCatalogueProject(owner, project)) first->flags &= ~ITEM_DEFAULT;
    CollectCheckedContent(state, first, false);
  }
  return AREQ_INSERTCONTENT;
}

void CollectProjectProperties(AuthorState& state, RecordNode* project) {
  DeleteAllFromLinkedList(&state.contentItems);
  CatalogueTree* tree = TreeOf(project);
  if (!tree) return;
  for (RecordNode* property = tree->lists[CATALOGUE_PROPERTIES]; property; property = property->next) {
    if (property->type != REC_CATALOGUE_ITEM) continue;
    RecordNode* copy = CollectedCopy(property);
    if (!copy) return;
    // CollectedCopy masks the flags, so this mark has to be carried over separately.
    copy->flags |= property->flags & ITEM_FILE_PROPERTY;
    AppendToLinkedList(&state.contentItems, nullptr, copy, nullptr);
  }
}

std::string ProjectImagesFolder(RecordNode* project) {
  if (!project) return std::string();
  const std::string folder = ProjectFolder(EntryOf(project)->path);
  // An empty folder is passed on as empty; with the suffix added it would become "\Images" at the
  // root of the current drive.
  return folder.empty() ? folder : folder + "\\Images";
}

std::string CopyPictureToProject(RecordNode* project, const std::string& picture, bool* made) {
  if (made) *made = false;
  const std::string images = ProjectImagesFolder(project);
  // The order of the tests matters: the folder is created only once there is a project folder and
  // a picture to put in it.
  if (images.empty() || picture.empty() || !CreatePath(images.c_str())) return std::string();
  // A picture of the folder already is its own copy.
  if (EqualNoCase(FolderOf(picture), images)) return picture;
  return tsl::CopyUnderFreeName(picture, images, FileNameOf(picture), made);
}

int CopyImageToProject(HWND owner, AuthorState& state) {
  RecordNode* project = FindProjectOfDocument(owner, state, false);
  std::string field;
  if (project && LoadProject(owner, project)) {
    char picture[MAX_PATH];
    // The path is resolved in a local buffer, which leaves the state's given text as it was.
    lstrcpynA(picture, state.givenText, sizeof(picture));
    ResolveProjectPath(EntryOf(project)->path, picture, sizeof(picture));
    bool made = false;
    const std::string copy = CopyPictureToProject(project, picture, &made);
    // A picture that was already in the folder, or whose copy failed, brings no notice.
    if (made) {
      CatalogueTree* tree = EntryOf(project)->catalogue;
      if (!(tree && (tree->flags & CATALOGUE_NO_COPY_NOTICE))) ShowCopyNotice(owner, state, project, copy);
    }
    // A picture that could not be copied keeps its own path: the field
    // never names a copy that is not there.
    field = copy.empty() ? FieldCodePath(picture) : ImagesFieldPath(copy);
  } else {
    field = FieldCodePath(state.givenText);
  }
  // A field path cut short would name another file: one that does not fit
  // the macro's buffer is not given at all.
  if (!PutText(state.output, kOutputBytes, field)) return 0;
  return AREQ_INSERTPICTURE;
}

// Groups are matched to documents by path, ignoring case, and matched ones keep their topics. With
// groups A, B, C and documents C, A, D the result is C, A and a new D, and B is deleted.
void RebuildTopicGroups(RecordNode* project) {
  CatalogueTree* tree = TreeOf(project);
  if (!tree) return;
  RecordNode* groups = tree->lists[CATALOGUE_TOPICS];
  RecordNode* rebuilt = nullptr;
  for (RecordNode* document = project->child; document; document = document->next) {
    RecordNode* group = nullptr;
    for (RecordNode* g = groups; g; g = g->next) {
      if (EqualNoCase(FieldText(ItemOf(g)->href), FieldText(ItemOf(document)->href))) {
        group = g;
        break;
      }
    }
    if (group) {
      // The group must leave the old list before it is appended to the new one, because a record
      // has a single next pointer. It also keeps the group out of the deletion below.
      UnlinkFromLinkedList(&groups, group, group, 0);
    } else {
      group = NewCatalogueItem(kTopicGroupFlags, ItemOf(document)->name);
      if (!group) break;
      group->image = 4;
      lstrcpynA(ItemOf(group)->href, ItemOf(document)->href, sizeof(CatalogueItemData::href));
    }
    AppendToLinkedList(&rebuilt, nullptr, group, nullptr);
    SetParentInLinkedList(group->child, group);
  }
  DeleteAllFromLinkedList(&groups);
  // Until this assignment the tree's list head may still point to a moved or deleted group, so the
  // function must not return between the first unlink and here.
  tree->lists[CATALOGUE_TOPICS] = rebuilt;
}

}  // namespace author
