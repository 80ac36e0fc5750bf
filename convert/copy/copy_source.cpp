#include "convert/copy/copy_source.h"

#include <string>
#include <vector>

#include "common/files/folder_identity.h"
#include "common/files/system_files.h"
#include "common/files/utf8_files.h"
#include "common/helpdata/build_context_text.h"
#include "common/imaging/picture_bytes.h"
#include "common/paths/path_parts.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "convert/copy/copy_file.h"
#include "interfaces/page_script.h"
#include "convert/shared/link_context.h"
#include "convert/link_string_ids.h"
#include "convert/shared/topic_handlers.h"

namespace {

// What refers to the file: the document being converted, else the project.
std::string ReferrerOf(const BuildContext* context) {
  const char* document = DocumentPathOf(context);
  if (document && *document) return std::string(FileNameOf(document));
  return context->projectPath ? std::string(FileNameOf(context->projectPath)) : std::string();
}

// The folders whose files a build takes without a word: the document's
// (and below), the project's (and below), the program's (the suite's own
// scripts and pictures) and the output's own.
bool LiesInKnownFolder(BuildContext* context, Conversion& conversion, const std::string& source) {
  const tsl::FolderSet known({tsl::DocumentFolder(DocumentPathOf(context)), tsl::DocumentFolder(context->projectPath),
                              PageScriptFolder(context, conversion), OutputFolderOf(context)});
  return known.Holds(source.c_str());
}

bool IsPictureFolder(const BuildContext* context, const char* subfolder) {
  return subfolder && *subfolder && EqualNoCase(subfolder, ImageFolderOf(context));
}

}  // namespace

bool IsPageScript(BuildContext* context, Conversion& conversion, const std::string& source) {
  const std::string folder = PageScriptFolder(context, conversion);
  return !folder.empty() && EqualNoCase(source, folder + "\\" + PageScriptName(context));
}

LookedUpFile LookUpFile(const char* path) {
  LookedUpFile found{path};
  found.attributes = tsl::FileAttributesOf(path);
  if (found.attributes == INVALID_FILE_ATTRIBUTES) found.error = GetLastError();
  return found;
}

bool IsMissingSource(const std::string& source, const LookedUpFile* known) {
  if (tsl::IsDeviceName(FileNameOf(source))) return false;
  const LookedUpFile found = known && source == known->path ? *known : LookUpFile(source.c_str());
  if (found.exists()) return false;
  // Where the look-up finds no name at all, opening the path to compare it
  // with the system's folders would find none either: a page that links
  // pictures its folder lacks asks the disk once for each showing.
  if (found.attributes == INVALID_FILE_ATTRIBUTES &&
      (found.error == ERROR_FILE_NOT_FOUND || found.error == ERROR_PATH_NOT_FOUND))
    return true;
  return !tsl::IsSystemFile(source.c_str());
}

bool IsMachineReference(const std::string& reference) {
  if (StartsWithNoCase(reference, "file:")) return true;
  if (!reference.empty() && tsl::IsPathSeparator(reference[0])) return true;
  return reference.size() >= 2 && reference[1] == ':' &&
         ((reference[0] | 0x20) >= 'a' && (reference[0] | 0x20) <= 'z');
}

CopySourceVerdict JudgeCopySource(BuildContext* context, Conversion& conversion, const std::string& source,
                                  const char* subfolder) {
  // The suite's own script, which the build names itself from the
  // program's folder: no author's link chose it, and asking the disk about
  // it (the system's folders, the known ones, its whole bytes) would cost
  // each build more than its copy. A copy that fails is reported as any.
  if (IsPageScript(context, conversion, source)) return CopySourceVerdict::kCopy;
  const std::string referrer = ReferrerOf(context);
  const auto refuse = [&](UINT stringId, const char* reason = nullptr) {
    if (FirstWordAbout(context, conversion, source, stringId))
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, stringId, source.c_str(), referrer.c_str(), reason);
    return CopySourceVerdict::kRefused;
  };
  // Named by a device's name in any folder ("NUL", "con.gif"), or reached
  // as one, it is no file at all.
  if (tsl::IsDeviceName(FileNameOf(source))) return refuse(IDS_LINK_DEVICE_FILE);
  if (tsl::IsSystemFile(source.c_str())) return refuse(IDS_LINK_SYSTEM_FILE);
  DWORD error = ERROR_SUCCESS;
  switch (tsl::ReadFileThrough(source.c_str(), &error)) {
    case tsl::FileReading::kDevice:
      return refuse(IDS_LINK_DEVICE_FILE);
    case tsl::FileReading::kUnreadable:
      return refuse(IDS_LINK_FILE_UNREADABLE, tsl::SystemErrorText(error).c_str());
    case tsl::FileReading::kWhole:
      break;
  }
  if (IsPictureFolder(context, subfolder) && !HoldsPictureBytes(source.c_str()))
    return refuse(IDS_LINK_NOT_A_PICTURE);
  if (!LiesInKnownFolder(context, conversion, source) &&
      FirstWordAbout(context, conversion, source, IDS_LINK_FILE_OUTSIDE))
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_FILE_OUTSIDE, source.c_str(), referrer.c_str());
  return CopySourceVerdict::kCopy;
}
