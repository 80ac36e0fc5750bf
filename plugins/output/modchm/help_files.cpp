// The writers' shared pieces.
#include "plugins/output/modchm/help_files.h"

#include <cstdio>
#include <vector>

#include "common/text/text_encoding.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "common/files/replaceable_file.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"

namespace modchm {

namespace {

LCID helpLanguage = kDefaultHelpLanguage;

}  // namespace

void SetHelpLanguage(LCID language) { helpLanguage = language ? language : kDefaultHelpLanguage; }

LCID HelpLanguage() { return helpLanguage; }

UINT HelpCodePage() { return tsl::AnsiCodePageOfLanguage(helpLanguage); }

std::string HelpLanguageValue(LCID language) {
  char name[128] = "";
  char country[128] = "";
  char text[300];
  if (GetLocaleInfoA(language, LOCALE_SENGLANGUAGE, name, sizeof name) > 0 &&
      GetLocaleInfoA(language, LOCALE_SENGCOUNTRY, country, sizeof country) > 0)
    snprintf(text, sizeof text, "0x%x %s (%s)", static_cast<unsigned>(language), name, country);
  else
    snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(language));
  return text;
}

RecordNode* EngineSettingsOf(const BuildContext* context) {
  if (!context || !context->globalProperties) return nullptr;
  return RecordData<GlobalPropertiesData>(context->globalProperties)->engineSettings;
}

RecordNode* FirstContentsTopic(const BuildContext* context) {
  if (!context || !context->contentsHead) return nullptr;
  std::vector<RecordNode*> topics;
  CollectContentsTopics(*context->contentsHead, &topics);
  return topics.empty() ? nullptr : topics.front();
}

HelpFile::~HelpFile() {
  // Left open only by a writer that gave up: what it wrote is not put in
  // place, and the earlier file stays.
  if (!open_) return;
  file_.done = 1;
  (void)CloseBufferedFile(&file_);
}

int HelpFile::Open(const std::string& path) {
  // Written whole beside the old file, which stays until the new one is
  // complete: a failed write or a full disk leaves the earlier build's.
  // One marked read-only is refused here, with its reason, and not only
  // when the new one would take its place.
  if (!tsl::MayReplaceFile(path.c_str()) || !OpenBufferedFile(&file_, path.c_str(), kWriteWholePage)) {
    Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    return 0;
  }
  open_ = true;
  return 1;
}

int HelpFile::Close() {
  if (!open_) return 0;
  open_ = false;
  const std::string path = file_.path;
  // A write that failed on the way fails the close too, which then puts
  // nothing in place.
  if (!CloseBufferedFile(&file_)) {
    // A write given up without a system error still needs a reason a user
    // can read.
    const DWORD error = GetLastError();
    Report(REPORT_ERROR, IDS_CANT_WRITE, path.c_str(),
           tsl::SystemErrorText(error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT).c_str());
    return 0;
  }
  return 1;
}

void HelpFile::Line(std::string_view text) { WriteBufferedLine(&file_, std::string(text).c_str()); }

void HelpFile::TextLine(std::string_view utf8) {
  Line(tsl::Utf8ToCodePageClosest(utf8, HelpCodePage()));
}

namespace {

// Control characters and what would end the value or start markup as
// references; the rest as written.
std::string EscapedValue(std::string_view utf8) {
  std::string text;
  for (unsigned char c : utf8) {
    if (c < 32 || c == '"' || c == '&' || c == '<' || c == '>')
      text += "&#" + std::to_string(c) + ";";
    else
      text += static_cast<char>(c);
  }
  return text;
}

}  // namespace

void HelpFile::Param(const char* name, std::string_view utf8Value) {
  // Bytes 160-255 are letters of the code page here, not Latin-1: a
  // character the code page has goes in as its byte, any other as its
  // reference, which the viewer reads in every code page.
  Line(std::string("<param name=\"") + name + "\" value=\"" +
       tsl::Utf8ToCodePageReferences(EscapedValue(utf8Value), HelpCodePage()) + "\">");
}

void HelpFile::LinkParam(const char* name, std::string_view utf8Link) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string link;
  for (unsigned char c : utf8Link) {
    // '"', '<' and '>' would go in as character references, whose "#" the
    // compiler takes for the start of an anchor.
    if (c >= 0x80 || c < 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>') {
      link += '%';
      link += kHex[c >> 4];
      link += kHex[c & 15];
    } else {
      link += static_cast<char>(c);
    }
  }
  Line(std::string("<param name=\"") + name + "\" value=\"" + EscapedValue(link) + "\">");
}

}  // namespace modchm
