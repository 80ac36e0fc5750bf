// The help set's shared pieces: names from the build, map identifiers, the
// escaping of the UTF-8 XML files and the file object that reports
// its own failures.
#include "plugins/output/modjavahelp/help_set_files.h"

#include <cstdio>
#include <vector>

#include "common/text/text_encoding.h"
#include "common/files/xml_escape.h"
#include "convert/shared/topic_writer.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "common/files/replaceable_file.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"

namespace modjavahelp {

std::string OutputFolderOf(const BuildContext* context) {
  std::string folder = RecordData<GlobalPropertiesData>(context->globalProperties)->src;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

std::string PageExtensionOf(const BuildContext* context) {
  return RecordData<GlobalPropertiesData>(context->globalProperties)->ext;
}

void ListOutputFile(BuildContext* context, const std::string& name) {
  if (context->services.AddToOutputFileList)
    context->services.AddToOutputFileList(context, name.c_str());
}

RecordNode* EngineSettingsOf(const BuildContext* context) {
  if (!context || !context->globalProperties) return nullptr;
  return RecordData<GlobalPropertiesData>(context->globalProperties)->engineSettings;
}

std::string JavaHelpMapId(const BuildContext* context, const RecordNode* topic) {
  for (const RecordNode* b = context ? context->bookmarks : nullptr; b; b = b->next) {
    const auto* bookmark = RecordData<BookmarkRecord>(b);
    if (bookmark->topic == topic && bookmark->contextNumber != 0) return bookmark->name;
  }
  std::string name = FileNameOf(RecordData<TopicRecord>(topic)->file);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  std::vector<char> plain(name.size() + 1);
  SanitizeFileName(name.c_str(), plain.data(), 0, 0, 0);
  return plain.data();
}

namespace {

// The entry's place in the contents tree walked depth first, from 1; 0
// when it is not in the tree.
unsigned PlaceInContents(const RecordNode* first, const RecordNode* entry, unsigned* count) {
  for (const RecordNode* r = first; r; r = r->next) {
    ++*count;
    if (r == entry) return *count;
    if (const unsigned found = PlaceInContents(r->child, entry, count)) return found;
  }
  return 0;
}

}  // namespace

std::string ContentsLinkId(const BuildContext* context, const RecordNode* entry) {
  unsigned count = 0;
  const RecordNode* first = context && context->contentsHead ? *context->contentsHead : nullptr;
  char text[16];
  snprintf(text, sizeof text, "%08X", PlaceInContents(first, entry, &count));
  return text;
}

std::string JhXmlText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x80) {
      out += EscapeXmlText(utf8.substr(at, 1));
      ++at;
      continue;
    }
    size_t length = 0;
    const uint32_t code = tsl::DecodeUtf8At(utf8, at, &length);
    if (code == 0xFFFD && length <= 1) {
      // A byte that starts no UTF-8 character is taken as Latin-1.
      tsl::AppendUtf8(out, byte);
      length = 1;
    } else {
      out.append(utf8.substr(at, length));
    }
    at += length;
  }
  return out;
}

std::string JhAttribute(const char* name, std::string_view utf8Value) {
  if (utf8Value.empty()) return {};
  return std::string(" ") + name + "=\"" + JhXmlText(utf8Value) + "\"";
}

JhXmlFile::~JhXmlFile() {
  // Left open only by a writer that gave up: what it wrote is not put in
  // place, and the earlier file stays.
  if (!open_) return;
  file_.done = 1;
  (void)CloseBufferedFile(&file_);
}

bool JhXmlFile::Open(const std::string& outputFolder, const std::string& name, UINT progressId,
                     const char* root, const char* publicId, const char* systemId) {
  Report(REPORT_PLAIN, progressId, name.c_str());
  const std::string path = outputFolder + name;
  // Written whole: the earlier build's file stays until this one is
  // complete, and stays when it is not. One marked read-only is refused
  // here, with its reason, and not only when this one would replace it.
  if (!tsl::MayReplaceFile(path.c_str()) || !OpenBufferedFile(&file_, path.c_str(), kWriteWholePage)) {
    Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    return false;
  }
  open_ = true;
  WriteBufferedLine(&file_, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
  const std::string doctype =
      std::string("<!DOCTYPE ") + root + " PUBLIC \"" + publicId + "\" \"" + systemId + "\">";
  WriteBufferedLine(&file_, doctype.c_str());
  return true;
}

bool JhXmlFile::Close() {
  if (!open_) return false;
  open_ = false;
  const std::string path = file_.path;
  if (CloseBufferedFile(&file_)) return true;
  Report(REPORT_ERROR, IDS_CANT_WRITE, path.c_str());
  return false;
}

void JhXmlFile::Start(const char* element, const std::string& attributes) {
  OpenXmlElement(&file_, element, attributes.empty() ? nullptr : attributes.c_str() + 1);
}

void JhXmlFile::End() { CloseXmlElement(&file_); }

void JhXmlFile::Empty(const char* element, const std::string& attributes) {
  WriteXmlTag(&file_, element, attributes.empty() ? nullptr : attributes.c_str() + 1, 1);
}

void JhXmlFile::Line(const std::string& text) {
  if (text.empty()) {
    WriteBufferedLine(&file_, nullptr);
    return;
  }
  WriteBufferedLine(&file_, text.c_str());
}

}  // namespace modjavahelp
