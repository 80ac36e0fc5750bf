// What the panel does with a built help system: opens it, shows one
// topic, popup, index term or context number in it the way the help's
// application would (the output engine does the showing), and hands a
// support request to the helpdesk program.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "common/text/text_encoding.h"
#include "common/controls/control_class.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/win/handles.h"
#include "kit/records/field_records.h"
#include "kit/kit_call.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/kit_options.h"
#include "kit/project/program_file.h"

namespace kit {

namespace {

// Opens a project's built output, or has the output engine show one record in it, and starts the
// helpdesk program with details of the engine in use. ViewOutput and TestContextString both set up
// TemporarySettings and then call ProjectOutputFile, which yields the engine and an existing file
// or stops them. TestContextString then chooses by record type; field help goes through a
// short-lived window of the class named here, so RegisterTestFieldClass must have run before.
// Results of shell calls end in ReportShellFailure, which speaks only on failure.
constexpr char kTestFieldClass[] = "DD_TESTFIELD";
constexpr int kTestFieldSize = 50;
constexpr INT_PTR kTestFieldId = 100;

void Warn(HWND owner, UINT id, const char* argument) { KitMessageBox(owner, id, argument, MB_OK | MB_ICONWARNING); }

void ReportShellFailure(HWND owner, INT_PTR result, const char* file) {
  // As with ShellExecute, values above 32 mean success. A code without a text of its own, such as
  // 2, gets the general message with the file's name.
  if (result > 32) return;
  UINT id = IDS_EXEC_FAILED;
  // The shell's codes: out of memory, a share violation, no program
  // registered for the file's kind (no association, a failed DDE talk).
  if (result == 8) id = IDS_EXEC_OUT_OF_MEMORY;
  else if (result == 26) id = IDS_EXEC_SHARE_VIOLATION;
  else if (result == 27 || result == 31) id = IDS_EXEC_NO_PROGRAM;
  Warn(owner, id, file);
}

// The output engine's settings live in a global-settings record while it
// is asked about its output; the list goes when the action ends.
class TemporarySettings {
 public:
  // With no project, no compilers record or no new record, record_ stays null and the destructor
  // leaves the list alone.
  explicit TemporarySettings(RecordNode* project) {
    RecordNode* compilers = project ? RecordData<ZepProjectData>(project)->compilers : nullptr;
    if (!compilers) return;
    record_ = CreateRecord(REC_GLOBAL_PROPERTIES, 0, 0);
    if (!record_) return;
    const auto* from = RecordData<ZepCompilersData>(compilers);
    auto* to = RecordData<GlobalPropertiesData>(record_);
    SetField(to->src, sizeof(to->src), from->src);
    SetField(to->name, sizeof(to->name), from->name);
    SetField(to->ext, sizeof(to->ext), from->ext);
  }
  ~TemporarySettings() {
    // Clears the whole list, not just this record, so two of these objects must not be alive at
    // once: the first to end would take the other's settings.
    if (record_) g_table.DeleteAllFromLinkedList(&g_table.GlobalSettingsList);
  }
  TemporarySettings(const TemporarySettings&) = delete;
  TemporarySettings& operator=(const TemporarySettings&) = delete;

 private:
  RecordNode* record_ = nullptr;
};

// Searches depth first: a record, then everything below it, then its next sibling. The first match
// wins, and an empty list gives null.
RecordNode* FindIn(RecordNode* first, bool (*match)(RecordNode*, RecordNode*), RecordNode* wanted) {
  for (RecordNode* record = first; record; record = record->next) {
    if (match(record, wanted)) return record;
    if (RecordNode* found = FindIn(record->child, match, wanted)) return found;
  }
  return nullptr;
}

// Compares record pointers, not texts, so only a context string tied to this very topic record
// matches.
bool MatchContextString(RecordNode* record, RecordNode* topic) {
  return record->type == REC_ZEP_CONTEXTSTRING && RecordData<ZepContextStringData>(record)->topic == topic;
}

bool MatchTopicIndex(RecordNode* record, RecordNode* term) {
  if (record->type != REC_ZEP_TOPIC) return false;
  // A topic's properties are chained through their own properties pointer, not through next; the
  // index entries hang below a property as children linked by next.
  for (RecordNode* property = record->properties; property; property = property->properties) {
    if (property->type != REC_ZEP_TOPICINDEX) continue;
    for (RecordNode* entry = property->child; entry; entry = entry->next) {
      if (RecordData<ZepTopicIndexData>(entry)->index == term) return true;
    }
  }
  return false;
}

LRESULT CALLBACK TestFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_ERASEBKGND:
      // For WM_CREATE any value but -1 lets the window be made; for WM_ERASEBKGND a nonzero value
      // says the background is done, so Windows does not erase it.
      return 1;
    case WM_PAINT: {
      // Nothing is drawn, but the paint must be begun and ended to validate the window, or Windows
      // would keep sending WM_PAINT.
      const tsl::PaintDc paint(window);
      return 1;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

enum class FieldHelp { kShown,
                       kNotShown,
                       kNoField };

// kNoField when the test field could not be made: its missing class is
// said to `owner` then, and the engine is not asked to show anything.
FieldHelp ShowInTestField(HWND owner, HWND tree, ModuleEntry* module, const char* outputFile, int32_t number) {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT item{};
  if (tree) {
    // The field becomes a child of the tree, so the cursor's x is turned into tree coordinates.
    // Its y is the bottom edge of the selected item, or 0 when nothing is selected.
    ScreenToClient(tree, &cursor);
    if (HTREEITEM selected = TreeView_GetSelection(tree)) TreeView_GetItemRect(tree, selected, &item, TRUE);
  }
  // A child's id; a popup of its own has no id, and a menu it would take
  // the id for does not exist.
  HMENU id = tree ? reinterpret_cast<HMENU>(kTestFieldId) : nullptr;
  // Created without WS_VISIBLE, so the field itself does not appear; it gives the engine a window
  // handle and a position to work with.
  HWND field = CreateWindowExW(0, tsl::Utf8ToWide(kTestFieldClass).c_str(), L"", tree ? WS_CHILD : WS_POPUP, cursor.x, item.bottom,
                               kTestFieldSize, kTestFieldSize, tree, id, g_instance, nullptr);
  if (!field) {
    ReportWindowClassMissing(owner, g_instance, kTestFieldClass);
    return FieldHelp::kNoField;
  }
  // The number itself, as the application passes it to the help viewer.
  const LRESULT shown = module->proc(reinterpret_cast<LPARAM>(field), EXTM_PREVIEWOPEN,
                                     reinterpret_cast<WPARAM>(outputFile), static_cast<LPARAM>(number));
  // The field lasts only for the engine's call, so its handle is of no use after the answer.
  DestroyWindow(field);
  return shown ? FieldHelp::kShown : FieldHelp::kNotShown;
}

// What a command answers for the field help: 0 when shown, 1 when not
// (the engine's refusal warned here, a missing field said already).
int FieldHelpAnswer(HWND owner, FieldHelp shown, const char* name) {
  if (shown == FieldHelp::kShown) return 0;
  if (shown == FieldHelp::kNotShown) Warn(owner, IDS_NO_FIELD_HELP, name);
  return 1;
}

}  // namespace

void SplitPreviewCommand(const char* command, std::string* program, std::string* parameters) {
  const std::string text = command ? command : "";
  // For "view.exe -p 3" the match is at 4: the program is the first 8 characters, "view.exe", and
  // the parameters start at 9, "-p 3". The blank is part of the search, so a command that ends in
  // ".exe" is taken whole as the program.
  const size_t exe = text.find(".exe ");
  if (exe == std::string::npos) {
    *program = text;
    parameters->clear();
    return;
  }
  *program = text.substr(0, exe + 4);
  *parameters = text.substr(exe + 5);
}

void OpenDocumentFile(const KitContext& context, HWND owner, const char* file) {
  ReportShellFailure(owner, PanelDialogs(context).shellOpen(owner, file, nullptr, nullptr), file);
}

std::string EngineOutputFile(ModuleEntry* module, RecordNode* project, const char* projectPath) {
  char outputFile[MAX_PATH] = "";
  if (module)
    module->proc(reinterpret_cast<LPARAM>(project), EXTM_GETOUTPUTFILE, reinterpret_cast<WPARAM>(projectPath),
                 reinterpret_cast<LPARAM>(outputFile));
  // The engine writes into the buffer itself, so the last byte is set to zero before the text is
  // turned into a string. Without an engine the result is empty.
  outputFile[MAX_PATH - 1] = 0;
  return outputFile;
}

bool ProjectOutputFile(HWND owner, RecordNode* project, const char* projectPath, bool untitled, ModuleEntry** module,
                       char* outputFile) {
  // Emptied first so that the caller holds a valid string even when no engine is found. The buffer
  // must have room for MAX_PATH characters.
  outputFile[0] = 0;
  *module = ProjectOutputModule(project);
  // This way out gives no message of its own, unlike the missing output file below.
  if (!*module) return false;
  lstrcpynA(outputFile, EngineOutputFile(*module, project, projectPath).c_str(), MAX_PATH);
  // An untitled project is refused whatever the engine answered. Otherwise the engine must have
  // named a file and that file must exist.
  if (untitled || !outputFile[0] || tsl::FileAttributesOf(outputFile) == INVALID_FILE_ATTRIBUTES) {
    Warn(owner, IDS_NO_OUTPUT_FILE, nullptr);
    return false;
  }
  return true;
}

void ViewOutput(const KitContext& context, HWND owner, RecordNode* project, const char* projectPath, bool untitled) {
  // Must stand before ProjectOutputFile, which asks the engine for its output file; the settings
  // then last until the function returns.
  TemporarySettings settings(project);
  ModuleEntry* module = nullptr;
  char output[MAX_PATH];
  if (!ProjectOutputFile(owner, project, projectPath, untitled, &module, output)) return;
  std::string folder = output;
  // The output's folder becomes the working directory: "C:\Out\help.chm" gives "C:\Out". A name
  // without a backslash gives an empty folder.
  folder.resize(folder.find_last_of('\\') == std::string::npos ? 0 : folder.find_last_of('\\'));
  ReportShellFailure(owner, PanelDialogs(context).shellOpen(owner, output, nullptr, folder.c_str()), output);
}

int TestContextString(const KitContext& context, HWND owner, HWND tree, RecordNode* record, RecordNode* project,
                      const char* projectPath, bool untitled) {
  // The answer is 0 when the engine took the request and 1 when nothing could be shown.
  if (!record) return 1;
  TemporarySettings settings(project);
  ModuleEntry* module = nullptr;
  char output[MAX_PATH];
  if (!ProjectOutputFile(owner, project, projectPath, untitled, &module, output)) return 1;
  char name[260] = "";
  // The engine's name is fetched up front because the warnings below put it in their text.
  module->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
  name[sizeof(name) - 1] = 0;
  ZepProjectData* data = RecordData<ZepProjectData>(project);
  switch (record->type) {
    case REC_ZEP_TOPIC:
    case REC_ZEP_TOPICTAB: {
      // This module is given the project and its path before the output engine is asked for a
      // preview.
      if (ModuleEntry* internal = g_table.GetModulePntr(MODULE_MODBASE, 1))
        internal->proc(0, EXTM_SETUPBUILDCONTEXT, reinterpret_cast<WPARAM>(project), reinterpret_cast<LPARAM>(projectPath));
      char buffer[512] = "";
      // The buffer works both ways: it goes in holding the topic's page, or empty for a tab, and
      // comes back holding the command to run.
      if (record->type == REC_ZEP_TOPIC) lstrcpynA(buffer, RecordData<ZepTopicData>(record)->page, sizeof(buffer));
      if (!module->proc(reinterpret_cast<LPARAM>(owner), EXTM_CANPREVIEW, reinterpret_cast<WPARAM>(output),
                        reinterpret_cast<LPARAM>(buffer))) {
        Warn(owner, IDS_NO_URL_PREVIEW, name);
        return 1;
      }
      buffer[sizeof(buffer) - 1] = 0;
      std::string program, parameters;
      SplitPreviewCommand(buffer, &program, &parameters);
      ReportShellFailure(owner,
                         PanelDialogs(context).shellOpen(owner, program.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                                         nullptr),
                         program.c_str());
      // A shell failure has been reported by now, yet the answer stays 0, since the engine did
      // supply a command.
      return 0;
    }
    case REC_ZEP_TOPICTEXT: {
      // A popup text has no number of its own. The header files are searched for the context
      // string that points to it, and without one there is nothing to call it by.
      RecordNode* context = data->headerFiles ? FindIn(data->headerFiles->child, MatchContextString, record) : nullptr;
      if (!context) {
        Warn(owner, IDS_NO_POPUP_CONTEXT, nullptr);
        return 1;
      }
      // The application calls the popup by the number its header gives.
      return FieldHelpAnswer(
          owner, ShowInTestField(owner, tree, module, output, static_cast<int32_t>(ReadContextNumber(context))), name);
    }
    case REC_ZEP_INDEX: {
      // The topic found is not used further; it only proves that some topic carries the term, so
      // that a term without topics gets its own warning instead of the engine's refusal.
      RecordNode* user = data->topics ? FindIn(data->topics->child, MatchTopicIndex, record) : nullptr;
      if (!user) {
        Warn(owner, IDS_NO_INDEX_TOPICS, nullptr);
        return 1;
      }
      if (!module->proc(reinterpret_cast<LPARAM>(owner), EXTM_PREVIEWTEST, reinterpret_cast<WPARAM>(output),
                        reinterpret_cast<LPARAM>(RecordData<ZepIndexData>(record)->index))) {
        Warn(owner, IDS_NO_INDEX_PREVIEW, name);
        return 1;
      }
      return 0;
    }
    case REC_ZEP_CONTEXTSTRING: {
      RecordNode* topic = RecordData<ZepContextStringData>(record)->topic;
      // Shown as the application shows it: by the header's number.
      const auto number = static_cast<int32_t>(ReadContextNumber(record));
      // A topic directly under a text-only record is shown as field help. Any other context
      // string, also one without a topic, goes to the engine by number.
      if (topic && topic->parent && topic->parent->type == REC_ZEP_TEXTONLY) {
        return FieldHelpAnswer(owner, ShowInTestField(owner, tree, module, output, number), name);
      }
      if (!module->proc(reinterpret_cast<LPARAM>(owner), EXTM_PREVIEWSHOW, reinterpret_cast<WPARAM>(output),
                        static_cast<LPARAM>(number))) {
        Warn(owner, IDS_NO_CONTEXT_PREVIEW, name);
        return 1;
      }
      return 0;
    }
    default:
      // Other record types have nothing to show and are turned down without a message.
      return 1;
  }
}

std::string SupportRequestParameters(const char* engineName, const char* contentsSystem, const char* kitPath) {
  // Quotes keep values with blanks together as one argument: "Help 2", "None" and "C:\Kit\k.dll"
  // give -e"Help 2" -t"None" "C:\Kit\k.dll".
  return std::string("-e\"") + engineName + "\" -t\"" + contentsSystem + "\" \"" + kitPath + "\"";
}

void StartSupportRequest(const KitContext& context, HWND owner) {
  const std::string program = KitProgramFileOrTell(owner, tsl::runtime::kHelpdesk);
  if (program.empty()) return;
  ModuleEntry* module = ProjectOutputModule(context.project);
  // Stands in when the project has no output engine, so the request can still be started.
  std::string engine = PanelText(IDS_UNKNOWN_ENGINE);
  if (module) {
    char name[260] = "";
    module->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
    name[sizeof(name) - 1] = 0;
    engine = name;
  }
  char contents[260] = "";
  // Preset before the engine is asked, so this text is what goes out when the conditions below do
  // not hold.
  lstrcpynA(contents, PanelText(IDS_NOT_APPLICABLE).c_str(), sizeof(contents));
  ZepProjectData* project = OpenProjectData(context);
  if (module && module->moduleNumber == MODULE_MODBASE && module->procId == 7 && project && project->compilers) {
    for (RecordNode* layout = project->compilers->child; layout; layout = layout->next) {
      if (layout->type != REC_ZEP_COMPILER) continue;
      const auto* data = RecordData<ZepCompilerData>(layout);
      if (data->module != MODULE_MODBASE && data->item != 7) continue;
      // The engine looks for a contents frame among the layout's frames.
      module->proc(reinterpret_cast<LPARAM>(layout), EXTM_ISTOC, reinterpret_cast<WPARAM>(layout->child),
                   reinterpret_cast<LPARAM>(contents));
      break;
    }
  }
  contents[sizeof(contents) - 1] = 0;
  // The library's own file, asked of its code: the handle its strings come
  // by need not name a loaded module.
  const std::string kit = tsl::ThisModulePath();
  const std::string parameters = SupportRequestParameters(engine.c_str(), contents, kit.c_str());
  ReportShellFailure(owner, PanelDialogs(context).shellOpen(owner, program.c_str(), parameters.c_str(), nullptr),
                     program.c_str());
}

// The instance must be the g_instance with which ShowInTestField creates its window, because
// Windows looks up a class by name and instance together.
bool RegisterTestFieldClass(HINSTANCE instance) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_PARENTDC;
  windowClass.lpfnWndProc = AsKitWindowCall<TestFieldProc>;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kTestFieldClass;
  return RegisterWindowClass(windowClass) != 0;
}

// Windows keeps a class while a window of it exists; ShowInTestField destroys its field before
// returning, so none is left over from there.
void UnregisterTestFieldClass(HINSTANCE instance) { UnregisterClassA(kTestFieldClass, instance); }

}  // namespace kit
