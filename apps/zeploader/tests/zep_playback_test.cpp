// The loader's journal-playback hook as the system drives it: it hands
// out the six key events of Ctrl+Shift+X one by one, advancing on each
// skip; posted to a window, they arrive as the keys a user types.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "apps/zeploader/zep_loader.h"

namespace {

struct Event {
  UINT message;
  UINT key;
};
const std::vector<Event> kShortcut = {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'X'}, {WM_KEYUP, 'X'}, {WM_KEYUP, VK_SHIFT}, {WM_KEYUP, VK_CONTROL}};

TEST(LoaderPlayback, TheHookHandsOutCtrlShiftXOneEventPerSkip) {
  zep::StartPlayback();
  for (size_t i = 0; i < kShortcut.size(); ++i) {
    // The system may ask for the same event more than once before it
    // skips to the next.
    for (int ask = 0; ask < 2; ++ask) {
      EVENTMSG event{};
      EXPECT_EQ(zep::LoaderPlaybackHook(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event)), 0) << i;
      EXPECT_EQ(event.message, kShortcut[i].message) << i;
      EXPECT_EQ(event.paramL & 0xFF, kShortcut[i].key) << i;
      EXPECT_EQ((event.paramL >> 8) & 0xFF, MapVirtualKeyA(kShortcut[i].key, MAPVK_VK_TO_VSC)) << i;
      EXPECT_EQ(event.paramH, 1u) << i;
    }
    EXPECT_EQ(zep::PlaybackCount(), static_cast<int>(i));
    zep::LoaderPlaybackHook(HC_SKIP, 0, 0);
  }
  EXPECT_EQ(zep::PlaybackCount(), 6);
  EXPECT_FALSE(zep::PlaybackHookInstalled());
}

std::vector<Event> g_received;
LRESULT CALLBACK RecordKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) g_received.push_back({message, static_cast<UINT>(wParam)});
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(LoaderPlayback, PostedTheEventsReachTheWindowAsTypedKeys) {
  WNDCLASSA keys{};
  keys.lpfnWndProc = RecordKeys;
  keys.hInstance = GetModuleHandleA(nullptr);
  keys.lpszClassName = "LoaderPlaybackTarget";
  RegisterClassA(&keys);
  HWND target = CreateWindowExA(0, keys.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                keys.hInstance, nullptr);
  ASSERT_NE(target, nullptr);
  g_received.clear();
  zep::PostPlaybackKeys(target);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  ASSERT_EQ(g_received.size(), kShortcut.size());
  for (size_t i = 0; i < kShortcut.size(); ++i) {
    EXPECT_EQ(g_received[i].message, kShortcut[i].message) << i;
    EXPECT_EQ(g_received[i].key, kShortcut[i].key) << i;
  }
  EXPECT_EQ(zep::PlaybackCount(), 6);
  DestroyWindow(target);
}

}  // namespace
