// Writes a small browser-help site with the footers of modtoc.dll (the
// menu bar) and modtrail.dll (the pathway) as a build would: four topic
// pages in a contents tree of two levels, each with the menu bar and the
// pathway. The site lands in the artifacts folder (footer_site), where the
// browser check opens it in headless Chromium and uses the menus and the
// pathway's links (footer_site.js).
//
// The topic pages stand in for the browser engine's: the head, the body
// and its end around the footers' messages are what the engine writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/record_builders.h"
#include "common/tests/support/test_support.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/tests/menu_layout_builder.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "common/win/handles.h"

namespace {

using modtoctest::BuildDouble;

// A footer proc of a plug-in library, found by its module table.
PluginProc LoadProc(const char* library, int procId, tsl::LibraryHandle* module) {
  module->reset(LoadLibraryA(library));
  if (!*module) return nullptr;
  using Initialize = int(TSL_API*)(int, ModuleEntry*);
  auto initialize = reinterpret_cast<Initialize>(
      reinterpret_cast<void*>(GetProcAddress(module->get(), "ExtInitialize")));
  int index = 0;
  while (initialize) {
    ModuleEntry entry{};
    const int next = initialize(index, &entry);
    if (entry.procId == procId) return entry.proc;
    if (next == 0) break;
    index = next;
  }
  return nullptr;
}

// modbase's link resolution for URL links.
int TSL_API ResolveUrl(BuildContext*, LinkFields* link, LPARAM, char* url, char* target) {
  snprintf(url, 1024, "%s", link->kind == 1 ? link->url : "");
  snprintf(target, 33, "%s", link->target);
  return link->kind == 1 ? 1 : 0;
}

// A fresh, empty folder: files of an earlier run must not hide a missing one.
void MakeEmptyFolder(const std::string& folder) {
  EXPECT_TRUE(tsltest::RemoveArtifacts(folder)) << folder;
  ASSERT_TRUE(CreatePath(folder.c_str()));
}

TEST(FooterSite, WritesTopicPagesWithTheMenuBarAndThePathway) {
  const std::string folder = tsltest::ArtifactPath("footer_site");
  MakeEmptyFolder(folder);
  BuildDouble build(folder);
  tsl::LibraryHandle modtoc;
  tsl::LibraryHandle modtrail;
  PluginProc menuBar = LoadProc("modtoc.dll", 4, &modtoc);
  PluginProc pathway = LoadProc("modtrail.dll", 1, &modtrail);
  ASSERT_NE(menuBar, nullptr) << "modtoc.dll beside the test";
  ASSERT_NE(pathway, nullptr) << "modtrail.dll beside the test";
  menuBar(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
  pathway(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
  build.table.ResolveLinkTarget = ResolveUrl;

  RecordNode* menuOwner = tsltest::NewRecord<HeadFootData>(REC_HEADFOOT);
  RecordNode* pathwayOwner = tsltest::NewRecord<HeadFootData>(REC_HEADFOOT);
  menuBar(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(menuOwner), 0);
  pathway(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(pathwayOwner), 0);
  RecordNode* layout = build.table.FindProperty(menuOwner, REC_MENU_LAYOUT);
  ASSERT_NE(layout, nullptr);
  menutest::AppendMenuEntry(layout, MENU_ENTRY_TABLE, "Topics");
  menutest::AppendMenuEntry(layout, MENU_ENTRY_ITEM, "Welcome", 1, "Welcome.htm");
  menutest::AppendMenuEntry(layout, MENU_ENTRY_ITEM, "Guide", 1, "Guide.htm");
  menutest::AppendMenuEntry(layout, MENU_ENTRY_SEPARATOR, "--- separator ---");
  menutest::AppendMenuEntry(layout, MENU_ENTRY_ITEM, "Tips & 'tricks'", 1, "Tips.htm");
  menutest::AppendMenuEntry(layout, MENU_ENTRY_TABLE, "Help's menu");
  menutest::AppendMenuEntry(layout, MENU_ENTRY_ITEM, "Installing", 1, "Install.htm", "_self");

  RecordNode* welcome = build.Topic("Welcome", "Welcome.htm");
  RecordNode* guide = build.Topic("Guide", "Guide.htm");
  RecordNode* install = build.Topic("Installing", "Install.htm", guide, 2);
  RecordNode* tips = build.Topic("Tips & 'tricks'", "Tips.htm", install, 3);

  const auto menuOwnerParam = reinterpret_cast<WPARAM>(menuOwner);
  const auto pathwayParam = reinterpret_cast<WPARAM>(pathwayOwner);
  const auto contextParam = reinterpret_cast<LPARAM>(build.context);
  for (RecordNode* topic : {welcome, guide, install, tips}) {
    const auto* data = RecordData<TopicRecord>(topic);
    build.context->currentTopic = topic;
    build.page = "<html>\r\n<head>\r\n<title>Topic</title>\r\n";
    menuBar(0, EXTM_WRITEHEAD, menuOwnerParam, contextParam);
    build.page += "</head>\r\n<body>\r\n";
    menuBar(0, EXTM_WRITEBODY, menuOwnerParam, contextParam);
    pathway(0, EXTM_WRITEBODY, pathwayParam, contextParam);
    build.page += std::string("<h1>") + (topic == tips ? "Tips &amp; 'tricks'" : data->title) +
                  "</h1>\r\n<p>The text of the topic.</p>\r\n";
    menuBar(0, EXTM_WRITEBODYEND, menuOwnerParam, contextParam);
    build.page += "</body>\r\n</html>\r\n";
    ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\" + data->file, build.page));
  }
  EXPECT_TRUE(build.reports.empty());
  EXPECT_TRUE(tsltest::FileExists(folder + "\\TessalineMenu.js"));

  menuBar(0, EXTM_UNLOAD, 0, 0);
}

}  // namespace
