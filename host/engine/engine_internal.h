// What the standard engine, its frames, the frame contents, the footers and
// the page-writer services share inside modbase.
#pragma once

#include <string>
#include <string_view>

#include "common/helpdata/build_context_text.h"
#include "interfaces/modbase.h"

namespace modbase {

// File name and extension of a path (after its last "\" or "/").
const char* FileNameOf(const char* path);

// The home page's file name: the settings' name ("default" when empty or
// without settings) and extension (".htm" when empty; a "." put in front
// when missing).
std::string HomePageName(const char* name, const char* ext);
std::string HomePageName(const GlobalPropertiesData* settings);

// The output file of a topic record (type 23) as a link from the output
// folder: slashes, blanks escaped.
std::string PathBelowOutput(BuildContext* context, const RecordNode* topic);

// The global properties' settings tree of the engine (the frames layout).
RecordNode* EngineSettingsOf(const BuildContext* context);

// 1 when an error has been reported in this build (the host's sticky flag).
int ErrorReported();

// Reports with texts as arguments (the host formats printf-style).
int ReportText(int level, UINT stringId, const char* a = nullptr, const char* b = nullptr,
               const char* c = nullptr);

// Sends a module message to a proc when it is installed; 0 otherwise.
LRESULT SendToProc(int moduleNumber, int procId, LPARAM context, UINT message, WPARAM p1,
                   LPARAM p2);

// Copies text into a fixed buffer, cut to fit.
template <size_t N>
void CopyText(char (&out)[N], std::string_view text) {
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(out, n);
  out[n] = 0;
}

// Loads a string of modbase's table.
std::string LoadModbaseString(UINT id);

}  // namespace modbase
