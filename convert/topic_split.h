// Names and places of topic files: the output folder and page extension of
// the build, the final name a topic gets at its end in pass 1.
#pragma once

#include <string>

#include "common/helpdata/build_context_text.h"
#include "interfaces/modbase.h"

// The first child or property of that type, or null.
RecordNode* FindChildOrProperty(RecordNode* record, int type);

// The output folder joined with a name.
std::string OutputPathOf(const BuildContext* context, const std::string& name);
// A path in the output folder as the output-file list holds it.
std::string OutputRelativePath(const BuildContext* context, const char* path);
// The home page's file name ("default.htm" unless the project names one).
std::string HomePageNameOf(const BuildContext* context);

// Gives the topic its final file name (pass 1, at the topic's end): the
// home page name for the home topic, else its title, first bookmark or
// fixed name, made unique among the build's names.
void NameTopicFile(BuildContext* context, RecordNode* topic);
