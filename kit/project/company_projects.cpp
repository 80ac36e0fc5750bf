#include "kit/project/company_projects.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/message_box.h"
#include "common/files/buffered_file.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/fnv_digest.h"
#include "common/text/text_compare.h"
#include "common/text/text_format.h"
#include "common/settings/registry_text.h"
#include "common/win/handles.h"
#include "kit/project/company_resource.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/kit_options.h"

namespace kit {

namespace {

// Image indexes of the pickers' records in the record image list.
constexpr int32_t kFolderImage = 4;
constexpr int32_t kProjectImage = 0;

bool FileExists(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string NoTrailingSlash(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// A picker record: a zepdocument that only carries a path.
RecordNode* NewPickerRecord(KitContext& context, const std::string& path, int32_t image) {
  RecordNode* record = NewKitRecord(context, REC_ZEP_DOCUMENT);
  if (!record) return nullptr;
  SetField(RecordData<ZepDocumentData>(record)->href, sizeof(ZepDocumentData::href), path.c_str());
  record->image = image;
  return record;
}

bool IsAbsolute(const char* path) {
  return path[0] && ((path[1] == ':') || (path[0] == '\\' && path[1] == '\\'));
}

BOOL SetAttributes(const KitContext& context, const char* path, DWORD attributes) {
  const SetAttributesCall call = context.seams.setAttributes;
  return call ? call(path, attributes) : tsl::SetFileAttributesOf(path, attributes);
}

// Clears the read-only flag of a file the author is to work on. *cleared
// says whether this call cleared it, so that a later refusal can set it
// again. False with the system's error when the flag stays.
[[nodiscard]] bool MakeWritable(const KitContext& context, const std::string& path, bool* cleared, DWORD* error) {
  *cleared = false;
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    *error = GetLastError();
    return false;
  }
  if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
  if (!SetAttributes(context, path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
    *error = GetLastError();
    return false;
  }
  *cleared = true;
  return true;
}

// Sets the read-only flag again that MakeWritable cleared.
void MakeReadOnlyAgain(const KitContext& context, const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    (void)SetAttributes(context, path.c_str(), attributes | FILE_ATTRIBUTE_READONLY);
}

// Whether anyone has the file open: opened for reading without sharing,
// which fails while another handle is open, and which a read-only flag
// does not refuse, so the check changes nothing on disk.
bool IsInUse(const std::string& path) {
  const tsl::FileHandle probe(
      tsl::OpenFileHandle(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !probe;
}

// Where the kit notes each template copy it put into the author's template
// folder: a value named by the copy's path (case folded) holding what the
// copy's bytes were. A copy whose bytes are still those is the kit's to
// replace; any other may hold the author's changes.
constexpr char kTemplateCopiesKey[] = "Software\\Hollenbrake\\Tessaline\\Template copies";

// The file's size and a 64-bit FNV-1a hash of its bytes, as text; empty
// when it cannot be read whole.
std::string Fingerprint(const std::string& path) {
  const tsl::FileHandle file(tsl::OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                 FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return {};
  uint64_t hash = tsl::kFnvDigestStart;
  uint64_t size = 0;
  std::vector<unsigned char> buffer(65536);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return {};
    if (got == 0) break;
    hash = tsl::FnvDigest(buffer.data(), got, hash);
    size += got;
  }
  std::string text = std::to_string(size) + ":";
  for (int shift = 60; shift >= 0; shift -= 4) text += "0123456789abcdef"[(hash >> shift) & 0xF];
  return text;
}

// Notes the copy as the kit's. Unnoted, the copy is only never replaced
// unasked: the author is told then, so a failure here loses nothing.
void NoteTemplateCopy(const std::string& copy) {
  const std::string print = Fingerprint(copy);
  tsl::RegKey key;
  if (print.empty() || RegCreateKeyExA(HKEY_CURRENT_USER, kTemplateCopiesKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                                       key.out(), nullptr) != ERROR_SUCCESS)
    return;
  // Named by the copy's path, which may lie in a folder "Обзор".
  (void)tsl::WriteRegistryText(key.get(), FoldedNoCase(copy).c_str(), print);
}

// Whether the copy holds exactly the bytes the kit put there.
bool IsUnchangedTemplateCopy(const std::string& copy) {
  char noted[64] = "";
  if (!ReadUserString(kTemplateCopiesKey, FoldedNoCase(copy).c_str(), noted, sizeof(noted)) || !noted[0])
    return false;
  return Fingerprint(copy) == noted;
}

void SayWarning(HWND owner, UINT id, const std::string& a, const std::string& b) {
  DisplayMessageBox(owner, WholeResourceText(g_instance, MAKEINTRESOURCEA(id), a.c_str(), b.c_str()).c_str(),
                    nullptr, MB_OK | MB_ICONWARNING);
}

// Reads the kit project file whole into *read (null when refused). A
// refused file is named to the author with its fault in the reader's own
// words (damaged, cut short, newer, not a project).
[[nodiscard]] bool ReadWholeOrSay(KitContext& context, HWND owner, const std::string& path, RecordNode** read) {
  *read = nullptr;
  std::string refusal;
  if (ReadZepProjectFile(context, nullptr, path.c_str(), read, 0, &refusal) == 1 && *read) return true;
  FreeProject(context, read);
  if (refusal.empty()) {
    KitMessageBox(owner, IDS_CANT_READ_PROJECT, path.c_str(), MB_OK | MB_ICONERROR);
  } else {
    (void)DisplayMessageBox(owner, refusal.c_str(), nullptr, MB_OK | MB_ICONERROR);
  }
  return false;
}

// Adds a picker record for each ".tsp" file of the folder to root; the
// listing's answer (tsl::ListFolder).
[[nodiscard]] DWORD AddProjectsOf(KitContext& context, RecordNode* root, const std::string& subfolder) {
  return tsl::ListFolder((subfolder + "\\*.tsp").c_str(), [&](const WIN32_FIND_DATAA& file) {
    // The pattern also matches longer extensions under their short names.
    const char* dot = strrchr(file.cFileName, '.');
    if ((file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !dot || !EqualNoCase(dot, ".tsp")) return true;
    if (RecordNode* project = NewPickerRecord(context, subfolder + "\\" + file.cFileName, kProjectImage))
      AppendChild(root, project);
    return true;
  });
}

}  // namespace

void SetCompanyAttributesCall(KitContext& context, SetAttributesCall call) { context.seams.setAttributes = call; }

void FreeCompanyProjectList(KitContext& context) {
  if (context.company.pickerList && g_table.DeleteAllFromLinkedList) g_table.DeleteAllFromLinkedList(&context.company.pickerList);
  context.company.pickerList = nullptr;
}

void FreeCompanyState(KitContext& context) {
  FreeCompanyProjectList(context);
  FreeProject(context, &context.company.project);
  context.company.path.clear();
  context.company.newDocument = nullptr;
}

void BuildCompanyProjectList(KitContext& context, HWND owner) {
  FreeCompanyProjectList(context);
  char folderText[MAX_PATH] = "";
  if (!ReadOptionPath(folderText, sizeof(folderText), "CompanyProjects") || !folderText[0]) return;
  const std::string folder = NoTrailingSlash(folderText);
  const DWORD attributes = tsl::FileAttributesOf(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  RecordNode* root = NewPickerRecord(context, folder, kFolderImage);
  if (!root) return;
  root->flags |= RECORD_EXPANDED | RECORD_CONTAINER;
  g_table.AppendToLinkedList(&context.company.pickerList, nullptr, root, nullptr);
  // A folder the system stops listing midway leaves out the projects not
  // seen: the picker offers those it found, and the author is told which
  // folder was not read to its end (the first, when a share went).
  std::string unlisted;
  DWORD reason = ERROR_SUCCESS;
  auto note = [&](const std::string& where, DWORD listing) {
    if (listing == ERROR_SUCCESS || reason != ERROR_SUCCESS) return;
    unlisted = where;
    reason = listing;
  };
  const DWORD listing = tsl::ListFolder((folder + "\\*.*").c_str(), [&](const WIN32_FIND_DATAA& sub) {
    if (!(sub.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || sub.cFileName[0] == '.') return true;
    const std::string subfolder = folder + "\\" + sub.cFileName;
    note(subfolder, AddProjectsOf(context, root, subfolder));
    return true;
  });
  note(folder, listing);
  SortChildrenByLabel(root);
  if (reason != ERROR_SUCCESS) SayWarning(owner, IDS_COMPANY_FOLDER_NOT_LISTED, unlisted, tsl::SystemErrorText(reason));
}

bool RefreshCompanyTemplate(HWND owner, const char* name) {
  if (!name || !*name) return false;
  // The name comes from a project file: only a file name is taken, so it
  // cannot lead out of the two folders.
  const std::string file = NameAndExtension(name);
  if (file.empty() || file == "." || file == "..") return false;
  char catalogs[MAX_PATH] = "";
  const bool haveCatalogs = ReadOptionPath(catalogs, sizeof(catalogs), "DepartmentCatalogs") != 0;
  char templates[MAX_PATH] = "";
  if (!ReadUserString(kMacroOptionsKey, "ZepTemplates", templates, sizeof(templates)) || !templates[0])
    lstrcpynA(templates, catalogs, sizeof(templates));
  if (!templates[0]) return false;
  const std::string target = NoTrailingSlash(templates) + "\\" + file;
  if (haveCatalogs) {
    const std::string source = NoTrailingSlash(catalogs) + "\\" + file;
    if (!EqualNoCase(source.c_str(), target.c_str()) && FileExists(source)) {
      if (!tsl::PathExists(target)) {
        // Missing: the answer says so when the copy fails.
        if (tsl::CopyWholeFile(source, target)) NoteTemplateCopy(target);
      } else if (IsFileOutOfDate(source.c_str(), target.c_str())) {
        // An older copy is replaced only when it is the kit's own, as the
        // kit put it there; one the author may have changed stays, and the
        // author is told. An older copy that could not be refreshed still
        // serves; the copy replaces it whole or not at all (a cut template
        // would serve as one), and never one marked read-only.
        if (!IsUnchangedTemplateCopy(target))
          SayWarning(owner, IDS_COMPANY_TEMPLATE_KEPT, target, source);
        else if (tsl::CopyWholeFile(source, target))
          NoteTemplateCopy(target);
        else
          SayWarning(owner, IDS_COMPANY_TEMPLATE_NOT_REFRESHED, target, tsl::SystemErrorText(GetLastError()));
      }
    }
  }
  return FileExists(target);
}

int OpenCompanyProject(KitContext& context, HWND owner, const char* path) {
  std::string chosen = path ? path : "";
  if (chosen.empty()) {
    BuildCompanyProjectList(context, owner);
    auto* picked = reinterpret_cast<RecordNode*>(
        RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_COMPANY_PROJECT_PICKER), owner, DoCompanyProjectPickerMsgs,
                       reinterpret_cast<LPARAM>(context.company.pickerList)));
    if (picked && picked != reinterpret_cast<RecordNode*>(-1)) chosen = RecordData<ZepDocumentData>(picked)->href;
    FreeCompanyProjectList(context);
  }
  if (chosen.empty()) return 0;
  if (CheckUserLockFile(owner, chosen.c_str(), false, false)) return 0;
  RecordNode* read = nullptr;
  if (!ReadWholeOrSay(context, owner, chosen, &read)) return 0;
  FreeProject(context, &context.company.project);
  context.company.project = read;
  context.company.path = chosen;
  context.company.newDocument = nullptr;
  AddToRecentProjects(&context.options.recentAuthor, chosen.c_str());
  UpdatePanelCaption(context);
  // Only a convenience here: making a document from the project refreshes
  // the template again and says when there is none.
  (void)RefreshCompanyTemplate(owner, RecordData<ZepProjectData>(read)->templatePath);
  return 1;
}

std::string CompanyDescriptionPath(const char* documentPath) {
  std::string path = documentPath ? documentPath : "";
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
  return path + ".tsd";
}

std::string CompanyDocumentPath(const KitContext& context, RecordNode* document) {
  if (!document) return {};
  const char* href = RecordData<ZepDocumentData>(document)->href;
  if (IsAbsolute(href) || context.company.path.empty()) return href;
  std::string relative = href;
  if (relative.rfind(".\\", 0) == 0) relative.erase(0, 2);
  return FolderOfPath(context.company.path) + relative;
}

int OpenCompanyDocument(KitContext& context, HWND owner, RecordNode* document, std::string* description, RecordNode** read) {
  if (read) *read = nullptr;
  if (!document) {
    ZepProjectData* company = context.company.project ? RecordData<ZepProjectData>(context.company.project) : nullptr;
    if (!company || !company->documents) return 0;
    const INT_PTR picked = RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_COMPANY_DOCUMENT_PICKER), owner,
                                          DoCompanyDocumentPickerMsgs, reinterpret_cast<LPARAM>(context.company.project));
    if (picked == 0 || picked == -1) return 0;
    document = reinterpret_cast<RecordNode*>(picked);
  }
  const std::string documentPath = CompanyDocumentPath(context, document);
  const std::string descriptionPath = CompanyDescriptionPath(documentPath.c_str());
  if (!FileExists(descriptionPath)) {
    KitMessageBox(owner, IDS_COMPANY_DESCRIPTION_MISSING, descriptionPath.c_str(), MB_OK | MB_ICONERROR);
    return 0;
  }
  // The description is read whole before anything on disk changes: one
  // that is damaged, cut short or newer is refused as the author found it,
  // read-only flag included. What was read is what the author works on.
  RecordNode* project = nullptr;
  if (!ReadWholeOrSay(context, owner, descriptionPath, &project)) return 0;
  if (CheckUserLockFile(owner, descriptionPath.c_str(), false, false)) {
    FreeProject(context, &project);
    return 0;
  }
  if (!FileExists(documentPath)) {
    FreeProject(context, &project);
    KitMessageBox(owner, IDS_COMPANY_DOCUMENT_MISSING, documentPath.c_str(), MB_OK | MB_ICONERROR);
    return 0;
  }
  if (IsInUse(documentPath)) {
    FreeProject(context, &project);
    KitMessageBox(owner, IDS_COMPANY_DOCUMENT_IN_USE, documentPath.c_str(), MB_OK | MB_ICONWARNING);
    return 0;
  }
  // Only a document the author may work on is made writable, with its
  // description; when either stays read-only both keep the flags they had.
  bool descriptionCleared = false, documentCleared = false;
  DWORD error = 0;
  const std::string* failed = nullptr;
  if (!MakeWritable(context, descriptionPath, &descriptionCleared, &error))
    failed = &descriptionPath;
  else if (!MakeWritable(context, documentPath, &documentCleared, &error))
    failed = &documentPath;
  if (failed) {
    if (descriptionCleared) MakeReadOnlyAgain(context, descriptionPath);
    FreeProject(context, &project);
    (void)DisplayMessageBox(owner,
                            WholeResourceText(g_instance, MAKEINTRESOURCEA(IDS_COMPANY_NOT_WRITABLE), failed->c_str(),
                                              tsl::SystemErrorText(error).c_str())
                                .c_str(),
                            nullptr, MB_OK | MB_ICONERROR);
    return 0;
  }
  if (description) *description = descriptionPath;
  if (read)
    *read = project;
  else
    FreeProject(context, &project);
  return 1;
}

RecordNode* ChooseNewCompanyDocument(KitContext& context, HWND owner, std::string* description) {
  if (!context.company.project || context.company.path.empty()) return nullptr;
  context.company.newDocument = nullptr;
  if (RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_NEW_COMPANY_DOCUMENT), owner, DoNewCompanyDocumentMsgs, 0) !=
          IDOK ||
      !context.company.newDocument)
    return nullptr;
  if (description) *description = CompanyDescriptionPath(CompanyDocumentPath(context, context.company.newDocument).c_str());
  return context.company.newDocument;
}

}  // namespace kit
