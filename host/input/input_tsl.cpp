// The project input: an included publishing project, whose contents stand
// in place of its toc-item.
#include <string>

#include "host/build_driver/build_resource.h"
#include "host/input/input_procs.h"
#include "host/modbase_internal.h"
#include "host/records/record_fields.h"
#include "host/engine/standard_procs.h"

using namespace modbase;

namespace {

const char* const kProjectExtensions[] = {".tsl", nullptr};

// Reads the included project into the table's slots, which are the only
// place the reader fills; the open project is kept aside meanwhile.
LRESULT CollectProject(RecordNode* tocItem, RecordNode** list) {
  const char* path = RecordData<TocItemData>(tocItem)->src;
  RecordNode* keptToc = g_table->TocLayoutList;
  RecordNode* keptGlobal = g_table->GlobalSettingsList;
  const std::string keptPath = CurrentProjectPath();
  g_table->TocLayoutList = nullptr;
  g_table->GlobalSettingsList = nullptr;

  const int read = ReadProjectFile(path);
  if (read) {
    *list = g_table->TocLayoutList;
    g_table->TocLayoutList = nullptr;
  }
  DeleteAllFromLinkedList(&g_table->TocLayoutList);
  DeleteAllFromLinkedList(&g_table->GlobalSettingsList);
  g_table->TocLayoutList = keptToc;
  g_table->GlobalSettingsList = keptGlobal;
  SetCurrentProjectPath(keptPath.c_str());
  if (read) return 2;
  Report(REPORT_ERROR, IDS_INPUT_TSL_UNREADABLE, path);
  return 0;
}

}  // namespace

extern "C" LRESULT TSL_API InputTslProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_GETNAME:
      return AnswerText(IDS_INPUT_TSL_NAME, p1, p2);
    case EXTM_GETNOTE:
      if (p1) AnswerText(IDS_INPUT_NOT_APPLICABLE, MAX_PATH, static_cast<LPARAM>(p1));
      return 0;
    case EXTM_GETFILTER:
      return AnswerText(IDS_INPUT_TSL_FILTER, p1, p2);
    case EXTM_ACCEPTSITEM:
      return IsExtensionIn(reinterpret_cast<const char*>(p2), kProjectExtensions) ? 1 : 0;
    case EXTM_COLLECTINPUT:
      return p1 && p2 ? CollectProject(reinterpret_cast<RecordNode*>(p1),
                                       reinterpret_cast<RecordNode**>(p2))
                      : 0;
    case EXTM_CHECKRECURSION:
      return 1;
    default:
      return 0;
  }
}
