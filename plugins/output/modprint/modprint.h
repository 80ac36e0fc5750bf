// modprint: the print output (module 7). The engine writes no files: it
// asks for Rich Text documents from Word, switches script off in the pages
// a build writes, names the output document and keeps the print settings
// (template, cross-reference words, template properties).
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

namespace modprint {

using tslplugin::Instance;
using tslplugin::LoadModuleString;
using tslplugin::Table;

// The path of the output document for the project (see print_output.cpp);
// empty when the options' output folder keeps a folder macro.
std::string PrintOutputName(RecordNode* kitProject, const char* projectPath);
// Reports the error `id` ("... does not make "%s"") naming the output
// document; when the output folder keeps a folder macro, an error naming
// that folder as written and why it could not be filled in instead.
void ReportNoPrintDocument(UINT id, RecordNode* kitProject, const char* projectPath);

}  // namespace modprint

#define MODPRINT_API __declspec(dllexport)

extern "C" {
MODPRINT_API LRESULT TSL_API EnginePrintProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
}
