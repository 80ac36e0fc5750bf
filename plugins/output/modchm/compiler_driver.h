// The last step of a build: the HTML Help compiler library (hha.dll,
// compile entry by ordinal 319) turns the project file into the compiled
// file; its log and progress callbacks become the host's reports and
// progress.
#pragma once

#include <string>

#include "interfaces/modbase.h"

namespace modchm {

// The compile entry's shape and the statistics block it fills.
typedef int(TSL_API* CompilerTextProc)(const char* text);
typedef BOOL(TSL_API* HhaCompileProc)(const char* projectFile, CompilerTextProc log,
                                      CompilerTextProc progress, void* statistics);
constexpr int kHhaCompileOrdinal = 319;
constexpr int kStatisticsBytes = 308;
constexpr int kStatisticsBytesRead = 44;  // offset of the bytes read before compression
constexpr int kCompilerTextBytes = 16384;

// Compiles the project file of the build; always answers 0.
int CompileHtmlHelp(BuildContext* context);

// The two callbacks (module state, as the compiler gives them no context).
// Begin and End frame one compile. copiedFiles: the build's list of copied
// files, whose sources found missing the build has warned of already: the
// compiler's warning that a page links one of them ("Found file X while
// scanning P, but couldn't find it on disk") says it again, and is left
// out, so each missing file is told once.
void BeginCompilerLog(const RecordNode* copiedFiles = nullptr);
void EndCompilerLog();
int TSL_API CompilerLogProc(const char* text);
int TSL_API CompilerProgressProc(const char* text);

// Deletes the files this build placed in the output folder (the output
// file list and the compiler's input files) except compiled files, and the
// folders they leave empty; nothing else in the folder is touched.
void CleanHtmlHelpOutput(const BuildContext* context);

// The size of a file opened for reading without sharing; 0 when it cannot
// be opened.
DWORD GetFileSizeByName(const char* path);

}  // namespace modchm
