#include "common/controls/log_scroll.h"

#include "common/win/handles.h"

namespace {

// The height of one line of the field's font.
int LineHeight(HWND edit) {
  const tsl::WindowDc dc(edit);
  if (!dc) return 0;
  auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
  const tsl::SelectedObject selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  const bool measured = GetTextMetricsW(dc.get(), &metrics) != 0;
  return measured ? metrics.tmHeight : 0;
}

}  // namespace

void FitLogScrollBar(HWND edit) {
  if (!edit || !IsWindow(edit)) return;
  const int lineHeight = LineHeight(edit);
  RECT area{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  if (lineHeight <= 0 || area.bottom <= area.top) return;
  const LRESULT lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
  const bool runsPast = lines * lineHeight > area.bottom - area.top;
  const bool shown = (GetWindowLongPtrW(edit, GWL_STYLE) & WS_VSCROLL) != 0;
  // Hiding the bar widens the text, which only shortens it: a text that
  // fits beside the bar fits without it, so the bar never flickers.
  if (runsPast != shown) ShowScrollBar(edit, SB_VERT, runsPast);
}
