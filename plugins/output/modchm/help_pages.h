// The build's pages in the help's code page before they are compiled.
#pragma once

#include <string>
#include <string_view>

#include "interfaces/modbase.h"
#include "plugins/shared/contents_pages.h"

namespace modchm {

// A UTF-8 page in the code page: characters the code page lacks become
// decimal character references, and the charset the page declares (XML
// declaration, Content-Type meta) becomes the code page's. Links keep no
// letter beyond ASCII (LinksInUtf8Escapes).
std::string PageInCodePage(std::string_view utf8Page, UINT codePage);

// A UTF-8 page whose links (href, src, background) name their files'
// letters beyond ASCII, as letters or as references, by the %XX escapes
// of their UTF-8: the form in which the compiled file stores the names
// and a viewer looks them up in any code page. The compiler takes a link
// whole only so: a reference's "#" would start an anchor for it ("&#1054;"
// names the file "&"), and a letter of the code page reaches it as "?".
// Script links ("javascript:") and the text of scripts and styles stay.
std::string LinksInUtf8Escapes(std::string_view utf8Page);

// A page as the compiler's search indexer reads it: chmcmd's parser fails
// on a page that starts with an XML declaration, and it takes a body's
// words only from a plain <body> tag. The declaration goes (the viewer
// reads the page as HTML in the charset its meta names), and the body's
// attributes move into a script at the body's start that gives them to
// the body once the page has loaded: its class and other attributes
// first, then its load handler; its other handlers become the window's.
// The script stands in the body because chmcmd, with full-text search
// on, stops with an access violation on many helps whose pages hold no
// word of ASCII letters or digits (a help in Russian): a script's text in
// the body gives it such words, and the full-text step that follows
// leaves scripts out of the index.
std::string PageForIndexer(std::string_view page);

// The language the pages are written in (plugins/shared).
using tslplugin::LanguageOfPages;

// Readies every page of the output-file list for the compiler, each
// replaced whole: a UTF-8 page with other than ASCII characters goes
// into the code page, and every page is made readable by the indexer
// (PageForIndexer); pages in a code page already keep their text. Reports
// a page it cannot read (20906) or replace (20903), with the reason (the
// page stays as it was), goes on with the others, and answers 0 then,
// else 1.
[[nodiscard]] int ConvertPagesToHelpCodePage(BuildContext* context);

}  // namespace modchm
