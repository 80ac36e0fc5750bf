// The build's writers of the contents control's data files, each with the
// file name it is written under and the load bit the model fetches it by.
#pragma once

#include "control/help_data.h"
#include "plugins/navigation/modtocplus/control_data_files.h"

namespace helptest {

struct ControlDataFile {
  int (*writer)(BuildContext*, const char*);
  const char* name;
  unsigned bit;
};

inline constexpr ControlDataFile kControlDataFiles[] = {
    {modtocplus::WriteContentsData, "TessalineContents.gif", tsl::kContentsFile},
    {modtocplus::WriteIndexData, "TessalineIndex.gif", tsl::kIndexFile},
    {modtocplus::WriteFindData, "TessalineFind.gif", tsl::kFindFile},
};

// The model asks for the files by the names the build gave them.
inline void NameControlDataFiles(tsl::HelpData& help) {
  for (const ControlDataFile& file : kControlDataFiles) help.SetFileName(file.bit, file.name);
}

}  // namespace helptest
