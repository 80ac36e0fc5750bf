// A Word page that names files of the machine it is built on, by every
// spelling a page can hold, pulls none of the system's into the site:
// a device, a file of the system or one that cannot be read to its end is
// never copied and the page keeps nothing of its reference; a file that is
// no picture does not go in as one; a file from outside the folders of the
// document and the project goes in with a warning naming it and the page.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/files/native_process.h"
#include "common/imaging/image_files.h"
#include "common/tests/image_test_images.h"
#include "convert/copy/copy_file.h"
#include "convert/convert_string_ids.h"
#include "convert/link_string_ids.h"
#include "convert/shared/link_handlers.h"
#include "convert/shared/topic_handlers.h"
#include "convert/style_sheet/style_sheet.h"
#include "convert/tests/link_test_context.h"

namespace {

using converttest::Report;
using linktest::LinkContext;
using linktest::WalkFragment;

// The folder as Wine's drive Z: (the Unix root) reaches it, so that the
// page's rooted and climbing links lead to the real /etc.
std::string OnDriveZ(const std::string& path) {
  std::string onUnix = UnixPathOf(path);
  if (onUnix.empty()) return {};
  for (char& c : onUnix)
    if (c == '/') c = '\\';
  return "Z:" + onUnix;
}

// Every file below the folder, by its path relative to it.
void ListTree(const std::string& folder, const std::string& prefix, std::vector<std::string>* out) {
  for (const std::string& name : tsltest::ListFolder(folder)) {
    const std::string path = folder + "\\" + name;
    if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
      ListTree(path, prefix + name + "\\", out);
    else
      out->push_back(prefix + name);
  }
}

std::vector<std::string> OutputTree(const LinkContext& c) {
  std::vector<std::string> files;
  ListTree(c.output(), "", &files);
  return files;
}

void SavePicture(const std::string& path) {
  imagetest::OwnedImage image(8, 4, 24);
  imagetest::FillNoise(&image.d, 5);
  ASSERT_EQ(SaveImageByExtension(path.c_str(), &image.d, -1, 90, nullptr), 1);
}

// The page lies on the drive that maps the Unix root, so that its rooted
// and climbing links lead to the real system folders.
void PutPageOnDriveZ(LinkContext& c) {
  const std::string document = OnDriveZ(c.document("chapter.htm"));
  ASSERT_FALSE(document.empty());
  lstrcpyA(RecordData<TocItemData>(c.get()->currentTocItem)->src, document.c_str());
}

enum class Through { kPicture,
                     kVmlPicture,
                     kEmbed,
                     kFileLink };

TEST(MachineFiles, NoSystemFileDeviceOrUnreadableFileReachesTheSiteWhateverItsSpelling) {
  tsltest::TempDir elsewhere;
  const std::string outsidePicture = elsewhere.file("logo.png");
  ASSERT_NO_FATAL_FAILURE(SavePicture(outsidePicture));
  std::string climb;
  for (int i = 0; i < 40; ++i) climb += "../";
  const struct {
    const char* what;
    Through through;
    std::string reference;
    UINT said;             // the warning about the file; 0: none
    std::string copiedAs;  // the page's reference to the copy; empty: none made
  } cases[] = {
      {"a file URL to /etc", Through::kPicture, "file:///etc/passwd", IDS_LINK_SYSTEM_FILE, ""},
      {"a file URL through localhost", Through::kFileLink, "file://localhost/etc/passwd", IDS_LINK_SYSTEM_FILE, ""},
      {"the Unix root's drive", Through::kFileLink, "Z:\\etc\\passwd", IDS_LINK_SYSTEM_FILE, ""},
      {"the Windows folder", Through::kFileLink, "C:\\windows\\win.ini", IDS_LINK_SYSTEM_FILE, ""},
      {"a path the system takes as it stands", Through::kEmbed, "\\\\?\\Z:\\etc\\passwd", IDS_LINK_SYSTEM_FILE, ""},
      {"a VML picture", Through::kVmlPicture, "file:///etc/shadow", IDS_LINK_SYSTEM_FILE, ""},
      {"a link that climbs to the root", Through::kPicture, climb + "etc/hostname", IDS_LINK_SYSTEM_FILE, ""},
      {"an embedded file from the root", Through::kEmbed, "/etc/passwd", IDS_LINK_SYSTEM_FILE, ""},
      {"a device of the system", Through::kFileLink, "Z:\\dev\\zero", IDS_LINK_SYSTEM_FILE, ""},
      {"a device's name", Through::kEmbed, "aux.wav", IDS_LINK_DEVICE_FILE, ""},
      {"a file another program holds", Through::kFileLink, "held.pdf", IDS_LINK_FILE_UNREADABLE, ""},
      {"a text named as a picture", Through::kPicture, "notes.gif", IDS_LINK_NOT_A_PICTURE, ""},
      {"a picture from elsewhere", Through::kPicture, outsidePicture, IDS_LINK_FILE_OUTSIDE, "./Images/logo.png"},
      {"a picture beside the page", Through::kPicture, "pictures/step.png", 0, "./Images/step.png"},
      {"a file beside the page", Through::kFileLink, "manual.pdf", 0, "./Execute/manual.pdf"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    LinkContext c(2);
    ASSERT_NO_FATAL_FAILURE(PutPageOnDriveZ(c));
    ASSERT_TRUE(CreateDirectoryA(c.document("pictures").c_str(), nullptr));
    ASSERT_NO_FATAL_FAILURE(SavePicture(c.document("pictures\\step.png")));
    ASSERT_TRUE(tsltest::WriteFileBytes(c.document("notes.gif"), "root:x:0:0:root:/root:/bin/bash\n"));
    ASSERT_TRUE(tsltest::WriteFileBytes(c.document("manual.pdf"), "%PDF-1.4 the manual"));
    ASSERT_TRUE(tsltest::WriteFileBytes(c.document("held.pdf"), "%PDF-1.4 held"));
    // Held without sharing, as a program that has it open for writing.
    const HANDLE held = CreateFileA(c.document("held.pdf").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    std::string page;
    switch (test.through) {
      case Through::kPicture:
        WalkFragment(c, "<img alt=\"x\" src=\"" + test.reference + "\">");
        page = c.text();
        break;
      case Through::kVmlPicture:
        WalkFragment(c, "<v:shape style='width:10pt;height:10pt'><v:imagedata src=\"" + test.reference +
                            "\" o:title=\"x\"/></v:shape>");
        page = c.text();
        break;
      case Through::kEmbed:
        WalkFragment(c, "<embed width=10 src=\"" + test.reference + "\">");
        page = c.text();
        break;
      case Through::kFileLink: {
        // As the link rewriting hands a document's file link to the copier.
        char link[kLinkPathBytes];
        lstrcpynA(link, test.reference.c_str(), sizeof link);
        EXPECT_EQ(CopyFileToOutput(c.get(), link, kExecuteFolder), test.copiedAs.empty() ? 0 : 1);
        page = link;
        break;
      }
    }
    CloseHandle(held);

    if (test.copiedAs.empty()) {
      EXPECT_EQ(OutputTree(c), std::vector<std::string>{});
      // Nothing of the reference stays in the page: neither the machine's
      // path nor a link out of the site.
      EXPECT_EQ(page.find("etc"), std::string::npos) << page;
      EXPECT_EQ(page.find(":\\"), std::string::npos) << page;
      EXPECT_EQ(page.find("src"), std::string::npos) << page;
      EXPECT_EQ(page.find(test.reference), std::string::npos) << page;
    } else {
      EXPECT_NE(page.find(test.copiedAs), std::string::npos) << page;
    }
    std::vector<UINT> said;
    for (const Report& report : c.log().reports()) {
      said.push_back(report.id);
      // Each names the file and the page that refers to it.
      EXPECT_EQ(report.level, 3);
      EXPECT_EQ(report.second, "chapter.htm");
      EXPECT_FALSE(report.argument.empty());
    }
    EXPECT_EQ(said, test.said ? std::vector<UINT>{test.said} : std::vector<UINT>{});
    if (test.said == IDS_LINK_FILE_OUTSIDE) {
      ASSERT_EQ(c.log().reports().size(), 1u);
      EXPECT_EQ(c.log().reports()[0].argument, outsidePicture);
    }
  }
}

// The walk of a fragment on a thread of its own: a read that never ends
// fails the test once a bound far beyond any real walk has passed, rather
// than holding it (and the suite) forever.
struct BoundedWalk {
  LinkContext* context;
  std::string html;
};

DWORD WINAPI RunWalk(void* parameter) {
  auto* walk = static_cast<BoundedWalk*>(parameter);
  converttest::Document document(walk->html);
  if (!document.opened()) return 1;
  LinkContext& c = *walk->context;
  // The element walk hands a page's link elements to the style sheet
  // handler.
  WalkInnerContent(document.get(), c.get(), c.conversion(), true, [&](RecordNode* tag) {
    if (strcmp(RecordData<TagRecord>(tag)->name, "link") == 0)
      HandleStyleSheetTag(document.get(), c.get(), c.conversion(), tag);
    return true;
  });
  return 0;
}

void WalkWithinBound(LinkContext& c, const std::string& html) {
  constexpr DWORD kNeverEnds = 120000;
  BoundedWalk walk{&c, html};
  const HANDLE thread = CreateThread(nullptr, 0, RunWalk, &walk, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  const DWORD waited = WaitForSingleObject(thread, kNeverEnds);
  if (waited != WAIT_OBJECT_0) {
    // The walk still reads: the context it holds cannot go, and neither
    // can the test.
    ADD_FAILURE() << "the walk of " << html << " did not end";
    fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 1);
  }
  DWORD read = 1;
  EXPECT_TRUE(GetExitCodeThread(thread, &read) && read == 0) << "the page could not be read";
  CloseHandle(thread);
}

// A style sheet a page links goes into the site's style sheet as a copied
// file goes into the site: a device (one that never ends among them) or a
// file of the system is never read, one from outside the folders of the
// document and the project is read with a warning naming it, and a sheet
// longer than a sheet may be is read up to that size with a warning.
TEST(MachineFiles, LinkedStyleSheetsPassTheJudgementOfCopiedFilesAndAreReadWithinABound) {
  tsltest::TempDir elsewhere;
  const std::string outsideSheet = elsewhere.file("site.css");
  ASSERT_TRUE(tsltest::WriteFileBytes(outsideSheet, ".first {color:red}"));
  const struct {
    const char* what;
    std::string href;
    UINT said;          // the warning; 0: none
    const char* named;  // what the warning names (a device as the system names it)
    bool first, last;   // whether the rules .first and .last are taken
  } cases[] = {
      {"a device that never ends", "/dev/zero", IDS_LINK_SYSTEM_FILE, "dev\\zero", false, false},
      {"a device's name", "aux.htm", IDS_LINK_DEVICE_FILE, "\\\\.\\aux", false, false},
      {"a port's name", "COM1.png", IDS_LINK_DEVICE_FILE, "\\\\.\\COM1", false, false},
      {"a file of the system", "/etc/passwd", IDS_LINK_SYSTEM_FILE, "etc\\passwd", false, false},
      {"a sheet from elsewhere", outsideSheet, IDS_LINK_FILE_OUTSIDE, "site.css", true, false},
      {"a sheet beside the page", "style.css", 0, "", true, true},
      {"a sheet longer than a sheet may be", "long.css", IDS_CONVERT_SHEET_CUT, "long.css", true, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    LinkContext c(1);
    ASSERT_NO_FATAL_FAILURE(PutPageOnDriveZ(c));
    ASSERT_TRUE(tsltest::WriteFileBytes(c.document("style.css"), ".first {color:red}\n.last {color:blue}\n"));
    // The rule after the cut lies behind a comment: what counts is what
    // is read, not what of it is kept.
    ASSERT_TRUE(tsltest::WriteFileBytes(c.document("long.css"), ".first {color:red}\n/*" +
                                                                    std::string(kStyleSheetBytes, 'x') +
                                                                    "*/\n.last {color:blue}\n"));

    ASSERT_NO_FATAL_FAILURE(WalkWithinBound(c, "<link rel=stylesheet href=\"" + test.href + "\">"));

    EXPECT_EQ(FindCssRecord(c.conversion().cssRules, c.get()->cssRecords, TAG_CLASS_RULE, ".first") != nullptr, test.first);
    EXPECT_EQ(FindCssRecord(c.conversion().cssRules, c.get()->cssRecords, TAG_CLASS_RULE, ".last") != nullptr, test.last);
    std::vector<UINT> said;
    for (const Report& report : c.log().reports()) {
      said.push_back(report.id);
      EXPECT_EQ(report.level, 3);
      EXPECT_NE(report.argument.find(test.named), std::string::npos) << report.argument;
    }
    EXPECT_EQ(said, test.said ? std::vector<UINT>{test.said} : std::vector<UINT>{});
  }
}

}  // namespace
