// "Accept the defaults" gives a document without a window layout the
// default template, else the first template of the templates folder, else
// the folder's search pattern; a folder the system stops listing before a
// template is named in a box with the reason.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "addins/tsltrovix/start_pages.h"
#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/text/system_error_text.h"
#include "interfaces/record_types.h"

namespace {

using trovixtest::g_boxes;

class DefaultLayout : public trovixtest::TrovixTest {};

struct LayoutCase {
  const char* name;
  const char* file;       // a file in the templates folder, or null
  const char* folder;     // a folder in it, or null
  const wchar_t* stopAt;  // where the system stops listing; null: to its end
  const char* href;       // below the templates folder
  bool told;
};

TEST_F(DefaultLayout, TheFirstTemplateListedOrTheFolderNamedWithTheReason) {
  const LayoutCase cases[] = {
      {"a template", "unlisted.tsl", nullptr, nullptr, "unlisted.tsl", false},
      {"a folder named like a template is none", nullptr, "old.tsl", nullptr, "*.tsl", false},
      {"stopped before the template", "unlisted.tsl", nullptr, L"unlisted.tsl", "*.tsl", true},
  };
  for (const LayoutCase& each : cases) {
    SCOPED_TRACE(each.name);
    tsltest::TempDir templates;
    if (each.file) {
      ASSERT_TRUE(tsltest::WriteFileBytes(templates.file(each.file), "<tessaline/>"));
    }
    if (each.folder) {
      ASSERT_TRUE(CreateDirectoryA(templates.file(each.folder).c_str(), nullptr));
    }
    ASSERT_TRUE(WriteOption(templates.path().c_str(), "TrovixTemplates"));
    ASSERT_TRUE(WriteOption("Absent", "TrovixTemplateDefault"));
    trovix::TrovixState& state = trovix::State();
    FreeCatalogueTree(&state.settings);
    ASSERT_NE(CreateCatalogueTree(&state.settings), nullptr);
    lstrcpyA(state.documentPath, folder_.file("Guide.doc").c_str());
    g_boxes.clear();
    std::optional<tsltest::ListingStopsShort> stops;
    if (each.stopAt) stops.emplace(each.stopAt);
    trovix::FillDefaultSettings(nullptr);
    stops.reset();

    const RecordNode* layout = state.settings->lists[CATALOGUE_LAYOUTS];
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(std::string(RecordData<CatalogueItemData>(layout)->href), templates.file(each.href));
    bool told = false;
    for (const std::string& box : g_boxes)
      told |= box.find(templates.path()) != std::string::npos &&
              box.find(tsl::SystemErrorText(tsltest::kListingFault)) != std::string::npos;
    EXPECT_EQ(told, each.told);
  }
}

}  // namespace
