// An author's own files, put into a folder that one of the suite's delete
// paths is about to work on (a project folder, the gallery, a catalogue's
// folder): the suite deletes only what it made, so afterwards every one of
// them must be there byte for byte.
#pragma once

#include <string>
#include <vector>

namespace tsltest {

class AuthorFiles {
 public:
  // Writes the author's files below `folder` (made when missing): notes, a
  // spreadsheet among documents, a picture, a hidden folder's file, an
  // old site, and files named like the suite's own temporary and backup
  // files, plus `more` (paths relative to the folder).
  explicit AuthorFiles(std::string folder, std::vector<std::string> more = {});
  // Whether every file could be written.
  bool written() const { return written_; }
  // The files that are gone or changed; empty when all are as written.
  std::vector<std::string> Lost() const;

 private:
  std::string folder_;
  std::vector<std::string> files_;
  bool written_ = true;
};

// Names `path` as the user's shell folder `name` ("Desktop", "Personal",
// ...) in the current user's registry, which the test has made its own
// (PrivateUserRegistry): a delete path must then treat it as the user's.
// False when the value cannot be written.
bool NameUserShellFolder(const char* name, const std::string& path);

}  // namespace tsltest
