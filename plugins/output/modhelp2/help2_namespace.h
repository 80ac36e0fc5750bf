// The namespace a Help 2 title is registered under, and the page head and
// external-topic links that name it.
#pragma once

#include <string>

#include "interfaces/modbase.h"

namespace modhelp2 {

struct Help2Namespace {
  std::string name;
  std::string description;
};

// The namespace of a build of projectPath: for a kit project with a
// master "Zep.<master>.<project>", for a kit master "Zep.<project>",
// otherwise the h2name record's name (or "Tessaline.<project>" with the
// project's name as description). The name keeps letters, digits, ".",
// "_" and "-" only: a blank (reported) or any other character (reported)
// becomes "_". The h2name record receives the result when store is set
// (the build's own title). settingsList may be
// null: a kit project's Help 2 compiler entry then gives the settings.
// Answers false when there are no settings at all.
bool ComputeHelp2Namespace(RecordNode* kitProject, RecordNode* settingsList,
                           const char* projectPath, Help2Namespace* result, bool store = true);

}  // namespace modhelp2
