// The kit's code in the test's own process (include this header in one
// source file of a test only) with its pages shown in a modal
// stand-in of the property sheet, made from the kit's sheet template: its
// font, its buttons (OK, Close, the second "&Cancel", "&Delete", "&Image
// map"), its tab control with the record's page filling the display area,
// and a help pane that remembers the topic it was asked to show. A script
// runs inside the sheet's modal loop; the sheet's result tells how it ended.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "winlib/record_tree.h"
#include "interfaces/help_messages.h"
#include "common/dialogs/dialog_pages.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/message_box.h"
#include "common/dialogs/record_pages.h"
#include "interfaces/record_types.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/tests/host_binding.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/window_waiter.h"
#include "interfaces/tslzep.h"

namespace kittest {

struct MessageBoxCall {
  std::string text;
  UINT type;
};

// What the kit asked of its host and the user during a test.
struct SheetCalls {
  int dirty = 0;
  int tocUpdates = 0;
  int helpTopic = 0;
  std::vector<MessageBoxCall> boxes;
};

// The sheet's answer when the script left it open.
constexpr INT_PTR kSheetStillOpen = -5;

class KitSheets : public ::testing::Test {
 public:
  static inline SheetCalls calls;

 protected:
  void SetUp() override {
    ASSERT_TRUE(StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), nullptr));
    // The sheets are run by the test itself; anything else asks modbase's.
    kit::g_table.ShowGenericProperties = host_.table.ShowGenericProperties;
    kit::g_table.SetDirtyFlag = CountDirty;
    kit::g_table.UpdateTocWindow = CountTocUpdate;
    BindRecordPages(kit::g_instance, [] { return &kit::g_table; });
    ASSERT_TRUE(kit::RegisterKitWindowClasses(kit::g_instance));
    RegisterSheetClasses();
    calls = SheetCalls{};
    previousHook_ = SetMessageBoxHook(RecordBox);
  }
  void TearDown() override {
    SetMessageBoxHook(previousHook_);
    kit::UnregisterKitWindowClasses(kit::g_instance);
    StopKitInProcess();
  }

  ZepProjectData* Project() { return RecordData<ZepProjectData>(kit::Kit().project); }
  RecordNode* Create(int type, WPARAM wParam, RecordNode* parent) {
    return kit::CreateRecord(type, wParam, reinterpret_cast<LPARAM>(parent));
  }
  RecordNode* NewTopic(const char* title, RecordNode* folder) {
    kit::CommandInputScope input(kit::Kit(), title);
    return Create(REC_ZEP_TOPIC, 1, folder);
  }
  static std::string Label(RecordNode* record) {
    char text[600];
    kit::RecordLabel(record, text, sizeof(text));
    return text;
  }

  // Shows the record's page in the sheet and runs the script in its modal
  // loop; returns how the sheet ended (kSheetStillOpen when it did not).
  INT_PTR RunSheet(RecordNode* record, std::function<void(HWND sheet, HWND page)> script) {
    SheetRun run{record, std::move(script), &host_.table};
    // The kit's own sheet template: its font, its tab control and its
    // buttons where the kit has them, so pages show as the kit shows them.
    void* sheet = CopyDialogTemplate(kit::g_instance, MAKEINTRESOURCEA(IDD_KIT_SHEET));
    if (!sheet) {
      ADD_FAILURE() << "the kit's sheet template is missing";
      return kSheetStillOpen;
    }
    const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), static_cast<LPCDLGTEMPLATEA>(sheet),
                                                   nullptr, SheetProc, reinterpret_cast<LPARAM>(&run));
    FreeHeapMemory(sheet);
    return result;
  }

  // Helpers the scripts use on the page.
  static void Type(HWND page, int id, const char* text) {
    SetDlgItemTextA(page, id, text);
    tsltest::PumpPendingMessages();
  }
  static std::string Text(HWND window, int id) {
    char text[1100] = "";
    GetDlgItemTextA(window, id, text, sizeof(text));
    return text;
  }
  static void Click(HWND window, int id) {
    SendDlgItemMessageA(window, id, BM_CLICK, 0, 0);
    tsltest::PumpPendingMessages();
  }
  static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
  // The control's own visibility, whether or not the sheet is up yet.
  static bool Shown(HWND window, int id) {
    return (GetWindowLongA(GetDlgItem(window, id), GWL_STYLE) & WS_VISIBLE) != 0;
  }
  static void Choose(HWND page, int id, int index) {
    SendDlgItemMessageA(page, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    tsltest::PumpPendingMessages();
  }
  static RecordNode* ComboRecord(HWND page, int id) {
    const LRESULT index = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return nullptr;
    return reinterpret_cast<RecordNode*>(SendDlgItemMessageA(page, id, CB_GETITEMDATA, index, 0));
  }
  // PSN_APPLY as the sheet sends it when it closes.
  static void Apply(HWND page) {
    PSHNOTIFY notify{};
    notify.hdr.hwndFrom = GetParent(page);
    notify.hdr.code = static_cast<UINT>(PSN_APPLY);
    SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  }
  // Every page the sheet shows is looked at as a reader does: no control
  // stands over another.
  static std::string Screenshot(HWND sheet, const std::string& name) {
    RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The pages stand inside the sheet's tab control.
    std::vector<HWND> pages;
    EnumChildWindows(sheet, CollectShownPage, reinterpret_cast<LPARAM>(&pages));
    for (HWND page : pages)
      for (const std::string& overlap : OverlappingControls(page)) ADD_FAILURE() << name << ": " << overlap;
    return tsltest::SaveScreenshotAfterPaint(sheet, name);
  }
  static BOOL CALLBACK CollectShownPage(HWND window, LPARAM pages) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0)
      reinterpret_cast<std::vector<HWND>*>(pages)->push_back(window);
    return TRUE;
  }
  // The pairs of shown controls of a page whose rectangles meet (a group
  // box frames others and is left out), each as "id and id".
  static std::vector<std::string> OverlappingControls(HWND page) {
    std::vector<HWND> shown;
    for (HWND control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      char className[16] = "";
      GetClassNameA(control, className, sizeof className);
      const LONG style = GetWindowLongA(control, GWL_STYLE);
      const bool groupBox = lstrcmpiA(className, "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
      if (IsWindowVisible(control) && !groupBox) shown.push_back(control);
    }
    std::vector<std::string> overlaps;
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        RECT a{}, b{}, common{};
        GetWindowRect(shown[i], &a);
        GetWindowRect(shown[j], &b);
        if (IntersectRect(&common, &a, &b))
          overlaps.push_back(std::to_string(GetDlgCtrlID(shown[i])) + " and " + std::to_string(GetDlgCtrlID(shown[j])));
      }
    return overlaps;
  }
  // Runs `act` on the top-level dialog with the caption once it is up (a
  // question or dialog the page runs in a modal loop of its own).
  static void WhenWindowAppears(const char* caption, std::function<void(HWND)> act) {
    kittest::WhenWindowAppears(caption, std::move(act));
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;

 private:
  struct SheetRun {
    RecordNode* record;
    std::function<void(HWND, HWND)> script;
    CallbackTable* table;
    HWND page = nullptr;
  };
  static constexpr UINT kRunScript = WM_APP + 1;
  static constexpr UINT kGiveUp = WM_APP + 2;
  static constexpr const char* kPaneClass = "KitTestHelpPane";

  static void TSL_API CountDirty() { ++calls.dirty; }
  static void TSL_API CountTocUpdate() { ++calls.tocUpdates; }
  static int CALLBACK RecordBox(HWND, const char* text, const char*, UINT type) {
    calls.boxes.push_back({text ? text : "", type});
    return IDOK;
  }
  static LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == HELPM_SHOWCONTEXT) calls.helpTopic = static_cast<int>(lParam);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  static void RegisterSheetClasses() {
    WNDCLASSA pane{};
    pane.lpfnWndProc = PaneProc;
    pane.hInstance = GetModuleHandleA(nullptr);
    pane.lpszClassName = kPaneClass;
    RegisterClassA(&pane);
  }
  static INT_PTR CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* run = reinterpret_cast<SheetRun*>(GetWindowLongPtrA(sheet, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG: {
        run = reinterpret_cast<SheetRun*>(lParam);
        SetWindowLongPtrA(sheet, DWLP_USER, lParam);
        SetWindowPos(sheet, nullptr, 20, 20, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        HWND tabs = GetDlgItem(sheet, IDC_SHEET_TABS);
        SetWindowLongA(tabs, GWL_STYLE, GetWindowLongA(tabs, GWL_STYLE) | WS_CLIPCHILDREN);
        SetWindowLongA(tabs, GWL_EXSTYLE, GetWindowLongA(tabs, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        CreateWindowExA(0, kPaneClass, "", WS_CHILD, 0, 0, 1, 1, sheet,
                        reinterpret_cast<HMENU>(IDC_HELP_PANE), nullptr, nullptr);
        // The record's page on the first tab, titled and fitted to the
        // tab's display area as the kit's sheet does it.
        RecordHandler* handler = run->table->GetRecordHandlerPntr(run->record->type);
        run->page = InsertRecordTabPage(tabs, 0, kit::g_instance, handler->dialogId,
                                        reinterpret_cast<DLGPROC>(handler->pageProc), run->record);
        if (run->page) {
          FitPageToTab(tabs, run->page);
          SetWindowPos(run->page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        }
        PostMessageA(sheet, kRunScript, 0, 0);
        return TRUE;
      }
      case kRunScript:
        ShowWindow(sheet, SW_SHOW);
        UpdateWindow(sheet);
        if (run->page) {
          run->script(sheet, run->page);
        } else {
          ADD_FAILURE() << "the record's page was not made";
        }
        PostMessageA(sheet, kGiveUp, 0, 0);
        return TRUE;
      case kGiveUp:
        EndDialog(sheet, kSheetStillOpen);
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDOK:
          case IDC_SHEET_DELETE:
          case IDC_SHEET_IMAGEMAP:  // the shown page's command; the first page is the one shown
            SendMessageA(run->page, WM_COMMAND, wParam, lParam);
            return TRUE;
          case IDCANCEL:
          case IDC_SHEET_CANCEL:
            EndDialog(sheet, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
  }

  MessageBoxHook previousHook_ = nullptr;
};

}  // namespace kittest
