// The import's document phase: one import at a time, whose state lives
// here from the end of the project phase until Word has been handed the
// last document.
#include "common/dialogs/window_text.h"
#include "kit/project/program_file.h"
#include "common/settings/runtime_files.h"
#include "kit/kyt/kyt_document_phase.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "interfaces/record_flags.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/kyt/kyt_import_rules.h"
#include "kit/kyt/kyt_project.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/word/zep_command.h"
#include "kit/word/macro_requests.h"
#include "kit/panel/command_in_progress.h"
#include "kit/records/command_records.h"

namespace kit {

namespace {

// Runs the part of an import in which Word converts the documents one by one.
// BeginKytDocumentPhase stores the old project's image and queues the new project's documents;
// NextKytImportDocument then hands Word one path per call, and ResolveKytFieldReference turns the
// old field codes of that document into current records and field text. All of them work on
// context.kytImport, where a non-null image means that an import is running. When the queue is
// empty, EndImport frees the image, resets the state and tells the window that waits for the
// project.
bool IsDocument(const RecordNode* record) { return record && record->type == REC_ZEP_DOCUMENT; }

// Tests the given record first and then its following siblings, so a caller moves on by passing
// document->next. Null gives null.
RecordNode* DocumentFrom(RecordNode* record) {
  while (record && !IsDocument(record)) record = record->next;
  return record;
}

// Walks the siblings from first and, for each, the whole tree below it. A topic counts when it
// points to this very document record, wherever the topic itself stands.
int CountTopicsOf(const RecordNode* first, const RecordNode* document) {
  int count = 0;
  for (const RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_ZEP_TOPIC && RecordData<ZepTopicData>(const_cast<RecordNode*>(record))->document == document)
      ++count;
    count += CountTopicsOf(record->child, document);
  }
  return count;
}

void EndImport(KitContext& context, bool tell) {
  if (context.kytImport.progress && IsWindow(context.kytImport.progress)) DestroyWindow(context.kytImport.progress);
  // The window is copied out because the reset below clears the state that holds it.
  const HWND notify = context.kytImport.notify;
  // The project's contents are freed while the image still owns the object; the reset then deletes
  // the object itself.
  if (context.kytImport.image) kyt::FreeKytProject(context.kytImport.image.get());
  context.kytImport = KytImportState{};
  // Posted, not sent, so the call returns to Word's macro without waiting for the window to act on
  // it.
  if (tell && notify && IsWindow(notify)) PostMessageA(notify, TASKM_PROJECTREADY, 0, 0);
}

// The first document of the queue whose file exists; those that no longer
// do are counted and passed over.
RecordNode* TakeNextDocument(KitContext& context) {
  for (RecordNode* document = DocumentFrom(context.kytImport.next); document; document = DocumentFrom(document->next)) {
    // The queue moves on before the file is tested, so a missing document is not met again. With
    // three documents and the second one gone, the second call returns the third and handedOut is
    // 3, which still agrees with the total.
    context.kytImport.next = document->next;
    ++context.kytImport.handedOut;
    if (tsl::FileAttributesOf(RecordData<ZepDocumentData>(document)->href) != INVALID_FILE_ATTRIBUTES) return document;
  }
  context.kytImport.next = nullptr;
  return nullptr;
}

void ShowDocumentProgress(KitContext& context, RecordNode* document) {
  const HWND window = context.kytImport.progress;
  if (!window || !IsWindow(window)) return;
  // Puts the window back on top without moving it or taking the focus from Word.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const std::string line = std::string(NameAndExtension(RecordData<ZepDocumentData>(document)->href)) +
                           PanelText(IDS_KYT_FROM) + NameAndExtension(context.kytImport.kytPath.c_str());
  tsl::SetItemTextUtf8(window, IDC_PROGRESS_PROJECT, line.c_str());
  const std::string count = std::to_string(context.kytImport.handedOut) + PanelText(IDS_KYT_OF) + std::to_string(context.kytImport.total);
  tsl::SetItemTextUtf8(window, IDC_PROGRESS_COUNT, count.c_str());
  tsl::SetItemTextUtf8(window, IDC_PROGRESS_TOPIC, "");
  const HWND bar = GetDlgItem(window, IDC_PROGRESS_BAR);
  const ZepProjectData* project = OpenProjectData(context);
  const int topics = project ? CountTopicsOf(context.project, document) : 0;
  // The bar runs from 0 to the document's number of topics; ShowCurrentTopic moves it by one for
  // each topic field resolved.
  SendMessageA(bar, PBM_SETRANGE32, 0, topics);
  SendMessageA(bar, PBM_SETPOS, 0, 0);
  PumpMessages(window);
}

void ShowCurrentTopic(KitContext& context, RecordNode* topic) {
  const HWND window = context.kytImport.progress;
  if (!window || !IsWindow(window)) return;
  tsl::SetItemTextUtf8(window, IDC_PROGRESS_TOPIC, RecordData<ZepTopicData>(topic)->title);
  SendDlgItemMessageA(window, IDC_PROGRESS_BAR, PBM_DELTAPOS, 1, 0);
  PumpMessages(window);
}

// The image shown for a picture field: the picture's own, or the program
// folder's placeholder when that file is gone.
std::string ImageShown(const char* file) {
  // A null or empty path also gets the placeholder.
  if (file && file[0] && tsl::FileAttributesOf(file) != INVALID_FILE_ATTRIBUTES) return file;
  return KitProgramFile(tsl::runtime::kNoImage);
}

// Makes a picture or button the current object and sets the field text to the image file to show.
// Any other record, or null, leaves no current object and an empty text.
void ResolvePicture(KitContext& context, RecordNode* record) {
  context.commandRecords.currentObject = record;
  if (!record || (record->type != REC_ZEP_PICTURE && record->type != REC_ZEP_BUTTON)) {
    context.commandRecords.currentObject = nullptr;
    SetFieldText(context, "");
    return;
  }
  const bool picture = record->type == REC_ZEP_PICTURE;
  // A reference, so the changes below are written into the record itself.
  uint32_t& flags = picture ? RecordData<ZepPictureData>(record)->flags : RecordData<ZepButtonData>(record)->flags;
  if (!(picture && (flags & ZEPPICTURE_MULTIMEDIA))) {
    // The field shows the picture unless its text holds Word's mark of an
    // inline shape (character 1).
    flags &= ~ZEPPICTURE_DISPLAY_MASK;
    // This reads the text that ResolveKytFieldReference has just set, so it must come before the
    // image path replaces it.
    if (!strchr(context.command.fieldText, '\x01')) flags |= ZEPPICTURE_SHOWS_FIELD;
  }
  SetFieldText(context, ImageShown(picture ? RecordData<ZepPictureData>(record)->file : RecordData<ZepButtonData>(record)->up)
                            .c_str());
}

// Null both for a missing old record and for one that was given no kit record; callers need not
// tell them apart.
RecordNode* KitRecordOf(const kyt::KytRecord* record) {
  return record ? static_cast<RecordNode*>(record->kitRecord) : nullptr;
}

}  // namespace

void BeginKytDocumentPhase(KitContext& context, std::unique_ptr<kyt::KytProject> image, const std::string& kytPath,
                           HWND notify, HWND progress) {
  // An import still running is ended without a message. This has to come first, since EndImport
  // resets every field that is set below.
  if (context.kytImport.image) EndImport(context, false);
  context.kytImport.image = std::move(image);
  context.kytImport.kytPath = kytPath;
  context.kytImport.notify = notify;
  context.kytImport.progress = progress;
  const ZepProjectData* project = OpenProjectData(context);
  // A project without documents gives an empty queue; the first request for a document then ends
  // the import and sends the message.
  context.kytImport.next = DocumentFrom(project && project->documents ? project->documents->child : nullptr);
  context.kytImport.handedOut = 0;
  context.kytImport.total = 0;
  // Documents are counted whether or not their files exist, as TakeNextDocument counts them too.
  for (RecordNode* document = context.kytImport.next; document; document = DocumentFrom(document->next)) ++context.kytImport.total;
}

bool KytDocumentPhaseRunning(const KitContext& context) { return context.kytImport.image != nullptr; }

// No message is posted to the waiting window, unlike at the normal end of the queue.
void AbandonKytDocumentPhase(KitContext& context) { EndImport(context, false); }

int NextKytImportDocument(KitContext& context) {
  // Once the import has ended, further calls give 0 and do not post the message again.
  if (!context.kytImport.image) return 0;
  RecordNode* document = TakeNextDocument(context);
  if (!document) {
    EndImport(context, true);
    return 0;
  }
  ShowDocumentProgress(context, document);
  SetCommandOutput(context, RecordData<ZepDocumentData>(document)->href);
  context.macroRequests.nextResult = WORD_CONVERT_KYT_DOCUMENT;
  return WORD_CONVERT_KYT_DOCUMENT;
}

// A reference that names no record of the old project also names no kit
// record: the current record of its kind is cleared, so that the field
// code Word asks for next is not that of the field resolved before.
int ResolveKytFieldReference(KitContext& context) {
  kyt::KytFieldReference reference;
  // The return value is 0 on every path; the answer lies in the field text and the current
  // records.
  if (!kyt::ParseKytFieldCode(CommandInput(context), &reference)) {
    SetFieldText(context, "");
    return 0;
  }
  SetFieldText(context, reference.text.c_str());
  if (!context.kytImport.image) return 0;
  const kyt::KytProject& image = *context.kytImport.image;
  if (reference.letters == "KYT") {
    const kyt::KytRecord* topic = kyt::FindKytRecordById(image.Chain(19), reference.id);
    // Cleared before the topic is tested, so that an unknown id cannot leave the previous topic
    // current. The other kinds do the same.
    context.commandRecords.currentField = nullptr;
    if (!topic) return 0;
    RecordNode* record = KitRecordOf(topic);
    // A kit record of another type is not accepted as the current topic.
    context.commandRecords.currentField = record && record->type == REC_ZEP_TOPIC ? record : nullptr;
    // A topic that was left out empties the field text; any other topic without a kit record keeps
    // the text set above.
    if (context.commandRecords.currentField) ShowCurrentTopic(context, context.commandRecords.currentField);
    else if (topic->subkind == kyt::kTopicSubkindLeftOut) SetFieldText(context, "");
  } else if (reference.letters == "LNK") {
    const kyt::KytRecord* link = kyt::FindKytRecordById(image.Chain(13), reference.id);
    context.commandRecords.currentLink = nullptr;
    if (!link) return 0;
    // Without a kit record the link's text stays, whereas a group in the same case has its text
    // emptied below.
    context.commandRecords.currentLink = KitRecordOf(link);
  } else if (reference.letters == "GRP") {
    const kyt::KytRecord* group = kyt::FindKytRecordById(image.Chain(11), reference.id);
    context.commandRecords.currentLink = nullptr;
    if (!group) return 0;
    context.commandRecords.currentLink = KitRecordOf(group);
    if (!context.commandRecords.currentLink) SetFieldText(context, "");
  } else if (reference.letters == "PIC") {
    const kyt::KytRecord* picture = kyt::FindKytRecordById(image.Chain(2), reference.id);
    context.commandRecords.currentObject = nullptr;
    if (!picture) return 0;
    // An unknown id returned above with the text kept; a picture found without a kit record
    // arrives here as null and has its text emptied.
    ResolvePicture(context, KitRecordOf(picture));
  }
  return 0;
}

}  // namespace kit
