// The map page the hotspot editor saved beside a picture becomes the map
// element of the topic that shows the picture, its areas scaled to the
// size the page shows and their links resolved.
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/files/buffered_file.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "convert/copy/copy_file.h"
#include "convert/shared/link_handlers.h"
#include "convert/link_string_ids.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_writer.h"
#include "interfaces/record_flags.h"

namespace {

constexpr int kPopupLevel = 9;
constexpr int kGlossaryLevel = 10;
constexpr int kKitLinkChars = 11;

// The map page of a picture: ".htm" in place of its extension, or ".html".
std::string MapPageOf(const char* picture) {
  const std::string page = ReplaceExtension(picture, ".htm");
  const std::string longer = ReplaceExtension(picture, ".html");
  return tsl::IsExistingFile(page.c_str()) || !tsl::IsExistingFile(longer.c_str()) ? page : longer;
}

// Coordinates at even positions are x, at odd positions y.
std::string ScaleCoords(const char* coords, int widthPercent, int heightPercent) {
  std::string scaled;
  int index = 0;
  for (const char* p = coords; *p;) {
    char* end = nullptr;
    const long value = strtol(p, &end, 10);
    if (end == p) {
      ++p;
      continue;
    }
    const long long percent = index % 2 ? heightPercent : widthPercent;
    if (index++) scaled += ',';
    scaled += std::to_string(static_cast<long long>(value) * percent / 100);
    p = end;
  }
  return scaled;
}

// A popup or glossary topic other than the current one with that output
// file name.
bool IsPopupFile(const BuildContext* context, const char* file) {
  for (RecordNode* list : {context->looseTopics, context->glossaryTopics}) {
    for (RecordNode* r = list; r; r = r->next) {
      if (r == context->currentTopic || !MatchOutputFileName(r, reinterpret_cast<LPARAM>(file), 0))
        continue;
      const int level = RecordData<TopicRecord>(r)->level;
      if (level == kPopupLevel || level == kGlossaryLevel) return true;
    }
  }
  return false;
}

class MapWriter {
 public:
  MapWriter(BuildContext* context, Conversion& conversion, const ImageMapEntry* entry, const std::string& page)
      : context_(context), conversion_(conversion), entry_(entry), page_(page) {
    widthPercent_ = entry->scale & 0xFFFF;
    heightPercent_ = (entry->scale >> 16) & 0xFFFF;
  }

  // Reads the page; true when it held a map element.
  bool Read(BufferedFile* file) {
    char c = 0;
    while (ReadBufferedByte(file, &c)) {
      if (c != '<') {
        if (inMap_) AppendDocumentText(file, context_, conversion_, c);
        continue;
      }
      StyleKind kind = STYLE_OTHER;
      RecordNode* tag = ReadNextTag(file, TopicWriterHost(), &kind, 0);
      if (!tag) break;
      const bool goOn = Tag(file, tag);
      DeleteTagRecord(&tag);
      if (!goOn) return true;
    }
    return foundMap_;
  }

 private:
  bool Tag(BufferedFile* file, RecordNode* tag) {
    TextBuffer* paragraph = ParagraphOf(context_);
    const char* name = RecordData<TagRecord>(tag)->name;
    if (strcmp(name, "!--") == 0) {
      HandleCommentTag(file, context_, conversion_, tag);
    } else if (strcmp(name, "%") == 0 || strcmp(name, "?") == 0) {
      ReadServerBlock(file, name[0], nullptr, nullptr);
    } else if (strcmp(name, "map") == 0) {
      inMap_ = foundMap_ = true;
      RemoveTagValue(tag, "ismap");
      SetTagValue(tag, "name", ("map" + std::to_string(entry_->number)).c_str());
      AppendTagToTextBuffer(paragraph, tag, nullptr);
    } else if (!inMap_) {
      return true;
    } else if (strcmp(name, "/map") == 0) {
      AppendTagToTextBuffer(paragraph, tag, nullptr);
      return false;
    } else if (strcmp(name, "area") == 0) {
      Area(tag);
      AppendTagToTextBuffer(paragraph, tag, EmptyElementEnd(context_));
    } else {
      AppendTagToTextBuffer(paragraph, tag, nullptr);
    }
    return true;
  }

  void Area(RecordNode* area) {
    char coords[kAttributeValueChars + 1];
    if ((widthPercent_ != 100 || heightPercent_ != 100) &&
        GetTagValue(area, "coords", coords, sizeof(coords)))
      SetTagValue(area, "coords", ScaleCoords(coords, widthPercent_, heightPercent_).c_str());
    char href[kLinkPathBytes] = "";
    const bool linked = ReadLinkAttribute(context_, conversion_, area, "href", href);
    if (IsKitBuild(context_)) {
      RemoveTagValue(area, "href");
      KitLink(area, href);
      return;
    }
    // An area without a link stays without one (an empty href would lead
    // to the page itself); one too long to rewrite keeps the link the map
    // page wrote (a local one is reported).
    if (!linked) {
      RemoveTagValue(area, "user");
      return;
    }
    char user[16];
    if (GetTagValue(area, "user", user, sizeof(user))) {
      RemoveTagValue(area, "user");
      if (atoi(user) == 2)
        FileLink(area, href);
      else if (atoi(user) == 1)
        BookmarkLink(area, href);
      return;
    }
    ReduceToFileName(href);
    if (href[0] && IsPopupFile(context_, href)) {
      SetTagValue(area, "href", ("JavaScript:TessalinePopup('" + std::string(href) + "')").c_str());
      SetTagValue(area, "onmouseover", "JavaScript:TessalineOnMouseOver(event)");
      RemoveTagValue(area, "target");
      if (context_->currentTopic) context_->currentTopic->flags |= TOPIC_USES_POPUPS;
    } else {
      SetTagValue(area, "href", href);
    }
  }

  void KitLink(RecordNode* area, const char* href) {
    if (strlen(href) != kKitLinkChars || strncmp(href, "LNK", 3) != 0 ||
        !context_->services.WriteLinkField)
      return;
    const uint32_t id = strtoul(href + 3, nullptr, 16);
    context_->services.WriteLinkField(nullptr, context_, id, "", REC_ZEP_PICTURE, nullptr, area);
  }

  void FileLink(RecordNode* area, char* href) {
    char alt[16];
    if (GetTagValue(area, "alt", alt, sizeof(alt)) && strcmp(alt, "1") == 0) {
      RemoveTagValue(area, "alt");
      // The copy's name is a file name; in the page it is a URL, where a
      // blank would end the link in some readers.
      if (CopyScaledFileToOutput(context_, conversion_, href, kExecuteFolder, 100, 100) &&
          EncodeUrlSpaces(href, kLinkPathBytes) < 0)
        ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_TOO_LONG_AS_URL, href);
    } else if (IsLocalFileReference(href)) {
      // A hotspot's file is linked where it lies; a file that is not
      // there keeps the reference the map page wrote.
      const std::string written(href);
      const int resolved = ResolveFilePath(context_, conversion_, href, 0);  // < 0: reported, kept as written
      if (resolved >= 0 && !tsl::IsExistingFile(href)) {
        ReportMissingFile(context_, conversion_, href, written.c_str());
        lstrcpynA(href, written.c_str(), kLinkPathBytes);
      }
    }
    // A file the copier refused leaves the hotspot without a link.
    if (!href[0]) {
      RemoveTagValue(area, "href");
      return;
    }
    if (context_->engine && context_->engine->proc)
      context_->engine->proc(0, EXTM_REWRITELINK, reinterpret_cast<WPARAM>(href),
                             reinterpret_cast<LPARAM>(context_));
    SetTagValue(area, "href", href);
  }

  void BookmarkLink(RecordNode* area, const char* href) {
    std::string document(href), bookmark;
    const size_t hash = document.find('#');
    if (hash != std::string::npos) {
      bookmark = document.substr(hash + 1);
      document.resize(hash);
    }
    // Without an alt text the bookmark's link has no text of its own.
    char alt[kAttributeValueChars + 1] = "";
    (void)GetTagValue(area, "alt", alt, sizeof(alt));
    char path[kLinkPathBytes];
    if (document.empty()) {
      lstrcpynA(path, DocumentPathOf(context_), sizeof(path));
    } else {
      lstrcpynA(path, document.c_str(), sizeof(path));
      DecodeUrlSpaces(path);
      ResolveDocumentLink(context_, conversion_, path, bookmark.c_str(), alt);
    }
    RecordNode* tag = area;
    if (!context_->services.ResolveBookmarkLink ||
        !context_->services.ResolveBookmarkLink(context_, &tag, path, bookmark.c_str(), nullptr))
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_MAP_UNRESOLVED, alt,
                           std::string(FileNameOf(page_)).c_str());
  }

  BuildContext* context_;
  Conversion& conversion_;
  const ImageMapEntry* entry_;
  const std::string& page_;
  int widthPercent_ = 100;
  int heightPercent_ = 100;
  bool inMap_ = false;
  bool foundMap_ = false;
};

}  // namespace

void WriteImageMap(BuildContext* context, Conversion& conversion, RecordNode* record) {
  const ImageMapEntry* entry = RecordData<ImageMapEntry>(record);
  const std::string page = MapPageOf(entry->path);
  BufferedFile file;
  if (!tsl::IsExistingFile(page.c_str()) || !OpenBufferedFile(&file, page.c_str(), GENERIC_READ)) {
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_MAP_MISSING, page.c_str(),
                         entry->path);
    return;
  }
  // The paragraph waiting to be written is kept aside while the map is
  // collected in its buffer.
  TextBuffer* paragraph = ParagraphOf(context);
  const std::string kept(paragraph->text ? paragraph->text : "");
  ClearTextBuffer(paragraph);
  MapWriter writer(context, conversion, entry, page);
  const bool found = writer.Read(&file);
  CloseReadBufferedFile(&file);
  if (found) {
    if (context->services.WriteToHtmlFile && paragraph->text)
      context->services.WriteToHtmlFile(context, paragraph->text);
  } else {
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_MAP_NO_MAP, page.c_str());
  }
  ClearTextBuffer(paragraph);
  AppendToTextBuffer(paragraph, kept.c_str());
}
