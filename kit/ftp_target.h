// Where publishing puts the output: an FTP server through WinINet, or a
// folder (a server text such as D:\web). Files are addressed by name in
// the target's current folder, which the run walks into and out of.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ftp_tree.h"

namespace kit {

// The server text split: a host and its port ("host:port", 21 without
// one); false for an empty host or a port that is no number in 1-65535.
bool ParseServerText(const std::string& text, std::string* host, unsigned* port);
// Whether the server text names a folder (its second character is ':').
bool IsFolderTarget(const std::string& serverText);

struct TargetEntry {
  std::string name;
  bool folder = false;
  uint64_t size = 0;
};

class PublishTarget {
 public:
  virtual ~PublishTarget() = default;
  // Each answers false on failure, with the reason in GetLastError().
  virtual bool EnterFolder(const std::string& name) = 0;  // ".." leaves
  virtual bool MakeFolder(const std::string& name) = 0;
  virtual bool RemoveFolder(const std::string& name) = 0;
  virtual bool RemoveFile(const std::string& name) = 0;
  // Sends the local file under name. The file arrives under a temporary
  // name first and replaces name only once it is whole, so a failed
  // transfer leaves the old file as it was.
  virtual bool PutFile(const std::string& localPath, const std::string& name) = 0;
  // The whole file (at most maxBytes); false when missing or larger.
  virtual bool FetchFile(const std::string& name, size_t maxBytes, std::string* bytes) = 0;
  // The entries of the current folder.
  virtual bool List(std::vector<TargetEntry>* entries) = 0;
  virtual bool IsFtp() const = 0;
};

// Opens a session and logs on (user name empty: anonymous; password
// empty: none). Null on failure: *failedCall names the call that failed.
std::unique_ptr<PublishTarget> ConnectFtpTarget(const std::string& host, unsigned port, const std::string& user,
                                                const std::string& password, const char** failedCall);
// A folder target whose current folder is root (which must exist).
std::unique_ptr<PublishTarget> OpenFolderTarget(const std::string& root);

// The name a file is sent under before it replaces its namesake.
std::string PartialName(const std::string& name);

}  // namespace kit
