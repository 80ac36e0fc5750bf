// The dispatcher of TessalineCommand: one row per command or range, each
// with its handler. Wizard commands set the mode and run the wizard; the
// others answer at once.
#include "addins/tslauthor/author_command.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_queries.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/links/bookmark_references.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/project/designer_handoff.h"
#include "addins/tslauthor/project/master_document.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/small_dialogs.h"
#include "common/dialogs/help_or_reason.h"
#include "common/dialogs/html_help.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/paths/url_path.h"
#include "common/settings/settings.h"

namespace author {

namespace {

// The part of the input before the first bar is the document path, the
// part after it the given text.
// Word names the active document. A path the add-in cannot keep whole is
// refused with a message: cut, it would name another file, which the
// command would then check out, link or build from.
[[nodiscard]] bool TakeDocumentPath(AuthorState& state, std::string_view path) {
  if (tsl::StoreIfFits(path, state.documentPath, sizeof(state.documentPath))) return true;
  // A refused path leaves the field empty, so the path of an earlier command cannot be taken for
  // the current document.
  state.documentPath[0] = 0;
  ShowAuthorMessage(GetActiveWindow(), IDS_AUTHOR_DOCUMENT_PATH_TOO_LONG, 0, MB_OK | MB_ICONERROR,
                    std::string(path).c_str(), std::to_string(sizeof(state.documentPath) - 1).c_str());
  return false;
}

// The first bar alone divides: "C:\a.doc|Step 1|2" gives the path C:\a.doc and the text Step 1|2.
// Without a bar the whole input is the path and the given text becomes empty. A path too long
// stops the command, while a given text too long is cut to its field.
[[nodiscard]] bool SplitInput(AuthorState& state) {
  const char* input = state.input;
  const char* bar = strchr(input, '|');
  const size_t head = bar ? static_cast<size_t>(bar - input) : strlen(input);
  if (!TakeDocumentPath(state, std::string_view(input, head))) return false;
  lstrcpynA(state.givenText, bar ? bar + 1 : "", sizeof(state.givenText));
  return true;
}

// The topic texts are emptied whatever withTopic says; the flag decides about relativeLink and
// copyFile alone. With false these two keep their last values, which LinkKindCommand reports.
void ClearLinkTexts(AuthorState& state, bool withTopic) {
  state.givenText[0] = state.address[0] = state.filePath[0] = 0;
  state.topicDocument[0] = state.topicTitle[0] = state.topicBookmark[0] = state.targetFrame[0] = 0;
  if (withTopic) state.relativeLink = state.copyFile = 0;
}

// Mode and option must be in the state before the wizard starts, because that is where it finds
// them. The 0 starts a new run, not a resumed one.
int RunWizard(AuthorState& state, int mode, int option) {
  state.mode = mode;
  state.option = option;
  return RunAuthorWizard(GetActiveWindow(), state, 0);
}

// The input of the create command is a number, not a path: "0" is first taken as the document
// path, then the path is emptied and buildsAllowed becomes 0. For the other operations the input
// is the path and builds are allowed.
int ProjectCommand(AuthorState& state, UINT command) {
  if (!TakeDocumentPath(state, state.input)) return 0;
  bool projects = false;
  if (!HasProjectsOrCatalogues(&projects)) {
    ShowAuthorMessage(GetActiveWindow(), IDS_AUTHOR_NOTHING_TO_OPEN, IDS_AUTHOR_PROJECT_TITLE, MB_OK | MB_ICONERROR);
    return 0;
  }
  if (command == ACMD_PROJECT_CREATE) {
    // Word older than Word 2000 says 0 (so does an input without a number).
    lstrcpynA(state.documentPath, "", sizeof(state.documentPath));
    state.buildsAllowed = atoi(state.input) != 0;
  } else {
    state.buildsAllowed = 1;
  }
  // The option is the distance from the create command: ACMD_PROJECT_PRINT, 6, gives 4. When there
  // are catalogues but no projects it is 0, create, whichever operation was asked for.
  return RunWizard(state, AMODE_PROJECT, projects ? static_cast<int>(command - ACMD_PROJECT_CREATE) : 0);
}

// Catalogues alone are not enough here, a project must exist. The option counts from
// ACMD_DOC_CREATE, so ACMD_DOC_CHECKIN gives 11 - 8 = 3.
int DocumentCommand(AuthorState& state, UINT command) {
  if (!TakeDocumentPath(state, state.input)) return 0;
  if (!HasProjects()) {
    ShowAuthorMessage(GetActiveWindow(), IDS_AUTHOR_NO_PROJECTS, IDS_AUTHOR_TITLE, MB_OK | MB_ICONERROR);
    return 0;
  }
  return RunWizard(state, AMODE_AUTHOR, static_cast<int>(command - ACMD_DOC_CREATE));
}

int ContentCommand(AuthorState& state, UINT) {
  if (!TakeDocumentPath(state, state.input)) return 0;
  return RunWizard(state, AMODE_CONTENT, 0);
}

int DefaultItemCommand(AuthorState& state, UINT command) {
  if (!TakeDocumentPath(state, state.input)) return 0;
  ScanCataloguesAndProjects(GetActiveWindow(), state, false);
  // The section follows from the command's place in its range: ACMD_INSERTDEFAULTTABLE is 16 - 14
  // = 2 past SECTION_BULLETS. The section constants must therefore run on in the order bullets,
  // numbers, tables.
  const int result = InsertDefaultItems(GetActiveWindow(), state, SECTION_BULLETS + static_cast<int>(command - ACMD_INSERTDEFAULTITEM));
  FreeAuthorLists(state);
  return result;
}

// Clearing comes before SplitInput, which fills givenText; the other way round the text just
// received would be lost.
int LinkCommand(AuthorState& state, UINT) {
  ClearLinkTexts(state, false);
  // A new link starts from no topic; the hotspot editor keeps the last.
  state.selectedTopic = nullptr;
  if (!SplitInput(state)) return 0;
  // Without a given text the link shows its target, and LinkResult then answers the topic title,
  // the address or the file name for ACMD_LINKRESULT_DISPLAY.
  state.displayTarget = state.givenText[0] == 0;
  return RunWizard(state, AMODE_LINK, 0);
}

int HelpCommand(AuthorState& state, UINT) {
  OpenHelpOrSayWhy(nullptr, Instance(), state.helpFile, state.noHelpFile.c_str(), kHtmlHelpContents, 0);
  return 0;
}

int AboutCommand(AuthorState& state, UINT) {
  ShowAboutBox(state.wizard ? state.wizard : GetActiveWindow(), state);
  return 0;
}

int PropertiesCommand(AuthorState& state, UINT command) {
  if (!TakeDocumentPath(state, state.input)) return 0;
  return RunWizard(state, command == ACMD_AUTHORPROPERTIES ? AMODE_AUTHORPROPERTIES : AMODE_DESIGNERPROPERTIES, 0);
}

int OpenFileCommand(AuthorState& state, UINT) {
  OpenFileLater(state, state.input);
  return 0;
}

int BlockCommand(AuthorState& state, UINT) {
  if (!TakeDocumentPath(state, state.input)) return 0;
  state.givenText[0] = state.address[0] = state.filePath[0] = 0;
  return RunWizard(state, AMODE_BLOCK, 0);
}

int HotspotCommand(AuthorState& state, UINT) {
  ClearLinkTexts(state, false);
  if (!SplitInput(state)) return 0;
  return RunWizard(state, AMODE_HOTSPOT, 0);
}

int CopyImageCommand(AuthorState& state, UINT) {
  ClearLinkTexts(state, false);
  if (!SplitInput(state)) return 0;
  ScanCataloguesAndProjects(GetActiveWindow(), state, false);
  const int result = CopyImageToProject(GetActiveWindow(), state);
  FreeAuthorLists(state);
  return result;
}

int SetCataloguesCommand(AuthorState& state, UINT) {
  if (!TakeDocumentPath(state, state.input)) return 0;
  const int result = SetDepartmentCatalogs(GetActiveWindow(), state);
  // SetDepartmentCatalogs scans the lists but leaves them standing when it returns, early returns
  // included, so they are freed here in one place.
  FreeAuthorLists(state);
  return result;
}

int SelectProjectCommand(AuthorState& state, UINT) {
  if (!TakeDocumentPath(state, state.input)) return 0;
  DeleteAllFromLinkedList(&state.bookmarkReferences);
  const int result = SelectDocumentProject(GetActiveWindow(), state);
  FreeAuthorLists(state);
  return result;
}

// SetDepartmentCatalogs stores this path before it asks for AREQ_ATTACHTEMPLATE, so a macro can
// fetch it with a second call.
int TemplateQuery(AuthorState& state, UINT) { return PutText(state.output, kOutputBytes, state.templateName); }

int LayoutQuery(AuthorState& state, UINT command) { return LayoutFileQuery(state, command); }
int StyleQuery(AuthorState& state, UINT command) { return StyleCursorQuery(state, command); }
int NextContentCommand(AuthorState& state, UINT) { return TakeNextContent(state); }

// Fills documentPaths for the named project and hands out the first path; ACMD_NEXTPROJECTDOC then
// gives the others, until the answer is 0.
int ProjectDocsCommand(AuthorState& state, UINT) {
  ListProjectDocuments(state, state.input);
  return TakeNextDocumentPath(state);
}
int NextDocCommand(AuthorState& state, UINT) { return TakeNextDocumentPath(state); }

int UnlockCommand(AuthorState& state, UINT) {
  const std::string projects = OptionFolder("CompanyProjects");
  // Only a marker of a project of the company projects folder goes.
  if (!projects.empty() && tsl::IsSafeFileName(state.input))
    RemoveMarker(GetActiveWindow(), projects + "\\" + state.input + ".chk");
  state.projectLocked = 0;
  state.lockedMarker[0] = 0;
  return 0;
}

int LinkResultCommand(AuthorState& state, UINT command) { return LinkResult(state, command); }
int StyleLevelsCommand(AuthorState& state, UINT) { return StyleLevels(state); }

// An input names a project and has its properties collected; an empty one takes the next property
// of the list already there. A project that is not found or does not load is passed on as null.
// The items are read after FreeAuthorLists, so they may not point into the scanned lists.
int PropertiesListCommand(AuthorState& state, UINT) {
  if (state.input[0]) {
    ScanCataloguesAndProjects(GetActiveWindow(), state, false);
    RecordNode* project = FindProjectByName(state, state.input);
    if (project && !LoadProject(GetActiveWindow(), project)) project = nullptr;
    CollectProjectProperties(state, project);
    FreeAuthorLists(state);
  }
  return TakeNextProperty(state);
}
int NextPropertyCommand(AuthorState& state, UINT) { return TakeNextProperty(state); }

int PathListClear(AuthorState& state, UINT) {
  DeleteAllFromLinkedList(&state.openDocuments);
  return 0;
}
int PathListAdd(AuthorState& state, UINT) {
  AppendPathItem(&state.openDocuments, state.input);
  return 0;
}

// The length test reckons the folder, the name twice and six more characters, and runs before
// FreeMasterDocumentPath, so a refusal comes before a deletion. With a buffer of 261 bytes, a
// folder of 100 characters and a name of 77 give 260 and go on; a name of 78 gives 262 and is
// refused.
int DeleteCompanyDocCommand(AuthorState& state, UINT) {
  const std::string projects = OptionFolder("CompanyProjects");
  // The name comes from outside: it must name one file there.
  if (projects.empty() || !tsl::IsSafeFileName(state.input)) return 0;
  // A path the macro's buffer cannot hold is not given, and nothing goes.
  if (projects.size() + 2 * strlen(state.input) + 6 >= kOutputBytes) return 0;
  // Only an earlier master goes; the path is given only when it is free.
  return PutText(state.output, kOutputBytes, FreeMasterDocumentPath(GetActiveWindow(), projects, state.input));
}

// copyFile counts for a relative link alone: relativeLink 0 gives "abs:" whatever copyFile holds,
// 1 and 1 give "rel:", 1 and 0 give "lnk:".
int LinkKindCommand(AuthorState& state, UINT) {
  const char* kind = !state.relativeLink ? "abs:" : state.copyFile ? "rel:"
                                                                   : "lnk:";
  return PutText(state.output, kOutputBytes, kind);
}

int HookCommand(AuthorState& state, UINT command) {
  if (command == ACMD_HOOKWORDDIALOG) HookWordDialog(state);
  else UnhookWordDialog(state);
  return 0;
}

int ProjectQueryCommand(AuthorState& state, UINT) {
  return AskProjectQuery(state.wizard ? state.wizard : GetActiveWindow());
}

int BookmarkAddCommand(AuthorState& state, UINT) { return AddFieldBookmarks(state, state.input); }
int BookmarkTestCommand(AuthorState& state, UINT) { return IsBookmarkUnreferenced(state, state.input); }
int BookmarkClearCommand(AuthorState& state, UINT) {
  DeleteAllFromLinkedList(&state.bookmarkReferences);
  return 0;
}

// Replaces the file name by its hash and keeps folder and extension: "C:\pics\Plan.old.png"
// becomes C:\pics\, eight hex digits and .png. HashFileName receives the whole input, not the bare
// name. The dot is looked for in the name alone, so C:\v1.2\image has no extension.
int HashNameCommand(AuthorState& state, UINT) {
  if (!state.input[0]) return 0;
  const std::string path = state.input;
  const std::string folder = FolderOf(path);
  const std::string name = FileNameOf(path);
  const size_t dot = name.rfind('.');
  char hash[16];
  // Zeros in front keep the hash at eight digits, 1A2B becoming 00001A2B; with the closing null
  // that is 9 of the 16 bytes.
  snprintf(hash, sizeof(hash), "%08X", static_cast<unsigned>(HashFileName(state.input)));
  const std::string out = (folder.empty() ? std::string() : folder + "\\") + hash +
                          (dot == std::string::npos ? std::string() : name.substr(dot));
  return PutText(state.output, kOutputBytes, out);
}

int OptionPathCommand(AuthorState& state, UINT) {
  if (!state.input[0]) return 0;
  char path[kOutputBytes] = "";
  // A value that is missing, empty or too long for a folder answers nothing.
  const bool found = ReadOptionPath(path, sizeof(path), state.input) != 0;
  return PutText(state.output, kOutputBytes, found ? path : "");
}

int FindTextCommand(AuthorState& state, UINT command) {
  return PutText(state.output, kOutputBytes, command == ACMD_FINDTEXT ? state.findText : state.replaceText);
}
int FindOptionsCommand(AuthorState& state, UINT) { return state.findOptions; }

int ResumeCommand(AuthorState& state, UINT) { return ResumeAuthorWizard(state); }

// The table admits three numbers here, so what is neither prepare nor add is the refresh. The
// input is used by add alone.
int DesignerCommand(AuthorState& state, UINT command) {
  if (command == ACMD_DESIGNER_PREPAREITEM) return PrepareDesignerItem(GetActiveWindow());
  if (command == ACMD_DESIGNER_ADDITEM) return AddDesignerItem(state.input);
  return RefreshDesigner();
}

using CommandHandler = int (*)(AuthorState&, UINT);
struct CommandRow {
  UINT first;
  UINT last;
  CommandHandler handler;
};

// Both ends belong to a range, and no two ranges overlap, so the order of the rows is free. Some
// handlers use the distance from the first command as an option, so a command put between two
// others shifts the options behind it. A number in no row, such as 69 or 72, answers 0.
constexpr CommandRow kCommands[] = {
    {ACMD_RESUME, ACMD_RESUME, ResumeCommand},
    {ACMD_PROJECT_CREATE, ACMD_PROJECT_FINDREPLACE, ProjectCommand},
    {ACMD_DOC_CREATE, ACMD_DOC_CHECKOUT, DocumentCommand},
    {ACMD_INSERTCONTENT, ACMD_INSERTCONTENT, ContentCommand},
    {ACMD_INSERTDEFAULTITEM, ACMD_INSERTDEFAULTTABLE, DefaultItemCommand},
    {ACMD_LINKWIZARD, ACMD_LINKWIZARD, LinkCommand},
    {ACMD_HELP, ACMD_HELP, HelpCommand},
    {ACMD_ABOUT, ACMD_ABOUT, AboutCommand},
    {ACMD_AUTHORPROPERTIES, ACMD_DESIGNERPROPERTIES, PropertiesCommand},
    {ACMD_OPENFILE, ACMD_OPENFILE, OpenFileCommand},
    {ACMD_EXPANDBLOCK, ACMD_EXPANDBLOCK, BlockCommand},
    {ACMD_HOTSPOTEDITOR, ACMD_HOTSPOTEDITOR, HotspotCommand},
    {ACMD_COPYIMAGE, ACMD_COPYIMAGE, CopyImageCommand},
    {ACMD_SETCATALOGUES, ACMD_SETCATALOGUES, SetCataloguesCommand},
    {ACMD_SELECTPROJECT, ACMD_SELECTPROJECT, SelectProjectCommand},
    {ACMD_QUERY_TEMPLATE, ACMD_QUERY_TEMPLATE, TemplateQuery},
    {ACMD_QUERY_STYLELAYOUT, ACMD_QUERY_STYLELAYOUT, LayoutQuery},
    {ACMD_QUERY_FIRSTSTYLE, ACMD_QUERY_NEXTSTYLE, StyleQuery},
    {ACMD_QUERY_FOOTERLAYOUT, ACMD_QUERY_FOOTERLAYOUT, LayoutQuery},
    {ACMD_NEXTCONTENT, ACMD_NEXTCONTENT_AGAIN, NextContentCommand},
    {ACMD_PROJECTDOCS, ACMD_PROJECTDOCS, ProjectDocsCommand},
    {ACMD_NEXTPROJECTDOC, ACMD_NEXTPROJECTDOC, NextDocCommand},
    {ACMD_UNLOCKPROJECT, ACMD_UNLOCKPROJECT, UnlockCommand},
    {ACMD_LINKRESULT_DISPLAY, ACMD_LINKRESULT_BOOKMARK, LinkResultCommand},
    {ACMD_QUERY_STYLELEVELS, ACMD_QUERY_STYLELEVELS, StyleLevelsCommand},
    {ACMD_PROJECTPROPERTIES, ACMD_PROJECTPROPERTIES, PropertiesListCommand},
    {ACMD_NEXTPROPERTY, ACMD_NEXTPROPERTY, NextPropertyCommand},
    {ACMD_PATHLIST_CLEAR, ACMD_PATHLIST_CLEAR, PathListClear},
    {ACMD_PATHLIST_ADD, ACMD_PATHLIST_ADD, PathListAdd},
    {ACMD_DELETECOMPANYDOC, ACMD_DELETECOMPANYDOC, DeleteCompanyDocCommand},
    {ACMD_LINKKIND, ACMD_LINKKIND, LinkKindCommand},
    {ACMD_QUERY_STYLELAYOUTONLINE, ACMD_QUERY_STYLELAYOUTONLINE, LayoutQuery},
    {ACMD_HOOKWORDDIALOG, ACMD_UNHOOKWORDDIALOG, HookCommand},
    {ACMD_LINKRESULT_TEXT, ACMD_LINKRESULT_FILE, LinkResultCommand},
    {ACMD_DESIGNER_PREPAREITEM, ACMD_DESIGNER_REFRESH, DesignerCommand},
    {ACMD_PROJECTQUERY, ACMD_PROJECTQUERY, ProjectQueryCommand},
    {ACMD_LINKRESULT_FRAME, ACMD_LINKRESULT_FRAME, LinkResultCommand},
    {ACMD_BOOKMARK_ADD, ACMD_BOOKMARK_ADD, BookmarkAddCommand},
    {ACMD_BOOKMARK_TEST, ACMD_BOOKMARK_TEST, BookmarkTestCommand},
    {ACMD_BOOKMARK_CLEAR, ACMD_BOOKMARK_CLEAR, BookmarkClearCommand},
    {ACMD_HASHNAME, ACMD_HASHNAME, HashNameCommand},
    {ACMD_OPTIONPATH, ACMD_OPTIONPATH, OptionPathCommand},
    {ACMD_FINDTEXT, ACMD_REPLACETEXT, FindTextCommand},
    {ACMD_FINDOPTIONS, ACMD_FINDOPTIONS, FindOptionsCommand},
};

// Writes the call as a macro would state it, for example TessalineCommand(22,"C:\a.doc",sOutput).
// It runs before the handler, so a call that does not return is still in the trace.
void TraceCall(UINT command, const char* input) {
  DebugTrace("TessalineCommand(", nullptr, nullptr);
  DebugTraceNumber(nullptr, command, 10, 0);
  DebugTrace(",\"", input, "\",sOutput)");
  DebugTraceLine(nullptr, nullptr, nullptr);
}

}  // namespace

// Input and output belong to the caller, and the state merely points at them until the next call
// sets new ones; a handler must copy what has to last. The output buffer must hold kOutputBytes,
// the size the handlers write against.
int RunTessalineCommand(AuthorState& state, UINT command, const char* input, char* output) {
  static char scratch[kOutputBytes];
  if (!input) input = "";
  TraceCall(command, input);
  // A handler that answers nothing leaves an empty text, not the result of the call before.
  if (output) output[0] = 0;
  state.input = input;
  // Without an output buffer the handlers still have somewhere to write, and the text is dropped.
  state.output = output ? output : scratch;
  for (const CommandRow& row : kCommands) {
    if (command >= row.first && command <= row.last) return row.handler(state, command);
  }
  return 0;
}

}  // namespace author
