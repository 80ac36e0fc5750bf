// Documents: the Word documents that hold a project's topics, the path a
// new document gets, the rename Word reports after "Save as", the walk
// that hands the documents of a build to Word one by one, and the opening
// of one in Word.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel_resource.h"
#include "kit/panel/panel_windows.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"
#include "kit/word/macro_requests.h"
#include "kit/records/command_records.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace kit {

namespace {

bool FileExists(const char* path) {
  const DWORD attributes = *path ? tsl::FileAttributesOf(path) : INVALID_FILE_ATTRIBUTES;
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

INT_PTR CALLBACK DoZepDocumentMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return NewDocumentPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_DOCUMENT);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* document = NewFieldRecord(kit, REC_ZEP_DOCUMENT, reinterpret_cast<RecordNode*>(lParam));
      if (!document) return 0;
      SetField(RecordData<ZepDocumentData>(document)->href, sizeof(ZepDocumentData::href),
               reinterpret_cast<const char*>(wParam));
      if (document->parent) SortChildrenByLabel(document->parent);
      return reinterpret_cast<INT_PTR>(document);
    }
    case RECM_GETLABEL:
      if (RecordNode* document = LabelRecord(lParam)) {
        SetLabel(lParam, NameAndExtension(RecordData<ZepDocumentData>(document)->href));
      }
      return 1;
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

void NewDocumentPath(const char* projectPath, const char* name, char* out, int size) {
  std::string file = NameAndExtension(name);
  if (const size_t dot = file.rfind('.'); dot != std::string::npos) file.resize(dot);
  std::string folder(projectPath ? projectPath : "");
  const size_t slash = folder.find_last_of("\\/");
  folder.resize(slash == std::string::npos ? 0 : slash + 1);
  char documents[64];
  LoadKitString(IDS_DOCUMENTS_FOLDER, documents, sizeof(documents));
  lstrcpynA(out, (folder + documents + file + ".doc").c_str(), size);
}

UINT CheckNewDocumentPath(RecordNode* project, const char* path) {
  RecordNode* folder = project ? RecordData<ZepProjectData>(project)->documents : nullptr;
  for (RecordNode* document = folder ? folder->child : nullptr; document; document = document->next) {
    if (EqualNoCase(RecordData<ZepDocumentData>(document)->href, path)) return IDS_DOCUMENT_IN_PROJECT;
  }
  // The probe creates a file only where none is: a file of that name that
  // the project does not know is never opened, let alone deleted.
  if (!tsl::FileHandle(tsl::OpenFileHandle(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)))
    return IDS_CANT_CREATE;
  // The empty probe is ours; left, it is replaced when the document is
  // saved there.
  (void)tsl::DeleteFileAt(path);
  return 0;
}

void MarkKitActiveForWord(KitContext& kit, HWND owner) {
  std::string why;
  if (!SetKitActiveFlag(kit, &why)) KitMessageBox(owner, IDS_ACTIVE_FLAG_NOT_SET, why.c_str(), MB_OK | MB_ICONWARNING);
}

void AskWordToOpen(KitContext& kit, const char* path) {
  if (!kit.tutorial && kit.options.autoClose) UndockKitPanel(kit);
  MarkKitActiveForWord(kit, kit.panelWindows.panel);
  AskWord(kit, 300, 2, path);
}

int OpenDocumentInWord(KitContext& kit, RecordNode* document) {
  kit.commandRecords.currentField = nullptr;
  if (document && document->type == REC_ZEP_DOCUMENT) AskWordToOpen(kit, RecordData<ZepDocumentData>(document)->href);
  return 0;
}

void RenameCurrentDocument(KitContext& kit) {
  const char* input = CommandInput(kit);
  RecordNode* document = kit.commandRecords.currentDocument;
  if (!*input || !document) return;
  auto* data = RecordData<ZepDocumentData>(document);
  if (strcmp(input, data->href) == 0) return;
  const char* dot = strrchr(NameAndExtension(input), '.');
  if (!dot || !EqualNoCase(dot, ".doc")) return;
  SetField(data->href, sizeof(data->href), input);
  if (document->parent) SortChildrenByLabel(document->parent);
  kit.modified = 1;
}

int NextBuildDocument(KitContext& kit) {
  while (RecordNode* document = kit.commandRecords.currentDocument) {
    kit.commandRecords.currentDocument = document->next;
    const char* path = RecordData<ZepDocumentData>(document)->href;
    if (!FileExists(path)) continue;
    SetCommandOutput(kit, path);
    kit.macroRequests.nextResult = WORD_BUILD_DOCUMENT;
    return WORD_BUILD_DOCUMENT;
  }
  // The build continues once: a second call after the last document posts
  // nothing more.
  if (kit.macroRequests.continuationWindow) PostMessageA(kit.macroRequests.continuationWindow, kit.macroRequests.continuationMessage, 0, 0);
  kit.macroRequests.continuationWindow = nullptr;
  return 0;
}

}  // namespace kit
