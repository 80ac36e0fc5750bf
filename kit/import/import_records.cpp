// The kit records an import makes as it reads the page (the document,
// topics of the headings, links, pictures, index terms and their entries)
// and the fields that stand for them in the written page.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "common/paths/url_path.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/link_text.h"
#include "convert/reader/tag_values.h"
#include "kit/records/field_records.h"
#include "kit/records/picture_copy_report.h"
#include "kit/import/import_document.h"
#include "kit/panel/panel.h"
#include "kit/records/command_records.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"

namespace kit {

namespace {

// Turns what the reader finds into kit records and, for topics, links and pictures, puts a field
// with the record's id into the text buffer. A heading with a title makes a topic, which becomes
// the current one. Index entries and bookmarks wait until their paragraph ends, so that those in a
// heading go to the topic it makes. Links to bookmarks are resolved last, because a bookmark may
// come after the link. The records are listed in the order they are made, so that they can be
// taken back.
constexpr char kImportImagesFolder[] = "Images";

ZepProjectData* ProjectData(ImportContext* context) {
  return RecordData<ZepProjectData>(context->project);
}

// A record that is to be undone must pass through here. A null from a failed creation is handed on
// without being listed.
RecordNode* Remember(ImportContext* context, RecordNode* record) {
  if (record) context->made.push_back(record);
  return record;
}

std::string IdText(int32_t id) {
  char text[16];
  snprintf(text, sizeof(text), "%08X", static_cast<unsigned>(id));
  return text;
}

// The opening of a kit field as Word keeps it in its field code, with the
// element code hidden.
void AppendFieldStart(ImportContext* context, const char* letters, int32_t id) {
  // The conditional comment opened here stays open: the caller appends the visible part, then
  // AppendFieldEnd closes it. A topic with id 26 is coded TOP0000001A.
  TextBuffer* text = &context->text;
  AppendToTextBuffer(text, "<!--[if supportFields]><span style='mso-element:field-begin'></span>");
  AppendToTextBuffer(text, "MACROBUTTON ");
  AppendToTextBuffer(text, context->kit.fieldMacro ? context->kit.fieldMacro : "ZepField");
  AppendToTextBuffer(text, " <span style='display:none;mso-hide:all'>");
  AppendToTextBuffer(text, letters);
  AppendToTextBuffer(text, IdText(id).c_str());
  AppendToTextBuffer(text, "</span>");
}

void AppendFieldEnd(ImportContext* context) {
  AppendToTextBuffer(&context->text,
                     "<![endif]--><!--[if supportFields]><span style='mso-element:field-end'></span><![endif]-->");
}

// The target's document record, made with the first topic.
void MakeImportDocument(ImportContext* context) {
  if (context->document) return;
  std::string path = context->targetDocument;
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("\\/");
  // Only a dot after the last slash begins an extension: page.htm becomes page.doc, but
  // C:\a.b\page becomes C:\a.b\page.doc.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
  path += ".doc";
  context->document = Remember(context, CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(path.c_str()),
                                                     reinterpret_cast<LPARAM>(ProjectData(context)->documents)));
  context->kit.commandRecords.currentDocument = context->document;
}

// The folder of a topic of the level; levels 1-8 nest under the nearest
// kept ancestor and are kept for the headings below them.
RecordNode* PlaceForLevel(ImportContext* context, int* level) {
  // levelTopics[n] holds the topic under which a level n heading goes. With a level 1 topic kept
  // and no level 2 one, a level 3 heading finds slot 3 empty, drops to 2 and goes under the level
  // 1 topic. The lowered level goes back to the caller, which files the new topic by it.
  ZepProjectData* project = ProjectData(context);
  switch (*level) {
    case kLevelPopup: return project->richText;
    case kLevelGlossary: return project->autoLink;
    case kLevelNotInContents: return project->notInToc;
    default: break;
  }
  while (*level > 1 && !context->levelTopics[*level]) --*level;
  if (*level == 1) return project->inToc;
  RecordNode* parent = context->levelTopics[*level];
  parent->flags |= RECORD_CONTAINER | RECORD_EXPANDED;
  return parent;
}

// Types other than A and F, an empty one included, go to the standard index.
RecordNode* IndexFolderFor(ImportContext* context, const char* type) {
  ZepProjectData* project = ProjectData(context);
  if (strcmp(type, "A") == 0) return project->assocIndexes;
  if (strcmp(type, "F") == 0) return project->helpIndexes;
  return project->standardIndexes;
}

}  // namespace

// Returns the bare file name in the project's image folder, or an empty string when there is no
// copy. A picture that is not on the disk gives the empty string quietly; a failed copy is also
// reported.
std::string CopyImportImage(ImportContext* context, const char* src) {
  char link[MAX_PATH + 1];
  lstrcpynA(link, src, sizeof(link));
  // Decoding and turning the slashes come before the folder test, so the path tested is the one
  // opened: sub%2Flogo.png becomes sub\logo.png.
  DecodeUrlSpaces(link);
  const std::string decoded = tsl::PercentDecode(link);
  lstrcpynA(link, decoded.c_str(), sizeof(link));
  ConvertToBackslashes(link);
  // Only an image beside the document or below its folder is read: a page
  // cannot make the import copy another file of the machine.
  if (!*link || !tsl::StaysInside(link)) return "";
  const std::string source = tsl::DocumentFolder(context->sourcePath.c_str()) + "\\" + link;
  for (const auto& [copied, name] : context->copiedImages)
    if (EqualNoCase(copied, source)) return name;
  if (!tsl::IsExistingFile(source.c_str())) return "";
  const std::string folder = context->projectFolder + kImportImagesFolder;
  // A copy that fails leaves the page its picture's own reference, and the
  // author is told which picture and why.
  if (!CreatePath(folder.c_str())) {
    ReportPictureNotCopied(source, GetLastError());
    return "";
  }
  const std::string wanted(FileNameOf(link));
  const size_t dot = wanted.find_last_of('.');
  const std::string base = dot == std::string::npos ? wanted : wanted.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : wanted.substr(dot);
  // A file of the same name is reused when its bytes match. Otherwise the next name is tried:
  // logo.png, then logo_2.png, up to logo_999.png.
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? wanted : base + "_" + std::to_string(n) + extension;
    const std::string path = folder + "\\" + name;
    if (tsl::IsExistingFile(path.c_str())) {
      if (!FilesHaveSameBytes(source.c_str(), path.c_str())) continue;
    } else if (!tsl::CopyWholeNewFile(source, path)) {
      ReportPictureNotCopied(source, GetLastError());
      return "";
    }
    context->copiedImages.emplace_back(source, name);
    return name;
  }
  ReportPictureNotCopied(source, ERROR_FILE_EXISTS);
  return "";
}

int ImportHeadingLevel(const RecordNode* paragraph) {
  // The leading dot keeps a class apart from a tag name, so a class called h1 does not pass for
  // the tag. A class, when present, decides alone and the tag name is not looked at.
  char kind[kAttributeValueChars + 2] = ".";
  const char* name = RecordData<TagRecord>(paragraph)->name;
  if (GetTagValue(paragraph, "class", kind + 1, sizeof(kind) - 1)) name = kind;
  if (strlen(name) == 2 && (name[0] == 'h' || name[0] == 'H') && name[1] >= '1' && name[1] <= '6')
    return name[1] - '0';
  if (EqualNoCase(name, ".MsoHeading7")) return 7;
  if (EqualNoCase(name, ".MsoHeading8")) return 8;
  if (EqualNoCase(name, ".MsoHeading9")) return kLevelNotInContents;
  if (StartsWithNoCase(name, ".popup")) return kLevelPopup;
  if (StartsWithNoCase(name, ".glossary")) return kLevelGlossary;
  return kNoHeading;
}

// On success the heading text in the buffer is replaced by the topic's field, for the caller to
// write inside the paragraph. On false the text is left as it was.
bool WriteImportTopicField(ImportContext* context, int level) {
  char title[kImportTitleChars * 4 + 1];
  HtmlToPlainText(context->text.text, title, static_cast<int>(sizeof(title) - 1));
  // Trimmed before the cut so that leading spaces take no room, and again after it because the cut
  // can leave a space at the end.
  TrimSpaces(title);
  // At most as many bytes as a title holds, never half a character.
  title[tsl::Utf8PrefixLength(title, kImportTitleChars)] = 0;
  TrimSpaces(title);
  // A heading with nothing to read makes no topic: its paragraph stays.
  if (!*title) return false;
  // The break goes straight to the target, ahead of the heading, whose text is still in the
  // buffer. The first topic gets none.
  if (!context->noHeadingYet) {
    WriteBufferedString(context->target, "<br clear=all style='page-break-before:always'>");
  }
  context->noHeadingYet = false;
  MakeImportDocument(context);
  ShowStandardImportTopic(context->kit, title);
  RecordNode* folder = PlaceForLevel(context, &level);
  RecordNode* topic = nullptr;
  {
    // The title is not an argument of CreateRecord: the scope holds it, and the braces end the
    // scope right after the topic is made.
    CommandInputScope input(context->kit, title);
    context->kit.commandRecords.currentDocument = context->document;
    topic = Remember(context, CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(folder)));
  }
  if (!topic) return false;
  // The new topic becomes the parent for the next level, and deeper slots are emptied. After
  // headings of levels 1, 2, 1 and 3, the last goes under the second level 1 topic; an old slot 3
  // would have put it under the earlier level 2 one.
  if (level >= 1 && level <= kContentsLevels) {
    context->levelTopics[level + 1] = topic;
    for (int deeper = level + 2; deeper < kContentsLevels + 2; ++deeper) context->levelTopics[deeper] = nullptr;
  }
  context->currentTopic = topic;
  ClearTextBuffer(&context->text);
  AppendFieldStart(context, "TOP", RecordData<ZepTopicData>(topic)->id);
  AppendToTextBuffer(&context->text, "<span style='color:green'>");
  AppendEscapedToTextBuffer(&context->text, RecordData<ZepTopicData>(topic)->title);
  AppendToTextBuffer(&context->text, "</span>");
  AppendFieldEnd(context);
  return true;
}

// A keyword that fits the field's text fits the term.
static_assert(sizeof(IndexFieldText::keyword) <= sizeof(ZepIndexData::index));

// Entries are only gathered here, because the paragraph they stand in may turn out to be a heading
// whose topic does not exist yet.
void AddImportIndexEntry(ImportContext* context, const char* fieldText) {
  std::string plain(strlen(fieldText) + 1, '\0');
  HtmlToPlainText(fieldText, plain.data(), static_cast<int>(plain.size() - 1));
  IndexFieldText entry{};
  ParseIndexField(plain.c_str(), &entry);
  if (entry.cut) {
    // Cut to its record, the term would be another one, or join a term it
    // only begins like: it is left out, and the field named as written.
    std::string field = plain.c_str();
    field.erase(0, field.find_first_not_of(' '));
    field.erase(field.find_last_not_of(' ') + 1);
    if (g_table.ReportMessage)
      g_table.ReportMessage(REPORT_WARNING, g_instance, MAKEINTRESOURCEA(IDS_IMPORT_INDEX_TOO_LONG), field.c_str());
    return;
  }
  TrimSpaces(entry.keyword);
  if (*entry.keyword) context->pendingIndexEntries.push_back(entry);
}

// Must follow WriteImportTopicField for the same paragraph, so that the entries of a heading
// attach to the new topic.
void AttachImportIndexEntries(ImportContext* context) {
  for (const IndexFieldText& entry : context->pendingIndexEntries) {
    RecordNode* folder = IndexFolderFor(context, entry.indexType);
    if (!folder) continue;
    // The comparison is exact, so File and file are two terms.
    RecordNode* term = folder->child;
    while (term && strcmp(RecordData<ZepIndexData>(term)->index, entry.keyword) != 0) term = term->next;
    if (!term) {
      term = Remember(context, CreateRecord(REC_ZEP_INDEX, 0, reinterpret_cast<LPARAM>(folder)));
      if (!term) continue;
      SetField(RecordData<ZepIndexData>(term)->index, sizeof(ZepIndexData::index), entry.keyword);
      SortChildrenByLabel(folder);
    }
    // An entry met before the first topic still makes its term but is listed under no topic.
    if (!context->currentTopic) continue;
    RecordNode* head = EnsureKitProperty(context->currentTopic, REC_ZEP_TOPICINDEX, 0);
    if (!head) continue;
    bool listed = false;
    for (RecordNode* item = head->child; item && !listed; item = item->next)
      listed = RecordData<ZepTopicIndexData>(item)->index == term;
    if (listed) continue;
    if (RecordNode* item = CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(head)))
      RecordData<ZepTopicIndexData>(item)->index = term;
  }
  context->pendingIndexEntries.clear();
}

// Called once the paragraph's topic is settled, so a bookmark in a heading names the new topic.
// One before the first topic is kept with a null topic.
void SettleImportBookmarks(ImportContext* context) {
  for (const std::string& name : context->pendingBookmarks) context->bookmarks.push_back({name, context->currentTopic});
  context->pendingBookmarks.clear();
}

void AppendImportLink(ImportContext* context, const char* href, const char* alt, const char* text) {
  RecordNode* link = Remember(context, CreateRecord(REC_ZEP_LINK, 0, reinterpret_cast<LPARAM>(ProjectData(context)->links)));
  if (!link) return;
  auto* data = RecordData<ZepLinkData>(link);
  data->style = FirstChildOf(ProjectData(context)->linkStyles);
  SetField(data->href, sizeof(data->href), href);
  SetField(data->alt, sizeof(data->alt), alt);
  // With no text, #intro becomes a title link showing a placeholder, and page.htm an address link
  // showing page.htm. A # link has no topic yet; ResolveImportLinks looks for it later.
  uint32_t kind = href[0] == '#' ? ZEPLINK_TOPIC_TEXT : ZEPLINK_URL;
  if (!*text && kind == ZEPLINK_TOPIC_TEXT) {
    text = "<topic title>";
    kind = ZEPLINK_TOPIC_TITLE;
  } else if (!*text) {
    text = href;  // a link elsewhere has no topic whose title it could show
  }
  data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | kind;
  AppendFieldStart(context, "LNK", data->id);
  AppendToTextBuffer(&context->text, "<u><span style='color:green'>");
  AppendEscapedToTextBuffer(&context->text, text);
  AppendToTextBuffer(&context->text, "</span></u>");
  AppendFieldEnd(context);
}

void AppendImportPicture(ImportContext* context, RecordNode* image, const char* href) {
  // The callers pass pictures with a source; one without names no file.
  char src[kAttributeValueChars + 1];
  if (!GetTagValue(image, "src", src, sizeof(src))) return;
  RecordNode* picture = Remember(context, CreateRecord(REC_ZEP_PICTURE, 0, reinterpret_cast<LPARAM>(ProjectData(context)->pictures)));
  if (!picture) return;
  auto* data = RecordData<ZepPictureData>(picture);
  if (href && *href) {
    SetField(data->href, sizeof(data->href), href);
    data->flags = (data->flags & ~ZEPPICTURE_ACTION_MASK) | (href[0] == '#' ? ZEPPICTURE_TOPIC : ZEPPICTURE_URL);
  }
  const std::string copied = CopyImportImage(context, src);
  // With no copy, the record names a file beside the source document, under the last part of the
  // decoded source.
  const std::string name = copied.empty() ? std::string(FileNameOf(tsl::PercentDecode(src))) : copied;
  const std::string file = copied.empty()
                               ? tsl::DocumentFolder(context->sourcePath.c_str()) + "\\" + name
                               : context->projectFolder + kImportImagesFolder + "\\" + copied;
  SetField(data->file, sizeof(data->file), file.c_str());
  // v:shapes ties a picture to a VML shape, and the field written below holds only the plain
  // image.
  RemoveTagValue(image, "v:shapes");
  SetTagValue(image, "src", (std::string("../") + kImportImagesFolder + "/" + name).c_str());
  AppendFieldStart(context, "PIC", data->id);
  if ((data->flags & ZEPPICTURE_DISPLAY_MASK) == ZEPPICTURE_SHOWS_FIELD) {
    AppendToTextBuffer(&context->text, "<span style='color:green'>[");
    AppendEscapedToTextBuffer(&context->text, name.c_str());
    AppendToTextBuffer(&context->text, "]</span>");
  } else {
    AppendToTextBuffer(&context->text, "<![if !vml]>");
    AppendTagToTextBuffer(&context->text, image, nullptr);
    AppendToTextBuffer(&context->text, "<![endif]>");
  }
  AppendFieldEnd(context);
}

namespace {

// The topic that holds the bookmark an href "#name" names; null when none.
RecordNode* BookmarkTopic(const ImportContext* context, const char* href) {
  // The first match wins, whatever the case of its letters. The callers have checked for the #, so
  // href + 1 stays inside the string.
  for (const ImportBookmark& bookmark : context->bookmarks) {
    if (EqualNoCase(bookmark.name, href + 1)) return bookmark.topic;
  }
  return nullptr;
}

}  // namespace

// Needs the whole page read. A link to #intro gets the topic and loses its href. Without a match,
// or when the bookmark stands ahead of all topics, it becomes an address link and keeps #intro.
void ResolveImportLinks(ImportContext* context) {
  for (RecordNode* record : context->made) {
    if (record->type == REC_ZEP_LINK) {
      auto* data = RecordData<ZepLinkData>(record);
      const uint32_t kind = data->flags & ZEPLINK_KIND_MASK;
      if ((kind != ZEPLINK_TOPIC_TEXT && kind != ZEPLINK_TOPIC_TITLE) || data->topic || data->href[0] != '#') continue;
      if (RecordNode* topic = BookmarkTopic(context, data->href)) {
        data->topic = topic;
        data->href[0] = 0;
      } else {
        data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | ZEPLINK_URL;
      }
    } else if (record->type == REC_ZEP_PICTURE) {
      auto* data = RecordData<ZepPictureData>(record);
      if ((data->flags & ZEPPICTURE_ACTION_MASK) != ZEPPICTURE_TOPIC || data->topic || data->href[0] != '#') continue;
      if (RecordNode* topic = BookmarkTopic(context, data->href)) {
        data->topic = topic;
        data->href[0] = 0;
      } else {
        data->flags = (data->flags & ~ZEPPICTURE_ACTION_MASK) | ZEPPICTURE_URL;
      }
    }
  }
}

// Goes from the newest record back: a nested topic is made after its parent, and node->parent is
// used here, so the parent must not be gone yet.
void UndoImportRecords(ImportContext* context) {
  for (auto record = context->made.rbegin(); record != context->made.rend(); ++record) {
    RecordNode* node = *record;
    RecordNode* alone = node;
    RecordNode** head = node->parent ? &node->parent->child : &alone;
    g_table.UnlinkFromLinkedList(head, node, node, 0);
    // The deletion takes a whole list, so the record's links are cleared to leave it alone in that
    // list.
    node->next = node->prev = node->parent = nullptr;
    g_table.DeleteAllFromLinkedList(&alone);
  }
  context->made.clear();
  if (context->kit.commandRecords.currentDocument == context->document)
    context->kit.commandRecords.currentDocument = nullptr;
  context->document = nullptr;
}

}  // namespace kit
