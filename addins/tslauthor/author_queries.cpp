/*
 * Answers the macros' questions from what the wizard and the commands left in the shared state,
 * writing texts to the macro's buffer and returning a length, a value or a request code. Layout
 * and style queries read the catalogue of the selected project through CurrentTree. Lists are
 * handed out one item a call: an earlier step fills contentItems or documentPaths, TakeFirst
 * removes an item, and 0 tells the end. Content and properties share contentItems, so the two must
 * not be drawn by turns.
 */
#include "addins/tslauthor/author_queries.h"

#include <cstring>
#include <string>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/text/text_compare.h"
#include "common/settings/registry_text.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

// The bits ride on the text's length, which stays in the low part: a text of 12 bytes gives
// 0x8000000C, negative as an int, and a picture path of 12 gives 0x4000000C.
constexpr int32_t kTextItemBit = static_cast<int32_t>(0x80000000u);
constexpr int32_t kPictureItemBit = 0x40000000;
constexpr char kVbaOptionsKey[] = "Software\\VB and VBA Program Settings\\Tessaline\\Options";

CatalogueTree* CurrentTree(AuthorState& state) {
  return state.selectedProject ? EntryOf(state.selectedProject)->catalogue : nullptr;
}

RecordNode* TakeFirst(RecordNode** list) {
  RecordNode* first = *list;
  if (!first) return nullptr;
  UnlinkFromLinkedList(list, first, first, 0);
  // Taken alone: freeing it must not free those behind it.
  first->next = first->prev = first->parent = nullptr;
  return first;
}

// A length of 0 stays 0, since a bare bit would look like an item to a macro that waits for 0 as
// the end.
int WithBit(int length, int32_t bit) { return length ? (length | bit) : 0; }

}  // namespace

// The index counts from 1: 5 gives 14 points, while 0, 9 and other values outside 1 to 8 give 0.
int PointSizeOfIndex(int index) {
  static const int kSizes[] = {8, 9, 10, 12, 14, 18, 24, 36};
  return index >= 1 && index <= 8 ? kSizes[index - 1] : 0;
}

int LayoutFileQuery(AuthorState& state, UINT command) {
  CatalogueTree* tree = CurrentTree(state);
  if (!tree) return 0;
  RecordNode* layout = tree->lists[command == ACMD_QUERY_FOOTERLAYOUT ? CATALOGUE_FOOTERS : CATALOGUE_STYLES];
  if (!layout || layout->type != REC_CATALOGUE_ITEM) return 0;
  const char* file = command == ACMD_QUERY_STYLELAYOUTONLINE ? ItemOf(layout)->online : ItemOf(layout)->href;
  if (!*file || !FileExists(file)) return 0;
  return PutText(state.output, kOutputBytes, file);
}

// ACMD_QUERY_FIRSTSTYLE sets the cursor, ACMD_QUERY_NEXTSTYLE moves it, and the queries between
// them read the style it stands on without moving it. Past the last style the cursor is null, and
// the answers stay 0 until the first style is asked for again.
int StyleCursorQuery(AuthorState& state, UINT command) {
  CatalogueTree* tree = CurrentTree(state);
  if (!tree) return 0;
  if (command == ACMD_QUERY_FIRSTSTYLE) {
    state.styleCursor = nullptr;
    RecordNode* layout = tree->lists[CATALOGUE_STYLES];
    if (!layout) return 0;
    // The styles walked are the children of the first item at level 0; later groups are not
    // reached.
    for (RecordNode* group = layout->child; group; group = group->next) {
      if (group->type == REC_CATALOGUE_ITEM && ItemOf(group)->level == 0) {
        state.styleCursor = group->child;
        break;
      }
    }
  } else if (command == ACMD_QUERY_NEXTSTYLE) {
    state.styleCursor = state.styleCursor ? state.styleCursor->next : nullptr;
  }
  RecordNode* style = state.styleCursor;
  if (!style || style->type != REC_CATALOGUE_STYLE) return 0;
  const auto* data = RecordData<CatalogueStyleData>(style);
  switch (command) {
    case ACMD_QUERY_FIRSTSTYLE:
    case ACMD_QUERY_NEXTSTYLE:
      return PutText(state.output, kOutputBytes, std::string(FieldText(data->name)));
    case ACMD_QUERY_STYLEFACE:
      return data->face[0] == '<' ? 0 : PutText(state.output, kOutputBytes, std::string(FieldText(data->face)));
    case ACMD_QUERY_STYLESIZE:
      return PointSizeOfIndex(data->size);
    case ACMD_QUERY_STYLECOLOR:
      return static_cast<int>(data->color);
    case ACMD_QUERY_STYLEATTRIBUTES:
      return static_cast<int>((style->flags & CATSTYLE_ATTRIBUTES_MASK) >> CATSTYLE_ATTRIBUTES_SHIFT);
    default:
      return 0;
  }
}

// Unlike the other layout queries this one answers 8, not 0, when no project is selected or it has
// no layout.
int StyleLevels(AuthorState& state) {
  CatalogueTree* tree = CurrentTree(state);
  RecordNode* layout = tree ? tree->lists[CATALOGUE_STYLES] : nullptr;
  return layout && layout->type == REC_CATALOGUE_ITEM ? ItemOf(layout)->level : 8;
}

int TakeNextContent(AuthorState& state) {
  while (RecordNode* item = TakeFirst(&state.contentItems)) {
    int result = 0;
    if (item->flags & ITEM_GALLERY_LIST) {
      result = WithBit(PutText(state.output, kOutputBytes, std::string(FieldText(ItemOf(item)->style))), kTextItemBit);
    } else {
      // A path that starts with a dot is handed on without the test for the file.
      const std::string path(FieldText(ItemOf(item)->href));
      // A file that is gone is passed over, not handed to Word.
      if (path.empty() || (path[0] != '.' && !FileExists(path))) {
        DeleteAllFromLinkedList(&item);
        continue;
      }
      result = PutText(state.output, kOutputBytes, path);
      if (item->flags & ITEM_GALLERY_IMAGE) result = WithBit(result, kPictureItemBit);
    }
    DeleteAllFromLinkedList(&item);
    if (result) return result;
  }
  return 0;
}

// The paths are copied into items of documentPaths because FreeAuthorLists drops the project they
// come from before the macro asks for them. An unknown name, or a project that does not load,
// leaves the list empty.
void ListProjectDocuments(AuthorState& state, const char* name) {
  DeleteAllFromLinkedList(&state.documentPaths);
  ScanCataloguesAndProjects(GetActiveWindow(), state, false);
  RecordNode* project = FindProjectByName(state, name);
  if (project && LoadProject(GetActiveWindow(), project)) {
    for (RecordNode* document = project->child; document; document = document->next) {
      RecordNode* item = NewCatalogueItem(0, "");
      if (!item) break;
      lstrcpynA(ItemOf(item)->href, ItemOf(document)->href, sizeof(CatalogueItemData::href));
      AppendToLinkedList(&state.documentPaths, nullptr, item, nullptr);
    }
  }
  FreeAuthorLists(state);
}

int TakeNextDocumentPath(AuthorState& state) {
  while (RecordNode* item = TakeFirst(&state.documentPaths)) {
    const std::string path(FieldText(ItemOf(item)->href));
    DeleteAllFromLinkedList(&item);
    if (!FileExists(path)) continue;
    if (const int length = PutText(state.output, kOutputBytes, path)) return length;
  }
  return 0;
}

// The answer has the form name|value, with a blank standing for an empty value so that the part
// after the bar is not missing. The top bit of the length marks a file property.
int TakeNextProperty(AuthorState& state) {
  RecordNode* item = TakeFirst(&state.contentItems);
  if (!item) return 0;
  const std::string name(FieldText(ItemOf(item)->name));
  std::string value(FieldText(ItemOf(item)->href));
  if (value.empty()) value = " ";
  // A name and value longer than the macro's buffer: the value is cut, so
  // that the property still arrives and the list goes on.
  std::string text = name + "|" + value;
  if (text.size() >= kOutputBytes) text.resize(kOutputBytes - 1);
  const bool file = item->flags & ITEM_FILE_PROPERTY;
  DeleteAllFromLinkedList(&item);
  const int length = PutText(state.output, kOutputBytes, text);
  return file ? WithBit(length, kTextItemBit) : length;
}

int LinkResult(AuthorState& state, UINT command) {
  std::string text;
  switch (command) {
    case ACMD_LINKRESULT_DISPLAY:
      if (!state.displayTarget) {
        text = state.givenText;
      } else if (state.linkKind == LINK_TOPIC) {
        text = state.topicTitle;
      } else if (state.linkKind == LINK_WEB || state.linkKind == LINK_MAIL) {
        text = state.address;
        // Both prefixes are seven characters long, so one cut serves: mailto:name becomes name.
        if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "mailto:")) text = text.substr(7);
      } else {
        text = FileNameOf(state.filePath);
      }
      break;
    case ACMD_LINKRESULT_BOOKMARK:
      if (state.linkKind == LINK_TOPIC) text = state.topicBookmark;
      break;
    case ACMD_LINKRESULT_TEXT: text = state.givenText; break;
    case ACMD_LINKRESULT_ADDRESS: text = state.address; break;
    case ACMD_LINKRESULT_FILE: text = state.filePath; break;
    case ACMD_LINKRESULT_FRAME: text = state.targetFrame; break;
    default: break;
  }
  return PutText(state.output, kOutputBytes, text);
}

// Brings the folder in the VBA settings into line with the option, then finds the document's
// project and puts its name in the output. templateName is filled for a later ACMD_QUERY_TEMPLATE.
// The caller frees the scanned lists.
int SetDepartmentCatalogs(HWND owner, AuthorState& state) {
  const std::string folder = OptionFolder("DepartmentCatalogs");
  // Read and written wide: Word's macros read the folder, which may be
  // named in any script, as the text it is.
  std::string stored;
  (void)tsl::ReadRegistryText(HKEY_CURRENT_USER, kVbaOptionsKey, "DepartmentCatalogs", &stored);  // none: ""
  tsl::RegKey key;
  // A difference in case alone does not count, as Windows folder names ignore case, so the
  // registry is left as it is then.
  if (!EqualNoCase(folder, stored)) {
    LONG written =
        RegCreateKeyExA(HKEY_CURRENT_USER, kVbaOptionsKey, 0, nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr);
    if (written == ERROR_SUCCESS) {
      written = tsl::WriteRegistryText(key.get(), "DepartmentCatalogs", folder);
      key.reset();
    }
    if (written != ERROR_SUCCESS) {
      const std::string where = std::string(kVbaOptionsKey) + "\\DepartmentCatalogs";
      ShowAuthorMessage(owner, IDS_AUTHOR_CANT_UPDATE_KEY, 0, MB_OK | MB_ICONERROR, where.c_str());
      return 0;
    }
  }
  ScanCataloguesAndProjects(owner, state, false);
  RecordNode* project = FindProjectOfDocument(owner, state, false);
  if (!project) {
    ShowAuthorMessage(owner, IDS_AUTHOR_NOT_IN_PROJECT, 0, MB_OK | MB_ICONERROR);
    return 0;
  }
  if (!LoadProject(owner, project)) return 0;
  // The catalogue is read through the entry without a test, so LoadProject has to succeed first.
  lstrcpynA(state.templateName, EntryOf(project)->catalogue->templatePath, sizeof(state.templateName));
  return PutText(state.output, kOutputBytes, EntryOf(project)->name) ? AREQ_ATTACHTEMPLATE : 0;
}

// Unlike SetDepartmentCatalogs it neither loads the project nor touches templateName: the name in
// the entry is enough after the scan.
int SelectDocumentProject(HWND owner, AuthorState& state) {
  ScanCataloguesAndProjects(owner, state, false);
  RecordNode* project = FindProjectOfDocument(owner, state, false);
  if (!project) {
    ShowAuthorMessage(owner, IDS_AUTHOR_NOT_IN_PROJECT, 0, MB_OK | MB_ICONERROR);
    return 0;
  }
  return PutText(state.output, kOutputBytes, EntryOf(project)->name) ? AREQ_PROJECTSELECTED : 0;
}

}  // namespace author
