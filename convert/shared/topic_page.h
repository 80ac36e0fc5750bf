// The page around each topic and the file it goes into: the topic file
// writer's wiring into the build context, the generated head (metas, title,
// style sheets, scripts), the body start tag, the page end with its footers
// and popup frame, and the outside XSL program run over finished topics.
//
// Who calls what: the walk opens a topic's file (OpenTopicFile) when a topic
// starts in pass 2, writes the head and body start (WriteTopicHead,
// WriteBodyTag) and ends each page with WriteTopicEnd, which closes the file
// and runs the XSL step. Everything reaches the page through the context's
// WriteToHtmlFile slot.
#pragma once

#include <windows.h>

namespace tsl {
class PageWriteBehind;
}

#include <string>
#include <string_view>

#include "common/helpdata/build_context_text.h"
#include "common/files/xml_escape.h"
#include "interfaces/modbase.h"

class Conversion;

struct HtmlFileWriter;

// ---------------------------------------------------------------------------
// What the page writer needs of the module that runs it: GetModulePntr (the
// header and footer procs), GetRecordHandlerPntr (watermark CSS) and
// GetVersionText (the Generator meta). modbase hands over its own table
// before a build, a plug-in the table it received at EXTM_INIT; a missing
// table or slot leaves that part of the page out.
void SetTopicPageCallbacks(const CallbackTable* table);
const CallbackTable* TopicPageCallbacks();

// How the walk runs: a page copied as it stands (ConvertHtmlFileToPage)
// keeps the document's own head and body; an included file adds nothing of
// its own to the page (no body model, no progress).
inline bool InCopyMode(const BuildContext* context) { return context->writer.singlePage != 0; }
inline bool InIncludedMode(const BuildContext* context) { return context->writer.quiet != 0; }
// Topics go to ".xml" files for the XSL program (decided once per build).
inline bool InXmlMode(const BuildContext* context) {
  return context->xslTransform != 0 && !InCopyMode(context);
}

// The writer of the current topic's file, or null when none is open.
HtmlFileWriter* TopicFileWriter(const BuildContext* context);

// Kinds of stylesheet record (type 33) of the project's stylesheet-files.
enum : int32_t {
  SHEET_CSS = 0,
  SHEET_XSL_LINKED = 1,   // linked from every XML topic
  SHEET_XSL_APPLIED = 2,  // applied by a program
  SHEET_XSL_BOTH = 3,
  SHEET_PROGRAM_AFTER = 4,  // a program run over every finished page
};

// ---------------------------------------------------------------------------
// Files of the page.

// The project file's name without folder and extension.
std::string ProjectBaseName(const BuildContext* context);
// A file named in the project (path macros, relative to the project) as a
// full path. Empty, reported as an error naming the path, when it would
// be too long with its folder macro filled in.
std::string ProjectFilePath(const BuildContext* context, const char* path);
// The link a page uses for a file: a web address stays as it is, a file in
// the output folder is linked where it lies, any other file is copied into
// the output folder (CopyFileToOutput slot). Blanks are written as "%20".
// False when the file could not be copied (link then holds its name).
bool LinkFileIntoOutput(BuildContext* context, Conversion& conversion, const std::string& path, std::string* link);

// ---------------------------------------------------------------------------
// The topic file.

// Creates the current topic's file (in XML mode its ".xml" twin), its
// folders first, and keeps its writer in the context. 1 when created; a
// file already open is closed first. With the build's conversion the page
// goes where it says (Conversion::pages: counted, no file made) and the
// writer reuses the block of the build's last page.
[[nodiscard]] int OpenTopicFile(BuildContext* context, Conversion* conversion = nullptr);
// Reports the page that OpenTopicFile could not open, with the reason the
// system gave (GetLastError): an earlier build's page marked read-only is
// kept, not written over ("Can't write"); any other is "Can't create".
void ReportPageNotOpened(const char* file);
// Waits for the topic pages and copies written behind the build (when it
// stopped, drops those not begun) and reports each that could not be put
// in place as one written at once is reported, in the order they were
// handed over. False when a page was reported (a failed copy is a
// warning, as at once).
[[nodiscard]] bool CollectWrittenPages(tsl::PageWriteBehind* writer, bool stopped);
// Waits until the page at path, if handed to the build's writers, is
// written (before a step of the page itself reads, replaces or deletes it).
void WaitForTopicPage(const BuildContext* context, const std::string& path);
// Puts the written page in place. 1 on success; a page that could not be
// completed is reported ("Can't write to ...") and 0 returned; one whose
// name could not take it is reported as ReportPageNotOpened does.
int CloseTopicFile(BuildContext* context, Conversion* conversion = nullptr);
// Drops the open page without putting it in place (a provisional topic).
void DiscardTopicFile(BuildContext* context, Conversion* conversion = nullptr);

// Text of the page through the context's WriteToHtmlFile slot.
int WritePageText(BuildContext* context, const char* text);
int WritePageText(BuildContext* context, const std::string& text);
// Text with bytes 0-31, '"', '&', '<', '>' and 160-255 as "&#N;".
int WriteEscapedToHtmlFile(BuildContext* context, const char* text);
// A start tag with its style and attributes (values escaped), or "</name>".
int WriteTagToHtmlFile(BuildContext* context, const RecordNode* tag, int start);

// The outside XSL program over the topic just closed: with xml 1 the ".xml"
// page is transformed into the topic file (or moved there when nothing
// transformed it); with xml 0 a program of type 4 runs over the finished
// page itself.
void TransformTopicXml(BuildContext* context, int xml);
// How long an XSL program may run on one topic.
constexpr DWORD kXslTimeLimit = 60000;

// ---------------------------------------------------------------------------
// The head.

// The document type and the html start tag: the engine's own, or the
// page writer's (WriteDoctype service).
void WritePagePrologue(BuildContext* context, Conversion& conversion);
// The link to the project's style sheet (the project's name with ".css"),
// which joins the output files.
void WriteProjectStyleSheetLink(BuildContext* context);
// The script element of the page script (ZEP.js in kit builds, else
// Tessaline.js), copied from the program folder into the output.
void WriteRuntimeScriptLink(BuildContext* context, Conversion& conversion);

// The page title: the links record's mask with the topic's title in place
// of each "%s", or the title itself (not yet escaped).
std::string TopicPageTitle(const BuildContext* context);
// The project's links record (type 35), or null.
RecordNode* ProjectLinksRecord(const BuildContext* context);

// Metas of the first list (a chain of meta records, type 25, or of the
// kit's meta rules, type 256) whose name none of the overriding lists
// defines; only metas with content.
void WriteMetaRecords(BuildContext* context, RecordNode* metas, RecordNode* override1,
                      RecordNode* override2, RecordNode* override3);
// The keywords meta (and the description meta) of a topic with keywords.
void WriteKeywordsMeta(BuildContext* context);
// A meta element of the document (or one the build adds) collected for
// the page's head, as the walk's meta handler collects it.
void CollectMetaTag(BuildContext* context, RecordNode* tag);
// 1 when none of the lists holds a meta of that name (any case) and kind
// (1 http-equiv, anything else name).
int IsMetaUndefined(RecordNode* list1, RecordNode* list2, RecordNode* list3, const char* name,
                    int type);
// A script element for each script-file and script-inline record of the
// chain.
void WriteScriptElements(BuildContext* context, Conversion& conversion, RecordNode* scripts);
// Puts the project's script files that this build's documents filled
// with their inline scripts in place of the earlier build's, each whole;
// called once every page is written. False, reported with the file and the
// reason, when one could not be: the earlier file then stays as it was.
[[nodiscard]] bool PlaceInlineScripts(BuildContext* context);

// Sends message to the proc of each headfoot record of the chain that the
// overriding chain did not choose as well; nothing for popup and glossary
// topics. Returns the sum of the answers.
LRESULT CallHeadFootProcs(BuildContext* context, RecordNode* headfoots, RecordNode* overriding,
                          RecordNode* pageStyle, UINT message);

// Writes the pending paragraph (WriteParagraph) and empties the buffer.
void WritePendingText(BuildContext* context, Conversion& conversion);

// The header or footer procs (type REC_HEADERS or REC_FOOTERS) of the page:
// the project's not chosen again by the page style, then the page style's.
LRESULT CallPageHeadFootProcs(BuildContext* context, int type, UINT message);
// The page style of the current topic, or null.
RecordNode* TopicPageStyle(const BuildContext* context);

// The current topic's pieces of the project: its page style's list of the
// given record type (headers, footers, meta-tags, scripts, page-properties)
// and the project's list of that type; the chain of children, or null.
RecordNode* PageStyleList(const BuildContext* context, int type);
RecordNode* ProjectList(const BuildContext* context, int type);
// The kit topic's meta rules, or null.
RecordNode* KitTopicMetas(const BuildContext* context);
