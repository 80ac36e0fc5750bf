// The document gallery's items and fields: names that stay inside the
// gallery, an item replaced whole or not at all, and an item's Rich Text
// with its kit references rewritten for the project it is pasted into.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "kit/gallery/gallery_button.h"
#include "kit/gallery/gallery_fields.h"
#include "kit/gallery/gallery_items.h"

namespace {

TEST(GalleryItemName, ATypedNameBecomesOneFileOfTheGallery) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Warning box", "Warning box"},
      {"..\\..\\Windows\\win", "_.._Windows_win"},
      {"../outside", "_outside"},
      {"C:\\evil", "C__evil"},
      {"a/b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {"  trailing dots... ", "trailing dots"},
      {"..", ""},
      {" . ", ""},
      {"NUL", ""},
      {"com1.txt", ""},
      {std::string(300, 'x'), std::string(256, 'x')},
  };
  for (const auto& [typed, expected] : cases) EXPECT_EQ(kit::GalleryItemName(typed), expected) << typed;
}

bool WriteProjectText(const char* path, void* context) {
  return tsltest::WriteFileBytes(path, *static_cast<const std::string*>(context));
}
bool FailProject(const char*, void*) { return false; }

HENHMETAFILE Picture() {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 0, 0, 20, 10);
  return CloseEnhMetaFile(dc);
}

// An item of the Rich Text, a picture and the project text.
kit::GalleryItemContent Content(const char* rtf, std::string* project) {
  kit::GalleryItemContent content;
  content.rtf = rtf;
  content.picture = Picture();
  content.writeProject = WriteProjectText;
  content.projectContext = project;
  return content;
}

TEST(GalleryItems, AnItemIsWrittenWholeAndAFailedReplaceKeepsTheOldOne) {
  tsltest::TempDir gallery;
  std::string project = "<zepproject>old</zepproject>";
  kit::GalleryItemContent content = Content("{\\rtf1 old}", &project);
  std::string failed;
  ASSERT_TRUE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed)) << failed;
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.rtf")), "{\\rtf1 old}");
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.zep")), project);
  EXPECT_TRUE(tsltest::FileExists(gallery.file("Note.emf")));
  EXPECT_TRUE(kit::GalleryItemExists(gallery.path(), "Note"));

  // The project cannot be written: the old item stays as it was, and
  // nothing of the new one is left about.
  content.rtf = "{\\rtf1 new}";
  content.writeProject = FailProject;
  EXPECT_FALSE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed));
  EXPECT_EQ(failed, gallery.file("Note.zep"));
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.rtf")), "{\\rtf1 old}");
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.zep")), project);
  EXPECT_EQ(tsltest::ListFolder(gallery.path()), (std::vector<std::string>{"Note.emf", "Note.rtf", "Note.zep"}));

  // An empty selection is no item either.
  content.rtf.clear();
  content.writeProject = WriteProjectText;
  EXPECT_FALSE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed));
  EXPECT_EQ(failed, gallery.file("Note.rtf"));
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.rtf")), "{\\rtf1 old}");

  // Replaced: all three new, and the old preview picture gone.
  ASSERT_TRUE(tsltest::WriteFileBytes(gallery.file("Note.bmp"), "BM"));
  content.rtf = "{\\rtf1 new}";
  project = "<zepproject>new</zepproject>";
  ASSERT_TRUE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed)) << failed;
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.rtf")), "{\\rtf1 new}");
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.zep")), project);
  EXPECT_EQ(tsltest::ListFolder(gallery.path()), (std::vector<std::string>{"Note.emf", "Note.rtf", "Note.zep"}));
  DeleteEnhMetaFile(content.picture);
}

// The new project's file, written and then held open by another program,
// cannot be moved in: the save is undone, and the file of the gallery's own
// that cannot go is named with the reason instead of lying there unsaid.
struct HeldProject {
  std::string path;
  tsl::FileHandle handle;
};
bool WriteAndHoldProject(const char* path, void* context) {
  auto* held = static_cast<HeldProject*>(context);
  if (!tsltest::WriteFileBytes(path, "<zepproject>new</zepproject>")) return false;
  held->path = path;
  held->handle.reset(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  return held->handle.valid();
}

TEST(GalleryItems, AFileOfTheGallerysOwnLeftByAnUndoneSaveIsNamed) {
  tsltest::TempDir gallery;
  std::string project = "<zepproject>old</zepproject>";
  kit::GalleryItemContent content = Content("{\\rtf1 old}", &project);
  std::string failed;
  ASSERT_TRUE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed)) << failed;
  HeldProject held;
  content.rtf = "{\\rtf1 new}";
  content.writeProject = WriteAndHoldProject;
  content.projectContext = &held;
  std::vector<std::string> leftBeside;
  EXPECT_FALSE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed, &leftBeside));
  ASSERT_TRUE(held.handle.valid());
  // What the system answers a delete of the held file.
  EXPECT_FALSE(DeleteFileA(held.path.c_str()));
  const std::string reason = tsl::SystemErrorText(GetLastError());
  held.handle.reset();
  DeleteEnhMetaFile(content.picture);
  EXPECT_EQ(failed, gallery.file("Note.zep"));
  EXPECT_EQ(leftBeside, (std::vector<std::string>{"\"" + held.path + "\" (" + reason + ")"}));
  // The old item is whole again.
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.rtf")), "{\\rtf1 old}");
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.zep")), project);
}

// Items may be named like another item's new or old files would be: saving
// "Note", first and again, and failing to, leaves the items "Note.old" and
// "Note.new" as they were.
TEST(GalleryItems, SavingAnItemLeavesItemsNamedLikeItsBackups) {
  tsltest::TempDir gallery;
  std::vector<std::string> others;
  for (const char* item : {"Note.old", "Note.new"}) {
    for (const char* extension : {".rtf", ".emf", ".zep"}) {
      const std::string file = std::string(item) + extension;
      ASSERT_TRUE(tsltest::WriteFileBytes(gallery.file(file), std::string("the item ") + file));
      others.push_back(file);
    }
  }
  std::string project = "<zepproject>first</zepproject>";
  kit::GalleryItemContent content = Content("{\\rtf1 first}", &project);
  std::string failed;
  ASSERT_TRUE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed)) << failed;
  project = "<zepproject>again</zepproject>";
  ASSERT_TRUE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed)) << failed;
  content.writeProject = FailProject;
  EXPECT_FALSE(kit::SaveGalleryItem(gallery.path(), "Note", content, &failed));
  DeleteEnhMetaFile(content.picture);
  EXPECT_EQ(tsltest::ReadFileBytes(gallery.file("Note.zep")), project);
  for (const std::string& file : others)
    EXPECT_EQ(tsltest::ReadFileBytes(gallery.file(file)), "the item " + file) << file;
  EXPECT_EQ(tsltest::ListFolder(gallery.path()),
            (std::vector<std::string>{"Note.emf", "Note.new.emf", "Note.new.rtf", "Note.new.zep", "Note.old.emf",
                                      "Note.old.rtf", "Note.old.zep", "Note.rtf", "Note.zep"}));
  DWORD notListed = ERROR_INVALID_FUNCTION;
  EXPECT_EQ(kit::ListGalleryItems(gallery.path(), &notListed),
            (std::vector<std::string>{"Note", "Note.new", "Note.old"}));
  EXPECT_EQ(notListed, static_cast<DWORD>(ERROR_SUCCESS));
}

TEST(GalleryItems, ItemsAreListedByTheirProjectsAndDeletedWithEveryFile) {
  tsltest::TempDir gallery;
  for (const char* file : {"beta.zep", "beta.rtf", "beta.emf", "beta.bmp", "Alpha.zep", "Alpha.rtf", "loose.rtf"})
    ASSERT_TRUE(tsltest::WriteFileBytes(gallery.file(file), "x"));
  CreateDirectoryA(gallery.file("Folder.zep").c_str(), nullptr);
  DWORD notListed = ERROR_INVALID_FUNCTION;
  EXPECT_EQ(kit::ListGalleryItems(gallery.path(), &notListed), (std::vector<std::string>{"Alpha", "beta"}));
  EXPECT_EQ(notListed, static_cast<DWORD>(ERROR_SUCCESS));
  std::string failed;
  EXPECT_TRUE(kit::DeleteGalleryItem(gallery.path(), "beta", &failed)) << failed;
  EXPECT_EQ(tsltest::ListFolder(gallery.path()),
            (std::vector<std::string>{"Alpha.rtf", "Alpha.zep", "Folder.zep", "loose.rtf"}));
}

// A file of the item another program holds cannot go: the delete says so,
// names it and the system's reason, and the item's other files still go.
TEST(GalleryItems, AnItemThatCannotGoWholeSaysWhichFileStays) {
  tsltest::TempDir gallery;
  for (const char* file : {"beta.zep", "beta.rtf", "beta.emf"}) ASSERT_TRUE(tsltest::WriteFileBytes(gallery.file(file), "x"));
  tsl::FileHandle held(CreateFileA(gallery.file("beta.rtf").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held.valid());
  std::string failed;
  EXPECT_FALSE(kit::DeleteGalleryItem(gallery.path(), "beta", &failed));
  const DWORD error = GetLastError();
  held.reset();
  EXPECT_EQ(failed, gallery.file("beta.rtf"));
  EXPECT_NE(error, 0u);
  EXPECT_EQ(tsltest::ListFolder(gallery.path()), (std::vector<std::string>{"beta.rtf"}));
}

// The item functions are called by the macros as well as the dialogs, so
// they refuse on their own an item whose files would be no plain files of
// the gallery, or whose paths (with the "~99.$$$" files of their own
// beside them) a MAX_PATH buffer cannot hold whole: nothing is written or
// deleted, the first file is named with the system's reason, and such an
// item neither exists nor is listed.
TEST(GalleryItems, AnItemTheFunctionsCannotNameWholeIsRefused) {
  tsltest::TempDir scratch;
  // A gallery of 160 characters: an item name of 91 makes its longest
  // file exactly MAX_PATH - 1 long.
  const std::string gallery = scratch.file(std::string(160 - scratch.path().size() - 1, 'g'));
  ASSERT_EQ(gallery.size(), 160u);
  ASSERT_TRUE(CreateDirectoryA(gallery.c_str(), nullptr));
  const std::string fits(91, 'n');
  const std::string tooLong(92, 'n');
  const struct {
    const char* what;
    std::string gallery;
    std::string name;
    DWORD error;  // 0: the item is saved
  } cases[] = {
      {"a name that just fits", gallery, fits, 0},
      {"a name one character too long", gallery, tooLong, ERROR_FILENAME_EXCED_RANGE},
      {"a name that climbs out", gallery, "..\\letter", ERROR_INVALID_NAME},
      {"a device's name", gallery, "CON", ERROR_INVALID_NAME},
      {"no gallery folder", "", "letter", ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string project = "<zepproject/>";
    kit::GalleryItemContent content = Content("{\\rtf1 item}", &project);
    std::string failed;
    const bool saved = kit::SaveGalleryItem(c.gallery, c.name, content, &failed);
    const DWORD error = GetLastError();
    DeleteEnhMetaFile(content.picture);
    EXPECT_EQ(saved, c.error == 0);
    if (c.error == 0) {
      DWORD notListed = ERROR_INVALID_FUNCTION;
      EXPECT_EQ(kit::ListGalleryItems(gallery, &notListed), std::vector<std::string>{c.name});
      EXPECT_EQ(notListed, static_cast<DWORD>(ERROR_SUCCESS));
      EXPECT_TRUE(kit::DeleteGalleryItem(gallery, c.name, &failed)) << failed;
    } else {
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(failed, c.gallery + "\\" + c.name + ".rtf");
    }
    EXPECT_EQ(tsltest::ListFolder(gallery), std::vector<std::string>{});
    EXPECT_EQ(tsltest::ListFolder(scratch.path()), std::vector<std::string>{gallery.substr(scratch.path().size() + 1)});
  }

  // Files of such names that stand there all the same are no item: not
  // listed, not there, and not deleted.
  const struct {
    const char* what;
    std::string name;
    std::string folder;  // where its files stand
    DWORD error;
  } standing[] = {
      {"a name one character too long", tooLong, gallery, ERROR_FILENAME_EXCED_RANGE},
      {"a name that climbs out", "..\\letter", scratch.path(), ERROR_INVALID_NAME},
  };
  for (const auto& c : standing) {
    SCOPED_TRACE(c.what);
    const std::string base = c.folder + "\\" + (c.name[0] == '.' ? c.name.substr(3) : c.name);
    for (const char* extension : {".rtf", ".emf", ".zep"}) ASSERT_TRUE(tsltest::WriteFileBytes(base + extension, "x"));
    DWORD notListed = ERROR_INVALID_FUNCTION;
    EXPECT_EQ(kit::ListGalleryItems(gallery, &notListed), std::vector<std::string>{});
    EXPECT_EQ(notListed, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(kit::GalleryItemExists(gallery, c.name));
    std::string failed;
    EXPECT_FALSE(kit::DeleteGalleryItem(gallery, c.name, &failed));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(failed, gallery + "\\" + c.name + ".emf");
    for (const char* extension : {".rtf", ".emf", ".zep"}) {
      EXPECT_EQ(tsltest::ReadFileBytes(base + extension), "x") << extension;
      EXPECT_TRUE(DeleteFileA((base + extension).c_str()));
    }
  }
}

// The open project's ids for the item's references, and what was asked.
struct Mapping {
  std::map<std::string, uint32_t> ids;
  std::vector<std::string> asked;
};
uint32_t MapByTable(const kit::GalleryReference& reference, void* context) {
  auto* mapping = static_cast<Mapping*>(context);
  char key[32];
  snprintf(key, sizeof(key), "%s%s%08X", reference.collapse ? "Collapse " : "", reference.letters, reference.id);
  mapping->asked.push_back(key);
  const auto found = mapping->ids.find(key);
  return found == mapping->ids.end() ? reference.id : found->second;
}

TEST(GalleryFields, EveryReferenceIsRewrittenInPlaceAndATopicFirstIsReported) {
  const std::string rtf = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/gallery_item.rtf");
  ASSERT_FALSE(rtf.empty()) << "fixture gallery_item.rtf is missing";
  Mapping mapping;
  mapping.ids = {{"TOP0000002A", 0x101}, {"LNK00000007", 0x202}, {"PIC0000000B", 0x303}};
  std::string rewritten;
  EXPECT_EQ(kit::RewriteGalleryFields(rtf, MapByTable, &mapping, &rewritten), kit::kGalleryPastedTopic);
  EXPECT_EQ(mapping.asked,
            (std::vector<std::string>{"TOP0000002A", "LNK00000007", "Collapse LNK00000009", "PIC0000000B"}));
  std::string expected = rtf;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"TOP0000002A", "TOP00000101"}, {"LNK00000007", "LNK00000202"}, {"PIC0000000b", "PIC00000303"}})
    expected.replace(expected.find(from), from.size(), to);
  EXPECT_EQ(rewritten, expected);

  // The topic field after the first paragraph mark: pasted as it is.
  const std::string later = "{\\rtf1 Intro\\par {\\field{\\*\\fldinst MACROBUTTON ZepField TOP0000002A}}}";
  EXPECT_EQ(kit::RewriteGalleryFields(later, MapByTable, &mapping, &rewritten), kit::kGalleryPasted);
  EXPECT_EQ(rewritten, "{\\rtf1 Intro\\par {\\field{\\*\\fldinst MACROBUTTON ZepField TOP00000101}}}");
  // "\pard" is no paragraph mark; a reference cut short is left alone.
  const std::string pard =
      "{\\rtf1\\pard {\\field{\\*\\fldinst MACROBUTTON ZepField TOP0000002A}} "
      "MACROBUTTON ZepField LNK0000 and more text to pass the window}";
  EXPECT_EQ(kit::RewriteGalleryFields(pard, MapByTable, &mapping, &rewritten), kit::kGalleryPastedTopic);
  EXPECT_NE(rewritten.find("LNK0000 and"), std::string::npos);
}

TEST(GalleryFields, APictureFieldNamesItsImageWithSlashes) {
  const char format[] =
      "{\\rtf1\\ansi{\\field{\\*\\fldinst{MACROBUTTON %s }{\\v %s}{\\field\\fldedit{\\*\\fldinst{INCLUDEPICTURE  "
      "\\\\d \"%s\"}}{\\fldrslt }}}}}";
  EXPECT_EQ(kit::GalleryFieldRtf(format, "ZepField", "PIC", 0x2A, "C:\\My Project\\Images\\logo.gif"),
            "{\\rtf1\\ansi{\\field{\\*\\fldinst{MACROBUTTON ZepField }{\\v PIC0000002A}{\\field\\fldedit{\\*\\fldinst"
            "{INCLUDEPICTURE  \\\\d \"C:/My Project/Images/logo.gif\"}}{\\fldrslt }}}}}");
}

// The button's size: its border of 4 pixels around the caption (one pixel
// wider than the text) or around the image, or the size set.
TEST(GalleryButton, TheSizeFollowsCaptionImageAndSetSize) {
  kit::GalleryButton button;
  button.caption = "Next";
  SIZE text{};
  TEXTMETRICA metrics{};
  {
    const tsl::WindowDc screen(nullptr);
    const tsl::FontHandle font(CreateFontA(-MulDiv(8, GetDeviceCaps(screen.get(), LOGPIXELSY), 72), 0, 0, 0, 100,
                                           FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif"));
    const tsl::SelectedObject caption(screen.get(), font.get());
    GetTextExtentPoint32A(screen.get(), "Next", 4, &text);
    GetTextMetricsA(screen.get(), &metrics);
  }

  LONG size = kit::DrawGalleryButton(button, nullptr, false, false, true);
  EXPECT_EQ(LOWORD(size), text.cx + 1 + 8);
  EXPECT_EQ(HIWORD(size), metrics.tmHeight + 8);
  button.width = 120;
  button.height = 40;
  size = kit::DrawGalleryButton(button, nullptr, false, false, true);
  EXPECT_EQ(LOWORD(size), 120);
  EXPECT_EQ(HIWORD(size), 40);
  // Nothing at all: the border alone.
  button = kit::GalleryButton{};
  size = kit::DrawGalleryButton(button, nullptr, false, false, true);
  EXPECT_EQ(size, MAKELONG(8, 8));
}

// Drawn: a black frame, white edges top and left and dark ones bottom and
// right when raised, dark edges top and left when pressed, the face inside.
TEST(GalleryButton, RaisedAndPressedFramesAreDrawn) {
  kit::GalleryButton button;
  button.width = 60;
  button.height = 30;
  tsl::MemoryDc memory;
  tsl::BitmapHandle canvas;
  {
    const tsl::WindowDc screen(nullptr);
    memory.reset(CreateCompatibleDC(screen.get()));
    canvas.reset(CreateCompatibleBitmap(screen.get(), 60, 30));
  }
  HDC dc = memory.get();
  const tsl::SelectedObject drawn(dc, canvas.get());
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(kit::DrawGalleryButton(button, dc, false, false, false), MAKELONG(60, 30));
  EXPECT_EQ(GetPixel(dc, 0, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 59, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 10), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 10, 2), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 10, 28), dark);
  EXPECT_EQ(GetPixel(dc, 57, 10), dark);
  EXPECT_EQ(GetPixel(dc, 30, 15), face);
  kit::DrawGalleryButton(button, dc, true, false, false);
  EXPECT_EQ(GetPixel(dc, 1, 10), dark);
  EXPECT_EQ(GetPixel(dc, 10, 2), dark);
  EXPECT_EQ(GetPixel(dc, 10, 28), face);
}

}  // namespace
