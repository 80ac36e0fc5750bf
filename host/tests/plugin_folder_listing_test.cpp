// The module loader run in the test program itself, over a folder of its
// own, where a test can make the system stop listing the plug-ins midway:
// modbase's own procs are doubles here, and its reports are recorded.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "host/engine/standard_procs.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "host/tests/modbase_stand_in.h"

namespace {

using hosttest::g_said;
using hosttest::Said;

void* TSL_API Allocate(unsigned size) { return calloc(1, size); }
void TSL_API Free(void* item) { free(item); }

// The plug-ins beside modbase, of which the system lists those before
// "modb.dll" only: the host is told which folder and why, instead of
// finding an engine or an add-on missing later without a cause.
TEST(PluginFolderListing, AFolderNotListedToItsEndIsNamedWithTheReason) {
  tsltest::TempDir folder;
  // modbase's stand-in: a library of the suite's release that is no plug-in
  // by its name (a fixture plug-in without ExtInitialize).
  char exe[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(nullptr, exe, sizeof exe), 0u);
  std::string fixtures(exe);
  fixtures.resize(fixtures.find_last_of('\\'));
  fixtures += "\\..\\test_material\\fixtures\\";
  ASSERT_TRUE(CopyFileA((fixtures + "modnoinit.dll").c_str(), folder.file("host.dll").c_str(), TRUE));
  for (const char* name : {"moda.dll", "modb.dll", "modc.dll"})
    ASSERT_TRUE(tsltest::WriteFileBytes(folder.file(name), "no library"));
  tsl::LibraryHandle host(LoadLibraryA(folder.file("host.dll").c_str()));
  ASSERT_TRUE(host);

  CallbackTable table{};
  table.AllocateMemory = Allocate;
  table.FreeMemory = Free;
  modbase::g_table = &table;
  modbase::g_instance = host.get();
  {
    const tsltest::ListingStopsShort stops(L"modb.dll");
    LoadExternalModules();
  }
  UnloadExternalModules();
  modbase::g_table = nullptr;
  host.reset();

  bool said = false;
  for (const Said& each : g_said)
    said |= each.id == IDS_PLUGINS_NOT_LISTED && each.first == folder.path() &&
            each.second == tsl::SystemErrorText(tsltest::kListingFault);
  EXPECT_TRUE(said);
}

}  // namespace

// modbase's own procs, which answer nothing here.
extern "C" {
#define TSL_PROC_DOUBLE(name) \
  LRESULT TSL_API name(LPARAM, UINT, WPARAM, LPARAM) { return 0; }
TSL_PROC_DOUBLE(InternalRecordHandlersProc)
TSL_PROC_DOUBLE(EngineBrowserProc)
TSL_PROC_DOUBLE(TocContentProc)
TSL_PROC_DOUBLE(TocHtmlProc)
TSL_PROC_DOUBLE(InputDirProc)
TSL_PROC_DOUBLE(InputHtmlProc)
TSL_PROC_DOUBLE(InputTslProc)
TSL_PROC_DOUBLE(InputDocProc)
TSL_PROC_DOUBLE(FooterRelatedProc)
TSL_PROC_DOUBLE(FooterCitationProc)
TSL_PROC_DOUBLE(FooterFootFileProc)
TSL_PROC_DOUBLE(FooterBreadCrumbProc)
}
