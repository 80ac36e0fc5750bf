// The trees that publishing compares: the built output folder and what the
// server holds, one entry per file or folder, with the two list files kept
// beside the output and on the server: "_file_checksums.txt" (a checksum
// per output file) and "_directory.txt" (what a run left on the server).
//
// Both lists come back from the server, so their readers treat them as
// outside input: every name is a single safe entry name (never "..", a
// separator or a drive), lines are bounds-checked and nesting is limited;
// what is refused is counted for the caller to report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

constexpr char kChecksumListName[] = "_file_checksums.txt";
constexpr char kDirectoryListName[] = "_directory.txt";

enum PublishFlags : uint32_t {
  PUBLISH_FOLDER = 0x4,
  PUBLISH_SERVER_FOLDER = 0x400,  // a folder known only from the server
  PUBLISH_SERVER_ONLY = 0x2000,   // a server file with no local one: to delete
  PUBLISH_MATCHED = 0x4000,       // a server file that a local file matched
  PUBLISH_NEW = 0x8000,           // a local file the server lacks
  PUBLISH_EQUAL = 0x10000,        // a local file the server holds as it is
  PUBLISH_DIFFERENT = 0x20000,    // a local file the server holds otherwise
};

struct PublishEntry {
  uint32_t flags = 0;
  uint32_t checksum = 0;  // 0 while unknown
  uint64_t size = 0;
  std::string name;       // the entry's name in its folder
  std::string localPath;  // local entries: the full path on disk
  // A local file the server holds too: the server's checksum and size, so
  // that the server's list can keep naming them when it is not replaced.
  uint32_t serverChecksum = 0;
  uint64_t serverSize = 0;
  bool onServer = false;  // after the transfer: the server holds this file
  bool sent = false;      // this run sent it
  // Server files: the server's checksum list names it, so an earlier run
  // sent it; nothing else on the server is ever deleted.
  bool listed = false;
  // Server folders: it holds what no run sent, so it is never removed.
  bool holdsOthers = false;
  // Server files: the list names it as a copy a run sent under its
  // temporary name and never put in place (the connection was lost
  // between the upload and the rename). The run's own litter: it goes
  // whatever the options say.
  bool partCopy = false;
  // Server files among those: the page a run moved aside (PreviousName)
  // on a server that will not rename onto an existing file, and whether
  // the page itself stands beside it; when it does not, the run was cut
  // before the replacement took its place, and the page is put back.
  bool previousCopy = false;
  bool pageStands = false;
  // Local files: a copy of it may stand on the server under its temporary
  // name (its sending is planned, or failed without taking the copy away),
  // so the server's list names that copy for a later run to clear.
  bool partCopyMayStand = false;
  // Local files: the server's page may stand under PreviousName (it is to
  // be replaced, or was moved aside and could not be put back or removed).
  bool previousMayStand = false;
  // Local files: not sent, since a file of the server's that no run sent
  // holds the name its copy or its old page would take.
  bool nameTaken = false;
  std::vector<PublishEntry> children;

  bool IsFolder() const { return (flags & PUBLISH_FOLDER) != 0; }
  // The child of that name (case ignored) that is a folder or a file.
  PublishEntry* Find(std::string_view childName, bool folder);
  const PublishEntry* Find(std::string_view childName, bool folder) const;
  PublishEntry& AddFile(std::string childName, uint64_t childSize);
  PublishEntry& AddFolder(std::string childName);
};

// Whether two entry names are one on a server that ignores case, as
// PublishEntry::Find compares them.
bool SameName(std::string_view a, std::string_view b);

// The name as the server's folder tells names apart, for sets of names:
// case ignored, as SameName compares them.
std::string FoldedName(std::string_view name);

// Whether a name read from a server or a list names exactly one entry of
// the folder it is in (no "..", separators, drive or control bytes).
bool IsPublishableName(std::string_view name);

// The CRC-32 of a file's bytes and its size; false when it cannot be read.
[[nodiscard]] bool ChecksumFile(const char* path, uint32_t* checksum, uint64_t* size);

// The name a file is sent under before it replaces its namesake.
std::string PartialName(const std::string& name);
// Whether the name is one PartialName gives.
bool IsPartialName(std::string_view name);
// The name an old file stands under while its replacement takes its name,
// on servers that will not rename onto an existing file; and the page a
// name of that form was moved aside from (empty for any other name).
std::string PreviousName(const std::string& name);
std::string PageOfPrevious(std::string_view name);

// Writes the checksum list of the files of the tree, in tree order: eight
// upper-case hexadecimal digits, a blank and ".\" followed by the path
// below the root, CR LF. With serverState, the list names what the server
// holds (files it got or kept, with their checksums) and then, after one
// empty line, in the same form, the copies under a temporary name that
// may stand there, and the old pages that may stand under PreviousName:
// the run's own, which a later run clears or puts back. A reader that
// knows no such part skips the empty line and takes those lines for files
// a run sent, as they are. rootCopies are more such names, of files in the
// root that are not in the tree.
std::string WriteChecksumList(const PublishEntry& root, bool serverState = false,
                              const std::vector<std::string>& rootCopies = {});

// What a reader of a list refused or cut.
struct ListReadReport {
  int refused = 0;  // lines naming unsafe entries, too long or malformed
  bool tooDeep = false;
  // Checksum lists: lines after the empty line naming a page's copy or
  // moved-aside form, wherever it is (the run's lists' own are not
  // counted): a run was replacing pages when it wrote the list.
  int pageCopies = 0;
  // Listings: folders the text never closed with "*".
  int unclosed = 0;
};

// Gives the files of the tree that the list names their stored checksums
// and marks them listed, those named after the empty line under a
// temporary name or a moved-aside page's name as part-copies too; the
// number of files that took one.
int ReadChecksumFile(std::string_view text, PublishEntry& root, ListReadReport* report);

// The listing of the tree: a file line is the name, '|' and the size's low
// and high 32-bit halves in decimal separated by ','; a folder line is the
// name, then the folder's lines and "*". With serverState, only what the
// server holds after a transfer.
std::string WriteDirectoryList(const PublishEntry& root, bool serverState = false);

// Reads a listing into the tree (entries below root); *folders grows by
// one per folder read.
void ParseDirectoryList(std::string_view text, PublishEntry& root, int* folders, ListReadReport* report);

// Whether the checksum list names path (below the root, "\"-separated)
// after its empty line, among the names a run's copies take.
bool ListNamesCopy(std::string_view text, std::string_view path);

// Whether the name is one of the run's two lists.
bool IsRunListName(std::string_view name);

// Whether text reads wholly as the run's list of that name: every line of
// a checksum list in its form, or every line of a listing with its
// folders closed. A copy of a list that a run of any version left under
// its temporary or moved-aside name is known by this.
bool ReadsAsRunList(std::string_view listName, std::string_view text);

// The ".\"-form of a path below the root, as the checksum list and the
// progress window show it: ".\sub\page.htm".
std::string RemoteText(const std::vector<const PublishEntry*>& folders, const PublishEntry& file);

}  // namespace kit
