// Pages of the browser engine's frames layout in the property-sheet host:
// a frame's name and contents, its border with the frame's size and the
// holding frameset's borders, and a target's inclusion in browser builds.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "host/engine/frameset_layout.h"
#include "host/pages/prop_resource.h"
#include "prop_page_host.h"

namespace {

// Kept in globals because the table's hook is a plain function pointer that cannot carry the
// fixture.
int g_switches = 0;
ModuleEntry* g_switchedTo = nullptr;
// Stands in for the host's switch: it notes the new owner and leaves the frame's properties as
// they are.
void TSL_API CountSwitch(HWND, RecordNode*, ModuleEntry* owner) {
  ++g_switches;
  g_switchedTo = owner;
}

class FramePages : public proptest::PageHost {
 public:
  void SetUp() override {
    // The base fixture comes first, before its table is changed. The globals outlive a test and so
    // are reset for each one.
    PageHost::SetUp();
    Table().SwitchProperties = CountSwitch;
    g_switches = 0;
    g_switchedTo = nullptr;
  }
  // The engine's layout of an external page beside the content pane.
  RecordNode* Layout(int percent) {
    // Names the proc for the new frame, item 3 of modbase, and its share in percent. The frame
    // made from it is the frameset's first child.
    LayoutRequest request{MODULE_MODBASE, 3, 0, percent, nullptr, nullptr};
    ModuleEntry* engine = Table().GetModulePntr(MODULE_MODBASE, 7);
    return reinterpret_cast<RecordNode*>(engine->proc(0, EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  }
  // Without a request the engine returns a single frame, with no frameset around it.
  RecordNode* SingleFrame() {
    ModuleEntry* engine = Table().GetModulePntr(MODULE_MODBASE, 7);
    return reinterpret_cast<RecordNode*>(engine->proc(0, EXTM_CREATESETTINGS, 0, 0));
  }
  std::vector<std::string> ListTexts(int id) {
    std::vector<std::string> texts;
    for (LRESULT i = 0, n = SendMessageA(Control(id), LB_GETCOUNT, 0, 0); i < n; ++i) {
      // LB_GETTEXT takes no buffer size, so entries have to stay below 512 characters.
      char text[512] = "";
      SendMessageA(Control(id), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      texts.push_back(text);
    }
    return texts;
  }
  void Pick(int id, int index) {
    SendMessageA(Control(id), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // LB_SETCURSEL does not notify the parent, so the notification a user's click would cause is
    // sent by hand. Pumping afterwards lets work the page has posted take place.
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Control(id)));
    tsltest::PumpPendingMessages();
  }
};

TEST_F(FramePages, FrameNamesItsContentsAndSwitchesToTheChosenProc) {
  RecordNode* frameset = Layout(25);
  ASSERT_NE(frameset, nullptr);
  ASSERT_EQ(frameset->type, REC_FRAMESET);
  RecordNode* external = frameset->child;
  ASSERT_EQ(RecordData<FrameData>(external)->item, 3);
  const std::vector<unsigned char> before = Snapshot(external);
  Open(external);
  // Every frame-content proc is offered; the frame's own is chosen.
  const std::vector<std::string> procs = ListTexts(IDC_FRAME_CONTAINS);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs[0], "<<content>>");
  const int chosen = static_cast<int>(SendMessageA(Control(IDC_FRAME_CONTAINS), LB_GETCURSEL, 0, 0));
  // With nothing selected LB_GETCURSEL gives -1, which the cast below would turn into a huge
  // index.
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(procs[static_cast<size_t>(chosen)], "External HTML page");
  EXPECT_EQ(proptest::g_calls.dirty, 0);
  // An empty change means that opening the page must leave the frame byte for byte as it was.
  ExpectChangedOnly(external, before, [](RecordNode*) {});

  ChangedPosts();
  // The name is stored while it is typed, without Apply.
  Type(IDC_FRAME_NAME, "banner");
  EXPECT_STREQ(RecordData<FrameData>(external)->name, "banner");
  EXPECT_GE(ChangedPosts(), 1u);

  proptest::g_calls.frameUpdates = 0;
  // Entry 0 is the content pane. The frame goes from item 3 to 2, its order follows the new
  // contents, and the hook is called once with the new proc.
  Pick(IDC_FRAME_CONTAINS, 0);
  EXPECT_EQ(RecordData<FrameData>(external)->module, MODULE_MODBASE);
  EXPECT_EQ(RecordData<FrameData>(external)->item, 2);
  EXPECT_EQ(external->order, 400);
  EXPECT_EQ(g_switches, 1);
  ASSERT_NE(g_switchedTo, nullptr);
  EXPECT_EQ(g_switchedTo->procId, 2);
  EXPECT_GE(proptest::g_calls.frameUpdates, 1);
  // Choosing the proc the frame has already is no change.
  Pick(IDC_FRAME_CONTAINS, 0);
  EXPECT_EQ(g_switches, 1);
  Screenshot("page_frame.bmp");
}

// One page edits three records: scrolling and fixed position go to the border, the size to its
// frame, and hiding the borders to the frameset that holds them.
TEST_F(FramePages, BorderPageSetsTheBorderTheFrameAndTheHoldingFrameset) {
  RecordNode* frameset = Layout(30);
  RecordNode* frame = frameset->child;
  RecordNode* border = Property(frame, REC_FRAME_BORDER);
  ASSERT_NE(border, nullptr);
  RecordData<FrameBorderData>(border)->attr |= 0x8;  // a bit the page does not show
  // Taken after the additional bit is set, so the bit belongs to the state that has to survive.
  const auto borderBefore = Snapshot(border), frameBefore = Snapshot(frame), setBefore = Snapshot(frameset);
  Open(border);
  EXPECT_TRUE(Checked(IDC_BORDER_RESIZABLE));
  EXPECT_TRUE(Checked(IDC_BORDER_SCROLL_AUTO));
  EXPECT_TRUE(IsWindowEnabled(Control(IDC_BORDER_HIDDEN)));
  EXPECT_EQ(Text(IDC_BORDER_HORZ), "1");
  EXPECT_EQ(Text(IDC_BORDER_FIX_HORZ), "Fix hori&zontal at");  // spelt right, its key still z

  // The box starts checked, so this click clears it.
  Click(IDC_BORDER_RESIZABLE);
  Click(IDC_BORDER_SCROLL_NEVER);
  Click(IDC_BORDER_FIX_HORZ);
  Type(IDC_BORDER_HORZ, "12");
  Click(IDC_BORDER_FIX_SIZE);
  // The frame stands beside the content pane, so its fixed size is stored as a width.
  Type(IDC_BORDER_SIZE, "200");
  Click(IDC_BORDER_HIDDEN);
  Screenshot("page_border.bmp");
  // All three records are compared in the same callback, so a single apply must have stored them
  // together.
  ApplyStoresOnce([&] {
    ExpectChangedOnly(border, borderBefore, [](RecordNode* r) {
      auto* d = RecordData<FrameBorderData>(r);
      // Written out in full: the hidden bit 0x8 stays, the resizable and automatic scrolling bits
      // are gone.
      d->attr = 0x8 | BORDER_SCROLL_NEVER | BORDER_FIXED_HORZ;
      d->horz = 12;
    });
    ExpectChangedOnly(frame, frameBefore, [](RecordNode* r) {
      RecordData<FrameData>(r)->attr |= FRAME_FIXED_WIDTH;
      RecordData<FrameData>(r)->width = 200;
    });
    ExpectChangedOnly(frameset, setBefore, [](RecordNode* r) { RecordData<FramesetData>(r)->attr |= FRAMESET_NO_BORDERS; });
  });
}

// A single frame has no frameset to store the choice in, so its box is disabled and unchecked.
TEST_F(FramePages, TheOutermostFramesBorderCannotHideAFrameset) {
  RecordNode* frame = SingleFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->flags & RECORD_FIXED, static_cast<uint32_t>(RECORD_FIXED));
  RecordNode* border = Property(frame, REC_FRAME_BORDER);
  Open(border);
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_BORDER_HIDDEN)));
  EXPECT_FALSE(Checked(IDC_BORDER_HIDDEN));
  Click(IDC_BORDER_SCROLL_ALWAYS);
  EXPECT_TRUE(Apply());
  // The scroll choices exclude each other: the new one replaces automatic, while the resizable bit
  // stays.
  EXPECT_EQ(RecordData<FrameBorderData>(border)->attr, static_cast<uint32_t>(BORDER_RESIZABLE | BORDER_SCROLL_ALWAYS));
}

// Unlike the border page, this one does not keep bits it does not show: 0x100 is gone after the
// first Apply.
TEST_F(FramePages, TargetInclusionKeepsOnlyItsBit) {
  RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
  RecordNode* target = Child(global, REC_TARGETS)->child;
  ASSERT_NE(target, nullptr);
  RecordNode* settings = Child(target, REC_FRAMETARGET);
  ASSERT_NE(settings, nullptr);
  // The pointer is used across both applies, so the page must store into the same record.
  auto* data = RecordData<FrameTargetData>(settings);
  data->attr = FRAMETARGET_INCLUDED | 0x100;
  Open(settings);
  EXPECT_TRUE(Checked(IDC_FRAMETARGET_INCLUDE));
  Click(IDC_FRAMETARGET_INCLUDE);
  EXPECT_TRUE(Apply());
  EXPECT_EQ(data->attr, 0u);
  // The page stays open after Apply, and a second change has to be stored just like the first.
  Click(IDC_FRAMETARGET_INCLUDE);
  EXPECT_TRUE(Apply());
  EXPECT_EQ(data->attr, uint32_t{FRAMETARGET_INCLUDED});
  Screenshot("page_frametarget.bmp");
}

}  // namespace
