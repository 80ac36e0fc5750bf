// Publishing a built help system: the output folder goes to a web server
// by FTP, or into another folder, incrementally. Only new and changed files
// are sent (compared by the CRC-32 of their bytes, never by dates), files
// and folders deleted locally are removed, each as the user's options say.
// Messages, counts and the summary go to the table's ReportMessage.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/modbase.h"

namespace kit {

struct KitContext;

struct PublishJob {
  std::string outputFolder;  // the built output, no trailing backslash
  std::string projectName;   // name and extension, for the messages
};

// What a run did, for its caller (the summary was reported already).
struct PublishResult {
  bool failed = false;  // a fatal error stopped it
  int copied = 0;       // files sent, the two lists included
  int deleted = 0;      // files deleted on the server
};

// Publishes the job's folder with the stored settings; owner is disabled
// while it runs and a progress window stands over its top-level window.
PublishResult PublishFiles(KitContext& context, HWND owner, const PublishJob& job);

// The folder the project's chosen engine builds into (the folder of its
// output file); empty when the project names no engine or nothing was
// built there.
std::string FindPublishFolder(RecordNode* project, const char* projectPath);

// The panel's "Distribute compiled system": warns when nothing is built,
// asks for the login and publishes on OK.
void PublishOutput(KitContext& context, HWND owner, RecordNode* project, const char* projectPath, int untitled);

// The login dialog (1379): IDOK once the settings were stored.
INT_PTR ShowFtpLogin(HWND owner);
INT_PTR CALLBACK DoFtpLoginMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kit
