#include "control/help_fetch.h"

#include <windows.h>
#include <urlmon.h>

namespace tsl {

namespace {
constexpr ULONG kChunkBytes = 1024;
}

bool UrlFetcher::Fetch(const std::string& url, MemoryStream& into) {
  into.Reset();
  IStream* stream = nullptr;
  if (FAILED(URLOpenBlockingStreamA(nullptr, url.c_str(), &stream, 0, nullptr)) || !stream) {
    into.Seal();
    return false;
  }
  // A file is taken whole; with it the buffer grows in steps that keep up
  // with large files instead of copying them once per chunk.
  STATSTG stat{};
  if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart > 0 &&
      stat.cbSize.QuadPart < 0x40000000) {
    try {
      into.Reserve(static_cast<size_t>(stat.cbSize.QuadPart));
    } catch (const MemoryException&) {
      // The chunks then grow it step by step, as far as they can.
    }
  }
  bool ok = true;
  char chunk[kChunkBytes];
  for (;;) {
    ULONG read = 0;
    const HRESULT result = stream->Read(chunk, kChunkBytes, &read);
    if (FAILED(result) || read == 0) break;
    try {
      into.Write(chunk, read);
    } catch (const MemoryException&) {
      // Too large to hold: the file counts as not fetched.
      ok = false;
      break;
    }
  }
  stream->Release();
  if (!ok) into.Reset();
  into.Seal();
  return ok;
}

}  // namespace tsl
