// Files the project ships with its output, and the XSL step's switch.
#include <cstring>
#include <string>

#include "common/files/buffered_file.h"
#include "convert/copy/copy_source.h"
#include "convert/shared/conversion.h"
#include "common/files/file_checks.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_resource.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/text/system_error_text.h"
#include "host/engine/engine_ids.h"

namespace {

const char* FileNameOf(const char* path) {
  const char* name = path;
  for (const char* c = path; *c; ++c) {
    if (tsl::IsPathSeparator(*c)) name = c + 1;
  }
  return name;
}

}  // namespace

namespace modbase {

int HasXslTransform(RecordNode* globalProperties) {
  RecordNode* sheets = FindOwnRecord(globalProperties, REC_STYLESHEET_FILES);
  if (!sheets) return 0;
  for (RecordNode* sheet = sheets->child; sheet; sheet = sheet->next) {
    if (sheet->type != REC_STYLESHEET) continue;
    const auto* data = RecordData<StylesheetData>(sheet);
    if ((data->kind == 2 || data->kind == 3) && tsl::IsExistingFile(data->src)) return 1;
  }
  return 0;
}

namespace {

// The project names its extra files itself, not a page: the judgement
// every copied file passes names the project as what refers to them, and
// a file meant for the picture folder need hold no picture (an author
// ships a PDF beside the pictures as well).
CopySourceVerdict JudgeBaggageFile(BuildContext* context, const char* source) {
  RecordNode* const document = context->currentTocItem;
  context->currentTocItem = nullptr;
  EntryConversion entry(context);
  const CopySourceVerdict verdict = JudgeCopySource(context, entry.get(), source, nullptr);
  context->currentTocItem = document;
  return verdict;
}

}  // namespace

int CopyBaggageFile(BuildContext* context, const char* source, const char* subfolder) {
  if (IsMissingSource(source)) return 1;
  if (JudgeBaggageFile(context, source) == CopySourceVerdict::kRefused) return 0;
  const auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
  const char* name = FileNameOf(source);
  // A subfolder is a place inside the output; a project must not be able
  // to place (and overwrite) files anywhere else on the disk.
  if (subfolder && *subfolder && !StaysInside(subfolder)) {
    Report(REPORT_WARNING, IDS_BUILD_SUBFOLDER_OUTSIDE, subfolder,
           source);
    return 0;
  }
  std::string target = settings->src;
  std::string link;
  if (subfolder && *subfolder) {
    target += subfolder;
    if (!CreatePath(target.c_str())) {
      Report(REPORT_WARNING, IDS_CANT_CREATE_FOLDER, target,
             tsl::SystemErrorText(GetLastError()));
      return 0;
    }
    if (!tsl::IsPathSeparator(target.back())) target += '\\';
    link = std::string("./") + subfolder;
    if (!tsl::IsPathSeparator(link.back())) link += '/';
    for (char& c : link) {
      if (c == '\\') c = '/';
    }
  }
  target += name;
  link += name;
  // Replaced whole or not at all; a file of the output marked read-only
  // is not saved over, and the warning says why.
  if (IsFileOutOfDate(source, target.c_str()) && !tsl::CopyWholeFile(source, target.c_str(), tsl::TemporaryPlace::kStaging)) {
    const std::string reason = tsl::SystemErrorText(GetLastError());
    Report(REPORT_WARNING, IDS_BUILD_CANT_COPY, source,
           target, reason);
    return 0;
  }
  context->services.AddToOutputFileList(context, link.c_str());
  return 1;
}

void CopyBaggageFiles(BuildContext* context) {
  RecordNode* baggage = FindOwnRecord(context->globalProperties, REC_BAGGAGE_FILES);
  if (!baggage) return;
  for (RecordNode* file = baggage->child; file; file = file->next) {
    if (file->type != REC_BAGGAGE_FILE) continue;
    const auto* data = RecordData<BaggageFileData>(file);
    // A file that cannot be copied is a warning of its own; the build goes
    // on with the others.
    (void)CopyBaggageFile(context, data->src, data->dst);
  }
}

}  // namespace modbase
