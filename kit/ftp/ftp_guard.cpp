#include "kit/ftp/ftp_guard.h"

#include <ws2tcpip.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/ftp/ftp_resource.h"
#include "kit/kit_internal.h"

namespace kit {

namespace {

// How often the loop looks at its clock and at the request to stop.
constexpr long kTickMs = 200;

void CloseSocket(SOCKET& socket) {
  if (socket == INVALID_SOCKET) return;
  closesocket(socket);
  socket = INVALID_SOCKET;
}

bool SendAll(SOCKET socket, const char* bytes, size_t size) {
  while (size) {
    const int sent = send(socket, bytes, static_cast<int>(size < 65536 ? size : 65536), 0);
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

void LimitSending(SOCKET socket, DWORD timeoutMs) {
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof(timeoutMs));
}

// Connects within timeoutMs; INVALID_SOCKET (with the error set) if not.
SOCKET ConnectTo(const sockaddr_in& address, DWORD timeoutMs) {
  SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket == INVALID_SOCKET) return socket;
  u_long nonBlocking = 1;
  ioctlsocket(socket, FIONBIO, &nonBlocking);
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    CloseSocket(socket);
    return socket;
  }
  fd_set writable, failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(socket, &writable);
  FD_SET(socket, &failed);
  timeval wait{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
  int error = 0, size = sizeof(error);
  if (select(0, nullptr, &writable, &failed, &wait) != 1 || !FD_ISSET(socket, &writable) ||
      getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0 || error) {
    CloseSocket(socket);
    WSASetLastError(error ? error : WSAETIMEDOUT);
    return socket;
  }
  nonBlocking = 0;
  ioctlsocket(socket, FIONBIO, &nonBlocking);
  // A peer that stops reading must not hold the guard's loop for ever.
  LimitSending(socket, timeoutMs);
  return socket;
}

SOCKET ListenLocal(unsigned* port) {
  SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket == INVALID_SOCKET) return socket;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof(local);
  if (bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 || listen(socket, 1) != 0 ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
    CloseSocket(socket);
    return socket;
  }
  *port = ntohs(local.sin_port);
  return socket;
}

// The port of a passive-mode reply: "227 ... (h1,h2,h3,h4,p1,p2)" or
// "229 ... (|||port|)"; 0 when the line holds none.
unsigned PassivePort(const std::string& line) {
  if (line.compare(0, 4, "227 ") == 0) {
    const size_t open = line.find('(');
    unsigned parts[6];
    if (open == std::string::npos ||
        sscanf(line.c_str() + open, "(%u,%u,%u,%u,%u,%u)", &parts[0], &parts[1], &parts[2], &parts[3], &parts[4],
               &parts[5]) != 6 ||
        parts[4] > 255 || parts[5] > 255)
      return 0;
    return parts[4] * 256 + parts[5];
  }
  if (line.compare(0, 4, "229 ") == 0) {
    const size_t open = line.find("(|||");
    unsigned port = 0;
    if (open == std::string::npos || sscanf(line.c_str() + open, "(|||%u|)", &port) != 1 || port > 65535) return 0;
    return port;
  }
  return 0;
}

bool IsListingVerb(const std::string& verb) { return verb == "LIST" || verb == "NLST" || verb == "MLSD"; }

bool IsUploadVerb(const std::string& verb) { return verb == "STOR" || verb == "APPE" || verb == "STOU"; }

// A command line as a message may show it: the verb, and the argument
// unless it is a secret, cut to a length a message line holds.
std::string ShownCommand(const std::string& verb, const std::string& line) {
  if (verb == "PASS" || verb == "ACCT") return verb;
  std::string shown = line.substr(0, line.find_first_of("\r\n"));
  if (shown.size() > 200) shown = shown.substr(0, 200) + "...";
  return shown;
}

}  // namespace

uint64_t FtpGuardLimits::UploadMs(uint64_t bytes) const {
  const uint64_t rate = uploadBytesPerSecond ? uploadBytesPerSecond : 1;
  const uint64_t needed = bytes / rate * 1000 + bytes % rate * 1000 / rate;
  const uint64_t bound = needed > UINT64_MAX - transferMs ? UINT64_MAX : transferMs + needed;
  return bound < uploadCapMs ? bound : uploadCapMs;
}

FtpGuardLimits PublishingLimits() {
  FtpGuardLimits limits;
  char text[16] = "";
  const DWORD length = GetEnvironmentVariableA(kFtpTimeBoundVariable, text, sizeof(text));
  if (length == 0 || length >= sizeof(text)) return limits;
  const unsigned long seconds = strtoul(text, nullptr, 10);
  if (seconds == 0 || seconds > limits.replyMs / 1000) return limits;
  limits.replyMs = static_cast<DWORD>(seconds * 1000);
  if (limits.transferMs > limits.replyMs) limits.transferMs = limits.replyMs;
  if (limits.quietMs > limits.replyMs) limits.quietMs = limits.replyMs;
  limits.uploadCapMs = limits.replyMs;
  return limits;
}

FtpGuard::~FtpGuard() {
  if (thread_) {
    InterlockedExchange(&stop_, 1);
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
  }
  CloseAll();
  CloseSocket(controlListen_);
  if (winsock_) WSACleanup();
}

bool FtpGuard::Start(const std::string& host, unsigned port) {
  WSADATA version;
  if (WSAStartup(MAKEWORD(2, 2), &version) != 0) return false;
  winsock_ = true;
  addrinfo hints{}, *found = nullptr;
  hints.ai_family = AF_INET;  // passive mode speaks of IPv4 addresses
  hints.ai_socktype = SOCK_STREAM;
  const std::string service = std::to_string(port);
  const int resolved = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (resolved != 0 || !found) {
    SetLastError(resolved ? static_cast<DWORD>(resolved) : static_cast<DWORD>(WSAHOST_NOT_FOUND));
    return false;
  }
  memcpy(&server_, found->ai_addr, sizeof(server_));
  freeaddrinfo(found);
  serverName_ = port == 21 ? host : host + ":" + service;
  controlListen_ = ListenLocal(&localPort_);
  if (controlListen_ == INVALID_SOCKET) return false;
  thread_.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
  return thread_.valid();
}

std::string FtpGuard::CutReason() const {
  AcquireSRWLockShared(&reasonLock_);
  std::string reason = reason_;
  ReleaseSRWLockShared(&reasonLock_);
  return reason;
}

DWORD WINAPI FtpGuard::ThreadMain(void* self) {
  static_cast<FtpGuard*>(self)->Loop();
  return 0;
}

void FtpGuard::Cut(UINT textId, unsigned long number) {
  char format[256], text[320];
  LoadKitString(textId, format, sizeof(format));
  snprintf(text, sizeof(text), format, number);
  CutSaying(text);
}

// The server by name, the bound in seconds and what took too long.
void FtpGuard::CutSlow(UINT textId, DWORD boundMs, const std::string& what) {
  char format[256], text[640];
  LoadKitString(textId, format, sizeof(format));
  snprintf(text, sizeof(text), format, serverName_.c_str(), static_cast<unsigned long>(boundMs / 1000), what.c_str());
  CutSaying(text);
}

// The first reason given is the one the user reads.
void FtpGuard::CutSaying(const char* text) {
  AcquireSRWLockExclusive(&reasonLock_);
  if (reason_.empty()) reason_ = text;
  ReleaseSRWLockExclusive(&reasonLock_);
  CloseAll();
}

void FtpGuard::CloseAll() {
  CloseSocket(client_);
  CloseSocket(serverSocket_);
  for (Data& data : data_) {
    CloseSocket(data.listen);
    CloseSocket(data.client);
    CloseSocket(data.server);
  }
  data_.clear();
}

bool FtpGuard::AcceptControl() {
  client_ = accept(controlListen_, nullptr, nullptr);
  CloseSocket(controlListen_);  // one session per guard
  if (client_ == INVALID_SOCKET) return false;
  LimitSending(client_, limits_.quietMs);
  serverSocket_ = ConnectTo(server_, limits_.quietMs);
  if (serverSocket_ == INVALID_SOCKET) {
    Cut(IDS_FTP_GUARD_NO_CONNECTION, static_cast<unsigned long>(WSAGetLastError()));
    return false;
  }
  // The greeting is the first reply awaited.
  awaiting_ = true;
  deadline_ = GetTickCount64() + limits_.quietMs;
  return true;
}

// One whole line of a reply: counted against the limit, passive-mode
// addresses pointed at the guard, then passed on.
bool FtpGuard::RelayReplyLine(std::string line, ULONGLONG now) {
  replyBytes_ += line.size();
  if (replyBytes_ > limits_.replyBytes) {
    Cut(IDS_FTP_GUARD_LONG_REPLY, static_cast<unsigned long>(limits_.replyBytes / 1024));
    return false;
  }
  const bool coded = line.size() >= 4 && isdigit(static_cast<unsigned char>(line[0])) &&
                     isdigit(static_cast<unsigned char>(line[1])) && isdigit(static_cast<unsigned char>(line[2]));
  bool ends = false;
  if (replyCode_.empty()) {
    if (coded && line[3] == '-') replyCode_ = line.substr(0, 3);
    else ends = true;
  } else if (coded && line.compare(0, 3, replyCode_) == 0 && line[3] == ' ') {
    ends = true;
  }
  if (ends) {
    replyCode_.clear();
    replyBytes_ = 0;
    replyStart_ = 0;
    // Anything but a preliminary reply is the server's last word on an
    // upload under way.
    if (!(coded && line[0] == '1')) uploadStart_ = 0;
    // A preliminary reply to it: the server takes the bytes from now on.
    uploadTaking_ = uploadStart_ && coded && line[0] == '1';
    // A preliminary reply (1xx) announces a transfer and its final reply.
    awaiting_ = coded && line[0] == '1';
    deadline_ = now + limits_.quietMs;
    if (const unsigned port = PassivePort(line)) {
      Data data;
      data.target = server_;  // never another host, whatever the reply says
      data.target.sin_port = htons(static_cast<u_short>(port));
      unsigned local = 0;
      data.listen = ListenLocal(&local);
      if (data.listen == INVALID_SOCKET) {
        Cut(IDS_FTP_GUARD_NO_CONNECTION, static_cast<unsigned long>(WSAGetLastError()));
        return false;
      }
      char text[80];
      if (line[1] == '2' && line[2] == '7')
        snprintf(text, sizeof(text), "227 Entering Passive Mode (127,0,0,1,%u,%u).\r\n", local / 256, local % 256);
      else
        snprintf(text, sizeof(text), "229 Entering Extended Passive Mode (|||%u|)\r\n", local);
      line = text;
      data_.push_back(data);
    }
  }
  return SendAll(client_, line.data(), line.size());
}

bool FtpGuard::FromServer(ULONGLONG now) {
  char buffer[16384];
  const int got = recv(serverSocket_, buffer, sizeof(buffer), 0);
  if (got <= 0) return false;
  // Any byte breaks a silence; a reply's own time runs from its first
  // byte, also when that byte follows the end of the reply before it in
  // one packet.
  deadline_ = now + limits_.quietMs;
  if (!replyStart_) replyStart_ = now;
  fromServer_.append(buffer, static_cast<size_t>(got));
  size_t at = 0;
  for (size_t end; (end = fromServer_.find('\n', at)) != std::string::npos; at = end + 1) {
    if (!replyStart_) replyStart_ = now;
    if (!RelayReplyLine(fromServer_.substr(at, end + 1 - at), now)) return false;
  }
  fromServer_.erase(0, at);
  if (!replyStart_ && !fromServer_.empty()) replyStart_ = now;
  if (replyBytes_ + fromServer_.size() > limits_.replyBytes) {
    Cut(IDS_FTP_GUARD_LONG_REPLY, static_cast<unsigned long>(limits_.replyBytes / 1024));
    return false;
  }
  return true;
}

std::string FtpGuard::RequestListing() {
  AcquireSRWLockExclusive(&reasonLock_);
  // Unlike any name a run sends, and new each time, so that no file of the
  // server's is ever taken for it.
  listingRequest_ = "tessaline-listing-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(localPort_) + "-" + std::to_string(++listingRequests_);
  std::string name = listingRequest_;
  ReleaseSRWLockExclusive(&reasonLock_);
  return name;
}

void FtpGuard::ExpectUpload(const std::string& name, uint64_t bytes) {
  AcquireSRWLockExclusive(&reasonLock_);
  expectedName_ = name;
  expectedBytes_ = bytes;
  ReleaseSRWLockExclusive(&reasonLock_);
}

// An upload's time runs from its command until the server's final reply
// to it, so that a server that takes the bytes into its buffers and then
// reads them slowly is bounded as one that reads them slowly at once.
void FtpGuard::StartUpload(const std::string& line, ULONGLONG now) {
  AcquireSRWLockExclusive(&reasonLock_);
  uploadName_ = expectedName_;
  const uint64_t bytes = expectedBytes_;
  expectedName_.clear();
  expectedBytes_ = 0;
  ReleaseSRWLockExclusive(&reasonLock_);
  if (uploadName_.empty()) {
    // Not announced: the name the command gives, and no more than the
    // time of an empty file.
    const size_t blank = line.find(' ');
    uploadName_ = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    while (!uploadName_.empty() && (uploadName_.back() == '\r' || uploadName_.back() == '\n')) uploadName_.pop_back();
    if (uploadName_.size() > 200) uploadName_ = uploadName_.substr(0, 200) + "...";
  }
  uploadBoundMs_ = limits_.UploadMs(bytes);
  uploadStart_ = now;
  uploadTaking_ = false;
}

// Whether the upload under way has had its time; the connection is then
// cut, naming the file.
bool FtpGuard::UploadOverTime(ULONGLONG now) {
  if (!uploadStart_ || now - uploadStart_ <= uploadBoundMs_) return false;
  CutUpload();
  return true;
}

void FtpGuard::CutUpload() {
  const DWORD shownMs = uploadBoundMs_ > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(uploadBoundMs_);
  CutSlow(IDS_FTP_GUARD_SLOW_UPLOAD, shownMs, uploadName_);
}

// Whether the library's command line fetches the name RequestListing gave
// out; that name is then spent.
bool FtpGuard::TakeListingRequest(const std::string& line) {
  AcquireSRWLockExclusive(&reasonLock_);
  const bool taken = !listingRequest_.empty() && (line == "RETR " + listingRequest_ + "\r\n" ||
                                                  line == "RETR " + listingRequest_ + "\n");
  if (taken) listingRequest_.clear();
  ReleaseSRWLockExclusive(&reasonLock_);
  return taken;
}

// The library's commands go on line by line, so that a fetch of the
// listing's name can become the listing.
bool FtpGuard::FromClient(ULONGLONG now) {
  char buffer[4096];
  const int got = recv(client_, buffer, sizeof(buffer), 0);
  if (got <= 0) return false;
  fromClient_.append(buffer, static_cast<size_t>(got));
  // A command sent while a reply is still owed (Wine's library sends its
  // next one when its own wait for the greeting ends) leaves the silence
  // counted from the server's last byte, not from the command.
  bool owed = awaiting_;
  for (size_t end; (end = fromClient_.find('\n')) != std::string::npos;) {
    std::string line = fromClient_.substr(0, end + 1);
    fromClient_.erase(0, end + 1);
    std::string verb = line.substr(0, line.find_first_of(" \r\n"));
    for (char& c : verb) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (verb == "RETR" && TakeListingRequest(line)) {
      line = "LIST\r\n";
      verb = "LIST";
    }
    verb_ = verb;
    command_ = ShownCommand(verb, line);
    if (IsUploadVerb(verb)) StartUpload(line, now);
    awaiting_ = true;
    if (!owed) deadline_ = now + limits_.quietMs;
    owed = true;
    if (!SendAll(serverSocket_, line.data(), line.size())) return false;
  }
  // The library sends no such line; what there is goes on as it stands.
  if (fromClient_.size() > 4096) {
    const bool sent = SendAll(serverSocket_, fromClient_.data(), fromClient_.size());
    fromClient_.clear();
    return sent;
  }
  return true;
}

// One data connection's turn: accepts the library, connects the server,
// passes bytes both ways. False once it is over.
bool FtpGuard::PumpData(Data& data, fd_set& readable, ULONGLONG now) {
  if (data.listen != INVALID_SOCKET) {
    if (!FD_ISSET(data.listen, &readable)) return true;
    data.client = accept(data.listen, nullptr, nullptr);
    CloseSocket(data.listen);
    if (data.client == INVALID_SOCKET) return false;
    LimitSending(data.client, limits_.quietMs);
    data.server = ConnectTo(data.target, limits_.quietMs);
    if (data.server == INVALID_SOCKET) return false;
    data.opened = now;
    deadline_ = now + limits_.quietMs;
    return true;
  }
  char buffer[16384];
  if (FD_ISSET(data.server, &readable)) {
    const int got = recv(data.server, buffer, sizeof(buffer), 0);
    if (got <= 0) return false;
    data.received += static_cast<size_t>(got);
    if (IsListingVerb(verb_) && data.received > limits_.listingBytes) {
      Cut(IDS_FTP_GUARD_LONG_LISTING, static_cast<unsigned long>(limits_.listingBytes / 1024));
      return false;
    }
    if (verb_ == "RETR" && data.received > limits_.fetchBytes) {
      Cut(IDS_FTP_GUARD_LONG_FILE, static_cast<unsigned long>(limits_.fetchBytes >> 20));
      return false;
    }
    deadline_ = now + limits_.quietMs;
    if (!SendAll(data.client, buffer, static_cast<size_t>(got))) return false;
  }
  if (FD_ISSET(data.client, &readable)) {
    const int got = recv(data.client, buffer, sizeof(buffer), 0);
    if (got <= 0) return false;
    deadline_ = now + limits_.quietMs;
    // A server that reads slowly holds the send: it waits no longer than
    // what is left of the upload's time, and a send that waited all of
    // that has had it.
    bool bounded = false;
    if (uploadStart_) {
      if (UploadOverTime(now)) return false;
      const uint64_t left = uploadBoundMs_ - (now - uploadStart_);
      bounded = left < limits_.quietMs;
      LimitSending(data.server, bounded ? static_cast<DWORD>(left) + 1 : limits_.quietMs);
    }
    if (!SendAll(data.server, buffer, static_cast<size_t>(got))) {
      const bool timedOut = WSAGetLastError() == WSAETIMEDOUT;
      if (!UploadOverTime(GetTickCount64()) && bounded && timedOut) CutUpload();
      return false;
    }
  }
  return true;
}

void FtpGuard::Loop() {
  while (!InterlockedCompareExchange(&stop_, 0, 0)) {
    fd_set readable;
    FD_ZERO(&readable);
    if (controlListen_ != INVALID_SOCKET) FD_SET(controlListen_, &readable);
    if (client_ != INVALID_SOCKET) FD_SET(client_, &readable);
    if (serverSocket_ != INVALID_SOCKET) FD_SET(serverSocket_, &readable);
    for (const Data& data : data_) {
      for (SOCKET socket : {data.listen, data.client, data.server})
        if (socket != INVALID_SOCKET) FD_SET(socket, &readable);
    }
    if (!readable.fd_count) return;  // the session is over
    timeval tick{0, kTickMs * 1000};
    if (select(0, &readable, nullptr, nullptr, &tick) < 0) {
      Cut(IDS_FTP_GUARD_NO_CONNECTION, static_cast<unsigned long>(WSAGetLastError()));
      return;
    }
    const ULONGLONG now = GetTickCount64();
    if (controlListen_ != INVALID_SOCKET && FD_ISSET(controlListen_, &readable)) {
      if (!AcceptControl()) return;
      continue;
    }
    for (size_t i = 0; i < data_.size();) {
      if (PumpData(data_[i], readable, now)) {
        ++i;
        continue;
      }
      if (!reason_.empty() && data_.empty()) return;  // cut: everything is closed
      CloseSocket(data_[i].listen);
      CloseSocket(data_[i].client);
      CloseSocket(data_[i].server);
      data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (client_ == INVALID_SOCKET) {
      if (controlListen_ == INVALID_SOCKET) return;
      continue;
    }
    if (FD_ISSET(serverSocket_, &readable) && !FromServer(now)) {
      CloseAll();
      return;
    }
    if (client_ != INVALID_SOCKET && FD_ISSET(client_, &readable) && !FromClient(now)) {
      CloseAll();
      return;
    }
    // Once the server takes an upload it may say nothing for long: it
    // reads the end of a large file from buffers after the library has
    // sent it all, at the pace of its line. The upload's own time, which
    // its size sets, bounds that wait instead.
    if (awaiting_ && !(uploadStart_ && uploadTaking_) && GetTickCount64() > deadline_) {
      Cut(IDS_FTP_GUARD_SILENT, limits_.quietMs / 1000);
      return;
    }
    if (OverTime(GetTickCount64())) return;
  }
}

// Whether a reply or a listing or file from the server has taken longer
// than its bound, however steadily its bytes come; the connection is then
// cut, saying so.
bool FtpGuard::OverTime(ULONGLONG now) {
  if (replyStart_ && now - replyStart_ > limits_.replyMs) {
    if (command_.empty()) CutSlow(IDS_FTP_GUARD_SLOW_GREETING, limits_.replyMs, "");
    else CutSlow(IDS_FTP_GUARD_SLOW_REPLY, limits_.replyMs, command_);
    return true;
  }
  // A reply under way has its own bound above; an upload's runs while the
  // server takes the bytes and says nothing.
  if (!replyStart_ && UploadOverTime(now)) return true;
  // Only what the server sends has a size the server chooses; an upload
  // is bounded by the time its size needs, above.
  const bool fromServer = IsListingVerb(verb_) || verb_ == "RETR";
  for (const Data& data : data_) {
    if (!fromServer || !data.opened || now - data.opened <= limits_.transferMs) continue;
    if (IsListingVerb(verb_)) CutSlow(IDS_FTP_GUARD_SLOW_LISTING, limits_.transferMs, "");
    else CutSlow(IDS_FTP_GUARD_SLOW_FILE, limits_.transferMs, command_.size() > 5 ? command_.substr(5) : command_);
    return true;
  }
  return false;
}

}  // namespace kit
