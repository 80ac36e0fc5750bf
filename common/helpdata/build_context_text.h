// What every writer of a build reads the same way from the build context:
// the output folder, the extension of the pages and the ending of empty
// elements. Host, conversion and plug-ins share these so that their pages
// agree.
#pragma once

#include <string>

#include "interfaces/modbase.h"

// The output folder of the build, ending in a backslash; empty without
// global properties.
std::string OutputFolderOf(const BuildContext* context);
// The extension of the built pages with its dot (".htm" when the project
// names none; a project's "html" is ".html").
std::string PageExtensionOf(const BuildContext* context);
// The text that ends an empty element: the engine's, else " />".
const char* EmptyElementEnd(const BuildContext* context);
