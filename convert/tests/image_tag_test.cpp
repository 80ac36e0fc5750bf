// Pictures, sounds and input images, and the image maps of pictures with a
// map page beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/imaging/image_files.h"
#include "common/text/text_encoding.h"
#include "common/tests/image_test_images.h"
#include "convert/shared/link_handlers.h"
#include "convert/link_string_ids.h"
#include "convert/tests/link_test_context.h"
#include "interfaces/record_flags.h"

namespace {

using converttest::Report;
using linktest::LinkContext;
using linktest::ServiceCall;
using linktest::WalkFragment;

// A 40 x 20 picture in the document folder.
void WritePicture(LinkContext& c, const std::string& name) {
  imagetest::OwnedImage image(40, 20, 24);
  imagetest::FillNoise(&image.d, 3);
  ASSERT_EQ(SaveImageByExtension(c.document(name).c_str(), &image.d, -1, 90, nullptr), 1);
}

// Writes the topic's image maps and returns what reached the page.
std::string WriteMaps(LinkContext& c) {
  for (RecordNode* r = c.get()->writer.imageMaps; r; r = r->next) WriteImageMap(c.get(), c.conversion(), r);
  return c.written();
}

TEST(HandleImageTag, WordPictureIsCopiedAndItsAttributesCleaned) {
  LinkContext c(2);
  CreateDirectoryA(c.document("guide_files").c_str(), nullptr);
  tsltest::WriteFileBytes(c.document("guide_files\\image001.gif"), "GIF89a");
  WalkFragment(c,
               "<![if !vml]><img width=20 height=10 src=\"guide_files/image001.gif\" "
               "v:shapes=\"_x0000_i1025\" alt=\"step1:First step\"><![endif]>");
  EXPECT_EQ(c.text(),
            "<img width=\"20\" height=\"10\" src=\"./Images/image001.gif\" id=\"step1\" "
            "alt=\"First step\" />");
  EXPECT_EQ(tsltest::ReadFileBytes(c.outputFile("Images\\image001.gif")), "GIF89a");
  EXPECT_EQ(c.get()->writer.imageMaps, nullptr);
}

// Word writes the picture folder of a page with references and "%20" in
// its name; the file is looked for under the name they stand for.
TEST(HandleImageTag, ReferencesInThePictureNameAreDecodedBeforeTheFileIsLookedFor) {
  LinkContext c(2);
  CreateDirectoryA(c.document("Tips & tricks 4.files").c_str(), nullptr);
  tsltest::WriteFileBytes(c.document("Tips & tricks 4.files\\image002.jpg"), "\xFF\xD8\xFF JPEG");
  WalkFragment(c, "<img src=\"Tips &#38; tricks%204.files/image002.jpg\">");
  EXPECT_EQ(c.text(), "<img src=\"./Images/image002.jpg\" />");
  // The file was found; it begins as a picture and goes no further, which
  // is reported.
  ASSERT_EQ(c.log().reports().size(), 1u);
  EXPECT_EQ(c.log().reports()[0].id, static_cast<UINT>(IDS_LINK_PICTURE_UNREADABLE));
}

// A page saved without its picture folder: the picture keeps the page's
// own reference and the log names the page and the picture.
TEST(HandleImageTag, MissingPictureKeepsItsReferenceAndIsReported) {
  LinkContext c(2);
  WalkFragment(c,
               "<img width=20 src=\"chapter_files/image009.png\" alt=\"Toolbar\">"
               "<img src=\"chapter_files/image009.png\">");
  EXPECT_EQ(c.text(),
            "<img width=\"20\" alt=\"Toolbar\" src=\"chapter_files/image009.png\" />"
            "<img src=\"chapter_files/image009.png\" />");
  EXPECT_EQ(c.log().reports(),
            (std::vector<Report>{{3, IDS_LINK_FILE_MISSING, "chapter_files/image009.png", "chapter.htm"}}));
}

// A picture's link longer than a path can be is never cut short in the
// page: a web address stays as written, and a local one, which names no
// file, stays too and is reported with its element and page.
TEST(HandleImageTag, ALinkLongerThanAPathReachesThePageWhole) {
  const std::string web = "http://example.com/pictures/" + std::string(300, 'w') + ".gif";
  const std::string local = "chapter_files/" + std::string(300, 'p') + ".gif";
  const struct {
    std::string src;
    std::vector<Report> reports;
  } cases[] = {
      {web, {}},
      {local, {{3, IDS_LINK_VALUE_TOO_LONG, "<img src=\"" + local.substr(0, 60) + "...\">", "chapter.htm"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.src.substr(0, 30));
    LinkContext c(2);
    WalkFragment(c, "<img width=20 src=\"" + k.src + "\">");
    EXPECT_EQ(c.text(), "<img width=\"20\" src=\"" + k.src + "\" />");
    EXPECT_EQ(c.log().reports(), k.reports);
  }
}

// The picture's tie to its VML shape goes under any prefix Word gave it
// (Word 2000 pages write "u2:shapes" without declaring the prefix); other
// prefixed attributes stay.
TEST(HandleImageTag, ShapeReferencesGoUnderAnyPrefix) {
  LinkContext c(2);
  WalkFragment(c,
               "<img src=\"a.gif\" v:shapes=\"s\" u2:shapes=\"t\" U1:Shapes=\"u\" "
               "shapes=\"x\" o:title=\"y\">");
  EXPECT_EQ(c.text(), "<img shapes=\"x\" o:title=\"y\" src=\"a.gif\" />");
}

// Pages saved to rely on VML (a French help page among them) hold their
// pictures only as VML shapes, which no browser draws: each becomes an img
// of the shape's size, copied like any picture, or reported when missing.
TEST(HandleVmlPicture, ShapesWithoutAnImgBecomePictures) {
  const std::string shape =
      "<p class=MsoNormal><span style='mso-no-proof:yes'><v:shape id=\"Image_x0020_5\" "
      "o:spid=\"_x0000_i1026\" type=\"#_x0000_t75\" style='width:690.75pt;height:459pt;\r\n"
      " visibility:visible;mso-wrap-style:square'>\r\n <v:imagedata src=\"index_fichiers/";
  const struct {
    const char* name;
    std::string html;
    bool present;
    std::string text;
    std::vector<Report> reports;
  } cases[] = {
      {"a picture beside the page is copied at the shape's size",
       shape + "image003.png\" o:title=\"\"/>\r\n</v:shape></span></p>",
       true,
       "<p class=\"MsoNormal\"><span> <img width=\"921\" height=\"612\" "
       "src=\"./Images/image003.png\" /> </span></p>",
       {}},
      {"its title is the picture's alt text",
       "<v:shape style='width:1in;height:0.5in'><v:imagedata src=\"index_fichiers/image003.png\" "
       "o:title=\"Logo\"/></v:shape>",
       true,
       "<img width=\"96\" height=\"48\" alt=\"Logo\" src=\"./Images/image003.png\" />",
       {}},
      {"a missing picture keeps its reference and is reported",
       shape + "image004.png\" o:title=\"\"/>\r\n</v:shape></span></p>",
       false,
       "<p class=\"MsoNormal\"><span> <img width=\"921\" height=\"612\" "
       "src=\"index_fichiers/image004.png\" /> </span></p>",
       {{3, IDS_LINK_FILE_MISSING, "index_fichiers/image004.png", "chapter.htm"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    LinkContext c(2);
    CreateDirectoryA(c.document("index_fichiers").c_str(), nullptr);
    if (k.present) WritePicture(c, "index_fichiers\\image003.png");
    WalkFragment(c, k.html);
    EXPECT_EQ(c.text(), k.text);
    EXPECT_EQ(c.log().reports(), k.reports);
    if (k.present) {
      EXPECT_TRUE(tsltest::FileExists(c.outputFile("Images\\image003.png")));
    }
  }
}

// A picture folder named in Cyrillic, as Word writes it: through character
// references or percent escapes of its UTF-8. The picture is found under
// the name they stand for and linked where its copy lies.
TEST(HandleImageTag, PictureFoldersWrittenThroughReferencesAndEscapesAreFound) {
  // "Инструкция Guide.files"
  const std::string folder = "\xD0\x98\xD0\xBD\xD1\x81\xD1\x82\xD1\x80\xD1\x83\xD0\xBA\xD1\x86\xD0\xB8\xD1\x8F Guide.files";
  const struct {
    const char* name;
    const char* src;
    const char* file;  // beside the page, in the folder
    const char* text;
    const char* copy;
  } cases[] = {
      {"character references", "&#1048;&#1085;&#1089;&#1090;&#1088;&#1091;&#1082;&#1094;&#1080;&#1103;%20Guide.files/image002.png",
       "image002.png", "<img src=\"./Images/image002.png\" />", "Images\\image002.png"},
      {"percent escapes", "%D0%98%D0%BD%D1%81%D1%82%D1%80%D1%83%D0%BA%D1%86%D0%B8%D1%8F%20Guide.files/image002.png",
       "image002.png", "<img src=\"./Images/image002.png\" />", "Images\\image002.png"},
      {"a Cyrillic file name", "&#1048;&#1085;&#1089;&#1090;&#1088;&#1091;&#1082;&#1094;&#1080;&#1103;%20Guide.files/&#1088;&#1080;&#1089;.png",
       "\xD1\x80\xD0\xB8\xD1\x81.png", "<img src=\"./Images/\xD1\x80\xD0\xB8\xD1\x81.png\" />",
       "Images\\\xD1\x80\xD0\xB8\xD1\x81.png"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    LinkContext c(2);
    ASSERT_TRUE(CreateDirectoryW(tsl::WidePath(c.document(folder).c_str()).c_str(), nullptr));
    WritePicture(c, folder + "\\" + k.file);
    WalkFragment(c, std::string("<img src=\"") + k.src + "\">");
    EXPECT_EQ(c.text(), k.text);
    EXPECT_TRUE(c.log().reports().empty());
    EXPECT_TRUE(tsltest::FileExists(c.outputFile(k.copy)));
  }
}

TEST(HandleImageTag, FirstPassAppendsTheTagAsItStands) {
  LinkContext c(1);
  WalkFragment(c, "<img src=\"a.gif\" v:shapes=\"s\">");
  EXPECT_EQ(c.text(), "<img src=\"a.gif\" v:shapes=\"s\" />");
  EXPECT_EQ(c.get()->copiedFiles, nullptr);
}

TEST(HandleImageTag, AltTextNamesThePictureOnlyBeforeAColonWithoutBlanks) {
  struct Case {
    const char* alt;
    const char* attributes;
  };
  const Case cases[] = {
      {"step1:First step", " id=\"step1\" alt=\"First step\""},
      {"a b:c", " alt=\"a b:c\""},
      {":x", " alt=\":x\""},
      {"only:", " id=\"only\""},
      {"no colon", " alt=\"no colon\""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.alt);
    LinkContext c(2);
    WalkFragment(c, std::string("<img alt=\"") + k.alt + "\">");
    EXPECT_EQ(c.text(), std::string("<img") + k.attributes + " />");
  }
}

TEST(HandleImageTag, RolloverSoundVideoAndInputFilesAreCopied) {
  struct Case {
    const char* html;
    const char* text;
    const char* copy;  // a file the output then holds
  };
  const Case cases[] = {
      {"<img src=\"up.gif\" onMouseOver=\"JavaScript:this.src='over.gif'\" "
       "onMouseOut=\"JavaScript:this.src = 'up.gif';\">",
       "<img src=\"./Images/up.gif\" onmouseover=\"JavaScript:this.src='./Images/over.gif';\" "
       "onmouseout=\"JavaScript:this.src='./Images/up.gif';\" />",
       "Images\\over.gif"},
      {"<bgsound src=\"tune.wav\" loop=1>", "<bgsound loop=\"1\" src=\"./Multimedia/tune.wav\" />",
       "Multimedia\\tune.wav"},
      {"<img dynsrc=\"clip.avi\">", "<img dynsrc=\"./Multimedia/clip.avi\" />",
       "Multimedia\\clip.avi"},
      {"<input type=image src=\"go.gif\">", "<input type=\"image\" src=\"./Images/go.gif\" />",
       "Images\\go.gif"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.html);
    LinkContext c(2);
    // The pictures begin as pictures do; the copy goes no further.
    for (const char* name : {"up.gif", "over.gif", "tune.wav", "clip.avi", "go.gif"})
      tsltest::WriteFileBytes(c.document(name), std::string("GIF89a ") + name);
    WalkFragment(c, k.html);
    EXPECT_EQ(c.text(), k.text);
    EXPECT_TRUE(tsltest::FileExists(c.outputFile(k.copy)));
  }
}

TEST(WriteImageMap, HalfWidthPictureHalvesItsCopyAndItsAreas) {
  LinkContext c(2);
  WritePicture(c, "plan.bmp");
  tsltest::WriteFileBytes(c.document("plan.htm"),
                          "<html><body><p>outside</p>\r\n"
                          "<map name=\"hotspots\" ismap>\r\n"
                          "<area shape=rect coords=\"10,4,30,16\" href=\"../x/popup.htm\" "
                          "target=_self>\r\n"
                          "<area shape=circle coords=\"20,10,6\" href=\"page.htm\">\r\n"
                          "<area shape=rect coords=\"0,0,1,1\" href=\"http://example.com/\">\r\n"
                          "</map><p>after</p></body></html>");
  c.AddTopic(9, 9, "Popup", "popup.htm");
  WalkFragment(c, "<img src=\"plan.bmp\" width=20>");
  EXPECT_EQ(c.text(), "<img width=\"20\" usemap=\"#map1\" border=\"0\" src=\"./Images/plan.bmp\" />");
  int width = 0, height = 0, bits = 0;
  ASSERT_EQ(GetImageFileInfo(c.outputFile("Images\\plan.bmp").c_str(), &width, &height, &bits), 1);
  EXPECT_EQ(width, 20);
  EXPECT_EQ(height, 20);

  c.paragraph()->position = 0;
  AppendToTextBuffer(c.paragraph(), "kept");
  EXPECT_EQ(WriteMaps(c),
            "<map name=\"map1\"> "
            "<area shape=\"rect\" coords=\"5,4,15,16\" href=\"JavaScript:TessalinePopup('popup.htm')\" "
            "onmouseover=\"JavaScript:TessalineOnMouseOver(event)\" /> "
            "<area shape=\"circle\" coords=\"10,10,3\" href=\"page.htm\" /> "
            "<area shape=\"rect\" coords=\"0,0,0,1\" href=\"http://example.com/\" /> </map>");
  EXPECT_TRUE(c.get()->currentTopic->flags & TOPIC_USES_POPUPS);
  // The paragraph waiting to be written is untouched.
  EXPECT_EQ(c.text(), "kept");
  EXPECT_TRUE(c.log().reports().empty());
}

// A hotspot's file that is not there, copied or only linked, keeps the map
// page's reference; each file is reported once.
TEST(WriteImageMap, MissingHotspotFilesKeepTheirReferences) {
  LinkContext c(2);
  WritePicture(c, "map.bmp");
  tsltest::WriteFileBytes(c.document("map.htm"),
                          "<map name=m><area user=2 alt=1 href=\"tools/setup.exe\">"
                          "<area user=2 href=\"docs/guide.pdf\"><area user=2 href=\"docs/guide.pdf\">"
                          "</map>");
  WalkFragment(c, "<img src=\"map.bmp\">");
  EXPECT_EQ(WriteMaps(c),
            "<map name=\"map1\"><area href=\"tools/setup.exe\" />"
            "<area href=\"docs/guide.pdf\" /><area href=\"docs/guide.pdf\" /></map>");
  EXPECT_EQ(c.log().reports(),
            (std::vector<Report>{{3, IDS_LINK_FILE_MISSING, "tools/setup.exe", "chapter.htm"},
                                 {3, IDS_LINK_FILE_MISSING, "docs/guide.pdf", "chapter.htm"}}));
}

// A hotspot without a link gains none (an empty one would lead to the
// page itself), and one whose link is longer than a path can be keeps it
// whole: a web address as it stands, a file's reported, as it names none.
TEST(WriteImageMap, AnAreaWithoutALinkGainsNoneAndALongLinkStaysWhole) {
  LinkContext c(2);
  WritePicture(c, "map.bmp");
  const std::string web = "http://example.com/" + std::string(300, 'w') + ".htm";
  const std::string file = "docs/" + std::string(300, 'f') + ".pdf";
  tsltest::WriteFileBytes(c.document("map.htm"),
                          "<map name=m><area shape=rect coords=\"0,0,1,1\" nohref>"
                          "<area user=1 alt=\"Nowhere\">"
                          "<area href=\"" +
                              web + "\"><area user=2 href=\"" + file + "\"></map>");
  WalkFragment(c, "<img src=\"map.bmp\">");
  EXPECT_EQ(WriteMaps(c),
            "<map name=\"map1\"><area shape=\"rect\" coords=\"0,0,1,1\" nohref=\"nohref\" />"
            "<area alt=\"Nowhere\" /><area href=\"" +
                web + "\" /><area href=\"" + file +
                "\" /></map>");
  EXPECT_EQ(c.log().reports(), (std::vector<Report>{{3, IDS_LINK_VALUE_TOO_LONG,
                                                     "<area href=\"" + file.substr(0, 60) + "...\">", "chapter.htm"}}));
}

TEST(WriteImageMap, FileAndBookmarkLinksOfTheHotspotEditor) {
  LinkContext c(2);
  WritePicture(c, "map.bmp");
  tsltest::WriteFileBytes(c.document("setup.exe"), "MZ");
  tsltest::WriteFileBytes(c.document("Release notes.txt"), "new");
  tsltest::WriteFileBytes(c.document("map.htm"),
                          "<map name=m><area user=2 alt=1 href=\"setup.exe\">"
                          "<area user=2 alt=1 href=\"Release%20notes.txt\">"
                          "<area user=1 href=\"#Install\" alt=\"Installing\"></map>");
  WalkFragment(c, "<img src=\"map.bmp\">");
  c.resolveBookmarks = 0;
  // A copied file's name is written as a URL, as topic links are.
  EXPECT_EQ(WriteMaps(c),
            "<map name=\"map1\"><area href=\"./Execute/setup.exe\" />"
            "<area href=\"./Execute/Release%20notes.txt\" />"
            "<area href=\"#Install\" alt=\"Installing\" /></map>");
  EXPECT_EQ(tsltest::ReadFileBytes(c.outputFile("Execute\\setup.exe")), "MZ");
  EXPECT_EQ(tsltest::ReadFileBytes(c.outputFile("Execute\\Release notes.txt")), "new");
  EXPECT_EQ(c.calls(), (std::vector<ServiceCall>{
                           {"ResolveBookmarkLink", c.document("chapter.htm"), "Install"}}));
  EXPECT_EQ(c.log().reports(),
            (std::vector<Report>{{3, IDS_LINK_MAP_UNRESOLVED, "Installing", "map.htm"}}));
}

TEST(WriteImageMap, MissingMapPagesAndPagesWithoutAMapAreWarnings) {
  LinkContext c(2);
  WritePicture(c, "a.bmp");
  WritePicture(c, "b.bmp");
  tsltest::WriteFileBytes(c.document("b.htm"), "<html><p>no map here</p></html>");
  AddImageMapEntry(c.get(), nullptr, c.document("a.bmp").c_str(), 100, 100);
  AddImageMapEntry(c.get(), nullptr, c.document("b.bmp").c_str(), 100, 100);
  EXPECT_EQ(WriteMaps(c), "");
  EXPECT_EQ(c.log().reports(),
            (std::vector<Report>{{3, IDS_LINK_MAP_MISSING, c.document("a.htm"), c.document("a.bmp")},
                                 {3, IDS_LINK_MAP_NO_MAP, c.document("b.htm")}}));
}

TEST(HandleImageTag, SizesThatAreNoPixelCountOfThePictureKeepItsOwnSize) {
  for (const char* width : {"0", "-5", "40000000", "abc", "50%"}) {
    SCOPED_TRACE(width);
    LinkContext c(2);
    WritePicture(c, "p.bmp");
    tsltest::WriteFileBytes(c.document("p.htm"), "<map></map>");
    WalkFragment(c, std::string("<img src=\"p.bmp\" width=\"") + width + "\">");
    ASSERT_NE(c.get()->writer.imageMaps, nullptr);
    EXPECT_EQ(RecordData<ImageMapEntry>(c.get()->writer.imageMaps)->scale, 100 | (100 << 16));
  }
}

}  // namespace
