// One publishing run, from the local scan to the summary. The server's side
// is read from the listing the last run left there ("_directory.txt") or
// scanned folder by folder; the checksum lists of both sides decide what
// changed. Both lists sent at the end name what the server then holds, so
// a file whose transfer failed is sent again by the next run.
#include "kit/ftp/ftp_publish.h"

#include <winsock2.h>
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/text/text_compare.h"
#include "common/dialogs/message_box.h"
#include "common/files/folder_clearing.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "kit/ftp/ftp_progress.h"
#include "kit/ftp/ftp_resource.h"
#include "kit/ftp/ftp_settings.h"
#include "kit/ftp/ftp_target.h"
#include "kit/ftp/ftp_tree.h"
#include "kit/ftp/publish_mark.h"
#include "kit/kit_internal.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

// A list read back from the server is never larger than this.
constexpr size_t kMaxListBytes = 16u << 20;

std::string KitText(UINT id) {
  char text[512];
  LoadKitString(id, text, sizeof(text));
  return text;
}

std::string Format(const char* format, ...) {
  char text[1200];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  return text;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string SystemErrorText(DWORD error) {
  char text[201] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                                GetModuleHandleA("wininet.dll"), error, 0, text, sizeof(text), nullptr);
  if (!length)
    length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                            sizeof(text), nullptr);
  return Trimmed(length ? text : "");
}

// A connection that is gone ends the run: WinINet says so in its own words
// or passes the socket's on.
bool IsConnectionLost(DWORD error) {
  return error == ERROR_INTERNET_CONNECTION_ABORTED || error == ERROR_INTERNET_CONNECTION_RESET ||
         error == ERROR_FTP_DROPPED || error == WSAECONNRESET || error == WSAECONNABORTED;
}

class Run {
 public:
  Run(KitContext& context, HWND owner, const PublishJob& job) : context_(context), owner_(owner), job_(job) {}

  PublishResult Go();

 private:
  // ---- Reporting ----
  void Report(int level, const std::string& text) {
    if (level == REPORT_ERROR) failed_ = true;
    if (level == REPORT_WARNING) ++warnings_;
    if (level == REPORT_INFO) ++information_;
    if (g_table.ReportMessage) g_table.ReportMessage(level, nullptr, "%s", text.c_str());
  }
  // The failing call, the system's error and its text, and the server's
  // last answer; a lost connection is fatal.
  void ReportTargetError(int level, const std::string& call) {
    const DWORD error = GetLastError();
    const std::string text = TargetErrorText(call);
    if (IsConnectionLost(error)) level = REPORT_ERROR;
    const std::string cut = target_ ? target_->CutReason() : std::string();
    if (!cut.empty()) level = REPORT_ERROR;
    Report(level, text);
    ReportCut(cut);
  }
  // The text such an error reports.
  std::string TargetErrorText(const std::string& call) const {
    const DWORD error = GetLastError();
    std::string text = Format("%s - Error %lu: ", call.c_str(), static_cast<unsigned long>(error));
    text += SystemErrorText(error);
    if (target_ && target_->IsFtp()) {
      char response[201] = "";
      DWORD code = 0, size = sizeof(response);
      if (InternetGetLastResponseInfoA(&code, response, &size) && response[0]) {
        text += " ";
        text += Trimmed(std::string(response, strnlen(response, sizeof(response))));
      }
    }
    return text;
  }
  // The start folder that would not be listed, with the server's answer:
  // a run that cannot see what the server holds sends and deletes nothing.
  void ReportStartNotListed() {
    const std::string reason = TargetErrorText("FtpFindFirstFile(\".\")");
    const std::string shown = settings_.startFolder.empty() ? std::string(".") : settings_.startFolder;
    Report(REPORT_ERROR, Format(KitText(IDS_FTP_START_NOT_LISTED).c_str(), shown.c_str(), reason.c_str()));
    ReportCut(target_->CutReason());
  }
  // Once: why the connection was closed under the run.
  // A setting read short or empty would send the pages to another server
  // or folder: the run stops before it starts.
  void ReportUnreadableSetting() {
    if (settings_.unreadable.empty()) return;
    const std::string reason =
        settings_.unreadableStatus == ERROR_MORE_DATA
            ? Format(KitText(IDS_FTP_SETTING_TOO_LONG).c_str(), kFtpTextChars)
            : tsl::SystemErrorText(static_cast<DWORD>(settings_.unreadableStatus));
    Report(REPORT_ERROR,
           Format(KitText(IDS_FTP_SETTING_UNREADABLE).c_str(), settings_.unreadable.c_str(), reason.c_str()));
  }
  void ReportCut(const std::string& cut) {
    if (cut.empty() || cutReported_) return;
    cutReported_ = true;
    Report(REPORT_ERROR, cut);
  }

  // ---- Steps ----
  int ScanLocal(PublishEntry& folder, bool root);
  void ChecksumLocal();
  bool OpenTarget();
  bool EnterStartFolder();
  bool ScanRemoteTree(PublishEntry& folder, const std::string& name, const std::string& shown);
  bool ReadRemoteListing();
  void ReadServerLists();
  bool LookAtStartFolder();
  bool Holds(const std::string& name) const;
  bool TakeBackChecksumList(std::string* text);
  bool OwnListCopy(const std::string& name, const char* list, const std::string& text, std::string* bytes);
  void ClearOwnListCopies(const std::string& text);
  bool ReadServerChecksumList(std::string* text);
  void MarkLocal(PublishEntry& folder, PublishEntry* serverFolder);
  bool MarkRemoteOnly(const PublishEntry& serverFolder, PublishEntry& localFolder, bool root);
  void TransferTree(PublishEntry& folder, bool root, std::vector<const PublishEntry*>& chain);
  void SendLists();
  void WriteRemoteDirectoryFile();
  void CollectNotSent(const PublishEntry& folder, std::vector<const PublishEntry*>& chain,
                      std::vector<std::string>* names) const;
  bool SendData(const std::string& bytes, const char* name, bool counted = true);
  bool TakePublishMark();
  bool RenewPublishMark();
  bool MarkCanBeRenewed();
  bool RenameMark(uint64_t at);
  void LeavePublishMark();
  bool CutShort();
  bool ListUnchanged();
  std::unique_ptr<PublishTarget> ConnectAgain() const;
  bool RecordPartCopies();
  std::string ServerChecksumList();
  std::vector<std::string> ListsAside() const;
  bool PutBack(PublishEntry& folder, size_t index, const std::vector<const PublishEntry*>& chain);
  void ClearPagesLeftAside(PublishEntry& folder, const std::vector<const PublishEntry*>& chain);
  PublishEntry* OldFormLeft(PublishEntry& folder, const PublishEntry& file);

  KitContext& context_;
  HWND owner_;
  const PublishJob& job_;
  FtpSettings settings_;
  PublishEntry local_, server_;
  std::unique_ptr<PublishTarget> target_;
  PublishProgress progress_;
  int total_ = 0, position_ = 0;
  bool failed_ = false;
  bool listingRead_ = false;
  bool cutReported_ = false;
  int warnings_ = 0, information_ = 0;
  int copied_ = 0, deleted_ = 0;
  std::vector<std::string> listsNotSent_;       // the run's lists the server should have got and did not
  std::vector<std::string> listsAside_;         // the run's lists whose old form may stand on the server
  std::set<std::string> listOldFormsLeft_;      // the run's lists with an old form left beside them
  bool checksumListStands_ = false;             // the server holds a checksum list, the run's or an earlier one
  std::unordered_set<std::string> startFiles_;  // the start folder's files as the server lists them now, folded
  bool markHeld_ = false;                       // the run made or took over the start folder's publish mark
  bool listStood_ = false;                      // the checksum list stood under its name when it was read
  std::string listText_;                        // and its text then
  std::string markName_;                        // of the folder in the mark that names this run
  PublishMark mark_;                            // that the name says
};

// The names of what was not sent, as many as a message holds.
std::string NamesText(const std::vector<std::string>& names) {
  std::string text;
  size_t shown = 0;
  for (; shown < names.size() && text.size() < 700; ++shown) {
    if (shown) text += ", ";
    text += names[shown];
  }
  if (shown < names.size()) text += Format(" and %d more", static_cast<int>(names.size() - shown));
  return text;
}

// Whether the options have a local file sent: a new one when adding, a
// changed one when replacing, an equal one too when always replacing. A
// file the run could not compare with the server's (it stopped before)
// was to be sent whenever anything was.
bool WantsSending(uint32_t flags, DWORD options) {
  if (flags & PUBLISH_NEW) return (options & FTP_ADD) != 0;
  if (flags & PUBLISH_DIFFERENT) return (options & FTP_REPLACE) != 0;
  if (flags & PUBLISH_EQUAL) return (options & FTP_REPLACE) && (options & FTP_REPLACE_ALWAYS);
  return (options & (FTP_ADD | FTP_REPLACE)) != 0;
}

// The names the run's lists take while they are replaced on a server:
// every list the run sends over FTP names them among its copies, so that
// the next run knows them for its own, as the pages' copies are known.
std::vector<std::string> RunListCopyNames() {
  std::vector<std::string> names;
  for (const char* list : {kChecksumListName, kDirectoryListName}) {
    names.push_back(PartialName(list));
    names.push_back(PreviousName(list));
  }
  return names;
}

// A folder of the output not listed to its end is an error, which keeps
// the run from sending or deleting anything: what was not seen would be
// taken for gone and deleted on the server, and the output's checksum
// list would lose its lines.
int Run::ScanLocal(PublishEntry& folder, bool root) {
  int files = 0;
  const DWORD listing = tsl::ListFolder((folder.localPath + "\\*.*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    const std::string path = folder.localPath + "\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (name[0] == '.') return true;
      PublishEntry& sub = folder.AddFolder(name);
      sub.localPath = path;
      files += ScanLocal(sub, false);
      return !failed_;
    }
    // The lists are the run's own; they are sent apart from the output.
    if (root && IsRunListName(name)) return true;
    // The mark that a build made this folder speaks of the local disk; on
    // the server it would claim a web folder for the build's clearing.
    if (EqualNoCase(name.c_str(), tsl::kBuildOutputMarkName)) return true;
    PublishEntry& file = folder.AddFile(name, static_cast<uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow);
    file.localPath = path;
    ++files;
    return true;
  });
  if (listing != ERROR_SUCCESS) {
    const std::string reason = tsl::SystemErrorText(listing);
    Report(REPORT_ERROR, Format(KitText(IDS_FTP_OUTPUT_NOT_LISTED).c_str(), folder.localPath.c_str(), reason.c_str()));
  }
  return files;
}

void Run::ChecksumLocal() {
  std::vector<const PublishEntry*> chain;
  // Depth first in tree order, as the list is written.
  auto walk = [&](auto&& self, PublishEntry& folder) -> void {
    for (PublishEntry& child : folder.children) {
      if (child.IsFolder()) {
        chain.push_back(&child);
        self(self, child);
        chain.pop_back();
        continue;
      }
      progress_.SetPosition(position_++);
      progress_.SetLine(RemoteText(chain, child).c_str());
      if (!ChecksumFile(child.localPath.c_str(), &child.checksum, &child.size)) {
        ReportTargetError(REPORT_WARNING, Format("ReadFile(\"%s\")", child.localPath.c_str()));
        child.checksum = 0;
      }
    }
  };
  walk(walk, local_);
  // The output's own list: the checksums as they are now.
  const std::string listPath = job_.outputFolder + "\\" + kChecksumListName;
  const std::string text = WriteChecksumList(local_);
  // Put in place whole or not at all: a list marked read-only, or one a
  // failed write would cut, stays as it was, and the warning says why.
  if (!tsl::SaveWholeFile(listPath, text)) {
    const std::string reason = tsl::SystemErrorText(GetLastError());
    Report(REPORT_WARNING, Format(KitText(IDS_FTP_CANT_CREATE).c_str(), listPath.c_str(), reason.c_str()));
  }
}

bool Run::OpenTarget() {
  Report(REPORT_PLAIN, KitText(IDS_FTP_INITIALIZING));
  if (IsFolderTarget(settings_.server)) {
    std::string root = settings_.server;
    while (root.size() > 3 && (root.back() == '\\' || root.back() == '/')) root.pop_back();
    Report(REPORT_PLAIN, KitText(IDS_FTP_LOGGING_ON));
    const DWORD attributes = tsl::FileAttributesOf(root.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      if (attributes != INVALID_FILE_ATTRIBUTES) SetLastError(ERROR_DIRECTORY);
      ReportTargetError(REPORT_ERROR, Format("SetCurrentDirectory(\"%s\")", root.c_str()));
      return false;
    }
    if (root.back() == '\\') root.pop_back();
    target_ = OpenFolderTarget(root);
    return true;
  }
  std::string host;
  unsigned port = 21;
  if (!ParseServerText(settings_.server, &host, &port)) {
    Report(REPORT_ERROR, Format(KitText(IDS_FTP_BAD_PORT).c_str(), settings_.server.c_str()));
    return false;
  }
  Report(REPORT_PLAIN, KitText(IDS_FTP_LOGGING_ON));
  // Logging on may take a while and may ask the user; the owner is live.
  if (owner_) EnableWindow(owner_, TRUE);
  const char* failedCall = "";
  std::string cut;
  target_ = ConnectFtpTarget(host, port, settings_.user, settings_.password, &failedCall, &cut, PublishingLimits());
  if (owner_) EnableWindow(owner_, FALSE);
  if (!target_) {
    ReportTargetError(REPORT_ERROR, failedCall);
    ReportCut(cut);
    return false;
  }
  return true;
}

bool Run::EnterStartFolder() {
  Report(REPORT_PLAIN, KitText(IDS_FTP_CHANGING_FOLDER));
  std::string rest = settings_.startFolder;
  for (char& c : rest)
    if (c == '\\') c = '/';
  size_t at = 0;
  while (at <= rest.size()) {
    size_t slash = rest.find('/', at);
    if (slash == std::string::npos) slash = rest.size();
    const std::string part = rest.substr(at, slash - at);
    at = slash + 1;
    if (part.empty()) continue;
    if (!target_->EnterFolder(part)) {
      if (!target_->MakeFolder(part) || !target_->EnterFolder(part)) {
        ReportTargetError(REPORT_ERROR, Format("FtpSetCurrentDirectory(\"%s\")", part.c_str()));
        return false;
      }
    }
  }
  return true;
}

bool Run::ScanRemoteTree(PublishEntry& folder, const std::string& name, const std::string& shown) {
  const std::string path = name.empty() ? "." : shown + "/" + name;
  progress_.SetLine(path.c_str());
  if (!name.empty() && !target_->EnterFolder(name)) {
    ReportTargetError(REPORT_WARNING, Format("FtpSetCurrentDirectory(\"%s\")", name.c_str()));
    return false;
  }
  std::vector<TargetEntry> entries;
  int refused = 0;
  if (!target_->List(&entries, &refused)) {
    // Without the start folder's entries every page would be taken for
    // new and the server's checksum list for missing.
    if (name.empty()) {
      ReportStartNotListed();
      return false;
    }
    ReportTargetError(REPORT_WARNING, Format("FtpFindFirstFile(\"%s\")", path.c_str()));
  }
  // A listing the guard cut after the library had ended it is no listing.
  ReportCut(target_->CutReason());
  // A folder may hold thousands of entries: each name is looked up in a
  // set rather than against every entry taken before it.
  std::unordered_set<std::string> taken;
  for (const TargetEntry& entry : entries) {
    if (entry.folder && entry.name[0] == '.') continue;
    // A server may name anything; only names of one entry of this folder
    // are taken, once, so nothing it lists can send a delete elsewhere.
    if (!IsPublishableName(entry.name) || !taken.insert(FoldedName(entry.name)).second) {
      ++refused;
      continue;
    }
    if (entry.folder) {
      folder.AddFolder(entry.name).flags |= PUBLISH_SERVER_FOLDER;
      progress_.SetRange(++total_);
    } else {
      folder.AddFile(entry.name, entry.size);
    }
  }
  if (refused) Report(REPORT_WARNING, Format(KitText(IDS_FTP_BAD_NAMES).c_str(), refused, path.c_str()));
  progress_.SetPosition(++position_);
  for (size_t i = 0; i < folder.children.size() && !failed_;) {
    PublishEntry& child = folder.children[i];
    if (child.IsFolder() && !ScanRemoteTree(child, child.name, path)) {
      folder.children.erase(folder.children.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  if (!name.empty() && !target_->EnterFolder("..")) {
    ReportTargetError(REPORT_ERROR, "FtpSetCurrentDirectory(\"..\")");
  }
  return true;
}

bool Run::ReadRemoteListing() {
  Report(REPORT_PLAIN, KitText(IDS_FTP_READING_LISTING));
  progress_.SetLine(kDirectoryListName);
  std::string text;
  if (!target_->FetchFile(kDirectoryListName, kMaxListBytes, &text)) return false;
  ListReadReport report;
  int folders = 0;
  ParseDirectoryList(text, server_, &folders, &report);
  total_ += folders;
  if (report.refused || report.tooDeep) {
    // A listing that names what no run writes is not trusted at all.
    Report(REPORT_WARNING, Format(KitText(IDS_FTP_BAD_NAMES).c_str(), report.refused + report.tooDeep,
                                  kDirectoryListName));
    Report(REPORT_INFO, KitText(IDS_FTP_CANT_READ_LISTING));
    server_.children.clear();
    return false;
  }
  return true;
}

bool Run::Holds(const std::string& name) const { return startFiles_.count(FoldedName(name)) != 0; }

// The files of the start folder as the server holds them now: the scan
// just made, or else a listing of the folder, since a listing file may be
// older than what a run cut short left there. False (reported) when the
// server will not list it.
bool Run::LookAtStartFolder() {
  startFiles_.clear();
  if (!listingRead_) {
    for (const PublishEntry& child : server_.children)
      if (!child.IsFolder()) startFiles_.insert(FoldedName(child.name));
    return true;
  }
  std::vector<TargetEntry> entries;
  int unreadable = 0;
  if (!target_->List(&entries, &unreadable)) {
    ReportStartNotListed();
    return false;
  }
  for (const TargetEntry& entry : entries)
    if (!entry.folder) startFiles_.insert(FoldedName(entry.name));
  return true;
}

// The checksum list stands only under its moved-aside name: a run was cut
// between moving the list aside and putting its successor in place. A
// file moved aside is a whole one, so that list is the server's, and goes
// back under its name, when it reads wholly as a checksum list, whichever
// version wrote it; that it names its own moved-aside name proves nothing,
// as every list a run sends names it. A file of that name that reads
// otherwise is said and stays as it is. True with the list's text when it
// is the run's.
bool Run::TakeBackChecksumList(std::string* text) {
  const std::string aside = PreviousName(kChecksumListName);
  if (!OwnListCopy(aside, kChecksumListName, "", text)) return false;
  const std::string shown = std::string(".\\") + kChecksumListName, shownAside = PreviousName(shown);
  if (!target_->RenameFile(aside, kChecksumListName)) {
    // Still the server's list: read where it stands, named again by the
    // run's lists for the next run.
    ReportTargetError(REPORT_WARNING, Format("FtpRenameFile(\"%s\")", shownAside.c_str()));
    return true;
  }
  startFiles_.erase(FoldedName(aside));
  startFiles_.insert(FoldedName(kChecksumListName));
  Report(REPORT_INFO, Format(KitText(IDS_FTP_PUT_BACK).c_str(), shown.c_str(), shownAside.c_str()));
  return true;
}

// Whether the start folder's file name, under which the run's list takes
// a copy while it is replaced, is such a copy a run of any version left:
// it reads wholly as that list, or it is a temporary copy the server's
// list (text) names, which a lost line may have cut short. A moved-aside
// copy is always whole, and every list names those names, so only its
// text tells. One that is not the run's is said. *bytes holds its text.
bool Run::OwnListCopy(const std::string& name, const char* list, const std::string& text, std::string* bytes) {
  bytes->clear();
  if (IsPartialName(name) && ListNamesCopy(text, name)) return true;
  if (target_->FetchFile(name, kMaxListBytes, bytes) && ReadsAsRunList(list, *bytes)) return true;
  if (CutShort()) return false;
  Report(REPORT_WARNING, Format(KitText(IDS_FTP_NOT_RUN_LIST).c_str(), (".\\" + name).c_str(), list));
  return false;
}

// The copies of the run's lists that cut runs of any version left in the
// start folder (see OwnListCopy): the temporary copies go, as do the old
// forms once their list stands (an old listing is never put back: the run
// sends its own). Any other file under such a name stays. None of them is
// in the server's tree, so nothing else handles them.
void Run::ClearOwnListCopies(const std::string& text) {
  for (const char* list : {kChecksumListName, kDirectoryListName}) {
    for (const std::string& name : {PartialName(list), PreviousName(list)}) {
      if (PublishEntry* known = server_.Find(name, false))
        server_.children.erase(server_.children.begin() + (known - server_.children.data()));
      if (!Holds(name) || failed_) continue;
      // Then it is the list itself, which stands only under that name.
      if (strcmp(list, kChecksumListName) == 0 && !IsPartialName(name) && !Holds(kChecksumListName)) continue;
      progress_.SetLine(name.c_str());
      std::string bytes;
      if (!OwnListCopy(name, list, text, &bytes)) continue;
      if (target_->RemoveFile(name)) {
        ++deleted_;
        startFiles_.erase(FoldedName(name));
      } else {
        ReportTargetError(REPORT_WARNING, Format("FtpDeleteFile(\"./%s\")", name.c_str()));
        // An old form beside the list, which would keep the list from
        // being moved aside where the server will not rename onto it.
        if (!IsPartialName(name)) listOldFormsLeft_.insert(list);
      }
    }
  }
}

// Reads the server's checksum list into its tree, after putting it back
// when a cut run left it aside. A listing file is trusted only when that
// list names no page's copy: a run that left copies may have moved pages
// aside after the listing was written, and a listing that still names
// such a page would have its only whole form taken for litter. The server
// is then read folder by folder.
void Run::ReadServerLists() {
  if (!LookAtStartFolder()) return;
  std::string text;
  const bool ftp = target_->IsFtp();
  const bool read = ReadServerChecksumList(&text);
  if (ftp && !failed_) ClearOwnListCopies(read ? text : std::string());
}

// The reading of ReadServerLists, which clears what cut runs left after
// it; false when no checksum list was read.
bool Run::ReadServerChecksumList(std::string* text) {
  bool read = false;
  const bool ftp = target_->IsFtp();
  if (ftp && !Holds(kChecksumListName) && Holds(PreviousName(kChecksumListName))) read = TakeBackChecksumList(text);
  checksumListStands_ = Holds(kChecksumListName);
  if (!read && !checksumListStands_) {
    Report(REPORT_INFO, KitText(IDS_FTP_NO_CHECKSUMS));
  } else if (!read) {
    Report(REPORT_PLAIN, KitText(IDS_FTP_READING_CHECKSUMS));
    progress_.SetLine(kChecksumListName);
    read = target_->FetchFile(kChecksumListName, kMaxListBytes, text);
    if (!read) Report(REPORT_INFO, KitText(IDS_FTP_CANT_READ_CHECKSUMS));
  }
  if (!read) return false;
  listStood_ = Holds(kChecksumListName);
  if (listStood_) listText_ = *text;
  // The list stands whether or not the listing named it.
  if (checksumListStands_ && !server_.Find(kChecksumListName, false)) server_.AddFile(kChecksumListName, 0);
  ListReadReport report;
  ReadChecksumFile(*text, server_, &report);
  if (listingRead_ && report.pageCopies) {
    Report(REPORT_INFO, KitText(IDS_FTP_LISTING_BEHIND));
    server_.children.clear();
    listingRead_ = false;
    progress_.SetStep(IDS_FTP_READING_FOLDER);
    total_ = 1;
    ScanRemoteTree(server_, "", "");
    if (failed_) return true;
    progress_.SetStep(IDS_FTP_READING_FILE);
    report = ListReadReport();
    ReadChecksumFile(*text, server_, &report);
  }
  if (report.refused)
    Report(REPORT_WARNING, Format(KitText(IDS_FTP_BAD_NAMES).c_str(), report.refused, kChecksumListName));
  return true;
}

void Run::MarkLocal(PublishEntry& folder, PublishEntry* serverFolder) {
  for (PublishEntry& child : folder.children) {
    if (child.IsFolder()) {
      MarkLocal(child, serverFolder ? serverFolder->Find(child.name, true) : nullptr);
      continue;
    }
    PublishEntry* theirs = serverFolder ? serverFolder->Find(child.name, false) : nullptr;
    if (!theirs) {
      child.flags |= PUBLISH_NEW;
      continue;
    }
    theirs->flags |= PUBLISH_MATCHED;
    child.onServer = true;
    child.serverChecksum = theirs->checksum;
    child.serverSize = theirs->size;
    const bool equal = child.checksum != 0 && child.checksum == theirs->checksum && child.size == theirs->size;
    child.flags |= equal ? PUBLISH_EQUAL : PUBLISH_DIFFERENT;
  }
}

// Only what an earlier run sent (the server's checksum list names it) is
// deleted: a file or folder of anyone else in the remote folder stays.
// Answers whether everything the server folder holds is to go.
bool Run::MarkRemoteOnly(const PublishEntry& serverFolder, PublishEntry& localFolder, bool root) {
  bool allGo = true;
  for (const PublishEntry& theirs : serverFolder.children) {
    if (theirs.IsFolder()) {
      PublishEntry* mine = localFolder.Find(theirs.name, true);
      if (!mine) {
        // Only folders that hold something to delete are walked into.
        PublishEntry probe;
        probe.flags = PUBLISH_FOLDER | PUBLISH_SERVER_FOLDER;
        probe.name = theirs.name;
        probe.holdsOthers = !MarkRemoteOnly(theirs, probe, false);
        if (probe.children.empty()) {
          allGo = false;
          continue;
        }
        allGo = allGo && !probe.holdsOthers;
        localFolder.children.push_back(std::move(probe));
        continue;
      }
      MarkRemoteOnly(theirs, *mine, false);
      allGo = false;
      continue;
    }
    if ((theirs.flags & PUBLISH_MATCHED) || (root && IsRunListName(theirs.name))) {
      allGo = false;
      continue;
    }
    if (!theirs.listed) {
      allGo = false;
      continue;
    }
    PublishEntry& gone = localFolder.AddFile(theirs.name, 0);
    gone.flags |= PUBLISH_SERVER_ONLY;
    gone.onServer = true;
    gone.partCopy = theirs.partCopy;
    gone.previousCopy = theirs.previousCopy;
    gone.pageStands = theirs.previousCopy && serverFolder.Find(PageOfPrevious(theirs.name), false);
    gone.serverChecksum = theirs.checksum;
    gone.serverSize = theirs.size;
  }
  return allGo;
}

void Run::TransferTree(PublishEntry& folder, bool root, std::vector<const PublishEntry*>& chain) {
  if (!root && !target_->EnterFolder(folder.name)) {
    if (!target_->MakeFolder(folder.name)) {
      ReportTargetError(REPORT_ERROR, Format("FtpCreateDirectory(\"%s\")", folder.name.c_str()));
      return;
    }
    if (!target_->EnterFolder(folder.name)) {
      ReportTargetError(REPORT_ERROR, Format("FtpSetCurrentDirectory(\"%s\")", folder.name.c_str()));
      return;
    }
  }
  const DWORD options = settings_.options;
  // Copies an earlier run left under a temporary name go first, whatever
  // the options say: they are the run's own litter, never a page, and a
  // page sent again here would otherwise take one's name before it went.
  for (size_t i = 0; i < folder.children.size() && !failed_;) {
    PublishEntry& copy = folder.children[i];
    if (copy.IsFolder() || !copy.partCopy) {
      ++i;
      continue;
    }
    progress_.SetPosition(position_++);
    const std::string shown = RemoteText(chain, copy);
    progress_.SetLine(shown.c_str());
    if (copy.previousCopy && !copy.pageStands) {
      // An old page moved aside whose replacement never took its place:
      // the page goes back under its name before anything else is sent.
      if (PutBack(folder, i, chain)) continue;
      // It will not go back. A page no longer built would go once back
      // where the options remove such pages, so its old form goes now;
      // any other waits for the page's send below.
      if (failed_ || folder.Find(PageOfPrevious(copy.name), false) || !(options & FTP_REMOVE)) {
        ++i;
        continue;
      }
    }
    if (target_->RemoveFile(copy.name)) {
      ++deleted_;
      folder.children.erase(folder.children.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ReportTargetError(REPORT_WARNING, Format("FtpDeleteFile(\"%s\")", shown.c_str()));
    ++i;
  }
  for (size_t i = 0; i < folder.children.size() && !failed_;) {
    PublishEntry& file = folder.children[i];
    if (file.IsFolder() || file.partCopy) {
      ++i;
      continue;
    }
    if (!RenewPublishMark()) return;
    progress_.SetPosition(position_++);
    const std::string shown = RemoteText(chain, file);
    progress_.SetLine(shown.c_str());
    bool send = false;
    if (file.flags & PUBLISH_NEW) {
      send = WantsSending(file.flags, options);
    } else if (file.flags & PUBLISH_SERVER_ONLY) {
      file.onServer = true;
      if (options & FTP_REMOVE) {
        if (target_->RemoveFile(file.name)) {
          ++deleted_;
          folder.children.erase(folder.children.begin() + static_cast<std::ptrdiff_t>(i));
          continue;
        }
        ReportTargetError(REPORT_WARNING, Format("FtpDeleteFile(\"%s\")", shown.c_str()));
      }
    } else {
      // On the server already: it stays as it is unless it is replaced.
      file.onServer = true;
      send = WantsSending(file.flags, options);
    }
    if (send && !file.nameTaken) {
      PublishEntry* oldForm = OldFormLeft(folder, file);
      if (target_->PutFile(file.localPath, file.name, oldForm != nullptr)) {
        // The older form went: the page's old form that may stand now is
        // named for the page (previousMayStand).
        if (oldForm) oldForm->onServer = false;
        ++copied_;
        file.onServer = true;
        file.sent = true;
        file.partCopyMayStand = false;
        file.previousMayStand = target_->PreviousLeft();
        file.serverChecksum = file.checksum;
        file.serverSize = file.size;
        if (file.previousMayStand) {
          const std::string previous = PreviousName(shown);
          Report(REPORT_WARNING, Format(KitText(IDS_FTP_PREVIOUS_STAYS).c_str(), previous.c_str()));
        }
      } else {
        file.partCopyMayStand = target_->PartCopyLeft();
        file.previousMayStand = target_->PreviousLeft();
        ReportTargetError(REPORT_WARNING, Format("FtpPutFile(\"%s\")", shown.c_str()));
        if (file.previousMayStand) {
          // The page is not under its own name: the lists must not say it
          // is, or the next run would take the moved copy for litter.
          file.onServer = false;
          const std::string previous = PreviousName(shown);
          Report(REPORT_WARNING, Format(KitText(IDS_FTP_MOVED_ASIDE).c_str(), shown.c_str(), previous.c_str()));
        }
      }
    }
    ++i;
  }
  ClearPagesLeftAside(folder, chain);
  for (size_t i = 0; i < folder.children.size() && !failed_;) {
    PublishEntry& sub = folder.children[i];
    if (!sub.IsFolder()) {
      ++i;
      continue;
    }
    chain.push_back(&sub);
    TransferTree(sub, false, chain);
    chain.pop_back();
    if (failed_) return;
    if ((options & FTP_REMOVE) && folder.children[i].children.empty() && !folder.children[i].holdsOthers) {
      if (target_->RemoveFolder(folder.children[i].name)) {
        folder.children.erase(folder.children.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ReportTargetError(REPORT_WARNING, Format("FtpRemoveDirectory(\"%s\")", folder.children[i].name.c_str()));
    }
    ++i;
  }
  if (!root && !target_->EnterFolder("..")) ReportTargetError(REPORT_ERROR, "FtpSetCurrentDirectory(\"..\")");
}

// The older form of the file that a run left beside it on the server, under
// the name the page is moved aside to while it is replaced, which the
// first pass of TransferTree could not delete; null when there is none.
PublishEntry* Run::OldFormLeft(PublishEntry& folder, const PublishEntry& file) {
  PublishEntry* old = folder.Find(PreviousName(file.name), false);
  return old && old->previousCopy && old->pageStands && old->onServer ? old : nullptr;
}

// The old pages of the folder that stand only under their other name, as
// their put-back failed: one whose page now stands, as the run sent it,
// goes; one whose page does not is named, and the run's lists name it for
// the next run.
void Run::ClearPagesLeftAside(PublishEntry& folder, const std::vector<const PublishEntry*>& chain) {
  for (size_t i = 0; i < folder.children.size() && !failed_; ++i) {
    const PublishEntry& copy = folder.children[i];
    if (copy.IsFolder() || !copy.previousCopy || copy.pageStands) continue;
    const std::string shown = RemoteText(chain, copy);
    PublishEntry page;
    page.name = PageOfPrevious(copy.name);
    const PublishEntry* built = folder.Find(page.name, false);
    if (built && built->sent) {
      progress_.SetLine(shown.c_str());
      if (target_->RemoveFile(copy.name)) {
        ++deleted_;
        folder.children.erase(folder.children.begin() + static_cast<std::ptrdiff_t>(i--));
        continue;
      }
      ReportTargetError(REPORT_WARNING, Format("FtpDeleteFile(\"%s\")", shown.c_str()));
      continue;
    }
    const std::string pageShown = RemoteText(chain, page);
    Report(REPORT_WARNING, Format(KitText(IDS_FTP_MOVED_ASIDE).c_str(), pageShown.c_str(), shown.c_str()));
  }
}

bool Run::SendData(const std::string& bytes, const char* name, bool counted) {
  // From memory: no local file stands between the list and the server,
  // so what is decided below follows this send and nothing else.
  const bool sent = target_->PutBytes(bytes, name, listOldFormsLeft_.count(name) != 0);
  if (sent) {
    if (counted) ++copied_;
  } else {
    ReportTargetError(REPORT_WARNING, Format("FtpPutFile(\"./%s\")", name));
    listsNotSent_.push_back(std::string(".\\") + name);
  }
  if (strcmp(name, kChecksumListName) == 0) checksumListStands_ = sent || (checksumListStands_ && !target_->PreviousLeft());
  // An old form left beside the list that stands goes when it is sent
  // again; one that is the list's only form never does.
  if (sent && target_->PreviousLeft()) listOldFormsLeft_.insert(name);
  else if (sent || target_->PreviousLeft()) listOldFormsLeft_.erase(name);
  if (target_->PreviousLeft()) {
    // The lists this run sends next name it for the next run.
    if (std::find(listsAside_.begin(), listsAside_.end(), name) == listsAside_.end()) listsAside_.push_back(name);
    const std::string shown = std::string(".\\") + name;
    const std::string previous = PreviousName(shown);
    if (sent) Report(REPORT_WARNING, Format(KitText(IDS_FTP_PREVIOUS_STAYS).c_str(), previous.c_str()));
    else Report(REPORT_WARNING, Format(KitText(IDS_FTP_MOVED_ASIDE).c_str(), shown.c_str(), previous.c_str()));
  }
  return sent;
}

// The output's files the options had sent that the server did not get, in
// tree order, as shown.
void Run::CollectNotSent(const PublishEntry& folder, std::vector<const PublishEntry*>& chain,
                         std::vector<std::string>* names) const {
  for (const PublishEntry& child : folder.children) {
    if (child.IsFolder()) {
      chain.push_back(&child);
      CollectNotSent(child, chain, names);
      chain.pop_back();
    } else if (!child.localPath.empty() && !child.sent && WantsSending(child.flags, settings_.options)) {
      names->push_back(RemoteText(chain, child));
    }
  }
}

// The checksum list goes first, so that the directory listing names it.
// The listing names the checksum list whenever one stands, this run's or
// the one before, so that the next run reads what it says.
void Run::SendLists() {
  const std::string sums = ServerChecksumList();
  if (SendData(sums, kChecksumListName) || checksumListStands_) {
    PublishEntry& list = local_.AddFile(kChecksumListName, sums.size());
    list.onServer = true;
    list.serverSize = sums.size();
  }
  WriteRemoteDirectoryFile();
}

void Run::WriteRemoteDirectoryFile() {
  std::string text = WriteDirectoryList(local_, true);
  for (const std::string& name : ListsAside()) text += name + "|0,0\r\n";
  SendData(text, kDirectoryListName);
}

// The old forms of the run's lists that may stand (see SendData), by the
// names a list gives them, for the listing; those the tree holds already
// are named there.
std::vector<std::string> Run::ListsAside() const {
  std::vector<std::string> names;
  for (const std::string& list : listsAside_) {
    const std::string name = PreviousName(list);
    const PublishEntry* entry = local_.Find(name, false);
    if (!entry || !entry->onServer) names.push_back(name);
  }
  return names;
}

// The server's checksum list, naming the names the run's lists take while
// they are replaced as the run's own (see RunListCopyNames).
std::string Run::ServerChecksumList() {
  return WriteChecksumList(local_, true, target_->IsFtp() ? RunListCopyNames() : std::vector<std::string>());
}

// Renames the moved-aside page at index back to the page's name; the
// page then stands on the server as it did before the run that moved it,
// with the checksum that run's list gave it. False when it stays as it is.
bool Run::PutBack(PublishEntry& folder, size_t index, const std::vector<const PublishEntry*>& chain) {
  const PublishEntry& copy = folder.children[index];
  const std::string name = PageOfPrevious(copy.name);
  const std::string shown = RemoteText(chain, copy);
  if (!target_->RenameFile(copy.name, name)) {
    ReportTargetError(REPORT_WARNING, Format("FtpRenameFile(\"%s\")", shown.c_str()));
    return false;
  }
  const uint32_t checksum = copy.serverChecksum;
  const uint64_t size = copy.serverSize;
  folder.children.erase(folder.children.begin() + static_cast<std::ptrdiff_t>(index));
  PublishEntry* page = folder.Find(name, false);
  if (!page) {
    // No longer built: it is a page a run sent, which the options may
    // have deleted like any other.
    page = &folder.AddFile(name, 0);
    page->flags |= PUBLISH_SERVER_ONLY;
  } else if (page->flags & PUBLISH_NEW) {
    const bool equal = page->checksum != 0 && page->checksum == checksum && page->size == size;
    page->flags = (page->flags & ~PUBLISH_NEW) | (equal ? PUBLISH_EQUAL : PUBLISH_DIFFERENT);
  }
  page->onServer = true;
  page->serverChecksum = checksum;
  page->serverSize = size;
  const std::string pageShown = RemoteText(chain, *page);
  Report(REPORT_INFO, Format(KitText(IDS_FTP_PUT_BACK).c_str(), pageShown.c_str(), shown.c_str()));
  return true;
}

// A copy that reaches the server under its temporary name stays there for
// good when the connection is lost before the rename, and nothing but the
// server's list can later tell it from a file of someone else's. So before
// the first is sent, the server's checksum list is replaced by one naming
// what the server holds now and, after it, the copy of every file this
// run means to send: the next run clears those it finds, and only those.
// The list is the run's to send again at the end; it counts once. False
// when it could not be sent: then nothing is, for want of the record.
bool Run::RecordPartCopies() {
  // A folder target writes each file beside its namesake under a name of
  // its own making, never one a list names.
  if (!target_->IsFtp()) return true;
  bool any = false;
  std::vector<const PublishEntry*> chain;
  // A file of the server's under the name the copy or the old page would
  // take is no run's (the server's list names the run's own): neither is
  // written over nor recorded as the run's, and the page is not sent.
  // The listing a run left names only what runs sent, so a folder known
  // from it is listed now where something is to be sent into it.
  auto plan = [&](auto&& self, PublishEntry& folder, const PublishEntry* serverFolder) -> void {
    std::unordered_set<std::string> present;
    bool sends = false;
    for (const PublishEntry& child : folder.children)
      sends = sends || (!child.IsFolder() && !child.localPath.empty() && WantsSending(child.flags, settings_.options));
    if (sends && listingRead_ && serverFolder) {
      std::vector<TargetEntry> entries;
      int unreadable = 0;
      if (!target_->List(&entries, &unreadable)) {
        std::string where = ".";
        for (const PublishEntry* above : chain) where += "/" + above->name;
        ReportTargetError(REPORT_ERROR, Format("FtpFindFirstFile(\"%s\")", where.c_str()));
        return;
      }
      for (const TargetEntry& entry : entries)
        if (!entry.folder) present.insert(FoldedName(entry.name));
    }
    // A file the server's list names is a run's: a copy it left, or a page
    // of the output's own (an output may hold page.htm.previous). The old
    // form is moved aside only onto a free name, so such a page keeps it;
    // the copy is stored over whatever stands under its name, so a page
    // there keeps the page from being sent (*page says so).
    auto held = [&](const std::string& name, bool storedOver, bool* page) -> bool {
      const PublishEntry* known = serverFolder ? serverFolder->Find(name, false) : nullptr;
      *page = known && !known->partCopy && known->listed;
      if (*page) return storedOver;
      return known ? !known->partCopy : present.count(FoldedName(name)) != 0;
    };
    for (PublishEntry& child : folder.children) {
      if (failed_) return;
      if (child.IsFolder()) {
        const PublishEntry* theirs = serverFolder ? serverFolder->Find(child.name, true) : nullptr;
        // Entered only to be listed, and only when the server has it.
        const bool enter = theirs && listingRead_;
        if (enter && !target_->EnterFolder(child.name)) {
          ReportTargetError(REPORT_ERROR, Format("FtpSetCurrentDirectory(\"%s\")", child.name.c_str()));
          return;
        }
        chain.push_back(&child);
        self(self, child, theirs);
        chain.pop_back();
        if (enter && !target_->EnterFolder("..")) {
          ReportTargetError(REPORT_ERROR, "FtpSetCurrentDirectory(\"..\")");
          return;
        }
        continue;
      }
      if (child.localPath.empty() || !WantsSending(child.flags, settings_.options)) continue;
      const std::string copy = PartialName(child.name), previous = PreviousName(child.name);
      bool copyIsPage = false, previousIsPage = false;
      const std::string* taken = held(copy, true, &copyIsPage)            ? &copy
                                 : held(previous, false, &previousIsPage) ? &previous
                                                                          : nullptr;
      if (taken) {
        child.nameTaken = true;
        const std::string page = RemoteText(chain, child);
        PublishEntry theirs;
        theirs.name = *taken;
        const std::string shown = RemoteText(chain, theirs);
        const UINT said = taken == &copy && copyIsPage ? IDS_FTP_NAME_IS_PAGE : IDS_FTP_NAME_TAKEN;
        Report(REPORT_WARNING, Format(KitText(said).c_str(), page.c_str(), shown.c_str()));
        continue;
      }
      // The server may hold a page of that name the run does not know of
      // (it read the listing a run left), which it would move aside too.
      child.partCopyMayStand = true;
      child.previousMayStand = true;
      any = true;
    }
  };
  plan(plan, local_, &server_);
  if (failed_) {
    listsNotSent_.push_back(std::string(".\\") + kChecksumListName);
    listsNotSent_.push_back(std::string(".\\") + kDirectoryListName);
    return false;
  }
  if (!any) return true;
  progress_.SetLine(kChecksumListName);
  if (SendData(ServerChecksumList(), kChecksumListName, false)) return true;
  // The run's lists are not sent either, nor is anything else.
  listsNotSent_.push_back(std::string(".\\") + kDirectoryListName);
  return false;
}

// Makes the start folder's publish mark, or takes over one whose run no
// longer runs; false (reported) when another publish may be running
// there, and then the run changes nothing. A server that takes no mark is
// published to all the same, with a warning.
bool Run::TakePublishMark() {
  const std::string shown = std::string(".\\") + kPublishMarkFolder;
  if (!target_->HoldStart()) {
    ReportTargetError(REPORT_ERROR, "FtpGetCurrentDirectory()");
    return false;
  }
  const PublishMark ours = ThisRunsMark();
  mark_ = ours;
  markName_ = WritePublishMark(ours);
  if (target_->MakeFolder(kPublishMarkFolder)) {
    markHeld_ = true;
    // The folder alone keeps others out; the one in it says whose it is.
    if (!target_->EnterFolder(kPublishMarkFolder)) {
      ReportTargetError(REPORT_ERROR, Format("FtpSetCurrentDirectory(\"%s\")", shown.c_str()));
      return false;
    }
    if (!target_->MakeFolder(markName_))
      ReportTargetError(REPORT_WARNING, Format("FtpCreateDirectory(\"%s\\%s\")", shown.c_str(), markName_.c_str()));
    if (!target_->EnterFolder("..")) ReportTargetError(REPORT_ERROR, "FtpSetCurrentDirectory(\"..\")");
    return !failed_;
  }
  if (!target_->EnterFolder(kPublishMarkFolder)) {
    if (CutShort()) return false;
    Report(REPORT_WARNING, Format(KitText(IDS_FTP_MARK_NOT_MADE).c_str(), shown.c_str()));
    return true;
  }
  std::vector<TargetEntry> entries;
  int unreadable = 0;
  PublishMark theirs;
  std::string theirName;
  if (target_->List(&entries, &unreadable)) {
    for (const TargetEntry& entry : entries) {
      if (entry.folder && ReadPublishMark(entry.name, &theirs)) {
        theirName = entry.name;
        break;
      }
    }
  }
  if (!theirName.empty() && !MarkedRunMayStillRun(theirs, ours)) {
    // That run was cut off: this one takes its place in the mark, by the
    // one step of which two publishes that found it at once can take only
    // one (the second finds the name gone), and refuses when it comes
    // second.
    if (target_->RenameFile(theirName, markName_)) {
      markHeld_ = true;
      Report(REPORT_INFO, Format(KitText(IDS_FTP_MARK_TAKEN_OVER).c_str(), shown.c_str(),
                                 MarkTimeText(theirs.started).c_str(), theirs.computer.c_str(), theirs.user.c_str()));
    } else {
      ReportTargetError(REPORT_ERROR, Format("FtpRenameFile(\"%s\\%s\")", shown.c_str(), theirName.c_str()));
    }
  } else if (!theirName.empty()) {
    Report(REPORT_ERROR, Format(KitText(IDS_FTP_MARK_RUNNING).c_str(), MarkTimeText(theirs.started).c_str(),
                                theirs.computer.c_str(), theirs.user.c_str(), shown.c_str()));
  } else if (!CutShort()) {
    Report(REPORT_ERROR, Format(KitText(IDS_FTP_MARK_UNKNOWN).c_str(), shown.c_str()));
  }
  if (!target_->EnterFolder("..")) ReportTargetError(REPORT_ERROR, "FtpSetCurrentDirectory(\"..\")");
  return markHeld_ && !failed_;
}

// Renames the run's mark to say it was renewed at (never the name it
// has: some servers will not rename onto it); false when the server
// would not.
bool Run::RenameMark(uint64_t at) {
  PublishMark renewed = mark_;
  renewed.renewed = std::max(at, mark_.renewed + 1);
  const std::string name = WritePublishMark(renewed);
  if (!target_->RenameInStartFolder(kPublishMarkFolder, markName_, name)) return false;
  mark_ = renewed;
  markName_ = name;
  return true;
}

// Renews the run's mark when it is due, so that a publish that runs for
// long is never taken for one that was cut off. False (reported) when it
// could not: another publish may have taken the mark over, and this one
// stops before its next step and leaves the mark as it stands.
bool Run::RenewPublishMark() {
  if (!markHeld_ || failed_) return !failed_;
  const uint64_t now = MarkClock();
  if (!MarkDueForRenewal(mark_, now) || RenameMark(now)) return true;
  const std::string shown = std::string(".\\") + kPublishMarkFolder;
  ReportTargetError(REPORT_ERROR, Format("FtpRenameFile(\"%s\\%s\")", shown.c_str(), markName_.c_str()));
  Report(REPORT_ERROR, Format(KitText(IDS_FTP_MARK_NOT_RENEWED).c_str(), shown.c_str()));
  markHeld_ = false;
  return false;
}

// Renews the run's mark at once, before the first page goes: a server
// that will not rename the mark's folder would stop the run at its first
// renewal, minutes into sending pages, so such a server is known here and
// the run sends nothing. False (reported, naming the server's answer)
// then; the mark is the run's own still, and goes when the run ends.
bool Run::MarkCanBeRenewed() {
  if (!markHeld_ || failed_) return !failed_;
  if (RenameMark(MarkClock())) return true;
  const std::string shown = std::string(".\\") + kPublishMarkFolder;
  const std::string reason = TargetErrorText(Format("FtpRenameFile(\"%s\\%s\")", shown.c_str(), markName_.c_str()));
  Report(REPORT_ERROR, Format(KitText(IDS_FTP_MARK_NOT_RENAMED).c_str(), shown.c_str(), reason.c_str(),
                              static_cast<int>(kPublishMarkRenewMinutes)));
  ReportCut(target_->CutReason());
  listsNotSent_.push_back(std::string(".\\") + kChecksumListName);
  listsNotSent_.push_back(std::string(".\\") + kDirectoryListName);
  return false;
}

// Whether the connection was closed under the run (reported).
bool Run::CutShort() {
  const std::string cut = target_->CutReason();
  ReportCut(cut);
  return !cut.empty();
}

// Whether the server's checksum list is as the run read it, now that the
// run holds the mark: a publish of another's that ended meanwhile has
// replaced it. False (reported) when it changed.
bool Run::ListUnchanged() {
  std::string now;
  const bool stands = target_->FetchFile(kChecksumListName, kMaxListBytes, &now);
  if (CutShort()) return false;
  if (stands == listStood_ && (!stands || now == listText_)) return true;
  Report(REPORT_ERROR, KitText(IDS_FTP_MARK_CHANGED));
  return false;
}

// A connection of its own to the start folder, for taking the mark away
// after the run's was closed under it; null when none can be made.
std::unique_ptr<PublishTarget> Run::ConnectAgain() const {
  std::string host;
  unsigned port = 21;
  if (!ParseServerText(settings_.server, &host, &port)) return nullptr;
  const char* failedCall = "";
  std::string cut;
  std::unique_ptr<PublishTarget> again =
      ConnectFtpTarget(host, port, settings_.user, settings_.password, &failedCall, &cut, PublishingLimits());
  if (again) again->AdoptStart(target_->HeldStart());
  return again;
}

// Takes the run's mark away, from wherever the run stopped, over a new
// connection when the run's was closed; one that stays is said, with what
// becomes of it.
void Run::LeavePublishMark() {
  if (!markHeld_) return;
  const std::string shown = std::string(".\\") + kPublishMarkFolder;
  std::unique_ptr<PublishTarget> again;
  PublishTarget* target = target_.get();
  if (!target_->CutReason().empty() && target_->IsFtp()) {
    again = ConnectAgain();
    target = again.get();
  }
  if (target && target->ReturnToStart() && target->EnterFolder(kPublishMarkFolder)) {
    // One that will not go keeps the folder, which is then said.
    (void)target->RemoveFolder(markName_);
    if (target->EnterFolder("..") && target->RemoveFolder(kPublishMarkFolder)) return;
  }
  Report(REPORT_WARNING, Format(KitText(IDS_FTP_MARK_STAYS).c_str(), shown.c_str(),
                                static_cast<int>(kPublishMarkStaleHours)));
}

PublishResult Run::Go() {
  settings_ = ReadFtpSettings();
  Report(REPORT_PLAIN, Format(KitText(IDS_FTP_DISTRIBUTING).c_str(), job_.projectName.c_str()));
  ReportUnreadableSetting();
  local_.flags = PUBLISH_FOLDER;
  local_.localPath = job_.outputFolder;
  if (!failed_) total_ = ScanLocal(local_, true);
  HWND top = owner_ ? GetAncestor(owner_, GA_ROOT) : nullptr;
  HWND parent = top && GetParent(top) ? GetParent(top) : top;
  progress_.Create(parent, total_);
  if (owner_) EnableWindow(owner_, FALSE);
  if (!failed_) {
    progress_.SetStep(IDS_FTP_CHECKSUMMING);
    Report(REPORT_PLAIN, KitText(IDS_FTP_CHECKSUMMING));
    ChecksumLocal();
  }

  if (!failed_ && OpenTarget() && EnterStartFolder()) {
    progress_.SetRange(1);
    position_ = 0;
    if (!(settings_.options & FTP_RESCAN)) {
      progress_.SetStep(IDS_FTP_READING_FILE);
      listingRead_ = ReadRemoteListing();
    }
    if (!listingRead_ && !failed_) {
      progress_.SetStep(IDS_FTP_READING_FOLDER);
      Report(REPORT_PLAIN, KitText(IDS_FTP_READING_FOLDER_REPORT));
      total_ = 1;
      ScanRemoteTree(server_, "", "");
    }
    if (!failed_) {
      progress_.SetStep(IDS_FTP_READING_FILE);
      ReadServerLists();
    }
    // The mark is made once the server is read, before any page is sent
    // or deleted: of two runs reading at once (which change no more than
    // what cut runs left of the lists), the second to mark is refused, or
    // finds the server's list, which every run that changes the folder
    // replaces, not as it read it when the first ended meanwhile.
    if (!failed_ && TakePublishMark() && ListUnchanged()) {
      MarkLocal(local_, &server_);
      MarkRemoteOnly(server_, local_, true);
      // Until the new listing is sent, none stands on the server: a run
      // cut short leaves the next one to scan the server as it is.
      if (Holds(kDirectoryListName) && !target_->RemoveFile(kDirectoryListName))
        ReportTargetError(REPORT_WARNING, Format("FtpDeleteFile(\"./%s\")", kDirectoryListName));
      int files = 0;
      auto count = [&](auto&& self, const PublishEntry& folder) -> void {
        for (const PublishEntry& child : folder.children) child.IsFolder() ? self(self, child) : void(++files);
      };
      count(count, local_);
      total_ = files;
      position_ = 0;
      progress_.SetRange(total_);
      progress_.SetStep(IDS_FTP_TRANSFERRING);
      Report(REPORT_PLAIN, KitText(IDS_FTP_TRANSFERRING_REPORT));
      std::vector<const PublishEntry*> chain;
      if (RecordPartCopies() && MarkCanBeRenewed()) {
        TransferTree(local_, true, chain);
        if (RenewPublishMark()) SendLists();
      }
      progress_.SetLine("");
      Report(REPORT_PLAIN, Format(KitText(IDS_FTP_COUNTS).c_str(), std::to_string(copied_).c_str(),
                                  std::to_string(deleted_).c_str()));
    }
  }
  // A run that could not send what it had to has failed, whatever else
  // went well, and a run that stopped early names what it never got to
  // send: the caller's exit and the summary say so.
  std::vector<std::string> notSent;
  std::vector<const PublishEntry*> chain;
  CollectNotSent(local_, chain, &notSent);
  notSent.insert(notSent.end(), listsNotSent_.begin(), listsNotSent_.end());
  if (!notSent.empty()) {
    Report(REPORT_ERROR, Format(KitText(IDS_FTP_NOT_SENT).c_str(), static_cast<int>(notSent.size()),
                                NamesText(notSent).c_str()));
  }
  if (target_) LeavePublishMark();
  target_.reset();

  MessageBeep(MB_OK);
  if (failed_) {
    Report(REPORT_PLAIN, KitText(IDS_FTP_FAILED));
  } else {
    const std::string warnings = std::to_string(warnings_), information = std::to_string(information_);
    Report(REPORT_PLAIN, Format(KitText(IDS_FTP_SUMMARY).c_str(), warnings.c_str(), information.c_str()));
    Report(REPORT_PLAIN, Format(KitText(IDS_FTP_COMPLETED).c_str(), job_.projectName.c_str()));
  }
  if (owner_) EnableWindow(owner_, TRUE);
  progress_.Destroy();
  RefreshKitProjectTree(context_);
  if (owner_) SetFocus(owner_);
  PublishResult result;
  result.failed = failed_;
  result.copied = copied_;
  result.deleted = deleted_;
  return result;
}

}  // namespace

PublishResult PublishFiles(KitContext& context, HWND owner, const PublishJob& job) {
  Run run(context, owner, job);
  return run.Go();
}

std::string FindPublishFolder(RecordNode* project, const char* projectPath) {
  if (!project || !projectPath || !g_table.GetModulePntr) return {};
  RecordNode* compilers = RecordData<ZepProjectData>(project)->compilers;
  if (!compilers) return {};
  const auto* data = RecordData<ZepCompilersData>(compilers);
  ModuleEntry* engine = g_table.GetModulePntr(data->module, data->item);
  if (!engine || !engine->proc) return {};
  char output[MAX_PATH + 4] = "";
  engine->proc(reinterpret_cast<LPARAM>(project), EXTM_GETOUTPUTFILE, reinterpret_cast<WPARAM>(projectPath),
               reinterpret_cast<LPARAM>(output));
  output[MAX_PATH] = '\0';
  if (!output[0] || tsl::FileAttributesOf(output) == INVALID_FILE_ATTRIBUTES) return {};
  std::string folder = output;
  const size_t slash = folder.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  folder.resize(slash);
  return folder;
}

void PublishOutput(KitContext& context, HWND owner, RecordNode* project, const char* projectPath, int untitled) {
  const std::string folder = untitled ? std::string() : FindPublishFolder(project, projectPath);
  if (folder.empty()) {
    DisplayMessageBox(owner, KitText(IDS_FTP_NO_OUTPUT).c_str(), nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  if (ShowFtpLogin(owner) != IDOK) return;
  PublishJob job;
  job.outputFolder = folder;
  const char* name = projectPath;
  for (const char* c = projectPath; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  job.projectName = name;
  PublishFiles(context, owner, job);
}

}  // namespace kit
