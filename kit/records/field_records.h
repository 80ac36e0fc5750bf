// The records that stand for kit fields in Word documents (topics, links,
// pictures, buttons, tab bars, column headers, add-ons) and the records
// around them (documents, index terms, popups, tabbed topics, other project
// files): the parts of their commands that run without a window or Word.
#pragma once

#include <windows.h>

#include <span>

#include "common/helpdata/color_text.h"
#include "interfaces/record_flags.h"
#include "kit/kit_internal.h"

namespace kit {

// ---- The command in progress ----

// The input text of a command, readable by the records while the command
// runs and gone when it ends (records created later never see a text the
// macros have freed).
class CommandInputScope {
 public:
  CommandInputScope(KitContext& context, const char* input);
  ~CommandInputScope();
  CommandInputScope(const CommandInputScope&) = delete;
  CommandInputScope& operator=(const CommandInputScope&) = delete;

 private:
  KitContext& context_;
};
// The input of the command in progress; "" when there is none.
const char* CommandInput(const KitContext& context);
// A writable copy of the input, for the clean-up of insert commands.
char* CommandInputCopy(KitContext& context);

void SetFieldText(KitContext& context, const char* text);
void SetCommandOutput(KitContext& context, const char* text);

// Asks Word through the bridge to run a command (300: open or create a
// document; 302: remove deleted topics' fields). Without a bridge the
// request is only remembered for the caller.
// (KitWordSeam: kit_seams.h.)
void SetKitWordSeam(KitContext& context, const KitWordSeam* seam);
void AskWord(KitContext& context, int command, int state, const char* path);
// Asks Word to open a document: the panel steps aside first (unless a
// tutorial keeps it up or the author wants it kept), and the macros learn
// that the kit is active.
void AskWordToOpen(KitContext& kit, const char* path);
// Sets the kit's active flag before the kit hands Word a document. A
// refusal is shown in a box owned by owner: the document still opens, but
// the macros will not take it for the kit's.
void MarkKitActiveForWord(KitContext& kit, HWND owner);
void UndockKitPanel(KitContext& context);
void DockKitPanel(KitContext& context, HWND active);

// ---- Shared record helpers ----

// "LNK0000002A" and, when suffix is not empty, " - " and the suffix.
void FieldRecordLabel(char* out, int size, const char* prefix, int32_t id, const char* suffix);
// The name and extension of a path.
const char* NameAndExtension(const char* path);
// The record a label request names.
RecordNode* LabelRecord(LPARAM request);
// Answers a label request with FieldRecordLabel's text for the record's
// id and suffix, read from the record's data by the two members given.
template <typename Data, size_t N>
INT_PTR LabelWithIdAndText(LPARAM request, const char* prefix, int32_t Data::*id,
                           char (Data::*text)[N]) {
  RecordNode* record = LabelRecord(request);
  if (!record) return 0;
  char label[N + 32];
  FieldRecordLabel(label, sizeof(label), prefix, RecordData<Data>(record)->*id,
                   RecordData<Data>(record)->*text);
  SetLabel(request, label);
  return 1;
}
// Answers a label request with a text field of the record.
template <typename Data, size_t N>
INT_PTR LabelWithField(LPARAM request, char (Data::*field)[N]) {
  if (RecordNode* record = LabelRecord(request)) SetLabel(request, (RecordData<Data>(record)->*field));
  return 1;
}
// A new field record of the type with the type's defaults: under a parent
// it takes its id from the project's counter and is appended (and the
// parent sorted when asked); without one it is a temporary record.
RecordNode* NewFieldRecord(KitContext& kit, int type, RecordNode* parent, bool sortParent = false);
// The handler of a list head kept as a property of its owner (a topic's
// meta tags, a tabbed topic's tabs).
INT_PTR HandlePropertyHead(KitContext& kit, const KitType& type, HWND context, UINT message, WPARAM wParam,
                           LPARAM lParam);
// The kinds of kit field in Word documents: the three letters that start a
// field's code, the record type and the project folder of its records.
struct FieldCodeKind {
  const char* prefix;
  int type;
  RecordNode* ZepProjectData::*folder;
};
// Every kind, in the order codes are tried.
std::span<const FieldCodeKind> FieldCodeKinds();
// The kind whose prefix the letters start with, or null.
const FieldCodeKind* FieldCodeKindOf(const char* letters);
// The id a field record takes from its counter, and that counter.
int32_t* FieldRecordId(RecordNode* record);
int32_t ZepProjectData::*FieldCounter(int type);
// The folder right below "zeptopics" that holds the record.
RecordNode* TopicFolderOf(RecordNode* record);
// Sorts that folder by label unless it is the contents ("zepintoc").
void ResortTopicFolder(RecordNode* record);
// Gives a topic the property lists a topic read from a file has: its index
// entries (except for an authoring topic not in the contents) and its
// meta tags.
void EnsureTopicProperties(KitContext& kit, RecordNode* topic);
// The first child of the open project's folder; null without one.
RecordNode* FirstChildOf(RecordNode* folder);
RecordNode* OpenProject(const KitContext& kit);
// The project's hidden "<<none>>" target, which new field records take.
RecordNode* NoneTarget(RecordNode* project);
ZepProjectData* OpenProjectData(const KitContext& kit);

// Runs the insert sheet of a new field record: the record's id is 0 while
// the sheet runs (a page that sees id 0 edits a new record); on IDOK the id
// comes back and the project is marked modified, otherwise the record is
// deleted and its counter given back. Returns the sheet's result.
INT_PTR RunInsertSheet(KitContext& context, RecordNode* record, UINT title);
// The sheet of an existing record.
INT_PTR RunModifySheet(RecordNode* record, UINT title);

// ---- Topics ----

// Typographic quotes, bullets and dashes of Windows-1252 become plain ones.
void NormalizeSmartQuotes(char* text);
// 1 a Word field mark, 2 longer than 128 characters, 3 a line break, 4
// another control character (the last one found wins), 0 a good title.
int CheckFieldTitleText(const char* text);
int InsertNewTopic(KitContext& kit, HWND window);
int EditTopicField(KitContext& kit, HWND window, RecordNode* topic);
int ModifyTopicProperties(KitContext& kit, RecordNode* topic);
RecordNode* OpenTopicDocument(KitContext& kit, RecordNode* topic);
// confirm: IDYES deletes the children too, IDNO keeps them in the
// project, IDCANCEL deletes nothing.
int DeleteTopicWithFields(KitContext& kit, RecordNode* record, int confirm);
int NextDeletedTopicField(KitContext& kit);

// ---- Links and the topic chooser's matching ----

// RECM_CREATE's wParam for a zeplink whose caller copies the section
// pictures itself (the import of a predecessor project, into the project it
// makes and takes back whole when it stops): the link names them in the
// program's folder. With 0 the handler copies them into the open project's
// Images folder.
constexpr WPARAM kLinkCreateProgramPictures = 1;

// A link of an output setting (ZEPLINK_OF_SETTING), not of a field.
inline bool IsLinkOfSetting(const RecordNode* record) {
  return record->type == REC_ZEP_LINK && (RecordData<ZepLinkData>(record)->flags & ZEPLINK_OF_SETTING);
}
// How a topic's title matches a text, strictest first.
enum TitleMatch : int {
  TITLE_MATCH_EQUAL = 0,
  TITLE_MATCH_EQUAL_NO_CASE = 1,
  TITLE_MATCH_BEGINS_NO_CASE = 2,
  TITLE_MATCH_CONTAINS = 3,
};
// 1 when the record is a topic whose title matches the text in the mode.
int MatchTopicTitle(RecordNode* record, const char* text, TitleMatch mode);
// The first topic of the project that matches in the lowest mode.
RecordNode* FindTopicForLinkText(RecordNode* project, const char* text);
// Sets a new link's topic from the command input (kind 2 on an exact title).
void ChooseLinkTopicFromInput(const KitContext& kit, RecordNode* link, const char* input);
// Fills the field text buffer with the kind's display text (kinds 2-4
// always, the others only when the buffer is empty).
void SetLinkDisplayText(KitContext& kit, RecordNode* link);
// The label text of a topic reference: its title, else "<<untitled topic>>".
void TopicTitleOf(RecordNode* topic, char* out, int size);
int InsertNewLink(KitContext& kit);
int EditLinkField(KitContext& kit, HWND window, RecordNode* link);

// ---- Pictures and buttons ----

// Their flags' bits (what a click does, the alignment, the display) are
// ZEPPICTURE_* of interfaces/record_flags.h.
// Fills the picture's parameters from the image parameters file for the
// path; nothing when the path is the picture's own file.
void ApplyImageParameters(const KitContext& kit, HWND page, RecordNode* picture, const char* path);
// Appends an object parameter (flags and RECORD_CHECKED) to a picture's
// object head.
RecordNode* AddPicObjectParam(RecordNode* head, uint32_t flags, const char* name, const char* value);
// Loads again every page of the page's sheet that edits the record (a
// later, not a first, initialisation).
void ReinitRecordPages(HWND page, RecordNode* record);
// 1 when the picture's object gives a width and height (no percentages).
int GetPictureSize(RecordNode* picture, int* width, int* height);
// Draws the stand-in picture Word shows for an object it cannot show.
[[nodiscard]] int MakePlaceholderImage(const KitContext& context, RecordNode* picture, char* path, int size);
// The image the macros put into the document for a picture or button.
void PictureFieldImage(KitContext& kit, RecordNode* picture);
void ButtonFieldImage(KitContext& kit, RecordNode* button);
int InsertNewPicture(KitContext& kit);
int EditPictureField(KitContext& kit, HWND window, RecordNode* picture);
int InsertNewButton(KitContext& kit);
int EditButtonField(KitContext& kit, HWND window, RecordNode* button);

// ---- Tab bars, column headers, add-ons ----

constexpr int kMaxTabs = 12;
// The tab bar's text from its boxes: empty boxes of an existing bar that
// are enabled become "Untitled", other empty boxes leave no part.
void BuildTabBarText(char* out, int size, const char* const boxes[kMaxTabs],
                     const bool enabled[kMaxTabs], bool isNew);
int CountTabs(const char* text);
int CALLBACK EnumFontFamExComboProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                                    LPARAM combo);
int InsertNewTabBar(KitContext& kit);
int EditTabBarField(KitContext& kit, HWND window, RecordNode* bar);
int InsertNewColumn(KitContext& kit);
int EditColumnField(KitContext& kit, HWND window, RecordNode* column);
void AddonDisplayText(RecordNode* addon, char* out, int size);
int InsertNewAddon(KitContext& kit);
int EditAddonField(KitContext& kit, HWND window, RecordNode* addon);

// ---- Documents ----

// The path of a new document named by the user: the project's
// "Documents\" folder, the name without folder and extension, ".doc".
void NewDocumentPath(const char* projectPath, const char* name, char* out, int size);
// 0 when a new document may be made at the path, else the id of the error:
// 4145 already in the project, 4144 cannot be created (or a file of that
// name is in the way).
UINT CheckNewDocumentPath(RecordNode* project, const char* path);
void RenameCurrentDocument(KitContext& kit);
// The project page's "open": Word opens the document; no field is current
// any more. Anything but a document asks nothing. Returns 0.
int OpenDocumentInWord(KitContext& kit, RecordNode* document);
int NextBuildDocument(KitContext& kit);

// ---- Tabbed topics ----

// The url as written to the file: "file:" addresses with backslashes,
// ":" for the drive's "|" and the folder macros.
void TabRuleFileUrl(const KitContext& kit, const char* url, char* out, int size);

}  // namespace kit
