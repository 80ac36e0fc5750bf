// The button writers of the toolbar contents and the navigation toolbar:
// script buttons (a table the installed toolbar script animates), picture
// buttons drawn at build time, and the CSS of the script buttons.
#pragma once

#include <string>

#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoc {

class PageFile;

// Where button markup goes: a page of the writer's own, or the topic page
// being written (the WriteToHtmlFile service).
class MarkupOut {
 public:
  MarkupOut(BuildContext* context, PageFile* page) : context_(context), page_(page) {}
  void Line(const std::string& text);
  void Indent(int delta);
  BuildContext* context() const { return context_; }

 private:
  BuildContext* context_;
  PageFile* page_;
};

// The link of a script button: "JavaScript:executeButton('link','frame');"
// with both texts escaped for the script string.
std::string ExecuteButtonLink(const std::string& link, const std::string& frame);

// The icon picture of the installed toolbar runtime: "TslButton" + icon +
// "On"/"Off" + ".gif" in the program folder's DhtmlToolbar folder.
std::string ToolbarIconPath(const std::string& icon, bool on);

// A link as seen from the page being written (the output-relative file
// of the current topic): "../" for each folder of the page. A target named
// by its full path inside the output folder is made relative first.
std::string LinkFromPage(const BuildContext* context, const std::string& target);

void WriteScriptButton(MarkupOut& out, RecordNode* colors, const std::string& text,
                       const std::string& icon, const std::string& link, bool script);

// Copies the installed icon into the output; the result is its link, or
// empty when the copy failed.
std::string CopyIconToOutput(BuildContext* context, const std::string& path);

// The button table of the script buttons: title, link, pictures and text.
void WriteButtonTable(MarkupOut& out, const std::string& title, const std::string& link,
                      const std::string& onPicture, const std::string& offPicture,
                      const std::string& text);

// A picture button; target (a contents entry) or link make it enabled.
// pageToOutput leads from the page written to the output folder ("./" for
// pages in it, "../" for a topic one folder down).
void WritePictureButton(MarkupOut& out, RecordNode* colors, const std::string& offIcon,
                        const std::string& onIcon, const std::string& text,
                        const RecordNode* target, const std::string& link, bool targetFlag,
                        const std::string& pageToOutput = "./");

void AddToolbarButtonCss(BuildContext* context, RecordNode* colors);

}  // namespace modtoc
