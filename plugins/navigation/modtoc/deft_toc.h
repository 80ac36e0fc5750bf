// The DeftTOC contents system: a frame set in the output's "toc" folder
// with a toolbar (Contents, Find, Index), the scripted contents page and
// its array contents.js, script-free pages of the same contents, and
// letter-grouped index and full-text pages.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/files/page_write_behind.h"
#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoc {

class PageFile;

struct DeftTocBuild {
  BuildContext* context = nullptr;
  RecordNode* frame = nullptr;  // the frame record of the contents frame
  std::string tocFolder;        // output folder + "toc\\"
  std::string topicFrame;       // the frame that shows the topics
  std::string contentsFrame;    // the frame that shows the contents
  const SenseOptionsData* options = nullptr;
  const SenseColorData* colors = nullptr;
  RecordNode* watermark = nullptr;
  bool toolbar = false;
  bool folderIcons = true;  // folders instead of books in the tree
  bool rowDepths = true;    // contents.js rows begin with the depth
  bool ok = true;           // every page written
  // The writers the pages are handed to (WriteDeftToc's own, collected
  // before it returns); null: each page is written as it is closed.
  tsl::PageWriteBehind* writer = nullptr;
  std::vector<RecordNode*> entries;    // the contents tree in pre-order
  std::set<std::string> cssSelectors;  // rules added so far

  // Adds the rule once: pages that share a rule add it only the first time.
  RecordNode* AddRule(const std::string& selector, const std::string& declarations);
};

// EXTM_FINISH: writes the whole system; framePage (260 bytes, may be null)
// receives the frame's page relative to the output folder. 1 on success.
[[nodiscard]] int WriteDeftToc(BuildContext* context, RecordNode* frame, const std::string& contentsFrame,
                               char* framePage);

// What a contents style that writes into the output's "toc" folder does
// around its pages: the folder is made, the build's CSS list and image
// folder are set aside so that the pages collect their own rules and keep
// their pictures beside them; Finish writes the collected rules to the
// style sheet of the folder, and the build's own are put back.
class TocFolderSession {
 public:
  explicit TocFolderSession(BuildContext* context);
  ~TocFolderSession();
  TocFolderSession(const TocFolderSession&) = delete;
  TocFolderSession& operator=(const TocFolderSession&) = delete;
  // Output folder + "toc\\".
  const std::string& folder() const { return folder_; }
  // Whether the folder is there; one that could not be made was reported.
  bool ready() const { return ready_; }
  // Writes the rules to the named style sheet of the folder; false when it failed.
  [[nodiscard]] bool WriteStyleSheet(const char* name);

 private:
  BuildContext* context_;
  std::string folder_;
  bool ready_ = false;
  RecordNode* savedCss_;
  const char* savedImages_;
};

// The watermark's picture is copied for pages of the output folder, but
// the rule goes into the toc folder's style sheet: its url() is made to
// climb out of toc.
void LinkBackgroundFromTocFolder(BuildContext* context, RecordNode* rule);

// The contents frame's border: with a toolbar the frame never scrolls (its
// pages do); without one it takes its size and scroll bar from the page.
void SetContentsFrameBorder(RecordNode* frame, bool toolbar);

// The head of a frame set whose contents frame is tracked: a setCurrent
// function passing the page's address on with the given statement.
void WriteSetCurrentHead(PageFile& page, const char* passOn);

// The name of a frame record (REC_FRAME); empty for any other record.
std::string FrameNameOf(const RecordNode* frame);
// The sync link of the topic pages (EXTM_GETONLOADSCRIPT): the contents frame's name
// is remembered in *contentsFrame (from the frame record when it has one)
// and the track call appended to the page writer's onload buffer.
void AppendTrackScript(RecordNode* frame, char* buffer, BuildContext* context,
                       std::string* contentsFrame);
// The topic pages' link to the contents runtime's script in the toc
// folder, which holds the track function (EXTM_WRITEHEAD).
void AppendTocScriptLink(char* buffer, BuildContext* context, const char* script);
// The same for a script at a path below the output folder ("a/b.js", or
// "../b.js" beside it).
void AppendScriptLink(char* buffer, BuildContext* context, const std::string& script);

// The pieces, in writing order.
void WriteDeftFrameSet(DeftTocBuild& build, const std::string& name);
void WriteDeftToolbarPage(DeftTocBuild& build);
[[nodiscard]] bool WriteDeftContentsPage(DeftTocBuild& build);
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
// A toolbar button: icon and text on a raised button face. False when the
// picture could not be written (the system's reason is the last error).
[[nodiscard]] bool DrawToolbarButtonPicture(const std::string& path, const std::string& iconPath,
                                            const std::string& text, PictureSize* size);
// A letter button of the index and full-text toolbars; false as above.
[[nodiscard]] bool DrawLetterPicture(const std::string& path, const std::string& letter, PictureSize* size);
// Width and height of an existing picture.
bool ReadPictureSize(const std::string& path, PictureSize* size);

}  // namespace modtoc
