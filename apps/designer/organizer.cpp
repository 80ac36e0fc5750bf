// The organizer's run over one catalogue.
#include "apps/designer/organizer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "apps/designer/catalogue_components.h"
#include "apps/designer/designer_ids.h"
#include "apps/designer/modbase_binding.h"
#include "common/files/file_as_read.h"
#include "common/files/file_checks.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "interfaces/record_types.h"
#include "winlib/first_error_report.h"
#include "winlib/catalogue/catalogue_file.h"
#include "common/text/text_compare.h"

namespace designer {

namespace {

constexpr size_t kPathChars = 260;
constexpr size_t kBaseChars = 60;
constexpr char kLinePrefix[] = "   * ";

struct Subfolder {
  int list;
  UINT heading;  // the log line before the list
  UINT folder;   // the component subfolder's name, "\name\"
};
// In the order the run goes through the lists; content comes last.
const Subfolder kLists[] = {
    {CATALOGUE_PROPERTIES, 11111, 11104},
    {CATALOGUE_LAYOUTS, 11112, 11105},
    {CATALOGUE_STYLES, 11113, 11106},
    {CATALOGUE_FOOTERS, 11114, 11107},
};
constexpr UINT kContentHeading = 11115;
constexpr UINT kContentFolder = 11108;

std::string Text(const OrganizerRun& run, UINT id) {
  char text[256] = "";
  LoadStringUtf8(run.instance, id, text, sizeof text);
  return text;
}

std::string ExtensionOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("\\/");
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
}

std::string FileTitleOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool IsFileProperty(const RecordNode* record) { return (record->flags & ITEM_FILE_PROPERTY) != 0; }

// ---- Window layouts: the files a layout project's records name ----

using RecordVisit = void (*)(OrganizerRun& run, RecordNode* record, void* context);

void VisitProjectRecords(OrganizerRun& run, RecordNode* first, RecordVisit visit, void* context) {
  for (RecordNode* record = first; record; record = record->next) {
    visit(run, record, context);
    VisitProjectRecords(run, record->child, visit, context);
    for (RecordNode* property = record->properties; property; property = property->properties) {
      visit(run, property, context);
      VisitProjectRecords(run, property->child, visit, context);
    }
    if (record->type == REC_TOC_ITEM) VisitProjectRecords(run, RecordData<TocItemData>(record)->fileLayout, visit, context);
    if (record->type == REC_GLOBAL_PROPERTIES)
      VisitProjectRecords(run, RecordData<GlobalPropertiesData>(record)->engineSettings, visit, context);
  }
}

bool AskFilePath(OrganizerRun& run, RecordNode* record, char* path) {
  RecordHandler* handler = run.table->GetRecordHandlerPntr(record->type);
  if (!handler || !handler->pageProc) return false;
  path[0] = 0;
  SendRecordMessage(handler, record, RECM_PICTUREPATH, 0, reinterpret_cast<LPARAM>(path));
  path[kPathChars - 1] = 0;
  return path[0] != 0;
}

void CountProjectFile(OrganizerRun& run, RecordNode* record, void* context) {
  char path[kPathChars] = "";
  if (AskFilePath(run, record, path)) ++*static_cast<int*>(context);
}

struct ProjectFolder {
  std::string folder;
  int handled = 0;
};

void CollectProjectFile(OrganizerRun& run, RecordNode* record, void* context) {
  auto* target = static_cast<ProjectFolder*>(context);
  char path[kPathChars + 1] = "";
  if (!AskFilePath(run, record, path)) return;
  ++target->handled;
  const std::string base = FileTitleOf(path);
  // Not gathered (logged): the record keeps naming the file where it is.
  if (!CollectComponentFile(run, target->folder, path, base.c_str())) return;
  RecordHandler* handler = run.table->GetRecordHandlerPntr(record->type);
  SendRecordMessage(handler, record, RECM_PICTUREPATH, 1, reinterpret_cast<LPARAM>(path));
}

// Reads a layout project into the table; the run's lists hold it.
bool ReadLayoutProject(OrganizerRun& run, ProjectLists* lists, const char* path) {
  if (!run.table) return false;
  UseProjectLists(lists);
  ModuleEntry* base = run.table->GetModulePntr(MODULE_MODBASE, 1);
  return base && base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(path)) != 0;
}

void FreeLayoutProject(OrganizerRun& run, ProjectLists* lists) {
  if (!run.table) return;
  UseProjectLists(lists);
  run.table->DeleteAllFromLinkedList(&run.table->TocLayoutList);
  run.table->DeleteAllFromLinkedList(&run.table->GlobalSettingsList);
  ReturnProjectLists(lists);
}

void ListProjectFile(OrganizerRun& run, RecordNode* record, void* context) {
  char path[kPathChars] = "";
  if (AskFilePath(run, record, path)) static_cast<std::vector<std::string>*>(context)->push_back(path);
}

int CountLayoutFiles(OrganizerRun& run, const char* path) {
  ProjectLists lists;
  int count = 0;
  if (ReadLayoutProject(run, &lists, path)) {
    VisitProjectRecords(run, run.table->TocLayoutList, CountProjectFile, &count);
    VisitProjectRecords(run, run.table->GlobalSettingsList, CountProjectFile, &count);
  }
  FreeLayoutProject(run, &lists);
  return count;
}

// ---- Catalogue records ----

struct Walk {
  int list;
  std::string folder;
  int handled = 0;
  int total = 0;
  bool counting = false;
};

int CountItem(OrganizerRun& run, const Walk& walk, RecordNode* record) {
  const auto* data = RecordData<CatalogueItemData>(record);
  int count = (data->online[0] ? 1 : 0) + (data->image[0] ? 1 : 0);
  if (data->href[0] && (walk.list != CATALOGUE_PROPERTIES || IsFileProperty(record))) ++count;
  if (walk.list == CATALOGUE_LAYOUTS && data->href[0]) count += CountLayoutFiles(run, data->href);
  return count;
}

// A layout project whose file does not hold what was read is not written
// over: what another program put there stays, and as the project still
// names its old files, none is deleted in the run.
void TellLayoutNotAsRead(OrganizerRun& run, const char* path) {
  ++run.errors;
  run.keepOldFiles = true;
  run.report(4, run.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_LAYOUT_NOT_AS_READ), path);
}

// Writes the layout project back to its copy at path with the paths of
// the gathered files. False when the copy does not hold what was read (it
// was changed or replaced meanwhile): what another program put there stays,
// and the catalogue must not name it. One that cannot be written is still
// the layout read, naming the old files: said with its reason (modbase's,
// such as an element whose values are too long to be written whole, or the
// system's), and no file is deleted in this run.
[[nodiscard]] bool WriteLayoutProject(OrganizerRun& run, const char* path, const tsl::FileAsRead& asRead) {
  if (asRead.OtherFileAt(path)) {
    TellLayoutNotAsRead(run, path);
    return false;
  }
  std::string reason;
  if (WriteProjectTellingWhy(*run.table, path, &reason)) return true;
  ++run.errors;
  run.keepOldFiles = true;
  run.report(4, run.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_LAYOUT_UNWRITTEN), path, reason.c_str());
  return true;
}

void OrganizeLayout(OrganizerRun& run, Walk& walk, RecordNode* record) {
  auto* data = RecordData<CatalogueItemData>(record);
  ProjectLists lists;
  // Taken before the read, so that a change while modbase reads shows.
  const tsl::FileAsRead asRead = tsl::FileAsRead::Of(data->href);
  const bool read = ReadLayoutProject(run, &lists, data->href);
  ++walk.handled;
  // A layout project that modbase cannot read whole (it said which and
  // why) stays where it is as it was: a copy would name its files where
  // they are no longer gathered to, and the catalogue would name the copy.
  if (!read && run.table && run.table->GetModulePntr(MODULE_MODBASE, 1) && tsl::IsExistingFile(data->href)) {
    ++run.errors;
    FreeLayoutProject(run, &lists);
    return;
  }
  // One changed or replaced while it was read names files that were not
  // read: neither it nor they are gathered, and the catalogue keeps
  // naming it where it is, to be gathered by the next run.
  if (read && asRead.OtherFileAt(data->href)) {
    TellLayoutNotAsRead(run, data->href);
    FreeLayoutProject(run, &lists);
    return;
  }
  // A layout project left where it is (logged) is the author's as it was:
  // its files are not gathered, so that it is not written over to name
  // copies of them.
  const std::string named = data->href;
  const bool gathered = CollectComponentFile(run, walk.folder, data->href, data->name);
  if (read && gathered) {
    ProjectFolder inner{walk.folder + ComponentBaseName(FileTitleOf(data->href).c_str(), walk.folder.size(), 1) + "\\"};
    VisitProjectRecords(run, run.table->TocLayoutList, CollectProjectFile, &inner);
    VisitProjectRecords(run, run.table->GlobalSettingsList, CollectProjectFile, &inner);
    walk.handled += inner.handled;
    // A copy that is not the layout read is not the catalogue's: the
    // record keeps naming what it named.
    if (run.table->GetModulePntr(MODULE_MODBASE, 1) && !WriteLayoutProject(run, data->href, asRead))
      (void)CopyCatalogueText(data->href, sizeof data->href, named.c_str());  // it was there
  }
  FreeLayoutProject(run, &lists);
}

void OrganizeItem(OrganizerRun& run, Walk& walk, RecordNode* record) {
  auto* data = RecordData<CatalogueItemData>(record);
  run.report(1, nullptr, "%s%s", kLinePrefix, data->name);
  // A file not gathered is logged and counted there, and its field keeps
  // naming it where it is: the item's other files are gathered all the same.
  if (data->online[0]) {
    ++walk.handled;
    const std::string base = FileTitleOf(data->online);
    (void)CollectComponentFile(run, walk.folder, data->online, base.c_str());
  }
  if (data->image[0]) {
    ++walk.handled;
    (void)CollectComponentFile(run, walk.folder, data->image, data->name);
  }
  if (data->href[0]) {
    if (walk.list == CATALOGUE_LAYOUTS) {
      OrganizeLayout(run, walk, record);
    } else if (walk.list != CATALOGUE_PROPERTIES || IsFileProperty(record)) {
      ++walk.handled;
      (void)CollectComponentFile(run, walk.folder, data->href, data->name);
    }
  }
  if (run.progress) run.progress(nullptr, 0, walk.handled, nullptr, 0);
}

void WalkRecords(OrganizerRun& run, Walk& walk, RecordNode* first) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_CATALOGUE_ITEM) {
      if (walk.counting) walk.total += CountItem(run, walk, record);
      else OrganizeItem(run, walk, record);
    }
    WalkRecords(run, walk, record->child);
  }
}

// Every list in the run's order, with the folder its files go to.
template <typename Visit>
void ForEachList(OrganizerRun& run, CatalogueTree* tree, const std::string& components, Visit visit) {
  for (const Subfolder& list : kLists) visit(list.list, list.heading, tree->lists[list.list], components + Text(run, list.folder), nullptr);
  const std::string content = components + Text(run, kContentFolder);
  for (RecordNode* section = tree->lists[CATALOGUE_CONTENT]; section; section = section->next) {
    if (section->type != REC_CATALOGUE_ITEM) continue;
    const char* name = RecordData<CatalogueItemData>(section)->name;
    // A section's name is a folder name here and nothing more.
    const std::string folder = content + ComponentBaseName(name, content.size(), 1) + "\\";
    visit(CATALOGUE_CONTENT, kContentHeading, section, folder, name);
  }
}

// Makes the folder (ending in a backslash) with its parents, keeping the
// ones that did not exist as the run's own.
bool MakeFolder(OrganizerRun& run, const std::string& folder) {
  std::vector<std::string> missing;
  for (std::string at = folder.substr(0, folder.find_last_not_of('\\') + 1);
       !at.empty() && !tsl::PathExists(at) && at.find('\\') != std::string::npos; at.resize(at.find_last_of('\\')))
    missing.push_back(at);
  if (!CreatePath(folder.c_str())) return false;
  run.ownFolders.insert(run.ownFolders.end(), missing.begin(), missing.end());
  return true;
}

// The folders of a deleted file up to `folder` (which ends the walk and is
// taken too): what its delete may have emptied.
void KeepEmptiedFolders(OrganizerRun& run, const std::string& file, const std::string& folder) {
  for (std::string at = file.substr(0, file.find_last_of('\\')); at.size() >= folder.size();
       at.resize(at.find_last_of('\\'))) {
    run.ownFolders.push_back(at);
    if (at.size() == folder.size()) break;
  }
}

// Removes the run's own folders that hold nothing, deepest first; one
// holding anything refuses, as meant.
void RemoveOwnEmptyFolders(OrganizerRun& run) {
  std::sort(run.ownFolders.begin(), run.ownFolders.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& folder : run.ownFolders) (void)tsl::RemoveFolder(folder.c_str());
  run.ownFolders.clear();
}

bool IsTarget(const OrganizerRun& run, const std::string& path) {
  for (const auto& [source, target] : run.collected)
    if (EqualNoCase(target.c_str(), path.c_str())) return true;
  return false;
}

bool IsNotGathered(const OrganizerRun& run, const std::string& path) {
  for (const std::string& source : run.notGathered)
    if (EqualNoCase(source.c_str(), path.c_str())) return true;
  return false;
}

}  // namespace

bool IsSharedContentFolder(const std::string& folder) {
  char catalogs[MAX_PATH] = "";
  if (!ReadOptionPath(catalogs, sizeof catalogs, "CompanyCatalogs") || !catalogs[0]) return false;
  return EqualNoCase((std::string(catalogs) + "\\content").c_str(), folder.c_str());
}

std::string ComponentBaseName(const char* base, size_t folderLength, size_t extensionLength) {
  std::string name;
  for (const char* p = base ? base : ""; *p; ++p)
    if (!strchr("\"'*./:<>?\\|", *p) && static_cast<unsigned char>(*p) >= 32) name += *p;
  size_t room = kBaseChars;
  const size_t used = folderLength + extensionLength + 1;
  room = used >= kPathChars ? 0 : std::min(room, kPathChars - used);
  if (name.size() > room) name.resize(room);
  // Blanks at the end of a file name are dropped by the system.
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "_" : name;
}

bool CollectComponentFile(OrganizerRun& run, const std::string& folder, char* path, const char* base) {
  const std::string source = path;
  std::string target;
  for (const auto& [from, to] : run.collected)
    if (EqualNoCase(from.c_str(), source.c_str())) target = to;
  if (target.empty()) {
    const std::string extension = ExtensionOf(source);
    const std::string name = ComponentBaseName(base, folder.size(), extension.size());
    target = folder + name + extension;
    for (int n = 2; tsl::PathExists(target) && !EqualNoCase(target.c_str(), source.c_str()); ++n)
      target = folder + name + "_" + std::to_string(n) + extension;
    run.collected.emplace_back(source, target);
  }
  if (EqualNoCase(source.c_str(), target.c_str())) return true;
  // A file not gathered is still named by its record: it stays, and the
  // log says which and why (the folder's failure names the folder).
  auto leave = [&](UINT message, const std::string& first, const std::string* second, DWORD error) {
    ++run.errors;
    run.notGathered.push_back(source);
    const std::string reason = tsl::SystemErrorText(error);
    if (second) run.report(4, run.instance, MAKEINTRESOURCEA(message), first.c_str(), second->c_str(), reason.c_str());
    else run.report(4, run.instance, MAKEINTRESOURCEA(message), first.c_str(), reason.c_str());
    return false;
  };
  // A name numbered to be free can outgrow what a path may hold.
  if (target.size() >= kPathChars) return leave(11109, source, &target, ERROR_FILENAME_EXCED_RANGE);
  if (!MakeFolder(run, folder)) return leave(IDS_ORGANIZER_NO_FOLDER, folder, nullptr, GetLastError());
  // Whole or not at all; a file of that name marked read-only stays.
  if (!tsl::CopyWholeFile(source, target)) return leave(11109, source, &target, GetLastError());
  lstrcpynA(path, target.c_str(), static_cast<int>(kPathChars + 1));
  return true;
}

void DeleteUnreferencedFiles(OrganizerRun& run, const std::string& folder) {
  if (!ComponentFolderIsOwn(folder)) {
    // Whatever lies there may be anyone's: nothing goes.
    run.report(1, run.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_FOLDER_NOT_OWN), folder.c_str());
    return;
  }
  const std::string inside = folder + "\\";
  for (const auto& [source, target] : run.collected) {
    // Only a file of the catalogue's own folder that this run moved to a
    // new name goes; whatever else lies there (an author's file, a file
    // nothing names) stays, since nothing says the suite made it.
    if (source.size() <= inside.size() || !StartsWithNoCase(source, inside) ||
        !tsl::StaysInside(std::string_view(source).substr(inside.size())))
      continue;
    if (EqualNoCase(source.c_str(), target.c_str()) || IsTarget(run, source) || IsNotGathered(run, source) ||
        !tsl::PathExists(source))
      continue;
    if (tsl::DeleteFileAt(source.c_str())) {
      KeepEmptiedFolders(run, source, folder);
      continue;
    }
    ++run.errors;
    run.report(4, run.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_NOT_DELETED), source.c_str(),
               tsl::SystemErrorText(GetLastError()).c_str());
  }
  RemoveOwnEmptyFolders(run);
}

bool LayoutProjectFiles(CallbackTable* table, const char* path, std::vector<std::string>* files) {
  OrganizerRun run;
  run.table = table;
  ProjectLists lists;
  const bool read = ReadLayoutProject(run, &lists, path);
  if (read) {
    VisitProjectRecords(run, run.table->TocLayoutList, ListProjectFile, files);
    VisitProjectRecords(run, run.table->GlobalSettingsList, ListProjectFile, files);
  }
  FreeLayoutProject(run, &lists);
  return read;
}

int OrganizeCatalogue(OrganizerRun& run, const char* path, const char* name) {
  run.collected.clear();
  run.notGathered.clear();
  run.ownFolders.clear();
  run.report(1, run.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_READING), name);
  CatalogueTree* tree = nullptr;
  CatalogueReadProblem problem;
  if (!ReadCatalogueFileChecked(nullptr, run.instance, &tree, path, &problem)) {
    // Nothing read is nothing to write over the file, and nothing in the
    // component folder can be told unreferenced.
    FreeCatalogueTree(&tree);
    ++run.errors;
    run.report(4, run.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_UNREADABLE), name);
    return run.errors;
  }
  if (problem.passedOver > 0) {
    // Written back, the catalogue would lose what the reader passed over.
    FreeCatalogueTree(&tree);
    ++run.errors;
    run.report(4, run.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_LEAVES_OUT), name, problem.passedOverNames.c_str());
    return run.errors;
  }
  std::string components = path;
  const size_t dot = components.rfind('.');
  const size_t slash = components.find_last_of("\\/");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) components.resize(dot);

  if (!ComponentFolderIsOwn(components)) {
    // Gathering there would put the catalogue's files among the user's or
    // the suite's: nothing moves, and the catalogue stays as it is.
    FreeCatalogueTree(&tree);
    ++run.errors;
    run.report(4, run.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_FOLDER_REFUSED), components.c_str());
    return run.errors;
  }
  run.report(1, run.instance, MAKEINTRESOURCEA(11099));
  Walk counter;
  counter.counting = true;
  ForEachList(run, tree, components, [&](int list, UINT, RecordNode* first, const std::string&, const char*) {
    counter.list = list;
    if (list == CATALOGUE_CONTENT) WalkRecords(run, counter, first->child);
    else WalkRecords(run, counter, first);
  });
  if (run.progress) run.progress(nullptr, counter.total, 0, run.instance, 11103);
  Walk walk;
  ForEachList(run, tree, components, [&](int list, UINT heading, RecordNode* first, const std::string& folder, const char* section) {
    walk.list = list;
    walk.folder = folder;
    if (section) {
      run.report(1, run.instance, MAKEINTRESOURCEA(heading), section);
      WalkRecords(run, walk, first->child);
    } else {
      run.report(1, run.instance, MAKEINTRESOURCEA(heading));
      WalkRecords(run, walk, first);
    }
  });
  if (run.progress) run.progress(nullptr, 0, 0, nullptr, 0);

  run.report(1, run.instance, MAKEINTRESOURCEA(11100), name);
  const CatalogueSaveResult written = WriteCatalogueFileOver(nullptr, run.instance, tree, path);
  FreeCatalogueTree(&tree);
  if (written != CATALOGUE_SAVE_WRITTEN) {
    // The catalogue on disk still names the old files: they stay. One
    // changed since it was read here is someone else's and stays as it is.
    ++run.errors;
    run.report(4, run.instance,
               MAKEINTRESOURCEA(written == CATALOGUE_SAVE_NOT_AS_READ ? IDS_ORGANIZER_NOT_AS_READ : IDS_ORGANIZER_UNWRITTEN),
               name);
    return run.errors;
  }
  if (run.keepOldFiles) return run.errors;  // said with the layout that keeps them
  run.report(1, run.instance, MAKEINTRESOURCEA(11101));
  DeleteUnreferencedFiles(run, components);
  return run.errors;
}

}  // namespace designer
