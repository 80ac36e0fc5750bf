// What the engine writes into every topic page: the Help 2 prologue and
// the head's data island (titles, keywords, bookmarks, attributes), and
// the links to topics of other titles.
#pragma once

#include "interfaces/modbase.h"

namespace modhelp2 {

// The URI that declares the MSHelp prefix of the data island.
constexpr char kMsHelpNamespace[] = "http://msdn.microsoft.com/mshelp";

void WriteHelp2Doctype(BuildContext* context);
void WriteHelp2Head(BuildContext* context);
// A topic of another title: its page as a URL of that title's namespace.
void ResolveExternalTopic(BuildContext* context, RecordNode* topic, const char* projectPath);

}  // namespace modhelp2
