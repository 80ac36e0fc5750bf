// Links: the record of a link field, its eleven kinds and the display text
// each gives a field, the matching of a link text to a topic title, and the
// commands that insert and edit link fields.
#include <cstdio>
#include <cstring>
#include <string>

#include "winlib/project_folder.h"
#include "winlib/record_tree.h"
#include "kit/project/program_file.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/records/link_text_resource.h"
#include "kit/records/picture_copy_report.h"
#include "kit/project/kit_options.h"
#include "kit/panel/command_in_progress.h"
#include "kit/records/command_records.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/zep_command.h"

namespace kit {

namespace {

// A null project gives a null folder, so FindTopicForLinkText has only the folder left to test.
RecordNode* TopicsFolder(RecordNode* project) {
  return project ? RecordData<ZepProjectData>(project)->topics : nullptr;
}

// Adapter for FindInLinkedList, whose callback carries two LPARAMs: the first is the text pointer,
// the second the TitleMatch value. The text must stay alive for the length of the search.
int TSL_API MatchTopicTitleProc(RecordNode* record, LPARAM text, LPARAM mode) {
  return MatchTopicTitle(record, reinterpret_cast<const char*>(text), static_cast<TitleMatch>(mode));
}

// The field names the program's picture; a copy that fails leaves it so,
// and the author is told which file and why.
void CopyProgramImage(const KitContext& kit, const char* name, char* field, size_t size, bool copy) {
  const std::string image = KitProgramFile(name);
  snprintf(field, size, "%s", image.c_str());
  // The tests run in this order so that the report below is reached only when a copy was really
  // tried and failed. No program picture, no copy wanted or no project folder each end quietly,
  // with the field naming the program's own path.
  if (image.empty() || !copy || !kit.projectPath[0] || CopyIntoProjectFolder(kit.projectPath, field, size, "Images\\")) return;
  ReportPictureNotCopied(field, GetLastError());
}

}  // namespace

// Gives null for a null project, a project with no target folder, or a folder without the hidden
// target. DoZepLinkMsgs stores the result as it comes, so a link's target may be null.
RecordNode* NoneTarget(RecordNode* project) {
  RecordNode* folder = project ? RecordData<ZepProjectData>(project)->targets : nullptr;
  if (!folder) return nullptr;
  char none[33];
  LoadKitString(IDS_TARGET_NONE, none, sizeof(none));
  // The hidden "<<none>>" target is looked for by name and mark, not taken
  // as the folder's first child: a target named "1main" sorts before it.
  for (RecordNode* target = folder->child; target; target = target->next) {
    // The type is tested first because the name is read by casting the record's data to
    // ZepTargetData. The name is compared with the string resource, so the stored name and the
    // resource text must stay identical.
    if (target->type == REC_ZEP_TARGET && (target->flags & TARGET_NONE) &&
        strcmp(RecordData<ZepTargetData>(target)->name, none) == 0)
      return target;
  }
  return nullptr;
}

// Fills `out` in every case: a null topic, a record of another type and an empty title all leave
// `title` at "" and end in the untitled text. A title longer than `size` - 1 characters is cut.
void TopicTitleOf(RecordNode* topic, char* out, int size) {
  const char* title = "";
  if (topic) {
    switch (topic->type) {
      case REC_ZEP_TOPIC: title = RecordData<ZepTopicData>(topic)->title; break;
      case REC_ZEP_TOPICTAB: title = RecordData<ZepTopicTabData>(topic)->title; break;
      case REC_ZEP_TOPICTEXT: title = RecordData<ZepTopicTextData>(topic)->title; break;
      case REC_ZEP_EXTERNAL: title = RecordData<ZepExternalData>(topic)->title; break;
      default: break;
    }
  }
  if (*title) {
    lstrcpynA(out, title, size);
  } else {
    LoadKitString(IDS_UNTITLED_TOPIC, out, size);
  }
}

// Records other than REC_ZEP_TOPIC never match, so tabs, topic texts and external topics in a
// searched list are passed over. The equal and contains modes respect case, the other two do not.
int MatchTopicTitle(RecordNode* record, const char* text, TitleMatch mode) {
  if (!record || record->type != REC_ZEP_TOPIC || !text) return 0;
  const char* title = RecordData<ZepTopicData>(record)->title;
  switch (mode) {
    case TITLE_MATCH_EQUAL: return strcmp(title, text) == 0;
    case TITLE_MATCH_EQUAL_NO_CASE: return EqualNoCase(title, text);
    case TITLE_MATCH_BEGINS_NO_CASE: return StartsWithNoCase(title, text);
    case TITLE_MATCH_CONTAINS: return strstr(title, text) != nullptr;
    default: return 0;
  }
}

// Searches once per mode, from strict to loose, so a better match further on beats a weaker one
// that comes first. With the titles "Printing" and then "Print", the text "Print" finds the second
// on the first pass, though "Printing" also begins with it.
RecordNode* FindTopicForLinkText(RecordNode* project, const char* text) {
  RecordNode* topics = TopicsFolder(project);
  // Empty text is turned away here because strstr finds an empty string in any title, and the
  // contains pass would then pick an arbitrary topic.
  if (!topics || !topics->child || !text || !*text) return nullptr;
  // Counts through the enum, so the TitleMatch values must stay consecutive, with the equal mode
  // lowest and the contains mode highest.
  for (int mode = TITLE_MATCH_EQUAL; mode <= TITLE_MATCH_CONTAINS; ++mode) {
    if (RecordNode* found = g_table.FindInLinkedList(topics->child, MatchTopicTitleProc,
                                                     reinterpret_cast<LPARAM>(text), mode))
      return found;
  }
  return nullptr;
}

// Leaves the link untouched when no topic fits. The link's own project is searched first choice,
// the open one only when the link has none.
void ChooseLinkTopicFromInput(const KitContext& kit, RecordNode* link, const char* input) {
  RecordNode* topic = FindTopicForLinkText(ProjectOf(link) ? ProjectOf(link) : kit.project, input);
  if (!topic) return;
  auto* data = RecordData<ZepLinkData>(link);
  data->topic = topic;
  // Only a title identical to the input, case included, turns the link into a title link, whose
  // text SetLinkDisplayText then builds from the topic. A looser match sets the topic but keeps
  // the kind, and so the author's wording. The mask clears the old kind and spares the other flag
  // bits.
  if (strcmp(RecordData<ZepTopicData>(topic)->title, input) == 0) {
    data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | ZEPLINK_TOPIC_TITLE;
  }
}

void SetLinkDisplayText(KitContext& kit, RecordNode* link) {
  const auto* data = RecordData<ZepLinkData>(link);
  const uint32_t kind = data->flags & ZEPLINK_KIND_MASK;
  const bool always = kind == ZEPLINK_TOPIC_TITLE || kind == ZEPLINK_CHILDREN || kind == ZEPLINK_SIBLINGS;
  // Title, children and sibling links take their text from the topic and are rebuilt each time.
  // For the other kinds a text already in the field wins, and the switch below only fills an empty
  // one.
  if (!always && kit.command.fieldText[0]) return;
  char title[132], format[64], text[kFieldTextBytes];
  TopicTitleOf(data->topic, title, sizeof(title));
  switch (kind) {
    case ZEPLINK_NONE: LoadKitString(IDS_LINK_NOT_LINKED, text, sizeof(text)); break;
    case ZEPLINK_TOPIC_TEXT: lstrcpynA(text, title, sizeof(text)); break;
    case ZEPLINK_TOPIC_TITLE:
    case ZEPLINK_CHILDREN:
    case ZEPLINK_SIBLINGS:
      // The string id is reckoned from the kind: the title kind has offset 0, and the ids for
      // children and siblings must lie as far from it as their kind values do. The loaded string
      // serves as the printf format, with the title as its one argument.
      LoadKitString(IDS_LINK_TITLE_FORMAT + (kind - ZEPLINK_TOPIC_TITLE), format, sizeof(format));
      snprintf(text, sizeof(text), format, title);
      break;
    case ZEPLINK_FILE:
    case ZEPLINK_URL:
      if (data->href[0]) lstrcpynA(text, data->href, sizeof(text));
      else LoadKitString(kind == ZEPLINK_FILE ? IDS_LINK_UNKNOWN_FILE : IDS_LINK_UNKNOWN_URL, text, sizeof(text));
      break;
    case ZEPLINK_INDEX: LoadKitString(IDS_LINK_RELATED, text, sizeof(text)); break;
    // Collapsible and inline links come here too when their field text is empty, as they have no
    // case of their own.
    default: LoadKitString(IDS_LINK_UNDEFINED_TEXT, text, sizeof(text)); break;
  }
  SetFieldText(kit, text);
}

INT_PTR CALLBACK DoZepLinksMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  const KitType& type = *FindKitType(REC_ZEP_LINKS);
  if (message == RECM_READ) {
    auto* folder = reinterpret_cast<RecordNode*>(HandleFolderRecord(kit, type, context, message, wParam, lParam));
    // The flag is cleared after the common handler has read the folder, so the option overrides a
    // hidden mark that came with the record.
    if (folder && kit.options.showLinks) folder->flags &= ~RECORD_HIDDEN;
    return reinterpret_cast<INT_PTR>(folder);
  }
  return HandleFolderRecord(kit, type, context, message, wParam, lParam);
}

INT_PTR CALLBACK DoZepLinkMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return LinkPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_LINK);
  switch (message) {
    case RECM_CREATE: {
      auto* parent = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* link = NewFieldRecord(kit, REC_ZEP_LINK, parent);
      if (!link) return 0;
      auto* data = RecordData<ZepLinkData>(link);
      // The starting kind keeps the author's text; ChooseLinkTopicFromInput may change it to a
      // title link afterwards.
      data->flags = ZEPLINK_TOPIC_TEXT;
      data->target = NoneTarget(parent ? ProjectOf(parent) : kit.project);
      // With kLinkCreateProgramPictures as wParam the two pictures stay named at their program
      // paths; with another value they are copied into the project when it has a folder.
      const bool copy = wParam != kLinkCreateProgramPictures;
      CopyProgramImage(kit, "arrowdn.gif", data->show, sizeof(data->show), copy);
      CopyProgramImage(kit, "arrowrt.gif", data->hide, sizeof(data->hide), copy);
      return reinterpret_cast<INT_PTR>(link);
    }
    case RECM_GETLABEL: {
      RecordNode* link = LabelRecord(lParam);
      if (!link) return 0;
      const auto* data = RecordData<ZepLinkData>(link);
      char suffix[300] = "";
      switch (data->flags & ZEPLINK_KIND_MASK) {
        case ZEPLINK_NONE:
        case ZEPLINK_TOPIC_TEXT:
        case ZEPLINK_TOPIC_TITLE:
        case ZEPLINK_CHILDREN:
        case ZEPLINK_SIBLINGS:
          // The null test matters: TopicTitleOf would answer a missing topic with the untitled
          // text, while here the suffix is to stay empty.
          if (data->topic) TopicTitleOf(data->topic, suffix, sizeof(suffix));
          break;
        case ZEPLINK_INDEX:
          if (data->index) lstrcpynA(suffix, RecordData<ZepIndexData>(data->index)->index, sizeof(suffix));
          break;
        case ZEPLINK_SECTION_SHOWN:
        case ZEPLINK_SECTION_HIDDEN: lstrcpyA(suffix, "Collapsible text"); break;
        case ZEPLINK_INLINE: lstrcpyA(suffix, "Expandable inline text"); break;
        default: lstrcpynA(suffix, data->href, sizeof(suffix)); break;
      }
      char label[400];
      FieldRecordLabel(label, sizeof(label), "LNK", data->id, suffix);
      SetLabel(lParam, label);
      return 1;
    }
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// Gives 0 when no link is to be inserted, 15 for an inline link and 8 for the other kinds. The
// length test stands before CreateRecord, so a refused text leaves no record behind.
int InsertNewLink(KitContext& kit) {
  NormalizeSmartQuotes(CommandInputCopy(kit));
  ZepProjectData* project = OpenProjectData(kit);
  if (!project || !project->links) return 0;
  // The selected text becomes the field's display text: one longer than a
  // field carries would come back cut into the document, so no link is
  // made of it.
  if (lstrlenA(CommandInput(kit)) > FieldTextRoom(kit)) {
    KitMessageBox(GetActiveWindow(), IDS_LINK_TEXT_TOO_LONG, std::to_string(FieldTextRoom(kit)).c_str(), MB_OK | MB_ICONWARNING);
    return 0;
  }
  if (kit.projectPath[0]) SetProjectSubfolder(kit.projectPath, "Images\\");
  RecordNode* link = CreateRecord(REC_ZEP_LINK, 0, reinterpret_cast<LPARAM>(project->links));
  if (!link) return 0;
  // What the page shows a new link first: the command's text, and with
  // smart matching the topic it names.
  SetFieldText(kit, CommandInput(kit));
  if (kit.options.linkSmart && kit.command.inCommand && *CommandInput(kit)) ChooseLinkTopicFromInput(kit, link, CommandInput(kit));
  if (RunInsertSheet(kit, link, IDS_INSERT_LINK) != IDOK) return 0;
  // Comes after the sheet because the author may have changed the kind or the topic there, and
  // both decide the text.
  SetLinkDisplayText(kit, link);
  kit.commandRecords.currentLink = link;
  return (RecordData<ZepLinkData>(link)->flags & ZEPLINK_KIND_MASK) == ZEPLINK_INLINE ? 15 : 8;
}

int EditLinkField(KitContext& kit, HWND, RecordNode* link) {
  if (!link || link->type != REC_ZEP_LINK) return 0;
  if (kit.projectPath[0]) SetProjectSubfolder(kit.projectPath, "Images\\");
  kit.commandRecords.currentLink = link;
  auto* data = RecordData<ZepLinkData>(link);
  // Copies of what the field shows, taken before the sheet can alter the record, for the
  // comparison at the end and for putting the text back.
  char text[kFieldTextBytes], show[sizeof(data->show)], hide[sizeof(data->hide)];
  lstrcpynA(text, kit.command.fieldText, sizeof(text));
  lstrcpynA(show, data->show, sizeof(show));
  lstrcpynA(hide, data->hide, sizeof(hide));
  const uint32_t flags = data->flags;
  const INT_PTR result = RunModifySheet(link, IDS_MODIFY_LINK);
  // On this result the earlier field text is restored and nothing is compared.
  if (result == 7) {
    SetFieldText(kit, text);
    return 10;
  }
  SetLinkDisplayText(kit, link);
  // Only the text, the flags and the two pictures are compared. Turning a text link into a title
  // link changes the kind bits and gives 9; a new topic under an unchanged text and kind gives 0.
  const bool changed = strcmp(text, kit.command.fieldText) != 0 || flags != data->flags ||
                       strcmp(show, data->show) != 0 || strcmp(hide, data->hide) != 0;
  return changed ? 9 : 0;
}

}  // namespace kit
