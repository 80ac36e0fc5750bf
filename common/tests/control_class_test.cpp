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

// A dialog that cannot be made for a missing control class says which
// class of the module could not be registered (a name longer than any
// class may have fails here; the module names its first such class). The
// colour dialog holds DD_PURE and DD_COLOR256 fields, which this program
// registers only for the last case.
TEST(DialogBoxes, ADialogWhoseControlClassIsMissingSaysWhichClassFailed) {
  ASSERT_EQ(RegisterDialogClassCopy(Self(), std::string(300, 'd').c_str(), nullptr, nullptr), 0);
  const char* named = UnregisteredControlClass(nullptr);
  ASSERT_NE(named, nullptr);
  const std::string unregistrable = named;
  const char* colors = MAKEINTRESOURCEA(IDD_COLOR);
  const struct {
    const char* name;
    bool registerField;
    bool (*opens)(const char* dialog);
  } cases[] = {
      {"modal, field missing", false,
       [](const char* dialog) { return RunModalDialog(Self(), dialog, nullptr, PlainDialog, 0) != -1; }},
      {"modeless, field missing", false,
       [](const char* dialog) {
         HWND window = CreateModelessDialog(Self(), dialog, nullptr, PlainDialog, 0);
         if (window) DestroyWindow(window);
         return window != nullptr;
       }},
      {"modeless, field there", true,
       [](const char* dialog) {
         HWND window = CreateModelessDialog(Self(), dialog, nullptr, PlainDialog, 0);
         if (window) DestroyWindow(window);
         return window != nullptr;
       }},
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
    EXPECT_EQ(g_boxes[0].find("This window cannot be opened: the control class \"" + unregistrable +
                              "\" it needs could not be registered: "),
              0u)
        << g_boxes[0];
  }
  SetMessageBoxHook(previous);
  UnregisterColor256Class(Self());
  UnregisterPureClass(Self());
}

}  // namespace
