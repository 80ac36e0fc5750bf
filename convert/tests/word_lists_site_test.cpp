// The pages Word saved (kept beside the repository), each built through
// both passes into real topic pages with Word's lists as HTML lists: the
// site word_lists_site_browser_check opens in Chromium to compare the list
// markers it draws with Word's list text. pages.json names, per Word page,
// its source and its topic pages in contents order. Every picture the page
// shows reaches a topic page.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/files/native_process.h"
#include "common/imaging/image_files.h"
#include "common/paths/url_path.h"
#include "common/settings/settings.h"
#include "common/tests/image_test_images.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"
#include "convert/copy/copy_file.h"
#include "convert/link_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "interfaces/record_flags.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

std::string StemOf(const std::string& path) {
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  return name.substr(0, name.rfind('.'));
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The pictures a reader of the page in a browser or in Word sees: img
// elements and VML pictures outside comments (Word keeps the VML of a
// picture that also has an img in a comment for itself).
size_t PicturesOfWordPage(std::string html) {
  CharLowerBuffA(html.data(), static_cast<DWORD>(html.size()));
  std::string shown;
  for (size_t at = 0; at < html.size();) {
    const size_t comment = html.find("<!--", at);
    shown += html.substr(at, comment == std::string::npos ? std::string::npos : comment - at);
    if (comment == std::string::npos) break;
    const size_t end = html.find("-->", comment + 4);
    at = end == std::string::npos ? html.size() : end + 3;
  }
  return Count(shown, "<img") + Count(shown, "<v:imagedata");
}

// The Word pages come without their picture folders: each page is built
// from a copy beside which every picture it shows is put in place (a small
// picture of its kind), so that the site shows them and loads nothing it
// lacks.
std::string CopyWithPictures(const std::string& page, const std::string& scratch) {
  // One folder down, so that a picture named above the page ("..\\images")
  // is put in place inside the scratch folder too.
  const std::string folder = scratch + "\\page";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string html = tsltest::ReadFileBytes(page);
  const std::string copy = folder + "\\" + page.substr(page.find_last_of("\\/") + 1);
  tsltest::WriteFileBytes(copy, html);
  std::string lower = html;
  CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
  size_t shown = 0;
  for (const char* attribute : {"src=", "background="}) {
    for (size_t at = lower.find(attribute); at != std::string::npos; at = lower.find(attribute, at + 1)) {
      if (at == 0 || !strchr(" \t\r\n", lower[at - 1])) continue;
      const size_t from0 = at + strlen(attribute);
      const char quote = html[from0];
      const bool quoted = quote == '"' || quote == '\'';
      const size_t from = from0 + (quoted ? 1 : 0);
      const size_t to = quoted ? html.find(quote, from) : html.find_first_of(" >", from);
      if (to == std::string::npos) continue;
      char name[MAX_PATH * 2];
      lstrcpynA(name, html.substr(from, to - from).c_str(), MAX_PATH);
      tsl::DecodeCharacterReferences(name);
      DecodeUrlSpaces(name);
      ConvertToBackslashes(name);
      const std::string path = folder + "\\" + name;
      const std::string_view extension(strrchr(name, '.') ? strrchr(name, '.') : "");
      if (extension != ".gif" && extension != ".png" && extension != ".jpg" && extension != ".jpeg") continue;
      EXPECT_TRUE(CreatePath(path.substr(0, path.find_last_of('\\')).c_str())) << path;
      imagetest::OwnedImage picture(8, 8, 24);
      imagetest::FillNoise(&picture.d, static_cast<uint32_t>(++shown));
      EXPECT_EQ(SaveImageByExtension(path.c_str(), &picture.d, -1, 90, nullptr), 1) << path;
    }
  }
  return copy;
}

// Links are rewritten by the build's link services (modbase); here a link
// keeps its text and pictures in an anchor that leads nowhere.
void TSL_API KeepLinkContent(BufferedFile*, BuildContext* context, RecordNode*, const char* text, char*) {
  TextBuffer* paragraph = ParagraphOf(context);
  AppendToTextBuffer(paragraph, "<a>");
  AppendEscapedToTextBuffer(paragraph, text);
  AppendToTextBuffer(paragraph, "</a>");
}

// The names of a folder's files and folders, in UTF-8: topic pages are
// named after their titles, in any script.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(tsl::WidePath((folder + "\\*").c_str()).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = tsl::WideToUtf8(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(tsl::WidePath(path.c_str()).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The site of an earlier run goes first, pages of any name with it.
void RemoveFolder(const std::string& folder) {
  for (const std::string& name : NamesIn(folder)) {
    const std::string path = folder + "\\" + name;
    if (IsFolder(path))
      RemoveFolder(path);
    else
      DeleteFileW(tsl::WidePath(path.c_str()).c_str());
  }
  RemoveDirectoryW(tsl::WidePath(folder.c_str()).c_str());
}

void CopyFolder(const std::string& from, const std::string& to) {
  CreateDirectoryW(tsl::WidePath(to.c_str()).c_str(), nullptr);
  for (const std::string& name : NamesIn(from)) {
    const std::string source = from + "\\" + name;
    if (IsFolder(source))
      CopyFolder(source, to + "\\" + name);
    else
      CopyFileW(tsl::WidePath(source.c_str()).c_str(), tsl::WidePath((to + "\\" + name).c_str()).c_str(), FALSE);
  }
}

TEST(WordListsSite, EveryWordPageIsBuiltWithItsListsForTheBrowser) {
  const std::vector<std::string> documents = converttest::WordPages();
  ASSERT_FALSE(documents.empty()) << "no Word pages: the pages saved by Word belong beside the repository (../shared/wordhtml)";
  const std::string site = tsltest::ArtifactPath("word_lists_site");
  RemoveFolder(site);
  ASSERT_TRUE(CreateDirectoryA(site.c_str(), nullptr));
  CallbackTable table{};
  SetTopicPageCallbacks(&table);
  std::string pages, index = "<html><body>\r\n";
  for (const std::string& path : documents) {
    SCOPED_TRACE(path);
    const std::string stem = StemOf(path);
    ReportLog log;
    BuildContextDouble build(log);
    build.properties()->attr |= GLOBAL_HTML_LISTS;
    for (int level = 1; level <= 2; ++level)
      build.AddPageStyle(("h" + std::to_string(level)).c_str(), "", level);
    build.get()->services.WriteToHtmlFile = WriteToHtmlFile;
    build.get()->services.WriteDoctype = WriteDoctype;
    build.get()->services.CopyFileToOutput = CopyFileToOutput;
    build.get()->services.RewriteLinkHref = KeepLinkContent;
    // Pages without scripts: the program folder's page script is not there.
    build.get()->noScript = 1;
    tsltest::TempDir scratch;
    const std::string copy = CopyWithPictures(path, scratch.path());
    build.SetDocumentPath(copy);
    build.Build(tsltest::ReadFileBytes(copy));
    for (const converttest::Report& report : log.reports()) {
      EXPECT_LT(report.level, 4) << report.id << " " << report.argument;
      if (report.id == IDS_LINK_FILE_MISSING) ADD_FAILURE() << "missing " << report.argument;
    }
    CopyFolder(build.outputFolder(), site + "\\" + stem);
    // The style sheet the build writes beside the pages.
    tsltest::WriteFileBytes(site + "\\" + stem + "\\Manual.css", "");
    std::string topics;
    size_t written = 0;
    for (const RecordNode* topic : build.Topics())
      written += Count(tsltest::ReadFileBytes(RecordData<TopicRecord>(topic)->file), "<img ");
    const size_t pictures = PicturesOfWordPage(tsltest::ReadFileBytes(path));
    // Every picture the page shows reaches a topic page.
    EXPECT_EQ(written, pictures);
    std::cout << stem << ": " << written << "/" << pictures << " pictures written\n";
    for (const RecordNode* topic : build.Topics()) {
      const int level = RecordData<TopicRecord>(topic)->level;
      if (level < 0 || level > 8) continue;  // popups hold no list of the page's flow
      const std::string name = stem + "/" + build.NameOf(topic);
      EXPECT_TRUE(tsltest::FileExists(site + "\\" + stem + "\\" + build.NameOf(topic))) << name;
      topics += (topics.empty() ? "" : ",") + JsonString(name);
    }
    ASSERT_FALSE(topics.empty());
    pages += std::string(pages.empty() ? "" : ",\n") + "{\"stem\":" + JsonString(stem) +
             ",\"source\":" + JsonString(UnixPathOf(path)) + ",\"topics\":[" + topics + "]}";
    index += "<p><a href=\"" + stem + "/" + build.NameOf(build.Topics().front()) + "\">" + stem + "</a></p>\r\n";
  }
  SetTopicPageCallbacks(nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(site + "\\pages.json",
                                      "{\"pages\":[\n" + pages + "]}\n"));
  ASSERT_TRUE(tsltest::WriteFileBytes(site + "\\index.htm", index + "</body></html>\r\n"));
}

}  // namespace
