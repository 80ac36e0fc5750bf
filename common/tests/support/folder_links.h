// Second names for a folder, made by a test in its own scratch space so
// that code comparing folders can be shown two spellings of one folder: a
// drive letter mapped onto the folder, and a link (junction) to it. Under
// Wine both are symbolic links on the host side (the drive in the test
// prefix's dosdevices folder); on Windows a DOS device and a directory
// link. Each removes what it made when it goes out of scope.
#pragma once

#include <string>

namespace tsltest {

class MappedDrive {
 public:
  explicit MappedDrive(const std::string& folder);
  ~MappedDrive();
  MappedDrive(const MappedDrive&) = delete;
  MappedDrive& operator=(const MappedDrive&) = delete;
  // "Q:" (no backslash); empty when no drive could be mapped.
  const std::string& drive() const { return drive_; }

 private:
  std::string drive_;
  std::string hostLink_;    // Wine: the dosdevices entry
  std::string hostTarget_;  // Wine: the folder's host path
};

class FolderLink {
 public:
  // Makes `link` (which must not exist, inside the test's scratch folder)
  // lead to the folder `target`.
  FolderLink(const std::string& link, const std::string& target);
  ~FolderLink();
  FolderLink(const FolderLink&) = delete;
  FolderLink& operator=(const FolderLink&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string link_;
  std::string hostLink_;
  bool ok_ = false;
};

}  // namespace tsltest
