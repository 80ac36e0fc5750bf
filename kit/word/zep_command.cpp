// The dispatcher of the macros' commands: every kind the templates call,
// what each leaves in the output and what it answers.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/text/text_format.h"
#include "kit/pages/kit_folders.h"
#include "kit/records/field_records.h"
#include "kit/kit_call.h"
#include "kit/kit_resource.h"
#include "kit/kyt/kyt_document_phase.h"
#include "kit/panel/panel.h"
#include "kit/word/word_requests.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"
#include "kit/panel/build_conversion.h"
#include "kit/panel/panel_windows.h"
#include "kit/word/macro_requests.h"
#include "kit/panel/command_in_progress.h"
#include "kit/records/command_records.h"
#include "common/files/utf8_files.h"

namespace kit {

namespace {

// Runs one macro command per call and hands back a number and a text. ZepCommand takes the kit and
// traces, DispatchZepCommand prepares the buffers, and RunCommand picks the handler by kind.
// Handlers share the KitContext: they leave their text in command.outputText, which is copied to
// the caller's buffer once the handler has returned. State such as currentField, currentLink,
// currentObject and fieldText outlives the call, so one command can prepare what a later one
// reads. An answer of 0 mostly means that there was nothing to do or to give.
constexpr char kDefaultPageExtension[] = ".htm";
// Word's save format for Web pages, which goes with ".htm".
constexpr int kDefaultSaveFormat = 8;
// Sent to the panel window as the WM_COMMAND id for ZEP_BUILD, so it must stay equal to the id the
// panel handles.
constexpr UINT kPanelBuildCommand = 3704;

int OutputLength(KitContext& context) { return lstrlenA(context.command.outputText); }

// The length is measured on the output buffer, not on text, so the answer counts what the buffer
// holds after the copy.
int SetOutputAndLength(KitContext& context, const char* text) {
  SetCommandOutput(context, text);
  return OutputLength(context);
}

// The prefix is matched with its case and stripped before the check: "LNKHome" hands "Home" to
// CheckFieldTitleText. Input with another prefix answers 0 without a check.
int CheckTitle(const char* input) {
  for (const char* prefix : {"TOP", "LNK", "COL"}) {
    if (strncmp(input, prefix, 3) == 0) return CheckFieldTitleText(input + 3);
  }
  return 0;
}

// FindFieldRecord already shows the "not found" box for an unknown code, so a null record just
// answers 0 here. For a link it also fills the field text buffer as a side effect. The handler is
// chosen by the type of the record found, not by the letters of the code.
int EditField(KitContext& context, HWND active) {
  RecordNode* record = FindFieldRecord(context, active, CommandInput(context));
  if (!record) return 0;
  switch (record->type) {
    case REC_ZEP_TOPIC: return EditTopicField(context, active, record);
    case REC_ZEP_LINK: return EditLinkField(context, active, record);
    case REC_ZEP_PICTURE: return EditPictureField(context, active, record);
    case REC_ZEP_BUTTON: return EditButtonField(context, active, record);
    case REC_ZEP_TABBAR: return EditTabBarField(context, active, record);
    case REC_ZEP_COLUMN: return EditColumnField(context, active, record);
    case REC_ZEP_ADDON: return EditAddonField(context, active, record);
    default: return 0;
  }
}

// Writes debug lines only and changes no registration. The tests run from the project to the input
// to the document list, and the first that fails is the one reported; the list is walked only when
// all of them pass.
void TraceRegistration(KitContext& context, const char* input) {
  if (!context.options.debug) return;
  ZepProjectData* project = OpenProjectData(context);
  const char* problem = nullptr;
  if (!context.project) {
    problem = "no open project";
  } else if (!input) {
    problem = "no input";
  } else if (!*input) {
    problem = "empty input";
  } else if (!project || !project->documents || !project->documents->child) {
    problem = "the project has no documents";
  }
  if (problem) {
    DebugTraceLine("CMD_REGISTERDOCUMENT - ", problem, nullptr);
    return;
  }
  std::string line = std::string("CMD_REGISTERDOCUMENT - input = '") + input + "'";
  DebugTraceLine(line.c_str(), nullptr, nullptr);
  for (RecordNode* document = project->documents->child; document; document = document->next) {
    if (document->type != REC_ZEP_DOCUMENT) continue;
    const char* path = RecordData<ZepDocumentData>(document)->href;
    // Shows whether the file exists on disk, which RegisterDocument does not look at: a document
    // can match and be registered while its line here says "Not present".
    line = std::string("CMD_REGISTERDOCUMENT : '") + path + "'" +
           (tsl::FileAttributesOf(path) != INVALID_FILE_ATTRIBUTES ? " - Present" : " - Not present");
    DebugTraceLine(line.c_str(), nullptr, nullptr);
  }
}

int RegisterDocument(KitContext& context, const char* input) {
  TraceRegistration(context, input);
  // Null or empty input is a question, not a registration: it answers 1 when a project is open and
  // has a name, and leaves currentDocument as it was.
  if (!input || !*input) return context.project && !context.untitled ? 1 : 0;
  // Cleared before the search, so that a path the project does not hold leaves no earlier document
  // current.
  context.commandRecords.currentDocument = nullptr;
  ZepProjectData* project = OpenProjectData(context);
  for (RecordNode* document = FirstChildOf(project ? project->documents : nullptr); document;
       document = document->next) {
    // Paths are compared as text without regard to case; two spellings of one file, such as a
    // relative and a full path, do not match.
    if (document->type == REC_ZEP_DOCUMENT && EqualNoCase(RecordData<ZepDocumentData>(document)->href, input)) {
      context.commandRecords.currentDocument = document;
      return 1;
    }
  }
  return 0;
}

// The output gets the whole field code, but the answer is the length of the title alone. An empty
// title therefore answers 0 although a code was written; the same holds for an empty display text
// in the two functions below.
int TopicFieldCode(KitContext& context) {
  RecordNode* topic = context.commandRecords.currentField;
  if (!topic || topic->type != REC_ZEP_TOPIC) return 0;
  const auto* data = RecordData<ZepTopicData>(topic);
  KitFieldCode(context, context.command.outputText, sizeof(context.command.outputText), "TOP", data->id, data->title);
  return lstrlenA(data->title);
}

// A link's display text comes from the field text buffer, not from its record, so that buffer must
// be filled before this command runs.
int LinkFieldCode(KitContext& context) {
  RecordNode* link = context.commandRecords.currentLink;
  if (!link || link->type != REC_ZEP_LINK) return 0;
  KitFieldCode(context, context.command.outputText, sizeof(context.command.outputText), "LNK", RecordData<ZepLinkData>(link)->id, context.command.fieldText);
  return lstrlenA(context.command.fieldText);
}

// A field's display text is its format (under 32 bytes) around one of its
// record's fields, each far shorter than the text's room: it is never cut.
static_assert(sizeof(ZepPictureData::file) + 32 <= kFieldTextBytes && sizeof(ZepButtonData::up) + 32 <= kFieldTextBytes &&
              sizeof(ZepTabBarData::text) + 32 <= kFieldTextBytes && sizeof(ZepColumnData::caption) + 32 <= kFieldTextBytes);

// A picture's or button's display text: its file's name when it shows
// the file, else the word Word shows for an image.
bool GraphicText(uint32_t flags, const char* file, char* out, int size) {
  // Only the one display value that shows the field takes the file's name; the others under the
  // mask get the fixed word. The return value tells the caller which text was used.
  if ((flags & ZEPPICTURE_DISPLAY_MASK) != ZEPPICTURE_SHOWS_FIELD) {
    lstrcpynA(out, "[graphic]", size);
    return false;
  }
  char format[32];
  LoadKitString(IDS_GRAPHIC_FILE, format, sizeof(format));
  (void)FormatResourceText(out, static_cast<size_t>(size), nullptr, format, file);  // fits: see above
  return true;
}

int ObjectFieldCode(KitContext& context) {
  RecordNode* object = context.commandRecords.currentObject;
  if (!object) return 0;
  char text[kFieldTextBytes] = "", format[32] = "";
  // Stays true unless GraphicText falls back to "[graphic]"; it decides below whether the field
  // text buffer is emptied.
  bool fromString = true;
  int32_t id = 0;
  switch (object->type) {
    case REC_ZEP_PICTURE: {
      const auto* data = RecordData<ZepPictureData>(object);
      id = data->id;
      fromString = GraphicText(data->flags, data->file, text, sizeof(text));
      break;
    }
    case REC_ZEP_BUTTON: {
      const auto* data = RecordData<ZepButtonData>(object);
      id = data->id;
      fromString = GraphicText(data->flags, data->up, text, sizeof(text));
      break;
    }
    case REC_ZEP_TABBAR:
      id = RecordData<ZepTabBarData>(object)->id;
      LoadKitString(IDS_TABBAR_FIELD, format, sizeof(format));
      (void)FormatResourceText(text, sizeof(text), nullptr, format, RecordData<ZepTabBarData>(object)->text);
      break;
    case REC_ZEP_COLUMN:
      id = RecordData<ZepColumnData>(object)->id;
      LoadKitString(IDS_COLUMN_FIELD, format, sizeof(format));
      (void)FormatResourceText(text, sizeof(text), nullptr, format, RecordData<ZepColumnData>(object)->caption);
      break;
    case REC_ZEP_ADDON:
      id = RecordData<ZepAddonData>(object)->id;
      AddonDisplayText(object, text, sizeof(text));
      break;
    default:
      // Leaves before anything is written, so an object of another type gives an empty output and
      // keeps the field text.
      return 0;
  }
  KitFieldCode(context, context.command.outputText, sizeof(context.command.outputText), FieldPrefixOf(object->type), id, text);
  // Empties the shared field text once the display text is part of the code, so a following
  // ZEP_FIELD_TEXT finds no older text. For "[graphic]" the buffer keeps what it held. The local
  // text is not touched, so the length below still holds.
  if (fromString) SetFieldText(context, "");
  return lstrlenA(text);
}

// The number says whether the link's kind is one of the three handled here, and the text which
// image goes with it. An inline link answers 1 with an empty output, so a macro cannot take an
// empty text for a failure.
int LinkTargetImage(KitContext& context) {
  RecordNode* link = context.commandRecords.currentLink;
  if (!link || link->type != REC_ZEP_LINK) return 0;
  const auto* data = RecordData<ZepLinkData>(link);
  switch (data->flags & ZEPLINK_KIND_MASK) {
    case ZEPLINK_SECTION_SHOWN: SetCommandOutput(context, data->show); return 1;
    case ZEPLINK_SECTION_HIDDEN: SetCommandOutput(context, data->hide); return 1;
    case ZEPLINK_INLINE: return 1;
    default: return 0;
  }
}

// A document answers with a place or a path, a field record with its prefix and id. The message's
// reference is tried first because the plain href would lose the place to jump to.
int CurrentFieldText(KitContext& context) {
  RecordNode* record = context.commandRecords.currentField;
  if (!record) return 0;
  if (record->type == REC_ZEP_DOCUMENT) {
    // A document opened from a build message: the place the message names.
    if (const char* reference = MessageJumpReference(context, record)) return SetOutputAndLength(context, reference);
    return SetOutputAndLength(context, RecordData<ZepDocumentData>(record)->href);
  }
  const char* prefix = FieldPrefixOf(record->type);
  const int32_t* id = FieldRecordId(record);
  if (!prefix || !id) return 0;
  // The id is printed as unsigned, so a negative one also keeps eight digits: 26 with the prefix
  // "TOP" gives "TOP0000001A", and -1 ends in "FFFFFFFF". FindTopic reads such a code back.
  snprintf(context.command.outputText, sizeof(context.command.outputText), "%s%08X", prefix, static_cast<unsigned>(*id));
  return OutputLength(context);
}

// Nothing for the macros without a templates folder held whole: a cut
// one names another folder's template.
int TemplateFolder(KitContext& context, HWND active) {
  std::string tooLong;
  const std::string folder = KitTemplatesFolder(context, &tooLong);
  if (!tooLong.empty()) {
    ShowFolderTooLong(active, tooLong);
    return 0;
  }
  ZepProjectData* project = OpenProjectData(context);
  // The project's own template name wins; without a project, or with an empty name, "zep.dot" is
  // used. The name is joined to the templates folder in either case.
  const char* name = project && project->templatePath[0] ? project->templatePath : "zep.dot";
  snprintf(context.command.outputText, sizeof(context.command.outputText), "%s\\%s", folder.c_str(), name);
  return OutputLength(context);
}

// Where Word saves the test page; nothing when it has no such place.
int TestPageFile(KitContext& context) {
  // Tested before TestPagePath is asked, so a project that has no path yet answers 0 with an empty
  // output.
  if (!context.projectPath[0]) return 0;
  const std::string page = TestPagePath(context);
  return page.empty() ? 0 : SetOutputAndLength(context, page.c_str());
}

// The result goes to foundTopic, not into the answer, which is 0 whether or not a topic was found.
// It is cleared first, so a failed search leaves null rather than the previous topic.
void FindTopic(KitContext& context, const char* input) {
  context.commandRecords.foundTopic = nullptr;
  if (!context.project || !StartsWithNoCase(input, "TOP")) return;
  // Skips the three prefix letters and reads the id up to the first character that is no
  // upper-case hexadecimal digit: "TOP0000001A" looks for topic 26.
  context.commandRecords.foundTopic = FindFieldRecordById(context, REC_ZEP_TOPIC, ReadUpperHex(input + 3));
}

// Extension and save format are chosen by the same test, so they stay a pair. Without a page
// extension the macro gets ".htm" and 8, and a saveFormat set on its own is ignored.
int PageFormat(KitContext& context) {
  SetCommandOutput(context, context.buildConversion.pageExtension[0] ? context.buildConversion.pageExtension : kDefaultPageExtension);
  return context.buildConversion.pageExtension[0] ? context.buildConversion.saveFormat : kDefaultSaveFormat;
}

// Input is null when the macro passed none, so handlers can tell that from an empty text. Kinds
// outside the switch, 10 for example, answer 0 with an empty output. Panel services are optional,
// and each is tested before its call.
int RunCommand(KitContext& context, int kind, const char* input) {
  // Taken once, before a handler opens anything, so that boxes and dialogs get the window that was
  // active when the macro called. It is null when the calling thread has no active window.
  HWND active = GetActiveWindow();
  switch (kind) {
    case ZEP_REPORT_RESULT: return ReportWordResult(context);
    case ZEP_FETCH_REQUEST: return FetchWordRequest(context, active);
    case ZEP_UNDOCK_PANEL: UndockKitPanel(context); return 0;
    case ZEP_ABOUT:
      if (context.panelServices.about) context.panelServices.about(active);
      return 0;
    case ZEP_INSERT_TOPIC: return InsertNewTopic(context, active);
    case ZEP_INSERT_LINK: return InsertNewLink(context);
    case ZEP_INSERT_PICTURE: return InsertNewPicture(context);
    case ZEP_INSERT_BUTTON: return InsertNewButton(context);
    case ZEP_EDIT_FIELD: return EditField(context, active);
    case ZEP_BUILD:
      DockKitPanel(context, active);
      // The panel is docked first, and its window tested after that. The command is posted, not
      // sent: the macro gets its 0 without waiting for the panel to handle it.
      if (context.panelWindows.panel) PostMessageA(context.panelWindows.panel, WM_COMMAND, kPanelBuildCommand, 0);
      return 0;
    case ZEP_GALLERY_INSERT:
      if (context.panelServices.galleryInsert) context.panelServices.galleryInsert(context, active);
      return 0;
    case ZEP_GALLERY_REPLACE: return context.panelServices.galleryReplace ? context.panelServices.galleryReplace(context, active) : 0;
    case ZEP_INSERT_TAB_BAR: return InsertNewTabBar(context);
    case ZEP_INSERT_COLUMN: return InsertNewColumn(context);
    case ZEP_BUILD_TEST_PAGE:
      if (context.panelServices.buildTestPage) context.panelServices.buildTestPage(context, input);
      return 0;
    case ZEP_INSERT_ADDON: return InsertNewAddon(context);
    case ZEP_NEW_DOCUMENT_TEMPLATE: return SetOutputAndLength(context, context.commandRecords.newDocumentTemplate);
    case ZEP_CHECK_TITLE: return CheckTitle(input);
    case ZEP_REGISTER_DOCUMENT: return RegisterDocument(context, input);
    case ZEP_TOPIC_FIELD_CODE: return TopicFieldCode(context);
    case ZEP_LINK_FIELD_CODE: return LinkFieldCode(context);
    case ZEP_OBJECT_FIELD_CODE: return ObjectFieldCode(context);
    case ZEP_FIELD_TEXT: return SetOutputAndLength(context, context.command.fieldText);
    case ZEP_RESOLVE_KYT_FIELD: return context.panelServices.resolveKytField ? context.panelServices.resolveKytField() : ResolveKytFieldReference(context);
    case ZEP_DOCUMENT_SAVED:
      RenameCurrentDocument(context);
      // The modified flag is read after the rename, so a change that the rename marks is saved by
      // this same command.
      if (context.modified && context.panelServices.saveProject) context.panelServices.saveProject(context, active);
      return 0;
    case ZEP_LINK_TARGET_IMAGE: return LinkTargetImage(context);
    case ZEP_CURRENT_FIELD_TEXT: return CurrentFieldText(context);
    case ZEP_TEMPLATE_FOLDER: return TemplateFolder(context, active);
    case ZEP_TEST_PAGE_PATH: return TestPageFile(context);
    case ZEP_FIND_TOPIC: FindTopic(context, input); return 0;
    case ZEP_PAGE_FORMAT: return PageFormat(context);
    default: return 0;
  }
}

}  // namespace

const KitPanelServices& PanelServices(const KitContext& context) { return context.panelServices; }

// The set is copied, so the caller's struct need not live on. Null puts back a default-built set.
void SetKitPanelServices(KitContext& context, const KitPanelServices* services) {
  context.panelServices = services ? *services : KitPanelServices{};
}

// Null input is shown as an empty text. The pending number is added only for the two exchange
// commands, as in ZepCommand(2,"",sOutput) - nextCommand = 300.
std::string ZepTraceBefore(const KitContext& context, int kind, const char* input) {
  std::string line = "ZepCommand(" + std::to_string(kind) + ",\"" + (input ? input : "") + "\",sOutput)";
  if (kind == ZEP_REPORT_RESULT) line += " - nextResult = " + std::to_string(context.macroRequests.nextResult);
  if (kind == ZEP_FETCH_REQUEST) line += " - nextCommand = " + std::to_string(context.macroRequests.nextCommand);
  return line;
}

std::string ZepTraceAfter(int kind, const char* output, int result) {
  return "ZepCommand(" + std::to_string(kind) + ",sInput,\"" + (output ? output : "") + "\") = " +
         std::to_string(result);
}

int DispatchZepCommand(KitContext& context, int kind, const char* input, char* output) {
  if (output) *output = 0;
  // Points at the caller's buffer only while the command runs. It is reset before the return
  // because the buffer belongs to the macro and may be gone afterwards.
  context.macroRequests.output = output;
  // Emptied for each call, so a handler that writes nothing cannot return the text of the command
  // before it.
  context.command.outputText[0] = 0;
  int result;
  {
    CommandInputScope scope(context, input);
    result = RunCommand(context, kind, input ? CommandInput(context) : nullptr);
  }
  // lstrcpynA counts the terminator in its limit, so at most kZepOutputBytes - 1 characters arrive
  // and the text is terminated even when cut.
  if (output) lstrcpynA(output, context.command.outputText, kZepOutputBytes);
  context.macroRequests.output = nullptr;
  return result;
}

}  // namespace kit

extern "C" int TSL_API ZepCommand(int kind, const char* input, char* output) {
  using namespace kit;
  // Word runs the macro whoever holds modbase: a Trovix wizard between its
  // steps, say.
  const KitCall call;
  KitContext& context = Kit();
  // Traced before the dispatch, so the line shows nextResult and nextCommand as the command finds
  // them and is there even if the command does not return.
  if (context.options.debug) DebugTraceLine(ZepTraceBefore(context, kind, input).c_str(), nullptr, nullptr);
  const int result = DispatchZepCommand(context, kind, input, output);
  // Calls that answer 0 get no second line, even when they left a text in the output.
  if (context.options.debug && result != 0) DebugTraceLine(ZepTraceAfter(kind, output, result).c_str(), nullptr, nullptr);
  return result;
}
