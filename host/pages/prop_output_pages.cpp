// Pages of the records that say how a project is built: the global
// properties with the chosen engine, the output file name of a page style,
// its options and the links settings.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "common/controls/edit_fields.h"
#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"
#include "interfaces/record_flags.h"
#include "common/text/text_compare.h"

namespace modbase {

namespace {

// Shown for an empty extension, used as the fallback when storing, and put back when the user
// empties the field.
constexpr char kDefaultExtension[] = ".htm";

// ---- Global properties ----

void DefaultOutputFolder(char* path) {
  // Leaves an empty string when the host offers no such function. The call is given no size, so
  // path must have room for a full path; the callers pass MAX_PATH + 1 bytes.
  path[0] = '\0';
  if (g_table && g_table->GetDefaultOutputDirectory) g_table->GetDefaultOutputDirectory(path);
}

void SetUpOutput(HWND page, RecordNode*) {
  FillListFromStrings(page, IDC_OUTPUT_CODING, IDS_LIST_CODINGS, 3);
  SendDlgItemMessageA(page, IDC_OUTPUT_FOLDER, EM_LIMITTEXT, MAX_PATH, 0);
  // The limits of 256 characters belong to the reads of 257 bytes in StoreOutput, which include
  // the terminator. Change them together.
  SendDlgItemMessageA(page, IDC_OUTPUT_PRIMARY, EM_LIMITTEXT, 256, 0);
  SendDlgItemMessageA(page, IDC_OUTPUT_EXTENSIONS, EM_LIMITTEXT, 256, 0);
  SetFileFieldTips(page, IDC_OUTPUT_FOLDER, IDS_TIP_OUTPUT_FOLDER);
}

void LoadOutput(HWND page, RecordNode* record) {
  const auto* data = RecordData<GlobalPropertiesData>(record);
  char folder[MAX_PATH + 1];
  // An empty src stands for the default folder, which is looked up each time the page loads.
  // StoreOutput does the reverse.
  if (data->src[0]) {
    lstrcpynA(folder, data->src, sizeof(folder));
  } else {
    DefaultOutputFolder(folder);
  }
  SetControlText(page, IDC_OUTPUT_FOLDER, folder);
  SetControlText(page, IDC_OUTPUT_PRIMARY, data->name);
  SetControlText(page, IDC_OUTPUT_EXTENSIONS, data->ext[0] ? data->ext : kDefaultExtension);
  SendDlgItemMessageA(page, IDC_OUTPUT_LENGTH, EDITSPINM_SETVALUE, static_cast<WPARAM>(data->size), 0);
  SendDlgItemMessageA(page, IDC_OUTPUT_CODING, CB_SETCURSEL, static_cast<WPARAM>(data->coding), 0);
  FillProcList(page, IDC_OUTPUT_ENGINE, PROC_KIND_ENGINE, data->module, data->item, false);
}

bool StoreOutput(HWND page, RecordNode* record) {
  auto* data = RecordData<GlobalPropertiesData>(record);
  bool changed = false;

  char folder[MAX_PATH + 1], fallback[MAX_PATH + 1];
  GetControlText(page, IDC_OUTPUT_FOLDER, folder, sizeof(folder));
  DefaultOutputFolder(fallback);
  // The default is not stored, so that it follows the project.
  if (EqualNoCase(folder, fallback)) folder[0] = '\0';
  // With a default of "C:\Out", typing "c:\out" stores an empty text, because the comparison
  // ignores case. Any other folder is stored as typed.
  changed |= StoreText(data->src, folder);

  char text[300];
  GetControlText(page, IDC_OUTPUT_PRIMARY, text, 257);
  changed |= StoreText(data->name, text);
  GetControlText(page, IDC_OUTPUT_EXTENSIONS, text, 257);
  char extension[sizeof(data->ext)];
  // Unlike the folder, the extension is stored even when it equals the default, so a record that
  // had none gets one at the first store.
  ExtensionWithDot(text, kDefaultExtension, extension, sizeof(extension));
  changed |= StoreText(data->ext, extension);

  GetControlText(page, IDC_OUTPUT_LENGTH, text, 8);
  // An empty field keeps the old length, where atoi would give 0. The read takes at most seven
  // characters, which fits an int32_t.
  if (text[0]) changed |= StoreValue(data->size, static_cast<int32_t>(atoi(text)));
  LRESULT coding = SendDlgItemMessageA(page, IDC_OUTPUT_CODING, CB_GETCURSEL, 0, 0);
  // No selection keeps the stored coding, so CB_ERR, which is -1, does not reach the record.
  if (coding != CB_ERR) changed |= StoreValue(data->coding, static_cast<int32_t>(coding));

  HWND engines = GetDlgItem(page, IDC_OUTPUT_ENGINE);
  LRESULT index = SendMessageA(engines, CB_GETCURSEL, 0, 0);
  // The engine is stored as module number and proc id. With nothing selected, or a line without an
  // entry, the record keeps the engine it had.
  if (index != CB_ERR) {
    auto* entry = reinterpret_cast<ModuleEntry*>(SendMessageA(engines, CB_GETITEMDATA, index, 0));
    if (entry) {
      changed |= StoreValue(data->module, entry->moduleNumber);
      changed |= StoreValue(data->item, entry->procId);
    }
  }
  return changed;
}

// A field the user emptied shows its default again.
void OutputCommand(HWND page, RecordNode*, int id, int code, HWND) {
  // Reacts to two fields alone, those that have a default to show. The primary name may stay
  // empty.
  if (code != EN_CHANGE || (id != IDC_OUTPUT_FOLDER && id != IDC_OUTPUT_EXTENSIONS)) return;
  if (GetWindowTextLengthW(GetDlgItem(page, id)) != 0) return;
  char text[MAX_PATH + 1];
  if (id == IDC_OUTPUT_FOLDER) {
    DefaultOutputFolder(text);
  } else {
    lstrcpynA(text, kDefaultExtension, sizeof(text));
  }
  // The default folder can be empty when the host gives none; the field then stays as the user
  // left it.
  if (!text[0]) return;
  // Setting the text raises EN_CHANGE again. The guard marks it as the page's own update and not
  // as typing.
  PageUpdate updating(page);
  SetControlText(page, id, text);
}

const PageField kOutputFields[] = {
    PAGE_BIT(IDC_OUTPUT_NO_SPACES, GlobalPropertiesData, attr, GLOBAL_NO_BLANKS_IN_NAMES),
    PAGE_BIT(IDC_OUTPUT_CLEAR, GlobalPropertiesData, attr, GLOBAL_CLEAR_OUTPUT),
    PAGE_BIT(IDC_OUTPUT_KEEP, GlobalPropertiesData, attr, GLOBAL_KEEP_TEMPORARY_FILES),
};
// The rows cover the three bits in attr. The rest needs defaults, conversion or list entries, and
// so goes through LoadOutput and StoreOutput.
const FieldPage kOutputPage = {kOutputFields, CountOf(kOutputFields), SetUpOutput, LoadOutput,
                               StoreOutput, OutputCommand};

// ---- Output file name ----
const PageField kFilenameFields[] = {
    PAGE_CHOICE(IDC_FILENAME_DERIVED, OutputFilenameData, kind, 0),
    PAGE_CHOICE(IDC_FILENAME_ANCHOR, OutputFilenameData, kind, 1),
    PAGE_CHOICE(IDC_FILENAME_FIXED, OutputFilenameData, kind, 2),
    PAGE_TEXT(IDC_FILENAME_NAME, OutputFilenameData, src, 0),
};
// The three buttons share kind as 0, 1 and 2. The name field is a row of its own, so its text is
// not tied to the button chosen here.
const FieldPage kFilenamePage = {kFilenameFields, CountOf(kFilenameFields), nullptr, nullptr,
                                 nullptr, nullptr};

// ---- Options ----
const PageField kOptionsFields[] = {
    PAGE_BIT(IDC_OPTIONS_AUTOLINK, OptionsData, flags, TOPIC_OPTION_AUTOLINK),
    PAGE_BIT(IDC_OPTIONS_FIRST_ONLY, OptionsData, flags, TOPIC_OPTION_FIRST_ONLY),
};
const FieldPage kOptionsPage = {kOptionsFields, CountOf(kOptionsFields), nullptr, nullptr, nullptr,
                                nullptr};

// ---- Links settings ----
void SetUpLinks(HWND page, RecordNode*) { SetFileFieldTips(page, IDC_LINKS_HEADER, IDS_TIP_HEADER_FILE); }
const PageField kLinksFields[] = {
    PAGE_TEXT(IDC_LINKS_PREFIX, LinksData, page, 0),
    PAGE_TEXT(IDC_LINKS_HEADER, LinksData, inc, 0),
    PAGE_TEXT_LIMIT(IDC_LINKS_MASK, LinksData, mask, 128, 0),
    PAGE_BIT(IDC_LINKS_DIGITS, LinksData, flags, LINKS_DIGIT_WORDS),
    PAGE_BIT(IDC_LINKS_SINGLE, LinksData, flags, LINKS_ONE_LETTER_WORDS),
    PAGE_BIT(IDC_LINKS_META, LinksData, flags, LINKS_KEYWORD_METAS),
};
const FieldPage kLinksPage = {kLinksFields, CountOf(kLinksFields), SetUpLinks, nullptr, nullptr,
                              nullptr};

}  // namespace

// Returns false, with result untouched, for a type that has no page here. It makes no test for
// record messages, so the caller must pass dialog messages only.
bool OutputPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                       INT_PTR* result) {
  const FieldPage* table = nullptr;
  switch (type) {
    case REC_GLOBAL_PROPERTIES: table = &kOutputPage; break;
    case REC_OUTPUT_FILENAME: table = &kFilenamePage; break;
    case REC_OPTIONS: table = &kOptionsPage; break;
    case REC_LINKS: table = &kLinksPage; break;
    default: return false;
  }
  *result = RunFieldPage(*table, page, message, wParam, lParam);
  return true;
}

}  // namespace modbase
