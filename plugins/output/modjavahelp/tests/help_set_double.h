// A build made by hand for the help-set writers: the engines' writer
// double with modjavahelp's records and settings.
#pragma once

#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/shared/tests/engine_writers_double.h"

namespace jhtest {

class HelpSetDouble : public enginetest::EngineWritersDouble {
 public:
  HelpSetDouble()
      : EngineWritersDouble(modjavahelp::RegisterEngineRecords,
                            modjavahelp::CreateDefaultSettings) {}
  JhTabsData* tabs() {
    return RecordData<JhTabsData>(tslplugin::FindPropertyOf(settings(), REC_JHTABS));
  }
};

}  // namespace jhtest
