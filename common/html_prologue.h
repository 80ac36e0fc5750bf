// The first lines of the suite's XHTML 1.0 Transitional and HTML 3.2
// pages: the declarations and the html start tag.
#pragma once

constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
constexpr char kXhtmlDoctype[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";
constexpr char kXhtmlStart[] =
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">";
constexpr char kHtml32Doctype[] = "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">";
constexpr char kHtml32Start[] = "<html>";
