// Writes a small browser-help site with modtocplus.dll as a build would:
// the Dynamic HTML contents in toc/ and topic pages that load its runtime
// and track themselves in it, with a start page of contents and topic
// frames. The site lands in the artifacts folder, where the browser check
// opens it in headless Chromium (modtocplus_site_browser.js).
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/files/xml_escape.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "common/win/handles.h"

namespace {

using modtoctest::BuildDouble;

PluginProc LoadDhtmlProc(tsl::LibraryHandle* module) {
  module->reset(LoadLibraryA("modtocplus.dll"));
  if (!*module) return nullptr;
  using Initialize = int(TSL_API*)(int, ModuleEntry*);
  auto initialize = reinterpret_cast<Initialize>(reinterpret_cast<void*>(GetProcAddress(module->get(), "ExtInitialize")));
  if (!initialize) return nullptr;
  int index = 0;
  do {
    ModuleEntry entry{};
    const int next = initialize(index, &entry);
    if (entry.moduleNumber == MODULE_MODTOCPLUS && entry.procId == 3) return entry.proc;
    index = next;
  } while (index != 0);
  return nullptr;
}

// A fresh, empty folder: files of an earlier run must not hide a missing one.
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

TEST(ModtocplusSite, DynamicHtmlContentsWithTrackedTopics) {
  const std::string folder = tsltest::ArtifactPath("modtocplus_site");
  MakeEmptyFolder(folder);
  BuildDouble build(folder);
  tsl::LibraryHandle module;
  const PluginProc proc = LoadDhtmlProc(&module);
  ASSERT_NE(proc, nullptr) << "modtocplus.dll beside the test";
  proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);

  // A real build names its topics by their full paths.
  std::deque<std::string> names;
  auto full = [&](const char* relative) {
    names.push_back(build.folder + relative);
    return names.back().c_str();
  };
  RecordNode* welcome = build.Topic("Welcome", full("Welcome.htm"));
  RecordNode* start = build.Topic("Getting started", full("Start.htm"));
  RecordNode* installing = build.Topic("Installing", full("Installing.htm"), start, 2);
  RecordNode* tips = build.Topic("Tips & \"tricks\"", full("sub\\Tips.htm"), start, 2);
  RecordNode* reference = build.Topic("Reference", full("Reference.htm"));
  RecordNode* overview = build.Topic("Overview", full("sub\\Welcome.htm"), reference, 2);
  RecordNode* popup = build.LooseTopic("A popup", full("Popup.htm"), 9);
  build.Keyword("apple", {welcome});
  build.Keyword("Apricot", {start, installing});
  build.Keyword("banana", {tips, popup});
  build.Word("help", {welcome, start, reference});
  build.Word("install", {installing});
  // Three words that only Installing holds all of, for a query typed key
  // by key.
  build.Word("harbour", {start, installing});
  build.Word("quickly", {welcome, installing, reference});
  build.Word("popup", {popup});
  build.Word("tips", {tips});

  RecordNode* frame = build.Frame("TslContentsFrame");
  proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  char onload[512] = "";
  proc(reinterpret_cast<LPARAM>(frame), EXTM_GETONLOADSCRIPT, reinterpret_cast<WPARAM>(onload),
       reinterpret_cast<LPARAM>(build.context));
  char contentsPage[MAX_PATH] = "";
  ASSERT_EQ(proc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(contentsPage), reinterpret_cast<LPARAM>(build.context)), 1);
  EXPECT_STREQ(contentsPage, "toc\\frameset.htm");

  for (RecordNode* topic : {welcome, start, installing, tips, reference, overview, popup}) {
    const auto* data = RecordData<TopicRecord>(topic);
    build.context->currentTopic = topic;
    char head[1024] = "";
    proc(0, EXTM_WRITEHEAD, reinterpret_cast<WPARAM>(head), reinterpret_cast<LPARAM>(build.context));
    ASSERT_NE(strstr(head, "TessalineToc.js"), nullptr);
    const std::string page =
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
        "<title>" +
        EscapeXmlText(data->title) + "</title>\r\n" + head +
        "</head>\r\n<body onload=\"" + onload + "\">\r\n<h1>" + EscapeXmlText(data->title) +
        "</h1>\r\n</body>\r\n</html>\r\n";
    const std::string path = data->file;
    ASSERT_TRUE(CreatePath(path.substr(0, path.find_last_of('\\')).c_str()));
    ASSERT_TRUE(tsltest::WriteFileBytes(path, page)) << path;
  }
  build.context->currentTopic = nullptr;
  ASSERT_TRUE(tsltest::WriteFileBytes(
      build.folder + "index.htm",
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">\r\n<html>\r\n<head>\r\n"
      "<title>modtocplus site</title>\r\n</head>\r\n<frameset cols=\"260,*\">\r\n"
      "<frame name=\"TslContentsFrame\" src=\"toc/frameset.htm\">\r\n"
      "<frame name=\"TslTopic\" src=\"Welcome.htm\">\r\n</frameset>\r\n</html>\r\n"));
  for (const std::string& report : build.reports) EXPECT_EQ(report.rfind("1:", 0), 0u) << report;
  proc(0, EXTM_INIT, 0, 0);
}

}  // namespace
