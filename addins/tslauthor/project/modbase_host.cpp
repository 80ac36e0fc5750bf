/*
 * Supplies the functions modbase calls back into while TslAuthor is its host. FillHostSlots puts
 * them into a table, and AuthorTable hands out the lasting table but does not fill it, so the two
 * calls belong together.
 */
#include "addins/tslauthor/project/modbase_host.h"

#include <string>

#include "addins/tslauthor/author_state.h"
#include "common/dialogs/message_box.h"
#include "common/settings/module_version.h"
#include "winlib/report_line.h"

namespace author {

namespace {

// Returns the message box's answer, which the stubs with a result pass on to modbase as their own.
int Stub(const char* service) {
  const std::string text = std::string(service) + " called in builder";
  return DisplayMessageBox(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}

INT_PTR TSL_API ShowGenericPropertiesStub(RecordNode*, LPCSTR) { return Stub("ShowGenericProperties"); }
void TSL_API SwitchPropertiesStub(HWND, RecordNode*, ModuleEntry*) { Stub("SwitchProperties"); }
void TSL_API GetDefaultOutputDirectoryStub(char*) { Stub("GetDefaultOutputDirectory"); }
LRESULT TSL_API UpdateFrameWindowStub(HWND) { return Stub("UpdateFrameWindow"); }
void TSL_API UpdateTocWindowStub() { Stub("UpdateTocWindow"); }
void TSL_API SetDirtyFlagStub() { Stub("SetDirtyFlag"); }
void TSL_API SetHelpIdStub(int) { Stub("SetHelpId"); }
void TSL_API ShowProgressNothing(LPCSTR, int, int, HINSTANCE, UINT) {}
// Answers no without a box, since this is a question with a true answer here and not a service
// that is lacking.
int TSL_API IsTocEditorHostNo() { return 0; }
int TSL_API GetAuthorVersionText(char* text) {
  if (!text) return 0;
  // The caller's buffer must have room for 128 characters, as its real size is not known here.
  ReadGeneratorText(Instance(), text, 128);
  return lstrlenA(text);
}

}  // namespace

// Sets only the slots named below and leaves the table's others as they were.
void FillHostSlots(CallbackTable& table) {
  table.ShowGenericProperties = ShowGenericPropertiesStub;
  table.SwitchProperties = SwitchPropertiesStub;
  table.GetDefaultOutputDirectory = GetDefaultOutputDirectoryStub;
  table.UpdateFrameWindow = UpdateFrameWindowStub;
  table.UpdateTocWindow = UpdateTocWindowStub;
  table.SetDirtyFlag = SetDirtyFlagStub;
  table.SetHelpId = SetHelpIdStub;
  table.ShowProgress = ShowProgressNothing;
  table.IsTocEditorHost = IsTocEditorHostNo;
  table.ReportMessage = BuildLogMessage;
  table.GetVersionText = GetAuthorVersionText;
}

CallbackTable& AuthorTable() {
  static CallbackTable table;
  return table;
}

}  // namespace author
