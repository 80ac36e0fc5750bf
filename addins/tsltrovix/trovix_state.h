// TslTrovix's process-wide state: one Word process, one wizard at a time.
// The command export, the session, the wizard frame and its pages all work
// on this one record, which lives as long as the library.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "common/win/handles.h"
#include "interfaces/modbase.h"
#include "interfaces/record_types.h"
#include "winlib/report_line.h"
#include "winlib/wizard_frame.h"

namespace trovix {

// The macros hand over a buffer of a path's size.
constexpr size_t kOutputBytes = 261;

// End codes of the wizard's loop (TrovixCommand's answer).
constexpr int kWizardRunning = -1;
constexpr int kConversionRequest = 1;
// The continuation code while the wizard waits to be resumed.
constexpr int kContinuation = 100;
// The wizard command that carries the conversion steps in its high word.
constexpr WORD kStepCommand = 100;
enum ConversionStep : int {
  STEP_SCAN = 100,
  STEP_NEXT_REFERENCE = 101,
  STEP_SCAN_REFERENCE = 102,
  STEP_DONE = 103,
};
// The page group of the wizard's pages.
constexpr int kTrovixPageGroup = 200;

// One entry of the build page's progress stack (newest first).
struct ProgressEntry {
  ProgressEntry* previous;
  HWND bar;
  int total;
  int percent;
  char text[260];
};

struct TrovixState {
  HINSTANCE instance = nullptr;
  // The session: modbase and the table it filled.
  HMODULE modbase = nullptr;
  CallbackTable table{};
  tsl::AcceleratorTableHandle accelerators;
  WizardLook look;
  char helpFile[MAX_PATH] = "";
  // Why helpFile is empty, as the trace said at start: Help says it.
  std::string noHelpFile;
  int helpId = 0;

  // The command call.
  char* output = nullptr;
  const char* argument = "";

  // The wizard and its loop.
  HWND wizard = nullptr;
  int endCode = kWizardRunning;
  int continuation = 0;
  int pendingStep = 0;

  // The document and its files.
  char documentPath[MAX_PATH] = "";
  char settingsPath[MAX_PATH] = "";
  char projectPath[MAX_PATH] = "";
  char htmlPath[MAX_PATH] = "";
  CatalogueTree* settings = nullptr;  // this library's pool
  // The settings file is there but could not be read whole (the author was
  // told): the wizard works on defaults and never writes over it.
  bool settingsUnreadable = false;
  RecordNode* scannedStyles = nullptr;        // modbase's pool
  RecordNode* referencedDocuments = nullptr;  // modbase's pool

  bool modified = false;
  bool rebuild = false;
  bool defaultBuild = false;
  bool building = false;
  bool pageInit = false;
  int currentPage = -1;
  tsl::ImageListHandle images;
  tsl::ImageListHandle stateImages;
  std::string savedLog;
  bool hasSavedLog = false;
  HWND waitDialog = nullptr;
  HWND preview = nullptr;  // the last DD_LAYOUT made

  // The build (its log is TheBuildLog(), whose window is the build page's log).
  HWND statusBar = nullptr;
  ProgressEntry* progress = nullptr;
};

TrovixState& State();
HINSTANCE Instance();
void SetTrovixInstance(HINSTANCE instance);

// Where the shell opens files and starts programs; tests put a recorder
// here (the same signature as ShellExecuteA).
using ShellOpenFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
void SetShellOpen(ShellOpenFunction open);
ShellOpenFunction ShellOpen();

// Copies a text into the macros' buffer when it fits whole (at most
// kOutputBytes - 1 characters); false, and an empty buffer, when it does
// not: a path cut short would name another file.
[[nodiscard]] bool PutOutput(const std::string& text);

// A string of this library, formatted with up to two texts.
std::string LoadText(UINT id);
std::string FormatText(UINT id, const char* a = nullptr, const char* b = nullptr);
// A message box of a string of this library (no caption text).
int TrovixBox(HWND owner, UINT id, UINT type, const char* a = nullptr, const char* b = nullptr);

// Reads the settings beside the document (state.documentPath) and names
// the files the wizard makes from it. A missing file gives defaults; one
// that cannot be read whole is named in a box (owner's), and the wizard
// then works on defaults that are never saved over it.
void ReadTrovixSettings(HWND owner);
// Writes changed settings beside the document. True when they were written
// or nothing had changed; false when the file could not be written (shown
// with the file and the reason; they stay changed) or was not read whole
// (it is never written over).
[[nodiscard]] bool SaveTrovixSettings(HWND owner);

// The Options folder of the name ("" when unset).
std::string OptionValue(const char* name);

}  // namespace trovix
