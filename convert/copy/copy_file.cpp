#include "convert/copy/copy_file.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/files/folder_listing.h"
#include "common/files/page_write_behind.h"
#include "common/files/system_files.h"
#include "common/imaging/image_files.h"
#include "common/paths/path_parts.h"
#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "convert/convert_string_ids.h"
#include "convert/copy/copy_source.h"
#include "convert/link_string_ids.h"
#include "convert/list_tables.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "common/text/text_encoding.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "interfaces/page_script.h"
#include "interfaces/record_flags.h"

namespace {

constexpr DWORD kReadChunk = 65536;

// A file read in chunks; closes itself.
class FileReader {
 public:
  explicit FileReader(const char* path)
      : handle_(tsl::OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {}
  bool ok() const { return handle_.valid(); }
  // Bytes read into buffer; 0 at the end or on a failed read.
  DWORD Read(unsigned char* buffer, DWORD size) {
    DWORD got = 0;
    if (!ReadFile(handle_.get(), buffer, size, &got, nullptr)) return 0;
    return got;
  }
  bool Size(LARGE_INTEGER* size) const { return GetFileSizeEx(handle_.get(), size) != 0; }

 private:
  tsl::FileHandle handle_;
};

bool IsAbsoluteLink(std::string_view link) {
  if (link.substr(0, 2) == "\\\\" || link.substr(0, 2) == "//") return true;
  return !link.empty() && link[0] != '.' && link.find(':') != std::string_view::npos;
}

// A file name that stays inside the folder it is put in.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/:") == std::string_view::npos;
}

const CopiedFileEntry* CopiedFile(const RecordNode* record) {
  return RecordData<CopiedFileEntry>(record);
}

// The subfolder part of an output name ("Images" of "Images\a.gif").
std::string_view SubfolderOf(std::string_view output) {
  const size_t cut = output.rfind('\\');
  return cut == std::string_view::npos ? std::string_view() : output.substr(0, cut);
}

bool InSubfolder(const RecordNode* record, std::string_view subfolder) {
  return EqualNoCase(SubfolderOf(CopiedFile(record)->output), subfolder);
}

// The table of the build's copies, brought in line with its list.
CopiedFileTable& CopiedFiles(BuildContext* context, Conversion& conversion) {
  return InLine(conversion.copiedFiles, context->copiedFiles);
}

std::string JoinOutputName(std::string_view subfolder, std::string_view name) {
  std::string output(subfolder);
  if (!output.empty()) output += '\\';
  output += name;
  return output;
}

// The header's user word keeps the scale the copy was made at.
RecordNode* AddCopiedFile(BuildContext* context, CopiedFileTable& table, uint32_t checksum,
                          uint32_t scale, const char* source, const std::string& output,
                          uint32_t mark = 0) {
  auto* record =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(CopiedFileEntry)));
  if (!record) return nullptr;
  record->type = REC_COPIED_FILE;
  record->order = static_cast<int32_t>(checksum);
  record->user = scale;
  CopiedFileEntry* entry = RecordData<CopiedFileEntry>(record);
  lstrcpynA(entry->source, source, sizeof(entry->source));
  lstrcpynA(entry->output, output.c_str(), sizeof(entry->output));
  record->flags |= mark;
  AppendToLinkedList(&context->copiedFiles, nullptr, record, table.last);
  table.head = context->copiedFiles;
  table.Index(record);
  return record;
}

}  // namespace

std::string_view FileNameOf(std::string_view path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string ReplaceExtension(std::string_view path, const char* extension) {
  const size_t dot = path.rfind('.');
  if (dot != std::string_view::npos && path.find_first_of("\\/", dot) == std::string_view::npos)
    path = path.substr(0, dot);
  return std::string(path) + extension;
}

uint32_t ComputeFileChecksum(const char* path) {
  FileReader file(path);
  uint32_t count = 0, sum = 0;
  if (file.ok()) {
    std::vector<unsigned char> buffer(kReadChunk);
    for (DWORD got; (got = file.Read(buffer.data(), kReadChunk)) != 0;) {
      count += got;
      for (DWORD i = 0; i < got; ++i) sum += static_cast<uint32_t>(static_cast<signed char>(buffer[i]));
    }
  }
  const uint32_t checksum = ((count & 0xFFFF) << 16) | (sum & 0xFFFF);
  return checksum ? checksum : 1;
}

int ResolveFilePath(BuildContext* context, Conversion& conversion, char* link, int relativeToOutput) {
  const std::string original(link, strnlen(link, kLinkPathBytes));
  FileUrlToPath(link, kLinkPathBytes);
  // The output folder stands in as the folder of a document inside it.
  const std::string base =
      relativeToOutput ? OutputFolderOf(context) + "page" : DocumentPathOf(context);
  if (!ResolveLinkOfDocument(context, conversion, base.c_str(), link, kLinkPathBytes)) {
    lstrcpynA(link, original.c_str(), kLinkPathBytes);
    return -1;
  }
  return original != link ? 1 : 0;
}

bool ResolveLinkOfDocument(BuildContext* context, Conversion& conversion, const char* document, char* link,
                           size_t size) {
  if (!document) document = DocumentPathOf(context);
  const std::string original(link, strnlen(link, size));
  if (ResolveLinkPath(document, link, size) >= 0) return true;
  // Keyed apart from every real source ("?" is in no file's path), and
  // short enough for the table's field, which holds what it was told.
  const std::string key = "?" + std::to_string(std::hash<std::string>{}(std::string(document) + '\0' + original));
  ReportMissingFile(context, conversion, key.c_str(), original.c_str(), IDS_LINK_PATH_TOO_LONG);
  return false;
}

bool PlaceCopiedFile(BuildContext* context, Conversion& conversion, const char* source, const char* subfolder,
                     char* name, uint32_t scale, bool* newName) {
  if (newName) *newName = false;
  const std::string_view folder = subfolder ? subfolder : "";
  CopiedFileTable& table = CopiedFiles(context, conversion);
  const auto sameSource = table.bySource.find(FoldedNoCase(source));
  if (sameSource != table.bySource.end()) {
    for (const RecordNode* r : sameSource->second) {
      // A picture shown at another size is another file.
      if (r->user == scale && InSubfolder(r, folder))
        return lstrcpynA(name, CopiedFile(r)->output, kLinkPathBytes) != nullptr;
    }
  }
  // Equal sums do not make equal files: a picture is only shared with
  // another source whose bytes are the same. The suite's own script is
  // shared with no author's file, and its bytes are not read for a sum
  // (0, which no file's sum is).
  const uint32_t checksum = IsPageScript(context, conversion, source) ? 0 : ComputeFileChecksum(source);
  const auto sameSum = checksum ? table.byChecksum.find(checksum) : table.byChecksum.end();
  if (sameSum != table.byChecksum.end()) {
    for (const RecordNode* r : sameSum->second) {
      if (r->user == scale && InSubfolder(r, folder) &&
          FilesHaveSameBytes(CopiedFile(r)->source, source)) {
        const std::string output = CopiedFile(r)->output;
        if (!AddCopiedFile(context, table, checksum, scale, source, output)) return false;
        lstrcpynA(name, output.c_str(), kLinkPathBytes);
        return true;
      }
    }
  }
  const std::string_view wanted(name);
  const size_t dot = wanted.rfind('.');
  const std::string base(wanted.substr(0, dot));
  const std::string extension(dot == std::string_view::npos ? "" : wanted.substr(dot));
  std::string output = JoinOutputName(folder, wanted);
  for (int suffix = 2; table.outputs.count(FoldedNoCase(output)); ++suffix)
    output = JoinOutputName(folder, base + "_" + std::to_string(suffix) + extension);
  if (output.size() >= kLinkPathBytes ||
      !AddCopiedFile(context, table, checksum, scale, source, output))
    return false;
  lstrcpynA(name, output.c_str(), kLinkPathBytes);
  if (newName) *newName = true;
  return true;
}

std::string PageScriptFolder(BuildContext* context, Conversion& conversion) {
  const char* script = PageScriptName(context);
  CopiedFileTable& table = CopiedFiles(context, conversion);
  if (!table.scriptFolderRead) {
    const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
    table.scriptFolder = program.folder;
    table.scriptFolderRead = true;
    // No page links a script then, rather than one from another folder;
    // said once a build, the script noted as a missing file.
    if (!program.found() && !table.missing.count(FoldedNoCase(script))) {
      AddCopiedFile(context, table, 0, 0, script, "", COPIEDFILE_MISSING_SOURCE);
      ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_NO_PROGRAM_SCRIPT, script,
                           program.Problem(script).c_str());
    }
  }
  return table.scriptFolder;
}

int PictureVerdict(BuildContext* context, Conversion& conversion, const char* source) {
  CopiedFileTable& table = CopiedFiles(context, conversion);
  const std::string folded = FoldedNoCase(source);
  if (table.missing.count(folded)) return 1;
  const auto found = table.readablePictures.find(folded);
  return found == table.readablePictures.end() ? -1 : found->second ? 1
                                                                    : 0;
}

void KeepPictureVerdict(BuildContext* context, Conversion& conversion, const char* source, bool readable) {
  CopiedFiles(context, conversion).readablePictures[FoldedNoCase(source)] = readable;
}

bool IsLocalFileReference(std::string_view reference) {
  if (StartsWithNoCase(reference, "file:")) return true;
  // A scheme (two letters or more before the colon) names something on the
  // web or a script; a single letter is a drive.
  const size_t colon = reference.find(':');
  if (colon == std::string_view::npos || colon < 2) return !reference.empty() && reference[0] != '#';
  for (size_t i = 0; i < colon; ++i) {
    const char c = static_cast<char>(reference[i] | 0x20);
    if (!(c >= 'a' && c <= 'z') && !(reference[i] >= '0' && reference[i] <= '9') &&
        reference[i] != '+' && reference[i] != '-' && reference[i] != '.')
      return true;
  }
  return false;
}

bool NoteMissingSource(BuildContext* context, Conversion& conversion, const char* source) {
  CopiedFileTable& table = CopiedFiles(context, conversion);
  if (table.missing.count(FoldedNoCase(source))) return false;
  return AddCopiedFile(context, table, 0, 0, source, "", COPIEDFILE_MISSING_SOURCE) != nullptr;
}

void ReportMissingFile(BuildContext* context, Conversion& conversion, const char* source, const char* reference,
                       UINT stringId) {
  if (!NoteMissingSource(context, conversion, source)) return;
  ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, stringId, reference,
                       std::string(FileNameOf(DocumentPathOf(context))).c_str());
}

bool ReadLinkAttribute(BuildContext* context, Conversion& conversion, const RecordNode* tag,
                       const char* attribute, char* link, UINT leftOutId) {
  link[0] = 0;
  std::string value;
  if (!GetWholeTagValue(tag, attribute, &value) || value.empty()) return false;
  return StoreAttributeLink(context, conversion, tag, attribute, value, value, link, leftOutId);
}

bool StoreAttributeLink(BuildContext* context, Conversion& conversion, const RecordNode* tag,
                        const char* attribute, const std::string& written, const std::string& value, char* link,
                        UINT leftOutId) {
  link[0] = 0;
  if (tsl::StoreIfFits(value, link, kLinkPathBytes)) return true;
  // A web link kept whole as written loses nothing.
  if (leftOutId || IsLocalFileReference(value)) {
    // The start of the attribute is enough to find it in the document.
    constexpr size_t kShownChars = 60;
    const std::string element = "<" + std::string(RecordData<TagRecord>(tag)->name) + " " + attribute +
                                "=\"" + written.substr(0, kShownChars) + "...\">";
    ReportValueOnce(context, conversion, value, element.c_str(), leftOutId ? leftOutId : IDS_LINK_VALUE_TOO_LONG);
  }
  return false;
}

bool FirstWordAbout(BuildContext* context, Conversion& conversion, const std::string& subject, UINT stringId) {
  // Kept beside the missing files under a key no path can have.
  const std::string key = "?" + std::to_string(stringId) + "/" + std::to_string(std::hash<std::string>{}(FoldedNoCase(subject)));
  CopiedFileTable& table = CopiedFiles(context, conversion);
  if (table.missing.count(key)) return false;
  AddCopiedFile(context, table, 0, 0, key.c_str(), "", COPIEDFILE_MISSING_SOURCE);
  return true;
}

void ReportValueOnce(BuildContext* context, Conversion& conversion, const std::string& value, const char* shown,
                     UINT stringId) {
  // Kept beside the missing files under a key no path can have.
  const std::string key =
      "?" + std::to_string(stringId) +
      std::to_string(std::hash<std::string>{}(std::string(DocumentPathOf(context)) + '\0' + value));
  ReportMissingFile(context, conversion, key.c_str(), shown, stringId);
}

namespace {

// The output name of the copy of source at scale in subfolder that this
// build has put in place, or empty: pages link the same pictures, scripts
// and style sheets again and again, and the disk need not be asked again.
std::string PlacedCopy(BuildContext* context, Conversion& conversion, const std::string& source,
                       std::string_view subfolder, uint32_t scale) {
  CopiedFileTable& table = CopiedFiles(context, conversion);
  const auto sameSource = table.bySource.find(FoldedNoCase(source));
  if (sameSource == table.bySource.end()) return {};
  for (const RecordNode* r : sameSource->second) {
    if (r->user != scale || !InSubfolder(r, subfolder)) continue;
    const std::string output(FieldText(CopiedFile(r)->output));
    return table.placed.count(FoldedNoCase(output)) ? output : std::string();
  }
  return {};
}

// The link to a copy of the build's output by its output name, listed as
// an output file (unless it is an executable's).
int LinkToCopy(BuildContext* context, Conversion& conversion, char* link, const std::string& name,
               const char* subfolder) {
  std::string url(name);
  for (char& c : url)
    if (c == '\\') c = '/';
  if (url.find('/') != std::string::npos) url = "./" + url;
  lstrcpynA(link, url.c_str(), kLinkPathBytes);
  if (!subfolder || !EqualNoCase(subfolder, kExecuteFolder)) ListOutputFile(context, conversion, link);
  return 1;
}

}  // namespace

bool WasPlacedThisBuild(BuildContext* context, Conversion& conversion, const std::string& source) {
  return !PlacedCopy(context, conversion, source, {}, kOwnSize).empty();
}

int CopyScaledFileToOutput(BuildContext* context, Conversion& conversion, char* link, const char* subfolder,
                           int widthPercent, int heightPercent, const LookedUpFile* known) {
  if (!link || !*link) return 0;
  const std::string reference(link, strnlen(link, kLinkPathBytes));
  if (ResolveFilePath(context, conversion, link, 0) < 0) return 0;  // reported, link as given
  const std::string source(link);
  if (subfolder && !*subfolder) subfolder = nullptr;
  const uint32_t scale = CopyScale(widthPercent, heightPercent);
  const std::string placed = PlacedCopy(context, conversion, source, subfolder ? subfolder : "", scale);
  if (!placed.empty()) return LinkToCopy(context, conversion, link, placed, subfolder);
  // What the page keeps of a reference whose file is not copied: the
  // document's own when it is relative (the author learns which file to put
  // beside the document), nothing when it names a place on this computer,
  // which would lead the reader nowhere or to a file of the reader's own.
  const auto keptReference = [&] {
    lstrcpynA(link, IsMachineReference(reference) ? "" : reference.c_str(), kLinkPathBytes);
    return 0;
  };
  if (IsMissingSource(source, known)) {
    if (IsLocalFileReference(reference))
      ReportMissingFile(context, conversion, source.c_str(), reference.c_str(),
                        IsMachineReference(reference) ? IDS_LINK_MISSING_DROPPED : IDS_LINK_FILE_MISSING);
    return keptReference();
  }
  // A device, a file of the system, one that cannot be read whole or a
  // picture that is none: the page keeps nothing of the reference.
  if (JudgeCopySource(context, conversion, source, subfolder) == CopySourceVerdict::kRefused) {
    link[0] = 0;
    return 0;
  }

  const std::string_view fileName = FileNameOf(source);
  if ((subfolder && !tsl::StaysInside(subfolder)) || !IsPlainFileName(fileName)) {
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_NAME_OUTSIDE, source.c_str());
    return keptReference();
  }
  const std::string outputFolder = OutputFolderOf(context);
  if (subfolder && !CreatePath((outputFolder + subfolder).c_str())) {
    const std::string reason = tsl::SystemErrorText(GetLastError());
    ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_LINK_CANT_CREATE_FOLDER,
                         (outputFolder + subfolder).c_str(), reason.c_str());
    return keptReference();
  }

  char name[kLinkPathBytes];
  lstrcpynA(name, std::string(fileName).c_str(), sizeof(name));
  bool newName = false;
  if (!PlaceCopiedFile(context, conversion, source.c_str(), subfolder, name, scale, &newName))
    return keptReference();

  // A name this build already gave out holds its copy from this build. A
  // name new to the build may hold a file an earlier build left, made from
  // another source of that name or at another size, and time stamps cannot
  // tell: only the same bytes at the picture's own size are kept.
  // An output this build put in place already needs no second look.
  const std::string target = outputFolder + name;
  const std::string placedKey = FoldedNoCase(name);
  // A name the output folder's listing lacks holds nothing to compare:
  // looking it up would only cost a reading of the folder.
  bool stale = false;
  if (!CopiedFiles(context, conversion).placed.count(placedKey))
    stale = !tsl::ListedInFolder(target.c_str()) ||
            (newName ? scale != kOwnSize || !FilesHaveSameBytes(source.c_str(), target.c_str())
                     : IsFileOutOfDate(source.c_str(), target.c_str()) != 0);
  // A copy at its own size made while the build walks its documents is
  // made by the build's writers, beside the pages, and collected with them
  // after the pass: whole or not at all, its failure told then. Any other
  // (a plug-in's at the build's end, which no collection follows, or a
  // rescaled one) is made here.
  const bool ownSize = widthPercent == 100 && heightPercent == 100;
  tsl::PageWriteBehind* const behind = conversion.walk.nesting > 0 && ownSize ? conversion.pageWriter : nullptr;
  if (stale && behind) {
    behind->Copy(source.c_str(), target.c_str());
  } else if (stale) {
    // Replaced whole or not at all, in the size the page shows: a reader
    // never finds a cut picture, nor the new picture at its own size in
    // place of the old one rescaled, whenever the build stops; a file of
    // the output marked read-only is not saved over.
    const bool rescaled =
        !ownSize && RescaleImageIntoOutput(source.c_str(), target.c_str(), widthPercent, heightPercent);
    // Said in kit builds too: the page would link a file the output lacks.
    if (!rescaled && !tsl::CopyWholeFile(source, target, tsl::TemporaryPlace::kStaging)) {
      ReportCopyFailure(source.c_str(), target.c_str(), GetLastError());
      return keptReference();
    }
    // A picture that cannot be rescaled (its data damaged behind a sound
    // header) is left whole at its own size: the page still shows it.
    if (!rescaled && (widthPercent != 100 || heightPercent != 100))
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_CANT_RESCALE, target.c_str(),
                           source.c_str());
  }
  CopiedFiles(context, conversion).placed.insert(placedKey);
  return LinkToCopy(context, conversion, link, name, subfolder);
}

void ReportCopyFailure(const char* source, const char* target, DWORD error) {
  ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_CANT_COPY, source, target,
                       tsl::SystemErrorText(error).c_str());
}

int TSL_API CopyFileToOutput(BuildContext* context, char* path, const char* subfolder) {
  // A service slot: engines, footers and plug-ins call it with the
  // context alone.
  EntryConversion entry(context);
  return CopyScaledFileToOutput(context, entry.get(), path, subfolder, 100, 100);
}

bool ListOutputFile(BuildContext* context, Conversion& conversion, const char* path) {
  if (!path || !*path) return false;
  // Every page adds its own file, style sheet and scripts: the table
  // beside the list answers, not a walk of it.
  return InLine(conversion.outputFiles, context->outputFiles).Add(&context->outputFiles, path);
}

void TSL_API AddToOutputFileList(BuildContext* context, const char* path) {
  // A service slot: engines, footers and plug-ins call it with the
  // context alone.
  EntryConversion entry(context);
  ListOutputFile(context, entry.get(), path);
}

void ReduceToFileName(char* link) {
  if (IsAbsoluteLink(link)) return;
  const std::string_view name = FileNameOf(link);
  memmove(link, name.data(), name.size());
  link[name.size()] = 0;
}

int TSL_API MatchOutputFileName(RecordNode* topic, LPARAM key, LPARAM) {
  if (topic->type != REC_TOPIC) return 0;
  return EqualNoCase(FileNameOf(RecordData<TopicRecord>(topic)->file),
                     reinterpret_cast<const char*>(key))
             ? 1
             : 0;
}
