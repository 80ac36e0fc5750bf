#include "addins/tslauthor/project/designer_handoff.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/text/text_compare.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/links/link_resource.h"
#include "addins/tslauthor/wizard/page_helpers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/files/utf8_files.h"
#include "common/imaging/metafile_file.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_block.h"

namespace author {

namespace {

// A view of the shared block for one exchange, closed with the object.
class SharedBlock {
 public:
  // create: make the block when the designer has not yet.
  SharedBlock(bool create, DWORD access) {
    mapping_.reset(create ? CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                               static_cast<DWORD>(kMappingBytes), kMappingName)
                          : OpenFileMappingA(access, FALSE, kMappingName));
    if (mapping_) view_.reset(static_cast<char*>(MapViewOfFile(mapping_.get(), access, 0, 0, kMappingBytes)));
  }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;
  char* view() const { return view_.get(); }

 private:
  tsl::KernelHandle mapping_;  // closed after the view, which is declared later
  tsl::MappedView<char> view_;
};

// The designer is another program, which may be busy or hung: a message it
// does not answer within this time is given up, so that Word never stops
// with it. Its answers take a moment (a copy through the shared block).
constexpr UINT kDesignerAnswerMs = 5000;

// False when the designer did not answer; it may still act on the message
// once it runs again.
bool AskDesigner(HWND designer, UINT message, LRESULT* answer) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(designer, message, 0, 0, SMTO_ABORTIFHUNG, kDesignerAnswerMs, &result)) return false;
  *answer = static_cast<LRESULT>(result);
  return true;
}

UINT RtfFormat() {
  for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
    char name[65] = "";
    if (format > 0xBFFF && GetClipboardFormatNameA(format, name, sizeof(name)) &&
        EqualNoCase(name, "Rich Text Format"))
      return format;
  }
  return 0;
}

// The designer's open catalogue as a page entry: its properties only.
RecordNode* ActiveCatalogueEntry() {
  HWND designer = FindDesigner();
  LRESULT answer = 0;
  if (!designer || !AskDesigner(designer, CATM_GETPROPERTIES, &answer)) return nullptr;
  if (answer != kPropertiesWhole && answer != kPropertiesPartial) return nullptr;
  SharedBlock block(false, FILE_MAP_READ);
  if (!block.view()) return nullptr;
  RecordNode* properties = nullptr;
  if (!ReadCatalogueItemList(block.view(), kMappingBytes, &properties)) {
    // Nothing of a damaged list is taken for the catalogue's properties,
    // and the author learns why the open catalogue is not listed.
    ShowAuthorMessage(GetActiveWindow(), IDS_DESIGNER_BLOCK_DAMAGED, 0, MB_OK | MB_ICONERROR);
    return nullptr;
  }
  RecordNode* entry = NewEntry(ENTRY_IMAGE_COMPANY, answer == kPropertiesPartial ? uint32_t{ENTRY_PARTIAL} : uint32_t{0},
                               AuthorString(IDS_DESIGNER_ACTIVE).c_str(), "");
  CatalogueTree* tree = nullptr;
  if (!entry || !CreateCatalogueTree(&tree)) {
    DeleteAllFromLinkedList(&properties);
    DeleteAllFromLinkedList(&entry);
    return nullptr;
  }
  tree->lists[CATALOGUE_PROPERTIES] = properties;
  EntryOf(entry)->catalogue = tree;
  return entry;
}

}  // namespace

HWND FindDesigner() { return FindWindowA("DD_DIALOG", nullptr); }

int PrepareDesignerItem(HWND owner) {
  HWND designer = FindDesigner();
  LRESULT prepared = 0;
  const bool answered = designer && AskDesigner(designer, CATM_PREPAREGALLERYITEM, &prepared);
  if (!answered || !prepared) {
    ShowAuthorMessage(owner, designer && !answered ? IDS_DESIGNER_NO_ANSWER : IDS_DESIGNER_NOT_RUNNING, 0,
                      MB_OK | MB_ICONERROR);
    return 0;
  }
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  return 1;
}

std::string ContentFileName(const FILETIME& time) {
  char name[17];
  snprintf(name, sizeof(name), "%08lX%08lX", static_cast<unsigned long>(time.dwHighDateTime),
           static_cast<unsigned long>(time.dwLowDateTime));
  return name;
}

ClipboardSave SaveClipboardRtfAndEmf(const std::string& rtfPath, std::string* emfPath, std::string* failedPath) {
  if (!OpenClipboard(nullptr)) return ClipboardSave::kNothingToSave;
  std::string failed = rtfPath;
  ClipboardSave result = ClipboardSave::kNothingToSave;
  DWORD error = ERROR_SUCCESS;
  if (const UINT rtf = RtfFormat()) {
    HANDLE data = GetClipboardData(rtf);
    const SIZE_T size = data ? GlobalSize(data) : 0;
    if (const void* bytes = size ? GlobalLock(data) : nullptr) {
      HENHMETAFILE picture = IsClipboardFormatAvailable(CF_ENHMETAFILE)
                                 ? static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE))
                                 : nullptr;
      // Each file whole, never over one marked read-only; an item whose
      // picture failed leaves no file of its own.
      result = tsl::SaveRichTextAndPicture(bytes, size, picture, rtfPath, emfPath, &failed)
                   ? ClipboardSave::kSaved
                   : ClipboardSave::kNotWritten;
      error = GetLastError();
      GlobalUnlock(data);
    }
  }
  EmptyClipboard();
  CloseClipboard();
  if (failedPath) *failedPath = failed;
  SetLastError(error);
  return result;
}

int AddDesignerItem(const char* input) {
  const char* bar = strchr(input, '|');
  HWND designer = FindDesigner();
  if (!bar || !designer) return 0;
  GalleryItemBlock item;
  item.level = atoi(input);
  // Cut, the item would reach the catalog under a name the author did not
  // give it.
  if (strlen(bar + 1) >= sizeof(item.name)) {
    ShowAuthorMessage(GetActiveWindow(), IDS_DESIGNER_ITEM_NAME_TOO_LONG, 0, MB_OK | MB_ICONERROR, bar + 1,
                      std::to_string(sizeof(item.name) - 1).c_str());
    return 0;
  }
  lstrcpynA(item.name, bar + 1, sizeof(item.name));
  const std::string catalogs = OptionFolder("CompanyCatalogs");
  // Without the folder for its files the item cannot carry its content:
  // nothing is sent, and the author learns why nothing came.
  if (catalogs.empty()) {
    ShowAuthorMessage(GetActiveWindow(), IDS_DESIGNER_NO_CONTENT_FOLDER, 0, MB_OK | MB_ICONERROR, item.name);
    return 0;
  }
  const std::string folder = catalogs + "\\content";
  if (!FolderExists(folder) && !tsl::CreateFolder(folder.c_str())) {
    ShowAuthorMessage(GetActiveWindow(), IDS_AUTHOR_CANT_WRITE, 0, MB_OK | MB_ICONERROR, folder.c_str());
    return 0;
  }
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const std::string base = folder + "\\" + ContentFileName(now);
  std::string emf = base + ".emf";
  std::string failed;
  const ClipboardSave content = SaveClipboardRtfAndEmf(base + ".rtf", &emf, &failed);
  if (content == ClipboardSave::kNotWritten) {
    // An item without the content Word selected would be a different
    // item: nothing is handed over.
    const std::string reason = tsl::SystemErrorText(GetLastError());
    ShowAuthorMessage(GetActiveWindow(), IDS_AUTHOR_CONTENT_NOT_WRITTEN, 0, MB_OK | MB_ICONERROR, failed.c_str(),
                      reason.c_str());
    return 0;
  }
  if (content == ClipboardSave::kSaved) {
    item.hasPaths = true;
    lstrcpynA(item.content, (base + ".rtf").c_str(), sizeof(item.content));
    lstrcpynA(item.preview, emf.c_str(), sizeof(item.preview));
  }
  SharedBlock block(true, FILE_MAP_WRITE);
  // A level the block cannot carry is sent as the top level.
  if (item.level < 1 || item.level >= kGalleryLevels) item.level = 1;
  // The designer answers 0 when it did not take the item (a damaged block,
  // or no place for it): the author is told, and its catalog is unchanged.
  if (!block.view() || !WriteGalleryItemBlock(item, block.view(), kMappingBytes)) {
    ShowAuthorMessage(GetActiveWindow(), IDS_DESIGNER_ITEM_REFUSED, 0, MB_OK | MB_ICONERROR, item.name);
    return 0;
  }
  LRESULT placed = 0;
  if (!AskDesigner(designer, CATM_ADDGALLERYITEM, &placed))
    ShowAuthorMessage(GetActiveWindow(), IDS_DESIGNER_NO_ANSWER, 0, MB_OK | MB_ICONERROR);
  else if (!placed)
    ShowAuthorMessage(GetActiveWindow(), IDS_DESIGNER_ITEM_REFUSED, 0, MB_OK | MB_ICONERROR, item.name);
  return 0;
}

int RefreshDesigner() {
  LRESULT ignored = 0;
  if (HWND designer = FindDesigner()) (void)AskDesigner(designer, CATM_REFRESHGALLERY, &ignored);
  return 0;
}

RecordNode* ReadDesignerProperties() {
  RecordNode* entries = nullptr;
  if (RecordNode* active = ActiveCatalogueEntry()) AppendToLinkedList(&entries, nullptr, active, nullptr);
  const std::string company = OptionFolder("CompanyCatalogs");
  if (const DWORD listing = ListFiles(company, ".tsk", ENTRY_IMAGE_COMPANY, 0, &entries))
    SayNotListed(GetActiveWindow(), company, listing);
  SortRecordsByName(&entries);
  return entries;
}

bool WriteDesignerProperties(CatalogueTree* root, UINT* reason) {
  *reason = IDS_DESIGNER_NOT_RUNNING;
  HWND designer = FindDesigner();
  if (!designer || !root) return false;
  SharedBlock block(false, FILE_MAP_WRITE);
  if (!block.view()) return false;
  // The designer takes the block's list as the whole of its properties:
  // a list cut short would lose the rest there.
  size_t left = 0;
  const size_t used = WriteCatalogueItemList(root->lists[CATALOGUE_PROPERTIES], block.view(), kMappingBytes, &left);
  if (!used || left) {
    block.view()[0] = 0;
    *reason = IDS_DESIGNER_TOO_MANY;
    return false;
  }
  // The designer answers 0 when it did not take the list whole: its
  // catalog keeps what it had.
  LRESULT taken = 0;
  if (!AskDesigner(designer, CATM_SETPROPERTIES, &taken)) {
    *reason = IDS_DESIGNER_NO_ANSWER;
    return false;
  }
  if (!taken) {
    *reason = IDS_DESIGNER_REFUSED;
    return false;
  }
  return true;
}

void FreeDesignerEntries(RecordNode** entries) {
  for (RecordNode* entry = *entries; entry; entry = entry->next) {
    if (CatalogueTree* tree = EntryOf(entry)->catalogue) FreeCatalogueTree(&tree);
    EntryOf(entry)->catalogue = nullptr;
  }
  DeleteAllFromLinkedList(entries);
}

}  // namespace author
