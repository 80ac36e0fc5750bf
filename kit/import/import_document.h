// Importing a standard Word document into the open kit project: the Word
// HTML Word saved beside the document is read tag by tag with the topic
// writer's reader, and a new Word HTML file is written beside the target
// document in which headings are topic fields, hyperlinks link fields and
// pictures picture fields; the kit records for all of them are made in the
// project as the page is read. The files of this import share what is
// declared here; other modules reach only the export in tslzep.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "convert/reader/field_codes.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/text_buffer.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"

namespace kit {

// Results of an import: string ids of the kit's table, shown by the caller
// with the target path. 0 is success.
enum ImportResult : int {
  IMPORT_OK = 0,
  IMPORT_DOCUMENT_IN_PROJECT = IDS_IMPORT_DOCUMENT_IN_PROJECT,
  IMPORT_TARGET_EXISTS = IDS_IMPORT_TARGET_EXISTS,
  IMPORT_ON_ITSELF = IDS_IMPORT_ON_ITSELF,
  IMPORT_CANT_OPEN = IDS_IMPORT_CANT_OPEN,
  IMPORT_CANT_CREATE = IDS_CANT_CREATE,
  IMPORT_DAMAGED = IDS_IMPORT_DAMAGED,
  IMPORT_CANT_WRITE = IDS_IMPORT_CANT_WRITE,
};

// The levels a paragraph's name or class gives (see ImportHeadingLevel).
constexpr int kNoHeading = -1;
constexpr int kLevelNotInContents = 0;
constexpr int kLevelPopup = 9;
constexpr int kLevelGlossary = 10;
constexpr int kContentsLevels = 8;
// The most of a link's text kept, and of a topic's title.
constexpr int kImportLinkChars = 511;
constexpr int kImportTitleChars = 128;

struct ImportBookmark {
  std::string name;
  RecordNode* topic;
};

struct ImportContext {
  explicit ImportContext(KitContext& kitContext) : kit(kitContext) {}
  KitContext& kit;  // the kit's own context
  RecordNode* project = nullptr;
  BufferedFile* source = nullptr;
  BufferedFile* target = nullptr;
  std::string sourcePath;      // the source document (.doc)
  std::string targetDocument;  // the target document (.doc)
  std::string projectFolder;   // with a trailing backslash
  TextBuffer text{};
  StyleKind styleKind = STYLE_OTHER;
  RecordNode* pendingParagraph = nullptr;  // copy of the open p or h1-h6 start tag
  std::vector<std::string> pendingBookmarks;
  std::vector<ImportBookmark> bookmarks;
  std::vector<IndexFieldText> pendingIndexEntries;
  int tableDepth = 0;
  int fieldBlockDepth = 0;  // Word's field blocks inside field blocks
  bool noHeadingYet = true;
  RecordNode* document = nullptr;  // the target's zepdocument, made with the first topic
  RecordNode* currentTopic = nullptr;
  RecordNode* levelTopics[kContentsLevels + 2] = {};  // slot L + 1: last topic of level L
  // Every record this import made, in the order made: an import that fails
  // takes them all back, so a damaged page leaves the project as it was.
  std::vector<RecordNode*> made;
  // Images copied into the project's "Images" folder: source and the name given.
  std::vector<std::pair<std::string, std::string>> copiedImages;
  // Set by a reader that found the page damaged (a tag, comment or block
  // that the data ends inside).
  bool damaged = false;
};

// The whole import (see tslzep.h: ImportStandardDocument).
[[nodiscard]] int ImportStandardDocumentInto(KitContext& kit, RecordNode* project, const char* source, const char* target);

// ---- Reading (import_reader.cpp) ----

// Reads the source to its end, tag by tag through the import's table.
void ReadImportPage(ImportContext* context);
// Runs the handler of a tag (or appends it as it stands).
void DispatchImportTag(ImportContext* context, RecordNode* tag);
// Appends one byte of page text with the blank folding of the page text;
// *blank carries whether the last byte was a blank.
void AppendImportText(ImportContext* context, char c, bool* blank);

// ---- Output (import_output.cpp) ----

// The text buffer to the target, then emptied.
void FlushImportText(ImportContext* context);
// A start tag with its attributes and style, or an end tag ("</name>").
void WriteImportTag(ImportContext* context, const RecordNode* tag, bool start);
// Reads to the end tag named ("/script", "/span": spans counted). With
// copy, every byte and tag is appended (the buffer flushed at line ends);
// without, text outside hidden spans and inner tags are appended, except
// pictures (img tags with a src) when images is given: they go there
// instead, and the caller deletes them.
void CopyToEndTag(ImportContext* context, const char* endTag, bool copy,
                  std::vector<RecordNode*>* images = nullptr);
// The text of a style element up to and including "</style>", without
// "@page" rules.
void CopyStyleSheetText(ImportContext* context);

// ---- Records (import_records.cpp) ----

// The level of a paragraph start tag by the heading map; kNoHeading for none.
int ImportHeadingLevel(const RecordNode* paragraph);
// Makes the topic of a heading at level whose text is the buffer's, and
// puts its field in the buffer. False when the heading has no text.
bool WriteImportTopicField(ImportContext* context, int level);
void AddImportIndexEntry(ImportContext* context, const char* fieldText);
void AttachImportIndexEntries(ImportContext* context);
// The pending bookmarks join the bookmark list, tied to the current topic.
void SettleImportBookmarks(ImportContext* context);
// A link record for an anchor (href given) with its text; its field is
// appended to the buffer. An anchor without text shows the title of the
// topic a bookmark link leads to, or the address of any other link.
void AppendImportLink(ImportContext* context, const char* href, const char* alt, const char* text);
// The image a src names, copied into the project's "Images" folder once:
// an image already there with the same bytes is used again, another one of
// the same name gets a free name. Returns the name in the folder, empty
// when the image could not be copied.
std::string CopyImportImage(ImportContext* context, const char* src);
// A picture record for an img tag with a src; its field is appended. A
// picture inside a hyperlink (href given) links where the hyperlink does.
void AppendImportPicture(ImportContext* context, RecordNode* image, const char* href = nullptr);
// Links and linked pictures to "#bookmark" of this document lead to the
// bookmark's topic (or become URLs when no bookmark has the name).
void ResolveImportLinks(ImportContext* context);
// Takes back every record the import made.
void UndoImportRecords(ImportContext* context);

}  // namespace kit
