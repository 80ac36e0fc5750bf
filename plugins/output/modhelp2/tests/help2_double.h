// A build made by hand for the Help 2 writers: the engines' writer double
// with modhelp2's records and settings, the files the writers list kept.
#pragma once

#include "plugins/output/modhelp2/collection_files.h"
#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/shared/tests/engine_writers_double.h"

namespace h2test {

class Help2Double : public enginetest::EngineWritersDouble {
 public:
  Help2Double()
      : EngineWritersDouble(modhelp2::RegisterEngineRecords, modhelp2::CreateDefaultSettings) {
    KeepListedFiles();
  }
  modhelp2::H2Settings found() { return modhelp2::FindH2Settings(settings()); }
};

}  // namespace h2test
