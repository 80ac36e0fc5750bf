// The readers other modules call by loading TslZep by name. In a program
// the caller's table replaces the kit's own first, so the records come
// from the caller's pool and are read by the caller's handlers; inside
// Word the kit reads with its own (kit_call.h). Neither touches the kit's
// open project, nor its modified or untitled state.
#include <cstring>

#include <string>

#include "kit/kit_call.h"
#include "kit/kit_internal.h"
#include "kit/kyt/kyt_import.h"

extern "C" {

int TSL_API ZepReadProject(CallbackTable* table, RecordNode** project, const char* path) {
  if (!table || !project || !path) return 0;
  kit::TakeCallerTable(table);
  const kit::KitCall call;
  return kit::ReadZepProjectFile(kit::Kit(), nullptr, path, project, 0);
}

int TSL_API ZepReadCompilerOptions(CallbackTable* table, RecordNode** options, const char* path) {
  if (!table || !options || !path) return 0;
  kit::TakeCallerTable(table);
  const kit::KitCall call;
  return kit::ReadZepCompilerOptions(kit::Kit(), options, path);
}

int TSL_API ZepWriteProject(CallbackTable* table, RecordNode* project, const char* path) {
  if (!table || !project || !path) return 0;
  kit::TakeCallerTable(table);
  const kit::KitCall call;
  return kit::WriteZepProjectFile(kit::Kit(), nullptr, path, project);
}

int TSL_API ZepImportKytProject(CallbackTable* table, RecordNode** project, const char* kytPath, const char* zepPath,
                                unsigned codePage, char* why, int whySize) {
  if (why && whySize > 0) why[0] = 0;
  if (!table || !project || !kytPath || !zepPath) return 0;
  kit::TakeCallerTable(table);
  const kit::KitCall call;
  std::string reason;
  const int done = kit::ImportKytProjectAs(kit::Kit(), kytPath, zepPath, project, &reason, codePage);
  if (!done && why && whySize > 0) lstrcpynA(why, reason.c_str(), whySize);
  return done;
}

}  // extern "C"
