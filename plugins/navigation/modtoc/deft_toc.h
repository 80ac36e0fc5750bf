// The DeftTOC contents system: a frame set in the output's "toc" folder
// with a toolbar (Contents, Find, Index), the scripted contents page and
// its array contents.js, script-free pages of the same contents, and
// letter-grouped index and full-text pages.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoc {

struct DeftTocBuild {
  BuildContext* context = nullptr;
  RecordNode* frame = nullptr;       // the frame record of the contents frame
  std::string tocFolder;             // output folder + "toc\\"
  std::string topicFrame;            // the frame that shows the topics
  std::string contentsFrame;         // the frame that shows the contents
  const SenseOptionsData* options = nullptr;
  const SenseColorData* colors = nullptr;
  RecordNode* watermark = nullptr;
  bool toolbar = false;
  bool ok = true;                    // every page written
  std::vector<RecordNode*> entries;  // the contents tree in pre-order
  std::set<std::string> cssSelectors;  // rules added so far

  // Adds the rule once: pages that share a rule add it only the first time.
  RecordNode* AddRule(const std::string& selector, const std::string& declarations);
};

// Message 29: writes the whole system; framePage (260 bytes, may be null)
// receives the frame's page relative to the output folder. 1 on success.
int WriteDeftToc(BuildContext* context, RecordNode* frame, const std::string& contentsFrame,
                 char* framePage);

// The pieces, in writing order.
void WriteDeftFrameSet(DeftTocBuild& build, const std::string& name);
void WriteDeftToolbarPage(DeftTocBuild& build);
bool WriteDeftContentsPage(DeftTocBuild& build);
void WriteDeftPlainPages(DeftTocBuild& build);
void WriteDeftContentsScript(DeftTocBuild& build);
void WriteDeftLetterPages(DeftTocBuild& build, bool index);
// The head of the pages: style-sheet link and, for the scripted page, the
// two scripts; then "</head>".
void WriteDeftPageHead(DeftTocBuild& build, class PageFile& page, bool scripts);

// Pictures drawn at build time, saved as 8-bit GIF files. Both return
// false when the picture could not be made.
struct PictureSize {
  int width = 0;
  int height = 0;
};
// A toolbar button: icon and text on a raised button face.
bool DrawToolbarButtonPicture(const std::string& path, const std::string& iconPath,
                              const std::string& text, PictureSize* size);
// A letter button of the index and full-text toolbars.
bool DrawLetterPicture(const std::string& path, const std::string& letter, PictureSize* size);
// Width and height of an existing picture.
bool ReadPictureSize(const std::string& path, PictureSize* size);

}  // namespace modtoc
