#include "kit/ftp/ftp_target.h"

#include <windows.h>
#include <wininet.h>

#include <cstring>

#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "kit/ftp/ftp_listing.h"

namespace kit {

namespace {

constexpr DWORD_PTR kFtpContext = 1062;

// WinINet's handles (sessions, connections, remote files) close through
// the library's own call, which the common owners do not make.
struct InternetTraits : tsl::handle_traits::NullIsNone<HINTERNET> {
  static bool Close(HINTERNET handle) { return InternetCloseHandle(handle) != 0; }
};
using InternetHandle = tsl::UniqueHandle<InternetTraits>;

// A failed call's error kept across the clean-up after it.
class KeepLastError {
 public:
  KeepLastError() : error_(GetLastError()) {}
  ~KeepLastError() { SetLastError(error_); }

 private:
  DWORD error_;
};

// Every name the run hands a target is one entry of the current folder; a
// name that would reach elsewhere is refused here too, whoever passed it.
bool Refuse(const std::string& name) {
  if (IsPublishableName(name)) return false;
  SetLastError(ERROR_INVALID_NAME);
  return true;
}

class FtpTarget : public PublishTarget {
 public:
  FtpTarget(InternetHandle session, InternetHandle connection, std::unique_ptr<FtpGuard> guard)
      : guard_(std::move(guard)), session_(std::move(session)), connection_(std::move(connection)) {}

  bool EnterFolder(const std::string& name) override {
    if (name != ".." && Refuse(name)) return false;
    return FtpSetCurrentDirectoryA(connection_.get(), name.c_str()) != 0;
  }
  bool MakeFolder(const std::string& name) override {
    return !Refuse(name) && FtpCreateDirectoryA(connection_.get(), name.c_str()) != 0;
  }
  bool RemoveFolder(const std::string& name) override {
    return !Refuse(name) && FtpRemoveDirectoryA(connection_.get(), name.c_str()) != 0;
  }
  bool RemoveFile(const std::string& name) override {
    return !Refuse(name) && FtpDeleteFileA(connection_.get(), name.c_str()) != 0;
  }
  // No FTP command renames only onto a free name, and many servers write
  // over a file the new name takes: the current folder is listed first and
  // a name it holds (case ignored, as servers that ignore case would take
  // it) is refused. A file that arrives between the two is not seen.
  bool RenameFile(const std::string& from, const std::string& to) override {
    if (Refuse(from) || Refuse(to)) return false;
    std::vector<TargetEntry> entries;
    int unreadable = 0;
    if (!List(&entries, &unreadable)) return false;
    for (const TargetEntry& entry : entries) {
      if (SameName(entry.name, to)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
      }
    }
    return FtpRenameFileA(connection_.get(), from.c_str(), to.c_str()) != 0;
  }
  bool PutFile(const std::string& localPath, const std::string& name, bool oldFormLeft) override {
    return Put(name, oldFormLeft, [&](const std::string& remoteName, bool* stored) {
      return SendLocalFile(localPath, name, remoteName, stored);
    });
  }
  bool PutBytes(std::string_view bytes, const std::string& name, bool oldFormLeft) override {
    return Put(name, oldFormLeft, [&](const std::string& remoteName, bool* stored) {
      return SendBytes(bytes, name, remoteName, stored);
    });
  }
  bool PartCopyLeft() const override { return partCopyLeft_; }
  bool PreviousLeft() const override { return previousLeft_; }
  bool FetchFile(const std::string& name, size_t maxBytes, std::string* bytes) override {
    return !Refuse(name) && Read(name, FTP_TRANSFER_TYPE_BINARY, maxBytes, bytes);
  }
  bool List(std::vector<TargetEntry>* entries, int* unreadable) override {
    entries->clear();
    *unreadable = 0;
    std::string text;
    if (!Read(guard_->RequestListing(), FTP_TRANSFER_TYPE_ASCII, guard_->Limits().listingBytes, &text)) return false;
    *unreadable = ParseFolderListing(text, entries);
    return true;
  }
  bool IsFtp() const override { return true; }
  bool HoldStart() override {
    char folder[MAX_PATH * 2] = "";
    DWORD size = sizeof(folder);
    if (!FtpGetCurrentDirectoryA(connection_.get(), folder, &size)) return false;
    start_.assign(folder, strnlen(folder, sizeof(folder)));
    return !start_.empty();
  }
  bool ReturnToStart() override {
    if (start_.empty()) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return false;
    }
    return FtpSetCurrentDirectoryA(connection_.get(), start_.c_str()) != 0;
  }
  std::string HeldStart() const override { return start_; }
  bool RenameInStartFolder(const std::string& folder, const std::string& from, const std::string& to) override {
    if (Refuse(folder) || Refuse(from) || Refuse(to)) return false;
    if (start_.empty()) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return false;
    }
    const std::string base = start_ + (start_.back() == '/' ? "" : "/") + folder + "/";
    return FtpRenameFileA(connection_.get(), (base + from).c_str(), (base + to).c_str()) != 0;
  }
  void AdoptStart(const std::string& start) override { start_ = start; }
  std::string CutReason() const override { return guard_->CutReason(); }

 private:
  // Sends the copy under its temporary name (send) and puts it in place.
  template <typename Send>
  bool Put(const std::string& name, bool oldFormLeft, Send&& send) {
    partCopyLeft_ = false;
    previousLeft_ = false;
    if (Refuse(name)) return false;
    const std::string partial = PartialName(name);
    // The older form goes before the copy is sent, as the copy's name is
    // the one free name it can take where the server will not delete it.
    const bool movedOntoCopy = oldFormLeft && OldFormMovedOntoCopy(name, partial);
    bool stored = false;  // the server took the command to store the copy
    if (!send(partial, &stored)) {
      if (stored || movedOntoCopy) TakeAway(partial);
      return false;
    }
    if (FtpRenameFileA(connection_.get(), partial.c_str(), name.c_str())) return true;
    // Some servers will not rename onto an existing file: the old one is
    // moved aside, never deleted, until the new one stands in its place,
    // and comes back when that fails. A server that renames nothing keeps
    // its old file and loses only the partial copy.
    // Moved aside only onto a free name: a file standing there (the
    // output may hold a page of that name) keeps it.
    const std::string previous = PreviousName(name);
    if (!RenameFile(name, previous)) {
      TakeAway(partial);
      return false;
    }
    if (!FtpRenameFileA(connection_.get(), partial.c_str(), name.c_str())) {
      KeepLastError keep;
      // The page stands only under its other name until it is put back;
      // the run says so, and its lists name it for the next run.
      previousLeft_ = !FtpRenameFileA(connection_.get(), previous.c_str(), name.c_str());
      TakeAway(partial);
      return false;
    }
    // The new page stands; an old one that will not go is named by the
    // run's lists, and the next run removes it.
    previousLeft_ = !FtpDeleteFileA(connection_.get(), previous.c_str());
    return true;
  }

  // Takes away the older form a run left under the name the file is moved
  // aside to; true when it went onto the copy's name, as the server would
  // not delete it. The file itself is not touched.
  bool OldFormMovedOntoCopy(const std::string& name, const std::string& partial) {
    KeepLastError keep;
    const std::string previous = PreviousName(name);
    return !FtpDeleteFileA(connection_.get(), previous.c_str()) && RenameFile(previous, partial);
  }

  // The copy under its temporary name goes after a failed send; one the
  // server will not delete is said to stand, for the run's lists.
  void TakeAway(const std::string& partial) {
    KeepLastError keep;
    partCopyLeft_ = !FtpDeleteFileA(connection_.get(), partial.c_str());
  }

  // The local file is read here rather than by FtpPutFile, whose ANSI form
  // would read a UTF-8 path in the system's code page and miss a page named
  // in other letters.
  bool SendLocalFile(const std::string& localPath, const std::string& name, const std::string& remoteName,
                     bool* stored) {
    tsl::FileHandle local(tsl::OpenFileHandle(localPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!local) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(local.get(), &size) != 0;
    if (ok) {
      char buffer[16384];
      ok = Store(name, remoteName, static_cast<uint64_t>(size.QuadPart), stored, [&](std::string_view* chunk) {
        DWORD got = 0;
        if (!::ReadFile(local.get(), buffer, sizeof(buffer), &got, nullptr)) return false;
        *chunk = std::string_view(buffer, got);
        return true;
      });
    }
    KeepLastError keep;
    local.reset();
    return ok;
  }

  // Bytes the run holds (its lists) go as they are: no file of the local
  // disk stands between them and the server, so none can fail to be
  // written first.
  bool SendBytes(std::string_view bytes, const std::string& name, const std::string& remoteName, bool* stored) {
    return Store(name, remoteName, bytes.size(), stored, [&](std::string_view* chunk) {
      *chunk = bytes.substr(0, 16384);
      bytes.remove_prefix(chunk->size());
      return true;
    });
  }

  // Stores what next(&chunk) gives, until an empty chunk, as remoteName.
  // The guard learns the size, which bounds the upload's time, and the
  // name, which the reason gives when that runs out.
  template <typename Next>
  bool Store(const std::string& name, const std::string& remoteName, uint64_t size, bool* stored, Next&& next) {
    guard_->ExpectUpload(name, size);
    InternetHandle remote(FtpOpenFileA(connection_.get(), remoteName.c_str(), GENERIC_WRITE,
                                       FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_NO_CACHE_WRITE, kFtpContext));
    bool ok = remote.valid();
    *stored = ok;
    std::string_view chunk;
    while (ok && (ok = next(&chunk)) && !chunk.empty()) {
      DWORD sent = 0;
      const DWORD length = static_cast<DWORD>(chunk.size());
      ok = InternetWriteFile(remote.get(), chunk.data(), length, &sent) && sent == length;
    }
    KeepLastError keep;
    // The file is stored whole only once its close succeeded.
    if (remote.valid() && !remote.close()) ok = false;
    return ok;
  }

  // The whole of a remote file (at most maxBytes), or of the listing the
  // guard fetches under its name; a transfer the guard cut short is none.
  // Fetched fresh from the server every time and kept out of the user's
  // Internet cache, where every listing and checksum list of every publish
  // would otherwise pile up: the flags ask for that, and a library that
  // writes the cache's copy all the same (Wine's) has it taken away once
  // the transfer is closed.
  bool Read(const std::string& name, DWORD type, size_t maxBytes, std::string* bytes) {
    InternetHandle file(FtpOpenFileA(connection_.get(), name.c_str(), GENERIC_READ,
                                     type | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, kFtpContext));
    if (!file) return false;
    const std::string cacheCopy = CacheCopyOf(file.get());
    bytes->clear();
    char buffer[16384];
    DWORD got = 0;
    bool ok = true;
    while ((ok = InternetReadFile(file.get(), buffer, sizeof(buffer), &got) != 0) && got) {
      if (bytes->size() + got > maxBytes) {
        ok = false;
        SetLastError(ERROR_FILE_TOO_LARGE);
        break;
      }
      bytes->append(buffer, got);
    }
    // The library may take the closed connection for the end of the file.
    if (ok && !guard_->CutReason().empty()) {
      ok = false;
      SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
    }
    KeepLastError keep;
    file.reset();
    // One that stays is the cache's, which the user may clear; the read
    // itself is whole either way.
    if (!cacheCopy.empty()) (void)tsl::RemoveFileIfPresent(cacheCopy);
    return ok;
  }

  // The file the library writes what is read into for the cache; empty
  // when it writes none.
  static std::string CacheCopyOf(HINTERNET file) {
    wchar_t path[MAX_PATH + 1] = L"";
    DWORD size = sizeof(path);
    if (!InternetQueryOptionW(file, INTERNET_OPTION_DATAFILE_NAME, path, &size)) return {};
    return tsl::WideToUtf8(std::wstring_view(path, wcsnlen(path, MAX_PATH)));
  }

  std::unique_ptr<FtpGuard> guard_;  // outlives the handles that use it
  InternetHandle session_;
  InternetHandle connection_;  // closed before its session
  bool partCopyLeft_ = false;
  bool previousLeft_ = false;
  std::string start_;  // the server's path of the start folder
};

class FolderTarget : public PublishTarget {
 public:
  explicit FolderTarget(std::string root) : current_(std::move(root)) {}

  bool EnterFolder(const std::string& name) override {
    if (name == "..") {
      if (depth_ == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
      }
      current_.resize(current_.rfind('\\'));
      --depth_;
      return true;
    }
    if (Refuse(name)) return false;
    const std::string folder = Path(name);
    const DWORD attributes = tsl::FileAttributesOf(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      SetLastError(ERROR_DIRECTORY);
      return false;
    }
    current_ = folder;
    ++depth_;
    return true;
  }
  bool MakeFolder(const std::string& name) override {
    return !Refuse(name) && tsl::CreateFolder(Path(name).c_str(), nullptr) != 0;
  }
  bool RemoveFolder(const std::string& name) override {
    return !Refuse(name) && tsl::RemoveFolder(Path(name).c_str()) != 0;
  }
  bool RemoveFile(const std::string& name) override {
    return !Refuse(name) && tsl::DeleteFileAt(Path(name).c_str()) != 0;
  }
  bool RenameFile(const std::string& from, const std::string& to) override {
    return !Refuse(from) && !Refuse(to) && tsl::MoveFileTo(Path(from).c_str(), Path(to).c_str()) != 0;
  }
  bool PutFile(const std::string& localPath, const std::string& name, bool) override {
    // Copied into a new file beside the live one, which it replaces only
    // whole; a file there marked read-only is not saved over, and no file
    // of another's (one named like a part-copy) is written over either.
    return !Refuse(name) && tsl::CopyWholeFile(localPath, Path(name));
  }
  bool PutBytes(std::string_view bytes, const std::string& name, bool) override {
    return !Refuse(name) && tsl::SaveWholeFile(Path(name), bytes);
  }
  bool FetchFile(const std::string& name, size_t maxBytes, std::string* bytes) override {
    if (Refuse(name)) return false;
    tsl::FileHandle file(tsl::OpenFileHandle(Path(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file.get(), &size) && static_cast<uint64_t>(size.QuadPart) <= maxBytes;
    if (ok) {
      bytes->assign(static_cast<size_t>(size.QuadPart), '\0');
      DWORD got = 0;
      ok = bytes->empty() || (::ReadFile(file.get(), bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr) &&
                              got == bytes->size());
    } else if (GetLastError() == ERROR_SUCCESS) {
      SetLastError(ERROR_FILE_TOO_LARGE);
    }
    KeepLastError keep;
    file.reset();
    return ok;
  }
  // A folder not listed to its end gives no entries, as a server's
  // listing that failed gives none: some of a folder taken for all of it
  // would have what was not seen taken for free or gone.
  bool List(std::vector<TargetEntry>* entries, int* unreadable) override {
    entries->clear();
    *unreadable = 0;
    const DWORD listing = tsl::ListFolder(Path("*.*").c_str(), [&](const WIN32_FIND_DATAA& found) {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") return true;
      TargetEntry entry;
      entry.name = name;
      entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      entry.size = static_cast<uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
      entries->push_back(std::move(entry));
      return true;
    });
    if (listing == ERROR_SUCCESS) return true;
    entries->clear();
    SetLastError(listing);
    return false;
  }
  bool IsFtp() const override { return false; }
  bool HoldStart() override {
    start_ = current_;
    startDepth_ = depth_;
    return true;
  }
  bool ReturnToStart() override {
    current_ = start_;
    depth_ = startDepth_;
    return true;
  }
  bool RenameInStartFolder(const std::string& folder, const std::string& from, const std::string& to) override {
    if (Refuse(folder) || Refuse(from) || Refuse(to)) return false;
    const std::string base = start_ + "\\" + folder + "\\";
    return tsl::MoveFileTo((base + from).c_str(), (base + to).c_str()) != 0;
  }

 private:
  std::string Path(const std::string& name) const { return current_ + "\\" + name; }

  std::string current_;
  int depth_ = 0;  // folders entered below the root; ".." never climbs above it
  std::string start_;
  int startDepth_ = 0;
};

}  // namespace

bool IsFolderTarget(const std::string& serverText) { return serverText.size() >= 2 && serverText[1] == ':'; }

bool ParseServerText(const std::string& text, std::string* host, unsigned* port) {
  const size_t colon = text.rfind(':');
  *host = text.substr(0, colon);
  *port = 21;
  if (colon != std::string::npos) {
    const std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return false;
    unsigned value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 65535) return false;
    *port = value;
  }
  return !host->empty();
}

std::unique_ptr<PublishTarget> ConnectFtpTarget(const std::string& host, unsigned port, const std::string& user,
                                                const std::string& password, const char** failedCall,
                                                std::string* cutReason, const FtpGuardLimits& limits) {
  // The library talks to the guard, which talks to the server.
  auto guard = std::make_unique<FtpGuard>(limits);
  if (!guard->Start(host, port)) {
    *failedCall = "InternetConnect()";
    return nullptr;
  }
  InternetHandle session(InternetOpenA("ZEP", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!session) {
    *failedCall = "InternetOpen()";
    return nullptr;
  }
  const char* userText = user.empty() ? nullptr : user.c_str();
  const char* passwordText = user.empty() || password.empty() ? nullptr : password.c_str();
  InternetHandle connection(InternetConnectA(session.get(), "127.0.0.1",
                                             static_cast<INTERNET_PORT>(guard->LocalPort()), userText, passwordText,
                                             INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, kFtpContext));
  if (!connection) {
    KeepLastError keep;
    session.reset();
    *failedCall = "InternetConnect()";
    *cutReason = guard->CutReason();
    return nullptr;
  }
  return std::make_unique<FtpTarget>(std::move(session), std::move(connection), std::move(guard));
}

std::unique_ptr<PublishTarget> OpenFolderTarget(const std::string& root) {
  return std::make_unique<FolderTarget>(root);
}

}  // namespace kit
