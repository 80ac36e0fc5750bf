// The pages of pictures, their objects and buttons under Xvfb, with the
// kit's code and state in the test's process: what a click does and the
// controls that follow it, what is stored on apply, the image-map button,
// a new graphic filling the picture's object page, and the object's
// parameter grid with its context menu.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/controls/color_controls.h"
#include "common/controls/property_grid.h"
#include "common/settings/settings.h"
#include "kit/pages/kit_pages.h"
#include "common/tests/support/settled_waits.h"
#include "kit/tests/kit_sheet_host.h"
#include "kit/panel/command_in_progress.h"

namespace {

using kit::Kit;
using kittest::KitSheets;
using kittest::kSheetStillOpen;

ZepPictureData* PictureData(RecordNode* picture) { return RecordData<ZepPictureData>(picture); }
ZepButtonData* ButtonData(RecordNode* button) { return RecordData<ZepButtonData>(button); }
// Used for two kinds of node: the picture's object head, where the tests read and set type, and
// the parameter rows below that head, where they read name and value.
ZepPicObjectData* ObjectData(RecordNode* record) { return RecordData<ZepPicObjectData>(record); }
// A bit of the flags the pages do not own (the build's mark): they keep it.
constexpr uint32_t kOthersBit = RECORD_USED;

// Gives the tests a program folder with its own parameter file and a recorder in place of the
// image-map editor. The registry member is built before SetUp and outlives TearDown, so the option
// written in between falls within its lifetime.
class PicturePages : public KitSheets {
 protected:
  void SetUp() override {
    KitSheets::SetUp();
    // Must come before WriteOption: a failed assertion here ends SetUp before the ProgramDir
    // option is written.
    ASSERT_TRUE(registry_.active());
    const std::string program = folder_.file("program");
    CreateDirectoryA(program.c_str(), nullptr);
    ASSERT_TRUE(WriteOption(program.c_str(), "ProgramDir"));
    // The tests of new graphics rest on these entries. For intro.swf, the .swf line names object,
    // flash and flashobject: the object's type becomes 1, width from [flash] lands in the
    // picture's parameters, and the two lines of [flashobject] match the two rows expected in the
    // object grid. An extension that is not listed, such as .gif, gives a plain image of type 0.
    ASSERT_TRUE(tsltest::WriteFileBytes(program + "\\ZEP Image Parameters.ini",
                                        "[extensions]\r\n"
                                        ".swf=object,flash,flashobject\r\n"
                                        ".class=applet,,applet\r\n"
                                        "[flash]\r\n"
                                        "width=320\r\n"
                                        "[flashobject]\r\n"
                                        "quality=high\r\n"
                                        "menu=false\r\n"
                                        "[applet]\r\n"
                                        "code=Viewer.class\r\n"));
    // The pointer is static and outlives each fixture, so a picture remembered by an earlier test
    // has to be cleared before the recorder is installed.
    imageMapOpened_ = nullptr;
    kit::SetImageMapEditor(kit::Kit(), RememberImageMap);
  }
  void TearDown() override {
    // The recorder is taken out while the kit's state still exists, before the base class tears
    // down its part.
    kit::SetImageMapEditor(kit::Kit(), nullptr);
    KitSheets::TearDown();
  }

  RecordNode* NewPicture() { return Create(REC_ZEP_PICTURE, 0, Project()->pictures); }
  // The object head hangs on the picture's property chain and not among its children. Its own
  // children are the parameter rows. The result can be null, which the image-map test brings about
  // on purpose.
  RecordNode* ObjectHead(RecordNode* picture) { return host_.table.FindProperty(picture, REC_ZEP_PICOBJECT); }

  // A second page of the sheet, as the real sheet shows the picture's
  // object head beside the picture.
  static HWND AddPage(HWND page, int dialog, RecordNode* record) {
    // The dialog procedure is taken from the handler registered for the record's type, so the page
    // runs its real code. Passing the first page's parent makes the two pages siblings in one
    // sheet, which is how a change on one can reach the other.
    RecordHandler* handler = kit::g_table.GetRecordHandlerPntr(record->type);
    HWND added = CreatePageFromTemplate(kit::g_instance, MAKEINTRESOURCEA(dialog), GetParent(page),
                                        reinterpret_cast<DLGPROC>(handler->pageProc),
                                        reinterpret_cast<LPARAM>(record));
    // SWP_NOSIZE makes the two zeros for width and height ignored; the page keeps the size of its
    // template.
    if (added) SetWindowPos(added, HWND_TOP, 8, 30, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return added;
  }

  // Static because the editor hook is a plain function with no pointer back to the fixture. It
  // holds the last picture handed to the editor, or null when the editor was not opened.
  static inline RecordNode* imageMapOpened_ = nullptr;

 private:
  static void RememberImageMap(const kit::KitContext&, HWND, RecordNode* picture) { imageMapOpened_ = picture; }
  tsltest::PrivateUserRegistry registry_;
};

// ---- What a click does ----

TEST_F(PicturePages, TheActionShowsTheOneFieldItNeedsOnBothPages) {
  // The row's position equals the action's index in the combo box. At most one of the four fields
  // is visible at a time, while the target and its label appear for each action except 0.
  const struct {
    int action;
    const char* label;  // "" when hidden
    bool topic, file, url, index, target;
  } cases[] = {
      {0, "", false, false, false, false, false},
      {1, "&Topic", true, false, false, false, true},
      {2, "&File", false, true, false, false, true},
      {3, "&URL", false, false, true, false, true},
      {4, "&Index", false, false, false, true, true},
  };
  // Both records go through the same loop with the same control ids, which holds the picture page
  // and the button page to one behaviour for the click action.
  RecordNode* records[] = {NewPicture(), Create(REC_ZEP_BUTTON, 0, Project()->buttons)};
  for (RecordNode* record : records) {
    ASSERT_NE(record, nullptr);
    RunSheet(record, [&](HWND sheet, HWND page) {
      ASSERT_EQ(SendDlgItemMessageA(page, IDC_ACTION, CB_GETCOUNT, 0, 0), 5);
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << record->type << " action " << c.action);
        Choose(page, IDC_ACTION, c.action);
        EXPECT_EQ(Shown(page, IDC_ACTION_LABEL), c.label[0] != 0);
        // A hidden label may still hold the text of the action before it, so its text is compared
        // only when it should be visible.
        if (c.label[0]) {
          EXPECT_EQ(Text(page, IDC_ACTION_LABEL), c.label);
        }
        EXPECT_EQ(Shown(page, IDC_ACTION_TOPIC), c.topic);
        EXPECT_EQ(Shown(page, IDC_ACTION_FILE), c.file);
        EXPECT_EQ(Shown(page, IDC_ACTION_URL), c.url);
        EXPECT_EQ(Shown(page, IDC_ACTION_INDEX), c.index);
        EXPECT_EQ(Shown(page, IDC_ACTION_TARGET_LABEL), c.target);
        EXPECT_EQ(Shown(page, IDC_ACTION_TARGET), c.target);
      }
      Choose(page, IDC_ACTION, 1);
      Screenshot(sheet, record->type == REC_ZEP_PICTURE ? "kit_page_picture.bmp" : "kit_page_button.bmp");
    });
  }
}

// Actions 2 and 3 replace href with the text of their own field. Actions 0, 1 and 4 leave the old
// href alone even though both fields hold text.
TEST_F(PicturePages, TheHrefComesFromTheFieldOfTheActionOnly) {
  const struct {
    int action;
    const char* href;
  } cases[] = {
      {0, "old.htm"},
      {1, "old.htm"},
      {2, "C:\\docs\\guide.doc"},
      {3, "https://example.org/help"},
      {4, "old.htm"},
  };
  // Gives the index list one entry, so that choosing item 0 below selects a known record.
  RecordNode* term = Create(REC_ZEP_INDEX, 0, Project()->assocIndexes);
  ASSERT_NE(term, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    RecordNode* picture = NewPicture();
    ASSERT_NE(picture, nullptr);
    lstrcpyA(PictureData(picture)->href, "old.htm");
    RunSheet(picture, [&](HWND, HWND page) {
      // Both fields are filled before the action is chosen, so the cases differ in nothing but the
      // action. For action 3 the file path is still in its hidden field, yet href must become the
      // URL.
      Type(page, IDC_ACTION_FILE, "C:\\docs\\guide.doc");
      Type(page, IDC_ACTION_URL, "https://example.org/help");
      Choose(page, IDC_ACTION, c.action);
      Choose(page, IDC_ACTION_INDEX, 0);
      Apply(page);
    });
    EXPECT_STREQ(PictureData(picture)->href, c.href);
    EXPECT_EQ(PictureData(picture)->flags & ZEPPICTURE_ACTION_MASK, static_cast<uint32_t>(c.action));
    // The index is stored whatever the action is, unlike href: action 2 ends with the typed path
    // in href and this term in index.
    EXPECT_EQ(PictureData(picture)->index, term);
  }
}

TEST_F(PicturePages, APictureLoadsAndStoresItsSettingsKeepingOtherFlagBits) {
  RecordNode* picture = NewPicture();
  ASSERT_NE(picture, nullptr);
  ZepPictureData* data = PictureData(picture);
  // A URL, right-aligned, shown as a field, and a bit of someone else's.
  data->flags = kOthersBit | ZEPPICTURE_SHOWS_FIELD | ZEPPICTURE_ALIGN_RIGHT | ZEPPICTURE_URL;
  lstrcpyA(data->href, "http://example.com/");
  lstrcpyA(data->alt, "Logo");
  lstrcpyA(data->name, "logo");
  data->trans = 25;
  data->delay = 1500;
  RecordNode* target = data->target;
  RunSheet(picture, [&](HWND, HWND page) {
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_PIC_DISPLAY, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_PIC_ALIGN, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(page, IDC_PIC_TRANS), "Random selection of the above");
    EXPECT_EQ(Text(page, IDC_PIC_DELAY), "1500");
    EXPECT_EQ(Text(page, IDC_ACTION_URL), "http://example.com/");
    EXPECT_EQ(Text(page, IDC_PIC_ALT), "Logo");
    // Counting starts after loading. The first Apply then proves that reading the controls back
    // gives exactly the stored values, including the transition and the delay, which pass through
    // text.
    calls.dirty = 0;
    Apply(page);
    EXPECT_EQ(calls.dirty, 0);  // nothing changed
    Choose(page, IDC_PIC_DISPLAY, 0);
    Choose(page, IDC_PIC_ALIGN, 1);
    Choose(page, IDC_PIC_TRANS, 4);
    // 65000 lies above 32767, the largest signed 16-bit number. Narrowed to that type on the way,
    // it would come back as -536 and fail the comparison below.
    Type(page, IDC_PIC_DELAY, "65000");
    Type(page, IDC_PIC_NAME, "brand");
    Apply(page);
    // Five fields changed, but the record is reported as changed once for the Apply, not once per
    // field.
    EXPECT_EQ(calls.dirty, 1);
  });
  // Display 0 clears the shows-field bit and align 1 swaps right for left. The URL bit stays
  // because the action was not touched.
  EXPECT_EQ(data->flags, kOthersBit | ZEPPICTURE_ALIGN_LEFT | ZEPPICTURE_URL);
  EXPECT_EQ(data->trans, 4);
  EXPECT_EQ(data->delay, 65000);
  EXPECT_STREQ(data->name, "brand");
  EXPECT_STREQ(data->href, "http://example.com/");
  EXPECT_EQ(data->target, target);
}

// ---- The image map ----

TEST_F(PicturePages, TheImageMapButtonIsForPlainImagesWithAGraphic) {
  const struct {
    const char* what;
    bool isNew;
    int inCommand;
    int kind;  // -1: the picture has no object head
    const char* file;
    bool shown, enabled;
  } cases[] = {
      {"new picture", true, 1, 0, "logo.gif", false, true},
      {"image from its field", false, 1, 0, "logo.gif", true, true},
      {"image without a graphic", false, 1, 0, "", true, false},
      {"object", false, 1, 1, "intro.swf", false, false},
      {"applet", false, 1, 2, "viewer.class", false, false},
      {"no object head", false, 1, -1, "logo.gif", true, true},
      {"from the project tree", false, 0, 0, "logo.gif", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordNode* picture = c.isNew ? Create(REC_ZEP_PICTURE, 0, nullptr) : NewPicture();
    ASSERT_NE(picture, nullptr);
    lstrcpyA(PictureData(picture)->file, c.file);
    RecordNode* removed = nullptr;
    if (c.kind < 0) {
      // Taken off the property chain for the run, put back after it.
      removed = ObjectHead(picture);
      // Walking by the address of each link lets the head be unhooked in the same way whether it
      // is first on the chain or further down. The removed node keeps its own properties pointer,
      // which is set again when it is put back.
      RecordNode** link = &picture->properties;
      while (*link && *link != removed) link = &(*link)->properties;
      ASSERT_NE(*link, nullptr);
      *link = removed->properties;
      ASSERT_EQ(ObjectHead(picture), nullptr);
    } else {
      ObjectData(ObjectHead(picture))->type = c.kind;
    }
    Kit().command.inCommand = c.inCommand;
    imageMapOpened_ = nullptr;
    RunSheet(picture, [&](HWND sheet, HWND) {
      // Lets posted messages run first, so the button is read in its settled state.
      tsltest::PumpPendingMessages();
      EXPECT_EQ(Shown(sheet, IDC_SHEET_IMAGEMAP), c.shown);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(sheet, IDC_SHEET_IMAGEMAP)) != FALSE, c.enabled);
      if (c.shown && c.enabled && c.kind <= 0) Screenshot(sheet, "kit_page_picture_imagemap.bmp");
      // The page itself refuses the editor for objects, whatever the button.
      SendMessageA(sheet, WM_COMMAND, IDC_SHEET_IMAGEMAP, 0);
    });
    // Only the kind decides here. The image without a graphic has a disabled button, but the
    // command sent directly still opens the editor for it; kinds 1 and 2 do not, and the pointer
    // stays null.
    EXPECT_EQ(imageMapOpened_, c.kind <= 0 ? picture : nullptr);
    if (removed) {
      // The head goes back to the front of the chain, whatever place it had before. Its link must
      // be set first, or the rest of the chain would be lost when the picture's pointer is
      // overwritten.
      removed->properties = picture->properties;
      picture->properties = removed;
    }
    Kit().command.inCommand = 0;
    // This picture was created without a list of the project to belong to, so the test has to
    // delete it itself. The call takes the address of a list head, hence the local copy.
    if (c.isNew) {
      RecordNode* head = picture;
      host_.table.DeleteAllFromLinkedList(&head);
    }
  }
}

// ---- A new graphic ----

TEST_F(PicturePages, ANewGraphicFillsTheObjectPageOfTheSameSheet) {
  RecordNode* picture = NewPicture();
  ASSERT_NE(picture, nullptr);
  lstrcpyA(PictureData(picture)->file, "C:\\art\\logo.gif");
  RecordNode* head = ObjectHead(picture);
  ASSERT_NE(head, nullptr);
  Kit().command.inCommand = 1;
  RunSheet(picture, [&](HWND sheet, HWND page) {
    // The second page shows the object head while the first shows the picture. The test types on
    // the first and reads the results on the second.
    HWND objectPage = AddPage(page, IDD_ZEP_PICOBJECT, head);
    ASSERT_NE(objectPage, nullptr);
    tsltest::PumpPendingMessages();
    EXPECT_FALSE(Shown(objectPage, IDC_OBJECT_GRID));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, IDC_SHEET_IMAGEMAP)));

    // The change takes effect on typing: type, tag, grid and image-map button are all checked
    // before any Apply. What waits for Apply is the file name in the picture's own record.
    Type(page, IDC_PIC_FILE, "C:\\art\\intro.swf");
    EXPECT_EQ(ObjectData(head)->type, 1);
    EXPECT_EQ(Text(objectPage, IDC_OBJECT_TAG), "Object");
    EXPECT_TRUE(Shown(objectPage, IDC_OBJECT_GRID));
    // The grid answers list box messages, so LB_GETCOUNT gives its number of parameter rows.
    EXPECT_EQ(SendDlgItemMessageA(objectPage, IDC_OBJECT_GRID, LB_GETCOUNT, 0, 0), 2);
    RecordNode* parameters = host_.table.FindProperty(picture, REC_PARAMETER);
    ASSERT_TRUE(parameters && parameters->child);
    EXPECT_STREQ(RecordData<ParameterData>(parameters->child)->name, "width");
    // An object has no image map.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDC_SHEET_IMAGEMAP)));

    Type(page, IDC_PIC_FILE, "C:\\art\\banner.gif");
    EXPECT_EQ(ObjectData(head)->type, 0);
    EXPECT_EQ(Text(objectPage, IDC_OBJECT_TAG), "Image");
    EXPECT_FALSE(Shown(objectPage, IDC_OBJECT_GRID));
    // Going back to a plain image must also take away the rows that the .swf brought in, not
    // merely hide the grid.
    EXPECT_EQ(SendDlgItemMessageA(objectPage, IDC_OBJECT_GRID, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, IDC_SHEET_IMAGEMAP)));
    Apply(page);
  });
  EXPECT_STREQ(PictureData(picture)->file, "C:\\art\\banner.gif");
}

// ---- The object page ----

class ObjectPage : public PicturePages {
 protected:
  // The grid's answer to a request about a row (display, begin or end of
  // an edit), as the grid itself sends it.
  static LRESULT AskPage(HWND page, UINT code, RecordNode* row, int column, char* text, UINT mask = LVIF_TEXT) {
    NMLVDISPINFOA info{};
    info.hdr.hwndFrom = page;
    info.hdr.idFrom = IDC_OBJECT_GRID;
    info.hdr.code = code;
    info.item.mask = mask;
    info.item.iSubItem = column;
    info.item.pszText = text;
    info.item.lParam = reinterpret_cast<LPARAM>(row);
    // The state starts as the row's flags, as the page reads the kind of row from it. The page may
    // change it in its answer, which is why it is read back after the call.
    info.item.state = row->flags;
    SendMessageA(page, WM_NOTIFY, IDC_OBJECT_GRID, reinterpret_cast<LPARAM>(&info));
    lastState_ = info.item.state;
    // The page can answer a display request by pointing pszText at its own text. The tests rely on
    // this: they pass a one-character buffer, and cchTextMax stays 0. The text is copied at once
    // because the pointer may not stay valid.
    lastText_ = info.item.pszText ? info.item.pszText : "";
    // A dialog procedure leaves the result of a notification in DWLP_MSGRESULT, so the answer is
    // read from there.
    return GetWindowLongPtrA(page, DWLP_MSGRESULT);
  }
  static inline UINT lastState_ = 0;
  static inline std::string lastText_;
  // What the context menu showed: its items and whether each was enabled.
  static inline std::vector<std::string> seen_;
  static inline std::vector<bool> seenEnabled_;
  // An open context menu runs its own message loop and holds up the code that opened it. That loop
  // still dispatches timers, so this callback can read the menu and close it from within. The
  // class atom 32768 is the system's class for menu windows.
  static void CALLBACK ReadMenuAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menuWindow = FindWindowA(MAKEINTATOM(32768), nullptr);
    // The menu is not up yet. The timer is left running and tries again at its next tick.
    if (!menuWindow) return;
    // Stopped as soon as a menu is found, so that a later tick does not add the same items to
    // seen_ a second time.
    KillTimer(nullptr, timer);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
      char text[64] = "";
      GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
      seen_.push_back(text);
      seenEnabled_.push_back(!(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED));
    }
    // Ends the menu's loop; without it the message pump of the test would stay inside the menu.
    EndMenu();
  }
};

TEST_F(ObjectPage, OnlyObjectsAndAppletsShowTheirParameters) {
  RecordNode* head = ObjectHead(NewPicture());
  ASSERT_NE(head, nullptr);
  // The tag is the index in the combo box and also the stored type. Tag 3 is past the object and
  // applet entries and, like the image at 0, has no parameters to show.
  const struct {
    int tag;
    bool grid;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  RunSheet(head, [&](HWND, HWND page) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.tag);
      Choose(page, IDC_OBJECT_TAG, c.tag);
      EXPECT_EQ(Shown(page, IDC_OBJECT_GRID), c.grid);
      EXPECT_EQ(Shown(page, IDC_OBJECT_LABEL), c.grid);
    }
    // Choosing a tag alone is not what is counted: dirty is reset after the choice, the first
    // Apply reports the new type once, and the second finds nothing left to store.
    Choose(page, IDC_OBJECT_TAG, 2);
    calls.dirty = 0;
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);
  });
  EXPECT_EQ(ObjectData(head)->type, 2);
}

TEST_F(ObjectPage, ParametersAreAddedEditedAndDeletedFromTheGrid) {
  RecordNode* head = ObjectHead(NewPicture());
  ASSERT_NE(head, nullptr);
  // Type 1 is set before the sheet opens, so the page starts with its grid visible.
  ObjectData(head)->type = 1;
  RunSheet(head, [&](HWND sheet, HWND page) {
    HWND grid = GetDlgItem(page, IDC_OBJECT_GRID);
    SendMessageA(page, WM_COMMAND, IDM_ADD_TEXT_PARAMETER, 0);
    // Closes any edit open on the new row before the next command arrives.
    SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
    SendMessageA(page, WM_COMMAND, IDM_ADD_FILE_PARAMETER, 0);
    SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
    ASSERT_TRUE(head->child && head->child->next);
    RecordNode* text = head->child;
    RecordNode* file = head->child->next;
    // Limits the comparison to the two bits that tell the kinds of row apart, so other flags do
    // not matter. A text parameter has RECORD_CHECKED alone; a file parameter has VALUE_IS_PATH as
    // well.
    constexpr uint32_t kParameterBits = uint32_t{RECORD_CHECKED} | VALUE_IS_PATH;
    EXPECT_EQ(text->flags & kParameterBits, uint32_t{RECORD_CHECKED});
    EXPECT_EQ(file->flags & kParameterBits, kParameterBits);
    // The new row is the selected one.
    EXPECT_EQ(GetSelectedListRecord(grid), file);

    char name[] = "movie";
    calls.dirty = 0;
    // Column 0 is the parameter's name and column 1 its value. An edit in the grid is stored and
    // reported straight away, without Apply: one report for the name and one for the value make
    // the 2 expected below.
    EXPECT_EQ(AskPage(page, LVN_ENDLABELEDITA, file, 0, name), 1);
    char value[] = "C:\\art\\intro.swf";
    AskPage(page, LVN_ENDLABELEDITA, file, 1, value);
    EXPECT_EQ(calls.dirty, 2);
    AskPage(page, LVN_ENDLABELEDITA, file, 1, value);
    EXPECT_EQ(calls.dirty, 2);  // the same text again changes nothing
    EXPECT_STREQ(ObjectData(file)->name, "movie");
    EXPECT_STREQ(ObjectData(file)->value, "C:\\art\\intro.swf");

    // A file row is edited with the file editor; a row that is not a
    // parameter keeps its value.
    char empty[1] = "";
    AskPage(page, LVN_GETDISPINFOA, file, 1, empty);
    EXPECT_EQ(lastText_, "C:\\art\\intro.swf");
    EXPECT_EQ(lastState_ & PRF_FILE, static_cast<UINT>(PRF_FILE));
    // For this notification 0 lets the edit begin and 1 refuses it.
    EXPECT_EQ(AskPage(page, LVN_BEGINLABELEDITA, file, 1, empty), 0);
    // AskPage copies the row's flags into the request, so clearing the bit makes this row look
    // like one that is not a parameter. Its value is then locked while its name can still be
    // edited. The bit is set again below before the grid is used further.
    text->flags &= ~RECORD_CHECKED;
    EXPECT_EQ(AskPage(page, LVN_BEGINLABELEDITA, text, 1, empty), 1);
    EXPECT_EQ(AskPage(page, LVN_BEGINLABELEDITA, text, 0, empty), 0);
    text->flags |= RECORD_CHECKED;
    Screenshot(sheet, "kit_page_picture_object.bmp");

    // The delete command works on the selected row. Row 0 is the text parameter, so the file
    // parameter named movie must be the one left.
    SendMessageA(grid, LB_SETCURSEL, 0, 0);
    SendMessageA(page, WM_COMMAND, IDM_DELETE_PARAMETER, 0);
    EXPECT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 1);
  });
  ASSERT_NE(head->child, nullptr);
  EXPECT_EQ(head->child->next, nullptr);
  EXPECT_STREQ(ObjectData(head->child)->name, "movie");
}

// The grid's right click opens the "Object" menu; its "Delete parameter"
// needs a selected row.
TEST_F(ObjectPage, TheGridsContextMenuOffersTheParameterCommands) {
  RecordNode* head = ObjectHead(NewPicture());
  ASSERT_NE(head, nullptr);
  ObjectData(head)->type = 1;
  const struct {
    bool selected;
    bool deleteEnabled;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    // The head is shared by both cases, so the first runs with an empty grid and the second with
    // this one row, added before the page is built.
    if (c.selected) kit::AddPicObjectParam(head, RECORD_CHECKED, "quality", "high");
    std::vector<std::string> items;
    std::vector<bool> enabled;
    RunSheet(head, [&](HWND, HWND page) {
      HWND grid = GetDlgItem(page, IDC_OBJECT_GRID);
      if (c.selected) SendMessageA(grid, LB_SETCURSEL, 0, 0);
      // The timer has to exist before the menu opens, since nothing after the clicks runs until
      // the menu closes. Clearing the lists after this line is harmless: the callback runs only
      // when messages are dispatched, which starts in PumpUntil.
      SetTimer(nullptr, 0, 50, ReadMenuAndClose);
      seen_.clear();
      seenEnabled_.clear();
      // Posted rather than sent, so the menu opens while PumpUntil is dispatching and its wait
      // condition can be checked once the callback has closed the menu.
      PostMessageA(grid, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
      PostMessageA(grid, WM_RBUTTONUP, 0, MAKELPARAM(20, 10));
      tsltest::PumpUntil([&] { return !seen_.empty(); }, 1000);
      items = seen_;
      enabled = seenEnabled_;
    });
    // An assertion, not an expectation, because the lines below index three entries that would be
    // missing if the menu never opened.
    ASSERT_EQ(items, (std::vector<std::string>{"Add text parameter", "Add file parameter", "Delete parameter"}));
    EXPECT_TRUE(enabled[0]);
    EXPECT_TRUE(enabled[1]);
    EXPECT_EQ(enabled[2], c.deleteEnabled);
  }
}

// ---- Buttons ----

TEST_F(PicturePages, AButtonStoresItsImagesAndOffersToCopyOnlyFilesThatExist) {
  RecordNode* button = Create(REC_ZEP_BUTTON, 0, Project()->buttons);
  ASSERT_NE(button, nullptr);
  // The topic action is set here and not touched on the page, so it must survive next to the
  // foreign bit when display and alignment are stored.
  ButtonData(button)->flags = kOthersBit | ZEPPICTURE_TOPIC;
  const std::string art = folder_.file("art");
  CreateDirectoryA(art.c_str(), nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(art + "\\over.gif", "GIF89a"));
  RunSheet(button, [&](HWND, HWND page) {
    Type(page, IDC_BUTTON_UP, "C:\\nowhere\\up.gif");
    EXPECT_TRUE(calls.boxes.empty());  // not a file: nothing to copy
    Type(page, IDC_BUTTON_OVER, (art + "\\over.gif").c_str());
    ASSERT_EQ(calls.boxes.size(), 1u);
    // The question quotes the bare file name, without the folder it was found in.
    EXPECT_NE(calls.boxes[0].text.find("\"over.gif\""), std::string::npos);
    Type(page, IDC_BUTTON_DOWN, "down.gif");
    Choose(page, IDC_BUTTON_DISPLAY, 1);
    Choose(page, IDC_BUTTON_ALIGN, 2);
    Type(page, IDC_BUTTON_ALT, "Next page");
    Type(page, IDC_BUTTON_NAME, "next");
    Apply(page);
  });
  const ZepButtonData* data = ButtonData(button);
  EXPECT_STREQ(data->up, "C:\\nowhere\\up.gif");
  // The answer was not Yes: the path stays where the author found it.
  EXPECT_EQ(std::string(data->over), art + "\\over.gif");
  EXPECT_STREQ(data->down, "down.gif");
  EXPECT_EQ(data->flags, kOthersBit | ZEPPICTURE_SHOWS_FIELD | ZEPPICTURE_ALIGN_RIGHT | ZEPPICTURE_TOPIC);
  EXPECT_STREQ(data->alt, "Next page");
  EXPECT_STREQ(data->name, "next");
}

TEST_F(PicturePages, OkOnANewButtonKeepsWhatWasTyped) {
  RecordNode* button = Create(REC_ZEP_BUTTON, 0, nullptr);
  ASSERT_NE(button, nullptr);
  // An id of 0 marks a record as new, which is the state this test depends on.
  ASSERT_EQ(ButtonData(button)->id, 0);
  Kit().command.inCommand = 1;
  const INT_PTR result = RunSheet(button, [&](HWND sheet, HWND page) {
    // The sheet for a new button replaces the standard Cancel with a button of its own, so a test
    // that wants to cancel here has to use the other id.
    EXPECT_FALSE(Shown(sheet, IDCANCEL));
    EXPECT_TRUE(Shown(sheet, IDC_SHEET_CANCEL));
    Type(page, IDC_BUTTON_UP, "up.gif");
    // There is no Apply before OK, so OK itself must store the page into the record.
    Click(sheet, IDOK);
  });
  Kit().command.inCommand = 0;
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(ButtonData(button)->up, "up.gif");
  RecordNode* head = button;
  host_.table.DeleteAllFromLinkedList(&head);
}

// ---- Tab bars and column headers ----

ZepTabBarData* BarData(RecordNode* bar) { return RecordData<ZepTabBarData>(bar); }
ZepColumnData* ColumnData(RecordNode* column) { return RecordData<ZepColumnData>(column); }
// Boxes and labels alternate in the control ids. Tab 1 is IDC_TAB_FIRST and tab 3 is IDC_TAB_FIRST
// + 4; the label of a tab has the id just below its box.
int TabBox(int tab) { return IDC_TAB_FIRST + 2 * (tab - 1); }

TEST_F(KitSheets, ATabBarKeepsItsNumberOfTabs) {
  // A bar that already has tabs must keep their number: an emptied box becomes Untitled, and a
  // typed separator is dropped, so A|B is stored as AB. A bar without tabs has no number to keep,
  // so empty boxes are skipped and boxes 1 and 3 give Alpha|Gamma.
  const struct {
    const char* what;
    bool isNew;
    const char* text;
    int enabledBoxes;
    std::vector<std::pair<int, const char*>> typed;  // box (from 1), text
    const char* stored;
  } cases[] = {
      {"second box emptied", false, "One|Two|Three", 3, {{2, ""}}, "One|Untitled|Three"},
      {"captions renamed", false, "One|Two", 2, {{1, "First"}}, "First|Two"},
      // A typed separator would add a tab the field does not have.
      {"separator typed in a caption", false, "One|Two", 2, {{1, "A|B"}}, "AB|Two"},
      {"new bar, boxes 1 and 3", true, "", 12, {{1, "Alpha"}, {3, "Gamma"}}, "Alpha|Gamma"},
      {"new bar left empty", true, "", 12, {}, ""},
      // A bar saved without tabs is filled like a new one, or it could
      // never get a tab again.
      {"existing bar without tabs", false, "", 12, {{2, "Only"}}, "Only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordNode* bar = Create(REC_ZEP_TABBAR, 0, c.isNew ? nullptr : Project()->tabBars);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(BarData(bar)->id == 0, c.isNew);
    lstrcpyA(BarData(bar)->text, c.text);
    RunSheet(bar, [&](HWND sheet, HWND page) {
      int enabled = 0;
      for (int tab = 1; tab <= kit::kMaxTabs; ++tab) {
        const bool box = IsWindowEnabled(GetDlgItem(page, TabBox(tab))) != FALSE;
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, TabBox(tab) - 1)) != FALSE, box) << "label of tab " << tab;
        enabled += box;
      }
      EXPECT_EQ(enabled, c.enabledBoxes);
      // Each existing bar with text in the table has Two as its second caption, which shows that
      // the text was split into the right boxes.
      if (!c.isNew && c.text[0]) {
        EXPECT_EQ(Text(page, TabBox(2)), "Two");
      }
      for (const auto& [tab, text] : c.typed) Type(page, TabBox(tab), text);
      if (c.enabledBoxes == 3) Screenshot(sheet, "kit_page_tabbar.bmp");
      Apply(page);
    });
    EXPECT_STREQ(BarData(bar)->text, c.stored);
    if (c.isNew) {
      RecordNode* head = bar;
      host_.table.DeleteAllFromLinkedList(&head);
    }
  }
}

TEST_F(KitSheets, ATabBarsColoursFontAndSizeAreStoredOnlyWhenChanged) {
  RecordNode* bar = Create(REC_ZEP_TABBAR, 0, Project()->tabBars);
  ASSERT_NE(bar, nullptr);
  ZepTabBarData* data = BarData(bar);
  lstrcpyA(data->text, "Overview|Details");
  data->aback = RGB(0, 0, 128);
  // The page must show and keep a face that the font list of this machine does not offer,
  // otherwise opening and applying would change the record.
  lstrcpyA(data->font, "Frutiger Next");  // not installed here
  data->size = 9;
  RunSheet(bar, [&](HWND, HWND page) {
    EXPECT_EQ(Text(page, IDC_TAB_FONT), "Frutiger Next");
    EXPECT_EQ(Text(page, IDC_TAB_SIZE), "9");
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_TAB_SIZE, CB_GETCOUNT, 0, 0), 11);  // 6 to 16
    EXPECT_EQ(static_cast<COLORREF>(SendDlgItemMessageA(page, IDC_TAB_ACTIVE_BACK, COLORDLGM_GETCOLOR, 0, 0)),
              RGB(0, 0, 128));
    calls.dirty = 0;
    Apply(page);
    EXPECT_EQ(calls.dirty, 0);
    SendDlgItemMessageA(page, IDC_TAB_BORDER, COLORDLGM_SETCOLOR, 0, RGB(255, 0, 0));
    // The -1 makes the search start at the top of the list. It matches by prefix, and among the
    // sizes 6 to 16 only one entry begins with 12.
    SendDlgItemMessageA(page, IDC_TAB_SIZE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>("12"));
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);
  });
  EXPECT_EQ(data->tbrdr, RGB(255, 0, 0));
  EXPECT_EQ(data->aback, RGB(0, 0, 128));
  // This colour was never set. Passing through its control and two Applies must leave it as no
  // colour, not turn it into a real one such as black.
  EXPECT_EQ(data->itext, kNoColor);
  EXPECT_EQ(data->size, 12);
  EXPECT_STREQ(data->font, "Frutiger Next");
}

TEST_F(KitSheets, TheFontListHoldsEachFaceOnceAndTheRecordsFaceInItsOwnCase) {
  RecordNode* column = Create(REC_ZEP_COLUMN, 0, Project()->columns);
  ASSERT_NE(column, nullptr);
  lstrcpyA(ColumnData(column)->font, "tahoma");  // as new records name it
  lstrcpyA(ColumnData(column)->caption, "Price");
  RunSheet(column, [&](HWND, HWND page) {
    HWND combo = GetDlgItem(page, IDC_COLUMN_FONT);
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    EXPECT_GT(count, 1);
    std::vector<std::string> faces;
    for (int i = 0; i < count; ++i) {
      char face[128] = "";
      SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(face));
      // Each face is compared with those before it without regard to case, so a list with both
      // Tahoma and tahoma would fail.
      for (const std::string& seen : faces) EXPECT_NE(lstrcmpiA(seen.c_str(), face), 0) << face;
      faces.push_back(face);
    }
    EXPECT_EQ(lstrcmpiA(Text(page, IDC_COLUMN_FONT).c_str(), "tahoma"), 0);
    calls.dirty = 0;
    Apply(page);
    EXPECT_EQ(calls.dirty, 0);  // the face shown is the record's, whatever its case
  });
  // Even if the list shows the face as Tahoma, the record keeps its own spelling, because a
  // difference in case alone does not count as a change.
  EXPECT_STREQ(ColumnData(column)->font, "tahoma");
}

TEST_F(KitSheets, AColumnHeaderStoresItsSettingsAndIsNeverUntitledByAccident) {
  RecordNode* column = Create(REC_ZEP_COLUMN, 0, Project()->columns);
  ASSERT_NE(column, nullptr);
  lstrcpyA(ColumnData(column)->caption, "Price");
  ColumnData(column)->size = 8;
  RunSheet(column, [&](HWND sheet, HWND page) {
    EXPECT_EQ(Text(page, IDC_COLUMN_CAPTION), "Price");
    EXPECT_EQ(Text(page, IDC_COLUMN_ORDER), "Unsorted");
    Choose(page, IDC_COLUMN_ORDER, 2);
    SendDlgItemMessageA(page, IDC_COLUMN_SHADOW, COLORDLGM_SETCOLOR, 0, RGB(64, 64, 64));
    Screenshot(sheet, "kit_page_column.bmp");
    // An empty caption is stored as Untitled, just as an emptied tab is; the other settings in the
    // same Apply are stored as chosen.
    Type(page, IDC_COLUMN_CAPTION, "");
    Apply(page);
  });
  EXPECT_STREQ(ColumnData(column)->caption, "Untitled");
  EXPECT_EQ(ColumnData(column)->order, 2);
  EXPECT_EQ(ColumnData(column)->shadow, RGB(64, 64, 64));
  EXPECT_EQ(ColumnData(column)->text, kNoColor);
  EXPECT_EQ(ColumnData(column)->size, 8);
}

// ---- Add-ons ----

// Two installed add-on objects of a stand-in plug-in, and one export.
struct AddonModule {
  static inline int orderAsked = 0;
  static LRESULT TSL_API Gallery(LPARAM, UINT message, WPARAM size, LPARAM text) {
    return Answer(message, size, text, "Photo gallery", 760);
  }
  static LRESULT TSL_API Dates(LPARAM, UINT message, WPARAM size, LPARAM text) {
    return Answer(message, size, text, "Date selector", 770);
  }
  static LRESULT TSL_API Export(LPARAM, UINT, WPARAM, LPARAM) { return 0; }
  // Both add-ons share this reply and differ only in name and order. The name is cut to the
  // caller's buffer size, end mark included, and messages other than these two get 0.
  static LRESULT Answer(UINT message, WPARAM size, LPARAM text, const char* name, int order) {
    if (message == EXTM_GETNAME) lstrcpynA(reinterpret_cast<char*>(text), name, static_cast<int>(size));
    if (message == EXTM_GETORDER) {
      ++orderAsked;
      return order;
    }
    return 0;
  }
};

// Replaces the kit's module list with three linked entries and its page switch with a recorder.
// The entries are members of the fixture, so the global list must not point to them after the
// fixture is gone.
class AddonPage : public KitSheets {
 protected:
  void SetUp() override {
    KitSheets::SetUp();
    entries_[0] = {&entries_[1], nullptr, 10, 1, AddonModule::Gallery, PROC_KIND_ADDON};
    // The export sits between the two add-ons and shares module number 10 with the first. Its kind
    // keeps it off the page, so row 1 of the list stands for entries_[2], not entries_[1].
    entries_[1] = {&entries_[2], nullptr, 10, 2, AddonModule::Export, 2};
    entries_[2] = {nullptr, nullptr, 11, 1, AddonModule::Dates, PROC_KIND_ADDON};
    savedList_ = kit::g_table.ModuleList;
    kit::g_table.ModuleList = &entries_[0];
    kit::g_table.SwitchProperties = RecordSwitch;
    // The list of switches is static, because the callback has no fixture pointer, and would
    // otherwise carry over from the test before.
    switches_.clear();
    AddonModule::orderAsked = 0;
  }
  void TearDown() override {
    kit::g_table.ModuleList = savedList_;
    KitSheets::TearDown();
  }
  ModuleEntry entries_[3];
  static inline std::vector<ModuleEntry*> switches_;

 private:
  static void TSL_API RecordSwitch(HWND, RecordNode*, ModuleEntry* entry) { switches_.push_back(entry); }
  ModuleEntry* savedList_ = nullptr;
};

ZepAddonData* AddonData(RecordNode* addon) { return RecordData<ZepAddonData>(addon); }

TEST_F(AddonPage, ListsTheInstalledAddOnsAndSelectsTheRecords) {
  // Module and sub number together identify an add-on: 10/1 finds the gallery. 12/3 and 0/0 match
  // no entry, so nothing may be selected.
  const struct {
    int module, sub;
    const char* selected;  // "" for none
  } cases[] = {{11, 1, "Date selector"}, {10, 1, "Photo gallery"}, {12, 3, ""}, {0, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.module << "/" << c.sub);
    RecordNode* addon = Create(REC_ZEP_ADDON, 0, Project()->addons);
    ASSERT_NE(addon, nullptr);
    AddonData(addon)->module = c.module;
    AddonData(addon)->sub = c.sub;
    RunSheet(addon, [&](HWND sheet, HWND page) {
      HWND list = GetDlgItem(page, IDC_ADDON_LIST);
      ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
      char first[64] = "";
      SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
      EXPECT_STREQ(first, "Photo gallery");  // in the order of the module list
      const LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
      char text[64] = "";
      // With no selection the text stays empty, which equals the "" that the table gives for those
      // cases.
      if (chosen != LB_ERR) SendMessageA(list, LB_GETTEXT, chosen, reinterpret_cast<LPARAM>(text));
      EXPECT_STREQ(text, c.selected);
      if (c.module == 11) Screenshot(sheet, "kit_page_addon.bmp");
      calls.dirty = 0;
      Apply(page);
      // Applying with nothing selected must not write a default over the numbers, which are
      // checked again after the sheet closes.
      EXPECT_EQ(calls.dirty, 0);
    });
    // An add-on of a plug-in no longer installed keeps its numbers.
    EXPECT_EQ(AddonData(addon)->module, c.module);
    EXPECT_EQ(AddonData(addon)->sub, c.sub);
  }
  EXPECT_TRUE(switches_.empty());
}

TEST_F(AddonPage, ChoosingAnotherAddOnSwitchesTheSettingsPagesOnce) {
  RecordNode* addon = Create(REC_ZEP_ADDON, 0, Project()->addons);
  ASSERT_NE(addon, nullptr);
  AddonData(addon)->module = 10;
  AddonData(addon)->sub = 1;
  RunSheet(addon, [&](HWND, HWND page) {
    HWND list = GetDlgItem(page, IDC_ADDON_LIST);
    const auto choose = [&](int index) {
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
      // LB_SETCURSEL does not notify the parent, so the selection message that a real click would
      // cause is sent by hand.
      SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_ADDON_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    };
    calls.dirty = 0;
    choose(0);  // the record's own add-on: nothing happens
    EXPECT_TRUE(switches_.empty());
    EXPECT_EQ(calls.dirty, 0);
    choose(1);
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0], &entries_[2]);
    // The switch itself reports the change, before Apply. The Apply at the end adds no second
    // report, so the count stays at 1.
    EXPECT_EQ(calls.dirty, 1);
    choose(1);  // chosen again: the pages are the new add-on's already
    EXPECT_EQ(switches_.size(), 1u);
    Apply(page);
    EXPECT_EQ(calls.dirty, 1);
  });
  EXPECT_EQ(AddonData(addon)->module, 11);
  EXPECT_EQ(AddonData(addon)->sub, 1);
  EXPECT_EQ(addon->order, 770);  // the help topic of the chosen add-on
}

}  // namespace
