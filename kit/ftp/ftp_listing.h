// A folder's listing as FTP servers send it for LIST: the Unix "ls -l"
// form ("-rw-r--r-- 1 owner group 1234 Dec 16 02:52 page.htm") or the DOS
// form ("12-16-26  02:52AM  <DIR>  images"). The text comes from the
// server, so every line is outside input: a line longer than a line can
// be, a size beyond 64 bits or a line of no known form is passed over and
// counted; links and other special entries are passed over silently, as
// nothing a run sends is one.
#pragma once

#include <string_view>
#include <vector>

#include "kit/ftp/ftp_target.h"

namespace kit {

// Appends the files and folders the listing names ("." and ".." left out)
// and answers how many lines it could not read.
int ParseFolderListing(std::string_view text, std::vector<TargetEntry>* entries);

}  // namespace kit
