// Stands between Wine's FTP library and the server. The library reads a
// reply, a listing or a file for as long as the server sends it, so the
// run would hang on an endless or huge answer; every byte of the server's
// passes through here instead, on 127.0.0.1, and the guard closes both
// sides, saying why, when one reply runs too long or too large.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/win/handles.h"

namespace kit {

struct FtpGuardLimits {
  size_t replyBytes = 16 * 1024;  // one reply of the command connection, every line of it
  // One folder's listing: some 60 bytes and a name an entry, so a folder
  // of tens of thousands of pages still fits.
  size_t listingBytes = 8u << 20;
  size_t fetchBytes = (16u << 20) + 1;  // one file fetched: the lists, which are never larger
  // A reply awaited, or a transfer, without a byte. A server that is
  // merely busy answers well within this; one silent for longer has hung,
  // and the user who started the run should not wait minutes to hear so.
  DWORD quietMs = 30000;
  // One reply of the command connection, from its first byte to its last
  // line. A server that dribbles a reply out, a few bytes just before
  // each silence would end the run, stays inside the size bound for hours;
  // a reply that a server means to end comes in one packet.
  DWORD replyMs = 30000;
  // One listing or fetched file, from the opening of its connection to
  // its end. A listing of the largest size allowed then needs some 45 KB
  // a second, which any line to a web server carries.
  DWORD transferMs = 180000;
  // One upload, from its command to the server's last word on it, may
  // take transferMs and then the time its size needs at this rate: 8 KB a
  // second (64 kbit/s, one ISDN channel or a poor mobile link) is below
  // the upstream of any line a web folder is kept over, so an honest one
  // sends a page of any size within its bound, while a server that takes
  // a file a byte at a time is left within minutes of what the file
  // needs instead of after hours.
  uint64_t uploadBytesPerSecond = 8 * 1024;
  // The most any one upload may take whatever its size; none unless the
  // environment below shortens the bounds.
  uint64_t uploadCapMs = UINT64_MAX;

  // The time an upload of so many bytes may take.
  uint64_t UploadMs(uint64_t bytes) const;
};

// The bounds of a publishing run. The environment variable named here
// may shorten (never lengthen) the three times above and the time of any
// upload, to whole seconds, so that a test of a server that dribbles,
// reads slowly or falls silent need not wait minutes.
constexpr char kFtpTimeBoundVariable[] = "TSL_FTP_REPLY_SECONDS";
FtpGuardLimits PublishingLimits();

class FtpGuard {
 public:
  explicit FtpGuard(const FtpGuardLimits& limits = FtpGuardLimits()) : limits_(limits) {}
  ~FtpGuard();
  FtpGuard(const FtpGuard&) = delete;
  FtpGuard& operator=(const FtpGuard&) = delete;

  // Listens on 127.0.0.1 for the one command connection it relays to
  // host:port; false, with the system's error, when it cannot.
  [[nodiscard]] bool Start(const std::string& host, unsigned port);
  // The local port the FTP library connects to instead of the server.
  unsigned LocalPort() const { return localPort_; }
  // Why the guard closed the connection, for the user; empty while open.
  std::string CutReason() const;
  const FtpGuardLimits& Limits() const { return limits_; }
  // A name that, fetched as a file, brings the listing of the current
  // folder instead (the guard asks the server for the listing in its
  // place), once. Wine's library reads a listing a byte at a time, minutes
  // for a large folder, but a file in large blocks.
  std::string RequestListing();
  // The next upload's file, by the name the reason gives, and its size,
  // which with the limits bounds the upload's time.
  void ExpectUpload(const std::string& name, uint64_t bytes);

 private:
  struct Data {
    SOCKET listen = INVALID_SOCKET, client = INVALID_SOCKET, server = INVALID_SOCKET;
    sockaddr_in target{};
    size_t received = 0;   // from the server
    ULONGLONG opened = 0;  // when both sides were connected
  };
  static DWORD WINAPI ThreadMain(void* self);
  void Loop();
  bool AcceptControl();
  bool FromServer(ULONGLONG now);
  bool FromClient(ULONGLONG now);
  bool PumpData(Data& data, fd_set& readable, ULONGLONG now);
  bool RelayReplyLine(std::string line, ULONGLONG now);
  bool TakeListingRequest(const std::string& line);
  bool OverTime(ULONGLONG now);
  void StartUpload(const std::string& line, ULONGLONG now);
  bool UploadOverTime(ULONGLONG now);
  void CutUpload();
  void Cut(UINT textId, unsigned long number);
  void CutSlow(UINT textId, DWORD boundMs, const std::string& what);
  void CutSaying(const char* text);
  void CloseAll();

  FtpGuardLimits limits_;
  sockaddr_in server_{};
  unsigned localPort_ = 0;
  bool winsock_ = false;
  tsl::KernelHandle thread_;
  volatile LONG stop_ = 0;

  SOCKET controlListen_ = INVALID_SOCKET, client_ = INVALID_SOCKET, serverSocket_ = INVALID_SOCKET;
  std::vector<Data> data_;
  std::string fromServer_, fromClient_;  // bytes of a line not yet ended
  std::string replyCode_;                // the code of an open multi-line reply
  size_t replyBytes_ = 0;
  ULONGLONG replyStart_ = 0;  // the first byte of the reply under way; 0 when none is
  std::string serverName_;    // as the user gave it, for the messages
  std::string verb_;          // the last command the library sent
  std::string command_;       // that command as the messages show it (never a password)
  bool awaiting_ = false;     // a reply or a transfer is due
  ULONGLONG deadline_ = 0;

  mutable SRWLOCK reasonLock_ = SRWLOCK_INIT;
  std::string reason_;
  std::string listingRequest_;  // under reasonLock_; empty when none is due
  unsigned listingRequests_ = 0;
  std::string expectedName_;    // under reasonLock_: the next upload's file
  uint64_t expectedBytes_ = 0;  // and its size
  ULONGLONG uploadStart_ = 0;   // the command of the upload under way; 0 when none is
  uint64_t uploadBoundMs_ = 0;  // the time it may take
  bool uploadTaking_ = false;   // the server has said it takes it (1xx)
  std::string uploadName_;      // its file, as the reason names it
};

}  // namespace kit
