// The build's pages in the help's code page before they are compiled.
#pragma once

#include <string>
#include <string_view>

#include "interfaces/modbase.h"

namespace modchm {

// A UTF-8 page in the code page: characters the code page lacks become
// decimal character references, and the charset the page declares (XML
// declaration, Content-Type meta) becomes the code page's.
std::string PageInCodePage(std::string_view utf8Page, UINT codePage);

// Converts every page of the output-file list that is UTF-8 with other
// than ASCII characters, each replaced safely; pages in ASCII and pages in
// a code page already stay as they are. Reports a page it cannot replace
// (20903, 20904) and answers 0 then, else 1.
int ConvertPagesToHelpCodePage(BuildContext* context);

}  // namespace modchm
