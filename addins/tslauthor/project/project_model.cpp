#include "addins/tslauthor/project/project_model.h"

#include <cstring>
#include <string>

#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/project_deletion.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

void Trace(const char* text) { DebugTraceLine("TslAuthor: ", text, nullptr); }

}  // namespace

DWORD ListFiles(const std::string& folder, const char* extension, int image, uint32_t flags, RecordNode** list,
                std::vector<std::string>* leftOut) {
  if (folder.empty()) return ERROR_SUCCESS;
  // Every entry is listed and the extension told here: a pattern would
  // also match longer extensions (".tspx") through the short names.
  const DWORD listing = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    const std::string name = found.cFileName;
    if (name.size() < strlen(extension) ||
        !EqualNoCase(std::string_view(name).substr(name.size() - strlen(extension)), extension)) {
      return true;
    }
    const std::string path = folder + "\\" + name;
    const std::string base = BaseNameOf(name);
    if (path.size() > kEntryPathBytes || base.size() > kEntryNameBytes) {
      if (leftOut) leftOut->push_back(path);
      return true;
    }
    if (RecordNode* entry = NewEntry(image, flags, base.c_str(), path.c_str())) {
      AppendToLinkedList(list, nullptr, entry, nullptr);
    }
    return true;
  });
  // A folder that is not there holds no files.
  return listing == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : listing;
}

void SayNotListed(HWND owner, const std::string& folder, DWORD reason) {
  ShowAuthorMessage(owner, IDS_AUTHOR_FOLDER_NOT_LISTED, 0, MB_OK | MB_ICONWARNING, folder.c_str(),
                    tsl::SystemErrorText(reason).c_str());
}

namespace {

// A folder the system stopped listing may hold such a file after where it
// stopped: the command goes on to its list, which names the folder.
bool AnyFile(const char* option, const char* extension) {
  RecordNode* list = nullptr;
  const DWORD listing = ListFiles(OptionFolder(option), extension, 0, 0, &list);
  const bool any = list != nullptr || listing != ERROR_SUCCESS;
  DeleteAllFromLinkedList(&list);
  return any;
}

}  // namespace

RecordNode* NewEntry(int image, uint32_t flags, const char* name, const char* path) {
  if ((name && strnlen(name, kEntryNameBytes + 1) > kEntryNameBytes) ||
      (path && strnlen(path, kEntryPathBytes + 1) > kEntryPathBytes)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nullptr;
  }
  auto* entry = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(CatalogueEntryData)));
  if (!entry) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  entry->type = REC_CATALOGUE_ENTRY;
  entry->image = image;
  entry->flags = flags;
  lstrcpynA(EntryOf(entry)->name, name ? name : "", sizeof(CatalogueEntryData::name));  // measured above: it fits
  lstrcpynA(EntryOf(entry)->path, path ? path : "", sizeof(CatalogueEntryData::path));
  return entry;
}

bool ProjectNameFitsOrSay(HWND owner, const std::string& name) {
  if (name.size() <= kEntryNameBytes) return true;
  ShowAuthorMessage(owner, IDS_AUTHOR_NAME_TOO_LONG, 0, MB_OK | MB_ICONERROR, name.c_str(),
                    std::to_string(kEntryNameBytes).c_str());
  return false;
}

void FreeAuthorLists(AuthorState& state) {
  DeleteAllFromLinkedList(&state.catalogues);
  DeleteAllFromLinkedList(&state.projects);
  state.selectedCatalogue = nullptr;
  state.selectedRecord = nullptr;
  state.selectedProject = nullptr;
  state.section = nullptr;
  state.styleCursor = nullptr;
  state.shownList = nullptr;
}

void ScanCataloguesAndProjects(HWND owner, AuthorState& state, bool load) {
  FreeAuthorLists(state);
  std::vector<std::string> leftOut;
  // A folder the system stopped listing midway shows what it listed, and
  // the author learns that the list may lack what came after.
  const std::string catalogues = OptionFolder("DepartmentCatalogs");
  if (const DWORD listing = ListFiles(catalogues, ".tsk", ENTRY_IMAGE_DEPARTMENT, 0, &state.catalogues, &leftOut))
    SayNotListed(owner, catalogues, listing);
  const std::string projects = OptionFolder("CompanyProjects");
  if (const DWORD listing =
          ListFiles(projects, ".tsp", ENTRY_IMAGE_PROJECT, RECORD_CONTAINER, &state.projects, &leftOut))
    SayNotListed(owner, projects, listing);
  // A cut name would be another project's: such a file is not offered,
  // and the author learns why it is missing.
  for (const std::string& path : leftOut) {
    const size_t limit = path.size() > kEntryPathBytes ? kEntryPathBytes : kEntryNameBytes;
    ShowAuthorMessage(owner, IDS_AUTHOR_FILE_NOT_LISTED, 0, MB_OK | MB_ICONWARNING, path.c_str(),
                      std::to_string(limit).c_str());
  }
  SortRecordsByName(&state.catalogues);
  SortRecordsByName(&state.projects);
  if (load) {
    for (RecordNode* project = state.projects; project; project = project->next) {
      // A file that cannot be read was named and stays unloaded; the others are read on.
      if (!LoadProject(owner, project)) continue;
    }
  }
}

bool IsLoaded(RecordNode* entry) { return entry && EntryOf(entry)->catalogue; }

bool LoadProject(HWND owner, RecordNode* entry) {
  if (!entry) return false;
  if (IsLoaded(entry)) return true;
  // Said once per listing: the wizard's pages ask again and again.
  if (entry->flags & ENTRY_UNREADABLE) return false;
  CatalogueTree* tree = nullptr;
  if (!ReadCatalogueFile(owner, Instance(), &tree, EntryOf(entry)->path)) {
    // The empty tree is not the project: kept, it would be saved over the file.
    FreeCatalogueTree(&tree);
    entry->flags |= ENTRY_UNREADABLE;
    return false;
  }
  EntryOf(entry)->catalogue = tree;
  DeleteAllFromLinkedList(&entry->child);
  entry->child = tree->lists[CATALOGUE_DOCUMENTS];
  tree->lists[CATALOGUE_DOCUMENTS] = nullptr;
  SetParentInLinkedList(entry->child, entry);
  return true;
}

void UnloadProject(RecordNode* entry) {
  if (!entry) return;
  DeleteAllFromLinkedList(&entry->child);
  if (CatalogueTree* tree = EntryOf(entry)->catalogue) FreeCatalogueTree(&tree);
  EntryOf(entry)->catalogue = nullptr;
}

int SaveCatalogueProject(HWND owner, RecordNode* entry) {
  if (!IsLoaded(entry)) return 0;
  CatalogueTree* tree = EntryOf(entry)->catalogue;
  tree->lists[CATALOGUE_DOCUMENTS] = entry->child;
  SetParentInLinkedList(entry->child, nullptr);
  const int written = SaveCatalogueFile(owner, Instance(), tree, EntryOf(entry)->path);
  SetParentInLinkedList(entry->child, entry);
  tree->lists[CATALOGUE_DOCUMENTS] = nullptr;
  return written;
}

RecordNode* FindDocument(RecordNode* project, const char* path) {
  if (!project || !path || !*path) return nullptr;
  for (RecordNode* document = project->child; document; document = document->next) {
    if (EqualNoCase(FieldText(ItemOf(document)->href), path)) return document;
  }
  return nullptr;
}

RecordNode* FindProjectByName(AuthorState& state, const char* name) {
  for (RecordNode* project = state.projects; project; project = project->next) {
    if (EqualNoCase(FieldText(EntryOf(project)->name), name)) return project;
  }
  return nullptr;
}

RecordNode* FindProjectOfDocument(HWND owner, AuthorState& state, bool projectMode) {
  Trace("SetToWordDocument - Entry");
  state.selectedProject = nullptr;
  state.selectedRecord = nullptr;
  state.selectedCatalogue = nullptr;
  const char* input = state.documentPath;
  if (!*input) {
    Trace("SetToWordDocument - Exit");
    return nullptr;
  }
  RecordNode* project = nullptr;
  // The document's folder is named after its project.
  const std::string folder = FolderOf(input);
  const std::string projects = OptionFolder("CompanyProjects");
  if (!folder.empty() && !projects.empty()) {
    const std::string file = projects + "\\" + FileNameOf(folder) + ".tsp";
    if (FileExists(file)) {
      for (RecordNode* entry = state.projects; entry; entry = entry->next) {
        if (EqualNoCase(FieldText(EntryOf(entry)->path), file)) project = entry;
      }
      if (project && !projectMode) {
        Trace("project found, reading in project");
        if (LoadProject(owner, project)) state.selectedRecord = FindDocument(project, input);
        if (!state.selectedRecord) Trace("document not found");
      }
    }
  }
  if (!project) {
    for (RecordNode* entry = state.projects; entry && !project; entry = entry->next) {
      const bool wasLoaded = IsLoaded(entry);
      if (!LoadProject(owner, entry)) continue;
      if (RecordNode* document = FindDocument(entry, input)) {
        project = entry;
        if (!projectMode) state.selectedRecord = document;
      } else if (projectMode && !wasLoaded) {
        UnloadProject(entry);
      }
    }
  }
  state.selectedProject = project;
  if (projectMode) state.selectedRecord = project;
  Trace("SetToWordDocument - Exit");
  return project;
}

namespace {

// Keeps only the item of the list named as the section's selected one.
void KeepSelected(RecordNode** list, const char* selected) {
  RecordNode* item = *list;
  while (item) {
    RecordNode* next = item->next;
    const bool keep = item->type == REC_CATALOGUE_ITEM && *selected &&
                      FieldText(ItemOf(item)->name) == std::string_view(selected);
    if (!keep) DeleteFromLinkedList(list, item, item, 0);
    item = next;
  }
}

}  // namespace

RecordNode* NewProjectFromCatalogue(HWND owner, RecordNode* catalogue) {
  if (!catalogue) return nullptr;
  // A name too long to keep is not cut into another: the author is told.
  const std::string name = AuthorText(IDS_AUTHOR_BASED_ON) + EntryOf(catalogue)->name;
  if (!ProjectNameFitsOrSay(owner, name)) return nullptr;
  const std::string projects = OptionFolder("CompanyProjects");
  if (projects.size() > kEntryPathBytes) {
    ShowAuthorMessage(owner, IDS_AUTHOR_FOLDER_TOO_LONG, 0, MB_OK | MB_ICONERROR, projects.c_str(),
                      std::to_string(kEntryPathBytes).c_str());
    return nullptr;
  }
  RecordNode* entry =
      NewEntry(ENTRY_IMAGE_PROJECT, RECORD_CONTAINER | RECORD_ACCEPTSDROP, name.c_str(), projects.c_str());
  if (!entry) return nullptr;
  CatalogueTree* tree = nullptr;
  if (!ReadCatalogueFile(owner, Instance(), &tree, EntryOf(catalogue)->path)) {
    FreeCatalogueTree(&tree);
    FreeMemory(entry);
    return nullptr;
  }
  EntryOf(entry)->catalogue = tree;
  KeepSelected(&tree->lists[CATALOGUE_FOOTERS], tree->footerLayout);
  KeepSelected(&tree->lists[CATALOGUE_LAYOUTS], tree->windowLayout);
  KeepSelected(&tree->lists[CATALOGUE_STYLES], tree->styleLayout);
  for (RecordNode* prompt = tree->lists[CATALOGUE_PROMPTS]; prompt; prompt = prompt->next) {
    if (prompt->type != REC_CATALOGUE_PROMPT) continue;
    const auto* data = RecordData<CataloguePromptData>(prompt);
    if (data->controlId == 4009 && tree->lists[CATALOGUE_STYLES]) {
      ItemOf(tree->lists[CATALOGUE_STYLES])->level = atoi(data->value);
    }
  }
  DeleteAllFromLinkedList(&tree->lists[CATALOGUE_PROMPTS]);
  lstrcpynA(tree->directory, projects.c_str(), sizeof(tree->directory));
  const std::string templateName = std::string(EntryOf(catalogue)->name) + ".dot";
  lstrcpynA(tree->templatePath, templateName.c_str(), sizeof(tree->templatePath));
  return entry;
}

bool HasProjects() { return AnyFile("CompanyProjects", ".tsp"); }

bool HasProjectsOrCatalogues(bool* projects) {
  *projects = HasProjects();
  return *projects || AnyFile("DepartmentCatalogs", ".tsk");
}

int DeleteProject(HWND owner, AuthorState& state, RecordNode* entry) {
  if (!entry || entry->type != REC_CATALOGUE_ENTRY || entry->image != ENTRY_IMAGE_PROJECT) return 0;
  if (!AreProjectDocumentsFree(owner, state, entry, false)) return 0;
  const std::string file = EntryOf(entry)->path;
  // The folder a project may take with it is its own one beside its file.
  const std::string own = ProjectOwnFolder(entry);
  const CatalogueTree* tree = EntryOf(entry)->catalogue;
  const std::string directory = tree ? tree->directory : "";
  // Only what the suite made for the project goes; the author's own files
  // stay, and with them the folder. Which is which is settled before
  // anything goes.
  ProjectFolderPlan plan;
  if (!directory.empty() && !own.empty()) plan = PlanProjectFolderDeletion(entry, own);
  if (!tsl::DeleteFileAt(file.c_str())) {
    ShowAuthorMessage(owner, IDS_AUTHOR_CANT_DELETE, 0, MB_OK | MB_ICONERROR, file.c_str());
    return 0;
  }
  if (!directory.empty()) {
    if (!own.empty()) {
      const ProjectFolderDeletion deletion = DeleteProjectOwnPaths(plan);
      // The files of documents the project lists outside its folder are the
      // author's and stay: the box that says what was kept names them.
      std::string outside;
      for (const std::string& path : plan.paths.keptOutside)
        outside += (outside.empty() ? "\"" : "\r\n\"") + path + "\"";
      const std::string outsideKept =
          outside.empty() ? std::string() : "\r\n" + AuthorText(IDS_AUTHOR_OUTSIDE_FILES_KEPT, outside.c_str());
      switch (deletion.outcome) {
        case ProjectFolderDeletion::kDeleted:
          if (!outside.empty())
            ShowAuthorMessage(owner, IDS_AUTHOR_FOLDER_DELETED_FILES_KEPT, 0, MB_OK | MB_ICONINFORMATION, own.c_str(),
                              outside.c_str());
          break;
        case ProjectFolderDeletion::kRefused:
          ShowAuthorMessage(owner, IDS_AUTHOR_SYSTEM_FOLDER, 0, MB_OK | MB_ICONWARNING, own.c_str());
          break;
        case ProjectFolderDeletion::kNotSeen:
          ShowAuthorMessage(owner, IDS_AUTHOR_FOLDER_NOT_SEEN_WHOLE, 0, MB_OK | MB_ICONWARNING, own.c_str());
          break;
        case ProjectFolderDeletion::kKept:
          ShowAuthorMessage(owner, IDS_AUTHOR_FOLDER_KEPT, 0, MB_OK | MB_ICONINFORMATION, own.c_str(),
                            deletion.path.c_str(), outsideKept.c_str());
          break;
        case ProjectFolderDeletion::kNotListed:
          ShowAuthorMessage(owner, IDS_AUTHOR_FOLDER_KEPT_NOT_LISTED, 0, MB_OK | MB_ICONWARNING, own.c_str(),
                            (deletion.path + ": " + tsl::SystemErrorText(deletion.error)).c_str(),
                            outsideKept.c_str());
          break;
        case ProjectFolderDeletion::kNotWhole:
          // A file held open or refused keeps the folder; the system's own
          // code says why, unless the deletion has a reason of its own (no
          // modbase to tell the publishing project from an author's file).
          ShowAuthorMessage(owner, IDS_AUTHOR_FOLDER_NOT_DELETED, 0, MB_OK | MB_ICONWARNING, own.c_str(),
                            (deletion.path + ": " +
                             (deletion.reason.empty() ? tsl::SystemErrorText(deletion.error) : deletion.reason))
                                .c_str(),
                            outsideKept.c_str());
          break;
      }
    } else {
      ShowAuthorMessage(owner, IDS_AUTHOR_FOREIGN_FOLDER, 0, MB_OK | MB_ICONWARNING, directory.c_str());
    }
  }
  if (state.selectedProject == entry) state.selectedProject = nullptr;
  if (state.selectedRecord == entry) state.selectedRecord = nullptr;
  DeleteFromLinkedList(&state.projects, entry, entry, 0);
  return 1;
}

}  // namespace author
