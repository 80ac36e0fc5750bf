// Where an engine's build puts its main output file, for hosts that test
// or open it: the compiler options' output folder (a kit project's own, or
// its master project's read through the kit; else the host's global
// settings), else "Output files" beside the project, else the user's
// documents folder and "untitled"; then the project's name and the
// engine's extension.
#pragma once

#include <string>
#include <string_view>

#include "interfaces/modbase.h"

namespace tslplugin {

// File name and extension of a path (after its last "\" or "/").
std::string FileNameOf(std::string_view path);
// The project name: the project path's file name without folder and
// extension ("untitled" for none); it names an engine's files.
std::string ProjectNameOf(const char* projectPath);

// The first record of the type in the tree (pre-order), or null.
RecordNode* FindOfType(RecordNode* first, int16_t type);
// The master project a kit project names, expanded against the project's
// own folder; empty when it names none or the file does not exist.
std::string MasterProjectOf(RecordNode* kitProject, const char* projectPath);

// The output options of a build: its folder (ending in a backslash), the
// primary name and whether a page extension is set; fromMaster when a kit
// project's master project gave them. A folder that keeps a folder macro
// names no folder: folder is then empty, unexpanded holds it as written,
// heldMacro the macro it keeps, and unexpandedTooLong says why: the path
// would be too long with the macro's folder filled in (else that folder
// is not set).
struct OutputOptions {
  std::string folder;
  std::string unexpanded;
  std::string heldMacro;
  bool unexpandedTooLong = false;
  std::string primaryName;
  bool pageExtension = false;
  bool fromMaster = false;
};
OutputOptions ReadOutputOptions(CallbackTable* table, RecordNode* kitProject,
                                const char* projectPath, const std::string& outputFilesName);

// table: the engine's callback table (global settings, the kit reader's
// pool); kitProject: the kit project whose options decide, or null;
// projectPath may be empty or null; outputFilesName: the engine's text
// for "Output files"; extension with its dot (".chm", ".hs"). Empty when
// the options' folder keeps a macro (OutputOptions::unexpanded).
std::string DefaultOutputFile(CallbackTable* table, RecordNode* kitProject,
                              const char* projectPath, const std::string& outputFilesName,
                              const char* extension);

}  // namespace tslplugin
