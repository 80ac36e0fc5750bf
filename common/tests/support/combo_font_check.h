// Whether an owner-drawn choice of a page draws its entries in the page's
// own font: the entry the closed combo shows and every entry of its
// dropped-down list, each measured against the same text drawn in the
// page's font. Header-only, so that only the tests that check this build
// it.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/tests/support/test_support.h"

namespace tsltest {

// The rows and columns of `area` holding ink other than the background's
// colour; all -1 without ink.
struct InkBox {
  int left = -1, top = -1, right = -1, bottom = -1;
};
inline InkBox InkOf(HDC dc, const RECT& area, COLORREF background) {
  InkBox box;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (GetPixel(dc, x, y) == background) continue;
      if (box.left < 0 || x < box.left) box.left = x;
      if (x > box.right) box.right = x;
      if (box.top < 0) box.top = y;
      box.bottom = y;
    }
  }
  return box;
}

// A memory picture of the screen's kind, filled with the window colour.
class InkPicture {
 public:
  InkPicture(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bits_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bits_);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, GetSysColorBrush(COLOR_WINDOW));
  }
  ~InkPicture() {
    SelectObject(dc_, old_);
    DeleteObject(bits_);
    DeleteDC(dc_);
  }
  InkPicture(const InkPicture&) = delete;
  InkPicture& operator=(const InkPicture&) = delete;
  HDC dc() const { return dc_; }
  RECT all() const { return {0, 0, width_, height_}; }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bits_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// The ink of the text drawn in the page's font.
inline InkBox InkInThePagesFont(HWND page, const std::string& text) {
  InkPicture expected(400, 40);
  HGDIOBJ oldFont =
      SelectObject(expected.dc(), reinterpret_cast<HGDIOBJ>(SendMessageA(page, WM_GETFONT, 0, 0)));
  SetTextColor(expected.dc(), GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(expected.dc(), TRANSPARENT);
  TextOutA(expected.dc(), 0, 0, text.c_str(), static_cast<int>(text.size()));
  SelectObject(expected.dc(), oldFont);
  return InkOf(expected.dc(), expected.all(), GetSysColor(COLOR_WINDOW));
}

inline void ExpectSameInk(const InkBox& got, const InkBox& want) {
  ASSERT_GE(want.left, 0) << "the page's font draws the text";
  ASSERT_GE(got.left, 0) << "the combo draws the entry";
  EXPECT_EQ(got.right - got.left, want.right - want.left) << "the text is as wide as in the page's font";
  EXPECT_EQ(got.bottom - got.top, want.bottom - want.top) << "the text is as high as in the page's font";
}

// The entry the closed combo `id` of the page shows, drawn by the page as
// the combo asks it to.
inline void ExpectComboDrawnInThePagesFont(HWND page, int id, const std::string& text) {
  SCOPED_TRACE(testing::Message() << "combo " << id << " \"" << text << "\"");
  HWND combo = GetDlgItem(page, id);
  ASSERT_NE(combo, nullptr);
  InkPicture drawn(300, 15);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = static_cast<UINT>(id);
  item.itemID = static_cast<UINT>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = ODS_COMBOBOXEDIT;
  item.hwndItem = combo;
  item.hDC = drawn.dc();
  item.rcItem = drawn.all();
  item.itemData = static_cast<ULONG_PTR>(SendMessageA(combo, CB_GETITEMDATA, item.itemID, 0));
  SendMessageA(page, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
  ExpectSameInk(InkOf(drawn.dc(), drawn.all(), GetSysColor(COLOR_WINDOW)), InkInThePagesFont(page, text));
}

// Every entry of the combo's dropped-down list as the list itself draws
// it (the list dropped and painted into a picture), the selected one in
// the highlight's colours; `text` gives an entry's text, empty for an
// entry not to check.
inline void ExpectDroppedListInThePagesFont(HWND page, int id, const std::function<std::string(int entry)>& text) {
  SCOPED_TRACE(testing::Message() << "dropped list of combo " << id);
  HWND combo = GetDlgItem(page, id);
  ASSERT_NE(combo, nullptr);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  PumpPendingMessages();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_TRUE(IsWindowVisible(info.hwndList)) << "the list drops down";
  RECT client{};
  GetClientRect(info.hwndList, &client);
  InkPicture drawn(client.right, client.bottom);
  SendMessageA(info.hwndList, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawn.dc()), PRF_CLIENT | PRF_ERASEBKGND);
  const int count = static_cast<int>(SendMessageA(info.hwndList, LB_GETCOUNT, 0, 0));
  int checked = 0;
  for (int entry = static_cast<int>(SendMessageA(info.hwndList, LB_GETTOPINDEX, 0, 0)); entry < count; ++entry) {
    RECT row{};
    if (SendMessageA(info.hwndList, LB_GETITEMRECT, entry, reinterpret_cast<LPARAM>(&row)) == LB_ERR ||
        row.bottom > client.bottom)
      break;
    const std::string expected = text(entry);
    if (expected.empty()) continue;
    SCOPED_TRACE(testing::Message() << "entry " << entry << " \"" << expected << "\"");
    // Inside the row's edge, where a focus rectangle may stand; the row's
    // own colour is its right end's.
    InflateRect(&row, -1, -1);
    const COLORREF background = GetPixel(drawn.dc(), row.right - 1, (row.top + row.bottom) / 2);
    ExpectSameInk(InkOf(drawn.dc(), row, background), InkInThePagesFont(page, expected));
    ++checked;
  }
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  PumpPendingMessages();
  EXPECT_GT(checked, 0) << "the list shows an entry to check";
}

}  // namespace tsltest
