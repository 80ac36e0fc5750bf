// How the contents control gets its data files: by URL, from the folder of
// the page that hosts it. The browser's own download (urlmon) serves every
// kind of URL the page may come from; tests hand in bytes of their own.
#pragma once

#include <string>

#include "control/memory_stream.h"

namespace tsl {

class DataFetcher {
 public:
  virtual ~DataFetcher() = default;
  // Empties into, then fills it with the file at url and seals it. False
  // when the file could not be fetched; into stays empty then.
  virtual bool Fetch(const std::string& url, MemoryStream& into) = 0;
};

// Through URLOpenBlockingStreamA, blocking the calling thread.
class UrlFetcher : public DataFetcher {
 public:
  bool Fetch(const std::string& url, MemoryStream& into) override;
};

}  // namespace tsl
