/*
 * Keeps the one state record the Trovix wizard works on and the helpers that read and write it.
 * Everything goes through State(): ReadTrovixSettings takes the document path from it and fills in
 * the file paths and the settings tree, and SaveTrovixSettings later writes that tree back to the
 * same path. documentPath must therefore be set before the settings are read. The text helpers
 * draw on the resources of Instance(), and PutOutput hands a result to the buffer the caller left
 * in the state.
 */
#include "addins/tsltrovix/trovix_state.h"

#include <shellapi.h>

#include "addins/tsltrovix/document_paths.h"
#include "common/dialogs/message_box.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_file.h"

namespace trovix {

namespace {
HINSTANCE g_instance = nullptr;
ShellOpenFunction g_shellOpen = nullptr;

// The system's ShellExecute in this signature, its paths UTF-8: a document
// in a folder "Обзор" through ShellExecuteA would be a row of '?'.
HINSTANCE WINAPI ShellExecuteUtf8(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show) {
  return tsl::ShellExecuteAt(owner, verb, file, parameters, folder, show);
}
}  // namespace

// Built on the first call; every later call returns the same record, so what one wizard leaves in
// it is still there for the next.
TrovixState& State() {
  static TrovixState state;
  return state;
}

// Until SetTrovixInstance has run, this is the module of the running program, and resource ids are
// looked up there instead of in this library.
HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }
void SetTrovixInstance(HINSTANCE instance) { g_instance = instance; }

void SetShellOpen(ShellOpenFunction open) { g_shellOpen = open; }
ShellOpenFunction ShellOpen() { return g_shellOpen ? g_shellOpen : ShellExecuteUtf8; }

bool PutOutput(const std::string& text) {
  TrovixState& state = State();
  if (!state.output) return false;
  // A path cut short names another file: what does not fit is not given.
  if (!tsl::StoreIfFits(text, state.output, kOutputBytes)) {
    // Emptied so the caller can't take a leftover or partial path for a result.
    state.output[0] = 0;
    return false;
  }
  return true;
}

std::string LoadText(UINT id) {
  char text[1024] = "";
  LoadStringUtf8(Instance(), id, text, sizeof(text));
  return text;
}

// A null text becomes "", so the formatter gets a valid string for both places.
std::string FormatText(UINT id, const char* a, const char* b) {
  return WholeResourceText(Instance(), MAKEINTRESOURCEA(id), a ? a : "", b ? b : "");
}

int TrovixBox(HWND owner, UINT id, UINT type, const char* a, const char* b) {
  return DisplayMessageBox(owner, FormatText(id, a, b).c_str(), nullptr, type);
}

std::string OptionValue(const char* name) {
  char value[MAX_PATH] = "";
  return ReadOptionPath(value, sizeof(value), name) ? std::string(value) : std::string();
}

void ReadTrovixSettings(HWND owner) {
  TrovixState& state = State();
  const std::string document = state.documentPath;
  // The three names differ from the document's only in the extension: Guide.doc gives Guide.trx,
  // Guide.tsl and Guide.htm.
  lstrcpynA(state.settingsPath, WithExtension(document, ".trx").c_str(), sizeof(state.settingsPath));
  lstrcpynA(state.projectPath, WithExtension(document, ".tsl").c_str(), sizeof(state.projectPath));
  lstrcpynA(state.htmlPath, WithExtension(document, ".htm").c_str(), sizeof(state.htmlPath));
  // The tree of an earlier read goes first, and the flag is cleared, so a damaged file of one
  // document doesn't block saving for the next.
  FreeCatalogueTree(&state.settings);
  state.settingsUnreadable = false;
  if (!tsl::PathExists(state.settingsPath)) {
    CreateCatalogueTree(&state.settings);
  } else if (!ReadCatalogueFile(owner, Instance(), &state.settings, state.settingsPath)) {
    // The reader said what is wrong and left an empty tree: the defaults.
    state.settingsUnreadable = true;
  }
}

bool SaveTrovixSettings(HWND owner) {
  TrovixState& state = State();
  // Tested before settingsUnreadable: leaving an untouched wizard counts as success even when its
  // file could not be read.
  if (!state.modified) return true;
  if (state.settingsUnreadable || !state.settings) return false;
  if (!SaveCatalogueFile(owner, Instance(), state.settings, state.settingsPath)) return false;
  // Cleared only after the write succeeded, so a later call tries again after a failure.
  state.modified = false;
  return true;
}

}  // namespace trovix
