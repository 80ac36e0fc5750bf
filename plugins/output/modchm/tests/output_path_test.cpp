// Where a build puts the compiled file (the engine's answer to a host that
// tests or opens it): the host's global settings, a kit project's own
// compiler options, or those of the master project it names, read through
// TslZep; "Output files" beside the project, or the documents folder.
#include <gtest/gtest.h>

#include <string>

#include "host/tests/engine_context_double.h"
#include "interfaces/tslzep.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/tests/test_records.h"
#include "plugins/output/modchm/output_path.h"
#include "common/win/handles.h"

namespace {

using namespace modchm;
using modchmtest::NewRecord;

TEST(OutputPath, FromGlobalSettingsKitOptionsOrMasterProject) {
  enginetest::BuildDouble build;
  ASSERT_TRUE(build.ok());
  hosttest::HostBinding& host = build.host();
  SetTable(&host.table);
  const tsl::LibraryHandle kit(LoadLibraryA(kTslZepFileName));
  ASSERT_TRUE(kit);
  auto registerKit = reinterpret_cast<ZepRegisterAllRecordHandlersProc>(
      reinterpret_cast<void*>(GetProcAddress(kit.get(), "ZepRegisterAllRecordHandlers")));
  ASSERT_NE(registerKit, nullptr);
  registerKit(&host.table);

  const std::string folder = build.folder();
  const std::string master = folder + "\\master\\master.zep";
  CreateDirectoryA((folder + "\\master").c_str(), nullptr);
  tsltest::WriteFileBytes(
      master,
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
      "<zep-file generator=\"Tessaline 5.2.2026.1212\" version=\"327682\" build=\"132777148\">\r\n"
      "<zepproject top=\"1\" sty=\"2\" template=\"zep.dot\">\r\n"
      "<zepcompilers module=\"3\" item=\"1\" src=\"%base%\\site\" name=\"master\" ext=\".htm\" "
      "size=\"32\" coding=\"0\"/>\r\n"
      "</zepproject>\r\n</zep-file>\r\n");

  // A kit project: its compiler options, and a master/slave record.
  RecordNode* kitProject = nullptr;
  RecordNode* root = NewRecord(host, REC_ZEP_PROJECT, sizeof(ZepProjectData), nullptr, &kitProject);
  RecordNode* options = NewRecord(host, REC_ZEP_COMPILERS, sizeof(ZepCompilersData), root, &root->child);
  RecordNode* masterRecord =
      NewRecord(host, REC_ZEP_MASTERSLAVE, sizeof(ZepMasterSlaveData), root, &root->child);
  // The host's global settings: a global-properties record.
  RecordNode* globalSettings = nullptr;
  RecordNode* global =
      NewRecord(host, REC_GLOBAL_PROPERTIES, sizeof(GlobalPropertiesData), nullptr, &globalSettings);
  RecordNode* savedGlobal = host.table.GlobalSettingsList;
  host.table.GlobalSettingsList = globalSettings;

  // A project whose folder leaves no room for "\\built" within a path.
  const std::string deepProject = "C:\\" + std::string(255, 'p') + "\\guide.zep";
  struct Case {
    const char* name;
    bool kit;
    const char* globalFolder;
    const char* kitFolder;
    std::string masterHref;
    std::string project;
    std::string expected;
  } cases[] = {
      {"global settings' folder", false, "D:\\help\\out", "", "", "C:\\docs\\guide.tsl",
       "D:\\help\\out\\guide.chm"},
      {"beside the project", false, "", "", "", "C:\\docs\\guide.tsl",
       "C:\\docs\\Output files\\guide.chm"},
      {"nothing at all", false, "", "", "", "",
       tsltest::PersonalFolderOrDriveC() + "\\untitled\\untitled.chm"},
      {"kit options, not the global settings", true, "D:\\help\\out", "E:\\kit\\", "",
       "C:\\docs\\guide.zep", "E:\\kit\\guide.chm"},
      {"kit options' folder relative to the project", true, "", "%base%\\built", "",
       "C:\\docs\\guide.zep", "C:\\docs\\built\\guide.chm"},
      {"kit without a folder", true, "D:\\help\\out", "", "", "C:\\docs\\guide.zep",
       "C:\\docs\\Output files\\guide.chm"},
      {"the master's options, its folder for %base%", true, "", "E:\\kit", master,
       "C:\\docs\\guide.zep", folder + "\\master\\site\\guide.chm"},
      {"a master named by macro", true, "", "E:\\kit", "%base%\\master\\master.zep",
       folder + "\\slave.zep", folder + "\\master\\site\\slave.chm"},
      {"a missing master leaves the kit's own options", true, "", "E:\\kit",
       folder + "\\nowhere.zep", "C:\\docs\\guide.zep", "E:\\kit\\guide.chm"},
      // A folder too long with its macro filled in names no folder: no
      // file is said to lie in one named "%base%".
      {"kit options' folder too long with the project's folder", true, "", "%base%\\built", "",
       deepProject, ""},
      {"global settings' folder read with its macro kept", false, "%base%\\out", "", "", deepProject, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lstrcpyA(RecordData<GlobalPropertiesData>(global)->src, c.globalFolder);
    lstrcpyA(RecordData<ZepCompilersData>(options)->src, c.kitFolder);
    lstrcpyA(RecordData<ZepMasterSlaveData>(masterRecord)->href, c.masterHref.c_str());
    char out[MAX_PATH] = "";
    DefaultOutputPath(c.kit ? root : nullptr, c.project.c_str(), out);
    EXPECT_STREQ(out, c.expected.c_str());
  }

  host.table.GlobalSettingsList = savedGlobal;
  host.table.DeleteAllFromLinkedList(&globalSettings);
  host.table.DeleteAllFromLinkedList(&kitProject);
  SetTable(nullptr);
}

}  // namespace
