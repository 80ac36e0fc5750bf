// The add-in's small dialogs: the About box (223), the picture-copied
// notice of command 25 (225) and the "Project query" of command 84 (122);
// and the DD_TABBAR tab bar class.
#pragma once

#include <windows.h>

#include <string>

#include "addins/tslauthor/author_state.h"

namespace author {

#define AUTHOR_TABBAR_CLASS "DD_TABBAR"
// Answered by a tab bar with its current tab.
constexpr UINT TABBARM_GETCURSEL = 2032;
constexpr UINT TABBARM_RESERVED = 2031;

[[nodiscard]] bool RegisterTabBarClass(HINSTANCE instance);
void UnregisterTabBarClass(HINSTANCE instance);

void ShowAboutBox(HWND owner, AuthorState& state);
// The memory line of the About box: bytes held and pages of the pool.
std::string MemoryLine(unsigned bytes, unsigned pages);
void ShowCopyNotice(HWND owner, AuthorState& state, RecordNode* project, const std::string& path);
// 1 for Yes, 0 for No.
int AskProjectQuery(HWND owner);

}  // namespace author
