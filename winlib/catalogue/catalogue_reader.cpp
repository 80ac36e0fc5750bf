// Reading catalogue files into a CatalogueTree. The file is read whole or
// not at all: any damage leaves an empty tree and says where it was found.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/dialogs/message_box.h"
#include "common/records/project_root.h"
#include "common/records/xml_attributes_parse.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_busy.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/catalogue_held.h"
#include "winlib/catalogue/catalogue_kept_attributes.h"
#include "winlib/catalogue/catalogue_scanner.h"
#include "winlib/catalogue/catalogue_strings.h"
#include "winlib/record_tree.h"
#include "common/text/text_compare.h"

namespace {

// Items nest inside the root and a section; the writer keeps every open
// element's name on a stack of 64, so no deeper file could be written back.
constexpr int kMaxItemDepth = 60;

// The elements open where the reader stands, outermost first: a file that
// ends early is reported with the end tag it still owed.
constexpr int kMaxOpenElements = kMaxItemDepth + 4;

struct Reader {
  CatalogueScanState scan;
  CatalogueTree* tree;
  const char* path;
  CatalogueReadProblem* problem;
  int openCount;
  char open[kMaxOpenElements][kCatalogueTagNameBytes];
};

void Opened(Reader& reader, const char* name) {
  if (reader.openCount < kMaxOpenElements) lstrcpynA(reader.open[reader.openCount], name, kCatalogueTagNameBytes);
  ++reader.openCount;
}

void Closed(Reader& reader) {
  if (reader.openCount > 0) --reader.openCount;
}

bool Damaged(Reader& reader, int reasonId) {
  if (reader.problem->status == CATALOGUE_READ_OK) {
    reader.problem->status = CATALOGUE_READ_DAMAGED;
    reader.problem->reasonId = reasonId;
    reader.problem->offset = reader.scan.file->position;
    lstrcpynA(reader.problem->element, reader.scan.name, sizeof reader.problem->element);
  }
  return false;
}

bool NoMemory(Reader& reader) {
  if (reader.problem->status == CATALOGUE_READ_OK) reader.problem->status = CATALOGUE_READ_NO_MEMORY;
  return false;
}

// A file that ends names the end tag of the innermost open element, or the
// root when none is open yet.
bool EndedEarly(Reader& reader) {
  if (reader.problem->status != CATALOGUE_READ_OK) return false;
  Damaged(reader, IDS_CATALOGUE_END_MISSING);
  const int top = reader.openCount - 1;
  const char* owed = top >= 0 && top < kMaxOpenElements ? reader.open[top] : kCatalogueElements[CATALOGUE_ELEMENT_ROOT].name;
  snprintf(reader.problem->element, sizeof reader.problem->element, "%s%s", top >= 0 ? "/" : "", owed);
  return false;
}

// The next tag; false at the end of the data or on damage (recorded).
bool NextTag(Reader& reader) {
  if (ScanCatalogueTag(&reader.scan)) {
    if (reader.scan.kind == CATALOGUE_TAG_START) Opened(reader, reader.scan.name);
    else if (reader.scan.kind == CATALOGUE_TAG_END) Closed(reader);
    return true;
  }
  return reader.scan.damage ? Damaged(reader, reader.scan.damage) : EndedEarly(reader);
}

bool ExpandPath(Reader& reader, char* field, size_t size) {
  return ExpandPathMacros(reader.path, field, size) == 1 || Damaged(reader, IDS_CATALOGUE_PATH_TOO_LONG);
}

// A parse that cut a text or misread a number is damage.
bool Parsed(Reader& reader, int whole, const NumberMisread& misread) {
  if (!whole) return Damaged(reader, IDS_CATALOGUE_VALUE_TOO_LONG);
  if (misread.found) return Damaged(reader, IDS_CATALOGUE_NUMBER);
  return true;
}

bool ClosesElement(Reader& reader, const char* open) {
  return EqualNoCase(reader.scan.name, open) || Damaged(reader, IDS_CATALOGUE_END_MISMATCH);
}

// An element left out of the tree: counted, and named once among the
// others, since a save over the file would leave it out too.
void NotePassedOver(Reader& reader, const char* name) {
  ++reader.problem->passedOver;
  std::string& names = reader.problem->passedOverNames;
  const std::string tag = std::string("<") + name + ">";
  if (names.find(tag) != std::string::npos) return;
  if (!names.empty()) names += ", ";
  names += tag;
}

// Reads to the end tag of the element whose start tag was just read; with
// noteInside, the elements it holds directly are noted as passed over.
bool SkipToEnd(Reader& reader, bool noteInside) {
  char open[kCatalogueTagNameBytes];
  lstrcpynA(open, reader.scan.name, sizeof open);
  int depth = 1;
  while (depth > 0) {
    if (!NextTag(reader)) return false;
    if (reader.scan.kind == CATALOGUE_TAG_END) {
      --depth;
      continue;
    }
    if (noteInside && depth == 1) NotePassedOver(reader, reader.scan.name);
    if (reader.scan.kind == CATALOGUE_TAG_START && ++depth > kMaxItemDepth) return Damaged(reader, IDS_CATALOGUE_TOO_DEEP);
  }
  return ClosesElement(reader, open);
}

// Attributes of a known element too many to keep are left out like an
// unknown element, named by the element and the first of them.
void NotePassedOver(Reader& reader, const CatalogueAttributes& unknown) {
  NotePassedOver(reader, (std::string(reader.scan.name) + " " + unknown.front().first).c_str());
}

// The attributes of a record's element that this build does not know ride
// on the record, to be written back with it.
bool KeepUnknownAttributes(Reader& reader, RecordNode* record, CatalogueElement element) {
  const CatalogueAttributes unknown = UnknownAttributes(reader.scan.attributes, kCatalogueElements[element].attributes);
  if (unknown.empty()) return true;
  const std::string text = AttributesText(unknown);
  if (text.size() > kKeptAttributeBytes) {
    NotePassedOver(reader, unknown);
    return true;
  }
  return KeepAttributesOn(record, text) || NoMemory(reader);
}

// Those of the root and of a section are known beside the tree.
void KeepUnknownAttributes(Reader& reader, CatalogueElement element) {
  const CatalogueAttributes unknown = UnknownAttributes(reader.scan.attributes, kCatalogueElements[element].attributes);
  if (!KeepElementAttributes(reader.tree, element, unknown)) NotePassedOver(reader, unknown);
}

// Passes over an element this reader does not know, with all it holds.
bool PassOver(Reader& reader) {
  NotePassedOver(reader, reader.scan.name);
  return reader.scan.kind != CATALOGUE_TAG_START || SkipToEnd(reader, false);
}

RecordNode* ReadPrompt(Reader& reader) {
  RecordNode* record = NewCataloguePrompt(0);
  if (!record) return NoMemory(reader), nullptr;
  auto* prompt = RecordData<CataloguePromptData>(record);
  NumberMisread misread;
  const int whole = ParseXmlAttributesChecked(
      &misread, reader.scan.attributes, kCatalogueElements[CATALOGUE_ELEMENT_PROMPT].attributes, &record->flags,
      &prompt->controlId, prompt->prompt, sizeof prompt->prompt, prompt->tooltip, sizeof prompt->tooltip,
      prompt->value, sizeof prompt->value);
  if (!Parsed(reader, whole, misread) || !KeepUnknownAttributes(reader, record, CATALOGUE_ELEMENT_PROMPT)) {
    FreeMemory(record);
    return nullptr;
  }
  return record;
}

RecordNode* ReadStyle(Reader& reader) {
  RecordNode* record = NewCatalogueStyle("");
  if (!record) return NoMemory(reader), nullptr;
  auto* style = RecordData<CatalogueStyleData>(record);
  NumberMisread misread;
  const int whole = ParseXmlAttributesChecked(&misread, reader.scan.attributes,
                                              kCatalogueElements[CATALOGUE_ELEMENT_STYLE].attributes,
                                              &record->flags, style->name, sizeof style->name, style->face,
                                              sizeof style->face, &style->size, &style->color);
  if (!Parsed(reader, whole, misread) || !KeepUnknownAttributes(reader, record, CATALOGUE_ELEMENT_STYLE)) {
    FreeMemory(record);
    return nullptr;
  }
  record->flags |= RECORD_HASMENU;
  record->image = CATALOGUE_IMAGE_ITEM;
  return record;
}

int ItemImage(const RecordNode* record, const CatalogueItemData* item) {
  if (record->flags & ITEM_TOPIC) return CATALOGUE_IMAGE_RICH;
  if (record->flags & RECORD_CONTAINER)
    return (record->flags & RECORD_FIXED) ? CATALOGUE_IMAGE_SECTION : CATALOGUE_IMAGE_FOLDER;
  return item->style[0] ? CATALOGUE_IMAGE_STYLED : CATALOGUE_IMAGE_ITEM;
}

RecordNode* ReadItem(Reader& reader) {
  RecordNode* record = NewCatalogueItem(0, "");
  if (!record) return NoMemory(reader), nullptr;
  auto* item = RecordData<CatalogueItemData>(record);
  NumberMisread misread;
  const int whole = ParseXmlAttributesChecked(
      &misread, reader.scan.attributes, kCatalogueElements[CATALOGUE_ELEMENT_ITEM].attributes, &record->flags,
      &item->level, item->name, sizeof item->name, item->href, sizeof item->href, item->online,
      sizeof item->online, item->style, sizeof item->style, item->image, sizeof item->image);
  if (!Parsed(reader, whole, misread) || !ExpandPath(reader, item->href, sizeof item->href) ||
      !ExpandPath(reader, item->online, sizeof item->online) ||
      !ExpandPath(reader, item->image, sizeof item->image) ||
      !KeepUnknownAttributes(reader, record, CATALOGUE_ELEMENT_ITEM)) {
    FreeMemory(record);
    return nullptr;
  }
  record->flags |= RECORD_HASMENU;
  record->image = ItemImage(record, item);
  return record;
}

// The records of a section (or an item's children) up to the end tag of
// `open`, appended to the list at head.
bool ReadRecords(Reader& reader, RecordNode** head, RecordNode* parent, const char* open, int depth) {
  if (depth > kMaxItemDepth) return Damaged(reader, IDS_CATALOGUE_TOO_DEEP);
  RecordNode* last = *head;
  while (last && last->next) last = last->next;
  for (;;) {
    if (!NextTag(reader)) return false;
    if (reader.scan.kind == CATALOGUE_TAG_END) return ClosesElement(reader, open);
    RecordNode* record = nullptr;
    switch (reader.scan.element) {
      case CATALOGUE_ELEMENT_PROMPT:
        record = ReadPrompt(reader);
        break;
      case CATALOGUE_ELEMENT_ITEM:
        record = ReadItem(reader);
        break;
      case CATALOGUE_ELEMENT_STYLE:
        record = ReadStyle(reader);
        break;
      case CATALOGUE_ELEMENT_OTHER:
        if (!PassOver(reader)) return false;
        continue;
      default:
        return Damaged(reader, IDS_CATALOGUE_OUT_OF_PLACE);
    }
    if (!record) return false;
    last = AppendToLinkedList(head, parent, record, last);
    if (reader.scan.kind != CATALOGUE_TAG_START) continue;
    // Only items hold records; what a prompt or style holds is not ours.
    char name[kCatalogueTagNameBytes];
    lstrcpynA(name, reader.scan.name, sizeof name);
    if (record->type == REC_CATALOGUE_ITEM) {
      if (!ReadRecords(reader, &record->child, record, name, depth + 1)) return false;
    } else if (!SkipToEnd(reader, true)) {
      return false;
    }
  }
}

bool ReadDocuments(Reader& reader) {
  CatalogueTree* tree = reader.tree;
  NumberMisread misread;
  const int whole = ParseXmlAttributesChecked(
      &misread, reader.scan.attributes, kCatalogueElements[CATALOGUE_ELEMENT_DOCUMENTS].attributes,
      tree->directory, sizeof tree->directory, tree->templatePath, sizeof tree->templatePath, tree->exefile,
      sizeof tree->exefile, tree->htmldir, sizeof tree->htmldir, tree->htmlname, sizeof tree->htmlname,
      tree->htmlext, sizeof tree->htmlext, tree->inc, sizeof tree->inc, &tree->max, &tree->flags, &tree->print,
      &tree->online, &tree->coding);
  return Parsed(reader, whole, misread) && ExpandPath(reader, tree->directory, sizeof tree->directory) &&
         ExpandPath(reader, tree->templatePath, sizeof tree->templatePath) &&
         ExpandPath(reader, tree->exefile, sizeof tree->exefile) &&
         ExpandPath(reader, tree->htmldir, sizeof tree->htmldir) && ExpandPath(reader, tree->inc, sizeof tree->inc);
}

bool ReadSelected(Reader& reader, char* field, size_t size) {
  NumberMisread misread;
  const int whole = ParseXmlAttributesChecked(&misread, reader.scan.attributes, "selected=\"%s\"", field, size);
  return Parsed(reader, whole, misread);
}

// A section of the root: its attributes, then its records.
bool ReadSection(Reader& reader) {
  CatalogueTree* tree = reader.tree;
  int list = -1;
  switch (reader.scan.element) {
    case CATALOGUE_ELEMENT_DOCUMENTS:
      if (!ReadDocuments(reader)) return false;
      list = CATALOGUE_DOCUMENTS;
      break;
    case CATALOGUE_ELEMENT_CONTENT: list = CATALOGUE_CONTENT; break;
    case CATALOGUE_ELEMENT_PROMPTS: list = CATALOGUE_PROMPTS; break;
    case CATALOGUE_ELEMENT_PROPERTIES: list = CATALOGUE_PROPERTIES; break;
    case CATALOGUE_ELEMENT_TOPICS: list = CATALOGUE_TOPICS; break;
    case CATALOGUE_ELEMENT_LINKS: list = CATALOGUE_LINKS; break;
    case CATALOGUE_ELEMENT_FOOTERS:
      if (!ReadSelected(reader, tree->footerLayout, sizeof tree->footerLayout)) return false;
      list = CATALOGUE_FOOTERS;
      break;
    case CATALOGUE_ELEMENT_LAYOUTS:
      if (!ReadSelected(reader, tree->windowLayout, sizeof tree->windowLayout)) return false;
      list = CATALOGUE_LAYOUTS;
      break;
    case CATALOGUE_ELEMENT_STYLES:
      if (!ReadSelected(reader, tree->styleLayout, sizeof tree->styleLayout)) return false;
      list = CATALOGUE_STYLES;
      break;
    case CATALOGUE_ELEMENT_OTHER:
      return PassOver(reader);
    default:
      return Damaged(reader, IDS_CATALOGUE_OUT_OF_PLACE);
  }
  KeepUnknownAttributes(reader, reader.scan.element);
  if (reader.scan.kind != CATALOGUE_TAG_START) return true;
  char open[kCatalogueTagNameBytes];
  lstrcpynA(open, reader.scan.name, sizeof open);
  return ReadRecords(reader, &tree->lists[list], nullptr, open, 0);
}

bool ReadCatalogue(Reader& reader, HINSTANCE module) {
  // The declaration may come first; the root must follow.
  do {
    if (!ScanCatalogueTag(&reader.scan)) {
      if (reader.scan.damage) return Damaged(reader, reader.scan.damage);
      reader.problem->status = CATALOGUE_READ_NOT_CATALOGUE;
      return false;
    }
  } while (reader.scan.element == CATALOGUE_ELEMENT_XML && reader.scan.kind == CATALOGUE_TAG_EMPTY);
  if (reader.scan.element != CATALOGUE_ELEMENT_ROOT || reader.scan.kind == CATALOGUE_TAG_END) {
    reader.problem->status = CATALOGUE_READ_NOT_CATALOGUE;
    return false;
  }
  ProjectRoot root;
  if (!ReadProjectRoot(reader.scan.attributes, module, &root)) {
    reader.problem->status = CATALOGUE_READ_NEWER;
    lstrcpynA(reader.problem->generator, root.generator, sizeof reader.problem->generator);
    return false;
  }
  KeepUnknownAttributes(reader, CATALOGUE_ELEMENT_ROOT);
  if (reader.scan.kind == CATALOGUE_TAG_START) {
    char open[kCatalogueTagNameBytes];
    lstrcpynA(open, reader.scan.name, sizeof open);
    Opened(reader, open);
    for (;;) {
      if (!NextTag(reader)) return false;
      if (reader.scan.kind == CATALOGUE_TAG_END) {
        if (!ClosesElement(reader, open)) return false;
        break;
      }
      if (!ReadSection(reader)) return false;
    }
  }
  // Nothing follows the root: a second root or a copy of a part of the
  // file there would be lost with the next save.
  if (ScanCatalogueTag(&reader.scan)) return Damaged(reader, IDS_CATALOGUE_OUT_OF_PLACE);
  return reader.scan.damage == 0 || Damaged(reader, reader.scan.damage);
}

}  // namespace

int ReadCatalogueFileChecked(HWND owner, HINSTANCE module, CatalogueTree** tree, const char* path,
                             CatalogueReadProblem* problem) {
  *problem = CatalogueReadProblem{};
  CatalogueBusyCursor busy(owner);
  if (!CreateCatalogueTree(tree)) {
    problem->status = CATALOGUE_READ_NO_MEMORY;
    return 0;
  }
  BufferedFile* file = static_cast<BufferedFile*>(AllocateHeapMemory(sizeof(BufferedFile)));
  Reader* reader = static_cast<Reader*>(AllocateHeapMemory(sizeof(Reader)));
  bool ok = false;
  if (!file || !reader) {
    problem->status = CATALOGUE_READ_NO_MEMORY;
  } else if (!path || !OpenDecodedProjectFile(file, path)) {
    if (path && GetLastError() == ERROR_INVALID_DATA) {
      problem->status = CATALOGUE_READ_DAMAGED;
      problem->reasonId = IDS_CATALOGUE_UTF16;
    } else {
      problem->status = CATALOGUE_READ_CANNOT_OPEN;
    }
  } else {
    memset(reader, 0, sizeof *reader);
    reader->scan.file = file;
    reader->tree = *tree;
    reader->path = path;
    reader->problem = problem;
    // The text as read tells a later save whether the file is still this one.
    const CatalogueTextIdentity read =
        IdentifyCatalogueText(file->memoryPointer, static_cast<size_t>(file->memoryCapacity - 1));
    ok = ReadCatalogue(*reader, module);
    if (file->readFailed && ok) {
      problem->status = CATALOGUE_READ_CANNOT_OPEN;
      ok = false;
    }
    if (ok) NoteHeldText(*tree, read);
    CloseDecodedPage(file);
  }
  if (file) FreeHeapMemory(file);
  if (reader) FreeHeapMemory(reader);
  if (!ok) CreateCatalogueTree(tree);
  return ok ? 1 : 0;
}

int ReadCatalogueFile(HWND owner, HINSTANCE module, CatalogueTree** tree, const char* path) {
  CatalogueReadProblem problem;
  const int ok = ReadCatalogueFileChecked(owner, module, tree, path, &problem);
  if (!ok) {
    if (owner) SetForegroundWindow(owner);
    DisplayMessageBox(owner, CatalogueReadProblemText(module, path ? path : "", problem).c_str(), nullptr,
                      MB_OK | MB_ICONWARNING);
  }
  return ok;
}

std::string CatalogueReadProblemText(HINSTANCE module, const char* path, const CatalogueReadProblem& problem) {
  switch (problem.status) {
    case CATALOGUE_READ_OK:
      break;
    case CATALOGUE_READ_CANNOT_OPEN:
      return WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_CANNOT_OPEN), path);
    case CATALOGUE_READ_NOT_CATALOGUE:
      return WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_NOT_CATALOGUE), path);
    case CATALOGUE_READ_NEWER:
      return WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_NEWER_FILE), path, problem.generator);
    case CATALOGUE_READ_NO_MEMORY:
      return WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_NO_MEMORY), path);
    case CATALOGUE_READ_DAMAGED:
      if (problem.reasonId == IDS_CATALOGUE_END_MISSING) {
        return WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_ENDS_EARLY), path, problem.offset,
                                 problem.element);
      }
      return WholeResourceText(module, MAKEINTRESOURCEA(IDS_CATALOGUE_DAMAGED), path, problem.offset,
                               problem.element, MAKEINTRESOURCEA(problem.reasonId));
  }
  return std::string();
}
