/*
 * Drives the image map editor's window as a user would, with commands, mouse and key messages, and
 * checks the hotspot list, the notifications to the host, the message boxes, the painted pixels
 * and the saved page. One host window serves the whole suite, while each test gets its own folder
 * with a picture, its own registry and its own script of answers. A test opens the editor, loads a
 * picture, then draws through picture coordinates that are turned into client points with the
 * editor's current zoom and scroll. Commands are sent, so their results come back at once, and the
 * message queue is pumped afterwards for paints and posted commands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/helpdata/color_text.h"
#include "common/imaging/hotspot.h"
#include "common/controls/hotspot_editor.h"
#include "common/imaging/image_files.h"
#include "common/helpdata/image_map_page.h"
#include "common/resource_ids.h"
#include "common/settings/settings.h"
#include "common/tests/support/message_box_script.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"

namespace {

constexpr int kFrameId = 300;
constexpr int kPictureWidth = 100, kPictureHeight = 80;
constexpr COLORREF kPictureColor = RGB(0, 128, 255);

// A 24-bit picture of one colour.
std::string PictureBytes(int width, int height, COLORREF color) {
  // Bitmap rows are padded to a multiple of 4 bytes: a width of 100 needs exactly 300, while a
  // width of 101 needs 303 and gets 304.
  const int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + stride * height;
  info.biSize = sizeof info;
  info.biWidth = width;
  // A positive height means the rows run from the bottom up; with one colour throughout, the order
  // makes no difference here.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  std::string row(stride, '\0');
  for (int x = 0; x < width; ++x) {
    // A 24-bit bitmap stores each pixel as blue, green, red, the reverse of the RGB macro's
    // argument order.
    row[3 * x] = static_cast<char>(GetBValue(color));
    row[3 * x + 1] = static_cast<char>(GetGValue(color));
    row[3 * x + 2] = static_cast<char>(GetRValue(color));
  }
  for (int y = 0; y < height; ++y) bytes += row;
  return bytes;
}

// Holds the windows and surroundings of one test. The ASSERT macros inside the helpers leave just
// the helper, so a failed OpenEditor does not by itself stop the test that called it.
class HotspotEditor : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    StartImageKit();
    // The editor's frame is created by class name, so its window classes must be registered before
    // any OpenEditor call.
    ASSERT_TRUE(RegisterShedClasses(instance));
    host_ = new tsltest::TestWindow(420, 320);
  }
  static void TearDownTestSuite() {
    delete host_;
    UnregisterShedClasses(GetModuleHandleA(nullptr));
    StopImageKit();
  }

  void SetUp() override {
    // The editor reads and writes its Options values: give it a registry
    // of its own.
    registry_ = std::make_unique<tsltest::PrivateUserRegistry>();
    ASSERT_TRUE(registry_->active());
    boxes_ = std::make_unique<tsltest::MessageBoxScript>(IDYES);
    // The host outlives the single test, so what an earlier test left in it is cleared before
    // recording starts again.
    host_->Reset();
    host_->Record({WM_COMMAND});
    picture_ = dir_.file("logo.bmp");
    // The page has the picture's name with another extension, which is the path the editor works
    // out for its map; the file does not exist until a test saves or writes it.
    page_ = dir_.file("logo.htm");
    ASSERT_TRUE(tsltest::WriteFileBytes(picture_,
                                        PictureBytes(kPictureWidth, kPictureHeight, kPictureColor)));
  }
  void TearDown() override {
    // The editor goes first, while the private registry and the message box script are still in
    // place for whatever its closing reads, writes or asks.
    CloseEditor();
    boxes_.reset();
    registry_.reset();
  }

  // Creates the editor as a visible child of the host and picks up its parts. No picture is loaded
  // yet.
  void OpenEditor() {
    frame_ = CreateWindowExA(0, SHED_IMAGE_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 400, 300,
                             host_->hwnd(),
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFrameId)),
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(frame_);
    canvas_ = GetDlgItem(frame_, kShedCanvasId);
    toolbar_ = GetDlgItem(frame_, kShedToolbarId);
    ASSERT_TRUE(canvas_);
    ASSERT_TRUE(toolbar_);
    // The frame keeps the pointer to its state in its window data at offset 0. The tests read and
    // even set fields through it, and it must not be used once the frame is destroyed.
    editor_ = reinterpret_cast<ShedEditor*>(GetWindowLongPtrA(frame_, 0));
    SetForegroundWindow(host_->hwnd());
    Pump();
  }
  // Can be called twice: a test may close the editor itself and TearDown calls this again, which
  // then finds no frame.
  void CloseEditor() {
    if (frame_) DestroyWindow(frame_);
    frame_ = canvas_ = toolbar_ = nullptr;
    editor_ = nullptr;
    // Pump() is not used here because canvas_ is null by now, and RedrawWindow with a null window
    // would redraw the desktop.
    tsltest::PumpPendingMessages();
  }
  void Load(const std::string& path) {
    SendMessageA(frame_, SHEDIMAGEM_LOADFILE, 0, reinterpret_cast<LPARAM>(path.c_str()));
    Pump();
  }
  // Brings the screen up to date before pixels are read: the canvas is repainted at once, then the
  // waiting messages, posted commands among them, are handled.
  void Pump() {
    UpdateWindow(host_->hwnd());
    RedrawWindow(canvas_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    tsltest::PumpPendingMessages();
  }
  // Sends the command as a menu would, with a zero notification code, and returns the editor's
  // answer. Save and the close question answer 1 for done or may close, and 0 for failed or must
  // stay open.
  LRESULT Command(UINT command) {
    const LRESULT result = SendMessageA(frame_, WM_COMMAND, command, 0);
    Pump();
    return result;
  }

  // The client point of the canvas that shows picture pixel (x, y).
  POINT At(int x, int y) {
    // At zoom 4 with no scrolling, picture column 10 lies 40 client pixels right of centreX. The
    // result holds just for the zoom and scroll of this moment, so it is worked out anew for each
    // action.
    return {editor_->centreX + (x - editor_->scrollX) * editor_->zoom,
            editor_->centreY + (y - editor_->scrollY) * editor_->zoom};
  }
  void Mouse(UINT message, POINT p, WPARAM keys = 0) {
    // The message goes straight to the canvas, so the real cursor stays where it is and the point
    // need not be visible on screen.
    SendMessageA(canvas_, message, keys, MAKELPARAM(p.x, p.y));
  }
  void Drag(POINT from, POINT to) {
    Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    // A stop half-way makes the drag arrive in two steps, so code that adds up movements from one
    // message to the next is exercised too.
    Mouse(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to);
    Pump();
  }

  RecordNode* Selection() {
    // Starts from an address that is neither null nor a record: if the editor leaves the variable
    // unwritten, a test that expects no selection fails instead of passing by chance.
    RecordNode* selection = reinterpret_cast<RecordNode*>(1);
    SendMessageA(frame_, SHEDIMAGEM_GETSELECTION, 0, reinterpret_cast<LPARAM>(&selection));
    return selection;
  }
  // Flattens the points in use to x, y, x, y, so that a whole shape can be compared in one line.
  // Rectangles and circles give four numbers, their two corners.
  static std::vector<int> Coordinates(const RecordNode* r) {
    std::vector<int> coords;
    const HotspotData* h = HotspotOf(r);
    for (int i = 0; i < h->pointCount; ++i) {
      coords.push_back(h->points[i].x);
      coords.push_back(h->points[i].y);
    }
    return coords;
  }
  // What the host heard since the last call, without the focus codes.
  std::vector<WORD> SelectionNotifications() {
    std::vector<WORD> codes;
    for (const tsltest::RecordedMessage& m : host_->TakeMessages()) {
      // A control's notification carries its id in the low word of wParam and the code in the high
      // word. Focus codes are left out because they depend on which window is active.
      const WORD code = HIWORD(m.wParam);
      if (LOWORD(m.wParam) == kFrameId && code != SHEDN_SETFOCUS && code != SHEDN_KILLFOCUS)
        codes.push_back(code);
    }
    return codes;
  }
  int Count() {
    int count = 0;
    // Counts by walking the editor's own list, so it sees the hotspots whether or not one is
    // selected.
    for (RecordNode* r = editor_->hotspots; r; r = r->next) ++count;
    return count;
  }
  bool ButtonEnabled(UINT command) {
    return SendMessageA(toolbar_, TB_ISBUTTONENABLED, command, 0) != 0;
  }
  bool ButtonChecked(UINT command) {
    return SendMessageA(toolbar_, TB_ISBUTTONCHECKED, command, 0) != 0;
  }
  COLORREF CanvasPixel(POINT p) {
    const tsl::WindowDc dc(canvas_);
    // Reads what is really on the screen, so the canvas must be visible and painted; Pump() sees
    // to the painting.
    return GetPixel(dc.get(), p.x, p.y);
  }
  void DrawRect(int x1, int y1, int x2, int y2) {
    // The tool has to be chosen before each rectangle, because the editor goes back to select mode
    // after one shape.
    Command(SHED_CMD_RECT);
    Drag(At(x1, y1), At(x2, y2));
  }

  tsltest::TempDir dir_;
  std::string picture_, page_;
  static inline tsltest::TestWindow* host_ = nullptr;
  HWND frame_ = nullptr, canvas_ = nullptr, toolbar_ = nullptr;
  ShedEditor* editor_ = nullptr;
  std::unique_ptr<tsltest::MessageBoxScript> boxes_;
  std::unique_ptr<tsltest::PrivateUserRegistry> registry_;
};

TEST_F(HotspotEditor, LoadingAPictureEnablesTheDrawingTools) {
  OpenEditor();
  EXPECT_FALSE(ButtonEnabled(SHED_CMD_SAVE));
  Load(picture_);
  ASSERT_TRUE(editor_->pictureLoaded);
  for (UINT command : {SHED_CMD_SAVE, SHED_CMD_RECT, SHED_CMD_CIRCLE, SHED_CMD_POLYGON})
    EXPECT_TRUE(ButtonEnabled(command)) << command;
  EXPECT_TRUE(ButtonChecked(SHED_CMD_SELECT));
  EXPECT_TRUE(ButtonChecked(SHED_CMD_GRID));
  EXPECT_TRUE(ButtonChecked(SHED_CMD_HANDLES));
  EXPECT_STRCASEEQ(page_.c_str(), editor_->mapPath);
  // Pixel (50, 40) is the middle of the picture, well away from its edges, and no hotspot has been
  // drawn over it.
  EXPECT_EQ(kPictureColor, CanvasPixel(At(50, 40)));
  // A load that fails also drops the picture loaded before, and the drawing tools go grey again.
  Load(dir_.file("missing.bmp"));
  EXPECT_FALSE(editor_->pictureLoaded);
  EXPECT_FALSE(ButtonEnabled(SHED_CMD_RECT));
}

// The flat toolbar lets its parent paint what lies under it: beside its
// buttons it shows the button face, never an unpainted band.
TEST_F(HotspotEditor, ToolbarShowsTheButtonFaceBehindItsButtons) {
  OpenEditor();
  Load(picture_);
  RedrawWindow(frame_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::PumpPendingMessages();
  tsltest::SaveScreenshotAfterPaint(frame_, "hotspot_editor_toolbar.bmp");
  const int count = static_cast<int>(SendMessageA(toolbar_, TB_BUTTONCOUNT, 0, 0));
  ASSERT_GT(count, 1);
  RECT last = {}, client = {};
  ASSERT_TRUE(SendMessageA(toolbar_, TB_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last)));
  GetClientRect(toolbar_, &client);
  // The first sample lies 10 pixels right of the last button, so there must be more than 20 pixels
  // of bare toolbar for it to miss both the button and the edge.
  ASSERT_GT(client.right, last.right + 20);
  const POINT samples[] = {{last.right + 10, client.bottom / 2},
                           {client.right - 2, 1},
                           {client.right - 2, client.bottom - 2}};
  // Taken after the screenshot's paint, so the samples read the finished toolbar.
  const tsl::WindowDc dc(toolbar_);
  for (const POINT& p : samples)
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(dc.get(), p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(HotspotEditor, DrawMoveAndResizeARectangleWithTheMouse) {
  OpenEditor();
  Load(picture_);
  DrawRect(10, 10, 40, 30);
  RecordNode* rect = Selection();
  ASSERT_TRUE(rect);
  EXPECT_EQ(kShapeRect, HotspotOf(rect)->shape);
  EXPECT_EQ((std::vector<int>{10, 10, 40, 30}), Coordinates(rect));
  EXPECT_TRUE(ButtonChecked(SHED_CMD_SELECT));
  EXPECT_FALSE(ButtonChecked(SHED_CMD_RECT));
  EXPECT_TRUE(editor_->modified);
  EXPECT_TRUE(ButtonEnabled(SHED_CMD_DELETE));
  // The selection is drawn in the selected colour.
  EXPECT_EQ(kShedDefaultSelectedColor, CanvasPixel(At(25, 10)));
  tsltest::SaveScreenshotAfterPaint(frame_, "hotspot_editor_drawn.bmp");

  // The grip moves by (10, 5), and both corners move by the same amount, from 10,10,40,30 to
  // 20,15,50,35.
  Drag(At(20, 20), At(30, 25));  // the body
  EXPECT_EQ((std::vector<int>{20, 15, 50, 35}), Coordinates(rect));
  Drag(At(50, 35), At(70, 60));  // the bottom-right handle
  EXPECT_EQ((std::vector<int>{20, 15, 70, 60}), Coordinates(rect));
  // The move asks for (54, 39), but the right side can go just 30 further to 100 and the bottom 20
  // further to 80. The size of 50 by 45 is kept, which puts the top-left corner at (50, 35).
  Drag(At(45, 40), At(99, 79));  // the body stops at the picture's edges
  EXPECT_EQ((std::vector<int>{50, 35, 100, 80}), Coordinates(rect));
  // The fixed corner is (100, 80), so the dragged one ends at (97, 77) although the cursor goes on
  // to (99, 79).
  Drag(At(50, 35), At(99, 79));  // the top-left handle stops 3 pixels from the other sides
  EXPECT_EQ((std::vector<int>{97, 77, 100, 80}), Coordinates(rect));
  tsltest::SaveScreenshotAfterPaint(frame_, "hotspot_editor_moved.bmp");

  ASSERT_EQ(1, Command(SHED_CMD_SAVE));
  EXPECT_FALSE(editor_->modified);
  // Receives a list of its own, separate from the editor's, which the test has to delete at the
  // end.
  RecordNode* read = nullptr;
  char picture[MAX_PATH] = {};
  ASSERT_EQ(1, ReadImageMapPage(page_.c_str(), &read, picture));
  ASSERT_TRUE(read);
  EXPECT_EQ((std::vector<int>{97, 77, 100, 80}), Coordinates(read));
  EXPECT_STRCASEEQ(picture_.c_str(), picture);
  DeleteAllFromLinkedList(&read);
}

TEST_F(HotspotEditor, DrawCirclesAndPolygons) {
  OpenEditor();
  Load(picture_);
  Command(SHED_CMD_CIRCLE);
  // The cursor moves 10 across and 5 down. The longer distance sets the side, so the box is 10 by
  // 10 and ends at (60, 50), not at (60, 45).
  Drag(At(50, 40), At(60, 45));
  RecordNode* circle = Selection();
  ASSERT_TRUE(circle);
  EXPECT_EQ(kShapeCircle, HotspotOf(circle)->shape);
  EXPECT_EQ((std::vector<int>{50, 40, 60, 50}), Coordinates(circle));

  Command(SHED_CMD_POLYGON);
  for (POINT p : {POINT{5, 5}, POINT{30, 5}, POINT{20, 30}}) {
    // Each press adds a vertex and the release changes nothing, so a polygon is built over several
    // clicks.
    Mouse(WM_LBUTTONDOWN, At(p.x, p.y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, At(p.x, p.y));
  }
  // The right button closes the polygon without adding a point: the result has the three clicked
  // vertices and no fourth.
  Mouse(WM_RBUTTONDOWN, At(20, 30), MK_RBUTTON);
  Pump();
  RecordNode* polygon = Selection();
  ASSERT_NE(circle, polygon);
  EXPECT_EQ(kShapePolygon, HotspotOf(polygon)->shape);
  EXPECT_EQ((std::vector<int>{5, 5, 30, 5, 20, 30}), Coordinates(polygon));
  EXPECT_TRUE(ButtonChecked(SHED_CMD_SELECT));
  tsltest::SaveScreenshotAfterPaint(frame_, "hotspot_editor_shapes.bmp");

  // Two clicks make no polygon; the sixteenth click finishes one.
  Command(SHED_CMD_POLYGON);
  // Two vertices enclose no area, so the right click throws the shape away. The count stays at 2,
  // the circle and the first polygon, and the tool still goes back to select.
  Mouse(WM_LBUTTONDOWN, At(1, 1), MK_LBUTTON);
  Mouse(WM_LBUTTONDOWN, At(9, 1), MK_LBUTTON);
  Mouse(WM_RBUTTONDOWN, At(9, 1), MK_RBUTTON);
  EXPECT_EQ(2, Count());
  EXPECT_EQ(SHED_MODE_SELECT, editor_->mode);
  Command(SHED_CMD_POLYGON);
  // Sixteen points at x from 0 to 90, with y going between 0 and 70, all lie inside the 100 by 80
  // picture. No right click follows, so it is the full point array that ends the shape.
  for (int i = 0; i < kMaxHotspotPoints; ++i) Mouse(WM_LBUTTONDOWN, At(i * 6, (i % 2) * 70), MK_LBUTTON);
  EXPECT_EQ(3, Count());
  EXPECT_EQ(kMaxHotspotPoints, HotspotOf(Selection())->pointCount);
  EXPECT_EQ(SHED_MODE_SELECT, editor_->mode);

  // A rectangle under 4 pixels is dropped, and the tool still returns to select.
  DrawRect(60, 60, 62, 70);
  // The rectangle is 2 pixels wide and 10 high, so one short side is enough to have it dropped.
  EXPECT_EQ(3, Count());
  EXPECT_EQ(SHED_MODE_SELECT, editor_->mode);
  EXPECT_TRUE(ButtonChecked(SHED_CMD_SELECT));
}

TEST_F(HotspotEditor, ClicksAndArrowKeysChooseTheSelection) {
  OpenEditor();
  Load(picture_);
  DrawRect(10, 10, 40, 30);
  RecordNode* first = Selection();
  DrawRect(50, 40, 90, 70);
  RecordNode* second = Selection();
  // Throws away the codes sent while drawing, so that the next call reports the click alone.
  SelectionNotifications();
  // The rectangles do not overlap, so the click can mean just the first one. Selecting it reorders
  // the list from first, second to second, first.
  Mouse(WM_LBUTTONDOWN, At(20, 20), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, At(20, 20));
  EXPECT_EQ(first, Selection());
  EXPECT_EQ(first, editor_->hotspots->next);  // the selection moves to the end
  EXPECT_EQ(std::vector<WORD>{SHEDN_SELCHANGE}, SelectionNotifications());
  // The point lies between the first rectangle's corner at (40, 30) and the second's at (50, 40),
  // so it hits neither and clears the selection.
  Mouse(WM_LBUTTONDOWN, At(45, 35), MK_LBUTTON);  // empty space
  EXPECT_EQ(nullptr, Selection());
  EXPECT_FALSE(ButtonEnabled(SHED_CMD_DELETE));
  // Asked without a message, the canvas claims no keys. When the dialog code passes it the arrow
  // key's message it wants the key, since otherwise the dialog would use the arrows to move the
  // focus.
  EXPECT_EQ(DLGC_STATIC, SendMessageA(canvas_, WM_GETDLGCODE, 0, 0));
  MSG key = {canvas_, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
  EXPECT_EQ(DLGC_STATIC | DLGC_WANTALLKEYS,
            SendMessageA(canvas_, WM_GETDLGCODE, VK_DOWN, reinterpret_cast<LPARAM>(&key)));
  // With nothing selected, down takes the head of the list, which is the second rectangle since
  // the click above moved the first one behind it. Right then goes on to the first.
  SendMessageA(canvas_, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(second, Selection());
  SendMessageA(canvas_, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(first, Selection());
}

TEST_F(HotspotEditor, DeleteAsksAndSelectsTheNextHotspot) {
  OpenEditor();
  Load(picture_);
  DrawRect(10, 10, 40, 30);
  DrawRect(50, 40, 90, 70);
  RecordNode* second = Selection();
  Mouse(WM_LBUTTONDOWN, At(20, 20), MK_LBUTTON);  // select the first: it moves behind the second
  Mouse(WM_LBUTTONUP, At(20, 20));
  // Clears the codes so far. The list checked at the end therefore covers both delete attempts,
  // and shows that the one answered No notifies nothing.
  SelectionNotifications();
  boxes_->AnswerQuestionsWith(IDNO);
  Command(SHED_CMD_DELETE);
  EXPECT_EQ(2, Count());
  ASSERT_EQ(1u, boxes_->shown().size());
  EXPECT_EQ("Do you wish to remove the selected map?", boxes_->shown()[0].text);
  EXPECT_EQ("Please confirm", boxes_->shown()[0].caption);
  // The masks keep the buttons and the icon and leave out other flags, such as the default button.
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION),
            boxes_->shown()[0].type & (MB_TYPEMASK | MB_ICONMASK));
  boxes_->AnswerQuestionsWith(IDYES);
  SendMessageA(canvas_, WM_KEYDOWN, VK_DELETE, 0);  // posts the delete command
  // The key press just posts the command, so the question and the deletion happen while the queue
  // is pumped; counting before that would still find 2.
  Pump();
  EXPECT_EQ(1, Count());
  // The deleted record was the last in the list, so the choice of the next one comes round to the
  // second rectangle.
  EXPECT_EQ(second, Selection());
  // The host hears of the deletion before the selection changes.
  EXPECT_EQ((std::vector<WORD>{SHEDN_DELETING, SHEDN_SELCHANGE}), SelectionNotifications());
  EXPECT_TRUE(editor_->modified);
}

TEST_F(HotspotEditor, SavedPageIsReadBackWhenThePictureIsLoadedAgain) {
  OpenEditor();
  Load(picture_);
  DrawRect(10, 10, 40, 30);
  Command(SHED_CMD_CIRCLE);
  Drag(At(50, 40), At(60, 45));
  ASSERT_EQ(1, Command(SHED_CMD_SAVE));
  // Loading the picture again replaces the list with what the page beside it holds. The order of
  // drawing is kept, so the rectangle is at the head, and nothing is selected.
  Load(picture_);
  ASSERT_EQ(2, Count());
  EXPECT_EQ(nullptr, Selection());
  EXPECT_EQ((std::vector<int>{10, 10, 40, 30}), Coordinates(editor_->hotspots));
  Load(page_);  // the page names its picture
  EXPECT_TRUE(editor_->pictureLoaded);
  EXPECT_STRCASEEQ(picture_.c_str(), editor_->picturePath);
  EXPECT_EQ(2, Count());
}

TEST_F(HotspotEditor, FailedSaveReportsAndStaysModified) {
  OpenEditor();
  Load(picture_);
  DrawRect(10, 10, 40, 30);
  ASSERT_EQ(1, Command(SHED_CMD_SAVE));
  // Keeps the page with its single rectangle, to prove later that the failed save of two left its
  // bytes alone.
  const std::string saved = tsltest::ReadFileBytes(page_);
  DrawRect(50, 40, 90, 70);
  // A share mode of 0 keeps others from opening the file while this handle lives, so the save
  // cannot write to it.
  tsl::FileHandle lock(CreateFileA(page_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(lock);
  boxes_->Forget();
  EXPECT_EQ(0, Command(SHED_CMD_SAVE));
  // The lock has to go before the page is read back below, as it would shut out the test's own
  // reading too.
  lock.reset();
  ASSERT_EQ(1u, boxes_->shown().size());
  EXPECT_EQ("Can't write to \"" + page_ + "\"", boxes_->shown()[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes_->shown()[0].type & MB_ICONMASK);
  EXPECT_TRUE(editor_->modified);
  EXPECT_EQ(saved, tsltest::ReadFileBytes(page_));
}

// A save writes the whole page anew: a page beside the picture that holds
// more than its map (the author's own page of that name) or that is cut
// short is named when the picture loads and is never written over.
TEST_F(HotspotEditor, APageThatIsNotTheMapAloneIsNamedAndNeverWrittenOver) {
  // One page that must survive, with the message that loading the picture beside it has to show.
  struct Case {
    const char* name;
    std::string page;
    std::string message;
  };
  const Case cases[] = {
      {"the author's own page",
       "<html><body><h1>Our logo</h1>\r\n<img src=\"banner.bmp\" />\r\n<p>Call us.</p></body></html>\r\n",
       "\"" + page_ + "\" holds more than an image map, and a save would lose it; the page is left as it is"},
      {"a map page cut short",
       "<html><body><img src=\"logo.bmp\" usemap=\"#Tessaline\" />\r\n<map name=\"#Tessaline\">\r\n"
       "<area shape=\"rect\" coords=\"1,2,30,40\" href=\"a.htm\" />\r\n",
       "Can't read the hotspots of \"" + page_ + "\" whole; the page is left as it is"},
  };
  // One editor serves both cases. It is still modified when the second case loads, so the single
  // box expected there also shows that loading does not ask about unsaved changes.
  OpenEditor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tsltest::WriteFileBytes(page_, c.page));
    boxes_->Forget();
    Load(picture_);
    ASSERT_EQ(1u, boxes_->shown().size());
    EXPECT_EQ(c.message, boxes_->shown()[0].text);
    // The page is refused, but its picture is loaded all the same and can be drawn on.
    EXPECT_TRUE(editor_->pictureLoaded);
    EXPECT_STRCASEEQ(picture_.c_str(), editor_->picturePath);
    DrawRect(10, 10, 40, 30);
    boxes_->Forget();
    EXPECT_EQ(0, Command(SHED_CMD_SAVE));
    ASSERT_EQ(1u, boxes_->shown().size());
    EXPECT_EQ("Can't write to \"" + page_ + "\"", boxes_->shown()[0].text);
    EXPECT_TRUE(editor_->modified);
    // Closing with Yes to the question saves no more than Save did.
    EXPECT_EQ(0, Command(SHED_CMD_CAN_CLOSE));
    // Byte for byte the same after a load, a failed save and a close answered with Yes.
    EXPECT_EQ(c.page, tsltest::ReadFileBytes(page_));
  }
}

TEST_F(HotspotEditor, CloseQuestionOnlyWhenModified) {
  OpenEditor();
  Load(picture_);
  EXPECT_EQ(1, Command(SHED_CMD_CAN_CLOSE));
  EXPECT_TRUE(boxes_->shown().empty());
  DrawRect(10, 10, 40, 30);
  // Cancel keeps the editor open, No lets it close without saving, and Yes saves first. The
  // changes stay unsaved through the first two answers, so the question comes up each time.
  boxes_->AnswerQuestionsWith(IDCANCEL);
  EXPECT_EQ(0, Command(SHED_CMD_CAN_CLOSE));
  ASSERT_EQ(1u, boxes_->shown().size());
  EXPECT_EQ("Do you wish to save the changes to the image map?", boxes_->shown()[0].text);
  boxes_->AnswerQuestionsWith(IDNO);
  EXPECT_EQ(1, Command(SHED_CMD_CAN_CLOSE));
  // The page has not been written by any earlier step, so its absence proves that No saved
  // nothing.
  EXPECT_FALSE(tsltest::FileExists(page_));
  boxes_->AnswerQuestionsWith(IDYES);
  EXPECT_EQ(1, Command(SHED_CMD_CAN_CLOSE));
  EXPECT_TRUE(tsltest::FileExists(page_));
}

TEST_F(HotspotEditor, StoredZoomIsUsedAndNonsenseZoomFallsBackToOne) {
  struct Case {
    DWORD stored;
    int zoom;
  };
  // 2 and 4 are taken as stored, while 0 and 3 fall back to 1.
  for (const Case& c : {Case{2, 2}, Case{0, 1}, Case{3, 1}, Case{4, 4}}) {
    SCOPED_TRACE(c.stored);
    {
      // The block closes the key again before the editor opens and reads the value.
      tsl::RegKey key;
      ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0,
                                               KEY_WRITE, nullptr, key.out(), nullptr));
      RegSetValueExA(key.get(), kShedZoomValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&c.stored),
                     sizeof c.stored);
    }
    OpenEditor();
    Load(picture_);
    EXPECT_EQ(c.zoom, editor_->zoom);
    // The same picture coordinates must come out at each zoom: at 4 the drag covers 40 client
    // pixels each way, yet the rectangle is still 10 by 10.
    DrawRect(10, 10, 20, 20);
    ASSERT_TRUE(Selection());
    EXPECT_EQ((std::vector<int>{10, 10, 20, 20}), Coordinates(Selection()));
    if (c.zoom == 4) tsltest::SaveScreenshotAfterPaint(frame_, "hotspot_editor_zoom4.bmp");
    CloseEditor();
    // After closing, the registry holds the zoom really used, so a stored 3 has become 1. The 99
    // matches none of the expected zooms and cannot pass for one.
    EXPECT_EQ(static_cast<DWORD>(c.zoom), ReadOptionDword(nullptr, kShedZoomValue, 99));
  }
}

TEST_F(HotspotEditor, ZoomFourScrollsAWidePicture) {
  OpenEditor();
  // The canvas's client area is 300 wide and at least 100 high at zoom 4.
  SetWindowPos(frame_, nullptr, 0, 0, 304, 529, SWP_NOMOVE | SWP_NOZORDER);
  // Set before the load, so that the scroll ranges are worked out for the enlarged picture.
  editor_->zoom = 4;
  Load(picture_);
  RECT client;
  GetClientRect(canvas_, &client);
  SCROLLINFO h = {};
  h.cbSize = sizeof h;
  h.fMask = SIF_RANGE;
  EXPECT_TRUE(editor_->flags & SHED_FLAG_HSCROLL);
  GetScrollInfo(canvas_, SB_HORZ, &h);
  // The picture is 100 * 4 = 400 wide, and the range is the part that does not fit: with a client
  // width of 300 it would be 100.
  EXPECT_EQ(400 - client.right, h.nMax);
  // The height of 80 * 4 = 320 fits the tall canvas, so no vertical scrolling is needed.
  EXPECT_FALSE(editor_->flags & SHED_FLAG_VSCROLL);
  SendMessageA(canvas_, WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  Pump();
  EXPECT_EQ(400 - client.right, GetScrollPos(canvas_, SB_HORZ));
}

// Drives the next popup menu: presses `downs` times the down key, then
// Enter; a screenshot of the menu is saved first when `screenshot` is set.
int g_downs = 0;
// Null means no screenshot. These variables are globals because a timer callback has no argument
// for a test's own data.
const char* g_screenshot = nullptr;
// Tells a menu that was driven from one that never opened; each use has to clear it first.
bool g_menuSeen = false;

// Runs from inside the menu's own message loop, which goes on dispatching timer messages while the
// command that opened the menu is still waiting.
void CALLBACK DriveMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = FindWindowA("#32768", nullptr);
  // "#32768" is the window class of popup menus. Until one is visible the timer is left running
  // and the next tick looks again.
  if (!menu || !IsWindowVisible(menu)) return;
  // Stopped before anything else, so that a later tick cannot press the keys a second time.
  KillTimer(nullptr, timer);
  g_menuSeen = true;
  if (g_screenshot) tsltest::SaveScreenshotAfterPaint(menu, g_screenshot);
  // Posted rather than sent, because the menu takes its keys from the message queue. The first
  // press highlights the first item, so two presses stop at the second.
  for (int i = 0; i < g_downs; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(HotspotEditor, ZoomAndColourMenusChooseFromTheToolbar) {
  OpenEditor();
  Load(picture_);
  g_menuSeen = false;
  g_downs = 2;  // X 2
  g_screenshot = nullptr;
  // Must be started before the command, which does not return until the menu has closed.
  UINT_PTR timer = SetTimer(nullptr, 0, 20, DriveMenu);
  Command(SHED_CMD_ZOOM);
  // Ends the timer in case no menu appeared; after a driven menu it is already gone and this does
  // nothing.
  KillTimer(nullptr, timer);
  ASSERT_TRUE(g_menuSeen);
  EXPECT_EQ(2, editor_->zoom);
  // The button must not stay pressed once its menu is closed.
  EXPECT_FALSE(SendMessageA(toolbar_, TB_ISBUTTONPRESSED, SHED_CMD_ZOOM, 0));

  g_menuSeen = false;
  g_downs = 3;  // the third standard colour
  g_screenshot = "hotspot_editor_colour_menu.bmp";
  timer = SetTimer(nullptr, 0, 20, DriveMenu);
  Command(SHED_CMD_HOT_COLOR);
  KillTimer(nullptr, timer);
  ASSERT_TRUE(g_menuSeen);
  // Three presses lead to index 3 of the table, not 2. The colour of the unselected hotspots
  // changes, and that of the selected one keeps its default.
  EXPECT_EQ(StandardColors[3], editor_->otherColor);
  EXPECT_EQ(kShedDefaultSelectedColor, editor_->selectedColor);
}

}  // namespace
