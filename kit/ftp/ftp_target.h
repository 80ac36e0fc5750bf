// Where publishing puts the output: an FTP server through WinINet, or a
// folder (a server text such as D:\web). Files are addressed by name in
// the target's current folder, which the run walks into and out of.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ftp/ftp_guard.h"
#include "kit/ftp/ftp_tree.h"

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
  // Renames a file of the current folder, never onto a name the folder
  // holds as it is looked at just before (false, ERROR_ALREADY_EXISTS).
  virtual bool RenameFile(const std::string& from, const std::string& to) = 0;
  // Sends the local file under name. The file arrives under a temporary
  // name first and replaces name only once it is whole; the old file is
  // never deleted before its replacement stands, so a failed transfer or
  // a refused rename leaves the old file as it was (see PreviousLeft).
  // With oldFormLeft the caller knows that PreviousName holds an older
  // form a run left beside the file, which a server that will not rename
  // onto a taken name would keep the file from being moved aside to: it
  // goes first, or, where the server will not delete it, is moved onto
  // the temporary name, which the new copy then writes over. Nothing else
  // under that name is ever touched.
  virtual bool PutFile(const std::string& localPath, const std::string& name, bool oldFormLeft = false) = 0;
  // Sends bytes held in memory under name, as PutFile sends a file.
  virtual bool PutBytes(std::string_view bytes, const std::string& name, bool oldFormLeft = false) = 0;
  // The whole file (at most maxBytes); false when missing or larger.
  virtual bool FetchFile(const std::string& name, size_t maxBytes, std::string* bytes) = 0;
  // The entries of the current folder; *unreadable counts the lines of a
  // server's listing that name no entry in a known form. A folder not
  // listed to its end gives none.
  virtual bool List(std::vector<TargetEntry>* entries, int* unreadable) = 0;
  virtual bool IsFtp() const = 0;
  // HoldStart takes the current folder for the run's start folder, to
  // which ReturnToStart comes back from wherever a stopped run was, also
  // over another connection that was given the held folder (HeldStart,
  // AdoptStart).
  virtual bool HoldStart() = 0;
  virtual bool ReturnToStart() = 0;
  virtual std::string HeldStart() const { return {}; }
  // Renames the entry from to to in the folder of that name in the held
  // start folder, wherever the current folder is.
  virtual bool RenameInStartFolder(const std::string& folder, const std::string& from, const std::string& to) = 0;
  virtual void AdoptStart(const std::string&) {}
  // Whether the last PutFile that failed left its copy under the temporary
  // name (PartialName) on the server, unable to take it away.
  virtual bool PartCopyLeft() const { return false; }
  // Whether the last PutFile left the old file under PreviousName on the
  // server: it moved it aside and could not delete it after the new one
  // took its place, or (when PutFile failed) could not put it back.
  virtual bool PreviousLeft() const { return false; }
  // Why the connection was closed under the run (a reply too long, too
  // large or too slow); empty while it stands.
  virtual std::string CutReason() const { return {}; }
};

// Opens a session and logs on (user name empty: anonymous; password
// empty: none), every reply of the server bounded in size and time. Null
// on failure: *failedCall names the call that failed and *cutReason why
// the connection was closed, when a bound closed it.
std::unique_ptr<PublishTarget> ConnectFtpTarget(const std::string& host, unsigned port, const std::string& user,
                                                const std::string& password, const char** failedCall,
                                                std::string* cutReason, const FtpGuardLimits& limits = FtpGuardLimits());
// A folder target whose current folder is root (which must exist).
std::unique_ptr<PublishTarget> OpenFolderTarget(const std::string& root);

}  // namespace kit
