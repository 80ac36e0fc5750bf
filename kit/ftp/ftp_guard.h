// Stands between Wine's FTP library and the server. The library reads a
// reply, a listing or a file for as long as the server sends it, so the
// run would hang on an endless or huge answer; every byte of the server's
// passes through here instead, on 127.0.0.1, and the guard closes both
// sides, saying why, when one reply runs too long or too large.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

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
};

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

 private:
  struct Data {
    SOCKET listen = INVALID_SOCKET, client = INVALID_SOCKET, server = INVALID_SOCKET;
    sockaddr_in target{};
    size_t received = 0;  // from the server
  };
  static DWORD WINAPI ThreadMain(void* self);
  void Loop();
  bool AcceptControl();
  bool FromServer(ULONGLONG now);
  bool FromClient(ULONGLONG now);
  bool PumpData(Data& data, fd_set& readable, ULONGLONG now);
  bool RelayReplyLine(std::string line);
  bool TakeListingRequest(const std::string& line);
  void Cut(UINT textId, unsigned long number);
  void CloseAll();

  FtpGuardLimits limits_;
  sockaddr_in server_{};
  unsigned localPort_ = 0;
  bool winsock_ = false;
  HANDLE thread_ = nullptr;
  volatile LONG stop_ = 0;

  SOCKET controlListen_ = INVALID_SOCKET, client_ = INVALID_SOCKET, serverSocket_ = INVALID_SOCKET;
  std::vector<Data> data_;
  std::string fromServer_, fromClient_;  // bytes of a line not yet ended
  std::string replyCode_;                // the code of an open multi-line reply
  size_t replyBytes_ = 0;
  std::string verb_;       // the last command the library sent
  bool awaiting_ = false;  // a reply or a transfer is due
  ULONGLONG deadline_ = 0;

  mutable SRWLOCK reasonLock_ = SRWLOCK_INIT;
  std::string reason_;
  std::string listingRequest_;  // under reasonLock_; empty when none is due
  unsigned listingRequests_ = 0;
};

}  // namespace kit
