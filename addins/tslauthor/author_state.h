// TslAuthor's one state record: every command of TessalineCommand and every
// wizard page works on it (pages receive its address as the dialog's
// creation parameter). It lives as long as the library.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "common/win/handles.h"
#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/wizard_frame.h"

namespace author {

// The output buffer the templates' macros hand over holds a path: 261
// bytes. Nothing the add-in writes there is longer; a text that would not
// fit is not written at all (the command then answers 0), since a path cut
// short names another file.
constexpr size_t kOutputBytes = 261;
constexpr size_t kTextBytes = 261;

enum AuthorMode : int32_t {
  AMODE_NONE = 0,
  AMODE_AUTHOR = 1,
  AMODE_PROJECT = 2,
  AMODE_CONTENT = 3,
  AMODE_LINK = 4,
  AMODE_AUTHORPROPERTIES = 5,
  AMODE_DESIGNERPROPERTIES = 6,
  AMODE_BLOCK = 7,
  AMODE_HOTSPOT = 8,
};

// What a wizard asks of the macro when it ends (TessalineCommand's answer).
enum AuthorRequest : int32_t {
  AREQ_DONE = 0,
  AREQ_PROJECTCREATED = 1,
  AREQ_NEWDOCUMENT = 2,
  AREQ_OPENDOCUMENT = 3,
  AREQ_CLOSEDOCUMENT = 4,
  AREQ_INSERTCONTENT = 5,
  AREQ_CONVERTDOCUMENT = 6,
  AREQ_PRINTPROJECT = 7,
  AREQ_FINDREPLACE = 8,
  AREQ_INSERTLINK = 9,
  AREQ_COPYTOC = 10,
  AREQ_INSERTPROPERTY = 11,
  AREQ_VIEWOUTPUT = 12,
  AREQ_INSERTBLOCK = 13,
  AREQ_INSERTPICTURE = 14,
  AREQ_ATTACHTEMPLATE = 15,
  AREQ_PROJECTSELECTED = 16,
  AREQ_SCANBOOKMARKS = 17,
};

// What the wizard page that asked continues with once command 1 comes.
enum AuthorContinuation : int32_t {
  ACONT_NONE = 0,
  ACONT_PROJECTCREATED = 100,
  ACONT_DOCUMENTCREATED = 101,
  ACONT_CONVERTNEXT = 102,
  ACONT_TOCCOPIED = 103,
  ACONT_DOCUMENTCLOSED = 104,
  ACONT_SCANNEXT = 105,
};

// The keep-alive value that tells command 1 a continuation is pending.
constexpr int32_t kKeepAlive = 100;
// The wizard command that wakes the loop and carries continuations.
constexpr WORD kWakeCommand = 999;

struct AuthorState {
  const char* input = nullptr;
  char* output = nullptr;
  int32_t mode = AMODE_NONE;
  int32_t operation = 0;
  int32_t option = 0;
  int32_t currentPage = 0;
  RecordNode* catalogues = nullptr;
  RecordNode* projects = nullptr;
  RecordNode* selectedCatalogue = nullptr;
  RecordNode* selectedRecord = nullptr;
  RecordNode* selectedProject = nullptr;
  RecordNode* newRecord = nullptr;
  RecordNode* section = nullptr;
  RecordNode** shownList = nullptr;
  tsl::ImageListHandle treeImages;
  tsl::ImageListHandle checkImages;
  WizardLook look;
  HWND wizard = nullptr;
  int32_t keepAlive = 0;
  int32_t request = -1;
  int32_t continuation = ACONT_NONE;
  int32_t resumed = 0;
  int32_t backPage = 0;
  int32_t finishText = 0;
  const char* finishArgument = nullptr;
  int32_t needsBuild = 0;
  int32_t projectLocked = 0;
  // The project marker this session made while projectLocked is set: its
  // path and the file's identity, so that only that file is ever taken
  // away again, never a marker another author or another Word made since.
  char lockedMarker[MAX_PATH] = "";
  DWORD lockedMarkerVolume = 0;
  DWORD lockedMarkerIndexHigh = 0;
  DWORD lockedMarkerIndexLow = 0;
  FILETIME lockedMarkerWritten{};
  int32_t buildRunning = 0;
  RecordNode* styleCursor = nullptr;
  RecordNode* contentItems = nullptr;
  RecordNode* documentPaths = nullptr;
  RecordNode* openDocuments = nullptr;
  RecordNode* bookmarkReferences = nullptr;
  char* savedLog = nullptr;
  int32_t displayTarget = 0;
  int32_t allDocuments = 0;
  int32_t buildsAllowed = 1;
  int32_t relativeLink = 0;
  int32_t copyFile = 0;
  int32_t linkKind = 0;  // 0 topic, 1 Web site, 2 e-mail, 3 file
  char documentPath[kTextBytes] = "";
  char givenText[kTextBytes] = "";
  char filePath[kTextBytes] = "";
  char address[kTextBytes] = "";
  char topicDocument[kTextBytes] = "";
  char topicBookmark[kTextBytes] = "";
  char topicTitle[kTextBytes] = "";
  char targetFrame[kTextBytes] = "";
  char templateName[kTextBytes] = "";
  char user[256] = "";
  char company[256] = "";
  char helpFile[kTextBytes] = "";
  // Why helpFile is empty, as the trace said at start: Help says it.
  std::string noHelpFile;
  int32_t helpContext = 0;
  tsl::AcceleratorTableHandle accelerators;
  UINT_PTR timer = 0;
  tsl::HookHandle cbtHook;
  int32_t playbackStep = 0;
  tsl::HookHandle playbackHook;
  DWORD hookThread = 0;
  char findText[kTextBytes] = "";
  char replaceText[kTextBytes] = "";
  int32_t findOptions = 0;
  // A topic update (the link wizard's topic page, the hotspot link editor):
  // the group whose contents Word copies now, and the topic chosen.
  RecordNode* updateGroup = nullptr;
  RecordNode* selectedTopic = nullptr;
  // The hotspot link editor: the hotspot whose link the pane shows, the
  // pane's width and the splitter's smallest position.
  RecordNode* currentHotspot = nullptr;
  int32_t rightPaneWidth = 0;
  int32_t smallestSplitter = 100;
};

// The library's state record and instance (its strings and dialogs).
AuthorState& State();
HINSTANCE Instance();

}  // namespace author
