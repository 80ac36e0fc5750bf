// Registering the library's control classes: a class registered again is
// there to use, and one that cannot be registered is named when a window
// or a dialog needing it cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls/color_controls.h"
#include "common/controls/control_class.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/message_box.h"
#include "common/resource_ids.h"
#include "common/tests/dialog_classes_test_ids.h"
#include "common/text/system_error_text.h"

namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

std::vector<std::string> g_boxes;

int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}

// The ways a module registers a class of its own.
enum class Registration { kControl,
                          kControlAtom,
                          kDialogCopy,
                          kWindowClass };

bool Register(Registration how, const char* name) {
  switch (how) {
    case Registration::kControl:
      return RegisterControlClass(Self(), name, DefWindowProcA, 0, nullptr, nullptr);
    case Registration::kControlAtom:
      return RegisterControlClassAtom(Self(), name, DefWindowProcA, 0, sizeof(void*), nullptr) != 0;
    case Registration::kDialogCopy:
      return RegisterDialogClassCopy(Self(), name, nullptr, nullptr) != 0;
    case Registration::kWindowClass: {
      WNDCLASSEXA windowClass{};
      windowClass.cbSize = sizeof windowClass;
      windowClass.lpfnWndProc = DefWindowProcA;
      windowClass.hInstance = Self();
      windowClass.lpszClassName = name;
      return RegisterWindowClass(windowClass) != 0;
    }
  }
  return false;
}

// Tests may make their controls from SetUp each time, and a module may
// register what another part of it registered: neither is a failure.
TEST(ControlClass, AClassRegisteredAgainIsThereToUse) {
  const struct {
    const char* name;
    Registration how;
  } cases[] = {{"TSL_TEST_AGAIN_BOOL", Registration::kControl},
               {"TSL_TEST_AGAIN_ATOM", Registration::kControlAtom},
               {"TSL_TEST_AGAIN_DIALOG", Registration::kDialogCopy},
               {"TSL_TEST_AGAIN_WINDOW", Registration::kWindowClass}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int time = 0; time < 2; ++time) EXPECT_TRUE(Register(c.how, c.name)) << time;
    HWND window = CreateWindowA(c.name, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Self(), nullptr);
    EXPECT_NE(window, nullptr);
    if (window) DestroyWindow(window);
    UnregisterClassA(c.name, Self());
  }
}

// A name no class can have (longer than any atom) fails; the first such
// class is named with the system's reason, in a box when it is needed.
TEST(ControlClass, AClassThatCannotBeRegisteredIsNamedWhenNeeded) {
  const std::string first(300, 'f'), second(300, 's');
  EXPECT_FALSE(RegisterControlClass(Self(), first.c_str(), DefWindowProcA, 0, nullptr, nullptr));
  EXPECT_EQ(RegisterControlClassAtom(Self(), second.c_str(), DefWindowProcA, 0, sizeof(void*), nullptr), 0);
  DWORD error = ERROR_SUCCESS;
  const char* named = UnregisteredControlClass(&error);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(std::string(named), first);
  EXPECT_NE(error, static_cast<DWORD>(ERROR_SUCCESS));

  const MessageBoxHook previous = SetMessageBoxHook(RecordBox);
  ReportUnregisteredControlClass(nullptr, Self());
  SetMessageBoxHook(previous);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].find("This window cannot be opened: the control class \"" + first + "\" it needs could not be registered: "), 0u)
      << g_boxes[0];
}

INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The box that names `name` as the class a window lacks, for `reason`.
std::string MissingClassText(const std::string& name, DWORD reason) {
  return "This window cannot be opened: the control class \"" + name + "\" it needs could not be registered: " +
         tsl::SystemErrorText(reason);
}

// The two ways a dialog is opened; true when it was made.
bool OpenModal(const char* dialog) { return RunModalDialog(Self(), dialog, nullptr, PlainDialog, 0) != -1; }
bool OpenModeless(const char* dialog) {
  HWND window = CreateModelessDialog(Self(), dialog, nullptr, PlainDialog, 0);
  if (window) DestroyWindow(window);
  return window != nullptr;
}

// A dialog that cannot be made for a missing control class says which
// class it lacks, even when another class of the module failed first (a
// name longer than any class may have fails here). The colour dialog holds
// DD_PURE and DD_COLOR256 fields, which this program registers only for
// the last case.
TEST(DialogBoxes, ADialogWhoseControlClassIsMissingSaysWhichClassFailed) {
  ASSERT_EQ(RegisterDialogClassCopy(Self(), std::string(300, 'd').c_str(), nullptr, nullptr), 0);
  const char* colors = MAKEINTRESOURCEA(IDD_COLOR);
  const struct {
    const char* name;
    bool registerField;
    bool (*opens)(const char* dialog);
  } cases[] = {
      {"modal, field missing", false, OpenModal},
      {"modeless, field missing", false, OpenModeless},
      {"modeless, field there", true, OpenModeless},
  };
  const MessageBoxHook previous = SetMessageBoxHook(RecordBox);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    if (c.registerField) {
      ASSERT_NE(RegisterPureClass(Self(), FALSE), 0);
      ASSERT_NE(RegisterColor256Class(Self(), FALSE), 0);
    }
    const bool opened = c.opens(colors);
    EXPECT_EQ(opened, c.registerField);
    if (c.registerField) {
      EXPECT_TRUE(g_boxes.empty());
      continue;
    }
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], MissingClassText("DD_PURE", ERROR_CANNOT_FIND_WND_CLASS));
  }
  SetMessageBoxHook(previous);
  UnregisterColor256Class(Self());
  UnregisterPureClass(Self());
}

LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_NCCREATE ? FALSE : DefWindowProcA(window, message, wParam, lParam);
}

// Two classes of the module could not be registered: a dialog that needs
// the second names the second, with the reason it failed for, whether it
// is a control's class or the dialog's own. When the classes a dialog
// names are all there and it still cannot be made (its control refuses),
// the module's first failure is all that is known; without its template
// the system says why.
TEST(DialogBoxes, ADialogNamesTheClassItLacksNotTheFirstThatFailed) {
  // A window class cannot have a negative amount of window data.
  ASSERT_EQ(RegisterControlClassAtom(Self(), "TSL_TEST_FIRST_FAILED", DefWindowProcA, 0, -1, nullptr), 0);
  ASSERT_EQ(RegisterControlClassAtom(Self(), TEST_FAILED_CLASS, DefWindowProcA, 0, -1, nullptr), 0);
  const DWORD secondReason = GetLastError();
  ASSERT_NE(secondReason, static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_NE(RegisterControlClassAtom(Self(), TEST_REFUSING_CLASS, RefuseCreation, 0, 0, nullptr), 0);
  // The module's first failure: this one, or one an earlier test made.
  DWORD firstReason = ERROR_SUCCESS;
  const char* first = UnregisteredControlClass(&firstReason);
  ASSERT_NE(first, nullptr);
  ASSERT_STRNE(first, TEST_FAILED_CLASS);

  const struct {
    const char* name;
    const char* dialog;
    std::string box;
  } cases[] = {
      {"a control's class", MAKEINTRESOURCEA(IDD_TEST_CONTROL_OF_CLASS), MissingClassText(TEST_FAILED_CLASS, secondReason)},
      {"the dialog's class", MAKEINTRESOURCEA(IDD_TEST_DIALOG_OF_CLASS), MissingClassText(TEST_FAILED_CLASS, secondReason)},
      {"every class there", MAKEINTRESOURCEA(IDD_TEST_REFUSED_CONTROL), MissingClassText(first, firstReason)},
      {"no template", MAKEINTRESOURCEA(IDD_TEST_NO_TEMPLATE), tsl::SystemErrorText(ERROR_RESOURCE_NAME_NOT_FOUND)},
  };
  const MessageBoxHook previous = SetMessageBoxHook(RecordBox);
  for (const auto& c : cases) {
    for (bool (*opens)(const char*) : {OpenModal, OpenModeless}) {
      SCOPED_TRACE(std::string(c.name) + (opens == OpenModal ? ", modal" : ", modeless"));
      g_boxes.clear();
      EXPECT_FALSE(opens(c.dialog));
      ASSERT_EQ(g_boxes.size(), 1u);
      std::string box = g_boxes[0];
      while (!box.empty() && (box.back() == '\n' || box.back() == '\r')) box.pop_back();
      EXPECT_EQ(box, c.box);
    }
  }
  SetMessageBoxHook(previous);
  UnregisterClassA(TEST_REFUSING_CLASS, Self());
}

}  // namespace
