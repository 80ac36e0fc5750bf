// The import of a standard Word document into the open kit project: the
// checks before it, the files, and the end, where links to bookmarks
// become links to topics. A page found damaged imports nothing: its
// records are taken back and the target stays as it was.
#include "kit/import/import_document.h"

#include <cstring>
#include <string>
#include <utility>

#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"
#include "kit/kit_call.h"
#include "kit/kit_resource.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// The Word HTML file Word saves beside a document: its path with ".htm"
// for the extension.
std::string WordHtmlPath(const char* document) {
  std::string path = document;
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("\\/");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
  return path + ".htm";
}

bool ProjectHasDocument(RecordNode* project, const char* path) {
  RecordNode* documents = RecordData<ZepProjectData>(project)->documents;
  for (RecordNode* document = documents ? documents->child : nullptr; document; document = document->next) {
    if (document->type == REC_ZEP_DOCUMENT && EqualNoCase(RecordData<ZepDocumentData>(document)->href, path))
      return true;
  }
  return false;
}

struct ImportFiles {
  BufferedFile* source = static_cast<BufferedFile*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(BufferedFile)));
  BufferedFile* target = static_cast<BufferedFile*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(BufferedFile)));
  bool sourceOpen = false;
  bool targetOpen = false;

  // A target left unfinished: its temporary file goes, the old target stays.
  void DiscardTarget() {
    if (!targetOpen) return;
    {
      // Closed without the writes still waiting in its buffer, so that the
      // file can go.
      const tsl::FileHandle unfinished(std::exchange(target->handle, INVALID_HANDLE_VALUE));
    }
    (void)tsl::DeleteFileAt(target->tempPath);  // our unfinished copy; the failure is answered
    targetOpen = false;
  }
  ~ImportFiles() {
    DiscardTarget();
    if (sourceOpen) CloseDecodedPage(source);
    HeapFree(GetProcessHeap(), 0, source);
    HeapFree(GetProcessHeap(), 0, target);
  }
};

}  // namespace

int ImportStandardDocumentInto(KitContext& kit, RecordNode* project, const char* source, const char* target) {
  if (!project || project->type != REC_ZEP_PROJECT || !source || !target) return IMPORT_CANT_OPEN;
  if (EqualNoCase(source, target)) return IMPORT_ON_ITSELF;
  if (ProjectHasDocument(project, target)) return IMPORT_DOCUMENT_IN_PROJECT;
  // A document of that name the project does not list is the author's own
  // (or one the project let go): Word would write the imported one over it.
  if (tsl::PathExists(target)) return IMPORT_TARGET_EXISTS;
  const std::string sourcePage = WordHtmlPath(source);
  const std::string targetPage = WordHtmlPath(target);

  ImportContext context(kit);
  context.project = project;
  context.sourcePath = source;
  context.targetDocument = target;
  context.projectFolder = tsl::DocumentFolder(kit.projectPath[0] ? kit.projectPath : target) + "\\";
  ImportFiles files;
  if (!files.source || !files.target) return IMPORT_CANT_OPEN;
  if (!OpenDecodedPage(files.source, sourcePage.c_str())) return IMPORT_CANT_OPEN;
  files.sourceOpen = true;
  if (!OpenBufferedFile(files.target, targetPage.c_str(), GENERIC_ALL)) return IMPORT_CANT_CREATE;
  files.targetOpen = true;
  if (!OpenTextBuffer(&context.text)) return IMPORT_CANT_CREATE;
  context.source = files.source;
  context.target = files.target;

  if (g_table.ShowProgress)
    g_table.ShowProgress(sourcePage.c_str(), static_cast<int>(GetFileSize(files.source->handle, nullptr)), 0,
                         g_instance, IDS_IMPORTING);
  ReadImportPage(&context);
  // What the page left unended is written as it stands.
  if (!context.damaged) {
    if (context.pendingParagraph) {
      RecordNode* end = CopyTagRecord(context.pendingParagraph);
      if (end) {
        memmove(RecordData<TagRecord>(end)->name + 1, RecordData<TagRecord>(end)->name,
                sizeof(TagRecord::name) - 1);
        RecordData<TagRecord>(end)->name[0] = '/';
        DispatchImportTag(&context, end);
        DeleteTagRecord(&end);
      }
    }
    FlushImportText(&context);
  }
  if (g_table.ShowProgress) g_table.ShowProgress(nullptr, 0, 0, nullptr, 0);
  DeleteTagRecord(&context.pendingParagraph);
  CloseTextBuffer(&context.text);

  if (context.damaged) {
    files.DiscardTarget();
    UndoImportRecords(&context);
    return IMPORT_DAMAGED;
  }
  files.targetOpen = false;
  if (!CloseBufferedFile(files.target)) {
    (void)tsl::DeleteFileAt(files.target->tempPath);  // our unfinished copy; the failure is answered
    UndoImportRecords(&context);
    return IMPORT_CANT_WRITE;
  }
  ResolveImportLinks(&context);
  return IMPORT_OK;
}

}  // namespace kit

extern "C" int TSL_API ImportStandardDocument(void*, const char* source, const char* target) {
  const kit::KitCall call;
  kit::KitContext& kit = kit::Kit();
  const int result = kit::ImportStandardDocumentInto(kit, kit.project, source, target);
  if (result == kit::IMPORT_OK) kit.modified = 1;
  return result;
}
