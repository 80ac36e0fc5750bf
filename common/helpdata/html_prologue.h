// The first lines of the suite's XHTML 1.0 Transitional and HTML 3.2
// pages: the declarations and the html start tag. Every page is UTF-8 and
// says so twice: in the XML declaration for XML readers, and in a meta
// element first in its head for browsers, which read .htm pages as HTML.
#pragma once

#include <string>

constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
// The meta element without its ending (" />" in XHTML, ">" in HTML 3.2).
constexpr char kCharsetMetaStart[] =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"";
inline std::string CharsetMeta(const char* emptyEnding) {
  return std::string(kCharsetMetaStart) + (emptyEnding ? emptyEnding : " />");
}
constexpr char kXhtmlDoctype[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";
constexpr char kXhtmlStart[] =
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">";
constexpr char kHtml32Doctype[] = "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">";
constexpr char kHtml32Start[] = "<html>";
