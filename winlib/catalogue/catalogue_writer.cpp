// Writing a CatalogueTree as a catalogue file. The file is written beside
// the old one and moved over it only once it is complete, so a full disk
// or a lost share never costs the catalogue that was there.
#include <cstring>
#include <string>

#include "common/dialogs/message_box.h"
#include "common/files/buffered_file.h"
#include "common/files/utf8_files.h"
#include "common/records/project_root.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_busy.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/catalogue_held.h"
#include "winlib/catalogue/catalogue_kept_attributes.h"
#include "winlib/catalogue/catalogue_scanner.h"
#include "winlib/catalogue/catalogue_strings.h"

namespace {

constexpr int kAttributeBytes = 16384;
constexpr int kPathBytes = 261;

struct Writer {
  BufferedFile file;
  const char* path;
  const CatalogueTree* tree;
  char attributes[kAttributeBytes];
};

// A path as it is stored: its folder folded into a macro where one fits.
struct StoredPath {
  char text[kPathBytes];
  // A path that does not fit would be stored cut, naming another file: it
  // fails the file instead.
  StoredPath(Writer& writer, const char* path) {
    if (!CopyCatalogueText(text, sizeof text, path)) writer.file.done = 1;
    ShortenPathMacros(writer.path, text, sizeof text);
  }
};

// Formats attributes; an element whose attributes do not fit fails the file
// rather than losing values.
const char* Attributes(Writer& writer, const char* format, auto... values) {
  if (!FormatXmlAttributes(writer.attributes, sizeof writer.attributes, format, values...))
    writer.file.done = 1;
  return writer.attributes;
}

// An element's attributes with those kept for it; attributes the scanner
// could not read back whole fail the file.
std::string WithKept(Writer& writer, const char* attributes, const std::string& kept) {
  std::string text = WithKeptAttributes(attributes, kept);
  if (text.size() + 1 >= static_cast<size_t>(kCatalogueAttributeBytes)) writer.file.done = 1;
  return text;
}

// A record's element attributes: its values in the element's format, then
// the attributes kept on it.
std::string RecordAttributes(Writer& writer, CatalogueElement element, const RecordNode* record, auto... values) {
  return WithKept(writer, Attributes(writer, kCatalogueElements[element].attributes, values...),
                  KeptAttributesOf(record));
}

void WriteRecords(Writer& writer, RecordNode* first) {
  for (RecordNode* record = first; record; record = record->next) {
    switch (record->type) {
      case REC_CATALOGUE_PROMPT: {
        const auto* prompt = RecordData<CataloguePromptData>(record);
        const std::string attributes = RecordAttributes(writer, CATALOGUE_ELEMENT_PROMPT, record, record->flags,
                                                        prompt->controlId, prompt->prompt, prompt->tooltip,
                                                        prompt->value);
        WriteXmlTag(&writer.file, kCatalogueElements[CATALOGUE_ELEMENT_PROMPT].name, attributes.c_str(), 1);
        break;
      }
      case REC_CATALOGUE_ITEM: {
        const auto* item = RecordData<CatalogueItemData>(record);
        const StoredPath href(writer, item->href);
        const StoredPath online(writer, item->online);
        const StoredPath image(writer, item->image);
        const char* name = kCatalogueElements[CATALOGUE_ELEMENT_ITEM].name;
        const std::string attributes = RecordAttributes(writer, CATALOGUE_ELEMENT_ITEM, record, record->flags,
                                                        item->level, item->name, href.text, online.text,
                                                        item->style, image.text);
        if (!record->child) {
          WriteXmlTag(&writer.file, name, attributes.c_str(), 1);
          break;
        }
        OpenXmlElement(&writer.file, name, attributes.c_str());
        WriteRecords(writer, record->child);
        CloseXmlElement(&writer.file);
        break;
      }
      case REC_CATALOGUE_STYLE: {
        const auto* style = RecordData<CatalogueStyleData>(record);
        const std::string attributes = RecordAttributes(writer, CATALOGUE_ELEMENT_STYLE, record, record->flags,
                                                        style->name, style->face, style->size, style->color);
        WriteXmlTag(&writer.file, kCatalogueElements[CATALOGUE_ELEMENT_STYLE].name, attributes.c_str(), 1);
        break;
      }
      default:
        break;  // catalogue entries and other records belong to no file
    }
  }
}

void WriteSection(Writer& writer, CatalogueElement element, const char* attributes, RecordNode* records) {
  const std::string all = WithKept(writer, attributes, KeptElementAttributes(writer.tree, element));
  OpenXmlElement(&writer.file, kCatalogueElements[element].name, all.c_str());
  WriteRecords(writer, records);
  CloseXmlElement(&writer.file);
}

void WriteCatalogue(Writer& writer, HINSTANCE module, const CatalogueTree* tree) {
  OpenProjectRoot(&writer.file, module, kCatalogueElements[CATALOGUE_ELEMENT_ROOT].name,
                  WithKept(writer, "", KeptElementAttributes(tree, CATALOGUE_ELEMENT_ROOT)).c_str());
  const StoredPath directory(writer, tree->directory);
  const StoredPath templatePath(writer, tree->templatePath);
  const StoredPath exefile(writer, tree->exefile);
  const StoredPath htmldir(writer, tree->htmldir);
  const StoredPath inc(writer, tree->inc);
  WriteSection(writer, CATALOGUE_ELEMENT_DOCUMENTS,
               Attributes(writer, kCatalogueElements[CATALOGUE_ELEMENT_DOCUMENTS].attributes, directory.text,
                          templatePath.text, exefile.text, htmldir.text, tree->htmlname, tree->htmlext, inc.text,
                          tree->max, tree->flags, tree->print, tree->online, tree->coding),
               tree->lists[CATALOGUE_DOCUMENTS]);
  const struct {
    CatalogueElement element;
    int list;
  } kOptional[] = {
      {CATALOGUE_ELEMENT_CONTENT, CATALOGUE_CONTENT},
      {CATALOGUE_ELEMENT_PROMPTS, CATALOGUE_PROMPTS},
      {CATALOGUE_ELEMENT_PROPERTIES, CATALOGUE_PROPERTIES},
      {CATALOGUE_ELEMENT_TOPICS, CATALOGUE_TOPICS},
      {CATALOGUE_ELEMENT_LINKS, CATALOGUE_LINKS},
  };
  // A section with nothing in it is left out, unless it carries attributes
  // this build does not know.
  for (const auto& section : kOptional) {
    if (tree->lists[section.list] || !KeptElementAttributes(tree, section.element).empty())
      WriteSection(writer, section.element, "", tree->lists[section.list]);
  }
  const struct {
    CatalogueElement element;
    int list;
    const char* selected;
  } kLayouts[] = {
      {CATALOGUE_ELEMENT_FOOTERS, CATALOGUE_FOOTERS, tree->footerLayout},
      {CATALOGUE_ELEMENT_LAYOUTS, CATALOGUE_LAYOUTS, tree->windowLayout},
      {CATALOGUE_ELEMENT_STYLES, CATALOGUE_STYLES, tree->styleLayout},
  };
  for (const auto& section : kLayouts) {
    WriteSection(writer, section.element,
                 Attributes(writer, kCatalogueElements[section.element].attributes, section.selected),
                 tree->lists[section.list]);
  }
  CloseXmlElement(&writer.file);
}

}  // namespace

int WriteCatalogueFile(HWND owner, HINSTANCE module, CatalogueTree* tree, const char* path) {
  if (!tree || !path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int result = 0;
  DWORD error = ERROR_NOT_ENOUGH_MEMORY;
  {
    // The cursor goes back before the reason is set: putting it back may
    // set an error of its own.
    CatalogueBusyCursor busy(owner);
    if (auto* writer = static_cast<Writer*>(AllocateHeapMemory(sizeof(Writer)))) {
      memset(writer, 0, sizeof *writer);
      writer->path = path;
      writer->tree = tree;
      if (OpenBufferedFile(&writer->file, path, GENERIC_ALL)) {
        WriteCatalogue(*writer, module, tree);
        result = CloseBufferedFile(&writer->file);
        error = GetLastError();
        // The unfinished copy is ours: the folder keeps only what it held.
        // (A copy left is litter: the failure is answered, the file kept.)
        if (!result && writer->file.tempPath[0]) (void)tsl::DeleteFileAt(writer->file.tempPath);
      } else {
        error = GetLastError();
      }
      FreeHeapMemory(writer);
    }
  }
  if (!result) {
    SetLastError(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error);
    return result;
  }
  // What was written is the tree's file from now on: a later save over it
  // goes on while it still holds this text.
  CatalogueTextIdentity written;
  if (IdentifyCatalogueFile(path, &written) == CatalogueFileText::kRead) NoteHeldText(tree, written);
  SetLastError(ERROR_SUCCESS);
  return result;
}

namespace {

// Whether the file at path may be written over with the tree: there is
// none, it is empty (nothing in it is lost), or it holds a text the tree
// was read from or written as. A file that cannot be read is FAILED with
// the system's reason kept.
CatalogueSaveResult MayWriteOver(const CatalogueTree* tree, const char* path) {
  CatalogueTextIdentity there;
  switch (IdentifyCatalogueFile(path, &there)) {
    case CatalogueFileText::kAbsent:
      return CATALOGUE_SAVE_WRITTEN;
    case CatalogueFileText::kRead:
      return there.length == 0 || HoldsText(tree, there) ? CATALOGUE_SAVE_WRITTEN : CATALOGUE_SAVE_NOT_AS_READ;
    case CatalogueFileText::kUnreadable:
      break;
  }
  // Text that no longer decodes is not the text that was read.
  return GetLastError() == ERROR_INVALID_DATA ? CATALOGUE_SAVE_NOT_AS_READ : CATALOGUE_SAVE_FAILED;
}

void ShowNotAsRead(HWND owner, HINSTANCE module, const char* path) {
  const std::string text = WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_NOT_AS_READ), path);
  DisplayMessageBox(owner, text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

CatalogueSaveResult WriteCatalogueFileOver(HWND owner, HINSTANCE module, CatalogueTree* tree, const char* path) {
  if (!tree || !path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return CATALOGUE_SAVE_FAILED;
  }
  const CatalogueSaveResult may = MayWriteOver(tree, path);
  if (may != CATALOGUE_SAVE_WRITTEN) return may;
  return WriteCatalogueFile(owner, module, tree, path) ? CATALOGUE_SAVE_WRITTEN : CATALOGUE_SAVE_FAILED;
}

bool MaySaveOverCatalogueFile(HWND owner, HINSTANCE module, const char* path) {
  if (!path) return true;
  CatalogueTree* held = nullptr;
  CatalogueReadProblem problem;
  const int read = ReadCatalogueFileChecked(owner, module, &held, path, &problem);
  FreeCatalogueTree(&held);
  if (!read || problem.passedOver == 0) return true;
  const std::string text = WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_LEAVES_OUT), path,
                                             problem.passedOverNames.c_str());
  return DisplayMessageBox(owner, text.c_str(), nullptr, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

int SaveCatalogueFile(HWND owner, HINSTANCE module, CatalogueTree* tree, const char* path) {
  // A file changed since it was read is said so before anything is asked
  // of what it holds; one changed while the user was asked is said so too.
  CatalogueSaveResult result = tree && path ? MayWriteOver(tree, path) : CATALOGUE_SAVE_WRITTEN;
  if (result == CATALOGUE_SAVE_WRITTEN) {
    if (!MaySaveOverCatalogueFile(owner, module, path)) return 0;
    result = WriteCatalogueFileOver(owner, module, tree, path);
  }
  if (result == CATALOGUE_SAVE_WRITTEN) return 1;
  if (result == CATALOGUE_SAVE_NOT_AS_READ) {
    ShowNotAsRead(owner, module, path);
    return 0;
  }
  const std::string reason = tsl::SystemErrorText(GetLastError());
  const std::string text =
      WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_CANNOT_SAVE), path ? path : "", reason.c_str());
  DisplayMessageBox(owner, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
  return 0;
}
