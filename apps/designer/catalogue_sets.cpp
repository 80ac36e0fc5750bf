// The catalogue files the designer works on: the global, company and
// department folders the Options name, new catalogues (empty or based on
// another), deleting them with their component folders and the Word
// templates projects were made from, and saving the open one under its
// title.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "apps/designer/designer.h"
#include "apps/designer/catalogue_components.h"
#include "apps/designer/designer_ids.h"
#include "apps/designer/modbase_binding.h"
#include "apps/designer/organizer.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/resource_ids.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"
#include "winlib/wizard_pages.h"
#include "common/text/text_compare.h"

namespace designer {

namespace {

constexpr char kExtension[] = ".tsk";
constexpr char kTemplateExtension[] = ".dot";

const char* OptionOfKind(int kind) {
  switch (kind) {
    case KIND_GLOBAL: return "GlobalCatalogs";
    case KIND_COMPANY: return "CompanyCatalogs";
    case KIND_DEPARTMENT: return "DepartmentCatalogs";
    default: return nullptr;
  }
}

CatalogueEntryData* Entry(RecordNode* record) { return RecordData<CatalogueEntryData>(record); }

RecordNode* NewEntry(int image, uint32_t flags, int kind, const char* name, const char* path) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(CatalogueEntryData)));
  if (!record) return nullptr;
  record->type = REC_CATALOGUE_ENTRY;
  record->image = image;
  record->flags = flags;
  CatalogueEntryData* entry = Entry(record);
  entry->kind = kind;
  lstrcpynA(entry->extension, kExtension, sizeof entry->extension);
  // A cut path names another file: such an entry is not made.
  if (!CopyCatalogueText(entry->name, sizeof entry->name, name) ||
      !CopyCatalogueText(entry->path, sizeof entry->path, path)) {
    FreeMemory(record);
    return nullptr;
  }
  return record;
}

// The files of a folder in the order of their names as the list shows
// them ("Sales" before "Sales 2", which an order of paths would swap).
void SortEntries(RecordNode* folder) {
  std::vector<RecordNode*> entries;
  for (RecordNode* entry = folder->child; entry; entry = entry->next) entries.push_back(entry);
  std::stable_sort(entries.begin(), entries.end(), [](RecordNode* a, RecordNode* b) {
    return CompareNoCase(RecordData<CatalogueEntryData>(a)->name, RecordData<CatalogueEntryData>(b)->name) < 0;
  });
  folder->child = nullptr;
  RecordNode* last = nullptr;
  for (RecordNode* entry : entries) last = AppendToLinkedList(&folder->child, folder, entry, last);
}

RecordNode* LastOf(RecordNode* first) {
  while (first && first->next) first = first->next;
  return first;
}

std::string FileTitle(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return tsl::WithoutExtension(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool Exists(const std::string& path) { return tsl::FileAttributesOf(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Format(UINT id, const char* a, const char* b = "", const char* c = "") {
  return WholeResourceText(State().instance, MAKEINTRESOURCEA(id), a, b, c);
}

void ShowError(HWND window, const std::string& text) {
  ShowMessageBox(window, State().instance, text.c_str(), nullptr, nullptr, MB_OK | MB_ICONSTOP);
}

// The first folder entry the user may write into.
RecordNode* TargetFolder() {
  for (RecordNode* folder = State().catalogs; folder; folder = folder->next)
    if (!(folder->flags & CATENTRY_LOCKED_FOLDER)) return folder;
  return nullptr;
}

// The questions about a removed or changed template (IDD_TEMPLATE_REMOVED,
// IDD_TEMPLATE_CHANGED) at the cursor, 10 pixels to the left, inside the
// work area; they end with the button pressed.
INT_PTR CALLBACK TemplateQuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      POINT at;
      GetCursorPos(&at);
      PlaceDialogNear(dialog, POINT{at.x - 10, at.y});
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
        case IDYES:
        case IDNO:
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

int AskTemplateQuestion(HWND owner, int dialog) {
  return static_cast<int>(
      RunModalDialog(State().instance, MAKEINTRESOURCEA(dialog), owner, TemplateQuestionProc, 0));
}

// The Word template of a catalog is made by the authoring templates'
// macros for a company project, which names it: a file of the template's
// name that no project names may be an author's own, and stays. The user
// is told, since an outdated template of the catalog's would serve the
// next project.
void SayTemplateStays(HWND owner, const std::string& templatePath) {
  ShowMessageBox(owner, State().instance, Format(IDS_TEMPLATE_NOT_MADE_FOR_PROJECTS, templatePath.c_str()).c_str(),
                 nullptr, nullptr, MB_OK | MB_ICONINFORMATION);
}

// A scratch tree's documents name the template they were made from. A
// project that cannot be read whole may name it too: what was wrong with
// it goes to *unread, the first such project's only.
bool ProjectUsesTemplate(const char* project, const char* templateName, std::string* unread) {
  CatalogueTree* scratch = nullptr;
  CatalogueReadProblem problem;
  bool uses = false;
  if (ReadCatalogueFileChecked(nullptr, State().instance, &scratch, project, &problem)) {
    const char* slash = strrchr(scratch->templatePath, '\\');
    uses = EqualNoCase(slash ? slash + 1 : scratch->templatePath, templateName);
  } else if (unread->empty()) {
    *unread = CatalogueReadProblemText(State().instance, project, problem);
  }
  FreeCatalogueTree(&scratch);
  return uses;
}

void RunOrganizer(HWND window) {
  DesignerState& state = State();
  if (!FindWizardPage(DESIGNER_PAGE_GROUP, IDD_PAGE_ORGANIZER)) return;
  const int current = state.page;
  state.organizerRunning = true;
  GoToWizardPage(window, IDD_PAGE_ORGANIZER);
  const DWORD start = GetTickCount();
  while (state.organizerRunning && GetTickCount() - start < 600000) HoldWizardStep(GetTickCount(), 20);
  // A catalogue the run could not read back was closed: the list is
  // where another is chosen.
  GoToWizardPage(window, state.open ? current : IDD_PAGE_SELECT);
}

}  // namespace

void MarkModified() { State().modified = true; }

const char* CatalogTitle() {
  RecordNode* title = FindPrompt(IDC_PROMPT_TITLE);
  return title ? RecordData<CataloguePromptData>(title)->value : "";
}

RecordNode* ListCatalogs(HWND owner, int folderStringId, int kind, RecordNode* parent, uint32_t flags) {
  const char* option = OptionOfKind(kind);
  char folder[MAX_PATH] = "";
  if (!option || !ReadOptionPath(folder, sizeof folder, option) || !folder[0]) return parent;
  size_t length = strlen(folder);
  while (length > 0 && tsl::IsPathSeparator(folder[length - 1])) folder[--length] = 0;
  RecordNode* holder = parent;
  if (folderStringId) {
    char name[128] = "";
    LoadStringUtf8(State().instance, folderStringId, name, sizeof name);
    holder = NewEntry(0, RECORD_EXPANDED | RECORD_CONTAINER | RECORD_HASMENU | flags, kind, name, folder);
    if (!holder) return parent;
    AppendToLinkedList(&State().catalogs, nullptr, holder, LastOf(State().catalogs));
  }
  if (!holder) return parent;
  // Every entry is listed and the extension told here: "*.tsk" would also
  // find "x.tskold" through the short name.
  const DWORD listing = tsl::ListFolder((std::string(folder) + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    const size_t nameLength = strlen(found.cFileName);
    if (nameLength <= 4 || !EqualNoCase(found.cFileName + nameLength - 4, kExtension)) return true;
    const std::string path = std::string(folder) + "\\" + found.cFileName;
    if (path.size() >= sizeof(CatalogueEntryData::path)) return true;
    RecordNode* file = NewEntry(kind, RECORD_HASMENU | (flags & CATENTRY_LOCKED_FOLDER), kind, FileTitle(path).c_str(), path.c_str());
    if (file) AppendToLinkedList(&holder->child, holder, file, LastOf(holder->child));
    return true;
  });
  // A folder that is not there holds no catalogs; one the system stopped
  // listing midway is not shown as all there is.
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND)
    ShowError(owner, Format(IDS_CATALOGS_NOT_LISTED, folder, tsl::SystemErrorText(listing).c_str()));
  SortEntries(holder);
  // An empty folder shown expanded would open its menu as the tree fills
  // (the trees open the menu of an empty container that is expanded).
  if (folderStringId && !holder->child) holder->flags &= ~RECORD_EXPANDED;
  return holder;
}

void RebuildCatalogList(HWND owner) {
  DesignerState& state = State();
  state.open = nullptr;
  DeleteAllFromLinkedList(&state.catalogs);
  if (state.editing) {
    ListCatalogs(owner, IDS_COMPANY_CATALOGS, KIND_COMPANY, nullptr, CATENTRY_LOCKED_FOLDER);
    ListCatalogs(owner, IDS_DEPARTMENT_CATALOGS, KIND_DEPARTMENT, nullptr, 0);
  } else {
    ListCatalogs(owner, IDS_GLOBAL_CATALOGS, KIND_GLOBAL, nullptr, CATENTRY_LOCKED_FOLDER);
    ListCatalogs(owner, IDS_COMPANY_CATALOGS, KIND_COMPANY, nullptr, 0);
  }
}

int HasEditableCatalogs() {
  for (const char* option : {"CompanyCatalogs", "DepartmentCatalogs"}) {
    char folder[MAX_PATH] = "";
    if (!ReadOptionPath(folder, sizeof folder, option) || !folder[0]) continue;
    WIN32_FIND_DATAA found;
    const std::string pattern = std::string(folder) + "\\*" + kExtension;
    const tsl::FindHandle search(tsl::FindFirstEntry(pattern.c_str(), &found));
    if (!search) continue;
    return 1;
  }
  return 0;
}

bool OpenCatalogFile(HWND window, const char* path) {
  DesignerState& state = State();
  CatalogueReadProblem problem;
  if (ReadCatalogueFileChecked(window, state.instance, &state.tree, path, &problem)) return true;
  ShowError(window, CatalogueReadProblemText(state.instance, path, problem));
  return false;
}

void TakeOpenCatalog(RecordNode* entry) {
  DesignerState& state = State();
  EnsureCatalogueDefaults();
  if (RecordNode* title = FindPrompt(IDC_PROMPT_TITLE))
    lstrcpynA(RecordData<CataloguePromptData>(title)->value, Entry(entry)->name, sizeof(CataloguePromptData::value));
  state.open = entry;
  state.galleryLevels.Clear();
  state.modified = false;
}

bool OpenCatalog(HWND window, RecordNode* entry) {
  // Saving the empty tree a failed read leaves would destroy the file.
  if (!entry || !OpenCatalogFile(window, Entry(entry)->path)) return false;
  TakeOpenCatalog(entry);
  return true;
}

RecordNode* NewCatalog(HWND window, RecordNode* base) {
  DesignerState& state = State();
  SetWizardStep(window, IDS_STEP_DEVELOPER_NEW, IDS_STEP_EDITOR_NEW);
  const DWORD since = GetTickCount();
  RecordNode* folder = TargetFolder();
  RecordNode* created = nullptr;
  // Without the folder new catalogues go to, say which Options value is
  // missing rather than do nothing.
  if (!folder)
    ShowError(window, Format(IDS_NO_CATALOG_FOLDER, OptionOfKind(state.editing ? KIND_DEPARTMENT : KIND_COMPANY)));
  if (folder) {
    std::string name;
    CreateCatalogueTree(&state.tree);
    if (base && base->type == REC_CATALOGUE_ENTRY && !(base->flags & RECORD_CONTAINER)) {
      if (OpenCatalogFile(window, Entry(base)->path)) {
        EnsureCatalogueDefaults();
        char prefix[64] = "";
        LoadStringUtf8(state.instance, Entry(base)->kind == KIND_DEPARTMENT ? IDS_COPY_OF : IDS_BASED_ON, prefix,
                       sizeof prefix);
        name = std::string(prefix) + FileTitle(Entry(base)->path);
      }
    } else {
      EnsureCatalogueDefaults();
      char untitled[64] = "";
      LoadStringUtf8(state.instance, IDS_UNTITLED_CATALOG, untitled, sizeof untitled);
      name = untitled;
    }
    if (!name.empty()) {
      const std::string stem = std::string(Entry(folder)->path) + "\\";
      std::string chosen = name;
      for (int n = 2; Exists(stem + chosen + kExtension); ++n) chosen = name + " " + std::to_string(n);
      const std::string path = stem + chosen + kExtension;
      RecordNode* entry = NewEntry(Entry(folder)->kind, RECORD_HASMENU, Entry(folder)->kind, chosen.c_str(), path.c_str());
      if (entry && path.size() < sizeof(CatalogueEntryData::path) &&
          WriteCatalogueFile(window, state.instance, state.tree, path.c_str())) {
        AppendToLinkedList(&folder->child, folder, entry, LastOf(folder->child));
        SortEntries(folder);
        created = entry;
      } else {
        if (entry) FreeMemory(entry);
        ShowError(window, Format(IDS_CANNOT_CREATE, path.c_str()));
      }
    }
  }
  HoldWizardStep(since, 500);
  SetWizardStep(window, IDS_STEP_DEVELOPER_SELECTED, IDS_STEP_EDITOR_SELECTED);
  return created;
}

int DeleteCatalog(HWND window, RecordNode* entry) {
  DesignerState& state = State();
  if (!entry || (entry->flags & RECORD_CONTAINER) || Entry(entry)->kind == KIND_GLOBAL) return 0;
  SetWizardStep(window, IDS_STEP_DEVELOPER_DELETE, IDS_STEP_EDITOR_DELETE);
  const std::string path = Entry(entry)->path;
  const std::string templatePath = tsl::WithoutExtension(path) + kTemplateExtension;
  const bool department = Entry(entry)->kind == KIND_DEPARTMENT;
  bool withTemplate = false;
  bool proceed = false;
  const TemplateUse use = department ? DepartmentTemplateUse(window, templatePath.c_str()) : TemplateUse::kUnused;
  if (use == TemplateUse::kUsed) {
    // Yes: the template goes too; No: it stays for the projects made from it.
    const int answer = AskTemplateQuestion(window, IDD_TEMPLATE_REMOVED);
    proceed = answer == IDYES || answer == IDNO;
    withTemplate = answer == IDYES;
  } else {
    // The template goes only as chosen above: one no project names may be
    // an author's (said once the catalog is gone), one projects not listed
    // may use stays (said already).
    proceed = AskUser(window, department ? IDS_CONFIRM_DELETE_DEPARTMENT : IDS_CONFIRM_DELETE, Entry(entry)->name,
                      IDS_PLEASE_CONFIRM, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  }
  int deleted = 0;
  if (proceed) {
    // The component folder beside the file holds what the organizer
    // gathered for this catalogue, and may hold an author's files too: only
    // the files the catalogue names go with it, read before the file goes.
    const std::string components = ComponentFolderOf(path);
    std::vector<std::string> own;
    const bool ownFolder = ComponentFolderIsOwn(components);
    // The window layouts' projects name their own files: modbase reads them.
    UINT failure = 0;
    CallbackTable* table = ownFolder ? AcquireModbase(&failure) : nullptr;
    const ComponentList listed =
        ownFolder ? ComponentFilesOf(state.instance, table, path, components, &own) : ComponentList::kUnreadable;
    const bool known = listed == ComponentList::kKnown;
    if (table) ReleaseModbase();
    if (listed == ComponentList::kNeedsModbase) {
      // Once modbase is back the catalogue can be deleted whole: deleted
      // now, its window layouts' files could never again be told from an
      // author's.
      ShowError(window, ModbaseFailureText(failure) + "\r\n" +
                            Format(IDS_CATALOG_KEPT_WITHOUT_MODBASE, Entry(entry)->name, components.c_str()));
    } else if (!tsl::DeleteFileAt(path.c_str())) {
      ShowError(window, Format(IDS_CANNOT_DELETE, path.c_str()));
    } else {
      if (!known && Exists(components))
        ShowError(window, Format(ownFolder ? IDS_COMPONENTS_KEPT : IDS_COMPONENTS_NOT_OWN, components.c_str()));
      for (const NotDeleted& left : DeleteComponentFiles(own, components))
        ShowError(window, Format(IDS_COMPONENT_NOT_DELETED, left.path.c_str(), tsl::SystemErrorText(left.error).c_str()));
      if (withTemplate && Exists(templatePath) && !tsl::DeleteFileAt(templatePath.c_str()))
        ShowError(window, Format(IDS_COMPONENT_NOT_DELETED, templatePath.c_str(),
                                 tsl::SystemErrorText(GetLastError()).c_str()));
      if (use == TemplateUse::kUnused && Exists(templatePath)) SayTemplateStays(window, templatePath);
      if (state.open == entry) state.open = nullptr;
      RecordNode* parent = entry->parent;
      DeleteFromLinkedList(parent ? &parent->child : &state.catalogs, entry, entry, 0);
      deleted = 1;
    }
  }
  SetWizardStep(window, IDS_STEP_DEVELOPER_SELECTED, IDS_STEP_EDITOR_SELECTED);
  return deleted;
}

TemplateUse DepartmentTemplateUse(HWND owner, const char* templatePath) {
  if (!templatePath || !Exists(templatePath)) return TemplateUse::kUnused;
  char projects[MAX_PATH] = "";
  if (!ReadOptionPath(projects, sizeof projects, "CompanyProjects") || !projects[0]) return TemplateUse::kUnused;
  const char* slash = strrchr(templatePath, '\\');
  const char* templateName = slash ? slash + 1 : templatePath;
  const std::string folder = projects;
  bool used = false;
  std::string unread;
  // Every entry is listed and the extension told here, as the list of
  // catalogs does.
  const DWORD listing = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const size_t nameLength = strlen(found.cFileName);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || nameLength <= 4 ||
        !EqualNoCase(found.cFileName + nameLength - 4, ".tsp"))
      return true;
    used = ProjectUsesTemplate((folder + "\\" + found.cFileName).c_str(), templateName, &unread);
    return !used;
  });
  if (used) return TemplateUse::kUsed;
  // A project that cannot be read whole may have been made from the
  // template: taken for one that was not, it would have the template
  // called nobody's.
  if (!unread.empty()) {
    ShowError(owner, unread + "\r\n" + Format(IDS_PROJECT_NOT_READ_FOR_TEMPLATE, templatePath));
    return TemplateUse::kNotKnown;
  }
  // A folder that is not there holds no projects; one the system stopped
  // listing midway may hold one made from the template after that point.
  if (listing == ERROR_SUCCESS || listing == ERROR_PATH_NOT_FOUND) return TemplateUse::kUnused;
  ShowError(owner, Format(IDS_PROJECTS_NOT_LISTED, folder.c_str(), tsl::SystemErrorText(listing).c_str(), templatePath));
  return TemplateUse::kNotKnown;
}

void CheckOldDepartmentTemplate(HWND owner, const char* templatePath) {
  if (!Exists(templatePath)) return;
  const TemplateUse use = DepartmentTemplateUse(owner, templatePath);
  if (use == TemplateUse::kNotKnown) return;
  if (use == TemplateUse::kUnused) {
    SayTemplateStays(owner, templatePath);
    return;
  }
  if (AskTemplateQuestion(owner, IDD_TEMPLATE_CHANGED) == IDYES && !tsl::DeleteFileAt(templatePath))
    ShowError(owner, Format(IDS_COMPONENT_NOT_DELETED, templatePath, tsl::SystemErrorText(GetLastError()).c_str()));
}

int SaveCatalog(HWND window, bool withoutAsking) {
  DesignerState& state = State();
  RecordNode* open = state.open;
  if (!open) return 1;
  CatalogueEntryData* entry = Entry(open);
  const bool department = entry->kind == KIND_DEPARTMENT;
  if (!withoutAsking) {
    const int answer = AskUser(window, department ? IDS_SAVE_FIRST_DEPARTMENT : IDS_SAVE_FIRST, entry->name,
                               IDS_PLEASE_CONFIRM, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    if (answer == IDCANCEL) return 0;
    if (answer == IDNO) {
      state.modified = false;
      return 1;
    }
  }
  RecordNode* titlePrompt = FindPrompt(IDC_PROMPT_TITLE);
  char* title = titlePrompt ? RecordData<CataloguePromptData>(titlePrompt)->value : nullptr;
  if (!state.modified && (!title || strcmp(title, entry->name) == 0)) return 1;

  const std::string oldPath = entry->path;
  const std::string folder = oldPath.substr(0, oldPath.find_last_of('\\'));
  const std::string oldTemplate = tsl::WithoutExtension(oldPath) + kTemplateExtension;
  std::string newPath;  // empty while the title keeps the file's name
  if (title && title[0] && !EqualNoCase(title, entry->name)) {
    newPath = folder + "\\" + title + kExtension;
    // A title is a file name in the catalogue folder and nothing else.
    if (!tsl::IsSafeFileName(std::string(title) + kExtension) || newPath.size() >= sizeof entry->path) {
      ShowError(window, Format(IDS_NOT_A_FILE_NAME, title));
      lstrcpynA(title, entry->name, 261);
      return 0;
    }
    for (RecordNode* other = open->parent ? open->parent->child : nullptr; other; other = other->next) {
      if (other != open && EqualNoCase(Entry(other)->path, newPath.c_str())) {
        ShowError(window, Format(department ? IDS_ALREADY_EXISTS_DEPARTMENT : IDS_ALREADY_EXISTS, title));
        lstrcpynA(title, entry->name, 261);
        return 0;
      }
    }
  } else if (title && EqualNoCase(title, entry->name)) {
    lstrcpynA(entry->name, title, sizeof entry->name);
  }
  // The catalog is saved over its file under the name it has, and takes
  // the title's name only once saved: a save refused (the file changed on
  // disk or marked read-only, the user keeping what the designer does not
  // know) names the file and the reason, and the file keeps its bytes and
  // its name; the title stays for the next try.
  if (!SaveCatalogueFile(window, state.instance, state.tree, entry->path)) return 0;
  // The template made from the file is outdated only by a save that went
  // through: a refused one leaves the file, and so its template, as it was.
  CheckOldDepartmentTemplate(window, oldTemplate.c_str());
  bool renamed = true;
  if (!newPath.empty()) {
    if (tsl::MoveFileTo(oldPath.c_str(), newPath.c_str())) {
      lstrcpynA(entry->path, newPath.c_str(), sizeof entry->path);
      lstrcpynA(entry->name, title, sizeof entry->name);
      if (open->parent) SortEntries(open->parent);
    } else {
      // Saved under its old name, which the title takes again.
      ShowError(window, Format(IDS_CANNOT_RENAME, entry->name, title, newPath.c_str()));
      lstrcpynA(title, entry->name, 261);
      renamed = false;
    }
  }
  const std::string newTemplate = tsl::WithoutExtension(entry->path) + kTemplateExtension;
  if (!EqualNoCase(newTemplate.c_str(), oldTemplate.c_str())) CheckOldDepartmentTemplate(window, newTemplate.c_str());
  state.modified = false;
  RunOrganizer(window);
  // Closed after the run, the catalogue is not there for what the caller
  // would do next with it; one not renamed stays for the author to see.
  return state.open && renamed ? 1 : 0;
}

}  // namespace designer
