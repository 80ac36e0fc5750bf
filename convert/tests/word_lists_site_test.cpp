// The pages Word saved (kept beside the repository), each built through
// both passes into real topic pages with Word's lists as HTML lists: the
// site word_lists_site_browser_check opens in Chromium to compare the list
// markers it draws with Word's list text. pages.json names, per Word page,
// its source and its topic pages in contents order, and the files the build
// reported missing (the pages come without their picture folders).
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"
#include "convert/copy_file.h"
#include "convert/link_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/topic_handlers.h"
#include "convert/topic_page.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;

constexpr uint32_t kWordListsAsHtmlLists = 0x10;

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

// The Linux path of a file of Wine's Z: drive.
std::string HostPath(std::string path) {
  if (path.size() > 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path.erase(0, 2);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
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

// Topic pages are named after their titles, in any script.
// Links are rewritten by the build's link services (modbase); here a link
// keeps its text and pictures in an anchor that leads nowhere.
void TSL_API KeepLinkContent(BufferedFile*, BuildContext* context, RecordNode*, const char* text, char*) {
  TextBuffer* paragraph = ParagraphOf(context);
  AppendToTextBuffer(paragraph, "<a>");
  AppendEscapedToTextBuffer(paragraph, text);
  AppendToTextBuffer(paragraph, "</a>");
}

void CopyFolder(const std::string& from, const std::string& to) {
  CreateDirectoryW(tsl::WidePath(to.c_str()).c_str(), nullptr);
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(tsl::WidePath((from + "\\*").c_str()).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = tsl::WideToUtf8(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::string& name : names) {
    const std::string source = from + "\\" + name;
    if (GetFileAttributesW(tsl::WidePath(source.c_str()).c_str()) & FILE_ATTRIBUTE_DIRECTORY)
      CopyFolder(source, to + "\\" + name);
    else
      CopyFileW(tsl::WidePath(source.c_str()).c_str(), tsl::WidePath((to + "\\" + name).c_str()).c_str(), FALSE);
  }
}

TEST(WordListsSite, EveryWordPageIsBuiltWithItsListsForTheBrowser) {
  const std::vector<std::string> documents = converttest::WordPages();
  ASSERT_FALSE(documents.empty()) << "no Word pages: the pages saved by Word belong beside the repository (../shared/wordhtml)";
  const std::string site = tsltest::ArtifactPath("word_lists_site");
  DeleteDirectory(site.c_str());
  ASSERT_TRUE(CreateDirectoryA(site.c_str(), nullptr));
  CallbackTable table{};
  SetTopicPageCallbacks(&table);
  std::string pages, missing, index = "<html><body>\r\n";
  for (const std::string& path : documents) {
    SCOPED_TRACE(path);
    const std::string stem = StemOf(path);
    ReportLog log;
    BuildContextDouble build(log);
    build.properties()->attr |= kWordListsAsHtmlLists;
    for (int level = 1; level <= 2; ++level)
      build.AddPageStyle(("h" + std::to_string(level)).c_str(), "", level);
    build.get()->services.WriteToHtmlFile = WriteToHtmlFile;
    build.get()->services.WriteDoctype = WriteDoctype;
    build.get()->services.CopyFileToOutput = CopyFileToOutput;
    build.get()->services.RewriteLinkHref = KeepLinkContent;
    build.SetDocumentPath(path);
    build.Build(tsltest::ReadFileBytes(path));
    for (const converttest::Report& report : log.reports()) {
      EXPECT_LT(report.level, 4) << report.id << " " << report.argument;
      if (report.id == IDS_LINK_FILE_MISSING)
        missing += (missing.empty() ? "" : ",") + JsonString(stem + "/" + report.argument);
    }
    CopyFolder(build.outputFolder(), site + "\\" + stem);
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
             ",\"source\":" + JsonString(HostPath(path)) + ",\"topics\":[" + topics + "]}";
    index += "<p><a href=\"" + stem + "/" + build.NameOf(build.Topics().front()) + "\">" + stem + "</a></p>\r\n";
  }
  SetTopicPageCallbacks(nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(site + "\\pages.json",
                                      "{\"pages\":[\n" + pages + "],\n\"missing\":[" + missing + "]}\n"));
  ASSERT_TRUE(tsltest::WriteFileBytes(site + "\\index.htm", index + "</body></html>\r\n"));
}

}  // namespace
