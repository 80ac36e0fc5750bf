// The texts a plug-in shows through the library's code are in the plug-in's
// own string table: a page that cannot be made names its missing control
// class in a sentence, not in an empty box.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/resource_ids.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"

namespace {

std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

TEST(PluginTexts, EveryPluginNamesAControlClassItCouldNotRegister) {
  for (const char* file : {"modchm.dll", "modhelp2.dll", "modjavahelp.dll", "modprint.dll", "modtrail.dll",
                           "modtoc.dll", "modtocplus.dll", "modgallery.dll", "moddates.dll"}) {
    SCOPED_TRACE(file);
    const tsl::LibraryHandle module(LoadLibraryExA((ProgramFolder() + file).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);
    EXPECT_EQ(WholeResourceText(module.get(), MAKEINTRESOURCEA(IDS_CONTROL_CLASS_MISSING), "DD_SIZEWINDOW", "Access denied."),
              "This window cannot be opened: the control class \"DD_SIZEWINDOW\" it needs could not be registered: "
              "Access denied.");
  }
}

}  // namespace
