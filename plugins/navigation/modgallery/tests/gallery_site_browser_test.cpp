// Writes a topic page with a photo gallery as a build would, with
// modgallery.dll: five pictures made by the test become thumbnails and
// pictures in the artifacts folder, where the browser check opens the page
// in headless Chromium (modgallery_site_browser.js).
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "common/imaging/image_files.h"
#include "common/imaging/image_kit.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/modgallery/modgallery.h"
#include "common/win/handles.h"

namespace {

// Runs the built module the way a host would and leaves a page for a browser to open. Source
// pictures are made in a temporary folder, the module is loaded and its proc fetched through
// ExtInitialize, and the messages are sent in the order init, defaults, write. The build double
// collects page text, style rules and reports, which are then joined into one HTML file in the
// artifacts folder. Little is asserted about the markup here, since the page itself is the result.
bool MakeJpeg(const std::string& path, int width, int height, uint8_t tint) {
  ImageDescriptor image{};
  if (imgkit::AllocateImage(&image, width, height, 24) != kImageOk) return false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = imgkit::PixelAt(image, x, y);
      pixel[0] = tint;
      pixel[1] = static_cast<uint8_t>(y * 255 / height);
      pixel[2] = static_cast<uint8_t>(x * 255 / width);
    }
  }
  const bool saved = SaveImageByExtension(path.c_str(), &image, -1, 90, nullptr) != 0;
  imgkit::FreeImage(&image);
  return saved;
}

// Removes what an earlier run left, so that old pictures cannot pass for new ones. The result of
// the deletion is not looked at, because on a first run there is nothing to delete; only creating
// the folder has to succeed.
void MakeEmptyFolder(const std::string& folder) {
  std::string from = folder;
  from.push_back('\0');  // SHFileOperation takes a list ended by two nulls
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationA(&operation);
  ASSERT_TRUE(CreatePath(folder.c_str()));
}

TEST(ModgallerySite, AGalleryInATopicPage) {
  const std::string folder = tsltest::ArtifactPath("modgallery_site");
  MakeEmptyFolder(folder);
  tsltest::TempDir source;
  const std::string holiday = source.file("Holiday");
  ASSERT_TRUE(CreatePath(holiday.c_str()));
  StartImageKit();
  const char* const names[] = {"01 Beach.jpg", "02 Harbour.jpg", "03 Hills.jpg", "Map.jpg", "04 Town.jpg"};
  uint8_t tint = 40;
  // The tint grows before each use, giving 80, 120, 160, 200 and 240, so the five pictures can be
  // told apart. A sixth would pass 255 and wrap round.
  for (const char* name : names) ASSERT_TRUE(MakeJpeg(holiday + "\\" + name, 640, 480, tint += 40)) << name;
  StopImageKit();

  modtoctest::BuildDouble build(folder);
  const tsl::LibraryHandle module(LoadLibraryA("modgallery.dll"));
  ASSERT_TRUE(module) << "modgallery.dll beside the test";
  using Initialize = int(TSL_API*)(int, ModuleEntry*);
  auto initialize = reinterpret_cast<Initialize>(reinterpret_cast<void*>(GetProcAddress(module.get(), "ExtInitialize")));
  ASSERT_NE(initialize, nullptr);
  ModuleEntry entry{};
  initialize(0, &entry);
  ASSERT_EQ(entry.moduleNumber, MODULE_MODGALLERY);
  PluginProc proc = entry.proc;
  // Hands the module the double's table of functions, so it comes before the other messages.
  proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
  RecordNode* owner = build.Frame("Topic");
  proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(owner), 0);
  // The defaults message has created the record; the settings are then written straight into it,
  // as the property page would do.
  auto* photo = RecordData<AddPhotoData>(build.table.FindProperty(owner, REC_ADD_PHOTO));
  snprintf(photo->dir, sizeof photo->dir, "%s", holiday.c_str());
  // Fewer than the five pictures, so the row has something to scroll.
  photo->images = 3;
  photo->iw = 320;
  photo->ih = 240;
  proc(0, EXTM_WRITEBODY, reinterpret_cast<WPARAM>(owner), reinterpret_cast<LPARAM>(build.context));
  // The page writer turns the gallery's "tx" cells into "td" cells.
  std::string body = build.page;
  // Both replacements are as long as what they replace, so the position stays valid and the search
  // goes on from it.
  for (size_t at = 0; (at = body.find("<tx", at)) != std::string::npos;) body.replace(at, 3, "<td");
  for (size_t at = 0; (at = body.find("</tx>", at)) != std::string::npos;) body.replace(at, 5, "</td>");
  std::string css;
  for (const auto& [selector, declarations] : build.rules) css += selector + " {" + declarations + "}\r\n";
  ASSERT_TRUE(tsltest::WriteFileBytes(build.folder + "gallery.htm",
                                      "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                                      "<title>Gallery</title>\r\n<style>\r\n" +
                                          css +
                                          "</style>\r\n</head>\r\n<body>\r\n<h1>Gallery</h1>\r\n" + body +
                                          "\r\n</body>\r\n</html>\r\n"));
  // A report starts with the number of its kind. All five pictures are readable, so a report of
  // another kind than 1 means something went wrong.
  for (const std::string& report : build.reports) EXPECT_EQ(report.rfind("1:", 0), 0u) << report;
}

}  // namespace
