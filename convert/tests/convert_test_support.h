// Doubles and helpers of the topic writer's tests: a host that records
// reports, documents read from temporary files, fixture paths.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/buffered_file.h"
#include "common/tests/support/test_support.h"
#include "convert/convert_host.h"

namespace converttest {

struct Report {
  int level;
  UINT id;
  std::string argument;
  std::string second = {};
  bool operator==(const Report&) const = default;
};

// A host that records every report; level 0 answers whether an error
// (level 4) was reported.
class ReportLog {
 public:
  ReportLog() : host_{&ReportLog::Record, this} {}
  const ConvertHost& host() const { return host_; }
  const std::vector<Report>& reports() const { return reports_; }

 private:
  static int __stdcall Record(void* self, int level, UINT id, const char* argument,
                              const char* second) {
    auto* log = static_cast<ReportLog*>(self);
    if (level == 0) {
      for (const Report& r : log->reports_)
        if (r.level >= 4) return 1;
      return 0;
    }
    log->reports_.push_back({level, id, argument ? argument : "", second ? second : ""});
    return 0;
  }
  ConvertHost host_;
  std::vector<Report> reports_;
};

// A document on disk opened for reading; bytes are written as given, so
// binary input and byte 160 reach the reader unchanged.
class Document {
 public:
  explicit Document(std::string_view bytes) : file_(std::make_unique<BufferedFile>()) {
    const std::string path = dir_.file("document.htm");
    tsltest::WriteFileBytes(path, bytes);
    opened_ = OpenBufferedFile(file_.get(), path.c_str(), GENERIC_READ) != 0;
  }
  ~Document() {
    if (opened_) CloseBufferedFile(file_.get());
  }
  BufferedFile* get() const { return file_.get(); }
  bool opened() const { return opened_; }

 private:
  tsltest::TempDir dir_;
  std::unique_ptr<BufferedFile> file_;
  bool opened_ = false;
};

// A folder named by an environment variable of the test, or empty.
inline std::string FolderFromEnvironment(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

inline std::string FixturePath(const std::string& name) {
  return FolderFromEnvironment("TSL_CONVERT_FIXTURES") + "\\" + name;
}

}  // namespace converttest
