// The property pages of the navigation plug-ins as a host shows them: each
// library loaded through modbase, the page made from the library's own
// dialog with the proc its record type registered. The page's fields
// (colours, spins, folders) must be found by the library's dialogs, and
// an applied change must reach the host's changed-project mark.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "common/dialogs/dialog_pages.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/tests/host_binding.h"
#include "plugins/navigation/modtoc/tests/plugin_module_host.h"

namespace {

int g_dirty = 0;
void TSL_API CountDirty() { ++g_dirty; }

TEST(NavigationPages, EachLibrarysPageOpensAndAnApplyMarksTheProjectChanged) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  tsltest::TestWindow window(560, 380);
  struct Row {
    const char* library;
    int module;
    int procId;
    int16_t type;
    int dialog;
    int checkBox;  // clicked before Apply
  };
  const Row rows[] = {
      {"modtocplus.dll", 4, 1, 1300, 4101, 1017},  // the control's tabs, with its colour field
      {"modtocplus.dll", 4, 3, 1304, 4103, 1127},  // the Dynamic HTML options
      {"modgallery.dll", 10, 1, 1600, 1500, 1028},
      {"moddates.dll", 11, 1, 1601, 1500, 1005},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.library) + " " + std::to_string(row.type));
    tsltest::TempDir folder;
    hosttest::HostBinding host;
    ASSERT_EQ(host.Bind(plugintest::CopyModbaseWithPlugin(folder.path(), row.library)), 1);
    host.LoadModules();
    host.table.SetDirtyFlag = CountDirty;
    ModuleEntry* entry = host.table.GetModulePntr(row.module, row.procId);
    ASSERT_NE(entry, nullptr);
    RecordNode owner{};
    entry->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(&owner), 0);
    RecordNode* record = host.table.FindProperty(&owner, row.type);
    ASSERT_NE(record, nullptr);
    RecordHandler* handler = host.table.GetRecordHandlerPntr(row.type);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->dialogId, row.dialog);

    HWND page = CreatePageFromTemplate(handler->module, MAKEINTRESOURCEA(handler->dialogId), window.hwnd(),
                                       reinterpret_cast<DLGPROC>(handler->pageProc),
                                       reinterpret_cast<LPARAM>(record));
    ASSERT_NE(page, nullptr);
    tsltest::PumpPendingMessages();
    g_dirty = 0;
    SendDlgItemMessageA(page, row.checkBox, BM_CLICK, 0, 0);
    PSHNOTIFY notify{};
    notify.hdr.hwndFrom = window.hwnd();
    notify.hdr.code = static_cast<UINT>(PSN_APPLY);
    SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(g_dirty, 1);
    DestroyWindow(page);
    tsltest::PumpPendingMessages();
  }
}

}  // namespace
