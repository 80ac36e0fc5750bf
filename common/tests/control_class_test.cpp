// Registering the library's control classes: a class registered again is
// there to use, and one that cannot be registered is named when a window
// needing it cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls/control_class.h"
#include "common/dialogs/message_box.h"

namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

std::vector<std::string> g_boxes;

int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}

// Tests may make their controls from SetUp each time, and a module may
// register what another part of it registered: neither is a failure.
TEST(ControlClass, AClassRegisteredAgainIsThereToUse) {
  const struct {
    const char* name;
    bool withAtom;
  } cases[] = {{"TSL_TEST_AGAIN_BOOL", false}, {"TSL_TEST_AGAIN_ATOM", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int time = 0; time < 2; ++time) {
      if (c.withAtom) {
        EXPECT_NE(RegisterControlClassAtom(Self(), c.name, DefWindowProcA, 0, sizeof(void*), nullptr), 0) << time;
      } else {
        EXPECT_TRUE(RegisterControlClass(Self(), c.name, DefWindowProcA, 0, nullptr, nullptr)) << time;
      }
    }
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

}  // namespace
