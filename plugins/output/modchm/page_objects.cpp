// The objects written at the end of each topic page and the link rewrites
// that call them.
#include "plugins/output/modchm/page_objects.h"

#include <cstdio>
#include <cstring>

#include "common/text/xml_attributes_text.h"
#include "common/paths/url_path.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/hh_records.h"
#include "common/text/text_compare.h"

namespace modchm {

namespace {

// Collects the links of a page that need an object and writes those objects at the page's end.
// While links are rewritten, a shortcut or window link gets an entry in one of two lists of the
// build context, and its position there becomes the number in the link's JavaScript call.
// WritePageEndObjects later walks both lists in the same order, so the object ids match the calls,
// then empties them for the next page. Separate functions point links and the preview command into
// a compiled file.
constexpr char kShortcutClass[] = " classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\"";

RecordNode*& Shortcuts(BuildContext* context) { return context->pageLists[0]; }
RecordNode*& WindowLinks(BuildContext* context) { return context->pageLists[1]; }

void Write(BuildContext* context, const std::string& text) {
  context->services.WriteToHtmlFile(context, text.c_str());
}

// The entry's identity on the page: its position in its list, from 1.
int AppendOrFind(RecordNode*& list, const char* text, bool share) {
  int position = 1;
  RecordNode* last = nullptr;
  for (RecordNode* entry = list; entry; entry = entry->next, ++position) {
    // With share, an equal text gives back its earlier position, so two links to one file call one
    // object.
    if (share && strcmp(RecordData<OutputFileEntry>(entry)->path, text) == 0) return position;
    last = entry;
  }
  auto* entry = static_cast<RecordNode*>(
      Table()->AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + sizeof(OutputFileEntry))));
  // Positions start at 1, so 0 is free to mean that no entry was made; the callers then leave the
  // href as it is.
  if (!entry) return 0;
  entry->type = REC_OUTPUT_FILENAME;
  lstrcpynA(RecordData<OutputFileEntry>(entry)->path, text, MAX_PATH + 1);
  Table()->AppendToLinkedList(&list, nullptr, entry, last);
  return position;
}

std::string Hex(uint32_t value) {
  char text[16];
  snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

std::string Hex8(uint32_t value) {
  char text[16];
  snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

bool IsAlinkKind(const char* kind) {
  return (kind[0] == 'A' || kind[0] == 'a' || kind[0] == 'F' || kind[0] == 'f') && !kind[1];
}

void WriteKeywordObject(BuildContext* context) {
  Write(context,
        "<object type=\"application/x-oleobject\" "
        "classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">");
  RecordNode* topic = context->currentTopic;
  if (topic && topic->type == REC_TOPIC) {
    for (RecordNode* key : RecordData<TopicRecord>(topic)->keywords) {
      // The keyword array ends at its first null entry, or at its full size.
      if (!key) break;
      const auto* entry = RecordData<IndexEntry>(key);
      if (IsAlinkKind(entry->indexType)) WriteObjectParam(context, "ALink Name", entry->keyword);
    }
    for (RecordNode* b = context->bookmarks; b; b = b->next) {
      const auto* bookmark = RecordData<BookmarkRecord>(b);
      if (b->type == REC_BOOKMARK && bookmark->topic == topic && bookmark->name[0] != '_')
        WriteObjectParam(context, "ALink Name", bookmark->name);
    }
    const uint32_t number = static_cast<uint32_t>(RecordData<TopicRecord>(topic)->number);
    // RewriteWindowLink builds its ALink name the same way, so a target whose dId equals this
    // topic's number leads to this page.
    WriteObjectParam(context, "ALink Name", OwnALinkName(context, number).c_str());
  }
  Write(context, "</object>");
}

void WriteShortcutObjects(BuildContext* context) {
  int position = 1;
  for (RecordNode* entry = Shortcuts(context); entry; entry = entry->next, ++position) {
    // Must stay the same hexadecimal form as in RewriteShortcutLink: the tenth entry is "SCA" in
    // both places.
    Write(context, "<object id=\"SC" + Hex(static_cast<uint32_t>(position)) + "\"");
    Write(context, " type=\"application/x-oleobject\"");
    Write(context, std::string(kShortcutClass) + ">");
    WriteObjectParam(context, "Command", "ShortCut");
    const std::string item = "," + std::string(RecordData<OutputFileEntry>(entry)->path) + ",";
    WriteObjectParam(context, "Item1", item.c_str());
    Write(context, "</object>");
  }
  // Emptied only after the walk; entries left here would shift the next page's numbers and be
  // written again there.
  Table()->DeleteAllFromLinkedList(&Shortcuts(context));
}

void WriteWindowLinkObjects(BuildContext* context) {
  int position = 1;
  for (RecordNode* entry = WindowLinks(context); entry; entry = entry->next, ++position) {
    const std::string text = RecordData<OutputFileEntry>(entry)->path;
    // The first bar parts the entry RewriteWindowLink made: "main|0000ABCD_00000005" gives the
    // window "main" and the ALink name after it. With no bar, npos makes the whole text the
    // window.
    const size_t bar = text.find('|');
    const std::string window = text.substr(0, bar);
    const std::string alink = bar == std::string::npos ? "" : text.substr(bar + 1);
    Write(context, "<object id=\"AL" + Hex(static_cast<uint32_t>(position)) + "\"");
    Write(context, " type=\"application/x-oleobject\"");
    Write(context, kShortcutClass);
    Write(context, " codebase=\"hhctrl.ocx#Version=4,74,8793,0\">");
    WriteObjectParam(context, "Command", "ALink");
    WriteObjectParam(context, "Window", window.c_str());
    WriteObjectParam(context, "Item1", "");
    WriteObjectParam(context, "Item2", alink.c_str());
    Write(context, "</object>");
  }
  Table()->DeleteAllFromLinkedList(&WindowLinks(context));
}

}  // namespace

void WriteObjectParam(BuildContext* context, const char* name, const char* value) {
  // A value as long as a topic's whole list of keywords is written whole.
  const std::string line =
      value && value[0] ? XmlAttributesText("<param name=\"%s\" value=\"%s\"%S", name, value, context->emptyTagEnd)
                        : XmlAttributesText("<param name=\"%s\" value=\"\"%S", name, context->emptyTagEnd);
  Write(context, line.c_str());
}

std::string OwnALinkName(const BuildContext* context, uint32_t number) {
  // Both halves are padded to eight digits, so number 26 ends the name as "_0000001A". A null
  // project path is hashed as empty text.
  return Hex8(HashFileName(context->projectPath ? context->projectPath : "")) + "_" + Hex8(number);
}

void RewriteShortcutLink(BuildContext* context, char* href) {
  if (!context || !href) return;
  const std::string link = href;
  const std::string file = FileNameOf(link);
  const size_t dot = file.find_last_of('.');
  const bool program = dot != std::string::npos && EqualNoCase(file.c_str() + dot, ".exe");
  // A program is called by its file name alone, so "C:\Tools\setup.exe" becomes "setup.exe"; other
  // files keep the whole link.
  const std::string command = program ? file : link;
  const int position = AppendOrFind(Shortcuts(context), command.c_str(), true);
  if (!position) return;
  snprintf(href, MAX_PATH + 1, "JavaScript:SC%X.Click();", static_cast<unsigned>(position));
}

LRESULT RewriteWindowLink(RecordNode* target, RecordNode* link, BuildContext* context) {
  if (!context || !link) return 0;
  // Removed before the checks below, so the link loses its target attribute whichever answer
  // follows.
  context->services.RemoveTagValue(link, "target");
  if (!target) return 0;
  const RecordNode* hh = nullptr;
  for (RecordNode* child = target->child; child; child = child->next) {
    if (child->type == REC_HHTARGET) {
      hh = child;
      break;
    }
  }
  if (!hh || !(RecordData<HhTargetData>(hh)->attr & HHTARGET_INCLUDE)) return 0;
  const auto* data = RecordData<TargetData>(target);
  // With no topic number there is no ALink name to build, so the link keeps its href.
  if (data->dId == 0) return 1;
  const std::string entry =
      std::string(data->name) + "|" + OwnALinkName(context, static_cast<uint32_t>(data->dId));
  // Not shared: each link gets its own object, even when window and topic are the same.
  const int position = AppendOrFind(WindowLinks(context), entry.c_str(), false);
  if (!position) return 0;
  char href[64];
  snprintf(href, sizeof href, "JavaScript:AL%X.Click();", static_cast<unsigned>(position));
  context->services.SetTagValue(link, "href", href);
  return 0;
}

void WritePageEndObjects(BuildContext* context) {
  if (!context || !context->services.WriteToHtmlFile) return;
  WriteKeywordObject(context);
  WriteShortcutObjects(context);
  WriteWindowLinkObjects(context);
}

void ResolveExternalTopic(RecordNode* topic, const char* projectPath) {
  if (!topic || topic->type != REC_TOPIC) return;
  auto* data = RecordData<TopicRecord>(topic);
  // For a project named Guide and a file ending in intro.htm this gives "./Guide.chm::/intro.htm".
  const std::string path =
      "./" + ProjectNameOf(projectPath) + ".chm::/" + FileNameOf(data->file);
  lstrcpynA(data->file, path.c_str(), sizeof data->file);
}

void RewriteCopiedFileLink(BuildContext* context, char* link, size_t size) {
  if (!context || !link || link[0] != '.') return;
  // Listed before the rewrite, while link still holds the path of the copied file.
  context->services.AddToOutputFileList(context, link);
  // Only the leading dot is dropped: "./images/a.png" in project Guide becomes
  // "its:./Guide.chm::/images/a.png".
  const std::string path =
      "its:./" + ProjectNameOf(context->projectPath) + ".chm::" + std::string(link + 1);
  // The size must also leave room for the ending null; a path that does not fit leaves the link
  // unchanged rather than cut.
  if (path.size() < size) memcpy(link, path.c_str(), path.size() + 1);
}

void MakeViewCommand(const char* compiledFile, char* page, size_t size) {
  if (!compiledFile || !page) return;
  // page is both input and result, so the command is built in full before it is overwritten.
  const std::string command = "HH.exe " + std::string(compiledFile) + "::/" + FileNameOf(page);
  if (command.size() < size) memcpy(page, command.c_str(), command.size() + 1);
}

}  // namespace modchm
