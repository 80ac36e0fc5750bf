// The folder input's first accepted file, run in the test program itself
// over a folder of its own, where a test can make the system stop listing
// the folder midway: the module list is a double holding one reader of
// Word documents, and modbase's reports are recorded.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"
#include "host/build_driver/build_resource.h"
#include "host/input/input_procs.h"
#include "host/tests/modbase_stand_in.h"
#include "interfaces/records.h"

namespace {

using hosttest::g_said;
using hosttest::Said;

LRESULT TSL_API ReadsWordDocuments(LPARAM, UINT message, WPARAM, LPARAM p2) {
  return message == EXTM_ACCEPTSITEM && lstrcmpiA(reinterpret_cast<const char*>(p2), ".doc") == 0 ? 1 : 0;
}

ModuleEntry g_reader{nullptr, nullptr, 30, 1, ReadsWordDocuments, PROC_KIND_INPUT};

struct FirstFileCase {
  const char* name;
  const wchar_t* stopAt;  // where the system stops listing; null: listed to its end
  bool found;
  bool told;
};

// The folder's only document is the one the system stops at: none is
// found, and the author is told which folder and why instead of seeing no
// note and no styles without a cause. Listed whole, the document is found
// and nothing is said.
TEST(FirstAcceptedFile, AFolderNotListedToItsEndIsNamedWithTheReason) {
  const FirstFileCase cases[] = {
      {"listed whole", nullptr, true, false},
      {"stopped at the document", tsltest::kUnlistedName, false, true},
  };
  for (const FirstFileCase& each : cases) {
    SCOPED_TRACE(each.name);
    tsltest::TempDir folder;
    ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("notes.txt"), "not a document"));
    ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("unlisted.doc"), "a document"));
    g_said.clear();
    std::string path;
    ModuleEntry* proc = nullptr;
    std::optional<tsltest::ListingStopsShort> stops;
    if (each.stopAt) stops.emplace(each.stopAt);
    const bool found = modbase::FindFirstAcceptedFile(folder.path().c_str(), &path, &proc);
    stops.reset();
    EXPECT_EQ(found, each.found);
    if (each.found) {
      EXPECT_EQ(path, folder.file("unlisted.doc"));
      EXPECT_EQ(proc, &g_reader);
    }
    bool told = false;
    for (const Said& said : g_said)
      told |= said.id == IDS_INPUT_DIR_FIRST_NOT_LISTED && said.first == folder.path() &&
              said.second == tsl::SystemErrorText(tsltest::kListingFault);
    EXPECT_EQ(told, each.told);
  }
}

}  // namespace

// modbase's module list and record calls, as the folder input reaches them.
extern "C" {
ModuleEntry* TSL_API GetModulePntr(int, int) { return &g_reader; }
RecordNode* TSL_API AppendToLinkedList(RecordNode**, RecordNode*, RecordNode*, RecordNode*) { return nullptr; }
void TSL_API DeleteAllFromLinkedList(RecordNode**) {}
}
namespace modbase {
RecordNode* NewRecord(int16_t) { return nullptr; }
void ClearStyleSheetCache() {}
}  // namespace modbase
