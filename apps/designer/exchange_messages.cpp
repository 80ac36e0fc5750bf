// The add-in's side of a catalogue open in the designer: the add-in reads
// and replaces the catalogue's properties and adds gallery items it took
// from Word's clipboard, through the shared block and the CATM_ messages
// it sends to the main window.
#include <windows.h>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_kept_attributes.h"
#include "winlib/wizard_pages.h"

namespace designer {

namespace {

// Editor started by its own name edits department catalogues the add-in
// does not deal with; during Developer's preview it does.
bool Exchanging() {
  const DesignerState& state = State();
  return state.open && state.tree && (!state.editing || state.preview);
}

bool MapBlock() {
  DesignerState& state = State();
  if (state.mappingView) return true;
  if (!state.mapping)
    state.mapping.reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                           static_cast<DWORD>(kMappingBytes), kMappingName));
  if (!state.mapping) return false;
  state.mappingView.reset(static_cast<char*>(MapViewOfFile(state.mapping.get(), FILE_MAP_WRITE, 0, 0, kMappingBytes)));
  return state.mappingView.valid();
}

LRESULT GetProperties() {
  if (!MapBlock()) return 0;
  // Not even the list's end fits: the add-in is told that nothing came;
  // a list cut short is told as such, so that it is never taken back as
  // the whole list.
  size_t left = 0;
  if (!WriteCatalogueItemList(State().tree->lists[CATALOGUE_PROPERTIES], State().mappingView.get(), kMappingBytes, &left))
    return 0;
  return left ? kPropertiesPartial : kPropertiesWhole;
}

LRESULT SetProperties(HWND window) {
  DesignerState& state = State();
  if (!state.mappingView) return 0;
  RecordNode* list = nullptr;
  // A damaged list changes nothing, and the answer 0 tells the add-in so.
  if (!ReadCatalogueItemList(state.mappingView.get(), kMappingBytes, &list)) return 0;
  // The block carries no attributes this build does not know: each
  // property keeps those of the one it replaces. Without memory for them
  // nothing changes.
  if (!KeepAttributesOfReplaced(list, state.tree->lists[CATALOGUE_PROPERTIES])) {
    DeleteAllFromLinkedList(&list);
    return 0;
  }
  DeleteAllFromLinkedList(&state.tree->lists[CATALOGUE_PROPERTIES]);
  state.tree->lists[CATALOGUE_PROPERTIES] = list;
  MarkModified();
  SendWizardPageMessage(window, DESIGNER_PAGE_GROUP, state.page, CATM_SETPROPERTIES, 0, 0);
  return 1;
}

// 1 when the item was placed; 0 (nothing changed) for a damaged block or
// an item that has no place.
LRESULT AddGalleryItem() {
  const tsl::KernelHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kMappingName));
  if (!mapping) return 0;
  LRESULT placed = 0;
  if (const tsl::MappedView<const char> view{
          static_cast<const char*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, kMappingBytes))}) {
    GalleryItemBlock item;
    if (ReadGalleryItemBlock(view.get(), kMappingBytes, &item) &&
        PlaceGalleryItem(FindFixedSection(IDS_SECTION_FIRST + 3), &State().galleryLevels, item)) {
      MarkModified();
      placed = 1;
    }
  }
  return placed;
}

}  // namespace

bool HandleCatalogueMessage(HWND window, UINT message, LRESULT* answer) {
  switch (message) {
    case CATM_GETPROPERTIES:
    case CATM_SETPROPERTIES:
    case CATM_PREPAREGALLERYITEM:
    case CATM_ADDGALLERYITEM:
    case CATM_REFRESHGALLERY:
      break;
    default:
      return false;
  }
  *answer = 0;
  if (!Exchanging()) return true;
  switch (message) {
    case CATM_GETPROPERTIES:
      *answer = GetProperties();
      break;
    case CATM_SETPROPERTIES:
      *answer = SetProperties(window);
      break;
    case CATM_PREPAREGALLERYITEM:
      State().galleryLevels.Clear();
      *answer = 1;
      break;
    case CATM_ADDGALLERYITEM:
      *answer = AddGalleryItem();
      break;
    case CATM_REFRESHGALLERY:
      if (State().page == IDD_PAGE_GALLERY)
        SendWizardPageMessage(window, DESIGNER_PAGE_GROUP, State().page, CATM_REFRESHGALLERY, 0, 0);
      break;
    default:
      break;
  }
  return true;
}

void CloseCatalogueMapping() {
  DesignerState& state = State();
  state.mappingView.reset();
  state.mapping.reset();
  state.galleryLevels.Clear();
}

}  // namespace designer
