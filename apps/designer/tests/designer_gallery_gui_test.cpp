// Page 204, the gallery content, and its item dialogs: Developer makes an
// item from Word's clipboard (its rich text and picture written to the
// content folder), a subitem in the Images section is an image item,
// content goes only where its kind does, and deleting an item's files
// keeps those under GlobalCatalogs and those another item names.
#include "apps/designer/tests/designer_fixture.h"

#include "apps/designer/clipboard_content.h"
#include "common/tests/support/author_files.h"
#include "common/tests/support/gallery_content_cases.h"
#include "interfaces/record_flags.h"

namespace {

using designertest::DesignerTest;
using designertest::DialogDriver;

constexpr char kRichText[] = "{\\rtf1\\ansi Dear customer,\\par}";

// Puts rich text and, when asked, a picture on the clipboard as Word does.
bool PutOnClipboard(bool picture) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, sizeof kRichText - 1);
  memcpy(GlobalLock(text), kRichText, sizeof kRichText - 1);
  GlobalUnlock(text);
  SetClipboardData(designer::RichTextClipboardFormat(), text);
  if (picture) {
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    Rectangle(dc, 0, 0, 100, 60);
    SetClipboardData(CF_ENHMETAFILE, CloseEnhMetaFile(dc));
  }
  CloseClipboard();
  return true;
}

class GalleryTest : public DesignerTest {
 protected:
  void GoToGallery(const char* program = "Developer.exe") {
    OpenPropertiesPage(program, "Sales");
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), IDD_PAGE_GALLERY);
  }
  HWND Tree() const { return Item(IDC_GALLERY_TREE); }
  void Select(RecordNode* record) {
    SelectRecordInTree(Tree(), record);
    tsltest::PumpPendingMessages();
  }
  static RecordNode* Section(int id) { return designer::FindFixedSection(id); }
  static CatalogueItemData* Data(RecordNode* record) { return RecordData<CatalogueItemData>(record); }
  // A new subitem of the section through the dialog with the caption,
  // filled by `fill`.
  RecordNode* NewSubitem(RecordNode* section, const char* caption, std::function<void(HWND)> fill) {
    Select(section);
    {
      DialogDriver driver(caption, [&](HWND dialog) {
        fill(dialog);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      });
      Command(IDM_CONTENT_NEW_SUBITEM);
      EXPECT_TRUE(DialogDriver::done()) << caption;
    }
    return section->child;
  }
};

TEST_F(GalleryTest, AnItemIsMadeFromTheClipboardsRichTextAndPicture) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  Screenshot("designer_gallery_page.bmp");
  ASSERT_TRUE(PutOnClipboard(true));
  bool clipboardChosen = false;
  RecordNode* item = NewSubitem(Section(SECTION_GALLERY), "Properties for gallery item", [&](HWND dialog) {
    clipboardChosen = IsDlgButtonChecked(dialog, IDC_CONTENT_CLIPBOARD) == BST_CHECKED &&
                      IsDlgButtonChecked(dialog, IDC_PREVIEW_CLIPBOARD) == BST_CHECKED;
    SetDlgItemTextA(dialog, IDC_ITEM_NAME, "Greeting");
    designertest::SnapDialog(dialog, "designer_gallery_item_dialog.bmp");
  });
  EXPECT_TRUE(clipboardChosen);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(Data(item)->name, "Greeting");
  EXPECT_EQ(item->flags, kCatalogueItemFlags);
  EXPECT_EQ(item->image, CATALOGUE_IMAGE_STYLED);
  const std::string content = folder_.file("Company\\content\\");
  EXPECT_EQ(std::string(Data(item)->href).rfind(content, 0), 0u) << Data(item)->href;
  EXPECT_EQ(tsltest::ReadFileBytes(Data(item)->href).substr(0, sizeof kRichText - 1), kRichText);
  const std::string preview = Data(item)->image;
  EXPECT_EQ(preview.substr(preview.size() - 4), ".emf");
  EXPECT_TRUE(tsltest::FileExists(preview));
  EXPECT_TRUE(designer::State().modified);
  EXPECT_EQ(GetSelectedRecord(Tree()), item);

  // Rich text without a picture: no preview.
  ASSERT_TRUE(PutOnClipboard(false));
  bool pictureOffered = true;
  RecordNode* plain = NewSubitem(Section(SECTION_GALLERY), "Properties for gallery item", [&](HWND dialog) {
    pictureOffered = IsWindowEnabled(GetDlgItem(dialog, IDC_PREVIEW_CLIPBOARD)) != FALSE;
    SetDlgItemTextA(dialog, IDC_ITEM_NAME, "Plain");
  });
  EXPECT_FALSE(pictureOffered);
  ASSERT_NE(plain, nullptr);
  EXPECT_STREQ(Data(plain)->name, "Plain");
  EXPECT_STREQ(Data(plain)->image, "");
  EXPECT_TRUE(tsltest::FileExists(Data(plain)->href));
  Screenshot("designer_gallery_items.bmp");
}

TEST_F(GalleryTest, AnRtfFileThatIsNotThereKeepsTheDialogOpen) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  const std::string missing = folder_.file("missing.rtf");
  bool stayed = false;
  RecordNode* section = Section(SECTION_GALLERY);
  Select(section);
  {
    DialogDriver driver("Properties for gallery item", [&](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_ITEM_NAME, "Letter");
      SetDlgItemTextA(dialog, IDC_ITEM_TEMPLATE, missing.c_str());
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      stayed = IsWindow(dialog) && IsWindowVisible(dialog);
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_CONTENT_NEW_SUBITEM);
    ASSERT_TRUE(DialogDriver::done());
  }
  EXPECT_TRUE(stayed);
  ASSERT_FALSE(designertest::g_boxes.empty());
  EXPECT_EQ(designertest::g_boxes.back(),
            "Cannot find \"" + missing + "\"\r\nFile is not present or you do not have access to the directory");
  EXPECT_EQ(section->child, nullptr);
}

// Word's clipboard is saved into the item's files whole: a file of that
// name marked read-only keeps its bytes and the writer names it with the
// reason; a picture that cannot be saved takes the item's rich text with
// it, so no half item is left in the content folder.
TEST(GalleryClipboard, ContentIsSavedWholeAndNeverOverAReadOnlyFile) {
  for (const tsltest::GalleryContentCase& c : tsltest::kGalleryContentCases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir dir;
    const std::string rtf = dir.file("0000000100000002.rtf");
    const std::string emfPath = dir.file("0000000100000002.emf");
    ASSERT_TRUE(tsltest::PlaceTarget(rtf, c.rtf, "earlier"));
    ASSERT_TRUE(tsltest::PlaceTarget(emfPath, c.emf, "earlier"));
    ASSERT_TRUE(tsltest::PutRichTextAndPicture(kRichText));
    std::string emf = emfPath, failed;
    SetLastError(ERROR_SUCCESS);
    const bool written = designer::WriteClipboardContent(nullptr, rtf, &emf, &failed);
    tsltest::ExpectGalleryContent(c, written, GetLastError(), dir.path(), rtf, emfPath, failed, kRichText);
    tsltest::ReleaseTarget(rtf);
    tsltest::ReleaseTarget(emfPath);
  }
}

TEST_F(GalleryTest, ASubitemOfImagesIsAnImageItemAndKeepsItsDialog) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  const std::string logo = folder_.file("Content\\logo.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(logo, "GIF89a"));
  RecordNode* image = NewSubitem(Section(SECTION_IMAGES), "Properties for image gallery item", [&](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_ITEM_NAME, "Logo");
    SetDlgItemTextA(dialog, IDC_ITEM_TEMPLATE, logo.c_str());
    designertest::SnapDialog(dialog, "designer_image_item_dialog.bmp");
  });
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->flags, kCatalogueItemFlags | ITEM_GALLERY_IMAGE);
  EXPECT_STREQ(Data(image)->href, logo.c_str());
  // Its properties open the image item's dialog again.
  Select(image);
  {
    DialogDriver driver("Properties for image gallery item", [](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_ITEM_NAME, "Company logo");
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_CONTENT_PROPERTIES);
    ASSERT_TRUE(DialogDriver::done());
  }
  EXPECT_STREQ(Data(image)->name, "Company logo");

  // A list item needs its Word style.
  RecordNode* bullet = NewSubitem(Section(SECTION_BULLETS), "Properties for bulleted or numbered gallery item", [](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_ITEM_NAME, "Steps");
    SetDlgItemTextA(dialog, IDC_ITEM_STYLE, "List Bullet");
    designertest::SnapDialog(dialog, "designer_list_item_dialog.bmp");
  });
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->flags, kCatalogueItemFlags | ITEM_GALLERY_LIST);
  EXPECT_STREQ(Data(bullet)->style, "List Bullet");
}

// New section on a fixed section asks for the section's name and puts the
// new, expanded section into it.
TEST_F(GalleryTest, ANewSectionIsNamedInItsDialogAndGoesIntoTheFixedSection) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  RecordNode* general = Section(SECTION_GALLERY);
  Select(general);
  {
    DialogDriver driver("Properties for gallery section", [](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_ITEM_NAME, "Letters");
      designertest::SnapDialog(dialog, "designer_section_dialog.bmp");
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_CONTENT_NEW_SECTION);
    ASSERT_TRUE(DialogDriver::done());
  }
  RecordNode* section = general->child;
  ASSERT_NE(section, nullptr);
  EXPECT_STREQ(Data(section)->name, "Letters");
  EXPECT_TRUE(section->flags & RECORD_CONTAINER);
  EXPECT_TRUE(section->flags & RECORD_EXPANDED);
  EXPECT_TRUE(designer::State().modified);
}

TEST_F(GalleryTest, ThePreviewButtonOpensAndClosesTheFloatingPreview) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  Select(Section(SECTION_GALLERY));
  Click(IDC_GALLERY_PREVIEW);
  HWND preview = FindWindowA(MAKEINTATOM(32770), "Preview");
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(IsWindowVisible(preview));
  EXPECT_NE(GetDlgItem(preview, IDC_PREVIEW_PICTURE), nullptr);
  Click(IDC_GALLERY_PREVIEW);
  EXPECT_FALSE(IsWindow(preview));
  // Its place is kept for the next time.
  char placement[256] = "";
  EXPECT_TRUE(ReadUserString(TSL_OPTIONS_KEY, "Preview", placement, sizeof placement)) << placement;
}

TEST_F(GalleryTest, ContentGoesOnlyWhereItsKindGoes) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  RecordNode* table = NewCatalogueItem(kCatalogueItemFlags | ITEM_GALLERY_TABLE, "Price list");
  struct Case {
    const char* what;
    RecordNode* target;
    bool refused;
  };
  const Case cases[] = {
      {"a table into Bulleted lists", Section(SECTION_BULLETS), true},
      {"a table into Images", Section(SECTION_IMAGES), true},
      {"a table into Tables", Section(SECTION_TABLES), false},
      {"a table into General content", Section(SECTION_GALLERY), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendMessageA(main_, RECORDTREEM_QUERYDROP, reinterpret_cast<WPARAM>(table),
                           reinterpret_cast<LPARAM>(c.target)) != 0,
              c.refused);
  }
  FreeMemory(table);
}

// Drags the record's line onto the target's as the mouse does.
void Drag(HWND main, HWND tree, RecordNode* dragged, RecordNode* target) {
  // A record tree asks for its labels wide, so it tells of a drag in the
  // wide form.
  NMTREEVIEWW begin{};
  begin.hdr = {tree, static_cast<UINT_PTR>(IDC_GALLERY_TREE), static_cast<UINT>(TVN_BEGINDRAGW)};
  begin.itemNew.hItem = reinterpret_cast<HTREEITEM>(dragged->user);
  begin.itemNew.lParam = reinterpret_cast<LPARAM>(dragged);
  SendMessageA(main, WM_NOTIFY, IDC_GALLERY_TREE, reinterpret_cast<LPARAM>(&begin));
  RECT line{};
  const auto item = reinterpret_cast<HTREEITEM>(target->user);
  memcpy(&line, &item, sizeof item);
  SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&line));
  POINT at{line.left + 4, (line.top + line.bottom) / 2};
  ClientToScreen(tree, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(main, WM_MOUSEMOVE, 0, 0);
  SendMessageA(main, WM_LBUTTONUP, 0, 0);
  tsltest::PumpPendingMessages();
}

TEST_F(GalleryTest, DraggingMovesContentIntoASectionOfItsKindOnly) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  RecordNode* general = Section(SECTION_GALLERY);
  RecordNode* reminder = NewCatalogueItem(kCatalogueItemFlags, "Reminder");
  AppendToLinkedList(&general->child, general, reminder, nullptr);
  RecordNode* tables = Section(SECTION_TABLES);
  RecordNode* prices = NewCatalogueItem(kCatalogueItemFlags | ITEM_GALLERY_TABLE, "Prices");
  AppendToLinkedList(&tables->child, tables, prices, nullptr);
  SendMessageA(main_, CATM_REFRESHGALLERY, 0, 0);
  RefillRecordTree(Tree(), designer::State().tree->lists[CATALOGUE_CONTENT]);
  designer::State().modified = false;

  Drag(main_, Tree(), prices, Section(SECTION_BULLETS));
  EXPECT_EQ(prices->parent, tables);
  EXPECT_FALSE(designer::State().modified);

  // Onto a section further down: into it.
  RecordNode* extras = Section(SECTION_EXTRAS);
  Drag(main_, Tree(), reminder, extras);
  EXPECT_EQ(reminder->parent, extras);
  EXPECT_EQ(extras->child, reminder);
  EXPECT_EQ(general->child, nullptr);
  EXPECT_TRUE(designer::State().modified);
  Screenshot("designer_gallery_dragged.bmp");
}

TEST_F(GalleryTest, DeletingAnItemKeepsFilesOfGlobalCatalogsAndFilesOthersName) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  // The catalogue's own files lie in its component folder.
  const std::string components = folder_.file("Company\\Sales");
  ASSERT_TRUE(CreateDirectoryA(components.c_str(), nullptr));
  const std::string global = folder_.file("Global\\letter.rtf");
  const std::string own = components + "\\own.rtf";
  const std::string shared = components + "\\shared.bmp";
  for (const std::string& path : {global, own, shared}) ASSERT_TRUE(tsltest::WriteFileBytes(path, "x"));
  // The author's own files beside the items' files, some named like them.
  const tsltest::AuthorFiles authors(components, {"own.rtf.bak", "own.old.rtf", "own.emf", "shared.old.bmp"});
  ASSERT_TRUE(authors.written());
  RecordNode* general = Section(SECTION_GALLERY);
  auto add = [&](const char* name, const std::string& href, const std::string& image) {
    RecordNode* item = NewCatalogueItem(kCatalogueItemFlags, name);
    lstrcpyA(Data(item)->href, href.c_str());
    lstrcpyA(Data(item)->image, image.c_str());
    AppendToLinkedList(&general->child, general, item, nullptr);
    return item;
  };
  RecordNode* fromGlobal = add("From global", global, "");
  RecordNode* first = add("First", own, shared);
  add("Second", "", shared);
  SendMessageA(main_, CATM_REFRESHGALLERY, 0, 0);
  RefillRecordTree(Tree(), designer::State().tree->lists[CATALOGUE_CONTENT]);

  Select(fromGlobal);
  designertest::g_answers = {IDYES};
  Command(IDM_CONTENT_DELETE);
  EXPECT_TRUE(tsltest::FileExists(global));
  Select(first);
  designertest::g_answers = {IDYES};
  Command(IDM_CONTENT_DELETE);
  EXPECT_FALSE(tsltest::FileExists(own));
  EXPECT_TRUE(tsltest::FileExists(shared));
  ASSERT_NE(general->child, nullptr);
  EXPECT_STREQ(Data(general->child)->name, "Second");
  EXPECT_EQ(general->child->next, nullptr);
  EXPECT_EQ(designertest::g_boxes.back(), "Do you wish to remove the content and bitmap files as well?");

  // A file outside the component folder is not the catalogue's, however
  // the record names it: it stays, and the author is told.
  for (const std::string& authors : {folder_.file("Content\\authors.rtf"), components + "\\..\\climbs.rtf"}) {
    SCOPED_TRACE(authors);
    ASSERT_TRUE(tsltest::WriteFileBytes(authors, "the author's"));
    RecordNode* item = add("Author's", authors, "");
    SendMessageA(main_, CATM_REFRESHGALLERY, 0, 0);
    RefillRecordTree(Tree(), designer::State().tree->lists[CATALOGUE_CONTENT]);
    Select(item);
    designertest::g_answers = {IDYES};
    Command(IDM_CONTENT_DELETE);
    EXPECT_EQ(tsltest::ReadFileBytes(authors), "the author's");
    EXPECT_EQ(designertest::g_boxes.back(), "\"" + authors + "\" was kept: only files in the catalog's own folder \"" +
                                                components + "\" are deleted with its items.");
    ASSERT_NE(general->child, nullptr);
    EXPECT_EQ(general->child->next, nullptr) << "the item stays deleted";
  }

  // A fixed section cannot be deleted.
  Select(general);
  Command(IDM_CONTENT_DELETE);
  EXPECT_EQ(Section(SECTION_GALLERY), general);
  EXPECT_EQ(authors.Lost(), std::vector<std::string>{});
}

// The content tree's keys reach the page as the tree's context-menu
// request: the menu key with no command opens the selected item's menu;
// Delete carries the tree's delete command, which the page has none of,
// so the item stays, selected, and no menu opens.
TEST_F(GalleryTest, TheTreesKeysOpenTheMenuOrLeaveTheContentAsItIs) {
  MakeCatalog("Company", "Sales");
  GoToGallery();
  RecordNode* general = Section(SECTION_GALLERY);
  ASSERT_NE(general, nullptr);
  RecordNode* item = NewCatalogueItem(kCatalogueItemFlags | RECORD_HASMENU, "Letter");
  AppendToLinkedList(&general->child, general, item, nullptr);
  RefillRecordTree(Tree(), designer::State().tree->lists[CATALOGUE_CONTENT]);
  Select(item);
  auto entry = [](int id, const char* text) { return std::to_string(id) + " " + text; };
  struct KeyCase {
    WORD key;
    std::vector<std::string> offered;
  };
  const KeyCase cases[] = {
      {VK_DELETE, {}},
      {VK_APPS,
       {entry(IDM_CONTENT_NEW, "New &item ..."), entry(IDM_CONTENT_NEW_SECTION, "New s&ection ..."),
        entry(IDM_CONTENT_DELETE, "&Delete"), entry(IDM_CONTENT_PROPERTIES, "&Properties ...")}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(designertest::MenuOpenedBy([&] {
                SetFocus(Tree());
                SendMessageA(Tree(), WM_KEYDOWN, c.key, 0);
              }),
              c.offered);
    EXPECT_EQ(GetSelectedRecord(Tree()), item);
    bool held = false;
    for (RecordNode* child = general->child; child; child = child->next) held = held || child == item;
    EXPECT_TRUE(held);
    EXPECT_TRUE(designertest::g_boxes.empty());
  }
}

TEST_F(GalleryTest, EditorChecksContentAndUncheckingASectionLocksWhatItHolds) {
  // A department catalogue with a user section holding an item.
  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  RecordNode* section = NewCatalogueItem(kCatalogueSectionFlags | RECORD_HASMENU, "Letters");
  section->image = CATALOGUE_IMAGE_FOLDER;
  AppendToLinkedList(&tree->lists[CATALOGUE_CONTENT], nullptr, section, nullptr);
  AppendToLinkedList(&section->child, section, NewCatalogueItem(kCatalogueItemFlags | RECORD_HASMENU, "Reminder"), nullptr);
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, folder_.file("Department\\Sales.tsk").c_str()), 1);
  FreeCatalogueTree(&tree);
  GoToGallery("Editor.exe");
  HWND view = Tree();
  EXPECT_TRUE(GetWindowLongA(view, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  RecordNode* letters = designer::State().tree->lists[CATALOGUE_CONTENT];
  while (letters && lstrcmpA(Data(letters)->name, "Letters") != 0) letters = letters->next;
  ASSERT_NE(letters, nullptr);
  ASSERT_NE(letters->child, nullptr);
  EXPECT_FALSE(letters->child->flags & RECORD_PARTCHECKED);
  // The automatic sections are not shown.
  EXPECT_EQ(designer::FindFixedSection(SECTION_FIRST_DOCUMENT)->user, 0u);

  // Space on the section unchecks it, as a click on its box does.
  Select(letters);
  SetFocus(view);
  SendMessageA(view, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(view, WM_KEYUP, VK_SPACE, 0);
  tsltest::PumpPendingMessages();
  EXPECT_FALSE(letters->flags & RECORD_CHECKED);
  EXPECT_TRUE(letters->child->flags & RECORD_PARTCHECKED);
  EXPECT_TRUE(designer::State().modified);
  Screenshot("designer_gallery_editor.bmp");
}

}  // namespace
