// The handle owners: each handle is closed exactly once, by whoever owns
// it last, and a handle given up is never closed by the owner.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <map>
#include <utility>

#include "common/win/handles.h"

namespace {

// A handle type whose closes are counted, so that a close too many (or one
// missing) shows as a count.
std::map<int, int> g_closes;

// Integers stand in for handles here, with 0 as the value that means no handle. That lets a test
// use any other number without a real system object behind it.
struct CountedTraits {
  using Type = int;
  static Type None() { return 0; }
  static bool Valid(Type handle) { return handle != 0; }
  // Close counts every call and succeeds only for the first close of a value. Closing 6 once
  // brings its count to 1 and answers true; closing 6 again brings it to 2 and answers false, as
  // the system does for a stale handle.
  static bool Close(Type handle) { return ++g_closes[handle] == 1; }
};
using Counted = tsl::UniqueHandle<CountedTraits>;

// The counts are global and outlive a test, so they are cleared before each one. The tests compare
// the whole map, and a count left from an earlier test would make them fail.
class Ownership : public ::testing::Test {
 protected:
  void SetUp() override { g_closes.clear(); }
};

TEST_F(Ownership, TheLastOwnerClosesOnceAfterMoves) {
  {
    Counted first(7);
    Counted second(std::move(first));
    // The moved-from owner is read on purpose: it must hold nothing, or its destructor would close
    // 7 a second time.
    EXPECT_FALSE(first.valid());
    Counted third;
    third = std::move(second);
    EXPECT_FALSE(second.valid());
    EXPECT_EQ(third.get(), 7);
    // Close adds an entry to the map for whatever it is given, so an empty map proves that it was
    // not called at all, not even with 0.
    EXPECT_TRUE(g_closes.empty()) << "nothing closed while an owner holds it";
  }
  // Three owners have ended by now but only the last one held 7. Comparing the whole map also
  // shows that the two emptied owners did not close 0.
  EXPECT_EQ(g_closes, (std::map<int, int>{{7, 1}}));
}

TEST_F(Ownership, AssigningOverAnOwnerClosesWhatItHeld) {
  Counted held(1);
  Counted other(2);
  held = std::move(other);
  // Only 1 is closed, the handle that was overwritten. The 2 has changed owners and must stay
  // open.
  EXPECT_EQ(g_closes, (std::map<int, int>{{1, 1}}));
  EXPECT_EQ(held.get(), 2);
  // Moving an owner onto itself keeps the handle open and owned.
  Counted& same = held;
  // An assignment that closed its old handle before taking the new one would close 2 here and then
  // go on holding it; the map would show an entry for 2.
  held = std::move(same);
  EXPECT_EQ(held.get(), 2);
  EXPECT_EQ(g_closes, (std::map<int, int>{{1, 1}}));
}

TEST_F(Ownership, ReleaseGivesTheHandleUpUnclosed) {
  int kept = 0;
  {
    Counted owner(5);
    // After release the caller alone answers for the handle. The check behind the scope shows that
    // the owner's destructor did not close 5 either.
    kept = owner.release();
    EXPECT_FALSE(owner);
  }
  EXPECT_EQ(kept, 5);
  EXPECT_TRUE(g_closes.empty());
}

TEST_F(Ownership, ResetClosesTheOldHandleOnlyWhenItChanges) {
  Counted owner(3);
  // If reset closed first and stored afterwards, the owner would be left with a handle that is
  // already closed.
  owner.reset(3);  // the same handle again: still open, still owned
  EXPECT_TRUE(g_closes.empty());
  owner.reset(4);
  EXPECT_EQ(g_closes, (std::map<int, int>{{3, 1}}));
  owner.reset();
  EXPECT_EQ(g_closes, (std::map<int, int>{{3, 1}, {4, 1}}));
  owner.reset();  // nothing held: nothing closed
  EXPECT_EQ(g_closes, (std::map<int, int>{{3, 1}, {4, 1}}));
}

TEST_F(Ownership, CloseAnswersTheSystemsVerdictAndLeavesNothingToCloseAgain) {
  Counted owner(6);
  EXPECT_TRUE(owner.close());
  EXPECT_FALSE(owner);
  EXPECT_FALSE(owner.close()) << "nothing held";
  // The count for 6 is already 1 from the first owner, so this close brings it to 2 and fails, and
  // close() must pass that answer on. The map holding nothing but 6 also shows that closing the
  // empty owner never reached Close, which would have added an entry for 0.
  Counted again(6);  // the system answers a second close of 6 with failure
  EXPECT_FALSE(again.close());
  EXPECT_EQ(g_closes, (std::map<int, int>{{6, 2}}));
}

TEST_F(Ownership, OutClosesWhatWasHeldBeforeTakingANewHandle) {
  Counted owner(8);
  *owner.out() = 9;
  // A function that fills in a handle through a pointer overwrites what was there, so 8 has to be
  // closed before the address is handed out or it would leak. The new 9 is held and not yet
  // closed.
  EXPECT_EQ(g_closes, (std::map<int, int>{{8, 1}}));
  EXPECT_EQ(owner.get(), 9);
}

// The system's own handles: closed when the owner ends, and not before.
TEST(SystemHandles, KernelHandleIsClosedAtTheEndOfItsOwner) {
  // The raw value is kept outside the scope so that the system can be asked about it once the
  // owner is gone.
  HANDLE raw = nullptr;
  {
    tsl::KernelHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    raw = event.get();
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(raw, &flags));
  }
  DWORD flags = 0;
  SetLastError(0);
  // Nothing may open a handle between the end of the scope and this call: the system can give the
  // same value out again, and the query would then succeed for a different object.
  EXPECT_FALSE(GetHandleInformation(raw, &flags));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(SystemHandles, AFileOwnerThatFailedToOpenHoldsNothing) {
  // CreateFileA reports failure with INVALID_HANDLE_VALUE while CreateEventA reports it with null.
  // The file owner must therefore count INVALID_HANDLE_VALUE as holding nothing, and an empty
  // search owner starts from that same value.
  tsl::FileHandle file(CreateFileA("Z:\\no such folder\\no such file", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_FALSE(file);
  EXPECT_EQ(file.get(), INVALID_HANDLE_VALUE);
  tsl::FindHandle search;
  EXPECT_EQ(search.get(), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(search);
}

TEST(SystemHandles, GdiObjectAndMenuAreDestroyedWithTheirOwner) {
  HGDIOBJ rawBrush = nullptr;
  HMENU rawMenu = nullptr;
  {
    tsl::BrushHandle brush(CreateSolidBrush(RGB(1, 2, 3)));
    tsl::MenuHandle menu(CreatePopupMenu());
    ASSERT_TRUE(brush);
    ASSERT_TRUE(menu);
    rawBrush = brush.get();
    rawMenu = menu.get();
    EXPECT_EQ(GetObjectType(rawBrush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_TRUE(IsMenu(rawMenu));
  }
  // GetObjectType answers 0 for a handle that no longer names a GDI object, which is how the
  // deletion shows.
  EXPECT_EQ(GetObjectType(rawBrush), 0u);
  EXPECT_FALSE(IsMenu(rawMenu));
}

TEST(SystemHandles, SelectedObjectPutsTheEarlierObjectBack) {
  tsl::MemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  tsl::PenHandle pen(CreatePen(PS_SOLID, 1, RGB(9, 8, 7)));
  ASSERT_TRUE(pen);
  // The pen found in the new device context is noted first, since that is the one that has to come
  // back.
  const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_PEN);
  {
    // The selection lives in an inner scope, so it ends before the pen's owner does. A pen must
    // not be deleted while it is still selected into a device context.
    tsl::SelectedObject selected(dc.get(), pen.get());
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), before);
}

TEST(SystemHandles, SelectedObjectGivenBackEarlyIsNotGivenBackAgain) {
  tsl::MemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  tsl::PenHandle pen(CreatePen(PS_SOLID, 1, RGB(9, 8, 7)));
  tsl::PenHandle later(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
  ASSERT_TRUE(pen && later);
  const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_PEN);
  {
    tsl::SelectedObject selected(dc.get(), pen.get());
    selected.restore();
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), before);
    // Deleting the pen is safe now; what is selected after the early
    // give-back is the caller's and stays when the scope ends.
    pen.reset();
    // This selection is made past the scope object. If its destructor restored a second time, it
    // would replace this pen with the earlier one.
    SelectObject(dc.get(), later.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), later.get());
  // Locals are destroyed in reverse order, so the later pen goes before the device context. It has
  // to be deselected by hand first.
  SelectObject(dc.get(), before);
}

TEST(SystemHandles, SelectedObjectSwitchedMidwayPutsTheFirstObjectBack) {
  tsl::MemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  tsl::FontHandle plain(CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
  tsl::FontHandle bold(CreateFontA(12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
  ASSERT_TRUE(plain && bold);
  const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_FONT);
  {
    tsl::SelectedObject selected(dc.get(), plain.get());
    // The scope object must remember only what it found at first. The fonts go from the earlier
    // one to plain, bold and plain again; if each select noted the font it replaced, bold would be
    // put back at the end.
    selected.select(bold.get());
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), bold.get());
    selected.select(plain.get());
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), plain.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), before) << "the font found there at first, not one selected between";
}

TEST(SystemHandles, SelectedObjectOfNothingSelectsNothing) {
  tsl::MemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  tsl::BrushHandle brush(CreateSolidBrush(RGB(4, 5, 6)));
  const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_BRUSH);
  {
    // A null object leaves the device context as it is, so there is nothing to undo until a later
    // select brings a real one.
    tsl::SelectedObject none(dc.get(), nullptr);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BRUSH), before);
    // The first real object selected is the one the scope undoes.
    none.select(brush.get());
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BRUSH), brush.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BRUSH), before);
}

TEST(SystemHandles, IconAndCursorAreDestroyedWithTheirOwner) {
  // One bit per pixel makes a row of 32 pixels 4 bytes, so each 32 by 32 mask takes 32 * 4 = 128
  // bytes.
  const BYTE andBits[32 * 4] = {};
  const BYTE xorBits[32 * 4] = {};
  HICON rawIcon = nullptr;
  HCURSOR rawCursor = nullptr;
  {
    tsl::IconHandle icon(CreateIcon(nullptr, 32, 32, 1, 1, andBits, xorBits));
    tsl::CursorHandle cursor(CreateCursor(nullptr, 0, 0, 32, 32, andBits, xorBits));
    ASSERT_TRUE(icon && cursor);
    rawIcon = icon.get();
    rawCursor = cursor.get();
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(rawIcon, &info));
    // GetIconInfo makes new bitmaps for the caller, who has to delete them; the icon's owner knows
    // nothing of them.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
  }
  ICONINFO info = {};
  EXPECT_FALSE(GetIconInfo(rawIcon, &info));
  // GetIconInfo takes cursors as well as icons, so one query serves for both.
  EXPECT_FALSE(GetIconInfo(rawCursor, &info));
}

TEST(SystemHandles, EnhancedMetafileIsDeletedWithItsOwner) {
  HENHMETAFILE raw = nullptr;
  {
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(recorder, nullptr);
    Rectangle(recorder, 0, 0, 10, 10);
    // CloseEnhMetaFile ends the recording device context and gives back the picture, so the
    // recorder needs no owner of its own.
    tsl::EnhMetaFileHandle picture(CloseEnhMetaFile(recorder));
    ASSERT_TRUE(picture);
    raw = picture.get();
    EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_ENHMETAFILE));
  }
  EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(SystemHandles, ImageListIsDestroyedWithItsOwner) {
  HIMAGELIST raw = nullptr;
  {
    tsl::ImageListHandle list(ImageList_Create(16, 16, ILC_COLOR24, 1, 1));
    ASSERT_TRUE(list);
    raw = list.get();
    // The 1 passed for the initial size only reserves room; the list still holds no images.
    EXPECT_EQ(ImageList_GetImageCount(raw), 0);
    EXPECT_TRUE(ImageList_SetImageCount(raw, 2));
    EXPECT_EQ(ImageList_GetImageCount(raw), 2);
  }
  // A destroyed list is no longer one: setting its count fails.
  EXPECT_FALSE(ImageList_SetImageCount(raw, 3));
}

TEST(SystemHandles, AcceleratorTableIsDestroyedWithItsOwner) {
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, VK_F1, 101}};
  HACCEL raw = nullptr;
  {
    tsl::AcceleratorTableHandle table(CreateAcceleratorTableW(keys, 2));
    ASSERT_TRUE(table);
    raw = table.get();
    // With no buffer given, CopyAcceleratorTableW answers the number of entries in the table, so a
    // live table gives 2.
    EXPECT_EQ(CopyAcceleratorTableW(raw, nullptr, 0), 2);
  }
  EXPECT_EQ(CopyAcceleratorTableW(raw, nullptr, 0), 0) << "a destroyed table has no keys to copy";
}

TEST(SystemHandles, MappedViewReadsAsItsContentsAndIsUnmappedWithItsOwner) {
  struct Block {
    int32_t number;
    char text[12];
  };
  // Without a file behind it the mapping is backed by the paging file, and without a name no other
  // process meets it by accident. It is declared outside the inner scope and outlives both views.
  const tsl::KernelHandle mapping(
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block), nullptr));
  ASSERT_TRUE(mapping);
  const void* address = nullptr;
  {
    tsl::MappedView<Block> view(
        static_cast<Block*>(MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, sizeof(Block))));
    ASSERT_TRUE(view);
    address = view.get();
    view->number = 42;
    // A second view of the block sees what the first wrote.
    const tsl::MappedView<const Block> other(
        static_cast<const Block*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, sizeof(Block))));
    ASSERT_TRUE(other);
    // The two views lie at different addresses, so the 42 read through the second one comes from
    // the shared block and not from the same pointer.
    EXPECT_NE(other.get(), view.get());
    EXPECT_EQ(other->number, 42);
  }
  MEMORY_BASIC_INFORMATION info = {};
  // The address is only looked up and never read, because reading from an unmapped view would
  // fault.
  ASSERT_EQ(VirtualQuery(address, &info, sizeof info), sizeof info);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE)) << "the view is unmapped";
}

// Hooks on this thread's own messages: a message posted and taken off the
// queue passes through them.
int g_hookCalls = 0;
// A hook procedure has no parameter for data of its own, so it reaches its owner through this
// pointer. The pointer does not own the hook and must be set before a message passes.
tsl::HookHandle* g_selfRemovingHook = nullptr;

// A WH_GETMESSAGE hook is called when a message is taken from the queue, not when it is posted.
// The WM_APP filter leaves other messages alone, and PM_REMOVE keeps this one from being found
// again by the next call.
void PassAMessageThroughTheQueue() {
  MSG message;
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0));
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
}

LRESULT CALLBACK CountCall(int code, WPARAM wParam, LPARAM lParam) {
  ++g_hookCalls;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// As a key player does after its last key: the hook takes itself out.
LRESULT CALLBACK RemoveSelfOnFirstCall(int code, WPARAM wParam, LPARAM lParam) {
  ++g_hookCalls;
  // The next hook is called while this hook's handle is still valid. The reset comes after it, and
  // the answer is kept to be returned.
  const LRESULT next = CallNextHookEx(g_selfRemovingHook->get(), code, wParam, lParam);
  g_selfRemovingHook->reset();
  return next;
}

// Posting to a thread fails while it has no message queue, so SetUp makes one by peeking. TearDown
// clears the pointer because the owner it named was a local of the finished test.
class Hooks : public ::testing::Test {
 protected:
  void SetUp() override {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, made now
    g_hookCalls = 0;
  }
  void TearDown() override { g_selfRemovingHook = nullptr; }
};

TEST_F(Hooks, HookIsRemovedWithItsOwner) {
  HHOOK raw = nullptr;
  {
    tsl::HookHandle hook(SetWindowsHookExW(WH_GETMESSAGE, CountCall, nullptr, GetCurrentThreadId()));
    ASSERT_TRUE(hook);
    raw = hook.get();
    PassAMessageThroughTheQueue();
    EXPECT_EQ(g_hookCalls, 1);
  }
  PassAMessageThroughTheQueue();
  EXPECT_EQ(g_hookCalls, 1) << "no longer called";
  EXPECT_FALSE(UnhookWindowsHookEx(raw)) << "already removed";
}

TEST_F(Hooks, HookResetFromInsideItsProcedureIsCalledNoMore) {
  tsl::HookHandle hook(SetWindowsHookExW(WH_GETMESSAGE, RemoveSelfOnFirstCall, nullptr, GetCurrentThreadId()));
  ASSERT_TRUE(hook);
  // This has to come before the first message, since the procedure dereferences the pointer.
  g_selfRemovingHook = &hook;
  const HHOOK raw = hook.get();
  PassAMessageThroughTheQueue();
  PassAMessageThroughTheQueue();
  EXPECT_EQ(g_hookCalls, 1);
  EXPECT_FALSE(hook);
  EXPECT_FALSE(UnhookWindowsHookEx(raw)) << "already removed";
}

TEST(SystemHandles, RegistryKeyOpensThroughOut) {
  tsl::RegKey key;
  // The key is written straight into the owner through out(), and the query that follows shows
  // that the stored key is usable.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, key.out()), ERROR_SUCCESS);
  EXPECT_TRUE(key);
  DWORD subkeys = 0;
  EXPECT_EQ(RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
}

// COM counts its initialisations per thread: the first answers S_OK, further ones S_FALSE, and
// each needs its own release. The count here runs 1, 2, 1, 2, 0, and fresh then starts it anew.
// The last check needs a thread on which nothing else has left COM initialised.
TEST(SystemHandles, ComScopeLeavesAThreadAsItFoundIt) {
  {
    tsl::ComScope outer;
    ASSERT_TRUE(outer.ok());
    {
      // A nested scope on the same thread uses COM as it is and gives back
      // only its own count.
      tsl::ComScope inner;
      EXPECT_TRUE(inner.ok());
      EXPECT_EQ(inner.result(), S_FALSE);
    }
    // Still initialised: a further scope finds COM there.
    tsl::ComScope again;
    EXPECT_EQ(again.result(), S_FALSE);
  }
  // All scopes ended: COM is gone from the thread, so the next one starts it.
  tsl::ComScope fresh;
  EXPECT_EQ(fresh.result(), S_OK);
}

}  // namespace
